#include "win32ui/form3.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "run/texts.h"
#include "win32ui/win32_gui_test_support.h"
#include "win32ui/win32_text_ink.h"

namespace qorvex {
namespace {

// Each text the run gives the label, drawn whole where the window shows the
// label: inside its frame lines, above and left of the edges of the client
// area that hide the rest of it.
struct RunText {
  const char* name;
  const char* cp932;
};
class Form3DrawnTest : public ::testing::TestWithParam<RunText> {};

TEST_P(Form3DrawnTest, TheTextIsDrawnWholeInTheVisibleArea) {
  Form3 form(GetParam().cp932);
  ASSERT_TRUE(PumpUntil([&] { return IsWindowVisible(form.window()); }));
  const RECT ink = TextInk(form.window(), form.label1());
  const RECT room = VisibleRoom(form.window(), form.label1());
  const SIZE whole = WholeInk(form.label1());
  const std::string seen = "ink " + Shown(ink) + " (whole " + std::to_string(whole.cx) + "x" +
                           std::to_string(whole.cy) + ") in " + Shown(room);
  std::printf("%s: %s\n", GetParam().name, seen.c_str());
  EXPECT_FALSE(IsRectEmpty(&ink)) << "the text is drawn";
  EXPECT_TRUE(Contains(room, ink)) << seen;
  EXPECT_EQ(ink.right - ink.left, whole.cx) << seen;
  EXPECT_EQ(ink.bottom - ink.top, whole.cy) << seen;
}

// The English renderings the texts are to have follow the run's own.
INSTANTIATE_TEST_SUITE_P(RunTexts, Form3DrawnTest,
                         ::testing::Values(RunText{"Running", texts::kRunning},
                                           RunText{"SecondPass", texts::kSecondPass},
                                           RunText{"EnglishRunning", "Running"},
                                           RunText{"EnglishPass2", "Pass 2"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qorvex
