#include "win32ui/form1.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <memory>

#include "fakes/settings_world.h"
#include "fakes/test_text.h"
#include "settings/window_layout.h"
#include "win32/encoding.h"
#include "win32ui/win32_gui_test_support.h"
#include "win32ui/win32_look.h"
#include "win32ui/win32_text_ink.h"

namespace qorvex {
namespace {

std::wstring W(const std::string& utf8) {
  std::string cp932 = Sjis(utf8);
  return Cp932ToWideShown(cp932);
}

class Form1Test : public ::testing::Test {
 protected:
  // Loads and shows the dialog over `settingsFile` (none when empty), and
  // waits for the focus to reach Command1 as the dialog becomes active.
  void Open(const std::string& settingsFile = "") {
    if (!settingsFile.empty()) world.Preset(settingsFile);
    world.Start();
    dialog = std::make_unique<SettingsDialog>(world.file, world.catalogue);
    form = std::make_unique<Form1>(*dialog);
    form->Show();
    ASSERT_TRUE(Pump([&] { return GetFocus() == form->command1(); }));
  }
  bool Pump(const std::function<bool()>& done) {
    return PumpUntil(done, [this](MSG& m) { form->Handle(m); });
  }
  // A key as the keyboard sends it to the window that has the focus.
  void Key(WPARAM key) {
    PostMessageW(GetFocus(), WM_KEYDOWN, key, 0);
    PostMessageW(GetFocus(), WM_KEYUP, key, 0xC0000000);
  }
  void Type(const std::wstring& text) {
    for (wchar_t c : text) PostMessageW(GetFocus(), WM_CHAR, c, 0);
  }
  bool HasFocus(HWND control) {
    const HWND focus = GetFocus();
    return focus == control || (focus != nullptr && GetParent(focus) == control);
  }
  void FocusBox(int box) {
    SetFocus(form->box(box));
    ASSERT_TRUE(Pump([&] { return HasFocus(form->box(box)); }));
  }
  std::string Stored(const std::string& section, const std::string& key) {
    return world.Stored(section, key).value_or("(missing)");
  }
  std::vector<std::wstring> Entries(int box) {
    std::vector<std::wstring> entries;
    const int count = static_cast<int>(SendMessageW(form->box(box), CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
      std::wstring entry(SendMessageW(form->box(box), CB_GETLBTEXTLEN, i, 0) + 1, L'\0');
      entry.resize(
          SendMessageW(form->box(box), CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(entry.data())));
      entries.push_back(entry);
    }
    return entries;
  }

  // Each label's and the button's text, in the open dialog's language.
  void ExpectEachTextDrawnWhole();

  // Members are destroyed in reverse order, so the form goes before the dialog it was built on,
  // and the dialog before the world that holds its file.
  SettingsWorld world;
  std::unique_ptr<SettingsDialog> dialog;
  std::unique_ptr<Form1> form;
};

TEST_F(Form1Test, FirstRunShowsDefaultsAndEnterWritesNothing) {
  Open();
  EXPECT_EQ(WindowText(form->box(0)), W("ＴＸＴ"));
  EXPECT_EQ(WindowText(form->box(1)), W(" なし "));
  EXPECT_EQ(WindowText(form->box(2)), W(" なし "));
  EXPECT_EQ(WindowText(form->box(3)), W("毎表示"));
  EXPECT_EQ(Entries(0), (std::vector<std::wstring>{W("ＴＸＴ"), W("ＳＵＢ")}));
  EXPECT_EQ(Entries(1), (std::vector<std::wstring>{W(" なし "), W("ＡＬＬ"), W("  １  ")}));
  EXPECT_EQ(Entries(3), (std::vector<std::wstring>{W("毎表示"), W(" なし ")}));
  Key(VK_RETURN);
  ASSERT_TRUE(Pump([&] { return form->ended(); }));
  EXPECT_FALSE(IsWindowVisible(form->window()));
  EXPECT_FALSE(world.HasSettingsFile());
}

TEST_F(Form1Test, TypedExtensionAndEnterStoresAndMovesTheFocus) {
  Open();
  FocusBox(0);
  // The box is emptied first; otherwise the typed characters would mix with the default text.
  SetWindowTextW(form->box(0), L"");
  Type(L"lst\u2605");  // ★
  Key(VK_RETURN);
  ASSERT_TRUE(Pump([&] { return GetFocus() == form->command1(); }));
  EXPECT_EQ(Stored("QORVEX", "EXTENSIONS"), Sjis("lst★"));
  EXPECT_EQ(Stored("option", "EXTENSIONS1"), Sjis("lst★"));
  EXPECT_FALSE(form->ended());
  EXPECT_EQ(Entries(0).size(), 2u);  // typing adds nothing to the list
}

TEST_F(Form1Test, TabGoesThroughTheBoxesInTheirOrderAndEachLossStores) {
  Open("[QORVEX]\r\nEXTENSIONS=SUB\r\nAUTO_OPEN=5\r\nSTRING=0\r\nSETTEI=1\r\n");
  // Starting from Command1, five steps go once round and the sixth shows that the order wraps. By
  // then each of the four boxes has had the focus and lost it.
  const HWND order[] = {form->box(3), form->box(0),     form->box(1),
                        form->box(2), form->command1(), form->box(3)};
  for (HWND next : order) {
    Key(VK_TAB);
    ASSERT_TRUE(Pump([&] { return HasFocus(next); }));
  }
  EXPECT_EQ(Stored("QORVEX", "SETTEI"), "1");
  EXPECT_EQ(Stored("QORVEX", "EXTENSIONS"), "SUB");
  EXPECT_EQ(Stored("QORVEX", "AUTO_OPEN"), "5");
  // The preset has no option section, so this value shows that a store took place; the QORVEX
  // values would look the same if nothing had been written.
  EXPECT_EQ(Stored("option", "AUTO_OPEN1"), "5");
  EXPECT_EQ(Stored("QORVEX", "STRING"), "0");
}

TEST_F(Form1Test, DownArrowChoosesTheNextEntryAndStoresIt) {
  Open();
  FocusBox(1);
  Key(VK_DOWN);  // from " なし " to "ＡＬＬ"
  // The choice alone moves the focus to Command1, without Enter. The entry's text is not what gets
  // stored: "ＡＬＬ" is kept as 999.
  ASSERT_TRUE(Pump([&] { return GetFocus() == form->command1(); }));
  EXPECT_EQ(WindowText(form->box(1)), W("ＡＬＬ"));
  EXPECT_EQ(Stored("QORVEX", "AUTO_OPEN"), "999");
}

TEST_F(Form1Test, TheCloseCommandStoresTheFocusedBoxAndEnds) {
  Open();
  FocusBox(2);
  SetWindowTextW(form->box(2), L"Sub Main");
  // The box still has the focus here, so its new text has not been stored by a focus change;
  // closing has to do it.
  PostMessageW(form->window(), WM_CLOSE, 0, 0);
  ASSERT_TRUE(Pump([&] { return form->ended(); }));
  EXPECT_EQ(Stored("QORVEX", "STRING"), "Sub Main");
}

// The button, drawn by the dialog itself, is pressed by Space and by a
// click as a push button is.
TEST_F(Form1Test, SpaceAndAClickPressTheButton) {
  for (const bool click : {false, true}) {
    Open();
    if (click) {
      PostMessageW(form->command1(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
      PostMessageW(form->command1(), WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    } else {
      Key(VK_SPACE);
    }
    ASSERT_TRUE(Pump([&] { return form->ended(); })) << (click ? "a click" : "Space");
  }
}

TEST_F(Form1Test, EscapeDoesNothing) {
  Open();
  Key(VK_ESCAPE);
  // The condition never holds, so this pumps for the full time limit and gives Escape every chance
  // to take effect.
  Pump([] { return false; });
  EXPECT_FALSE(form->ended());
  EXPECT_TRUE(IsWindowVisible(form->window()));
}

// Turning to another window is no loss of focus: nothing is stored, and the
// box has the focus again when the dialog comes back.
TEST_F(Form1Test, SwitchingToAnotherWindowStoresNothing) {
  Open();
  FocusBox(0);
  // The other window belongs to the same thread, so it can be activated directly and its messages
  // pass through the same pump.
  HWND other = CreateWindowExW(0, L"STATIC", L"other", WS_OVERLAPPED | WS_VISIBLE, 300, 300, 50, 50,
                               nullptr, nullptr, nullptr, nullptr);
  SetActiveWindow(other);
  Pump([&] { return GetActiveWindow() == other; });
  SetActiveWindow(form->window());
  ASSERT_TRUE(Pump([&] { return HasFocus(form->box(0)); }));
  DestroyWindow(other);
  EXPECT_FALSE(world.HasSettingsFile());
}

TEST_F(Form1Test, ATypedCharacterOutsideCp932BecomesAQuestionMark) {
  Open();
  FocusBox(0);
  SetWindowTextW(form->box(0), L"caf\u00e9");
  Key(VK_RETURN);
  ASSERT_TRUE(Pump([&] { return GetFocus() == form->command1(); }));
  EXPECT_EQ(Stored("QORVEX", "EXTENSIONS"), "caf?");
}

TEST_F(Form1Test, EveryControlLiesWhereTheLayoutPutsIt) {
  Open();
  RECT client;
  GetClientRect(form->window(), &client);
  EXPECT_EQ(client.right, 216);
  EXPECT_EQ(client.bottom, 168);
  EXPECT_EQ(WindowText(form->window()), L"QORVEX");
  auto expect = [](HWND control, const Place& place) {
    const RECT r = RectInParent(control), want = PlaceRect(place);
    EXPECT_EQ(r.left, want.left) << place.name;
    EXPECT_EQ(r.top, want.top) << place.name;
    EXPECT_EQ(r.right, want.right) << place.name;
    EXPECT_EQ(r.bottom, want.bottom) << place.name;
  };
  expect(form->command1(), form1::kCommand1);
  for (int i = 0; i < kDialogBoxCount; ++i) expect(form->box(i), form1::kBoxes[i]);
  // Centred on the screen.
  RECT outer;
  GetWindowRect(form->window(), &outer);
  // The sum of both edges is twice the centre, so it is compared with the full screen width. An
  // odd remainder costs 1: a window 223 wide on a 1920 screen lies from 848 to 1071, which adds up
  // to 1919.
  EXPECT_NEAR(outer.left + outer.right, GetSystemMetrics(SM_CXSCREEN), 1);
  EXPECT_NEAR(outer.top + outer.bottom, GetSystemMetrics(SM_CYSCREEN), 1);
  // The program's icon, and a Japanese font.
  EXPECT_EQ(reinterpret_cast<HICON>(GetClassLongPtrW(form->window(), GCLP_HICON)), QorvexIcon());
  LOGFONTW font{};
  // This yields the font's description as it was asked for, not the face that Windows picked for
  // it.
  GetObjectW(reinterpret_cast<HFONT>(SendMessageW(form->box(0), WM_GETFONT, 0, 0)), sizeof font,
             &font);
  EXPECT_EQ(font.lfCharSet, SHIFTJIS_CHARSET) << font.lfFaceName;
}

// Each label's and the button's text, drawn whole inside what the window
// shows of its control: a label's own rectangle within the client area,
// inside its frame line and left of a box that covers its end; the button
// inside its frame line. In each language: the English texts keep to the
// room the Japanese ones were laid out for.
TEST_F(Form1Test, EachTextIsDrawnWholeInsideItsControl) {
  for (const Language language : {Language::kJapanese, Language::kEnglish}) {
    SCOPED_TRACE(language == Language::kJapanese ? "Japanese" : "English");
    world.catalogue = Catalogue(language);
    Open();
    ExpectEachTextDrawnWhole();
    form.reset();
    dialog.reset();
  }
}

void Form1Test::ExpectEachTextDrawnWhole() {
  struct Row {
    const Place& place;
    MessageId text;
  };
  const Row rows[] = {
      {form1::kLabel5, MessageId::kDialogTitle},      {form1::kCommand1, MessageId::kDialogDone},
      {form1::kBoxLabels[0], BoxRow(0).label},        {form1::kBoxLabels[1], BoxRow(1).label},
      {form1::kBoxLabels[2], BoxRow(2).label},        {form1::kBoxLabels[3], BoxRow(3).label},
      {form1::kLabel6, MessageId::kDialogInformation}};
  for (const Row& row : rows) {
    HWND control = ChildOn(form->window(), PlaceRect(row.place));
    ASSERT_NE(control, nullptr) << row.place.name;
    EXPECT_EQ(WindowText(control), Cp932ToWideShown(world.catalogue.Text(row.text)))
        << row.place.name;
    RECT room = VisibleRoom(form->window(), control);
    if (control == form->command1()) InflateRect(&room, -1, -1);
    for (int i = 0; i < kDialogBoxCount; ++i) {
      RECT box = RectInParent(form->box(i)), covered;
      if (IntersectRect(&covered, &box, &room)) room.right = box.left;
    }
    EXPECT_EQ(InkFault(form->window(), control, room), "") << row.place.name;
  }
}

// Where a label reaches into its box, the box is drawn over it: the label
// drawn again changes none of the box's pixels.
TEST_F(Form1Test, EachBoxIsDrawnOverItsLabel) {
  Open();
  for (int i = 0; i < kDialogBoxCount; ++i) {
    HWND label = ChildOn(form->window(), PlaceRect(form1::kBoxLabels[i]));
    ASSERT_NE(label, nullptr) << form1::kBoxLabels[i].name;
    const Picture before = Snap(form->window());
    ShowText(label, WindowText(label));
    const RECT changed = Differences(before, Snap(form->window()));
    const RECT box = RectInParent(form->box(i));
    RECT overlap;
    EXPECT_FALSE(IntersectRect(&overlap, &changed, &box))
        << form1::kBoxLabels[i].name << " drew over " << Shown(overlap) << " of its box";
  }
}

}  // namespace
}  // namespace qorvex
