#!/usr/bin/env python3
"""Draws the suite's pictures and writes them as XPM text (and the program icon as PNG too).

Run from anywhere: tools/make_pictures.py. It rewrites grep/pictures/ and
platform/controls/pictures/ and needs nothing beyond Python 3.

A button with two pictures stores them side by side: the normal picture, then the disabled
one, drawn from it in grey with a white shadow one pixel down and right.
"""

import os
import struct
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# The 16 colours of the classic palette; 16-colour pictures use only these.
BLACK = (0x00, 0x00, 0x00)
MAROON = (0x80, 0x00, 0x00)
GREEN = (0x00, 0x80, 0x00)
OLIVE = (0x80, 0x80, 0x00)
NAVY = (0x00, 0x00, 0x80)
PURPLE = (0x80, 0x00, 0x80)
TEAL = (0x00, 0x80, 0x80)
SILVER = (0xC0, 0xC0, 0xC0)
GRAY = (0x80, 0x80, 0x80)
RED = (0xFF, 0x00, 0x00)
LIME = (0x00, 0xFF, 0x00)
YELLOW = (0xFF, 0xFF, 0x00)
BLUE = (0x00, 0x00, 0xFF)
FUCHSIA = (0xFF, 0x00, 0xFF)
AQUA = (0x00, 0xFF, 0xFF)
WHITE = (0xFF, 0xFF, 0xFF)
PALETTE16 = {BLACK, MAROON, GREEN, OLIVE, NAVY, PURPLE, TEAL, SILVER, GRAY, RED, LIME, YELLOW,
             BLUE, FUCHSIA, AQUA, WHITE}


class Canvas:
    """A small picture: rows of RGB tuples, None where it is transparent."""

    def __init__(self, width, height):
        self.width = width
        self.height = height
        self.pixels = [[None] * width for _ in range(height)]

    def set(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y][x] = colour

    def get(self, x, y):
        if 0 <= x < self.width and 0 <= y < self.height:
            return self.pixels[y][x]
        return None

    def rect(self, x0, y0, x1, y1, colour):
        """Fills the rectangle with corners (x0, y0) and (x1, y1), both included."""
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.set(x, y, colour)

    def frame(self, x0, y0, x1, y1, colour):
        self.line(x0, y0, x1, y0, colour)
        self.line(x0, y1, x1, y1, colour)
        self.line(x0, y0, x0, y1, colour)
        self.line(x1, y0, x1, y1, colour)

    def line(self, x0, y0, x1, y1, colour, width=1):
        dx, dy = abs(x1 - x0), -abs(y1 - y0)
        sx, sy = (1 if x0 < x1 else -1), (1 if y0 < y1 else -1)
        error = dx + dy
        while True:
            for ox in range(width):
                for oy in range(width):
                    self.set(x0 + ox, y0 + oy, colour)
            if x0 == x1 and y0 == y1:
                break
            e2 = 2 * error
            if e2 >= dy:
                error += dy
                x0 += sx
            if e2 <= dx:
                error += dx
                y0 += sy

    def disc(self, cx, cy, radius, colour, inner=-1.0):
        """Pixels whose centres lie within `radius` of (cx, cy) and beyond `inner`."""
        for y in range(self.height):
            for x in range(self.width):
                d = ((x - cx) ** 2 + (y - cy) ** 2) ** 0.5
                if inner < d <= radius:
                    self.set(x, y, colour)

    def polygon(self, points, colour):
        """Fills the pixels whose centres lie inside the polygon."""
        for y in range(self.height):
            for x in range(self.width):
                if inside(points, x + 0.5, y + 0.5):
                    self.set(x, y, colour)

    def shade(self, test, colour_of):
        """Recolours the opaque pixels for which test(x, y) holds."""
        for y in range(self.height):
            for x in range(self.width):
                if self.pixels[y][x] is not None and test(x, y):
                    self.pixels[y][x] = colour_of(x, y)


def inside(points, px, py):
    result = False
    for i in range(len(points)):
        (x0, y0), (x1, y1) = points[i], points[i - 1]
        if (y0 > py) != (y1 > py) and px < (x1 - x0) * (py - y0) / (y1 - y0) + x0:
            result = not result
    return result


