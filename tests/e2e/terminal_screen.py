#!/usr/bin/env python3
"""Runs a program on a pseudo terminal of a given width and prints what its
screen then shows.

  terminal_screen.py COLUMNS COMMAND...

The program's input is the end of input. Its output goes through a small
terminal of COLUMNS columns that wraps as xterm does (a character that does
not fit goes to the next row), takes CR, LF and "erase to the end of the row"
(ESC [ K), skips other escape sequences, and counts East Asian wide
characters as two columns. Every row ever written is printed, scrolled-off
rows too, without trailing blanks. The exit status is the program's; 124 when
it has not ended after 60 seconds.
"""
import codecs
import fcntl
import os
import pty
import select
import struct
import subprocess
import sys
import termios
import time
import unicodedata


class Screen:
    def __init__(self, columns):
        self.columns = columns
        self.rows = [[]]
        self.row = 0
        self.col = 0
        self.escape = ""

    def _cells(self):
        while len(self.rows) <= self.row:
            self.rows.append([])
        cells = self.rows[self.row]
        if len(cells) < self.col:
            cells.extend([" "] * (self.col - len(cells)))
        return cells

    def put(self, text):
        for ch in text:
            if self.escape:
                self.escape += ch
                if self.escape == "\x1b[K":
                    del self._cells()[self.col:]
                    self.escape = ""
                elif len(self.escape) > 2 and "@" <= ch <= "~":
                    self.escape = ""
                continue
            if ch == "\x1b":
                self.escape = ch
            elif ch == "\r":
                self.col = 0
            elif ch == "\n":
                self.row += 1
            elif ch >= " ":
                wide = 2 if unicodedata.east_asian_width(ch) in "WF" else 1
                if self.col + wide > self.columns:
                    self.row += 1
                    self.col = 0
                cells = self._cells()
                # A wide character holds its second column with "".
                for i, cell in enumerate([ch] + [""] * (wide - 1)):
                    if self.col + i < len(cells):
                        cells[self.col + i] = cell
                    else:
                        cells.append(cell)
                self.col += wide

    def text(self):
        return "\n".join("".join(cells).rstrip() for cells in self.rows)


def main():
    columns = int(sys.argv[1])
    # The size is set before the program starts, so its first look finds it.
    master, slave = pty.openpty()
    fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", 24, columns, 0, 0))
    program = subprocess.Popen(sys.argv[2:], stdin=slave, stdout=slave, stderr=slave,
                               start_new_session=True)
    os.close(slave)
    os.write(master, b"\x04")  # the end of input at the first read
    screen = Screen(columns)
    decoder = codecs.getincrementaldecoder("utf-8")("replace")
    deadline = time.monotonic() + 60
    while time.monotonic() < deadline:
        ready, _, _ = select.select([master], [], [], 0.5)
        if not ready:
            continue
        try:
            data = os.read(master, 65536)
        except OSError:  # EIO: the program and its children have closed the terminal
            break
        if not data:
            break
        screen.put(decoder.decode(data))
    else:
        program.kill()
        program.wait()
        return 124
    print(screen.text())
    return program.wait()


sys.exit(main())
