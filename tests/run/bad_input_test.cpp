// Input a user may really meet, as one table run over every file system
// under test (the in-memory one and the real one in a temporary directory):
// files that are not what their names say, files that change while the run
// goes on, and files in the wrong encoding. Each run must finish with its
// proper outcome and leave no file open.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "channels/line_input.h"
#include "channels/line_reader.h"
#include "channels/line_writer.h"
#include "channels/program_end.h"
#include "fakes/case_names.h"
#include "fakes/fake_byte_sink.h"
#include "fakes/fake_program_launcher.h"
#include "fakes/fake_user_interface.h"
#include "fakes/fault_injection_file_system.h"
#include "fakes/file_system_worlds.h"
#include "fakes/scoped_temp_dir.h"
#include "fakes/test_text.h"
#include "run/extraction_run.h"
#include "run/listing_layout.h"
#include "run/listing_output.h"
#include "run/run_to_end.h"
#include "settings/ini_profile_store.h"
#include "settings/ini_text.h"
#include "settings/settings.h"
#include "settings/settings_dialog.h"

namespace qorvex {
namespace {

using test::PrintTo;

// A whole run over one file system, with a scripted user who answers OK.
// The run reaches it through `faults`, where a case may act at a chosen call.
struct Scene {
  explicit Scene(FileSystemWorld& w) : world(w), faults(w.fs()), profile(faults, "") {}

  int Run() {
    ExtractionRun run({faults, profile, ui, ui, launcher, out, Japanese()}, reader, writer,
                      settings, listing);
    const RunOutcome outcome = RunToEnd(run, reader, writer);
    endMessage = Japanese(outcome.messages);
    return outcome.exitStatus;
  }
  std::string Listing() { return world.FileContents("A.TXT").value_or("<no listing>"); }
  bool ListingHolds(const std::string& text) { return Listing().find(text) != std::string::npos; }
  bool Asked(std::size_t question, const std::string& text) {
    return question < ui.questions.size() && ui.questions[question].find(text) != std::string::npos;
  }

