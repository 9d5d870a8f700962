#!/usr/bin/env python3
"""Prints a C++ string literal holding the CP932 bytes of each argument.

The core keeps its Japanese texts as CP932 escapes with the text itself in a
comment beside them; this writes the escapes.
"""
import sys


def literal(text: str) -> str:
    out, prev_hex = [], False
    for ch in text:
        if ch.isascii() and ch.isprintable() and ch not in '"\\':
            if prev_hex and ch in "0123456789abcdefABCDEF":
                out.append('" "')
            out.append(ch)
            prev_hex = False
        else:
            out.extend("\\x%02x" % b for b in ch.encode("cp932"))
            prev_hex = True
    return '"' + "".join(out) + '"'


for arg in sys.argv[1:]:
    print(f"{literal(arg)}  // {arg}")
