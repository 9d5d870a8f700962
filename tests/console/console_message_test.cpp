#include "console/console_message.h"

#include <gtest/gtest.h>

#include "channels/file_failure.h"
#include "fakes/case_names.h"
#include "fakes/test_text.h"

namespace qorvex {
namespace {

using test::PrintTo;

struct MessageCase {
  const char* name;
  std::vector<Message> messages;
  std::string shown;  // on a UTF-8 terminal
};

class ConsoleMessageTest : public testing::TestWithParam<MessageCase> {};

// The template's breaks become lines, a name's controls never do: an LF in
// a name would forge a line of its own, an ESC would drive the terminal.
TEST_P(ConsoleMessageTest, TheTemplatesBreaksAreLinesAndANamesControlsAreShown) {
  EXPECT_EQ(ConsoleMessages(TerminalText("UTF-8"), Japanese(), GetParam().messages),
            GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ConsoleMessageTest,
    testing::Values(
        MessageCase{"OneLine",
                    {Message(MessageId::kDirectoryMissing, {"a"})},
                    "qorvex: ディレクトリ(a)がありません。\n"},
        MessageCase{"BreaksOfTheTemplate",
                    {Message(MessageId::kAskOverwrite, {"A.TXT"})},
                    "qorvex: 抽出ファイル(A.TXT)と同名のファイルがあります\n\n"
                    "上書きします、よろしいですか？\n"},
        MessageCase{"AnLfInANameStaysInItsLine",
                    {Message(MessageId::kAskOverwrite, {"A\nB.TXT"})},
                    "qorvex: 抽出ファイル(A^JB.TXT)と同名のファイルがあります\n\n"
                    "上書きします、よろしいですか？\n"},
        MessageCase{
            "EscapeAndCarriageReturnInAName",
            {Message(MessageId::kKeptAsItWas, {"\x1b[2J\r.TXT"})},
            "qorvex: ファイル(^[[2J^M.TXT)は元のままです。書きかけの内容は保存していません。\n"},
        // The end of a run: the failure and what became of the file, each
        // a message of its own behind the prefix.
        MessageCase{"TheMessagesThatEndARun",
                    {FileFailureMessage(FileAction::kWrite, "A.TXT", "Is a directory"),
                     KeptAsItWasNote("A.TXT")},
                    "qorvex: ファイル(A.TXT)に書き込めません: Is a directory\n"
                    "qorvex: ファイル(A.TXT)は元のままです。書きかけの内容は保存していません。\n"},
        MessageCase{"ASystemReasonWithAnLf",
                    {FileFailureMessage(FileAction::kRead, "A.BAS", "bad\nthing")},
                    "qorvex: ファイル(A.BAS)を読み込めません: bad^Jthing\n"}),
    [](const testing::TestParamInfo<MessageCase>& info) { return info.param.name; });

}  // namespace
}  // namespace qorvex
