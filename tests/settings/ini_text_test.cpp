/*
 * Checks the parsing and editing of INI text as pure functions from bytes to bytes, with no file
 * system involved. One table runs FindValue over small files; a second runs WriteValue, RemoveKey
 * and RemoveSection and compares the complete new text, so damage to neighbouring lines shows as
 * well. The last test links both halves by writing several values in turn and reading them back.
 */
#include "settings/ini_text.h"
#include "fakes/case_names.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace qorvex::ini {
namespace {

using test::PrintTo;

// Has two meanings: in the find table the value was not found, in the edit table nothing changed.
constexpr std::nullopt_t kMissing = std::nullopt;

// An optional result keeps "k=", which gives empty text, apart from a line "k" without an equals
// sign, which is no key at all.
struct FindCase {
  const char* name;
  std::string file;
  const char* section;
  const char* key;
  std::optional<std::string> want;
};

// The search stays inside the first section of a matching name and takes the first matching key
// there. When [App] occurs twice and k stands only in the second one, the result is kMissing, not
// the later value.
class FindValueTest : public testing::TestWithParam<FindCase> {};

// Names and values lose their surrounding blanks, and a line splits at its first equals sign:
// "Eq=a=b=c" gives "a=b=c". One matching pair of quotes is then removed, which protects blanks
// inside: "k=\" padded \"" gives " padded " with its blanks. Unpaired or mixed quotes stay. A
// semicolon starts a comment only as the first non-blank character, so "k=v ; x" gives "v ; x".
TEST_P(FindValueTest, ReadsAsTheWindowsProfileFunctionsDo) {
  const FindCase& c = GetParam();
  // Scanning has to move by whole CP932 characters. Folding case byte by byte would make the key
  // \x82\x53 match a request for \x82\x73, and a plain search for ']' would find a closing bracket
  // inside "[\x83\x5d", which has none.
  EXPECT_EQ(FindValue(c.file, c.section, c.key), c.want);
}

// Double-byte characters used below, in CP932:
//   \x82\x73 Ｔ and \x82\x53 ４ differ only by ASCII case in their second byte;
//   \x83\x5d ゾ ends in the byte of ']'.
INSTANTIATE_TEST_SUITE_P(
    Cases, FindValueTest,
    testing::Values(
        FindCase{"Plain", "[App]\r\nKey=Value\r\n", "App", "Key", "Value"},
        FindCase{"SectionCaseIgnored", "[QORVEX]\r\nEXTENSIONS=SUB\r\n", "qorvex", "extensions",
                 "SUB"},
        FindCase{"KeyCaseIgnored", "[option]\r\nAUTO_OPEN1=7\r\n", "option", "auto_open1", "7"},
        FindCase{"SecondByteNotFolded", "[s]\r\n\x82\x53=four\r\n", "s", "\x82\x73", kMissing},
        FindCase{"DoubleByteKeyMatches", "[s]\r\n\x82\x73=tee\r\n", "s", "\x82\x73", "tee"},
        FindCase{"BlanksAroundSectionName", "[ \tApp \t]\r\nk=v\r\n", "App", "k", "v"},
        FindCase{"BlanksAroundKeyAndValue", "[App]\r\n \tk \t= \tv w \t\r\n", "App", "k", "v w"},
        FindCase{"AskedNamesTrimmed", "[App]\r\nk=v\r\n", " App\t", "\tk ", "v"},
        FindCase{"CommentLine", "[App]\r\n;k=v\r\n", "App", ";k", kMissing},
        FindCase{"IndentedCommentLine", "[App]\r\n  ;k=v\r\n", "App", ";k", kMissing},
        FindCase{"NoCommentAtLineEnd", "[App]\r\nk=v ; x\r\n", "App", "k", "v ; x"},
        FindCase{"LineWithoutEqualsIsNoKey", "[App]\r\nk\r\nk=second\r\n", "App", "k", "second"},
        FindCase{"SplitsAtFirstEquals", "[App]\r\nEq=a=b=c\r\n", "App", "Eq", "a=b=c"},
        FindCase{"HeaderRunsToLastBracket", "[a]b]\r\nk=v\r\n", "a]b", "k", "v"},
        FindCase{"TextAfterHeaderIgnored", "[App] trailing\r\nk=v\r\n", "App", "k", "v"},
        FindCase{"BracketAsSecondByteNotClosing", "[\x83\x5d\r\nk=v\r\n", "\x83", "k", kMissing},
        FindCase{"DoubleByteSectionName", "[\x83\x5d]\r\nk=v\r\n", "\x83\x5d", "k", "v"},
        FindCase{"DoubleQuotesStripped", "[App]\r\nk=\" padded \"\r\n", "App", "k", " padded "},
        FindCase{"SingleQuotesStripped", "[App]\r\nk='x'\r\n", "App", "k", "x"},
        FindCase{"MixedQuotesKept", "[App]\r\nk=\"x'\r\n", "App", "k", "\"x'"},
        FindCase{"LoneQuoteKept", "[App]\r\nk=\"\r\n", "App", "k", "\""},
        FindCase{"InnerQuotesKept", "[App]\r\nk=a\"b\"\r\n", "App", "k", "a\"b\""},
        FindCase{"EmptyQuotesGiveEmpty", "[App]\r\nk=\"\"\r\n", "App", "k", ""},
        FindCase{"FirstSectionWins", "[App]\r\nk=one\r\n[APP]\r\nk=two\r\n", "app", "k", "one"},
        FindCase{"KeyOnlyInSecondDuplicateSection", "[App]\r\nx=1\r\n[App]\r\nk=two\r\n", "App",
                 "k", kMissing},
        FindCase{"FirstKeyWins", "[App]\r\nk=one\r\nK=two\r\n", "App", "k", "one"},
        FindCase{"EmptyValueIsEmptyText", "[App]\r\nk=\r\n", "App", "k", ""},
        FindCase{"BlankValueIsEmptyText", "[App]\r\nk=   \r\n", "App", "k", ""},
        FindCase{"MissingSection", "[App]\r\nk=v\r\n", "Other", "k", kMissing},
        FindCase{"MissingKey", "[App]\r\nk=v\r\n", "App", "other", kMissing},
        FindCase{"EmptyFile", "", "App", "k", kMissing},
        FindCase{"KeyBeforeAnySection", "k=v\r\n[App]\r\n", "App", "k", kMissing},
        FindCase{"KeyInLaterSectionNotFound", "[App]\r\n[Next]\r\nk=v\r\n", "App", "k", kMissing},
        FindCase{"LfEndings", "[App]\nk=v\nz=w\n", "App", "z", "w"},
        FindCase{"CrEndings", "[App]\rk=v\rz=w\r", "App", "z", "w"},
        FindCase{"MixedEndings", "[App]\r\nk=v\rz=w\ny=u", "App", "y", "u"},
        FindCase{"LastLineWithoutEnd", "[App]\r\nk=v", "App", "k", "v"},
        FindCase{"Cp932ValueUnchanged", "[QORVEX]\r\nSTRING=\x81\x9a\x95\x5c\r\n", "QORVEX",
                 "STRING", "\x81\x9a\x95\x5c"},
        FindCase{"LongValueWhole", "[A]\r\nk=" + std::string(200, 'x') + "\r\n", "A", "k",
                 std::string(200, 'x')}),
    [](const testing::TestParamInfo<FindCase>& info) { return std::string(info.param.name); });

// One row type serves three operations. Fields that an operation does not use are nullptr: the
// value when removing a key, and the key as well when removing a section.
struct EditCase {
  const char* name;
  std::string file;
  // Selects the function under test and with it which of the following fields may be read.
  enum Op { kWrite, kRemoveKey, kRemoveSection } op;
  const char* section;
  const char* key;
  const char* value;
  std::optional<std::string> want;  // nullopt: unchanged, the file must not be touched
};

// The operations treat duplicates differently. A write changes the first matching key in the first
// matching section; removing a key deletes all its duplicates within that first section; removing
// a section deletes every section of that name. So "[A] k=1 K=2 [A] k=3" without k still holds k=3
// in the second [A].
class EditTest : public testing::TestWithParam<EditCase> {};

TEST_P(EditTest, GivesTheNewFileBytes) {
  const EditCase& c = GetParam();
  // WriteValue's plain text converts to a filled optional, so a write never counts as unchanged;
  // the removals give an empty one when there is nothing to remove.
  std::optional<std::string> got;
  switch (c.op) {
    case EditCase::kWrite:
      // A new key goes behind the section's last non-blank line, which leaves the blank lines
      // before the next header in place. A value is cut at its first line break:
      // "one\r\n[B]\r\nx=2" is stored as "k=one", because the rest would otherwise become a
      // section of its own.
      got = WriteValue(c.file, c.section, c.key, c.value);
      break;
    case EditCase::kRemoveKey:
      // Takes whole lines out, ending included. A comment such as ";k=1" is not a key, even when
      // ";k" is asked for.
      got = RemoveKey(c.file, c.section, c.key);
      break;
    case EditCase::kRemoveSection:
      // Must not touch key or value, which are null in these rows. The section runs from its
      // header to the next header or the end of the text, comments and blank lines included; lines
      // before the first header belong to no section and stay.
      got = RemoveSection(c.file, c.section);
      break;
  }
  EXPECT_EQ(got, c.want);
}

// Short forms for the operation column of the table below.
constexpr auto W = EditCase::kWrite;
constexpr auto RK = EditCase::kRemoveKey;
constexpr auto RS = EditCase::kRemoveSection;

// Lines that are written end in CRLF, and untouched lines keep whatever ending they had:
// "[A]\nk=old\nz=1\n" becomes "[A]\nk=new\r\nz=1\n". If the text stops without an ending, one is
// added before a new line follows, so "[A]\nx=1" becomes "[A]\nx=1\r\nk=v\r\n" and the two keys do
// not run together. A replaced line keeps its place and the key's old spelling but loses the
// blanks around the key and the equals sign.
INSTANTIATE_TEST_SUITE_P(
    Cases, EditTest,
    testing::Values(
        // Creating.
        EditCase{"NewFile", "", W, "QORVEX", "EXTENSIONS", "SUB", "[QORVEX]\r\nEXTENSIONS=SUB\r\n"},
        EditCase{"NewSectionAtEndNoBlankLine", "[App1]\r\nkey1=a\r\n", W, "App2", "key2", "b",
                 "[App1]\r\nkey1=a\r\n[App2]\r\nkey2=b\r\n"},
        EditCase{"NewSectionAfterLastLineWithoutEnd", "[App1]\nkey1=a", W, "App2", "k", "b",
                 "[App1]\nkey1=a\r\n[App2]\r\nk=b\r\n"},
        EditCase{"NewSectionAfterCrEnding", "[App1]\rkey1=a\r", W, "App2", "k", "b",
                 "[App1]\rkey1=a\r[App2]\r\nk=b\r\n"},
        EditCase{"NewSectionTrimmedNames", "", W, " App ", "\tk ", "v", "[App]\r\nk=v\r\n"},
        EditCase{"NewKeyAfterLastNonBlankLineOfSection",
                 "[A]\r\nx=1\r\n; note\r\n\r\n  \r\n[B]\r\ny=2\r\n", W, "a", "k", "v",
                 "[A]\r\nx=1\r\n; note\r\nk=v\r\n\r\n  \r\n[B]\r\ny=2\r\n"},
        EditCase{"NewKeyInEmptySection", "[A]\r\n\r\n[B]\r\n", W, "A", "k", "v",
                 "[A]\r\nk=v\r\n\r\n[B]\r\n"},
        EditCase{"NewKeyAfterLastLineWithoutEnd", "[A]\nx=1", W, "A", "k", "v",
                 "[A]\nx=1\r\nk=v\r\n"},
        EditCase{"NewKeyAfterHeaderWithoutEnd", "[A]", W, "A", "k", "v", "[A]\r\nk=v\r\n"},
        EditCase{"NewKeyGoesToFirstDuplicateSection", "[A]\r\nx=1\r\n[a]\r\ny=2\r\n", W, "A", "k",
                 "v", "[A]\r\nx=1\r\nk=v\r\n[a]\r\ny=2\r\n"},
        // Replacing.
        EditCase{"ReplaceKeepsPlaceAndSpelling", "[QorVex]\r\nA=1\r\nExtensions=TXT\r\nB=2\r\n", W,
                 "QORVEX", "EXTENSIONS", "SUB", "[QorVex]\r\nA=1\r\nExtensions=SUB\r\nB=2\r\n"},
        EditCase{"ReplaceDropsBlanksOfOldLine", "[A]\r\n  k  =  old  \r\n", W, "A", "K", "new",
                 "[A]\r\nk=new\r\n"},
        EditCase{"ReplaceWritesCrLfKeepsOtherEndings", "[A]\nk=old\nz=1\n", W, "A", "k", "new",
                 "[A]\nk=new\r\nz=1\n"},
        EditCase{"ReplaceLastLineWithoutEnd", "[A]\r\nk=old", W, "A", "k", "new",
                 "[A]\r\nk=new\r\n"},
        EditCase{"ReplaceOnlyFirstDuplicateKey", "[A]\r\nk=1\r\nk=2\r\n", W, "A", "k", "3",
                 "[A]\r\nk=3\r\nk=2\r\n"},
        EditCase{"ValueWrittenAsGiven", "", W, "A", "k", " \"x\" ; y ", "[A]\r\nk= \"x\" ; y \r\n"},
        EditCase{"EmptyValueKeepsKey", "[A]\r\nk=v\r\n", W, "A", "k", "", "[A]\r\nk=\r\n"},
        EditCase{"ValueCutAtLineBreak", "", W, "A", "k", "one\r\n[B]\r\nx=2", "[A]\r\nk=one\r\n"},
        EditCase{"Cp932BytesUnchanged", "", W, "QORVEX", "STRING", "\x81\x9a\x95\x5c",
                 "[QORVEX]\r\nSTRING=\x81\x9a\x95\x5c\r\n"},
        EditCase{"UntouchedBytesKept", "\xEF\xBB\xBFjunk line\r\n;c\r\n[A]\n\x01\xff\n\nk=1\r\n", W,
                 "A", "k", "2", "\xEF\xBB\xBFjunk line\r\n;c\r\n[A]\n\x01\xff\n\nk=2\r\n"},
        // Removing keys.
        EditCase{"RemoveKeyLine", "[A]\r\nx=1\r\nk=v\r\ny=2\r\n", RK, "a", "K", nullptr,
                 "[A]\r\nx=1\r\ny=2\r\n"},
        EditCase{"RemoveKeyLastLineWithoutEnd", "[A]\nx=1\nk=v", RK, "A", "k", nullptr,
                 "[A]\nx=1\n"},
        EditCase{"RemoveKeyEveryDuplicateInFirstSection", "[A]\r\nk=1\r\nK=2\r\n[A]\r\nk=3\r\n", RK,
                 "A", "k", nullptr, "[A]\r\n[A]\r\nk=3\r\n"},
        EditCase{"RemoveKeyMissingKeyUnchanged", "[A]\r\nx=1\r\n", RK, "A", "k", nullptr, kMissing},
        EditCase{"RemoveKeyMissingSectionUnchanged", "[A]\r\nk=1\r\n", RK, "B", "k", nullptr,
                 kMissing},
        EditCase{"RemoveKeyCommentNotAKey", "[A]\r\n;k=1\r\n", RK, "A", ";k", nullptr, kMissing},
        EditCase{"RemoveKeyEmptyFileUnchanged", "", RK, "A", "k", nullptr, kMissing},
        // Removing sections.
        EditCase{"RemoveSectionWithAllItsLines", "[A]\r\nx=1\r\n[B]\r\n;c\r\ny=2\r\n\r\n[C]\r\nz=3",
                 RS, "b", nullptr, nullptr, "[A]\r\nx=1\r\n[C]\r\nz=3"},
        EditCase{"RemoveLastSection", "[A]\nx=1\n[B]\ny=2", RS, "B", nullptr, nullptr,
                 "[A]\nx=1\n"},
        EditCase{"RemoveSectionKeepsLinesBeforeFirstHeader", ";top\r\n[A]\r\nx=1\r\n", RS, "A",
                 nullptr, nullptr, ";top\r\n"},
        EditCase{"RemoveSectionEveryDuplicate", "[A]\r\nx=1\r\n[B]\r\n[a]\r\ny=2\r\n", RS, "A",
                 nullptr, nullptr, "[B]\r\n"},
        EditCase{"RemoveSectionMissingUnchanged", "[A]\r\nx=1\r\n", RS, "B", nullptr, nullptr,
                 kMissing},
        EditCase{"RemoveSectionEmptyFileUnchanged", "", RS, "A", nullptr, nullptr, kMissing}),
    [](const testing::TestParamInfo<EditCase>& info) { return std::string(info.param.name); });

// Each write works on the result of the one before, so the order shapes the final text.
TEST(IniTextTest, WrittenValueReadsBack) {
  std::string file;
  file = WriteValue(file, "QORVEX", "EXTENSIONS", "SUB");
  file = WriteValue(file, "option", "AUTO_OPEN1", "  7 ");
  // "OPTION" matches the existing [option], so STRING1 joins that section and no second header
  // appears.
  file = WriteValue(file, "OPTION", "STRING1", "\x81\x9a");
  EXPECT_EQ(FindValue(file, "qorvex", "extensions"), "SUB");
  EXPECT_EQ(FindValue(file, "option", "auto_open1"), "7");  // blanks around a value are dropped
  EXPECT_EQ(FindValue(file, "option", "STRING1"), "\x81\x9a");
  // The blanks around 7 are still in the text; it is reading that drops them, not writing.
  EXPECT_EQ(file,
            "[QORVEX]\r\nEXTENSIONS=SUB\r\n[option]\r\nAUTO_OPEN1=  7 \r\nSTRING1=\x81\x9a\r\n");
}

}  // namespace
}  // namespace qorvex::ini
