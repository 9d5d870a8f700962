#!/usr/bin/env python3
"""Writes the program's icon for Windows from the one image of it.

  xpm_to_ico.py XPM_HEADER ICO_FILE

XPM_HEADER is src/qt/qorvex_icon_xpm.h: a 32 by 32 XPM whose colours are
among the 16 standard ones, "None" transparent. The .ico holds that image as
a 4-bit bitmap with the standard palette and its transparency mask, which is
what the program's resource file (src/win32ui/qorvex.rc) embeds.
"""
import re
import struct
import sys

# The 16 colours of the standard VGA palette, in their usual order.
PALETTE = [
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
]


def read_xpm(path):
    strings = re.findall(r'"([^"]*)"', open(path, encoding="ascii").read())
    width, height, colours, per_pixel = map(int, strings[0].split())
    table = {}
    for entry in strings[1:1 + colours]:
        value = entry.split()[-1]
        table[entry[:per_pixel]] = None if value == "None" else PALETTE.index(int(value[1:], 16))
    rows = [[table[row[i:i + per_pixel]] for i in range(0, width * per_pixel, per_pixel)]
            for row in strings[1 + colours:1 + colours + height]]
    return width, height, rows


def ico(width, height, rows):
    xor = b""
    mask = b""
    for row in reversed(rows):  # bitmaps are stored bottom-up
        pixels = [0 if p is None else p for p in row]
        xor += bytes((pixels[i] << 4) | pixels[i + 1] for i in range(0, width, 2))
        bits = "".join("1" if p is None else "0" for p in row)
        mask += int(bits, 2).to_bytes(width // 8, "big").ljust(4 * ((width + 31) // 32), b"\0")
    palette = b"".join(struct.pack("<BBBB", c & 0xFF, (c >> 8) & 0xFF, c >> 16, 0) for c in PALETTE)
    header = struct.pack("<IiiHHIIiiII", 40, width, height * 2, 1, 4, 0, len(xor) + len(mask),
                         0, 0, 16, 0)
    image = header + palette + xor + mask
    return (struct.pack("<HHH", 0, 1, 1) +
            struct.pack("<BBBBHHII", width, height, 16, 0, 1, 4, len(image), 6 + 16) + image)


def main():
    width, height, rows = read_xpm(sys.argv[1])
    with open(sys.argv[2], "wb") as out:
        out.write(ico(width, height, rows))


if __name__ == "__main__":
    main()
