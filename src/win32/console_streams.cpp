/*
 * Puts buffers over the Windows standard handles behind std::cin, std::cout and std::cerr, so that
 * the program deals in UTF-8 while a console gets UTF-16 and a file or pipe CP932. Output gathers
 * in pending_ until sync sends its whole characters on through Send and WriteAll; input comes from
 * Fill when underflow runs dry. The first write that fails sets loss_, and later output is
 * dropped. UseParentConsole has to run before ConsoleStreams is constructed, because the handles
 * are fetched there once.
 */
#include "win32/console_streams.h"

#include <algorithm>
#include <iostream>

#include "text/cp932_bytes.h"
#include "win32/encoding.h"
#include "win32/errors.h"

namespace qorvex {
namespace {

constexpr std::size_t kChunk = 4096;

bool IsAbsent(HANDLE handle) { return handle == nullptr || handle == INVALID_HANDLE_VALUE; }

bool IsConsole(HANDLE handle) {
  DWORD mode = 0;
  return !IsAbsent(handle) && GetConsoleMode(handle, &mode);
}

// Where the last whole UTF-8 character of `bytes` ends.
std::size_t WholeUtf8(const std::string& bytes) {
  // Steps back over the trailing continuation bytes to the lead byte and checks that its sequence
  // is complete. For 61 E3 81, `back` is 1 and the lead asks for 3 bytes, so the result is 1 and
  // E3 81 wait for the next write.
  std::size_t end = bytes.size();
  std::size_t back = 0;
  while (back < 4 && back < end &&
         (static_cast<unsigned char>(bytes[end - 1 - back]) & 0xC0) == 0x80) {
    ++back;
  }
  // Empty, or continuation bytes alone: no lead byte is there to wait for, so all of it may go.
  if (back == end) return end;
  const unsigned char lead = static_cast<unsigned char>(bytes[end - 1 - back]);
  const std::size_t length = lead < 0x80    ? 1
                             : lead >= 0xF0 ? 4
                             : lead >= 0xE0 ? 3
                             : lead >= 0xC0 ? 2
                                            : 1;
  return back + 1 < length ? end - 1 - back : end;
}

// Broken sequences become U+FFFD rather than stopping the text.
std::wstring LossyWide(const std::string& utf8) {
  // The conversion call treats a size of 0 as an error, so empty text is answered here.
  if (utf8.empty()) return std::wstring();
  const int size = static_cast<int>(utf8.size());
  std::wstring wide(MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), static_cast<int>(wide.size()));
  return wide;
}

std::string LossyUtf8(const std::wstring& wide) {
  if (wide.empty()) return std::string();
  const int size = static_cast<int>(wide.size());
  std::string utf8(WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr),
                   '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, utf8.data(), static_cast<int>(utf8.size()),
                      nullptr, nullptr);
  return utf8;
}

}  // namespace

HandleOutputBuffer::HandleOutputBuffer(HANDLE handle)
    : handle_(handle), absent_(IsAbsent(handle)), console_(IsConsole(handle)) {}

// Sends what is still pending, so the handle must stay open longer than this buffer.
HandleOutputBuffer::~HandleOutputBuffer() { sync(); }

std::string HandleOutputBuffer::reason() const { return SystemReason(error_, ""); }

int HandleOutputBuffer::columns() const {
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (!console_ || !GetConsoleScreenBufferInfo(handle_, &info)) return 0;
  // Both window edges are inclusive: 0 to 79 makes 80 columns.
  return info.srWindow.Right - info.srWindow.Left + 1;
}

void HandleOutputBuffer::ConsoleFreed() {
  // A console handle is of no use once the console is freed; sync then discards the text. A file
  // or pipe goes on as before.
  if (console_) absent_ = true;
}

HandleOutputBuffer::int_type HandleOutputBuffer::overflow(int_type c) {
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  if (loss_ == StreamLoss::kNone) pending_ += traits_type::to_char_type(c);
  if (pending_.size() >= kChunk) sync();
  // A reader that has gone is not reported as an error: the character counts as taken, and the
  // stream stays good. Only kFailed makes the stream fail.
  return loss_ == StreamLoss::kFailed ? traits_type::eof() : c;
}

