#include "text/line_search.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "text/cp932_bytes.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define QORVEX_AVX2 1
#endif

namespace qorvex {
namespace {

bool Begins(const char* y, const char* end, std::string_view prefix) {
  // Prefixes are short: a loop costs less than a call of memcmp, which
  // std::equal would become.
  if (static_cast<std::size_t>(end - y) < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (y[i] != prefix[i]) return false;
  }
  return true;
}

#if defined(QORVEX_AVX2)
constexpr std::ptrdiff_t kStep = 32;
// The search for a prefix takes 64 bytes a step: one branch for two 32-byte
// halves, or one 64-byte vector where the processor has AVX-512BW.
constexpr std::ptrdiff_t kWideStep = 64;

struct Stop {
  const char* at;
  std::uint64_t candidates;  // bit i: an LF at at[i] followed by the prefix's first two bytes
  std::uint64_t lineFeeds;   // bit i: an LF at at[i]
};

__attribute__((target("avx2"))) std::size_t Sum(__m256i counters) {
  const __m256i sums = _mm256_sad_epu8(counters, _mm256_setzero_si256());
  return static_cast<std::size_t>(_mm256_extract_epi64(sums, 0) + _mm256_extract_epi64(sums, 1) +
                                  _mm256_extract_epi64(sums, 2) + _mm256_extract_epi64(sums, 3));
}

__attribute__((target("avx2"))) std::uint64_t Bits64(__m256i low, __m256i high) {
  return static_cast<std::uint32_t>(_mm256_movemask_epi8(low)) |
         static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm256_movemask_epi8(high))) << 32;
}

__attribute__((target("avx2"))) __m256i Load(const char* q) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(q));
}

// Takes `steps` steps of 64 bytes from `p` and stops at the first that holds
// an LF followed by the prefix's first two bytes `a` and `b`. The LFs of the
// steps before it are counted in byte-wide counters and added to *lfs. Reads
// up to p + 64 * steps + 2.
__attribute__((target("avx2"))) Stop Skip(const char* p, std::ptrdiff_t steps, char a, char b,
                                          std::size_t* lfs) {
  const __m256i lf = _mm256_set1_epi8('\n');
  const __m256i first = _mm256_set1_epi8(a);
  const __m256i second = _mm256_set1_epi8(b);
  __m256i counters = _mm256_setzero_si256();
  int counted = 0;
  for (; steps > 0; --steps, p += kWideStep) {
    const __m256i lfLow = _mm256_cmpeq_epi8(Load(p), lf);
    const __m256i lfHigh = _mm256_cmpeq_epi8(Load(p + 32), lf);
    const __m256i low =
        _mm256_and_si256(lfLow, _mm256_and_si256(_mm256_cmpeq_epi8(Load(p + 1), first),
                                                 _mm256_cmpeq_epi8(Load(p + 2), second)));
    const __m256i high =
        _mm256_and_si256(lfHigh, _mm256_and_si256(_mm256_cmpeq_epi8(Load(p + 33), first),
                                                  _mm256_cmpeq_epi8(Load(p + 34), second)));
    const __m256i either = _mm256_or_si256(low, high);
    if (!_mm256_testz_si256(either, either)) {
      *lfs += Sum(counters);
      return {p, Bits64(low, high), Bits64(lfLow, lfHigh)};
    }
    // An LF is all ones, -1; a counter takes two a step and holds 255.
    counters = _mm256_sub_epi8(_mm256_sub_epi8(counters, lfLow), lfHigh);
    if (++counted == 127) {
      *lfs += Sum(counters);
      counters = _mm256_setzero_si256();
      counted = 0;
    }
  }
  *lfs += Sum(counters);
  return {p, 0, 0};
}

// As Skip, with one 64-byte vector a step and its compares as bit masks.
__attribute__((target("avx512f,avx512bw,popcnt"))) Stop SkipAvx512(const char* p,
                                                                   std::ptrdiff_t steps, char a,
                                                                   char b, std::size_t* lfs) {
  const __m512i lf = _mm512_set1_epi8('\n');
  const __m512i first = _mm512_set1_epi8(a);
  const __m512i second = _mm512_set1_epi8(b);
  std::size_t count = 0;
  for (; steps > 0; --steps, p += kWideStep) {
    const __mmask64 lineFeeds = _mm512_cmpeq_epi8_mask(_mm512_loadu_si512(p), lf);
    const __mmask64 candidates = _mm512_mask_cmpeq_epi8_mask(
        _mm512_mask_cmpeq_epi8_mask(lineFeeds, _mm512_loadu_si512(p + 1), first),
        _mm512_loadu_si512(p + 2), second);
    if (candidates != 0) {
      *lfs += count;
      return {p, candidates, lineFeeds};
    }
    count += static_cast<std::size_t>(__builtin_popcountll(lineFeeds));
  }
  *lfs += count;
  return {p, 0, 0};
}

