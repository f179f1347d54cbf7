#!/usr/bin/env python3
"""Draws the time-stamp program's pictures into touch/pictures/ (XPM, and the icon as PNG).

Run from anywhere: tools/make_touch_pictures.py. It shares the canvas, the disabled look and
the writers with make_pictures.py, and the maker's logo and the door with the search program.
"""

import os

import make_pictures as mp
from make_pictures import BLACK, GRAY, MAROON, NAVY, RED, SILVER, TEAL, WHITE, YELLOW, BLUE, GREEN


def clock_picture(size=16):
    """A clock face showing ten past two."""
    p = mp.Canvas(size, size)
    c = (size - 1) / 2
    p.disc(c, c, c + 0.2, BLACK)
    p.disc(c, c, c - 1.0, WHITE)
    for dx, dy in ((0, -1), (1, 0), (0, 1), (-1, 0)):
        p.set(round(c + dx * (c - 2)), round(c + dy * (c - 2)), NAVY)
    centre = round(c)
    p.line(centre, centre, centre, 3, BLACK)
    p.line(centre, centre, centre + 3, centre + 2, MAROON)
    return p


def cross_picture():
    """A red cross."""
    p = mp.Canvas(16, 16)
    for i in range(2, 14):
        p.rect(i - 1, i - 1, i + 1, i, RED)
        p.rect(14 - i, i - 1, 16 - i, i, RED)
    p.line(2, 1, 13, 12, MAROON)
    p.line(13, 1, 2, 12, MAROON)
    return p


def touch_picture():
    """A page with rays around it."""
    p = mp.Canvas(16, 16)
    p.rect(5, 4, 11, 12, WHITE)
    p.frame(5, 4, 11, 12, BLACK)
    for y in (6, 8, 10):
        p.line(7, y, 9, y, GRAY)
    for x0, y0, x1, y1 in ((8, 0, 8, 2), (8, 14, 8, 15), (0, 8, 2, 8), (14, 8, 15, 8),
                           (1, 1, 3, 3), (13, 3, 15, 1), (1, 15, 3, 13), (13, 13, 15, 15)):
        p.line(x0, y0, x1, y1, YELLOW if (x0 + y0) % 2 else MAROON)
    return p


def triangles_picture(count, right):
    """One or two triangles pointing right or left."""
    p = mp.Canvas(16, 16)
    width = 6
    total = width * count + (count - 1)
    left = (16 - total) // 2
    for i in range(count):
        x0 = left + i * (width + 1)
        if right:
            points = [(x0, 3), (x0 + width, 8), (x0, 13)]
        else:
            points = [(x0 + width, 3), (x0, 8), (x0 + width, 13)]
        p.polygon(points, NAVY if right else TEAL)
    return p


def program_icon():
    """A page under a clock face."""
    p = mp.Canvas(32, 32)
    p.polygon([(3, 1), (18, 1), (24, 7), (24, 31), (3, 31)], WHITE)
    p.line(3, 1, 18, 1, BLACK)
    p.line(18, 1, 24, 7, BLACK)
    p.line(24, 7, 24, 30, BLACK)
    p.line(3, 30, 24, 30, BLACK)
    p.line(3, 1, 3, 30, BLACK)
    for y in range(5, 28, 3):
        p.line(6, y, 20 if y > 8 else 15, y, GRAY)
    p.disc(21, 21, 9.6, BLACK)
    p.disc(21, 21, 8.4, YELLOW)
    p.disc(21, 21, 7.2, WHITE)
    p.line(21, 21, 21, 15, BLACK)
    p.line(21, 21, 25, 23, MAROON)
    p.set(21, 21, RED)
    return p


def main():
    out = os.path.join(mp.ROOT, "touch", "pictures")
    os.makedirs(out, exist_ok=True)
    two = {"CloseBtn": mp.close_picture(), "SetCurrentTimeBtn": clock_picture(),
           "StopBtn": cross_picture(), "TouchBtn": touch_picture(),
           "AddFileBtn": triangles_picture(1, True), "AddAllBtn": triangles_picture(2, True),
           "RemoveFileBtn": triangles_picture(1, False), "RemoveAllBtn": triangles_picture(2, False)}
    pictures = {"AboutBtn": mp.about_picture()}
    for name, picture in two.items():
        pictures[name] = mp.side_by_side(picture, mp.disabled(picture))
    icon = program_icon()
    mp.check_16("OrvTouch", icon)
    pictures["OrvTouch"] = icon
    for name, picture in pictures.items():
        mp.write_xpm(os.path.join(out, name + ".xpm"), name, picture,
                     max_colours=16 if name == "OrvTouch" else 256)
    mp.write_png(os.path.join(out, "orvtouch.png"), icon)
    with open(os.path.join(out, "touch_pictures.qrc"), "w", encoding="ascii") as qrc:
        qrc.write('<!DOCTYPE RCC>\n<RCC version="1.0">\n  <qresource prefix="/touch">\n')
        for name in pictures:
            qrc.write(f"    <file>{name}.xpm</file>\n")
        qrc.write("    <file>orvtouch.png</file>\n  </qresource>\n</RCC>\n")


if __name__ == "__main__":
    main()