  FileSystemWorld& world;
  FaultInjectionFileSystem faults;
  FakeUserInterface ui;
  FakeProgramLauncher launcher;
  FakeByteSink out;
  ListingOutput listing;
  IniProfileStore profile;
  Settings settings;
  LineReader reader{faults};
  LineWriter writer{faults};
  std::string endMessage;
};

struct BadInputCase {
  const char* name;
  // Lays the files out and scripts the user; false when this file system
  // cannot lay the case out.
  bool (*lay)(Scene&);
  void (*expect)(Scene&, int status);
};

std::string Padded(const std::string& prefix, std::size_t width, const std::string& text) {
  return prefix + std::string(width - prefix.size(), ' ') + text;
}

// The module under test between the project and one good module after it.
bool LayModule(Scene& s, const std::string& bytes) {
  s.world.PutFile("A.MAK", "M.BAS\r\nAFTER.BAS\r\n");
  s.world.PutFile("M.BAS", bytes);
  s.world.PutFile("AFTER.BAS", "Sub After ()\r\n");
  return true;
}

// M.BAS's section holds `section`, and the run goes on to the module after it.
void ExpectModule(Scene& s, int status, const std::vector<std::string>& section,
                  std::size_t questions) {
  ASSERT_EQ(status, kExitHandled);
  std::string expected = Sjis("【A.MAK】") + "\r\n\r\r\n[M.BAS]\r\n";
  for (const std::string& line : section) expected += line + "\r\n";
  EXPECT_TRUE(s.Listing().starts_with(expected)) << s.Listing().substr(0, 200);
  EXPECT_TRUE(s.ListingHolds("AFTER.BAS(1):       Sub After ()\r\n"));
  EXPECT_EQ(s.ui.questions.size(), questions);
}

const std::string kProgramFile = RandomBytes(64 * 1024, 1, 'M');
const std::string kBinaryForm = RandomBytes(64 * 1024, 2, '\xff');
const std::string kLongLine = "Sub " + std::string(10 * 1024 * 1024, 'x');
const std::string kNoise = RandomBytes(4096, 3, '\x8a');

std::string RealProgramFile() { return ScopedTempDir::Read("/bin/true"); }

// SHORT.BAS goes at the nth `event`. A_MUCH_LONGER_NAME.BAS makes the width
// grow after SHORT.BAS's line was written, so the listing is written twice.
// With `missingFirst` the project names a missing module before them, which
// each pass asks about.
bool LayDeletion(Scene& s, const std::string& event, int occurrence, bool missingFirst = false) {
  s.world.PutFile("A.MAK", std::string(missingFirst ? "MISSING.BAS\r\n" : "") +
                               "SHORT.BAS\r\nA_MUCH_LONGER_NAME.BAS\r\n");
  s.world.PutFile("SHORT.BAS", "Sub A ()\r\n' two\r\n");
  s.world.PutFile("A_MUCH_LONGER_NAME.BAS", "Sub B ()\r\n");
  s.ui.onEvent = [&s, event, occurrence, seen = 0](const std::string& e) mutable {
    if (e == event && ++seen == occurrence) s.world.Remove("SHORT.BAS");
  };
  return true;
}

// The finished listing is the last pass's: SHORT.BAS with `kept` or without
// its lines, and that pass's total.
void ExpectDeletion(Scene& s, int status, bool kept, std::size_t questions) {
  ASSERT_EQ(status, kExitHandled);
  const std::string selected = kept ? Padded("SHORT.BAS(1):", 29, "Sub A ()") + "\r\n" : "";
  EXPECT_TRUE(s.ListingHolds("[SHORT.BAS]\r\n" + selected + ModuleTotalLine(kept ? 2 : 0) + "\r\n"))
      << s.Listing();
  const std::string total = kept ? "3" : "1";
  EXPECT_TRUE(s.Listing().ends_with(Sjis("【total】") + "     " + total + "\r\n"));
  EXPECT_EQ(s.ui.questions.size(), questions);
}

// A settings file of random bytes: built-in values, so the dialog is shown
// (settei is "1" unless the file says otherwise).
bool LayNoise(Scene& s) {
  EXPECT_FALSE(ini::FindValue(kNoise, "qorvex", "settei").has_value());
  s.world.PutFile(s.world.SettingsFile(), kNoise);
  s.world.PutFile("A.MAK", "");
  return true;
}

// A module whose second line, longer than a block, is picked only for the
// extraction string at its end, so that it is read again once its end is
// known; `fill` makes the bytes of one version of the module.
std::string ReReadModule(char fill) {
  return "Sub A ()\r\n' " + std::string(LineInput::kBufferSize + 70000, fill) +
         " STAR\r\nSub B ()\r\n";
}
const std::string kEarlierListing = CrLfLines({"【A.MAK】", "an earlier listing"});

// At the `nth` reading again (64 KiB each), another program saves M.BAS anew.
bool LayReRead(Scene& s, int nth, void (*save)(FileSystemWorld&)) {
  s.world.PutFile(s.world.SettingsFile(), "[QORVEX]\r\nSETTEI=0\r\nSTRING=STAR\r\n");
  s.world.PutFile("A.MAK", "M.BAS\r\n");
  s.world.PutFile("M.BAS", ReReadModule('x'));
  s.world.PutFile("A.TXT", kEarlierListing);
  if (save != nullptr) {
    s.faults.BeforeNth(FaultInjectionFileSystem::Op::kReadAt, nth, [&s, save] { save(s.world); });
  }
  return true;
}

// The listing holds the module it scanned, byte for byte.
void ExpectReReadOf(Scene& s, int status, char fill) {
  ASSERT_EQ(status, kExitHandled) << s.endMessage;
  const std::string module = ReReadModule(fill);
  const std::string line = module.substr(10, module.size() - 10 - 12);
  EXPECT_EQ(s.Listing(), CrLfLines({"【A.MAK】", "\r", "[M.BAS]", "M.BAS(1):           Sub A ()",
                                    "M.BAS(2):           " + line, "M.BAS(3):           Sub B ()",
                                    "[total]       3", "\r", "【total】     3"}));
  EXPECT_GT(s.faults.Calls(FaultInjectionFileSystem::Op::kReadAt), 1);
}

// A change the reading again finds ends the run as a file error naming the
// module, and the earlier listing is whole.
void ExpectReReadRefused(Scene& s, int status) {
  EXPECT_EQ(status, kExitFailed);
  EXPECT_NE(s.endMessage.find(Sjis("ファイル(M.BAS)を読み込めません: ")), std::string::npos)
      << s.endMessage;
  EXPECT_EQ(s.Listing(), kEarlierListing);
}

const BadInputCase kCases[] = {
    {"ALineReadAgainIsTheLineThatWasScanned", [](Scene& s) { return LayReRead(s, 0, nullptr); },
     [](Scene& s, int status) { ExpectReReadOf(s, status, 'x'); }},
    // The open module is read again, not the file now under its name. (Wine
    // refuses the rename while the module is open, which ends alike.)
    {"AModuleRenamedOverBeforeItsLineIsReadAgainIsListedAsItWasScanned",
     [](Scene& s) {
       return LayReRead(s, 1,
                        [](FileSystemWorld& w) { w.ReplaceByRename("M.BAS", ReReadModule('y')); });
     },
     [](Scene& s, int status) { ExpectReReadOf(s, status, 'x'); }},
    // Same size, later modification time: found before a byte of the line
    // is given.
    {"AModuleRewrittenInPlaceBeforeItsLineIsReadAgainEndsTheRun",
     [](Scene& s) {
       return LayReRead(s, 1,
                        [](FileSystemWorld& w) { w.RewriteInPlace("M.BAS", ReReadModule('y')); });
     },
     ExpectReReadRefused},
    // Half-way through the line, shorter: found once the line is read.
    {"AModuleRewrittenInPlaceWhileItsLineIsReadAgainEndsTheRun",
     [](Scene& s) {
       return LayReRead(s, 3,
                        [](FileSystemWorld& w) { w.RewriteInPlace("M.BAS", "Sub C ()\r\n"); });
     },
     ExpectReReadRefused},
    // A program file named as a module begins with "MZ" (or is an ELF file),
    // not with a byte above 251: it is read as text, line by line, and counted.
    {"AProgramFileIsReadAsText", [](Scene& s) { return LayModule(s, kProgramFile); },
     [](Scene& s, int status) {
       ExpectModule(s, status, {ModuleTotalLine(LineCount(kProgramFile))}, 0);
     }},
    {"ARealProgramFileIsReadAsText",
     [](Scene& s) { return !RealProgramFile().empty() && LayModule(s, RealProgramFile()); },
     [](Scene& s, int status) {
       ExpectModule(s, status, {ModuleTotalLine(LineCount(RealProgramFile()))}, 0);
     }},
    {"AModuleSavedInBinaryFormIsAskedAbout", [](Scene& s) { return LayModule(s, kBinaryForm); },
     [](Scene& s, int status) { ExpectModule(s, status, {ModuleTotalLine(0)}, 1); }},
    {"AnEmptyModuleCountsNoLine", [](Scene& s) { return LayModule(s, ""); },
     [](Scene& s, int status) { ExpectModule(s, status, {ModuleTotalLine(0)}, 0); }},
    {"ATenMegabyteLineWithoutAnEndIsListedWhole", [](Scene& s) { return LayModule(s, kLongLine); },
     [](Scene& s, int status) {
       ExpectModule(s, status, {"M.BAS(1):           " + kLongLine, ModuleTotalLine(1)}, 0);
     }},
    {"NulBytesStayInTheLine",
     [](Scene& s) { return LayModule(s, std::string("Sub A\0B ()\r\n\0\r\n", 14)); },
     [](Scene& s, int status) {
       ExpectModule(s, status,
                    {std::string("M.BAS(1):           Sub A\0B ()", 30), ModuleTotalLine(2)}, 0);
     }},
    // Answered OK each time: each is let go at once, so the reader's table
    // never fills.
    {"FiftyModulesSavedInBinaryForm",
     [](Scene& s) {
       std::string project;
       for (int i = 0; i < 50; ++i) {
         const std::string name = "BIN" + std::to_string(i) + (i % 2 ? ".FRM" : ".BAS");
         project += name + "\r\n";
         s.world.PutFile(name, RandomBytes(4096, i, i % 2 ? '\xff' : '\xfc'));
       }
       s.world.PutFile("A.MAK", project + "LAST.BAS\r\n");
       s.world.PutFile("LAST.BAS", "Sub Last ()\r\n");
       return true;
     },
     [](Scene& s, int status) {
       ASSERT_EQ(status, kExitHandled);
       EXPECT_EQ(s.ui.questions.size(), 50u);
       EXPECT_TRUE(s.ListingHolds("LAST.BAS(1):        Sub Last ()\r\n"));
     }},
    {"ATenMegabyteProjectLineWithoutAnEndNamesNoModule",
     [](Scene& s) {
       s.world.PutFile("A.MAK", "M.BAS\r\n" + std::string(10 * 1024 * 1024, 'y'));
       s.world.PutFile("M.BAS", "Sub A ()\r\n");
       return true;
     },
     [](Scene& s, int status) {
       ASSERT_EQ(status, kExitHandled);
       EXPECT_EQ(s.Listing(),
                 CrLfLines({"【A.MAK】", "\r", "[M.BAS]", "M.BAS(1):           Sub A ()",
                            "[total]       1", "\r", "【total】     1"}));
     }},
    {"ADirectoryNamedLikeAProjectIsNoProject",
     [](Scene& s) {
       s.world.PutDirectory("X.MAK");
       s.world.PutDirectory("Y.mak");
       return true;
     },
     [](Scene& s, int status) {
       ASSERT_EQ(status, kExitHandled);
       EXPECT_FALSE(s.world.FileContents("X.TXT").has_value());
       EXPECT_FALSE(s.world.FileContents("Y.TXT").has_value());
       EXPECT_TRUE(s.ui.questions.empty());
     }},
    {"ADirectoryNamedLikeAModuleIsAskedAbout",
     [](Scene& s) {
       s.world.PutDirectory("DIR.BAS");
       s.world.PutFile("A.MAK", "DIR.BAS\r\n");
       return true;
     },
     [](Scene& s, int status) {
       ASSERT_EQ(status, kExitHandled);
       EXPECT_EQ(s.ui.questions.size(), 1u);
       EXPECT_TRUE(s.Asked(0, Sjis("（DIR.BAS)がありません")));
       EXPECT_TRUE(s.ListingHolds("[DIR.BAS]\r\n[total]       0\r\n"));
     }},
    // Its first line cannot be read, so the user is asked; after OK the
    // listing cannot be created in its place and the run ends with a file error.
    {"ADirectoryNamedLikeTheListingEndsTheRunWithAFileError",
     [](Scene& s) {
       s.world.PutDirectory("A.TXT");
       s.world.PutFile("A.MAK", "");
       return true;
     },
     [](Scene& s, int status) {
       EXPECT_EQ(status, kExitFailed);
       EXPECT_EQ(s.ui.questions.size(), 1u);
       EXPECT_NE(s.endMessage.find("(A.TXT)"), std::string::npos);
       EXPECT_TRUE(s.world.IsDirectory("A.TXT"));
     }},
    // Root reads every directory of a real file system; the case then runs
    // on the in-memory one only.
    {"AModuleInADirectoryThatCannotBeReadIsAskedAbout",
     [](Scene& s) {
       s.world.PutFile("locked\\M.BAS", "Sub A ()\r\n");
       s.world.PutFile("A.MAK", "LOCKED\\M.BAS\r\n");
       return s.world.DenyReading("locked");
     },
     [](Scene& s, int status) {
       ASSERT_EQ(status, kExitHandled);
       EXPECT_EQ(s.ui.questions.size(), 1u);
       EXPECT_TRUE(s.Asked(0, Sjis("（LOCKED\\M.BAS)がありません")));
       EXPECT_TRUE(s.ListingHolds("[LOCKED\\M.BAS]\r\n[total]       0\r\n"));
     }},
    // After the directory was listed and the project taken, before its scan.
    {"AModuleDeletedBeforeTheScan", [](Scene& s) { return LayDeletion(s, "project:A.MAK", 1); },
     [](Scene& s, int status) { ExpectDeletion(s, status, false, 1); }},
    // Between the passes: the second writes again what the first selected,
    // reading no module, so the listing holds what the module held.
    {"AModuleDeletedBetweenThePasses",
     [](Scene& s) { return LayDeletion(s, "progress:" + Sjis("実行２"), 1); },
     [](Scene& s, int status) { ExpectDeletion(s, status, true, 0); }},
    // In the first pass, after it was read: the same.
    {"AModuleDeletedAfterTheFirstRead",
     [](Scene& s) { return LayDeletion(s, "module:A_MUCH_LONGER_NAME.BAS", 1); },
     [](Scene& s, int status) { ExpectDeletion(s, status, true, 0); }},
    // After a question in the first pass the second reads the modules again,
    // to ask it again: it no longer finds the one deleted between the passes,
    // and the listing is the second pass's, with its total.
    {"AModuleDeletedBetweenThePassesAfterAQuestionIsMissingFromTheSecond",
     [](Scene& s) { return LayDeletion(s, "progress:" + Sjis("実行２"), 1, true); },
     [](Scene& s, int status) { ExpectDeletion(s, status, false, 3); }},
    // The second pass writes the first pass's new file again; after a
    // question it reads the modules again, and a module shortened between
    // the passes makes it the shorter one: the listing is its bytes alone,
    // with no tail of the first pass's (which passed the writer's buffer,
    // so reached the file) after its total.
    {"AListingShortenedBetweenThePassesIsTheSecondPassWhole",
     [](Scene& s) {
       s.world.PutFile("A.MAK", "MISSING.BAS\r\nSHORT.BAS\r\nA_MUCH_LONGER_NAME.BAS\r\n");
       std::string many;
       for (int i = 0; i < 12000; ++i) many += "Sub S" + std::to_string(i) + " ()\r\n";
       s.world.PutFile("SHORT.BAS", many);
       s.world.PutFile("A_MUCH_LONGER_NAME.BAS", "Sub B ()\r\n");
       s.ui.onEvent = [&s](const std::string& e) {
         if (e == "progress:" + Sjis("実行２")) s.world.PutFile("SHORT.BAS", "Sub A ()\r\n");
       };
       return true;
     },
     [](Scene& s, int status) {
       ASSERT_EQ(status, kExitHandled);
       EXPECT_EQ(s.Listing(),
                 CrLfLines({"【A.MAK】", "\r", "[MISSING.BAS]", "[total]       0", "\r",
                            "[SHORT.BAS]", Padded("SHORT.BAS(1):", 29, "Sub A ()"),
                            "[total]       1", "\r", "[A_MUCH_LONGER_NAME.BAS]",
                            Padded("A_MUCH_LONGER_NAME.BAS(1):", 29, "Sub B ()"), "[total]       1",
                            "\r", "【total】     2"}));
       EXPECT_EQ(s.ui.questions.size(), 2u);
       EXPECT_EQ(s.faults.Calls(FaultInjectionFileSystem::Op::kCreate), 1)
           << "one new file for both passes";
     }},
    // In the second pass, after it was read: nothing reads it any more.
    {"AModuleDeletedAfterTheLastRead",
     [](Scene& s) { return LayDeletion(s, "module:A_MUCH_LONGER_NAME.BAS", 2); },
     [](Scene& s, int status) { ExpectDeletion(s, status, true, 0); }},
    {"AModuleDeletedAfterTheProjectWasListedIsMissingFromTheWholeListing",
     [](Scene& s) {
       s.world.PutFile("A.MAK", "GONE.BAS\r\nKEPT.BAS\r\n");
       s.world.PutFile("GONE.BAS", "Sub Gone ()\r\n");
       s.world.PutFile("KEPT.BAS", "Sub Kept ()\r\n");
       s.ui.onEvent = [&s](const std::string& event) {
         if (event == "project:A.MAK") s.world.Remove("GONE.BAS");
       };
       return true;
     },
     [](Scene& s, int status) {
       ASSERT_EQ(status, kExitHandled);
       EXPECT_EQ(s.ui.questions.size(), 1u);
       EXPECT_EQ(s.Listing(), CrLfLines({"【A.MAK】", "\r", "[GONE.BAS]", "[total]       0", "\r",
                                         "[KEPT.BAS]", "KEPT.BAS(1):        Sub Kept ()",
                                         "[total]       1", "\r", "【total】     1"}));
     }},
    {"ASettingsFileOfRandomBytesGivesTheBuiltInValuesAndIsKept", LayNoise,
     [](Scene& s, int status) {
       ASSERT_EQ(status, kExitHandled);
       EXPECT_EQ(s.ui.dialogsShown, 1);
       EXPECT_TRUE(s.world.FileContents("A.TXT").has_value());
       EXPECT_EQ(s.world.FileContents(s.world.SettingsFile()), kNoise);
     }},
    {"StoringIntoASettingsFileOfRandomBytesKeepsEveryByte",
     [](Scene& s) {
       s.ui.onDialog = [](SettingsDialog& dialog) { dialog.StoreBox(3, Sjis(" なし ")); };
       return LayNoise(s);
     },
     [](Scene& s, int status) {
       ASSERT_EQ(status, kExitHandled);
       const std::string after = s.world.FileContents(s.world.SettingsFile()).value_or("");
       EXPECT_TRUE(after.starts_with(kNoise));
       EXPECT_EQ(ini::FindValue(after, "qorvex", "settei"), "0");
     }},
    {"AnExtensionStoredIntoASettingsFileOfRandomBytesIsUsed",
     [](Scene& s) {
       s.ui.onDialog = [](SettingsDialog& dialog) { dialog.StoreBox(0, Sjis("ＳＵＢ")); };
       return LayNoise(s);
     },
     [](Scene& s, int status) {
       ASSERT_EQ(status, kExitHandled);
       EXPECT_TRUE(s.world.FileContents("A.SUB").has_value());
       const std::string after = s.world.FileContents(s.world.SettingsFile()).value_or("");
       EXPECT_TRUE(after.starts_with(kNoise));
       EXPECT_NE(after.find("EXTENSIONS=SUB\r\n"), std::string::npos);
     }},
    // The project's lines name the modules by the bytes that a UTF-8 system
    // gave their files; such names are not CP932 text, and the files are
    // found by their bytes as they stand, their lines passed on unconverted.
    {"AProjectFileInUtf8IsReadAsItsBytes",
     [](Scene& s) {
       if (!s.world.TakesAnyBytesAsName()) return false;
       s.world.PutFile("A.MAK", "フォーム1.frm\r\n共通.BAS\r\n");
       s.world.PutFile("フォーム1.frm", "Sub 表示 ()\r\n");
       s.world.PutFile("共通.BAS", "' 共通\r\nSub Init ()\r\n");
       return true;
     },
     [](Scene& s, int status) {
       ASSERT_EQ(status, kExitHandled);
       // The first prefix is 21 bytes in UTF-8, which sets the width to 24.
       EXPECT_TRUE(s.Listing().ends_with(Sjis("【total】") + "     3\r\n")) << s.Listing();
       EXPECT_TRUE(s.ListingHolds("[フォーム1.frm]\r\nフォーム1.frm(1):   Sub 表示 ()\r\n"));
       EXPECT_TRUE(s.ListingHolds("共通.BAS(2):          Sub Init ()\r\n"));
     }},
    // With a byte-order mark, the first line is the mark and the name, which
    // no file has: that module is asked about as missing.
    {"AByteOrderMarkStaysPartOfTheFirstName",
     [](Scene& s) {
       if (!s.world.TakesAnyBytesAsName()) return false;
       s.world.PutFile("A.MAK",
                       "\xef\xbb\xbf"
                       "フォーム1.FRM\r\n共通.BAS\r\n");
       s.world.PutFile("フォーム1.FRM", "Sub 表示 ()\r\n");
       s.world.PutFile("共通.BAS", "Sub Init ()\r\n");
       return true;
     },
     [](Scene& s, int status) {
       ASSERT_EQ(status, kExitHandled);
       ASSERT_EQ(s.ui.questions.size(), 1u);
       EXPECT_TRUE(s.Asked(0,
                           "\xef\xbb\xbf"
                           "フォーム1.FRM"));
       EXPECT_TRUE(
           s.ListingHolds("[\xef\xbb\xbf"
                          "フォーム1.FRM]\r\n[total]       0\r\n"));
       EXPECT_TRUE(s.ListingHolds("共通.BAS(1):      Sub Init ()\r\n"));
     }},
};

using Maker = TestedFileSystems::Maker;

class BadInputTest : public ::testing::TestWithParam<std::tuple<Maker, BadInputCase>> {};

TEST_P(BadInputTest, EndsWithItsOutcome) {
  const auto& [maker, c] = GetParam();
  const std::unique_ptr<FileSystemWorld> world = maker.make();
  // A settings file that skips the dialog; the cases about it replace it.
  world->PutFile(world->SettingsFile(), "[QORVEX]\r\nSETTEI=0\r\n");
  Scene scene(*world);
  if (!c.lay(scene)) GTEST_SKIP() << "this file system cannot lay the case out";
  const int openBefore = world->OpenFiles();
  const int status = scene.Run();
  EXPECT_EQ(world->OpenFiles(), openBefore) << "a file left open";
  c.expect(scene, status);
}

INSTANTIATE_TEST_SUITE_P(Cases, BadInputTest,
                         ::testing::Combine(::testing::ValuesIn(TestedFileSystems::Makers()),
                                            ::testing::ValuesIn(kCases)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + "_" +
                                  std::get<1>(info.param).name;
                         });

}  // namespace
}  // namespace qorvex