__attribute__((target("avx2,popcnt"))) std::size_t CountBits64(std::uint64_t bits) {
  return static_cast<std::size_t>(__builtin_popcountll(bits));
}

// Every processor with AVX2 counts bits in one instruction.
__attribute__((target("avx2,popcnt"))) std::size_t CountBits(unsigned bits) {
  return static_cast<std::size_t>(__builtin_popcount(bits));
}

const bool kHasAvx2 = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt");
const bool kHasAvx512 =
    kHasAvx2 && __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw");
#endif

bool IsOneOf(char c, std::string_view letters) {
  return letters.find(static_cast<char>(c | 0x20)) != std::string_view::npos;
}

// A line at a time: its leading blanks skipped, its first two bytes compared.
const char* FirstLettersLineByLines(const char* from, const char* limit, const char* end,
                                    std::string_view firsts, std::string_view seconds,
                                    std::size_t* lineFeeds) {
  for (const char* line = from; line <= limit && line < end;) {
    const char* p = line;
    while (p < end && IsBlank(*p)) ++p;
    if (end - p >= 2 && IsOneOf(p[0], firsts) && IsOneOf(p[1], seconds)) return line;
    const auto* lf = static_cast<const char*>(std::memchr(p, '\n', end - p));
    if (lf == nullptr || lf >= limit) return nullptr;
    ++*lineFeeds;
    line = lf + 1;
  }
  return nullptr;
}

#if defined(QORVEX_AVX2)
__attribute__((target("avx2"))) unsigned Bits(__m256i bytes) {
  return static_cast<unsigned>(_mm256_movemask_epi8(bytes));
}

// 32 bytes a step. A line's first byte other than a blank is found without a
// branch: the positions after an LF are seeds, and adding a seed to the run
// of blanks it starts carries past the run to the byte that ends it. A run
// that reaches the end of a step carries into the next step's first byte.
__attribute__((target("avx2"))) __m256i Broadcast(std::string_view letters, std::size_t i) {
  return _mm256_set1_epi8(letters[std::min(i, letters.size() - 1)]);
}

// Bit i: the byte at p[i], its letters folded, is one of the (up to three)
// letters; fewer are compared again, for three compares cost less than a loop.
__attribute__((target("avx2"))) unsigned LetterBits(const char* p, const __m256i letters[3]) {
  const __m256i folded = _mm256_or_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)),
                                         _mm256_set1_epi8(0x20));
  return Bits(_mm256_or_si256(
      _mm256_or_si256(_mm256_cmpeq_epi8(folded, letters[0]), _mm256_cmpeq_epi8(folded, letters[1])),
      _mm256_cmpeq_epi8(folded, letters[2])));
}

