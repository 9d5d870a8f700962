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
  EXPECT_EQ(InkFault(form.window(), form.label1(), VisibleRoom(form.window(), form.label1())), "")
      << GetParam().name;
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
