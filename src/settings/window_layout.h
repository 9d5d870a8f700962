// Where the program's two windows and their controls lie, in twips (15 to a
// pixel at 96 dots per inch), from the top left corner of the client area:
// the settings dialog Form1 and the progress window Form3. Every front end
// that draws them builds them from these tables.
#pragma once

#include <algorithm>

#include "settings/settings_dialog.h"

namespace qorvex {

inline constexpr int kTwipsPerPixel = 15;

// A control's form name and its place.
struct Place {
  const char* name;
  int left, top, width, height;
};

struct Size {
  int width, height;
};

namespace form1 {
inline constexpr Size kClient{3240, 2520};
inline constexpr double kFontPoints = 9.75;   // the window's and every control's but Label5's
inline constexpr double kTitlePoints = 13.5;  // Label5
inline constexpr Place kLabel5{"Label5", 0, 60, 2535, 375};
inline constexpr Place kCommand1{"Command1", 2580, 60, 615, 375};
// Label1 to Label4 beside Combo1 to Combo4 (boxes 0 to 3).
inline constexpr Place kBoxLabels[kDialogBoxCount] = {{"Label1", 120, 480, 1935, 255},
                                                      {"Label2", 120, 840, 2055, 255},
                                                      {"Label3", 120, 1200, 855, 255},
                                                      {"Label4", 120, 1560, 2055, 255}};
inline constexpr Place kBoxes[kDialogBoxCount] = {{"Combo1", 2160, 480, 1035, 300},
                                                  {"Combo2", 2160, 840, 1035, 300},
                                                  {"Combo3", 2160, 1200, 1035, 300},
                                                  {"Combo4", 2160, 1560, 1035, 300}};
// One pixel past the client area on the right and at the bottom.
inline constexpr Place kLabel6{"Label6", 0, 1920, 3255, 615};

// How much of the width of the label beside box `box` the window shows:
// Label2 and Label4 reach 15 twips into their boxes, which are drawn over
// them as windowed controls cover a form's labels.
constexpr int ShownLabelWidth(int box) {
  return std::min(kBoxLabels[box].width, kBoxes[box].left - kBoxLabels[box].left);
}
}  // namespace form1

namespace form3 {
inline constexpr Size kClient{810, 225};
// Larger than the client area, so that only its top and left frame lines
// show and its gray fills the whole window.
inline constexpr Place kLabel1{"Label1", 0, 0, 855, 315};
}  // namespace form3

}  // namespace qorvex