__attribute__((target("avx2,popcnt"))) const char* FirstLettersLineBySteps(
    const char* from, const char* limit, const char* end, std::string_view firsts,
    std::string_view seconds, std::size_t* lineFeeds) {
  const __m256i lfByte = _mm256_set1_epi8('\n');
  const __m256i blank = _mm256_set1_epi8(' ');
  const __m256i tab = _mm256_set1_epi8('\t');
  const __m256i first[3] = {Broadcast(firsts, 0), Broadcast(firsts, 1), Broadcast(firsts, 2)};
  const __m256i second[3] = {Broadcast(seconds, 0), Broadcast(seconds, 1), Broadcast(seconds, 2)};

  std::size_t lfs = 0;
  const char* x = from;
  const char* lineStart = from;  // of the line that holds x
  std::uint64_t carry = 1;       // `from` starts a line
  // The second letters are read one byte further on.
  for (; x < limit && end - x > kStep; x += kStep) {
    const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(x));
    const unsigned lf = Bits(_mm256_cmpeq_epi8(v, lfByte));
    const std::uint64_t blanks =
        Bits(_mm256_or_si256(_mm256_cmpeq_epi8(v, blank), _mm256_cmpeq_epi8(v, tab)));
    const unsigned letterBits = LetterBits(x, first) & LetterBits(x + 1, second);
    const std::uint64_t seeds = (static_cast<std::uint64_t>(lf) << 1) | carry;
    const std::uint64_t firsts = (seeds | ((seeds & blanks) + blanks)) & ~blanks;
    carry = firsts >> kStep;
    // Line feeds at or after `limit` are not counted, nor do they start a line.
    const unsigned counted = limit - x < kStep ? lf & ((1u << (limit - x)) - 1) : lf;
    for (unsigned c = static_cast<unsigned>(firsts) & letterBits; c != 0; c &= c - 1) {
      const char* y = x + __builtin_ctz(c);
      while (y > from && y[-1] != '\n') --y;  // back over the leading blanks
      if (y > limit) break;
      *lineFeeds += lfs + (y > x ? CountBits(lf & ((1u << (y - x)) - 1)) : 0);
      return y;
    }
    lfs += CountBits(counted);
    if (counted != 0) lineStart = x + kStep - __builtin_clz(counted);
  }
  *lineFeeds += lfs;
  // The line that holds x may still begin with its letter further on.
  return FirstLettersLineByLines(lineStart, limit, end, firsts, seconds, lineFeeds);
}
#endif

}  // namespace

const char* FindLineStartingWith(const char* from, const char* limit, const char* end,
                                 std::string_view prefix, std::size_t* lineFeeds) {
#if defined(QORVEX_AVX2)
  const SearchPath best = kHasAvx512 ? SearchPath::kAvx512
                          : kHasAvx2 ? SearchPath::kAvx2
                                     : SearchPath::kBytes;
#else
  const SearchPath best = SearchPath::kBytes;
#endif
  return FindLineStartingWith(best, from, limit, end, prefix, lineFeeds);
}

bool HasSearchPath(SearchPath path) {
#if defined(QORVEX_AVX2)
  if (path == SearchPath::kAvx2) return kHasAvx2;
  if (path == SearchPath::kAvx512) return kHasAvx512;
#endif
  return path == SearchPath::kBytes;
}

const char* FindLineStartingWith(SearchPath path, const char* from, const char* limit,
                                 const char* end, std::string_view prefix, std::size_t* lineFeeds) {
  if (Begins(from, end, prefix)) return from;
  std::size_t lfs = 0;
  const char* x = from;
#if defined(QORVEX_AVX2)
  // 64 bytes a step, the whole prefix compared only after an LF followed by
  // its first two bytes.
  while (path != SearchPath::kBytes && HasSearchPath(path) && prefix.size() >= 2) {
    const std::ptrdiff_t steps = std::min(limit - x, end - x - 2) / kWideStep;
    if (steps <= 0) break;
    const Stop stop = path == SearchPath::kAvx512 ? SkipAvx512(x, steps, prefix[0], prefix[1], &lfs)
                                                  : Skip(x, steps, prefix[0], prefix[1], &lfs);
    x = stop.at;
    if (stop.candidates == 0) break;
    for (std::uint64_t c = stop.candidates; c != 0; c &= c - 1) {
      const char* y = x + __builtin_ctzll(c) + 1;
      if (Begins(y, end, prefix)) {
        // The LFs up to y's own; at bit 63 the shift wraps to 0 and the mask
        // takes every bit.
        *lineFeeds += lfs + CountBits64(stop.lineFeeds & ((std::uint64_t{2} << (y - 1 - x)) - 1));
        return y;
      }
    }
    lfs += CountBits64(stop.lineFeeds);
    x += kWideStep;
  }
#else
  (void)path;
#endif
  for (; x < limit; ++x) {
    if (*x != '\n') continue;
    ++lfs;
    if (Begins(x + 1, end, prefix)) {
      *lineFeeds += lfs;
      return x + 1;
    }
  }
  *lineFeeds += lfs;
  return nullptr;
}

const char* FindLineByFirstLetters(const char* from, const char* limit, const char* end,
                                   std::string_view firsts, std::string_view seconds,
                                   std::size_t* lineFeeds) {
#if defined(QORVEX_AVX2)
  if (kHasAvx2) return FirstLettersLineBySteps(from, limit, end, firsts, seconds, lineFeeds);
#endif
  return FirstLettersLineByLines(from, limit, end, firsts, seconds, lineFeeds);
}

}  // namespace qorvex