std::streamsize HandleOutputBuffer::xsputn(const char* data, std::streamsize size) {
  if (loss_ == StreamLoss::kNone) pending_.append(data, static_cast<std::size_t>(size));
  if (pending_.size() >= kChunk) sync();
  return loss_ == StreamLoss::kFailed ? 0 : size;
}

int HandleOutputBuffer::sync() {
  const std::size_t whole = WholeUtf8(pending_);
  if (whole > 0) {
    if (loss_ == StreamLoss::kNone && !absent_) Send(LossyWide(pending_.substr(0, whole)));
    // Erased even when nothing was sent, so that pending_ doesn't grow without end on an absent
    // handle. An incomplete last character stays for the next call.
    pending_.erase(0, whole);
  }
  return loss_ == StreamLoss::kFailed ? -1 : 0;
}

template <typename Unit, typename Write>
void HandleOutputBuffer::WriteAll(const Unit* data, std::size_t size, Write write) {
  // A write may take only part of the data, so the loop goes on with the rest. Sizes count units,
  // wchar_t for a console and bytes otherwise, and a piece is capped at 2^30 to fit a DWORD.
  while (loss_ == StreamLoss::kNone && size > 0) {
    const DWORD piece = static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30));
    const DWORD written = write(data, piece);
    if (written > 0) {
      data += written;
      size -= written;
      continue;
    }
    // A write that took nothing without an error cannot go on: a device
    // error.
    error_ = GetLastError() != 0 ? GetLastError() : ERROR_WRITE_FAULT;
    // Windows says ERROR_NO_DATA ("the pipe is being closed") of a pipe whose
    // reader has gone, Wine ERROR_PIPE_NOT_CONNECTED.
    const bool readerGone = error_ == ERROR_NO_DATA || error_ == ERROR_BROKEN_PIPE ||
                            error_ == ERROR_PIPE_NOT_CONNECTED;
    loss_ = readerGone ? StreamLoss::kReaderGone : StreamLoss::kFailed;
  }
}

void HandleOutputBuffer::Send(const std::wstring& text) {
  if (console_) {
    WriteAll(text.data(), text.size(), [this](const wchar_t* data, DWORD size) -> DWORD {
      DWORD written = 0;
      // Cleared so that WriteAll doesn't take an older error code for the reason when a write
      // succeeds but takes nothing.
      SetLastError(0);
      return WriteConsoleW(handle_, data, size, &written, nullptr) ? written : 0;
    });
    return;
  }
  const std::string bytes = WideToCp932Shown(text);
  WriteAll(bytes.data(), bytes.size(), [this](const char* data, DWORD size) -> DWORD {
    DWORD written = 0;
    SetLastError(0);
    return WriteFile(handle_, data, size, &written, nullptr) ? written : 0;
  });
}

HandleInputBuffer::HandleInputBuffer(HANDLE handle)
    : handle_(handle), console_(IsConsole(handle)) {}

HandleInputBuffer::int_type HandleInputBuffer::underflow() {
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
  // The end is remembered: after Ctrl+Z a console could deliver more, and another read would wait
  // for typing again.
  if (ended_ || !Fill()) {
    ended_ = true;
    return traits_type::eof();
  }
  setg(buffer_.data(), buffer_.data(), buffer_.data() + buffer_.size());
  return traits_type::to_int_type(*gptr());
}

