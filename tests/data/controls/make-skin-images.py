#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Draws the pictures of the fixture skin in skin/ (solid colours, so tests can tell frames apart
by one pixel). The colours must match tests/ui/controls/FixtureSkin.h. Run from this folder."""

import struct
import zlib

N = (220, 40, 40)     # normal
NC = (120, 20, 20)    # normal, checked
P = (40, 180, 40)     # pressed
PC = (20, 90, 20)     # pressed, checked
D = (128, 128, 128)   # disabled
F = (200, 200, 40)    # focused
H = (40, 40, 220)     # hover
KEY = (255, 0, 255)   # the outline key colour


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


def strip(path, frame_width, height, colours):
    png(path, frame_width * len(colours), height, lambda x, y: colours[x // frame_width])


def solid(path, width, height, colour):
    png(path, width, height, lambda x, y: colour)


def corner(path, width, height, colour, key_at):
    """A frame corner whose outermost pixels (a three-step staircase) are the key colour."""
    def pixel(x, y):
        cx = x if "left" in key_at else width - 1 - x
        cy = y if "top" in key_at else height - 1 - y
        return KEY if cx + cy < 3 else colour
    png(path, width, height, pixel)


strip("skin/push.png", 30, 20, [N, P, H])
strip("skin/push31.png", 30, 20, [N, P, D, F, H])
strip("skin/check.png", 30, 16, [N, NC, P, PC])
strip("skin/close.png", 28, 20, [(250, 120, 0), (150, 70, 0), (255, 200, 0)])
solid("skin/icon.png", 16, 16, (0, 128, 255))

corner("skin/caption-left.png", 12, 24, (10, 60, 120), "top left")
solid("skin/caption-mid.png", 4, 24, (20, 80, 140))
corner("skin/caption-right.png", 12, 24, (30, 90, 150), "top right")
solid("skin/border-left.png", 3, 4, (50, 50, 50))
png("skin/background.png", 4, 4, lambda x, y: (235, 240, 245) if x < 2 else (225, 230, 235))
solid("skin/border-right.png", 3, 4, (60, 60, 60))
corner("skin/bottom-left.png", 12, 5, (70, 70, 70), "bottom left")
solid("skin/bottom-mid.png", 4, 5, (80, 80, 80))
corner("skin/bottom-right.png", 12, 5, (90, 90, 90), "bottom right")

solid("skin/progress-frame.png", 10, 10, (100, 100, 100))
solid("skin/progress-step.png", 5, 6, (255, 140, 0))
png("skin/progress-tile.png", 4, 6, lambda x, y: (255, 140, 0) if x < 2 else (255, 220, 0))

solid("skin/channel.png", 20, 4, (90, 90, 160))
strip("skin/thumb.png", 12, 16, [N, P, H])
strip("skin/thumb4.png", 12, 16, [N, P, D, H])
