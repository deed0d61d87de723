#!/usr/bin/env python3
"""Draws the page icons of the preferences as 20 px PNG files:
ui/resources/windows/MainWindow/settings_<page>_{normal,list_active,list_normal}.png for the pages general, media,
incomingcalls, outgoingcalls, voicemail, services, extensions and advanced. "normal" is the white glyph of the page
selector (on its dark bar), "list_active" the orange one of the open page in the page list, "list_normal" the dark
grey one of the other pages. Uses the drawing helpers of make-control-images.py. Run it from anywhere; it rewrites
the files."""
import importlib.util
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
_spec = importlib.util.spec_from_file_location("control_images", os.path.join(HERE, "make-control-images.py"))
images = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(images)

write_png = images.write_png
rounded_box = images.rounded_box
near_segment = images.near_segment
in_triangle = images.in_triangle

COLOURS = {
    "normal": (255, 255, 255, 255),
    "list_active": (247, 143, 30, 255),
    "list_normal": (69, 69, 69, 255),
}


def ring(x, y, cx, cy, inner, outer):
    d = math.hypot(x - cx, y - cy)
    return inner <= d <= outer


def glyph_general(x, y):
    # A cog: a ring with eight teeth.
    d = math.hypot(x - 0.5, y - 0.5)
    if 0.13 <= d <= 0.3:
        return True
    if 0.28 <= d <= 0.42:
        angle = math.atan2(y - 0.5, x - 0.5)
        return abs(((angle / (2 * math.pi / 8)) % 1.0) - 0.5) < 0.2
    return False


def glyph_media(x, y):
    # A microphone on its stand.
    if rounded_box(x, y, 0.38, 0.1, 0.62, 0.56, 0.12):
        return True
    d = math.hypot(x - 0.5, y - 0.48)
    if 0.22 <= d <= 0.29 and y > 0.48:
        return True
    return near_segment(x, y, 0.5, 0.76, 0.5, 0.88, 0.035) or near_segment(x, y, 0.36, 0.9, 0.64, 0.9, 0.035)


def handset(x, y):
    if rounded_box(x, y, 0.12, 0.42, 0.3, 0.6, 0.06) or rounded_box(x, y, 0.48, 0.78, 0.66, 0.94, 0.06):
        return True
    d = math.hypot(x - 0.14, y - 0.92)
    return 0.34 <= d <= 0.46 and x > 0.16 and y < 0.9


def glyph_incoming(x, y):
    # The handset with an arrow coming in from the top right.
    if handset(x, y):
        return True
    return (near_segment(x, y, 0.9, 0.1, 0.58, 0.42, 0.045) or near_segment(x, y, 0.56, 0.44, 0.56, 0.2, 0.045)
            or near_segment(x, y, 0.56, 0.44, 0.8, 0.44, 0.045))


def glyph_outgoing(x, y):
    # The handset with an arrow going out to the top right.
    if handset(x, y):
        return True
    return (near_segment(x, y, 0.56, 0.44, 0.88, 0.12, 0.045) or near_segment(x, y, 0.9, 0.1, 0.9, 0.34, 0.045)
            or near_segment(x, y, 0.9, 0.1, 0.66, 0.1, 0.045))


def glyph_voicemail(x, y):
    # Two reels joined by a bar.
    return (ring(x, y, 0.28, 0.5, 0.08, 0.17) or ring(x, y, 0.72, 0.5, 0.08, 0.17)
            or near_segment(x, y, 0.28, 0.65, 0.72, 0.65, 0.04))


def glyph_services(x, y):
    # Four tiles.
    for cx in (0.14, 0.54):
        for cy in (0.14, 0.54):
            if rounded_box(x, y, cx, cy, cx + 0.32, cy + 0.32, 0.06):
                return True
    return False


def glyph_extensions(x, y):
    # A puzzle piece: a square with a knob on the right and a notch at the top.
    body = rounded_box(x, y, 0.14, 0.24, 0.7, 0.86, 0.05)
    knob = math.hypot(x - 0.76, y - 0.55) <= 0.12
    notch = math.hypot(x - 0.42, y - 0.22) <= 0.11
    return (body or knob) and not notch


def glyph_advanced(x, y):
    # Three sliders.
    for row, knob in ((0.22, 0.66), (0.5, 0.3), (0.78, 0.56)):
        if near_segment(x, y, 0.1, row, 0.9, row, 0.035):
            return True
        if rounded_box(x, y, knob - 0.08, row - 0.1, knob + 0.08, row + 0.1, 0.04):
            return True
    return False


PAGES = {
    "general": glyph_general,
    "media": glyph_media,
    "incomingcalls": glyph_incoming,
    "outgoingcalls": glyph_outgoing,
    "voicemail": glyph_voicemail,
    "services": glyph_services,
    "extensions": glyph_extensions,
    "advanced": glyph_advanced,
}


def painted(glyph, colour):
    def pixel(x, y):
        return colour if glyph(x, y) else None
    return pixel


def main():
    folder = os.path.join(images.ROOT, "windows", "MainWindow")
    for page, glyph in PAGES.items():
        for state, colour in COLOURS.items():
            write_png(os.path.join(folder, "settings_%s_%s.png" % (page, state)), 20, painted(glyph, colour))


if __name__ == "__main__":
    main()
