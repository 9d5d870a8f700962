// The standard streams of qorvex.exe, which speak UTF-8 to the program on
// every kind of handle: a console is written and read in UTF-16
// (WriteConsoleW, ReadConsoleW), so that Japanese shows whatever the console's
// code page; anything else (a file, a pipe) carries CP932 bytes, the
// encoding of the program's texts.
#pragma once

#include <windows.h>

#include <istream>
#include <memory>
#include <ostream>
#include <streambuf>
#include <string>

#include "platform/standard_stream.h"

namespace qorvex {

// Bytes written to one handle. Output goes out at each flush, up to the last
// whole UTF-8 character; a console shows the text, a file or pipe gets its
// CP932 form ('?' for a character that CP932 cannot write). Each write is
// checked: a pipe that is being closed, broken or no longer connected is the
// reader gone, any other error a failure. A handle that is absent by design (qorvexw.exe
// started from Explorer has none) takes every byte and shows none.
class HandleOutputBuffer : public StandardStreamBuffer {
 public:
  explicit HandleOutputBuffer(HANDLE handle);
  ~HandleOutputBuffer() override;
  bool isConsole() const { return console_; }
  StreamLoss loss() const override { return loss_; }
  std::string reason() const override;
  // The visible width of the console's window (GetConsoleScreenBufferInfo);
  // 0 for anything else.
  int columns() const override;
  // The console under the handle was let go: the handle is absent from now
  // on.
  void ConsoleFreed();

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* data, std::streamsize size) override;
  int sync() override;

 private:
  void Send(const std::wstring& text);
  // Writes all of `size` units (wide characters on a console, bytes
  // elsewhere) with `write`, which answers how many it took or 0 on failure.
  template <typename Unit, typename Write>
  void WriteAll(const Unit* data, std::size_t size, Write write);

  HANDLE handle_;
  bool absent_;
  bool console_;
  std::string pending_;
  StreamLoss loss_ = StreamLoss::kNone;
  DWORD error_ = 0;  // GetLastError of the failure
};

// Bytes read from one handle: a console's typed lines, or CP932 bytes from a
// file or pipe, as UTF-8. Ctrl+Z at the start of a console line, like the end
// of a file or pipe, ends the input.
class HandleInputBuffer : public std::streambuf {
 public:
  explicit HandleInputBuffer(HANDLE handle);

 protected:
  int_type underflow() override;

 private:
  bool Fill();

  HANDLE handle_;
  bool console_;
  bool ended_ = false;
  std::string buffer_;
  std::string leadByte_;  // the first half of a character split by a read
};

// For a program of the windows subsystem (qorvexw.exe), which starts
// without a console: an output stream that its parent did not redirect goes
// to the parent's console when there is one (cmd, PowerShell), and is
// dropped otherwise. Input is never taken from that console, which the
// parent reads at the same time; there a question is answered by the end of
// the input (Cancel). Call it before ConsoleStreams is made.
void UseParentConsole();

// Puts such buffers under std::cin, std::cout and std::cerr for its lifetime.
class ConsoleStreams {
 public:
  ConsoleStreams();
  ~ConsoleStreams();
  ConsoleStreams(const ConsoleStreams&) = delete;
  ConsoleStreams& operator=(const ConsoleStreams&) = delete;

  // Whether the error stream is a console that can redraw a status line in
  // place (it takes the escape sequences of a terminal).
  bool errorRedraws() const { return errorRedraws_; }

  StandardStreamBuffer& output() { return out_; }
  StandardStreamBuffer& error() { return err_; }

  // Lets the program's console go (FreeConsole): what would have gone to it
  // is dropped from now on, as for a handle absent by design.
  void LeaveConsole();

 private:
  HandleInputBuffer in_;
  HandleOutputBuffer out_;
  HandleOutputBuffer err_;
  std::streambuf* oldIn_;
  std::streambuf* oldOut_;
  std::streambuf* oldErr_;
  bool errorRedraws_ = false;
};

}  // namespace qorvex
