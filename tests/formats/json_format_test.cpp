/*
 * Hands one line to the sink that JsonFormat makes for a module and compares the output with one
 * whole JSON object and its LF. The parts are CP932 and the object UTF-8. The kind and name fields
 * appear only when the line opens a procedure, which has to be recognised across the cuts between
 * parts.
 */
#include "formats/json_format.h"

#include <gtest/gtest.h>

#include "console/utf8_text.h"
#include "fakes/case_names.h"
#include "fakes/fake_byte_sink.h"
#include "fakes/test_text.h"

namespace qorvex {
namespace {

using test::PrintTo;

struct JsonCase {
  const char* name;
  std::vector<std::string> parts;  // CP932, as the scan hands them over
  // Leaves out the closing brace, which the test adds after it.
  std::string fromText;            // the object from "text" on, UTF-8
};

class JsonFormatTest : public ::testing::TestWithParam<JsonCase> {};

TEST_P(JsonFormatTest, IsOneObjectALine) {
  const JsonCase& c = GetParam();
  FakeByteSink out;
  const Utf8Text utf8;
  const std::unique_ptr<SelectedLineSink> lines =
      JsonFormat(utf8).ForModule({Sjis("受注.MAK"), "SUB\\M.BAS", "sub/M.bas"}, out);
  lines->BeginLine(12);
  for (const std::string& part : c.parts) lines->LinePart(part);
  lines->EndLine();
  EXPECT_EQ(out.bytes,
            "{\"project\":\"受注.MAK\",\"module\":\"SUB\\\\M.BAS\",\"path\":\"sub/M.bas\","
            "\"line\":12," +
                c.fromText + "}\n");
}

// Escaping must work on whole characters: a search for the byte '\' would double the second half
// of this one and spoil it.
const std::string kSo = Sjis("ソ");  // its second byte is '\'

// The raw strings need the delimiter j because texts such as "Qty()" contain )" themselves. DEL
// goes out as it is, while controls below 0x20 are escaped. A lead byte without a valid second
// byte becomes U+FFFD, and the quote or control after it is kept.
INSTANTIATE_TEST_SUITE_P(
    Cases, JsonFormatTest,
    ::testing::Values(
        JsonCase{"ASub", {"Sub Main ()"}, R"j("text":"Sub Main ()","kind":"sub","name":"Main")j"},
        JsonCase{
            "AFunctionInPieces",
            {"  Public Fun", "ction Tot", "al() As Long"},
            R"j("text":"  Public Function Total() As Long","kind":"function","name":"Total")j"},
        JsonCase{"AProperty",
                 {"Property Get Qty()"},
                 R"j("text":"Property Get Qty()","kind":"property","name":"Qty")j"},
        JsonCase{"NoProcedure", {"' Sub in a comment"}, R"j("text":"' Sub in a comment")j"},
        JsonCase{"AnEmptyLine", {}, R"j("text":"")j"},
        JsonCase{"QuotesBackslashesAndControls",
                 {"x = \"a\\b\"\t'\x1b[2J\r\x01\x7f"},
                 R"j("text":"x = \"a\\b\"\t'\u001b[2J\r\u0001)j"
                 "\x7f\""},
        JsonCase{"JapaneseSplitBetweenParts",
                 {Sjis("Sub 受注") + kSo.substr(0, 1), kSo.substr(1) + " ()"},
                 R"j("text":"Sub 受注ソ ()","kind":"sub","name":"受注ソ")j"},
        JsonCase{"ALeadByteAtTheVeryEnd", {"x\x81"}, "\"text\":\"x\xEF\xBF\xBD\""},
        JsonCase{"ALeadByteBeforeAQuote", {"x\x81\"y"}, "\"text\":\"x\xEF\xBF\xBD\\\"y\""},
        JsonCase{"ABrokenPairBeforeAControl", {"\x81\x1b"}, "\"text\":\"\xEF\xBF\xBD\\u001b\""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qorvex
