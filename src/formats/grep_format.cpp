/*
 * Writes each selected line to the module's sink as it arrives: BeginLine puts the path and
 * number, LinePart the text piece by piece, EndLine what characters_ still holds and then the line
 * end. Only text that is not plain ASCII goes through the encoding.
 */
#include "formats/grep_format.h"

#include <string>
#include <string_view>

#include "formats/output_encoding.h"
#include "formats/whole_characters.h"
#include "platform/byte_sink.h"

namespace qorvex {
namespace {

// Printable ASCII is the same bytes in CP932 and in every encoding a
// terminal uses, so most module lines need no conversion at all.
bool IsPlainAscii(std::string_view text) {
  for (const char c : text) {
    // A byte from 0x80 up fails either test: it is negative where char is signed, above 0x7e where
    // it is not. A tab fails too.
    if (c < 0x20 || c > 0x7e) return false;
  }
  return true;
}

class GrepLines : public SelectedLineSink {
 public:
  GrepLines(const OutputEncoding& encoding, const std::string& path, ByteSink& out)
      : encoding_(encoding), out_(out), path_(IsPlainAscii(path) ? path : encoding(path)) {}

  void BeginLine(long long lineNumber) override {
    out_.Write(path_ + ':' + std::to_string(lineNumber) + ':');
  }

  void LinePart(std::string_view bytes) override { Put(characters_.Take(bytes)); }

  void EndLine() override {
    Put(characters_.Rest());
    out_.Write("\n");
  }

 private:
  void Put(const std::string& cp932) {
    if (IsPlainAscii(cp932)) {
      out_.Write(cp932);
      return;
    }
    // Tabs are cut out before encoding; no CP932 trail byte equals a tab, so no character is
    // split. A text ending in a tab takes one more round with an empty piece.
    for (std::size_t start = 0; start <= cp932.size();) {
      std::size_t tab = cp932.find('\t', start);
      if (tab == std::string::npos) tab = cp932.size();
      out_.Write(encoding_(cp932.substr(start, tab - start)));
      if (tab == cp932.size()) break;
      out_.Write("\t");
      start = tab + 1;
    }
  }

  const OutputEncoding& encoding_;
  ByteSink& out_;
  const std::string path_;  // as the reader gets it
  WholeCharacters characters_;
};

}  // namespace

std::unique_ptr<SelectedLineSink> GrepFormat::ForModule(const MatchedModule& module,
                                                        ByteSink& out) const {
  return std::make_unique<GrepLines>(encoding_, module.path, out);
}

}  // namespace qorvex
