#!/usr/bin/env python3
"""Draws the pictures of the call pop-ups, the communications window and its dial pad:

ui/resources/presence/avatar_group.png, avatar_vudevo.png   64 px avatars of a group and of a Vu Devo room
ui/resources/windows/Notifications/reply_<kind>_{normal,hover}.svg   the answers to a call (video, no_video, audio,
                                                                     chat, reject) and the pop-up's close cross
                                                                     (ignore)
ui/resources/windows/CommunicationsWindow/Dialpad/dp<key>_{normal,hover}.svg   the twelve dial-pad keys
ui/resources/windows/CommunicationsWindow/Dialpad/dialpad_display_bg.png       the display strip (a border image)

Same style as the other pictures of the program: flat shapes, the theme's grey, green, red and orange. Run it from
anywhere; it rewrites the files."""
import importlib.util
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, "..", "ui", "resources")

found = importlib.util.spec_from_file_location("controls", os.path.join(HERE, "make-control-images.py"))
controls = importlib.util.module_from_spec(found)
found.loader.exec_module(controls)
write_png = controls.write_png
rounded_box = controls.rounded_box

GREY = (0x9a, 0xa3, 0xad, 255)
LIGHT = (0xdf, 0xe3, 0xe8, 255)
ORANGE = (0xf7, 0x8f, 0x1e, 255)


def in_circle(x, y, cx, cy, r):
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def person(x, y, cx, head_y, scale):
    """A head and shoulders centred on cx."""
    if in_circle(x, y, cx, head_y, 0.12 * scale):
        return True
    shoulders_y = head_y + 0.36 * scale
    return (x - cx) ** 2 / (0.26 * scale) ** 2 + (y - shoulders_y) ** 2 / (0.2 * scale) ** 2 <= 1 and y <= shoulders_y + 0.2 * scale


def avatar_group(x, y):
    if not in_circle(x, y, 0.5, 0.5, 0.5):
        return None
    # The one in front, with a light rim that keeps the two behind apart from it.
    if person(x, y, 0.5, 0.50, 0.9):
        return (0x84, 0x8e, 0x99, 255)
    if person(x, y, 0.5, 0.50, 1.05):
        return LIGHT
    if person(x, y, 0.30, 0.38, 0.75) or person(x, y, 0.70, 0.38, 0.75):
        return (0xb4, 0xbb, 0xc3, 255)
    return LIGHT


def avatar_vudevo(x, y):
    if not in_circle(x, y, 0.5, 0.5, 0.5):
        return None
    # A camera over a table of three.
    if rounded_box(x, y, 0.28, 0.26, 0.62, 0.50, 0.05):
        return ORANGE
    lens = [(0.62, 0.38), (0.76, 0.28), (0.76, 0.48)]
    if controls.in_triangle(x, y, *lens):
        return ORANGE
    for cx in (0.32, 0.5, 0.68):
        if in_circle(x, y, cx, 0.64, 0.06) or rounded_box(x, y, cx - 0.08, 0.70, cx + 0.08, 0.80, 0.04):
            return GREY
    return LIGHT


def display_background(x, y):
    if rounded_box(x, y, 0.0, 0.0, 1.0, 1.0, 0.2):
        if not rounded_box(x, y, 0.04, 0.06, 0.96, 0.94, 0.18):
            return (0xcc, 0xcc, 0xcc, 255)
        return (0xfa, 0xfa, 0xfa, 255)
    return None


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as out:
        out.write(text)


def svg(size, body):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 32 32">%s</svg>\n'
            % (size, size, body))


HANDSET = ('<path d="M9 7c1-1 2.5-1 3.2 0l2 2.8c.6.8.4 2-.3 2.6l-1.4 1.2c.9 2 2.7 3.8 4.7 4.7l1.2-1.4c.6-.7 1.8-.9 '
           '2.6-.3l2.8 2c1 .7 1 2.2 0 3.2l-1.6 1.6c-1.4 1.4-3.6 1.6-5.3.6C12.6 22 10 19.4 8 16.1c-1-1.7-.8-3.9.6-5.3z" '
           'fill="#fff"/>')
CAMERA = '<rect x="7" y="11" width="13" height="10" rx="2" fill="#fff"/><path d="M21 14l5-3v10l-5-3z" fill="#fff"/>'
BUBBLE = ('<path d="M8 9h16a2 2 0 0 1 2 2v8a2 2 0 0 1-2 2h-9l-5 4v-4H8a2 2 0 0 1-2-2v-8a2 2 0 0 1 2-2z" '
          'fill="#fff"/>')
STRIKE = '<path d="M8 8l16 16" stroke="#fff" stroke-width="2.4" stroke-linecap="round"/>'


def reply_images():
    folder = os.path.join(ROOT, "windows", "Notifications")
    kinds = {
        "video": ("#7ac043", "#8ed455", CAMERA),
        "no_video": ("#7ac043", "#8ed455", CAMERA + STRIKE),
        "audio": ("#7ac043", "#8ed455", HANDSET),
        "chat": ("#f78f1e", "#f9a645", BUBBLE),
        "reject": ("#c00000", "#d92b2b", '<g transform="rotate(135 16 16)">' + HANDSET + '</g>'),
    }
    for kind, (normal, hover, glyph) in kinds.items():
        for state, colour in (("normal", normal), ("hover", hover)):
            body = '<circle cx="16" cy="16" r="15" fill="%s"/>%s' % (colour, glyph)
            write(os.path.join(folder, "reply_%s_%s.svg" % (kind, state)), svg(32, body))
    for state, colour in (("normal", "#8a8a8a"), ("hover", "#000000")):
        body = '<path d="M2 2L30 30M30 2L2 30" stroke="%s" stroke-width="5" stroke-linecap="round"/>' % colour
        write(os.path.join(folder, "reply_ignore_%s.svg" % state), svg(8, body))


def dialpad_images():
    folder = os.path.join(ROOT, "windows", "CommunicationsWindow", "Dialpad")
    letters = {"2": "ABC", "3": "DEF", "4": "GHI", "5": "JKL", "6": "MNO", "7": "PQRS", "8": "TUV", "9": "WXYZ",
               "0": "+"}
    keys = [str(d) for d in range(10)] + ["star", "hash"]
    for key in keys:
        label = {"star": "*", "hash": "#"}.get(key, key)
        for state, colour in (("normal", "#4e4e4e"), ("hover", "#f78f1e")):
            small = letters.get(key, "")
            y = 21 if small else 24
            text = ('<text x="26" y="%d" font-family="Arial" font-size="%d" text-anchor="middle" fill="%s">%s</text>'
                    % (y if label != "*" else 28, 18 if label != "*" else 24, colour, label))
            if small:
                text += ('<text x="26" y="31" font-family="Arial" font-size="7" letter-spacing="1" '
                         'text-anchor="middle" fill="#8a8a8a">%s</text>' % small)
            write(os.path.join(folder, "dp%s_%s.svg" % (key, state)),
                  '<svg xmlns="http://www.w3.org/2000/svg" width="52" height="35" viewBox="0 0 52 35">%s</svg>\n'
                  % text)
    write_png(os.path.join(folder, "dialpad_display_bg.png"), 40, display_background)


def main():
    write_png(os.path.join(ROOT, "presence", "avatar_group.png"), 64, avatar_group)
    write_png(os.path.join(ROOT, "presence", "avatar_vudevo.png"), 64, avatar_vudevo)
    reply_images()
    dialpad_images()


if __name__ == "__main__":
    main()