def luminance(colour):
    r, g, b = colour
    return 0.299 * r + 0.587 * g + 0.114 * b


def disabled(picture):
    """The greyed look: dark parts in grey over a white shadow, light parts left out."""
    out = Canvas(picture.width, picture.height)
    dark = [(x, y) for y in range(picture.height) for x in range(picture.width)
            if picture.pixels[y][x] is not None and luminance(picture.pixels[y][x]) < 200]
    for x, y in dark:
        out.set(x + 1, y + 1, WHITE)
    for x, y in dark:
        out.set(x, y, GRAY)
    return out


def side_by_side(*pictures):
    out = Canvas(sum(p.width for p in pictures), max(p.height for p in pictures))
    left = 0
    for p in pictures:
        for y in range(p.height):
            for x in range(p.width):
                out.pixels[y][left + x] = p.pixels[y][x]
        left += p.width
    return out


def colours_of(picture):
    return sorted({c for row in picture.pixels for c in row if c is not None})


def write_xpm(path, name, picture, max_colours=256):
    colours = colours_of(picture)
    if len(colours) > max_colours:
        raise SystemExit(f"{name}: {len(colours)} colours, at most {max_colours} allowed")
    symbols = [chr(c) for c in range(35, 127) if chr(c) not in '"\\']  # no quote, no backslash
    per_pixel = 1 if len(colours) < len(symbols) else 2
    if per_pixel == 2:
        symbols = [a + b for a in symbols for b in symbols]
    code = {colour: symbols[i + 1] for i, colour in enumerate(colours)}
    none = " " * per_pixel
    lines = [f"{picture.width} {picture.height} {len(colours) + 1} {per_pixel}",
             f"{none} c None"]
    lines += [f"{code[c]} c #{c[0]:02X}{c[1]:02X}{c[2]:02X}" for c in colours]
    for row in picture.pixels:
        lines.append("".join(none if c is None else code[c] for c in row))
    body = ",\n".join(f'"{line}"' for line in lines)
    with open(path, "w", encoding="ascii") as out:
        out.write(f"/* XPM */\nstatic const char *{name}[] = {{\n{body}\n}};\n")


def write_png(path, picture):
    raw = bytearray()
    for row in picture.pixels:
        raw.append(0)  # no filter
        for c in row:
            raw.extend((0, 0, 0, 0) if c is None else (c[0], c[1], c[2], 255))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", picture.width, picture.height, 8, 6, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
                  + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


# --- the pictures -------------------------------------------------------------------------

def about_picture():
    """An "i" in a blue disc."""
    p = Canvas(20, 20)
    p.disc(9.5, 9.5, 9.6, NAVY)
    p.disc(9.5, 9.5, 8.4, BLUE)
    p.rect(9, 4, 10, 5, WHITE)
    p.rect(8, 8, 10, 8, WHITE)
    p.rect(9, 9, 10, 14, WHITE)
    p.rect(8, 15, 11, 15, WHITE)
    return p


def close_picture():
    """An open door: a dark doorway with the door swung out to the right."""
    p = Canvas(16, 16)
    p.rect(2, 1, 9, 14, BLACK)
    p.rect(3, 2, 8, 14, NAVY)
    p.rect(0, 15, 15, 15, GRAY)  # the floor
    p.polygon([(9, 1), (14, 0), (14, 16), (9, 15)], MAROON)
    p.line(9, 1, 14, 0, BLACK)
    p.line(14, 0, 14, 15, BLACK)
    p.line(9, 1, 9, 14, BLACK)
    p.set(12, 8, YELLOW)
    p.set(12, 9, YELLOW)
    return p


def search_picture():
    """A magnifier."""
    p = Canvas(16, 16)
    p.disc(6, 6, 5.6, BLACK)
    p.disc(6, 6, 4.4, AQUA)
    p.set(4, 4, WHITE)
    p.set(5, 4, WHITE)
    p.set(4, 5, WHITE)
    p.line(10, 10, 14, 14, MAROON, width=2)
    p.set(15, 15, MAROON)
    return p


