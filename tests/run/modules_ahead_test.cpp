// Modules read ahead on workers: whatever the number of threads, a run
// writes the same listing, asks the same questions in the same order and
// ends the same way as one that reads each module at its turn; what the
// workers hold stays within the budget.
#include "run/modules_ahead.h"

#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "fakes/run_harness.h"
#include "fakes/test_text.h"
#include "run/listing_layout.h"
#include "run/listing_lines.h"

namespace qorvex {
namespace {

std::string Lines(int count, const std::function<std::string(int)>& line) {
  std::string bytes;
  for (int k = 1; k <= count; ++k) bytes += line(k) + "\r\n";
  return bytes;
}

// Every seventh line opens a Sub; the rest are comments.
std::string Module(int count, const std::string& tag = "") {
  return Lines(count, [&](int k) {
    return k % 7 == 0 ? "Sub P" + tag + std::to_string(k) + " ()" : "' " + std::to_string(k);
  });
}

struct Project {
  const char* name;
  std::map<std::string, std::string> files;  // A.MAK and its modules
  std::deque<Answer> answers;                // the user's, OK once they run out
  std::string string = "0";                  // STRING of the settings
};

// What a run shows of itself: enough to tell any change of order or bytes.
struct Outcome {
  int status = 0;
  std::string listing;
  bool hasListing = false;
  std::vector<std::string> events;  // questions and modules, in order
  std::string endMessage;