bool HandleInputBuffer::Fill() {
  buffer_.clear();
  // Repeats until there is text, since underflow reads the first byte without a check; a read that
  // brings just a lead byte leaves buffer_ empty.
  while (buffer_.empty()) {
    if (console_) {
      wchar_t typed[kChunk];
      DWORD n = 0;
      if (!ReadConsoleW(handle_, typed, kChunk, &n, nullptr) || n == 0) return false;
      // Ctrl+Z ends the input only as the first character of a read; further on it passes as text.
      if (typed[0] == L'\x1a') return false;
      buffer_ = LossyUtf8(std::wstring(typed, n));
      continue;
    }
    char bytes[kChunk];
    DWORD n = 0;
    if (!ReadFile(handle_, bytes, kChunk, &n, nullptr) || n == 0) {
      // At the end of input or on a failed read, a lead byte still held is handed out first; the
      // next call then finds none and reports the end.
      if (leadByte_.empty()) return false;
      buffer_ = LossyUtf8(Cp932ToWide(leadByte_).value_or(L"\xfffd"));
      leadByte_.clear();
      continue;
    }
    std::string cp932 = leadByte_ + std::string(bytes, n);
    leadByte_.clear();
    // A lead byte at the end of the read is the first half of a character.
    std::size_t i = 0;
    while (i < cp932.size()) i += IsCp932LeadByte(cp932[i]) ? 2 : 1;
    // Passing the end means that the last character lacks its second byte: 41 83 steps to 1, then
    // 3, and 83 is kept for the next read. Checking the last byte alone would wrongly split 83 83,
    // a whole character.
    if (i > cp932.size()) {
      leadByte_ = cp932.back();
      cp932.pop_back();
    }
    std::optional<std::wstring> wide = Cp932ToWide(cp932);
    // When the conversion gives no value, the bytes of the whole read pass unchanged.
    buffer_ = wide ? LossyUtf8(*wide) : cp932;
  }
  return true;
}

void UseParentConsole() {
  const auto missing = [](DWORD which) {
    const HANDLE h = GetStdHandle(which);
    return h == nullptr || h == INVALID_HANDLE_VALUE;
  };
  const bool out = missing(STD_OUTPUT_HANDLE), err = missing(STD_ERROR_HANDLE);
  // Nothing changes when both handles exist or the parent has no console to attach to.
  if ((!out && !err) || !AttachConsole(ATTACH_PARENT_PROCESS)) return;
  const HANDLE console =
      CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                  nullptr, OPEN_EXISTING, 0, nullptr);
  if (console == INVALID_HANDLE_VALUE) return;
  // Only a missing handle is replaced, so a redirected one keeps its target. Both may share the
  // one console handle, which stays open for them.
  if (out) SetStdHandle(STD_OUTPUT_HANDLE, console);
  if (err) SetStdHandle(STD_ERROR_HANDLE, console);
}

ConsoleStreams::ConsoleStreams()
    : in_(GetStdHandle(STD_INPUT_HANDLE)),
      out_(GetStdHandle(STD_OUTPUT_HANDLE)),
      err_(GetStdHandle(STD_ERROR_HANDLE)),
      oldIn_(std::cin.rdbuf(&in_)),
      oldOut_(std::cout.rdbuf(&out_)),
      oldErr_(std::cerr.rdbuf(&err_)) {
  HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
  DWORD mode = 0;
  // True only when standard error is a console that accepts escape sequences; the modes already
  // set are kept.
  errorRedraws_ =
      err_.isConsole() && GetConsoleMode(error, &mode) &&
      SetConsoleMode(error, mode | ENABLE_PROCESSED_OUTPUT | ENABLE_VIRTUAL_TERMINAL_PROCESSING);
}

void ConsoleStreams::LeaveConsole() {
  // Flushed first, because text still pending can't reach the console after FreeConsole.
  std::cout.flush();
  std::cerr.flush();
  FreeConsole();
  out_.ConsoleFreed();
  err_.ConsoleFreed();
  errorRedraws_ = false;
}

ConsoleStreams::~ConsoleStreams() {
  // Flushed while the buffers are still in place; the old ones are then put back, because the
  // standard streams outlive this object.
  std::cout.flush();
  std::cerr.flush();
  std::cin.rdbuf(oldIn_);
  std::cout.rdbuf(oldOut_);
  std::cerr.rdbuf(oldErr_);
}

}  // namespace qorvex
