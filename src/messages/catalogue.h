// The program's texts in one language, chosen once per run: main owns the
// catalogue and hands it to whatever shows a text. Every text is CP932.
#pragma once

#include <string>
#include <vector>

#include "messages/message.h"

namespace qorvex {

enum class Language { kJapanese, kEnglish };

class Catalogue {
 public:
  explicit Catalogue(Language language) : language_(language) {}

  Language language() const { return language_; }

  // The message, a line each, its arguments in place. The line breaks are
  // the message's own: an argument that holds an LF keeps it inside its
  // line, for the front end to show as it shows any control in a name.
  std::vector<std::string> Lines(const Message& message) const;

  // The same lines, joined by LF: for a message of one line, or where the
  // breaks need not be told from a name's own (a window's label).
  std::string Text(const Message& message) const;

 private:
  Language language_;
};

}  // namespace qorvex
