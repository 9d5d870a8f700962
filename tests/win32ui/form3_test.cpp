#include "win32ui/form3.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "messages/catalogue.h"
#include "win32ui/win32_gui_test_support.h"
#include "win32ui/win32_text_ink.h"

namespace qorvex {
namespace {

// Each text the run gives the label, drawn whole where the window shows the
// label: inside its frame lines, above and left of the edges of the client
// area that hide the rest of it.
struct RunText {
  const char* name;
  Language language;
  MessageId text;
};
class Form3DrawnTest : public ::testing::TestWithParam<RunText> {};

TEST_P(Form3DrawnTest, TheTextIsDrawnWholeInTheVisibleArea) {
  const Catalogue catalogue(GetParam().language);
  Form3 form(catalogue.Text(GetParam().text), catalogue.Text(MessageId::kProgressTitle));
  ASSERT_TRUE(PumpUntil([&] { return IsWindowVisible(form.window()); }));
  EXPECT_EQ(InkFault(form.window(), form.label1(), VisibleRoom(form.window(), form.label1())), "")
      << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    RunTexts, Form3DrawnTest,
    ::testing::Values(RunText{"FirstPass", Language::kJapanese, MessageId::kRunning},
                      RunText{"SecondPass", Language::kJapanese, MessageId::kSecondPass},
                      RunText{"EnglishFirstPass", Language::kEnglish, MessageId::kRunning},
                      RunText{"EnglishSecondPass", Language::kEnglish, MessageId::kSecondPass}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qorvex
