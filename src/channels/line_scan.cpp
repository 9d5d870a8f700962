#include "channels/line_scan.h"

#include <algorithm>
#include <cstring>

#include "channels/file_failure.h"
#include "channels/line_input.h"
#include "channels/program_end.h"

namespace qorvex {
namespace {

constexpr std::size_t kAgainBufferSize = 64 * 1024;

// The end of the line whose LF is at `lf`: a CR right before it belongs to
// the line end.
const char* ContentEnd(const char* lineStart, const char* lf) {
  return lf > lineStart && lf[-1] == '\r' ? lf - 1 : lf;
}

}  // namespace

LineScan::LineScan(const std::string& fileName, LineInput& input, const LineSelection& selection,
                   SelectedLineSink& sink)
    : fileName_(fileName),
      input_(input),
      start_(selection.start),
      contained_(selection.contained),
      sink_(sink) {
  // Lines hold no LF, so a text with one is in none of them.
  if (contained_ && contained_->find('\n') != std::string_view::npos) contained_.reset();
  // A long line keeps the last bytes of a block that may begin the text, and
  // a CR that may begin a CR LF; the buffer must have room beyond them.
  const std::size_t kept = (contained_ ? contained_->size() : 0) + 1;
  input_.Reserve(2 * kept);
}

LineScan::~LineScan() = default;

long long LineScan::Run() {
  std::size_t searched = 0;  // the first bytes read ahead, known to hold no LF
  for (;;) {
    const std::string_view view = input_.Buffered();
    const std::size_t lf = view.substr(searched).rfind('\n');
    if (lf != std::string_view::npos) {
      const std::size_t lastLf = searched + lf;
      ScanWholeLines(view.data(), view.data() + lastLf + 1);
      input_.Consume(lastLf + 1);
      searched = view.size() - (lastLf + 1);
    } else if (view.size() == input_.capacity()) {
      ScanLongLine();
      searched = 0;
    } else if (atEnd_) {
      if (!view.empty()) ScanLastLine(view);
      input_.Consume(view.size());
      return lines_;
    } else {
      searched = view.size();
      Fill();
    }
  }
}

void LineScan::Fill() {
  std::size_t got = 0;
  if (!input_.ReadMore(&got)) EndOnFailure(FileAction::kRead, fileName_, input_.failure());
  atEnd_ = got == 0;
}

// [pos, end) holds whole lines, the last one ending with its LF.
void LineScan::ScanWholeLines(const char* pos, const char* end) {
  const char* holding = contained_ ? NextHoldingLine(pos, end) : nullptr;
  while (pos < end) {
    // The lines up to the next one that holds the text are only counted,
    // and those that begin with the start text picked.
    std::size_t lineFeeds = 0;
    const char* starting = start_.Find(pos, holding ? holding : end, end, &lineFeeds);
    lines_ += static_cast<long long>(lineFeeds);
    const char* line = starting ? starting : holding;
    if (line == nullptr) return;
    const char* lf = static_cast<const char*>(std::memchr(line, '\n', end - line));
    const std::string_view text(line, ContentEnd(line, lf) - line);
    ++lines_;
    if (line == starting) Pick(lines_, text);
    if (line == holding) {
      Pick(lines_, text);
      holding = NextHoldingLine(lf + 1, end);
    }
    pos = lf + 1;
  }
}

const char* LineScan::NextHoldingLine(const char* pos, const char* end) const {
  const std::string_view region(pos, end - pos);
  const std::string_view text = *contained_;
  for (std::size_t from = 0; from < region.size();) {
    // `from` is a line start; the first occurrence from there is in the line
    // that holds it, unless it runs into the line's end, and then no later
    // one of that line fits either.
    const std::size_t at = region.find(text, from);
    if (at == std::string_view::npos) return nullptr;
    const std::size_t lineStart = text.empty() ? at : region.rfind('\n', at) + 1;  // npos + 1 == 0
    const std::size_t lf = region.find('\n', at + text.size());
    const std::size_t contentEnd = ContentEnd(pos + lineStart, pos + lf) - pos;
    if (at + text.size() <= contentEnd && contentEnd > lineStart) return pos + lineStart;
    from = lf + 1;
  }
  return nullptr;
}

// The buffer is full and holds no LF: the line at its start is longer than
// the buffer. It is read through block by block; a line picked for how it
// begins goes to the sink as it is read, and one that turns out to be picked
// only later (its start rule undecided at first, or for the contained text)
// is read again from its start once it has ended.
void LineScan::ScanLongLine() {
  const long long number = lines_ + 1;
  const std::uint64_t lineStart = input_.Offset();
  const std::unique_ptr<LineStart::Judgement> judgement = start_.Judge();
  StartVerdict verdict = StartVerdict::kUndecided;
  bool starting = false;  // picked at its first block: given as it is read
  bool holding = false;
  std::uint64_t judged = lineStart;  // what the judgement has seen of the line
  std::uint64_t given = lineStart;   // what the sink has of the line
  for (;;) {
    const std::string_view view = input_.Buffered();
    const std::uint64_t offset = input_.Offset();
    const std::size_t lf = view.find('\n');
    const bool ends = lf != std::string_view::npos || atEnd_;
    // What is surely line text: up to a CR LF or LF, all of it at the end of
    // the file, else all but a last CR, which may begin a CR LF.
    std::size_t content = view.size();
    if (lf != std::string_view::npos) {
      content = ContentEnd(view.data(), view.data() + lf) - view.data();
    } else if (!atEnd_ && view.back() == '\r') {
      --content;
    }
    if (verdict == StartVerdict::kUndecided && offset + content > judged) {
      verdict = judgement->Take(view.substr(judged - offset, offset + content - judged));
      judged = offset + content;
      if (ends && verdict == StartVerdict::kUndecided) verdict = StartVerdict::kPassed;
      if (verdict == StartVerdict::kPicked && given == lineStart && offset == lineStart) {
        starting = true;
        sink_.BeginLine(number);
      }
    }
    if (starting && offset + content > given) {
      sink_.LinePart(view.substr(given - offset, offset + content - given));
      given = offset + content;
    }
    if (contained_ && !holding) {
      holding = view.substr(0, content).find(*contained_) != std::string_view::npos;
    }
    if (ends) {
      if (starting) sink_.EndLine();
      ++lines_;
      const std::uint64_t length = offset + content - lineStart;
      if (verdict == StartVerdict::kPicked && !starting) ReadAgain(number, lineStart, length);
      if (holding) ReadAgain(number, lineStart, length);
      input_.Consume(lf != std::string_view::npos ? lf + 1 : view.size());
      return;
    }
    // Kept for the next block: the CR, and the bytes that may begin the
    // contained text.
    std::size_t keep = view.size() - content;
    if (contained_ && !holding) keep = std::max(keep, std::min(view.size(), contained_->size()));
    input_.Consume(view.size() - keep);
    Fill();
  }
}

void LineScan::ScanLastLine(std::string_view line) {
  ++lines_;
  if (start_.Picks(line)) Pick(lines_, line);
  if (contained_ && line.find(*contained_) != std::string_view::npos) Pick(lines_, line);
}

void LineScan::Pick(long long number, std::string_view line) { sink_.Line(number, line); }

// Only lines longer than the buffer come here. Read again from the same open
// file, they are the bytes that were judged unless a write changed the file
// in place; a file renamed over the module's name meanwhile is another file,
// which is not read. A change found before the line is given leaves the
// output without a byte of it, one found after ends the program all the same.
void LineScan::ReadAgain(long long number, std::uint64_t offset, std::uint64_t length) {
  EndIfChanged();
  if (!againBuffer_) againBuffer_.reset(new char[kAgainBufferSize]);
  sink_.BeginLine(number);
  for (std::uint64_t at = offset; at < offset + length;) {
    const std::size_t want =
        static_cast<std::size_t>(std::min<std::uint64_t>(kAgainBufferSize, offset + length - at));
    std::size_t got = 0;
    EndOnFailure(FileAction::kRead, fileName_, input_.ReadAt(at, againBuffer_.get(), want, &got));
    if (got == 0) throw ProgramEnd{kExitFailed, {Message(MessageId::kFileShrank, {fileName_})}};
    sink_.LinePart(std::string_view(againBuffer_.get(), got));
    at += got;
  }
  EndIfChanged();
  sink_.EndLine();
}

void LineScan::EndIfChanged() {
  bool unchanged = false;
  EndOnFailure(FileAction::kRead, fileName_, input_.Unchanged(&unchanged));
  if (!unchanged) throw ProgramEnd{kExitFailed, {Message(MessageId::kFileChanged, {fileName_})}};
}

}  // namespace qorvex
