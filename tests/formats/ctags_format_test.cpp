#include "formats/ctags_format.h"

#include <gtest/gtest.h>

#include "console/terminal_text.h"
#include "fakes/fake_byte_sink.h"
#include "fakes/test_text.h"

namespace qorvex {
namespace {

void Lines(const CtagsFormat& format, const std::string& path,
           const std::vector<std::string>& lines) {
  FakeByteSink unused;
  const std::unique_ptr<SelectedLineSink> sink = format.ForModule({"P.MAK", "M", path}, unused);
  long long number = 0;
  for (const std::string& line : lines) {
    sink->BeginLine(++number);
    // In two parts, as a line longer than the scan's buffer comes.
    sink->LinePart(line.substr(0, 5));
    if (line.size() > 5) sink->LinePart(line.substr(5));
    sink->EndLine();
  }
  EXPECT_TRUE(unused.bytes.empty());
}

// The lines the extraction string picked and those that open no procedure
// are no tags; names sort by byte, capitals before small letters and
// double-byte names last.
TEST(CtagsFormatTest, OneTagAProcedureSortedByByte) {
  const TerminalText text("UTF-8");
  TagList tags;
  const CtagsFormat format(text, tags);
  Lines(format, "b/B.bas",
        {"Sub Zeta ()", "' Sub NotInAComment", "  Public Function alpha() As Long", "End Sub"});
  Lines(format, Sjis("受注/F.frm"),
        {"Property Get Beta()", Sjis("Sub 受注 ()"), "Private Declare Sub Sleep Lib \"k\" ()"});
  FakeByteSink out;
  tags.WriteTo(out);
  EXPECT_EQ(out.bytes,
            "!_TAG_FILE_FORMAT\t2\t/extended format/\n"
            "!_TAG_FILE_SORTED\t1\t/0=unsorted, 1=sorted, 2=foldcase/\n"
            "Beta\t受注/F.frm\t1;\"\tp\n"
            "Zeta\tb/B.bas\t1;\"\ts\n"
            "alpha\tb/B.bas\t3;\"\tf\n"
            "受注\t受注/F.frm\t2;\"\ts\n");
}

// A tab in a path would end its field: it is shown, as the console shows it.
TEST(CtagsFormatTest, ATabInAPathStaysInItsField) {
  const TerminalText text("UTF-8");
  TagList tags;
  Lines(CtagsFormat(text, tags), "a\tb.bas", {"Sub X ()"});
  FakeByteSink out;
  tags.WriteTo(out);
  EXPECT_TRUE(out.bytes.ends_with("\nX\ta^Ib.bas\t1;\"\ts\n")) << out.bytes;
}

}  // namespace
}  // namespace qorvex