def options_picture():
    """Three sliders."""
    p = Canvas(16, 16)
    for y, knob in ((3, 4), (8, 10), (13, 6)):
        p.line(1, y, 14, y, GRAY)
        p.line(1, y - 1, 14, y - 1, BLACK)
        p.rect(knob - 1, y - 3, knob + 1, y + 1, NAVY)
        p.line(knob - 1, y - 3, knob - 1, y + 1, BLUE)
    return p


def stop_picture():
    """A red stop sign with a white cross, shaded."""
    p = Canvas(18, 18)
    octagon = [(5, 0), (13, 0), (18, 5), (18, 13), (13, 18), (5, 18), (0, 13), (0, 5)]
    p.polygon(octagon, (128, 0, 0))
    inner = [(5.5, 1.3), (12.5, 1.3), (16.7, 5.5), (16.7, 12.5), (12.5, 16.7), (5.5, 16.7),
             (1.3, 12.5), (1.3, 5.5)]
    p.polygon(inner, RED)

    def light(x, y):
        t = (x + y) / 34.0
        return (int(255 - 70 * t), int(90 - 90 * t), int(90 - 90 * t))

    p.shade(lambda x, y: p.get(x, y) == RED, light)
    for i in range(5, 13):
        for o in (0, 1):
            p.set(i + o, i, WHITE)
            p.set(17 - i - o, i, WHITE)
    return p


def plus_minus_picture(plus):
    p = Canvas(12, 12)
    p.rect(1, 1, 10, 10, WHITE)
    p.frame(1, 1, 10, 10, GRAY)
    p.line(3, 5, 8, 5, BLACK)
    p.line(3, 6, 8, 6, BLACK)
    if plus:
        p.line(5, 3, 5, 8, BLACK)
        p.line(6, 3, 6, 8, BLACK)
    return p


