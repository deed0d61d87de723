#!/usr/bin/env python3
"""Draws the pictures of the control library and the communication buttons as PNG files:
ui/resources/controls/CheckBox/checkbox_{0,1}.png (16 px), ui/resources/components/VolumeSlider/volume_{normal,muted}.png
(12 px) and ui/resources/windows/MainWindow/<name>_{normal,hover,active,active_hover}.png (32 px) for the actions call,
vexa_call, videocall, chat and webcollab. Run it from anywhere; it rewrites the files."""
import math
import os
import struct
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "ui", "resources")


def write_png(path, size, pixel, samples=4):
    """pixel(x, y) -> (r, g, b, a) or None for unit coordinates 0..1; supersampled."""
    rows = []
    for py in range(size):
        row = bytearray([0])
        for px in range(size):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(samples):
                for sx in range(samples):
                    c = pixel((px + (sx + 0.5) / samples) / size, (py + (sy + 0.5) / samples) / size)
                    if c:
                        a = c[3] / 255.0
                        acc[0] += c[0] * a
                        acc[1] += c[1] * a
                        acc[2] += c[2] * a
                        acc[3] += a
            n = samples * samples
            if acc[3] > 0:
                row += bytes((int(acc[0] / acc[3]), int(acc[1] / acc[3]), int(acc[2] / acc[3]), int(255 * acc[3] / n)))
            else:
                row += bytes(4)
        rows.append(bytes(row))

    def chunk(kind, data):
        c = struct.pack(">I", len(data)) + kind + data
        return c + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + chunk(b"IEND", b"")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(png)


def rounded_box(x, y, x0, y0, x1, y1, r):
    cx = min(max(x, x0 + r), x1 - r)
    cy = min(max(y, y0 + r), y1 - r)
    return x0 <= x <= x1 and y0 <= y <= y1 and (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def near_segment(x, y, ax, ay, bx, by, width):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
    return (x - ax - t * dx) ** 2 + (y - ay - t * dy) ** 2 <= width * width


def in_triangle(x, y, a, b, c):
    def s(p, q, r):
        return (p[0] - r[0]) * (q[1] - r[1]) - (q[0] - r[0]) * (p[1] - r[1])
    d1, d2, d3 = s((x, y), a, b), s((x, y), b, c), s((x, y), c, a)
    return not ((d1 < 0 or d2 < 0 or d3 < 0) and (d1 > 0 or d2 > 0 or d3 > 0))


# ---- check box -------------------------------------------------------------------------------------------------
BORDER = (110, 120, 130, 255)
FILL = (255, 255, 255, 255)
CHECKED = (29, 120, 116, 255)


def checkbox(checked):
    def pixel(x, y):
        outer = rounded_box(x, y, 0.06, 0.06, 0.94, 0.94, 0.16)
        inner = rounded_box(x, y, 0.14, 0.14, 0.86, 0.86, 0.1)
        if not outer:
            return None
        if checked:
            if near_segment(x, y, 0.27, 0.52, 0.44, 0.69, 0.07) or near_segment(x, y, 0.44, 0.69, 0.74, 0.33, 0.07):
                return FILL
            return CHECKED
        return FILL if inner else BORDER
    return pixel


# ---- speaker ---------------------------------------------------------------------------------------------------
SPEAKER = (70, 80, 90, 255)


def speaker(muted):
    def pixel(x, y):
        if rounded_box(x, y, 0.08, 0.36, 0.3, 0.64, 0.03) or in_triangle(x, y, (0.22, 0.5), (0.55, 0.12), (0.55, 0.88)):
            return SPEAKER
        if muted:
            if near_segment(x, y, 0.66, 0.34, 0.94, 0.66, 0.06) or near_segment(x, y, 0.66, 0.66, 0.94, 0.34, 0.06):
                return (190, 50, 50, 255)
            return None
        for radius in (0.2, 0.36):
            d = math.hypot(x - 0.55, y - 0.5)
            if abs(d - radius) <= 0.05 and x > 0.6 and abs(y - 0.5) < 0.75 * (x - 0.55) + 0.05:
                return SPEAKER
        return None
    return pixel


# ---- communication glyphs (unit square) -------------------------------------------------------------------------
def glyph_call(x, y):
    # A handset: two ear pieces joined by an arc.
    if rounded_box(x, y, 0.18, 0.16, 0.38, 0.36, 0.07) or rounded_box(x, y, 0.62, 0.62, 0.84, 0.82, 0.07):
        return True
    d = math.hypot(x - 0.22, y - 0.78)
    return 0.38 <= d <= 0.52 and x > 0.24 and y < 0.76


def glyph_vexa_call(x, y):
    # The handset with a small satellite dot: a call over the internet service.
    if glyph_call(x * 1.15, y * 1.15 - 0.12):
        return True
    return math.hypot(x - 0.8, y - 0.2) <= 0.1


def glyph_videocall(x, y):
    return rounded_box(x, y, 0.12, 0.3, 0.64, 0.7, 0.06) or in_triangle(x, y, (0.6, 0.5), (0.88, 0.3), (0.88, 0.7))


def glyph_chat(x, y):
    bubble = ((x - 0.5) / 0.36) ** 2 + ((y - 0.45) / 0.27) ** 2 <= 1
    tail = in_triangle(x, y, (0.3, 0.6), (0.22, 0.86), (0.48, 0.68))
    return bubble or tail


def glyph_webcollab(x, y):
    frame = rounded_box(x, y, 0.12, 0.18, 0.88, 0.68, 0.05)
    screen = rounded_box(x, y, 0.18, 0.24, 0.82, 0.62, 0.02)
    stand = rounded_box(x, y, 0.44, 0.68, 0.56, 0.78, 0.0) or rounded_box(x, y, 0.3, 0.78, 0.7, 0.84, 0.02)
    arrow = in_triangle(x, y, (0.5, 0.3), (0.36, 0.46), (0.64, 0.46)) or rounded_box(x, y, 0.46, 0.44, 0.54, 0.56, 0.0)
    return (frame and not screen) or stand or arrow


STATES = {
    "normal": (90, 101, 112, 255),
    "hover": (45, 54, 64, 255),
    "active": (255, 255, 255, 255),
    "active_hover": (235, 245, 244, 255),
}


def button_picture(glyph, colour):
    def pixel(x, y):
        # A margin of a fifth around the glyph.
        u, v = (x - 0.2) / 0.6, (y - 0.2) / 0.6
        if 0 <= u <= 1 and 0 <= v <= 1 and glyph(u, v):
            return colour
        return None
    return pixel


def main():
    write_png(os.path.join(ROOT, "controls", "CheckBox", "checkbox_0.png"), 16, checkbox(False))
    write_png(os.path.join(ROOT, "controls", "CheckBox", "checkbox_1.png"), 16, checkbox(True))
    write_png(os.path.join(ROOT, "components", "VolumeSlider", "volume_normal.png"), 12, speaker(False))
    write_png(os.path.join(ROOT, "components", "VolumeSlider", "volume_muted.png"), 12, speaker(True))
    glyphs = {
        "call": glyph_call,
        "vexa_call": glyph_vexa_call,
        "videocall": glyph_videocall,
        "chat": glyph_chat,
        "webcollab": glyph_webcollab,
    }
    for name, glyph in glyphs.items():
        for state, colour in STATES.items():
            write_png(os.path.join(ROOT, "windows", "MainWindow", "%s_%s.png" % (name, state)), 32,
                      button_picture(glyph, colour))


if __name__ == "__main__":
    main()
