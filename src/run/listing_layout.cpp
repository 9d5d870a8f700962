#include "run/listing_layout.h"

#include <charconv>

#include "run/texts.h"
#include "text/cp932_bytes.h"

namespace qorvex {
namespace {

// Whether the first occurrence of `ending` in `line` is where the line ends.
bool FirstOccurrenceEnds(const std::string& line, std::size_t at, const std::string& ending) {
  return at != std::string::npos && at + ending.size() == line.size();
}

std::string CountField(long long count) {
  std::string digits = std::to_string(count);
  return digits.size() >= 6 ? digits : std::string(6 - digits.size(), ' ') + digits;
}

}  // namespace

std::string ListingName(const std::string& projectFile, const std::string& extensions) {
  // The extension is what follows the last dot, so ORDERS.OLD.MAK keeps its
  // own listing beside that of ORDERS.MAK. Names from the "*.mak" listing
  // always hold a dot; one without gets it added.
  const std::size_t dot = projectFile.rfind('.');
  if (dot == std::string::npos) return projectFile + "." + extensions;
  return projectFile.substr(0, dot + 1) + extensions;
}

std::string HeaderLine(const std::string& projectFile) {
  return texts::kOpenBracket + projectFile + texts::kCloseBracket;
}

std::string ModuleTotalLine(long long count) { return texts::kModuleTotal + CountField(count); }

std::string ProjectTotalLine(long long count) { return texts::kProjectTotal + CountField(count); }

void AppendPrefix(std::string* out, const std::string& moduleEntry, long long lineNumber) {
  char digits[24];
  const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, lineNumber);
  out->append(moduleEntry).append(1, '(').append(digits, end).append("):");
}

bool NamesModule(std::string_view projectLine) {
  const std::string line = LowerAscii(projectLine);
  const std::size_t frm = line.find(".frm");
  if (frm != std::string::npos) return FirstOccurrenceEnds(line, frm, ".frm");
  return FirstOccurrenceEnds(line, line.find(".bas"), ".bas");
}

}  // namespace qorvex
