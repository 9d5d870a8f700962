// The block-wide search for a line by its first letters against a plain walk
// over the lines: random blocks of indented lines, blank runs across the
// 32-byte steps of the vector search, every `from` and `limit`, both must give
// the same line and the same count of line feeds.
#include "text/line_search.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace qorvex {
namespace {

constexpr std::string_view kFirsts = "psf";
constexpr std::string_view kSeconds = "urt";

bool IsOneOf(char c, std::string_view letters) {
  return letters.find(static_cast<char>(c | 0x20)) != std::string_view::npos;
}

// What the search promises, one line at a time.
const char* Expected(const char* from, const char* limit, const char* end, std::size_t* lineFeeds) {
  for (const char* line = from; line <= limit && line < end;) {
    const char* p = line;
    while (p < end && (*p == ' ' || *p == '\t')) ++p;
    if (end - p >= 2 && IsOneOf(p[0], kFirsts) && IsOneOf(p[1], kSeconds)) return line;
    while (p < end && *p != '\n') ++p;
    if (p == end || p >= limit) return nullptr;
    ++*lineFeeds;
    line = p + 1;
  }
  return nullptr;
}

// Lines of blank runs of any length (some longer than a step), then a word
// whose first two bytes are often the letters in either case, or one of them
// only, a double-byte character whose second byte is one, or another byte.
std::string RandomBlock(std::mt19937& random) {
  static const std::string kFirsts[] = {"Sub x", "PRIVATE",  "friend", "Set", "End Sub",
                                        "x = 1", "\x83\x70", "'",      "",    "\r",
                                        "0",     "s",        "pu",     "F\n"};
  std::uniform_int_distribution<int> lines(1, 40), blanks(0, 70), first(0, 13), kind(0, 2);
  std::string block;
  for (int i = lines(random); i > 0; --i) {
    for (int b = kind(random) == 0 ? 0 : blanks(random); b > 0; --b) {
      block += kind(random) == 0 ? '\t' : ' ';
    }
    block += kFirsts[first(random)];
    block += '\n';
  }
  return block;
}

TEST(LineSearchTest, FindsTheFirstLineByItsFirstLettersAsAPlainWalkDoes) {
  std::mt19937 random(20261220);
  for (int round = 0; round < 300; ++round) {
    const std::string block = RandomBlock(random);
    const char* begin = block.data();
    const char* end = begin + block.size();
    for (std::size_t from = 0; from < block.size(); ++from) {
      if (from != 0 && block[from - 1] != '\n') continue;
      for (std::size_t limit = from; limit <= block.size(); limit += 1 + limit % 7) {
        std::size_t wantFeeds = 0;
        std::size_t gotFeeds = 0;
        const char* want = Expected(begin + from, begin + limit, end, &wantFeeds);
        const char* got =
            FindLineByFirstLetters(begin + from, begin + limit, end, kFirsts, kSeconds, &gotFeeds);
        ASSERT_EQ(got, want) << "round " << round << ", from " << from << ", limit " << limit;
        ASSERT_EQ(gotFeeds, wantFeeds)
            << "round " << round << ", from " << from << ", limit " << limit;
      }
    }
  }
}

}  // namespace
}  // namespace qorvex
