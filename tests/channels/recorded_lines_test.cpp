#include "channels/recorded_lines.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace qorvex {
namespace {

// The lines a sink was given, each as its number, a colon and its bytes,
// whatever the parts they came in.
class LineCollector : public SelectedLineSink {
 public:
  void BeginLine(long long lineNumber) override { line_ = std::to_string(lineNumber) + ":"; }
  void LinePart(std::string_view bytes) override { line_.append(bytes); }
  void EndLine() override { lines.push_back(line_); }
  std::vector<std::string> lines;

 private:
  std::string line_;
};

void Give(SelectedLineSink& sink, long long number, const std::vector<std::string>& parts) {
  sink.BeginLine(number);
  for (const std::string& part : parts) sink.LinePart(part);
  sink.EndLine();
}

TEST(RecordedLinesTest, ReplaysEveryLineWithItsBytes) {
  const std::string large(300 * 1024, 'x');  // more than the largest block
  const struct {
    long long number;
    std::vector<std::string> parts;
  } lines[] = {
      {1, {}},  // an empty line has no part
      {2, {"Sub A ()"}},
      {2, {"picked twice"}},
      {70, {"a long ", large, " line in parts"}},
      {1LL << 40, {std::string("\r\0 bytes", 8)}},
      {std::numeric_limits<long long>::max(), {"the largest number"}},
  };
  RecordedLines recorded;
  LineCollector given;
  for (const auto& line : lines) {
    Give(recorded, line.number, line.parts);
    Give(given, line.number, line.parts);
  }
  LineCollector replayed;
  recorded.Replay(replayed);
  EXPECT_EQ(replayed.lines, given.lines);
}

TEST(RecordedLinesTest, ItsRoomStaysWithinTwiceWhatItHolds) {
  RecordedLines recorded;
  EXPECT_TRUE(recorded.empty());
  std::size_t text = 0;  // the lines' own bytes
  std::size_t held = 0;  // and at most 19 more a line: tags and numbers
  for (int k = 1; k <= 10000; ++k) {
    const std::string line = "Sub Line" + std::to_string(k) + " ()";
    Give(recorded, k, {line});
    text += line.size();
    held += 19 + line.size();
  }
  EXPECT_GE(recorded.size(), text);
  EXPECT_LE(recorded.size(), 2 * held + 64 * 1024);
  recorded.Clear();
  EXPECT_TRUE(recorded.empty());
  EXPECT_EQ(recorded.size(), 0u);
}

}  // namespace
}  // namespace qorvex
