#!/usr/bin/env python3
"""Draws the program's icon (a speech bubble on a rounded square) and writes ui/resources/app_icon.ico
(PNG images of 16, 24, 32, 48, 64 and 256 pixels) and the same drawing as ui/resources/images/app_icon.svg."""
import math
import os
import struct
import zlib

BACK = (29, 120, 116)
FRONT = (255, 255, 255)
ACCENT = (244, 162, 89)


def inside(x, y):
    """Colour at unit coordinates (0..1), or None outside the icon."""
    # Rounded square.
    r = 0.18
    cx = min(max(x, r), 1 - r)
    cy = min(max(y, r), 1 - r)
    if (x - cx) ** 2 + (y - cy) ** 2 > r * r:
        return None
    # Speech bubble: an ellipse with a tail at the lower left.
    ex, ey, ea, eb = 0.5, 0.45, 0.32, 0.24
    in_bubble = ((x - ex) / ea) ** 2 + ((y - ey) / eb) ** 2 <= 1
    # Tail: triangle (0.27,0.58) (0.22,0.82) (0.45,0.66).
    def sign(p1, p2, p3):
        return (p1[0] - p3[0]) * (p2[1] - p3[1]) - (p2[0] - p3[0]) * (p1[1] - p3[1])
    p = (x, y)
    a, b, c = (0.27, 0.58), (0.22, 0.82), (0.45, 0.66)
    d1, d2, d3 = sign(p, a, b), sign(p, b, c), sign(p, c, a)
    in_tail = not ((d1 < 0 or d2 < 0 or d3 < 0) and (d1 > 0 or d2 > 0 or d3 > 0))
    if in_bubble or in_tail:
        # Three dots inside the bubble.
        for dx in (0.36, 0.5, 0.64):
            if (x - dx) ** 2 + (y - 0.45) ** 2 <= 0.045 ** 2:
                return ACCENT
        return FRONT
    return BACK


def render(size, samples=4):
    rows = []
    for py in range(size):
        row = bytearray()
        for px in range(size):
            acc = [0, 0, 0, 0]
            for sy in range(samples):
                for sx in range(samples):
                    colour = inside((px + (sx + 0.5) / samples) / size, (py + (sy + 0.5) / samples) / size)
                    if colour:
                        acc[0] += colour[0]
                        acc[1] += colour[1]
                        acc[2] += colour[2]
                        acc[3] += 255
            n = samples * samples
            alpha = acc[3] // n
            if alpha:
                row += bytes((acc[0] * 255 // acc[3], acc[1] * 255 // acc[3], acc[2] * 255 // acc[3], alpha))
            else:
                row += bytes(4)
        rows.append(bytes(row))
    return rows


def png(size, rows):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    raw = b"".join(b"\x00" + r for r in rows)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "ui", "resources")
    sizes = [16, 24, 32, 48, 64, 256]
    images = [png(s, render(s)) for s in sizes]
    header = struct.pack("<HHH", 0, 1, len(sizes))
    offset = 6 + 16 * len(sizes)
    entries = b""
    for s, data in zip(sizes, images):
        entries += struct.pack("<BBBBHHII", s % 256, s % 256, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    with open(os.path.join(root, "app_icon.ico"), "wb") as f:
        f.write(header + entries + b"".join(images))
    svg = """<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100" width="256" height="256">
  <rect width="100" height="100" rx="18" fill="#1d7874"/>
  <ellipse cx="50" cy="45" rx="32" ry="24" fill="#ffffff"/>
  <polygon points="27,58 22,82 45,66" fill="#ffffff"/>
  <circle cx="36" cy="45" r="4.5" fill="#f4a259"/>
  <circle cx="50" cy="45" r="4.5" fill="#f4a259"/>
  <circle cx="64" cy="45" r="4.5" fill="#f4a259"/>
</svg>
"""
    with open(os.path.join(root, "images", "app_icon.svg"), "w") as f:
        f.write(svg)


if __name__ == "__main__":
    main()
