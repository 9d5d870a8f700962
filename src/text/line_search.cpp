#include "text/line_search.h"

#include <algorithm>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define QORVEX_AVX2 1
#endif

namespace qorvex {
namespace {

bool Begins(const char* y, const char* end, std::string_view prefix) {
  // Prefixes are short: a loop costs less than a call of memcmp.
  return static_cast<std::size_t>(end - y) >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), y);
}

#if defined(QORVEX_AVX2)
constexpr std::ptrdiff_t kStep = 32;

struct Stop {
  const char* at;
  unsigned candidates;  // bit i: an LF at at[i] followed by the prefix's first two bytes
  unsigned lineFeeds;   // bit i: an LF at at[i]
};

__attribute__((target("avx2"))) std::size_t Sum(__m256i counters) {
  const __m256i sums = _mm256_sad_epu8(counters, _mm256_setzero_si256());
  return static_cast<std::size_t>(_mm256_extract_epi64(sums, 0) + _mm256_extract_epi64(sums, 1) +
                                  _mm256_extract_epi64(sums, 2) + _mm256_extract_epi64(sums, 3));
}

// Takes `steps` steps of 32 bytes from `p` and stops at the first that holds
// an LF followed by the prefix's first two bytes `a` and `b`. The LFs of the
// steps before it are counted in byte-wide counters and added to *lfs. Reads
// up to p + 32 * steps + 2.
__attribute__((target("avx2"))) Stop Skip(const char* p, std::ptrdiff_t steps, char a, char b,
                                          std::size_t* lfs) {
  const __m256i lf = _mm256_set1_epi8('\n');
  const __m256i first = _mm256_set1_epi8(a);
  const __m256i second = _mm256_set1_epi8(b);
  __m256i counters = _mm256_setzero_si256();
  int counted = 0;
  for (; steps > 0; --steps, p += kStep) {
    const auto* v = reinterpret_cast<const __m256i*>(p);
    const __m256i isLf = _mm256_cmpeq_epi8(_mm256_loadu_si256(v), lf);
    const unsigned lineFeeds = static_cast<unsigned>(_mm256_movemask_epi8(isLf));
    const unsigned candidates =
        lineFeeds &
        static_cast<unsigned>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(
            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 1)), first))) &
        static_cast<unsigned>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(
            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 2)), second)));
    if (candidates != 0) {
      *lfs += Sum(counters);
      return {p, candidates, lineFeeds};
    }
    counters = _mm256_sub_epi8(counters, isLf);  // an LF is all ones: -1
    if (++counted == 255) {
      *lfs += Sum(counters);
      counters = _mm256_setzero_si256();
      counted = 0;
    }
  }
  *lfs += Sum(counters);
  return {p, 0, 0};
}

// Every processor with AVX2 counts bits in one instruction.
__attribute__((target("avx2,popcnt"))) std::size_t CountBits(unsigned bits) {
  return static_cast<std::size_t>(__builtin_popcount(bits));
}

const bool kHasAvx2 = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt");
#endif

}  // namespace

const char* FindLineStartingWith(const char* from, const char* limit, const char* end,
                                 std::string_view prefix, std::size_t* lineFeeds) {
  if (Begins(from, end, prefix)) return from;
  std::size_t lfs = 0;
  const char* x = from;
#if defined(QORVEX_AVX2)
  // 32 bytes a step, the whole prefix compared only after an LF followed by
  // its first two bytes.
  while (kHasAvx2 && prefix.size() >= 2) {
    const std::ptrdiff_t steps = std::min(limit - x, end - x - 2) / kStep;
    if (steps <= 0) break;
    const Stop stop = Skip(x, steps, prefix[0], prefix[1], &lfs);
    x = stop.at;
    if (stop.candidates == 0) break;
    for (unsigned c = stop.candidates; c != 0; c &= c - 1) {
      const char* y = x + __builtin_ctz(c) + 1;
      if (Begins(y, end, prefix)) {
        *lineFeeds += lfs + CountBits(stop.lineFeeds & ((2u << (y - 1 - x)) - 1));
        return y;
      }
    }
    lfs += CountBits(stop.lineFeeds);
    x += kStep;
  }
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

}  // namespace qorvex
