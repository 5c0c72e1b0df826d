#!/usr/bin/env python3
"""Writes the Windows icon orvcfg.ico from the PNG sizes of packaging/icons.

The sizes up to 64 px are stored as 32-bit bitmaps (every Windows version and
every icon reader takes those), the 256 px one as the PNG itself, as Windows
stores its large icons. Run after packaging/icons/render.sh; the .ico is kept
in the repository so that building needs no Python and no image tools.
Standard library only: the PNGs are 8-bit RGBA, non-interlaced (what
rsvg-convert writes), and anything else is refused.
"""
import pathlib
import struct
import sys
import zlib

HERE = pathlib.Path(__file__).resolve().parent
ICONS = HERE.parent / "icons"
BITMAP_SIZES = (16, 24, 32, 48, 64)
PNG_SIZES = (256,)


def png_rgba(data):
    """Decodes an 8-bit RGBA non-interlaced PNG into (width, height, rows of RGBA bytes)."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG file")
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        elif kind == b"IEND":
            break
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour != 6 or interlace != 0:
        raise ValueError("only 8-bit RGBA non-interlaced PNGs are taken")
    raw = zlib.decompress(idat)
    stride = width * 4
    rows, previous, pos = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[pos], bytearray(raw[pos + 1:pos + 1 + stride])
        pos += 1 + stride
        for i in range(stride):
            left = line[i - 4] if i >= 4 else 0
            up = previous[i]
            corner = previous[i - 4] if i >= 4 else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                predictor = left if pa <= pb and pa <= pc else up if pb <= pc else corner
                line[i] = (line[i] + predictor) & 0xFF
            elif kind != 0:
                raise ValueError("unknown PNG row filter %d" % kind)
        rows.append(bytes(line))
        previous = line
    return width, height, rows


def bitmap_image(width, height, rows):
    """The icon image as a DIB: header, BGRA pixels bottom-up, then the 1-bit AND mask."""
    header = struct.pack("<IiiHHIIiiII", 40, width, height * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    pixels = bytearray()
    for row in reversed(rows):
        for x in range(width):
            r, g, b, a = row[4 * x:4 * x + 4]
            pixels += bytes((b, g, r, a))
    # The mask marks fully transparent pixels; rows are padded to 32 bits.
    mask = bytearray()
    mask_stride = ((width + 31) // 32) * 4
    for row in reversed(rows):
        line = bytearray(mask_stride)
        for x in range(width):
            if row[4 * x + 3] == 0:
                line[x // 8] |= 0x80 >> (x % 8)
        mask += line
    return header + bytes(pixels) + bytes(mask)


def main():
    images = []
    for size in BITMAP_SIZES + PNG_SIZES:
        data = (ICONS / ("ru.volmar.orvcfg-%d.png" % size)).read_bytes()
        width, height, rows = png_rgba(data)
        if (width, height) != (size, size):
            raise ValueError("ru.volmar.orvcfg-%d.png is %dx%d" % (size, width, height))
        images.append((size, data if size in PNG_SIZES else bitmap_image(width, height, rows)))
    out = bytearray(struct.pack("<HHH", 0, 1, len(images)))
    offset = 6 + 16 * len(images)
    for size, image in images:
        dimension = size if size < 256 else 0  # 0 stands for 256
        out += struct.pack("<BBBBHHII", dimension, dimension, 0, 0, 1, 32, len(image), offset)
        offset += len(image)
    for _, image in images:
        out += image
    target = HERE / "orvcfg.ico"
    target.write_bytes(bytes(out))
    print("%s: %s px" % (target, ", ".join(str(size) for size, _ in images)))


if __name__ == "__main__":
    sys.exit(main())
