#include "console/held_console_log.h"

#include <gtest/gtest.h>

#include <sstream>

#include "fakes/test_text.h"
#include "platform/run_log.h"

namespace qorvex {
namespace {

// Side by side, the messages come out whole behind the directory on the
// error stream, without the progress.
TEST(HeldConsoleLogTest, MessagesArePrintedWholeBehindTheDirectory) {
  std::ostringstream err;
  HeldConsoleLogs held(err, TerminalText("UTF-8"), Japanese(), false);
  std::unique_ptr<HeldLog> d1 = held.For("d1");
  d1->log().NoteProject("A.MAK", std::nullopt);
  d1->log().SetProgressText(Sjis("実行中"));
  d1->log().NoteNotice({Sjis("モジュールがありません。")});
  EXPECT_EQ(err.str(), "");
  d1->PrintHeld();
  EXPECT_EQ(err.str(), "d1: qorvex: モジュールがありません。\n");
}

}  // namespace
}  // namespace qorvex
