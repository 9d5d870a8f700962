// The block-wide searches against a plain walk over the lines: for a line by
// its first letters, random blocks of indented lines, blank runs across the
// 32-byte steps of the vector search; for a line by its prefix, on every path
// the processor runs, an LF at each place of a 64-byte step and random blocks.
// Every `from` and `limit`: both must give the same line and the same count
// of line feeds.
#include "text/line_search.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace qorvex {
namespace {

constexpr std::string_view kFirsts = "psf";
constexpr std::string_view kSeconds = "urt";

bool IsOneOf(char c, std::string_view letters) {
  return letters.find(static_cast<char>(c | 0x20)) != std::string_view::npos;
}

// What a search promises, one line at a time: the first line start from
// `from` to `limit` that `matches` (given the line and the end of the
// block), the LFs before it counted.
template <typename Matches>
const char* PlainWalk(const char* from, const char* limit, const char* end, std::size_t* lineFeeds,
                      const Matches& matches) {
  for (const char* line = from; line <= limit && line < end;) {
    if (matches(line)) return line;
    const char* p = line;
    while (p < end && *p != '\n') ++p;
    if (p == end || p >= limit) return nullptr;
    ++*lineFeeds;
    line = p + 1;
  }
  return nullptr;
}

const char* Expected(const char* from, const char* limit, const char* end, std::size_t* lineFeeds) {
  return PlainWalk(from, limit, end, lineFeeds, [end](const char* line) {
    const char* p = line;
    while (p < end && (*p == ' ' || *p == '\t')) ++p;
    return end - p >= 2 && IsOneOf(p[0], kFirsts) && IsOneOf(p[1], kSeconds);
  });
}

// Lines of blank runs of any length (some longer than a step), then a word
// whose first two bytes are often the letters in either case, or one of them
// only, a double-byte character whose second byte is one, or another byte.
std::string RandomBlock(std::mt19937& random) {
  static const std::string kFirsts[] = {"Sub x", "PRIVATE",  "friend", "Set", "End Sub",
                                        "x = 1", "\x83\x70", "'",      "",    "\r",
                                        "0",     "s",        "pu",     "F\n"};
  std::uniform_int_distribution<int> lines(1, 40), blanks(0, 70), first(0, 13), kind(0, 2);
  std::string block;
  for (int i = lines(random); i > 0; --i) {
    for (int b = kind(random) == 0 ? 0 : blanks(random); b > 0; --b) {
      block += kind(random) == 0 ? '\t' : ' ';
    }
    block += kFirsts[first(random)];
    block += '\n';
  }
  return block;
}

// Calls `check` with each line start of `block` as `from` and limits from
// there to its end, `spread` apart or closer; stops at the first fatal
// failure.
template <typename Check>
void ForEachFromAndLimit(const std::string& block, std::size_t spread, const Check& check) {
  for (std::size_t from = 0; from < block.size(); ++from) {
    if (from != 0 && block[from - 1] != '\n') continue;
    for (std::size_t limit = from; limit <= block.size(); limit += 1 + limit % spread) {
      check(block.data() + from, block.data() + limit, block.data() + block.size());
      if (testing::Test::HasFatalFailure()) return;
    }
  }
}

TEST(LineSearchTest, FindsTheFirstLineByItsFirstLettersAsAPlainWalkDoes) {
  std::mt19937 random(20261220);
  for (int round = 0; round < 300; ++round) {
    const std::string block = RandomBlock(random);
    ForEachFromAndLimit(block, 7, [&](const char* from, const char* limit, const char* end) {
      std::size_t wantFeeds = 0;
      std::size_t gotFeeds = 0;
      const char* want = Expected(from, limit, end, &wantFeeds);
      const char* got = FindLineByFirstLetters(from, limit, end, kFirsts, kSeconds, &gotFeeds);
      ASSERT_EQ(got, want) << "round " << round << ", from " << from - block.data() << ", limit "
                           << limit - block.data();
      ASSERT_EQ(gotFeeds, wantFeeds) << "round " << round << ", from " << from - block.data()
                                     << ", limit " << limit - block.data();
    });
    if (HasFatalFailure()) return;
  }
}

const char* ExpectedStart(const char* from, const char* limit, const char* end,
                          std::string_view prefix, std::size_t* lineFeeds) {
  return PlainWalk(from, limit, end, lineFeeds, [end, prefix](const char* line) {
    return std::string_view(line, end - line).substr(0, prefix.size()) == prefix;
  });
}

// Lines that begin with the prefix, with its first two bytes only, or with
// neither, of lengths that put their LFs anywhere in a step.
std::string RandomLines(std::mt19937& random) {
  static const std::string kStarts[] = {"Sub x", "Su", "Sub", "SuB ", "S", "End Sub", "", "\r"};
  std::uniform_int_distribution<int> lines(1, 30), length(0, 150), start(0, 7);
  std::string block;
  for (int i = lines(random); i > 0; --i) {
    block += kStarts[start(random)];
    block.append(static_cast<std::size_t>(length(random)), 'x');
    block += '\n';
  }
  return block;
}

void ExpectSameStarts(SearchPath path, const std::string& block, std::string_view prefix,
                      const std::string& what) {
  ForEachFromAndLimit(block, 5, [&](const char* from, const char* limit, const char* end) {
    std::size_t wantFeeds = 0;
    std::size_t gotFeeds = 0;
    const char* want = ExpectedStart(from, limit, end, prefix, &wantFeeds);
    const char* got = FindLineStartingWith(path, from, limit, end, prefix, &gotFeeds);
    ASSERT_EQ(got, want) << what << ", from " << from - block.data() << ", limit "
                         << limit - block.data();
    ASSERT_EQ(gotFeeds, wantFeeds)
        << what << ", from " << from - block.data() << ", limit " << limit - block.data();
  });
}

class LineStartSearchTest : public testing::TestWithParam<SearchPath> {
 protected:
  void SetUp() override {
    if (!HasSearchPath(GetParam())) GTEST_SKIP() << "the processor lacks this path";
  }
};

TEST_P(LineStartSearchTest, FindsTheLineAfterAnLfAtEachPlaceOfAStep) {
  // The LF before the line at every byte of three 64-byte steps: its bit is
  // the last of a step's mask, or the prefix's bytes lie in the next step.
  for (std::size_t at = 0; at < 3 * 64; ++at) {
    for (const std::string_view after : {"Sub a\n", "Su\nSub b\n", "Sux\n"}) {
      std::string block(at, 'x');
      block += '\n';
      block += after;
      block.append(130, 'y');
      ASSERT_NO_FATAL_FAILURE(
          ExpectSameStarts(GetParam(), block, "Sub ", "LF at " + std::to_string(at)));
    }
  }
}

TEST_P(LineStartSearchTest, CountsLineFeedsPastWhatAByteWideCounterHolds) {
  // Every byte of a step an LF, or an LF in the same place of each 32-byte
  // half, over thousands of steps before the line: a counter per byte that
  // wrapped would lose 256 of them.
  const struct {
    const char* name;
    std::string lines;
  } cases[] = {
      {"empty lines", std::string(40000, '\n')},
      {"lines of 32 bytes",
       [] {
         std::string lines;
         for (int i = 0; i < 2000; ++i) lines += std::string(31, 'x') + "\n";
         return lines;
       }()},
  };
  for (const auto& c : cases) {
    const std::string block = c.lines + "Sub a\n";
    const char* begin = block.data();
    const char* end = begin + block.size();
    for (const std::size_t limit : {block.size() - 7, block.size() - 6, block.size()}) {
      std::size_t wantFeeds = 0;
      std::size_t gotFeeds = 0;
      const char* want = ExpectedStart(begin, begin + limit, end, "Sub ", &wantFeeds);
      const char* got =
          FindLineStartingWith(GetParam(), begin, begin + limit, end, "Sub ", &gotFeeds);
      EXPECT_EQ(got, want) << c.name << ", limit " << limit;
      EXPECT_EQ(gotFeeds, wantFeeds) << c.name << ", limit " << limit;
    }
  }
}

TEST_P(LineStartSearchTest, FindsTheFirstLineWithThePrefixAsAPlainWalkDoes) {
  std::mt19937 random(20270104);
  for (int round = 0; round < 200; ++round) {
    const std::string block = RandomLines(random);
    for (const std::string_view prefix : {"Sub ", "Su", "S"}) {
      ASSERT_NO_FATAL_FAILURE(ExpectSameStarts(
          GetParam(), block, prefix,
          "round " + std::to_string(round) + ", prefix \"" + std::string(prefix) + "\""));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EachPath, LineStartSearchTest,
                         testing::Values(SearchPath::kBytes, SearchPath::kAvx2,
                                         SearchPath::kAvx512),
                         [](const testing::TestParamInfo<SearchPath>& info) {
                           switch (info.param) {
                             case SearchPath::kAvx2:
                               return std::string("Avx2");
                             case SearchPath::kAvx512:
                               return std::string("Avx512");
                             default:
                               return std::string("Bytes");
                           }
                         });

}  // namespace
}  // namespace qorvex
