#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Draws the pictures of the shooting panel's fixture skin in skin/: solid colours in sizes that
differ, so that one pixel tells which picture was drawn where. The colours and sizes must match
tests/ui/photos/ShootBarPaintTest.cpp. Run from this folder."""

import struct
import zlib


def png(path, width, height, pixel):
    rows = b"".join(
        b"\x00" + b"".join(bytes(pixel(x, y)) + b"\xff" for x in range(width))
        for y in range(height))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                  chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def solid(path, width, height, colour):
    png(path, width, height, lambda x, y: colour)


solid("skin/digit3.png", 24, 30, (200, 0, 0))
solid("skin/digit2.png", 22, 30, (0, 160, 0))
solid("skin/digit1.png", 16, 26, (0, 0, 200))
solid("skin/cell.png", 40, 40, (250, 200, 0))
for shots, colour in enumerate([(90, 90, 90), (0, 200, 200), (200, 0, 200), (120, 60, 0),
                                (255, 120, 120)]):
    solid("skin/shots%d.png" % shots, 60, 20, colour)
# Top edge: two columns for each end and one in the middle.
png("skin/top.png", 5, 3,
    lambda x, y: [(255, 0, 0), (255, 0, 0), (0, 255, 0), (0, 0, 255), (0, 0, 255)][x])
