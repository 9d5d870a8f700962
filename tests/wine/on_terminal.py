#!/usr/bin/env python3
"""Runs a program on a pseudo terminal, as if typed at a console.

  on_terminal.py INPUT_FILE COMMAND...

Every byte the program writes to the terminal goes to stdout. Each line of
INPUT_FILE is typed once the program has written something new since the
last line (a prompt), with Enter as CR, as a terminal sends it. The exit
status is the program's; 124 when it has not ended after 60 seconds.
"""
import os
import pty
import select
import sys
import time

def main():
    with open(sys.argv[1], "rb") as f:
        lines = f.read().splitlines()
    pid, fd = pty.fork()
    if pid == 0:
        os.execvp(sys.argv[2], sys.argv[2:])
    deadline = time.monotonic() + 60
    fresh = False
    while time.monotonic() < deadline:
        ready, _, _ = select.select([fd], [], [], 0.5)
        if ready:
            try:
                data = os.read(fd, 65536)
            except OSError:
                break
            if not data:
                break
            sys.stdout.buffer.write(data)
            sys.stdout.buffer.flush()
            fresh = True
        elif fresh and lines:
            os.write(fd, lines.pop(0) + b"\r")
            fresh = False
    else:
        os.kill(pid, 9)
        os.waitpid(pid, 0)
        return 124
    _, status = os.waitpid(pid, 0)
    return os.waitstatus_to_exitcode(status)

sys.exit(main())