def folder_picture(size, open_):
    """A folder, closed or open, for a square of `size` pixels."""
    p = Canvas(size, size)
    top, bottom, right = size // 4, size - 3, size - 2
    p.rect(1, top - 2, size // 2 - 1, top, OLIVE)  # the tab
    p.frame(1, top - 2, size // 2 - 1, top, BLACK)
    if not open_:
        p.rect(1, top, right, bottom, YELLOW)
        p.frame(1, top, right, bottom, BLACK)
        p.line(2, top + 1, right - 1, top + 1, WHITE)
        return p
    p.rect(1, top, right - 1, bottom, OLIVE)
    p.frame(1, top, right - 1, bottom, BLACK)
    flap = [(3, top + 4), (size - 0.5, top + 4), (right - 1, bottom + 1), (1, bottom + 1)]
    p.polygon(flap, YELLOW)
    p.line(3, top + 4, size - 1, top + 4, BLACK)
    p.line(size - 1, top + 4, right - 1, bottom, BLACK)
    p.line(3, top + 4, 1, bottom, BLACK)
    p.line(1, bottom, right - 1, bottom, BLACK)
    return p


def program_icon():
    """A page of lines, two of them marked as found, under a magnifier."""
    p = Canvas(32, 32)
    p.polygon([(3, 1), (20, 1), (26, 7), (26, 31), (3, 31)], WHITE)
    p.line(3, 1, 20, 1, BLACK)
    p.line(20, 1, 26, 7, BLACK)
    p.line(26, 7, 26, 30, BLACK)
    p.line(3, 30, 26, 30, BLACK)
    p.line(3, 1, 3, 30, BLACK)
    p.line(20, 1, 20, 7, GRAY)
    p.line(20, 7, 26, 7, GRAY)
    for y in range(5, 28, 3):
        p.line(6, y, 22 if y > 8 else 17, y, RED if y in (11, 20) else GRAY)
    p.disc(20, 19, 7.6, BLACK)
    p.disc(20, 19, 6.0, AQUA)
    p.disc(20, 19, 6.0, SILVER, inner=5.0)
    p.rect(17, 15, 18, 16, WHITE)
    p.line(25, 24, 30, 29, MAROON, width=2)
    p.line(26, 24, 30, 28, OLIVE)
    return p


def drive_picture(kind):
    p = Canvas(16, 16)
    if kind == "Fixed":
        p.rect(1, 5, 14, 11, SILVER)
        p.frame(1, 5, 14, 11, BLACK)
        p.line(2, 10, 13, 10, GRAY)
        p.line(3, 8, 9, 8, GRAY)
        p.set(12, 8, LIME)
    elif kind == "Removable":
        p.rect(1, 5, 10, 11, NAVY)
        p.frame(1, 5, 10, 11, BLACK)
        p.line(2, 6, 9, 6, BLUE)
        p.rect(11, 6, 14, 10, SILVER)
        p.frame(11, 6, 14, 10, GRAY)
        p.set(12, 7, BLACK)
        p.set(12, 9, BLACK)
    elif kind == "CdRom":
        p.disc(7.5, 7.5, 7.3, BLACK)
        p.disc(7.5, 7.5, 6.4, SILVER)
        p.disc(7.5, 7.5, 4.5, AQUA, inner=3.5)
        p.disc(7.5, 7.5, 2.2, GRAY)
        p.disc(7.5, 7.5, 1.0, None)
        p.set(4, 4, WHITE)
        p.set(5, 3, WHITE)
    elif kind == "Ram":
        p.rect(0, 4, 15, 10, GREEN)
        p.frame(0, 4, 15, 10, BLACK)
        for x in (2, 6, 10):
            p.rect(x, 5, x + 2, 8, BLACK)
        for x in range(1, 15, 2):
            p.rect(x, 11, x, 12, YELLOW)
    elif kind == "Network":
        p.rect(1, 1, 14, 7, SILVER)
        p.frame(1, 1, 14, 7, BLACK)
        p.line(3, 4, 9, 4, GRAY)
        p.set(12, 4, LIME)
        p.rect(7, 8, 8, 11, BLACK)
        p.rect(0, 12, 15, 13, BLACK)
        p.rect(6, 11, 9, 14, TEAL)
        p.frame(6, 11, 9, 14, BLACK)
    return p


def check_16(name, picture):
    extra = set(colours_of(picture)) - PALETTE16
    if extra:
        raise SystemExit(f"{name}: colours outside the 16-colour palette: {sorted(extra)}")


def main():
    grep = os.path.join(ROOT, "grep", "pictures")
    controls = os.path.join(ROOT, "platform", "controls", "pictures")
    os.makedirs(grep, exist_ok=True)
    os.makedirs(controls, exist_ok=True)

    two = {"CloseBtn": close_picture(), "SearchBtn": search_picture(),
           "OptionsBtn": options_picture(), "StopBtn": stop_picture()}
    grep_pictures = {"AboutBtn": about_picture()}
    for name, picture in two.items():
        grep_pictures[name] = side_by_side(picture, disabled(picture))
    sixteen = {"PicturePlus": plus_minus_picture(True), "PictureMinus": plus_minus_picture(False),
               "PictureOpen": folder_picture(17, True), "PictureClosed": folder_picture(17, False),
               "OrvGrep": program_icon()}
    grep_pictures.update(sixteen)

    for name, picture in grep_pictures.items():
        if name in sixteen:
            check_16(name, picture)
        write_xpm(os.path.join(grep, name + ".xpm"), name, picture,
                  max_colours=16 if name in sixteen else 256)
    write_png(os.path.join(grep, "orvgrep.png"), sixteen["OrvGrep"])
    with open(os.path.join(grep, "pictures.qrc"), "w", encoding="ascii") as qrc:
        qrc.write('<!DOCTYPE RCC>\n<RCC version="1.0">\n  <qresource prefix="/grep">\n')
        for name in grep_pictures:
            qrc.write(f"    <file>{name}.xpm</file>\n")
        qrc.write("    <file>orvgrep.png</file>\n  </qresource>\n</RCC>\n")

    control_pictures = {"Drive" + kind: drive_picture(kind)
                        for kind in ("Fixed", "Removable", "CdRom", "Ram", "Network")}
    control_pictures["FolderOpen"] = folder_picture(16, True)
    control_pictures["FolderClosed"] = folder_picture(16, False)
    for name, picture in control_pictures.items():
        check_16(name, picture)
        write_xpm(os.path.join(controls, name + ".xpm"), name, picture, max_colours=16)


if __name__ == "__main__":
    main()
