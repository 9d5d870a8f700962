#!/usr/bin/env python3
"""--help, the manual page and docs/usage.md describe the same options.

Usage: documented_options_test.py QORVEX_BINARY SOURCE_DIR

The options are taken from what the program prints for --help, so a new
option needs no change here:
- long options (--name) wherever --help names them;
- short options (-x) where an option's line begins (`  -r, --recursive`)
  and in the synopsis's brackets (`[-j N]`), since a description may quote
  another program's options (`vim -q`).
Each must be a tag of the manual page's OPTIONS (a line after .TP) and appear
in docs/usage.md under a heading that names options ("## Options",
"## Opt-in options" and what lies under them). Every option of the manual
page's SYNOPSIS and OPTIONS must be one that --help names.
"""

import re
import subprocess
import sys
from pathlib import Path

# An option and no more: --ui of --ui=auto, -j of -j N, --jobs of --jobs=N.
OPTION = r"(?<![\w-])(--?[A-Za-z][\w-]*)"
# The options column of an option's line: options with their argument
# (`-j N`, `--format=listing|grep`), separated by ", ".
OPTION_COLUMN = re.compile(r"^\s+(-[^\s,=]+(?:=\S+| [A-Z]+\b)?(?:, -[^\s,=]+(?:=\S+| [A-Z]+\b)?)*)")


def help_options(binary):
    help_text = subprocess.run([binary, "--help"], capture_output=True, check=True).stdout.decode(
        "utf-8", errors="replace")
    options = set(re.findall(r"(?<![\w-])(--[A-Za-z][\w-]*)", help_text))
    for line in help_text.splitlines():
        column = OPTION_COLUMN.match(line)
        if column:
            options |= set(re.findall(OPTION, column.group(1)))
        for bracket in re.findall(r"\[(-[^\]]*)\]", line):
            options |= set(re.findall(OPTION, bracket.split("|")[0].split("=")[0]))
    return options


def roff_text(line):
    """A roff line as read: \\- a dash, no font changes, no quotes."""
    return re.sub(r"\\f[BIRP]|\\&|\"", "", line.replace("\\-", "-"))


def manual_page_options(page):
    """The options tagged in OPTIONS, and every option of SYNOPSIS and OPTIONS."""
    tagged, named = set(), set()
    section, after_tp = "", False
    for line in page.read_text(encoding="utf-8").splitlines():
        if line.startswith(".SH "):
            section = line[4:].strip().strip('"')
            continue
        text = roff_text(line)
        if section == "OPTIONS" and after_tp:
            tagged |= set(re.findall(OPTION, text))
        if section == "SYNOPSIS" or (section == "OPTIONS" and after_tp):
            named |= set(re.findall(OPTION, text))
        after_tp = line.startswith(".TP")
    return tagged, named


def usage_options(usage):
    """The options that docs/usage.md names under headings about options."""
    named, within, fenced = set(), False, False
    for line in usage.read_text(encoding="utf-8").splitlines():
        if line.startswith("```"):
            fenced = not fenced
        elif not fenced and re.match(r"#{1,2} ", line):
            within = "option" in line.lower()
            continue
        if within:
            named |= set(re.findall(OPTION, line))
    return named


def main():
    binary, source = sys.argv[1], Path(sys.argv[2])
    page, usage = source / "docs" / "qorvex.1", source / "docs" / "usage.md"
    options = help_options(binary)
    tagged, page_named = manual_page_options(page)
    usage_named = usage_options(usage)
    faults = []
    if not {"--help", "--version"} <= options:
        faults.append(f"--help names {sorted(options)}, not even --help and --version")
    for option in sorted(options):
        if option not in tagged:
            faults.append(f"--help names {option}; no .TP tag of the manual page's OPTIONS does")
        if option not in usage_named:
            faults.append(f"--help names {option}; docs/usage.md does not under its options headings")
    for option in sorted(page_named - options):
        faults.append(f"the manual page names {option}; --help does not")
    for fault in faults:
        print(f"FAIL: {fault}")
    print(f"documented_options: {len(options)} options of --help, {len(faults)} fault(s)")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
