/*
 * Checks that the Japanese and English messages agree and that arguments land in the right lines.
 * The sweeps take every id from EveryMessage() and compare the two languages, by template through
 * Placeholders() or by finished text through HasJapanese(). The parameterized cases and the last
 * test compare whole rendered messages with fixed expectations.
 */
#include "messages/catalogue.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "fakes/test_text.h"
#include "messages/templates.h"
#include "text/cp932_bytes.h"

namespace qorvex {
namespace {

// Counts from 0 to kLastMessage, so the ids must have no gaps, and a message placed after
// kLastMessage would escape the sweeps.
std::vector<MessageId> EveryMessage() {
  std::vector<MessageId> ids;
  for (int id = 0; id <= static_cast<int>(kLastMessage); ++id) {
    ids.push_back(static_cast<MessageId>(id));
  }
  return ids;
}

// The arguments a template takes, as the digits of its %1 to %9.
std::set<char> Placeholders(const std::string& pattern) {
  std::set<char> found;
  // Comparing pos + 1 with the size keeps the look at the next byte inside the string and skips an
  // empty one. A repeated placeholder counts once: "%2 of %1, %2" gives the digits 1 and 2.
  for (std::size_t pos = 0; pos + 1 < pattern.size(); ++pos) {
    if (pattern[pos] == '%' && pattern[pos + 1] >= '1' && pattern[pos + 1] <= '9') {
      found.insert(pattern[pos + 1]);
    }
  }
  return found;
}

TEST(CatalogueTest, EveryMessageHasBothRenderingsWithTheSameArguments) {
  for (const MessageId id : EveryMessage()) {
    const std::string japanese = JapaneseTemplate(id);
    const std::string english = EnglishTemplate(id);
    SCOPED_TRACE(static_cast<int>(id));
    EXPECT_FALSE(japanese.empty());
    EXPECT_FALSE(english.empty());
    EXPECT_EQ(Placeholders(japanese), Placeholders(english));
    // %1 to %N, none left out, so that every argument shows.
    const std::set<char> used = Placeholders(english);
    // The digits are distinct and start from 1 at the lowest, so the greatest equals their number
    // only when none is missing: 1, 2, 3 gives 3 and 3, while 1, 3 gives 3 against 2.
    EXPECT_TRUE(used.empty() || *used.rbegin() - '0' == static_cast<int>(used.size()));
  }
}

// Kana, kanji and full-width letters; the first row of double-byte
// characters holds symbols such as ★ and →, which English uses too.
bool HasJapanese(const std::string& cp932) {
  // Moves by whole characters, so the second byte of a pair is never mistaken for a first one.
  for (std::size_t pos = 0; pos < cp932.size(); pos += Cp932CharLength(cp932, pos)) {
    // The cast matters where char is signed: 0x82 would be negative there and never reach the
    // bound.
    if (Cp932CharLength(cp932, pos) == 2 && static_cast<unsigned char>(cp932[pos]) >= 0x82) {
      return true;
    }
  }
  return false;
}

TEST(CatalogueTest, EnglishHasNoJapanese) {
  const Catalogue japanese(Language::kJapanese);
  const Catalogue english(Language::kEnglish);
  for (const MessageId id : EveryMessage()) {
    EXPECT_FALSE(HasJapanese(english.Text(id))) << english.Text(id);
    // A message with no Japanese in it, such as one of plain ASCII, may read the same in both
    // languages.
    if (HasJapanese(japanese.Text(id))) {
      EXPECT_NE(english.Text(id), japanese.Text(id));
    }
  }
}

struct LinesCase {
  // Becomes part of the test's name, so it may hold only letters, digits and underscores and must
  // be unique.
  const char* name;
  Message message;
  std::vector<std::string> lines;
};

class CatalogueLinesTest : public testing::TestWithParam<LinesCase> {};

TEST_P(CatalogueLinesTest, FillsTheArgumentsInTheirLines) {
  EXPECT_EQ(Catalogue(Language::kJapanese).Lines(GetParam().message), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CatalogueLinesTest,
    testing::Values(
        LinesCase{"NoArgument", Message(MessageId::kRunning), {Sjis("実行中")}},
        LinesCase{"LinesOfAQuestion",
                  Message(MessageId::kAskOverwrite, {"A.TXT"}),
                  {Sjis("抽出ファイル(A.TXT)と同名のファイルがあります"), "",
                   Sjis("上書きします、よろしいですか？")}},
        LinesCase{"ArgumentsInOrder",
                  Message(MessageId::kListingWritten, {"A.TXT", "2", "31"}),
                  {Sjis("抽出ファイル(A.TXT)を書き込みました: モジュール 2 個、合計 31 行")}},
        // A name's LF or percent sign is a byte of the name, never a break
        // or a placeholder.
        LinesCase{
            "ABreakInANameStaysInItsLine",
            Message(MessageId::kKeptAsItWas, {"A\nB%1.TXT"}),
            {Sjis("ファイル(A\nB%1.TXT)は元のままです。書きかけの内容は保存していません。")}}),
    [](const testing::TestParamInfo<LinesCase>& info) { return info.param.name; });

// The empty middle line of the question shows as two line feeds in a row.
TEST(CatalogueTest, TextJoinsTheLinesWithLineFeeds) {
  const Catalogue english(Language::kEnglish);
  EXPECT_EQ(english.Text(Message(MessageId::kAskOverwrite, {"A.TXT"})),
            "A file named like the listing (A.TXT) exists\n\nOverwrite it?");
  EXPECT_EQ(english.language(), Language::kEnglish);
}

}  // namespace
}  // namespace qorvex
