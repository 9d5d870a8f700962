#include "win32/encoding.h"

#include <gtest/gtest.h>

#include "fakes/test_text.h"

namespace qorvex {
namespace {

// The conversions use code page 932 whatever the process's code page is
// (the suite runs under 1252 and under 932).
TEST(Win32EncodingTest, Cp932CrossesToUtf16AndBackExactly) {
  const std::string cp932 = Sjis("表示 ｶﾅ 受注.MAK");  // 表 ends in the byte of a backslash
  const std::optional<std::wstring> wide = Cp932ToWide(cp932);
  ASSERT_TRUE(wide);
  EXPECT_EQ(*wide, L"\u8868\u793a \uff76\uff85 \u53d7\u6ce8.MAK");
  EXPECT_EQ(WideToCp932(*wide), cp932);
}

TEST(Win32EncodingTest, BytesCp932CannotReadGiveNothing) {
  EXPECT_FALSE(Cp932ToWide("A\x81"));  // a lead byte without its second byte
}

// "Best fit" would write é as e, ™ as T: a name that leads to another file.
TEST(Win32EncodingTest, ACharacterWithNoCp932FormIsNeverReplacedByALookAlike) {
  EXPECT_FALSE(WideToCp932(L"caf\u00e9"));
  EXPECT_FALSE(WideToCp932(L"x\u2122"));
  EXPECT_EQ(WideToCp932Shown(L"caf\u00e9.mak"), "caf?.mak");
}

// Windows rewrites no "\\?\" name, so the program does: '/' separates, and
// "." and ".." go by their text, never above the root.
TEST(Win32EncodingTest, ALongPathNameIsRewrittenAsWindowsRewritesOthers) {
  struct Case {
    const char* name;
    const wchar_t* path;
  } cases[] = {
      {"orders\\..\\A.MAK", L"orders\\..\\A.MAK"},
      {"\\\\?\\Z:\\work/orders\\..\\common\\.\\C.BAS", L"\\\\?\\Z:\\work\\common\\C.BAS"},
      {"\\\\?\\Z:\\..\\..\\x", L"\\\\?\\Z:\\x"},
      {"\\\\?\\Z:/", L"\\\\?\\Z:\\"},
      {"\\\\?\\UNC\\server\\share\\a\\..\\b", L"\\\\?\\UNC\\server\\share\\b"},
      {"\\\\?\\Z:\\\x95\x5c\\A.MAK", L"\\\\?\\Z:\\\u8868\\A.MAK"},  // 表's second byte
  };
  for (const Case& c : cases) EXPECT_EQ(SystemPath(c.name), std::wstring(c.path)) << c.name;
}

// Past MAX_PATH the calls take only the "\\?\" form, which is the full path
// as Windows would have resolved the short form.
TEST(Win32EncodingTest, APathPastMaxPathTakesTheLongForm) {
  const std::wstring part(100, L'p');
  const std::wstring tail = part + L"\\" + part + L"\\" + part;
  struct Case {
    std::wstring path, expected;
  } cases[] = {
      {L"Z:\\short\\A.MAK", L"Z:\\short\\A.MAK"},
      {L"Z:\\x/./" + tail + L"\\..\\A.MAK", L"\\\\?\\Z:\\x\\" + part + L"\\" + part + L"\\A.MAK"},
      {L"\\\\server\\share\\" + tail, L"\\\\?\\UNC\\server\\share\\" + tail},
      {L"\\\\?\\Z:\\" + tail, L"\\\\?\\Z:\\" + tail},
  };
  for (const Case& c : cases) EXPECT_EQ(LongPath(c.path), c.expected);
  // A relative one starts at the current directory.
  const std::wstring relative = LongPath(tail);
  EXPECT_TRUE(relative.starts_with(L"\\\\?\\")) << relative.size();
  EXPECT_TRUE(relative.ends_with(L"\\" + tail));
  EXPECT_EQ(SystemPath("Z:\\" + std::string(300, 'q')), L"\\\\?\\Z:\\" + std::wstring(300, L'q'));
}

TEST(Win32EncodingTest, ConvertTextKnowsCp932AndUtf8) {
  std::string out;
  ASSERT_TRUE(ConvertText("UTF-8", "CP932", "実行中", &out));
  EXPECT_EQ(out, "\x8e\xc0\x8d\x73\x92\x86");
  ASSERT_TRUE(ConvertText("CP932", "UTF-8", out, &out));
  EXPECT_EQ(out, "実行中");
  EXPECT_FALSE(ConvertText("UTF-8", "CP932", "caf\xc3\xa9", &out));
  EXPECT_FALSE(ConvertText("UTF-8", "EUC-JP", "x", &out));
}

}  // namespace
}  // namespace qorvex
