#!/usr/bin/env python3
"""Reads screenshots of the Wine tests (through ImageMagick's PPM output).

  shot.py client SHOT L T W H    left top width height of the client area of the window at L T (W x H),
                                 once painted
  shot.py caption SHOT L T W H ACTIVE INACTIVE
                                 "active" or "inactive" as the window's caption bar (left of its buttons)
                                 has either colour (rrggbb), else the colour it has
  shot.py differ A B L T W H     number of pixels that differ inside the rectangle
  shot.py colours SHOT L T W H   number of distinct colours inside the rectangle
  shot.py pixel SHOT X Y         the pixel as rrggbb
  shot.py where SHOT L T W H C [L T W H]...
                                 count, mean x and mean y (from the first rectangle's top-left) of the pixels
                                 of colour C (rrggbb) in the rectangles
  shot.py mask SHOT L T W H C    the rectangle as 0 and 1, 1 where the pixel has colour C
  shot.py digits SHOT L T N C FONT
                                 the number drawn in colour C in N cells of 8 x 8 from L T, read by the
                                 digits of FONT (a character set: "@ 0x0D D" and 8 rows, '#' lit)
  shot.py each SHOT QUERY...     the answers to queries of one screenshot, a line each; a query is one of
                                 the commands above without SHOT, as one word ("pixel 4 4")
"""
import subprocess
import sys


class Shot:
    def __init__(self, path):
        # One program start: "P6 WIDTH HEIGHT 255" and one white space, then
        # the RGB bytes.
        ppm = subprocess.run(["convert", path, "-depth", "8", "ppm:-"], capture_output=True, check=True).stdout
        fields, at = [], 0
        while len(fields) < 4:
            while ppm[at:at + 1].isspace():
                at += 1
            end = at
            while not ppm[end:end + 1].isspace():
                end += 1
            fields.append(ppm[at:end])
            at = end
        if fields[0] != b"P6":
            raise ValueError("not a PPM picture: " + path)
        self.width, self.height = int(fields[1]), int(fields[2])
        self.raw = ppm[at + 1:]

    def at(self, x, y):
        i = (y * self.width + x) * 3
        return self.raw[i:i + 3].hex()

    def rect(self, left, top, width, height):
        return [self.at(x, y) for y in range(top, top + height) for x in range(left, left + width)]


def near(a, b):
    """Two colours (rrggbb) alike within what a screen of fewer bits makes of them."""
    return all(abs(int(a[i:i + 2], 16) - int(b[i:i + 2], 16)) <= 12 for i in (0, 2, 4))


def client(shot, left, top, width, height):
    """The client area of the window at left, top (width x height on the screen):
    inside its frame of 5 pixels, below the row where the sunken client edge
    (a6a6a6, 6a6a6a) ends down the window's middle; once that middle is painted
    (no longer the desktop's colour, the pixel at the screen's top-left)."""
    middle, bottom = left + width // 2, min(top + height, shot.height)
    for y in range(top + 2, bottom):
        if near(shot.at(middle, y - 2), "a6a6a6") and near(shot.at(middle, y - 1), "6a6a6a"):
            if shot.at(middle, (y + bottom - 5) // 2) == shot.at(0, 0):
                return None
            return left + 5, y, width - 10, bottom - 5 - y
    return None


def answer(words, shots):
    """One query, its words as on the command line; each picture is read once."""

    def shot(path):
        if path not in shots:
            shots[path] = Shot(path)
        return shots[path]

    command = words[0]
    if command == "client":
        found = client(shot(words[1]), *[int(v) for v in words[2:6]])
        return " ".join(str(v) for v in found) if found else "none"
    if command == "caption":
        left, top, width = (int(v) for v in words[2:5])
        seen = shot(words[1]).at(left + width - 60, top + 10)
        return "active" if near(seen, words[6]) else "inactive" if near(seen, words[7]) else seen
    if command == "differ":
        a, b = shot(words[1]), shot(words[2])
        rect = [int(v) for v in words[3:7]]
        return str(sum(p != q for p, q in zip(a.rect(*rect), b.rect(*rect))))
    if command == "colours":
        return str(len(set(shot(words[1]).rect(*[int(v) for v in words[2:6]]))))
    if command == "pixel":
        return shot(words[1]).at(int(words[2]), int(words[3]))
    if command in ("where", "mask"):
        picture = shot(words[1])
        left, top, width, height = (int(v) for v in words[2:6])
        colour = words[6].lower()
        hits = [(x, y) for y in range(height) for x in range(width) if picture.at(left + x, top + y) == colour]
        more = [int(v) for v in words[7:]]
        for l, t, w, h in zip(*[iter(more)] * 4):
            hits += [(l - left + x, t - top + y) for y in range(h) for x in range(w) if picture.at(l + x, t + y) == colour]
        if command == "mask":
            hit = set(hits)
            return "".join("1" if (x, y) in hit else "0" for y in range(height) for x in range(width))
        if hits:
            return "%d %d %d" % (len(hits), sum(x for x, _ in hits) // len(hits), sum(y for _, y in hits) // len(hits))
        return "0 0 0"
    if command == "digits":
        picture, (left, top, cells), colour = shot(words[1]), (int(v) for v in words[2:5]), words[5].lower()
        lines = open(words[6]).read().split("\n")
        font = {"".join(lines[i + 1:i + 9]).replace(".", "0").replace("#", "1"): lines[i].split()[2]
                for i, line in enumerate(lines) if line.startswith("@ 0x0")}
        read = ""
        for cell in range(cells):
            mask = "".join("1" if picture.at(left + 8 * cell + x, top + y) == colour else "0"
                           for y in range(8) for x in range(8))
            read += font.get(mask, "" if "1" not in mask else "?")
        return read
    sys.exit("shot.py: unknown command " + command)


def main(argv):
    shots = {}
    if argv[1] == "each":
        for query in argv[3:]:
            words = query.split()
            print(answer([words[0], argv[2]] + words[1:], shots))
    else:
        print(answer(argv[1:], shots))


if __name__ == "__main__":
    main(sys.argv)
