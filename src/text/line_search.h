// Searches over large blocks of text for the lines that begin with a given
// text, at memory speed: one pass finds the line feeds and the candidates
// together, several bytes at a time.
#pragma once

#include <cstddef>
#include <string_view>

namespace qorvex {

// The first line start y, from <= y <= limit, whose bytes [y, y + n) lie
// before `end` and equal `prefix` (n = its size, at least 1). `from` counts as
// a line start; so does every byte after an LF. Adds the LFs in [from, y) to
// *lineFeeds (those in [from, limit) when there is no such line, and then
// answers nullptr). Reads no byte at or after `end`.
const char* FindLineStartingWith(const char* from, const char* limit, const char* end,
                                 std::string_view prefix, std::size_t* lineFeeds);

// The ways FindLineStartingWith can take: a byte at a time, or 64 bytes a
// step with AVX2 or AVX-512BW. It takes the fastest that the processor has;
// the one named here, when the processor has it (HasSearchPath), else bytes,
// so that a test checks each path the machine can run.
enum class SearchPath { kBytes, kAvx2, kAvx512 };
bool HasSearchPath(SearchPath path);
const char* FindLineStartingWith(SearchPath path, const char* from, const char* limit,
                                 const char* end, std::string_view prefix, std::size_t* lineFeeds);

// The first line start y, from <= y <= limit, whose first byte other than
// blanks and tabs is one of `firsts` and the byte after it one of `seconds`
// (1 to 3 lower-case ASCII letters each, matched in either case), both before
// `end`. Otherwise as FindLineStartingWith: `from` is a line start, the LFs in
// [from, y) (or [from, limit)) are added to *lineFeeds, and no byte at or
// after `end` is read. A rule that only such lines can satisfy (a line that
// opens a procedure) runs on these alone.
const char* FindLineByFirstLetters(const char* from, const char* limit, const char* end,
                                   std::string_view firsts, std::string_view seconds,
                                   std::size_t* lineFeeds);
}  // namespace qorvex
