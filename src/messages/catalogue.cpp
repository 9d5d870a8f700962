/*
 * Fills a message's template in the run's language in one pass, splitting it at each LF. Arguments
 * are appended unscanned, so a "%1" inside one stays as it is.
 */
#include "messages/catalogue.h"

#include <string_view>

#include "messages/templates.h"

namespace qorvex {

std::vector<std::string> Catalogue::Lines(const Message& message) const {
  const std::string_view pattern =
      language_ == Language::kEnglish ? EnglishTemplate(message.id) : JapaneseTemplate(message.id);
  // One line from the start, so that front() in Text is valid even for an empty template.
  std::vector<std::string> lines(1);
  for (std::size_t pos = 0; pos < pattern.size(); ++pos) {
    const char c = pattern[pos];
    if (c == '\n') {
      lines.emplace_back();
    } else if (c == '%' && pos + 1 < pattern.size() && pattern[pos + 1] >= '1' &&
               pattern[pos + 1] <= '9') {
      // "%3" takes index 2, and an index past the arguments adds nothing. One digit counts: "%12"
      // is the first argument, then '2'.
      const std::size_t argument = static_cast<std::size_t>(pattern[++pos] - '1');
      if (argument < message.arguments.size()) lines.back() += message.arguments[argument];
    } else {
      lines.back() += c;
    }
  }
  return lines;
}

std::string Catalogue::Text(const Message& message) const {
  const std::vector<std::string> lines = Lines(message);
  std::string text = lines.front();
  for (std::size_t i = 1; i < lines.size(); ++i) text += '\n' + lines[i];
  return text;
}

}  // namespace qorvex