  bool operator==(const Outcome&) const = default;
};

void PrintTo(const Outcome& o, std::ostream* os) {
  *os << "status " << o.status << ", listing of " << o.listing.size() << " bytes, "
      << o.events.size() << " events";
}

Outcome RunWith(const Project& project, RunOptions options,
                const std::function<void(RunHarness&, const std::string&)>& onEvent = {}) {
  RunHarness h(options);
  h.fs.AddFile(kSettingsFile, "[QORVEX]\r\nSETTEI=0\r\nSTRING=" + project.string + "\r\n");
  for (const auto& [name, bytes] : project.files) h.fs.AddFile(name, bytes);
  h.ui.answers = project.answers;
  if (onEvent) h.ui.onEvent = [&](const std::string& event) { onEvent(h, event); };
  Outcome o;
  o.status = h.Run();
  o.hasListing = h.fs.HasFile("A.TXT");
  o.listing = h.fs.Contents("A.TXT");
  for (const std::string& event : h.ui.events) {
    if (event == "question" || event.starts_with("module:")) o.events.push_back(event);
  }
  o.events.insert(o.events.end(), h.ui.questions.begin(), h.ui.questions.end());
  o.endMessage = h.endMessage;
  EXPECT_EQ(h.fs.OpenHandles(), 0) << project.name;
  return o;
}

std::string ProjectFile(const std::vector<std::string>& modules) {
  std::string bytes;
  for (const std::string& module : modules) bytes += module + "\r\n";
  return bytes;
}

// Many modules, some missing or binary, one named twice, one empty.
Project WithTroubles(const char* name, std::deque<Answer> answers) {
  Project p{name, {}, std::move(answers)};
  std::vector<std::string> modules;
  for (int k = 0; k < 24; ++k) {
    const std::string module = "M" + std::to_string(k) + ".BAS";
    modules.push_back(module);
    if (k % 5 == 2) continue;  // missing
    p.files[module] = k % 5 == 4 ? std::string("\xfc\x01\x02", 3) : Module(40 + k, "m");
  }
  modules.push_back("M1.BAS");
  modules.push_back("EMPTY.BAS");
  p.files["EMPTY.BAS"] = "";
  p.files["A.MAK"] = ProjectFile(modules);
  return p;
}

std::vector<Project> Projects() {
  std::vector<Project> projects;
  {
    // The column grows in a later module, so that what the workers padded
    // at the column they saw is padded again, and a second pass follows.
    Project p{"TheColumnGrowsLate", {}, {}};
    std::vector<std::string> modules;
    for (int k = 0; k < 30; ++k) {
      const std::string module =
          (k == 17 ? std::string("A_MODULE_WITH_A_MUCH_LONGER_NAME") : "S" + std::to_string(k)) +
          ".BAS";
      modules.push_back(module);
      p.files[module] = Module(100 + 37 * k);
    }
    p.files["A.MAK"] = ProjectFile(modules);
    projects.push_back(p);
  }
  {
    // Lines longer than a block of the scan, picked for their start and for
    // the extraction string, one string straddling a block boundary.
    Project p{"LongLinesAcrossBlocks", {}, {}, "NEEDLE"};
    std::string longSub = "Sub Long (" + std::string(300 * 1024, 'x') + ")";
    std::string straddling = "' " + std::string(256 * 1024 - 5, 'y') + "NEEDLE" + "z";
    std::vector<std::string> modules;
    for (int k = 0; k < 12; ++k) {
      const std::string module = "L" + std::to_string(k) + ".BAS";
      modules.push_back(module);
      p.files[module] = Module(20) + (k % 3 == 0 ? longSub + "\r\n" : "") +
                        (k % 4 == 1 ? straddling + "\r\n" : "") + "' NEEDLE here\r\nSub Last ()";
    }
    p.files["A.MAK"] = ProjectFile(modules);
    projects.push_back(p);
  }
  projects.push_back(WithTroubles("MissingAndBinaryAllOk", {}));
  // Cancel at the first, the third and the sixth question.
  projects.push_back(WithTroubles("CancelAtTheFirstQuestion", {Answer::kCancel}));
  projects.push_back(
      WithTroubles("CancelAtTheThirdQuestion", {Answer::kOk, Answer::kOk, Answer::kCancel}));
  projects.push_back(WithTroubles(
      "CancelAtTheSixthQuestion",
      {Answer::kOk, Answer::kOk, Answer::kOk, Answer::kOk, Answer::kOk, Answer::kCancel}));
  return projects;
}

class ThreadsTest : public ::testing::TestWithParam<Project> {};

TEST_P(ThreadsTest, EveryNumberOfThreadsRunsAsOneThread) {
  const Outcome one = RunWith(GetParam(), {});
  for (int threads = 1; threads <= 8; ++threads) {
    EXPECT_EQ(RunWith(GetParam(), WithWorkers(threads)), one) << threads << " threads";
  }
}

// The user takes a while over the first question, long enough for the
// workers to read every module ahead; what they read is used at each
// module's turn as if read then.
TEST_P(ThreadsTest, AQuestionAnsweredAfterTheReadAheadChangesNothing) {
  const Outcome one = RunWith(GetParam(), {});
  bool waited = false;
  const Outcome ahead = RunWith(GetParam(), WithWorkers(4), [&](RunHarness&, const std::string& e) {
    if (e != "question" || waited) return;
    waited = true;
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
  });
  EXPECT_EQ(ahead, one);
}

INSTANTIATE_TEST_SUITE_P(Projects, ThreadsTest, ::testing::ValuesIn(Projects()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ThreadsTest, TheExampleProjectGivesItsGoldenListing) {
  const std::string root = QORVEX_SOURCE_DIR "/examples/";
  const auto read = [&](const std::string& path) {
    std::ifstream in(root + path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return in ? bytes.str() : std::string();
  };
  const std::string golden = read("expected/ORDERS.TXT");
  if (golden.empty()) GTEST_SKIP() << "the examples are not readable from here";
  Project p{"Orders", {{"A.MAK", read("orders/ORDERS.MAK")}}, {}};
  for (const char* module : {"Form1.frm", "Form2.frm", "sub/util.bas"}) {
    p.files[module] = read(std::string("orders/") + module);
  }
  p.files["..\\COMMON\\COMMON.BAS"] = read("common/Common.bas");
  // The golden is ORDERS.TXT's: only the header names the project.
  const std::string header = Sjis("【ORDERS.MAK】") + "\r\n";
  ASSERT_TRUE(golden.starts_with(header));
  const std::string expected = Sjis("【A.MAK】") + "\r\n" + golden.substr(header.size());
  for (int threads = 1; threads <= 8; ++threads) {
    const Outcome o = RunWith(p, WithWorkers(threads));
    EXPECT_EQ(o.status, kExitHandled) << threads << " threads";
    EXPECT_EQ(o.listing, expected) << threads << " threads";
  }
}

// 64 modules of some 20 KiB of selected lines each, against a budget of
// 64 KiB: the workers wait for the writer rather than read on, and a module
// larger than a worker's share is left to the writer, which streams it.
TEST(ThreadsTest, WhatTheWorkersHoldStaysWithinTheBudget) {
  Project p{"Budget", {}, {}};
  std::vector<std::string> modules;
  for (int k = 0; k < 64; ++k) {
    const std::string module = "B" + std::to_string(k) + ".BAS";
    modules.push_back(module);
    p.files[module] = Lines(k == 9 ? 6000 : 700, [](int n) { return "Sub S" + std::to_string(n); });
  }
  p.files["A.MAK"] = ProjectFile(modules);
  const Outcome one = RunWith(p, {});
  for (int threads : {2, 4, 8}) {
    HeldBytesMeter meter;
    RunOptions options = WithWorkers(threads);
    options.heldBudget = 64 * 1024;
    options.heldMeter = &meter;
    EXPECT_EQ(RunWith(p, options), one) << threads << " threads";
    EXPECT_GT(meter.most.load(), 0u) << threads << " threads";
    EXPECT_LE(meter.most.load(), options.heldBudget) << threads << " threads";
  }
}

// The main thread reads alone until a project shows itself large: a first
// module of 20,000 lines is enough to start the workers, a project of a few
// hundred lines never starts them, however long it takes.
TEST(ThreadsTest, TheMainThreadReadsAloneUntilTwentyThousandLines) {
  struct Case {
    int firstLines;
    bool workersRead;
  } cases[] = {{300, false}, {19000, false}, {20000, true}};
  for (const Case& c : cases) {
    Project p{"Alone", {}, {}};
    std::vector<std::string> modules;
    for (int k = 0; k < 4; ++k) {
      const std::string module = "M" + std::to_string(k) + ".BAS";
      modules.push_back(module);
      p.files[module] = Module(k == 0 ? c.firstLines : 100, std::to_string(k));
    }
    p.files["A.MAK"] = ProjectFile(modules);
    HeldBytesMeter meter;
    RunOptions options;
    options.threads = 4;
    options.aloneFor = std::chrono::seconds(60);
    options.heldMeter = &meter;
    EXPECT_EQ(RunWith(p, options), RunWith(p, {})) << c.firstLines << " lines first";
    EXPECT_EQ(meter.most.load() > 0, c.workersRead) << c.firstLines << " lines first";
  }
}

// Lines built at one column and written where the column stood elsewhere
// are padded as if built there: the column after a prefix is no monotone
// function of the column before it (a prefix of 21 widens 20 to 24 but
// leaves 22 as it is), so every line is folded again.
TEST(ListingLinesTest, LinesBuiltAtOneColumnAreWrittenAsIfBuiltWhereTheyAreWritten) {
  struct Case {
    const char* name;
    long long built;    // the column the worker saw
    long long written;  // the column at the module's turn
    std::string entry;
    std::vector<long long> numbers;  // of the selected lines
  };
  const Case cases[] = {
      {"TheSameColumn", 20, 20, "A.BAS", {7, 70, 700}},
      // "ABCDEFGHIJKLM.BAS(1):" is 21 bytes: 20 grows to 24, 22 stays.
      {"AColumnThatThePrefixNoLongerWidens", 20, 22, "ABCDEFGHIJKLM.BAS", {1, 10, 100}},
      {"AColumnNoPrefixReaches", 20, 40, "A.BAS", {1, 1000}},
      {"NoLines", 20, 26, "A.BAS", {}},
  };
  for (const Case& c : cases) {
    const auto build = [&](long long width) {
      ListingLines lines;
      lines.Start(c.entry, width);
      for (long long n : c.numbers) {
        lines.BeginLine(n);
        lines.LinePart("Sub X ()");
        lines.EndLine();
      }
      return lines;
    };
    const auto write = [&](const ListingLines& lines, long long* width, long long* first) {
      std::string bytes;
      std::string scratch;
      lines.WriteAt(width, first, &scratch, [&](std::string_view b) { bytes.append(b); });
      return bytes;
    };
    long long width = c.written;
    long long first = 0;
    long long directWidth = c.written;
    long long directFirst = 0;
    const std::string ahead = write(build(c.built), &width, &first);
    EXPECT_EQ(ahead, write(build(c.written), &directWidth, &directFirst)) << c.name;
    EXPECT_EQ(width, directWidth) << c.name;
    EXPECT_EQ(first, directFirst) << c.name;
  }
}

}  // namespace
}  // namespace qorvex
