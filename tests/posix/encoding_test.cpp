/*
 * Checks how file names and messages cross between the disk's UTF-8 bytes and the CP932 text used
 * inside the program. One table of names drives three parameterized tests: an exact round trip,
 * survival of the edits made to names, and the text shown to a user. The remaining tests take the
 * opposite side, proving that genuine CP932 text is never mistaken for carried bytes, and that
 * UTF-8 messages lose only characters CP932 lacks.
 */
#include "posix/encoding.h"

#include <gtest/gtest.h>

#include <string>

#include "fakes/case_names.h"
#include "fakes/test_text.h"
#include "posix/file_system.h"
#include "run/listing_layout.h"
#include "text/cp932_bytes.h"
#include "text/wildcard.h"

namespace qorvex {
namespace {

struct NameCase {
  // Becomes the suffix of the test's name, so it must be unique and hold only letters, digits or
  // underscores.
  const char* name;
  std::string native;  // a name on the disk
  std::string shown;   // UTF-8 of the CP932 text that stands for it
  // Also false for names CP932 can spell but whose plain form would lead elsewhere, such as
  // a\b.mak, where the backslash would read as a separator.
  bool plainCp932;     // crosses as CP932 text, as it always did
};

const NameCase kNameCases[] = {
    {"Ascii", "SAMPLE.MAK", "SAMPLE.MAK", true},
    {"Japanese", "受注.MAK", "受注.MAK", true},
    {"HalfWidthKatakana", "ｼﾞｭﾁｭｳ.mak", "ｼﾞｭﾁｭｳ.mak", true},
    {"TableBackslashTrail", "表.mak", "表.mak", true},  // 表 ends in the byte of '\'
    {"AccentedLetter", "café.mak", "caf?.mak", false},
    {"FourByteCharacter", "\xf0\x9f\x98\x80.mak", "?.mak", false},
    {"WaveDashReadsBackAsFullWidthTilde", "\xe3\x80\x9c.mak", "～.mak", false},
    {"YenSignIsABackslashInCp932", "\xc2\xa5.mak", "\\.mak", false},
    {"BackslashInsideAName", "a\\b.mak", "a\\b.mak", false},
    {"ColonAfterALetter", "c:x.mak", "c:x.mak", false},
    {"BytesThatAreNotUtf8", "bad\xff\xfe\x80.mak", "bad???.mak", false},
    {"CutCharacter", "\xe5\x8f.mak", "??.mak", false},
    {"Surrogate", "\xed\xa0\x80.mak", "???.mak", false},
    {"ControlCharacters", "esc\x1b\r.mak", "esc\x1b\r.mak", true},
};

class NameRoundTripTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(NameRoundTripTest, ComesBackAsTheSameBytes) {
  const NameCase& c = GetParam();
  const std::string name = NameFromNative(c.native);
  EXPECT_EQ(NativeFromName(name), c.native);
  EXPECT_EQ(NativeSpelling(name), c.native);
  if (c.plainCp932) {
    EXPECT_EQ(name, Sjis(c.native));
  }
}

TEST_P(NameRoundTripTest, SurvivesWhatTheCoreDoesWithNames) {
  const NameCase& c = GetParam();
  const std::string name = NameFromNative(c.native);
  const std::string stem = c.native.substr(0, c.native.rfind('.'));
  EXPECT_TRUE(WildcardMatch("*.MAK", name));
  EXPECT_EQ(NativeSpelling(ListingName(name, "TXT")), stem + ".TXT");
  // Only the appended backslash is a separator: a\b.mak becomes a\b.mak/QORVEX.INI, its own
  // backslash untouched.
  EXPECT_EQ(NativeSpelling(name + "\\QORVEX.INI"), c.native + "/QORVEX.INI");
  EXPECT_EQ(NativeSpelling("C:\\DIR\\" + name), "/DIR/" + c.native);
  // Folding ASCII letters leaves the rest of the name alone.
  std::string folded = name;
  for (char& ch : folded) ch = FoldAscii(ch);
  std::string nativeFolded = c.native;
  for (char& ch : nativeFolded) ch = FoldAscii(ch);
  EXPECT_EQ(NativeFromName(folded), nativeFolded);
}

TEST_P(NameRoundTripTest, IsShownAsItsCp932TextOrAQuestionMark) {
  const NameCase& c = GetParam();
  EXPECT_EQ(ShownText(NameFromNative(c.native)), Sjis(c.shown));
}

INSTANTIATE_TEST_SUITE_P(Names, NameRoundTripTest, ::testing::ValuesIn(kNameCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Every character CP932 has, one after another, is read as itself: no text of
// a project can be taken for carried bytes.
TEST(CarriedBytesTest, NoCp932TextHoldsThem) {
  std::string all;
  std::string utf8;
  for (int first = 0x01; first <= 0xFF; ++first) {
    const std::string one(1, static_cast<char>(first));
    if (!IsCp932LeadByte(static_cast<unsigned char>(first))) {
      // A failed conversion marks an unassigned code, which is left out; utf8 is mere scratch
      // here.
      if (ConvertText("CP932", "UTF-8", one, &utf8)) all += one;
      continue;
    }
    for (int second = 0x40; second <= 0xFC; ++second) {
      const std::string two = one + static_cast<char>(second);
      if (ConvertText("CP932", "UTF-8", two, &utf8)) all += two;
    }
  }
  // Without this floor, a converter that rejected nearly everything would let the comparisons
  // below pass on almost no text.
  ASSERT_GT(all.size(), 15000u);
  // Converted again as a whole, so that utf8 holds the expected value for all characters.
  ASSERT_TRUE(ConvertText("CP932", "UTF-8", all, &utf8));
  EXPECT_EQ(NativeFromName(all), utf8);
  EXPECT_EQ(ShownText(all), all);
}

TEST(ShownTextTest, AReasonInAnotherLanguageLosesOnlyWhatCp932Lacks) {
  EXPECT_EQ(Utf8ToCp932("Opération non permise"), "Op?ration non permise");
  EXPECT_EQ(Utf8ToCp932("許可がありません"), Sjis("許可がありません"));
}

}  // namespace
}  // namespace qorvex
