#!/usr/bin/env python3
"""Exact colours in a PNG picture (8-bit RGB or RGBA, not interlaced).

png_colours.py count PICTURE RRGGBB...: prints, for each colour asked, the
colour and the number of its pixels.
png_colours.py rows PICTURE RRGGBB...: prints, from top to bottom, the
colours asked in the order of their runs of 6 pixels or more across a
row of the picture (a character is some 10 pixels wide), one line for each
band of 5 rows or more that shows the same order (rows of blocks or of
coloured blanks; letters make no such band).
Python's standard library only: the picture is unpacked with zlib.
"""
import struct
import sys
import zlib


def pixels(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit(f"{path}: not a PNG picture")
    pos, idat = 8, b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour_type, _, _, interlace = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    if depth != 8 or colour_type not in (2, 6) or interlace:
        sys.exit(f"{path}: only 8-bit RGB or RGBA pictures, not interlaced")
    step = 3 if colour_type == 2 else 4
    stride = width * step
    raw = zlib.decompress(idat)
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        row = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = row[i - step] if i >= step else 0
            up, corner = previous[i], previous[i - step] if i >= step else 0
            if kind == 1:
                row[i] = (row[i] + left) & 255
            elif kind == 2:
                row[i] = (row[i] + up) & 255
            elif kind == 3:
                row[i] = (row[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                row[i] = (row[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append([bytes(row[x:x + 3]).hex().upper() for x in range(0, stride, step)])
        previous = row
    return rows


def runs_across(row, colours):
    order, colour, length = [], None, 0
    for pixel in row + [None]:
        if pixel == colour:
            length += 1
            continue
        if colour in colours and length >= 6 and (not order or order[-1] != colour):
            order.append(colour)
        colour, length = pixel, 1
    return order


def main():
    mode, rows, colours = sys.argv[1], pixels(sys.argv[2]), [c.upper().lstrip("#") for c in sys.argv[3:]]
    if mode == "count":
        for colour in colours:
            print(colour, sum(row.count(colour) for row in rows))
        return
    band, height = [], 0
    for row in rows + [[]]:
        order = runs_across(row, set(colours))
        if order == band:
            height += 1
            continue
        if band and height >= 5:
            print(" ".join(band))
        band, height = order, 1


if __name__ == "__main__":
    main()
