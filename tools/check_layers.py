#!/usr/bin/env python3
"""Checks that includes in src/ only go down the layers of docs/design.md's Layout.

Usage: tools/check_layers.py [ROOT]   (ROOT: the repository, default: this script's)

Fails (exit status 1, one line per fault) when a file includes a header of a
later layer or of a layer beside its own, when a file of the core includes a
header that is not the C++ standard library's or the compiler's vector
intrinsics (an OS or Qt header), when src/
holds a folder that no layer names, or when the Layout table of docs/design.md
no longer lists the layers in the order below.
"""

import re
import sys
from pathlib import Path

# From the bottom up; folders in one entry stand beside each other (one
# implementation of the boundary, or one front end, per operating system)
# and may not include each other.
LAYERS = [
    ["platform"],
    ["text"],
    ["messages"],
    ["channels"],
    ["settings"],
    ["run"],
    ["formats"],
    ["directories"],
    ["posix", "win32"],
    ["console"],
    ["qt", "win32ui"],
    ["main.cpp"],
]
CORE = {"platform", "text", "messages", "channels", "settings", "run", "formats", "directories"}

# The document whose "## Layout" table lists the layers for the reader.
DESIGN = "docs/design.md"

# The headers of the C++ standard library (C++20), the only ones with angle
# brackets that the core may include.
STANDARD_HEADERS = set("""
algorithm any array atomic barrier bit bitset charconv chrono codecvt compare complex concepts
condition_variable coroutine deque exception execution filesystem format forward_list fstream
functional future initializer_list iomanip ios iosfwd iostream istream iterator latch limits list
locale map memory memory_resource mutex new numbers numeric optional ostream queue random ranges
ratio regex scoped_allocator semaphore set shared_mutex source_location span sstream stack
stdexcept stop_token streambuf string string_view syncstream system_error thread tuple
type_traits typeindex typeinfo unordered_map unordered_set utility valarray variant vector version
cassert cctype cerrno cfenv cfloat cinttypes climits clocale cmath csetjmp csignal cstdarg cstddef
cstdint cstdio cstdlib cstring ctime cuchar cwchar cwctype
""".split())

# The compiler's own vector intrinsics: neither an OS nor a Qt header, and
# portable across the systems (the block scan of text/ uses them, behind a
# check of the processor).
STANDARD_HEADERS |= {"immintrin.h"}

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
RANK = {folder: rank for rank, group in enumerate(LAYERS) for folder in group}


def layer_of(path, src):
    """The layer a file of src/ belongs to: its folder, or main.cpp for the files
    directly in src/ (the main of each system and what the mains share)."""
    parts = path.relative_to(src).parts
    return parts[0] if len(parts) > 1 else "main.cpp"


def include_faults(path, src):
    layer = layer_of(path, src)
    faults = []
    text = path.read_text(encoding="utf-8", errors="replace")
    for number, line in enumerate(text.splitlines(), 1):
        match = INCLUDE.match(line)
        if not match:
            continue
        bracket, header = match.groups()
        where = f"{path.relative_to(src.parent)}:{number}"
        if bracket == "<":
            if layer in CORE and header not in STANDARD_HEADERS:
                faults.append(f"{where}: the core ({layer}/) includes <{header}>, "
                              "which is not a C++ standard header")
            continue
        if "/" not in header:
            continue  # a header beside the file, of its own layer
        target = header.split("/")[0]
        if target not in RANK or target == "main.cpp":
            faults.append(f'{where}: includes "{header}", which is no header of src/')
        elif target != layer and RANK[target] >= RANK[layer]:
            relation = "beside" if RANK[target] == RANK[layer] else "above"
            faults.append(f'{where}: {layer}/ includes "{header}" of {target}/, '
                          f"a layer {relation} its own")
    return faults


def layout_faults(root):
    """The folders of the Layout table of docs/design.md must come in the order of LAYERS."""
    design = (root / DESIGN).read_text(encoding="utf-8")
    section = design.split("## Layout", 1)[-1].split("\n## ", 1)[0]
    listed = re.findall(r"^\| `src/([^`/]+)/?` \|", section, re.MULTILINE)
    expected = [folder for group in LAYERS for folder in group if folder in listed]
    if not listed or listed != expected:
        return [f"{DESIGN}: the Layout table lists {listed}; tools/check_layers.py "
                f"has them in the order {expected}"]
    return []


def check(root):
    src = root / "src"
    faults = layout_faults(root)
    for entry in sorted(src.iterdir()):
        if entry.is_dir() and entry.name not in RANK:
            faults.append(f"src/{entry.name}: no layer of tools/check_layers.py names it")
    for path in sorted(src.rglob("*")):
        if path.suffix in {".h", ".cpp"} and layer_of(path, src) in RANK:
            faults.extend(include_faults(path, src))
    return faults


def main():
    root = Path(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent)
    faults = check(root)
    for fault in faults:
        print(fault)
    if faults:
        print(f"check_layers: {len(faults)} fault(s); the layers are in {DESIGN}, \"Layout\"")
        return 1
    print("check_layers: every include goes down the layers")
    return 0


if __name__ == "__main__":
    sys.exit(main())
