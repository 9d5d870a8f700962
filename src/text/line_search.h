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

}  // namespace qorvex
