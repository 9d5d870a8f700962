/*
 * Turns a module's selected lines into one JSON object each, written to the sink piece by piece.
 * The fields that stay the same for the module are built once; BeginLine then opens the object,
 * LinePart streams the text and EndLine closes it. The calls must come in that order, since the
 * line's head and a split character carry over between them.
 */
#include "formats/json_format.h"

#include <cstdio>
#include <string>
#include <string_view>

#include "formats/line_head.h"
#include "formats/output_encoding.h"
#include "formats/whole_characters.h"
#include "platform/byte_sink.h"

namespace qorvex {
namespace {

// `utf8` as the inside of a JSON string. No byte of a multi-byte UTF-8
// sequence is ASCII, so escaping byte by byte never cuts a character.
std::string Escaped(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (const char c : utf8) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char code[7];
          std::snprintf(code, sizeof code, "\\u%04x", static_cast<unsigned>(c));
          out += code;
        } else {
          out += c;
        }
    }
  }
  return out;
}

bool IsAscii(std::string_view text) {
  for (const char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

const char* KindWord(ProcedureKind kind) {
  switch (kind) {
    case ProcedureKind::kSub:
      return "sub";
    case ProcedureKind::kFunction:
      return "function";
    case ProcedureKind::kProperty:
      return "property";
  }
  return "";
}

class JsonLines : public SelectedLineSink {
 public:
  JsonLines(const OutputEncoding& utf8, const MatchedModule& module, ByteSink& out)
      : utf8_(utf8),
        out_(out),
        fields_("{\"project\":" + Quoted(module.project) + ",\"module\":" + Quoted(module.entry) +
                ",\"path\":" + Quoted(module.path) + ",\"line\":") {}

  void BeginLine(long long lineNumber) override {
    out_.Write(fields_ + std::to_string(lineNumber) + ",\"text\":\"");
    head_.Clear();
  }

  void LinePart(std::string_view bytes) override {
    head_.Take(bytes);
    out_.Write(Text(characters_.Take(bytes)));
  }

  void EndLine() override {
    // A lead byte still held back belongs to the text, so it goes out before the closing quote.
    std::string end = Text(characters_.Rest()) + '"';
    if (const std::optional<ProcedureHead> procedure = head_.Procedure()) {
      end += ",\"kind\":\"" + std::string(KindWord(procedure->kind)) +
             "\",\"name\":" + Quoted(std::string(procedure->name));
    }
    out_.Write(end + "}\n");
  }

 private:
  // CP932 bytes, whole characters, inside a JSON string.
  std::string Text(const std::string& cp932) const {
    // Converted first, escaped after: the second byte of a CP932 character can be 0x5C, which
    // Escaped would double as a backslash.
    return Escaped(IsAscii(cp932) ? cp932 : utf8_(cp932));
  }
  std::string Quoted(const std::string& cp932) const { return '"' + Text(cp932) + '"'; }

  // Must stay declared before fields_, whose initializer already converts through it.
  const OutputEncoding& utf8_;
  ByteSink& out_;
  const std::string fields_;  // those of every line of the module, up to the number
  WholeCharacters characters_;
  LineHead head_;
};

}  // namespace

// The sink keeps references to the encoding and `out`, so both must outlive it; `module` is read
// only during this call.
std::unique_ptr<SelectedLineSink> JsonFormat::ForModule(const MatchedModule& module,
                                                        ByteSink& out) const {
  return std::make_unique<JsonLines>(utf8_, module, out);
}

}  // namespace qorvex
