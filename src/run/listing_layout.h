// The lines of a listing file and its prefix column.
#pragma once

#include <cstddef>
#include <string>

namespace qorvex {

// The project's name (which has no directory part) up to and including its
// last "." followed by `extensions`.
std::string ListingName(const std::string& projectFile, const std::string& extensions);

std::string HeaderLine(const std::string& projectFile);

// The label, then the count right-aligned in six places; a longer count is
// written whole, so that no digit is ever lost.
std::string ModuleTotalLine(long long count);
std::string ProjectTotalLine(long long count);

// Appends the prefix of a selected line, "NAME(N):", to *out, and the blanks
// behind it up to the column *width becomes for it (PrefixWidthFor, defined
// below); answers the prefix's length.
std::size_t AppendPaddedPrefix(std::string* out, const std::string& moduleEntry,
                               long long lineNumber, long long* width);

// The column where a listing's selected lines begin, behind their prefixes,
// at the start of each pass.
inline constexpr long long kFirstPrefixWidth = 20;

// The column once a prefix of `prefixLength` bytes stands in a column of
// `prefixWidth`: a prefix as wide as the column widens it to 3 past the
// prefix, so that every module line stands at least one blank away from its
// colon.
long long PrefixWidthFor(long long prefixLength, long long prefixWidth);

}  // namespace qorvex
