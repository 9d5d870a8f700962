// The lines of a listing file and the rule that picks module lines out of a
// project file.
#pragma once

#include <string>
#include <string_view>

namespace qorvex {

// The project's name (which has no directory part) up to and including its
// last "." followed by `extensions`.
std::string ListingName(const std::string& projectFile, const std::string& extensions);

std::string HeaderLine(const std::string& projectFile);

// The label, then the count right-aligned in six places; a longer count is
// written whole, so that no digit is ever lost.
std::string ModuleTotalLine(long long count);
std::string ProjectTotalLine(long long count);

// Appends the prefix of a selected line, "NAME(N):", to *out.
void AppendPrefix(std::string* out, const std::string& moduleEntry, long long lineNumber);

// Whether a project-file line names a form (".frm") or code (".bas") module.
bool NamesModule(std::string_view projectLine);

}  // namespace qorvex
