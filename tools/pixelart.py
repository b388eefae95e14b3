"""A tiny pixel canvas and PNG writer on the Python standard library only.

The art of the app is drawn at a low resolution and scaled up by whole factors, so the
pictures stay crisp and compress to a few kilobytes. Colours are RGBA tuples; every draw call
clips to the canvas, so a shape partly outside it is simply cut.
"""

import random
import struct
import zlib

# One palette for every picture, so the mod pictures, the icon and the pack textures agree.
PALETTE = {
    "sky_top": (74, 118, 196, 255),
    "sky_mid": (112, 162, 222, 255),
    "sky_low": (170, 206, 238, 255),
    "night_top": (14, 18, 46, 255),
    "night_mid": (28, 34, 78, 255),
    "night_low": (52, 52, 108, 255),
    "grass": (92, 170, 64, 255),
    "grass_dark": (64, 132, 48, 255),
    "grass_light": (128, 196, 84, 255),
    "dirt": (134, 92, 58, 255),
    "dirt_dark": (104, 70, 44, 255),
    "stone": (128, 128, 132, 255),
    "stone_dark": (94, 94, 100, 255),
    "stone_light": (164, 164, 168, 255),
    "wood": (168, 124, 74, 255),
    "wood_dark": (122, 86, 50, 255),
    "wood_light": (196, 156, 100, 255),
    "leaf": (58, 128, 60, 255),
    "leaf_dark": (38, 94, 46, 255),
    "larkspur": (108, 96, 214, 255),
    "larkspur_light": (156, 146, 240, 255),
    "azure": (64, 204, 236, 255),
    "amber": (250, 176, 52, 255),
    "violet": (190, 92, 232, 255),
    "glow": (255, 246, 190, 255),
    "white": (250, 250, 250, 255),
    "cream": (244, 232, 200, 255),
    "red": (208, 64, 56, 255),
    "orange": (236, 128, 40, 255),
    "yellow": (246, 214, 72, 255),
    "pink": (232, 132, 170, 255),
    "shell": (176, 112, 64, 255),
    "shell_dark": (126, 74, 40, 255),
    "snail_body": (196, 184, 150, 255),
    "water": (58, 116, 204, 255),
    "black": (24, 22, 30, 255),
    "clear": (0, 0, 0, 0),
}


def shade(colour, factor):
    r, g, b, a = colour
    return (min(255, int(r * factor)), min(255, int(g * factor)), min(255, int(b * factor)), a)


def mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(4))


class Canvas:
    def __init__(self, width, height, fill=PALETTE["clear"]):
        self.width = width
        self.height = height
        self.pixels = [[fill] * width for _ in range(height)]

    def put(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            if colour[3] == 255 or colour[3] == 0:
                self.pixels[y][x] = colour
            else:
                self.pixels[y][x] = mix(self.pixels[y][x], (*colour[:3], 255), colour[3] / 255)

    def get(self, x, y):
        return self.pixels[y][x]

    def rect(self, x, y, w, h, colour):
        for yy in range(max(0, y), min(self.height, y + h)):
            for xx in range(max(0, x), min(self.width, x + w)):
                self.put(xx, yy, colour)

    def disc(self, cx, cy, r, colour):
        for yy in range(cy - r, cy + r + 1):
            for xx in range(cx - r, cx + r + 1):
                if (xx - cx) ** 2 + (yy - cy) ** 2 <= r * r + r // 2:
                    self.put(xx, yy, colour)

    def line(self, x0, y0, x1, y1, colour):
        steps = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(steps + 1):
            self.put(round(x0 + (x1 - x0) * i / steps), round(y0 + (y1 - y0) * i / steps), colour)

    def gradient(self, y0, y1, stops):
        """Horizontal bands from y0 to y1 through the colours in stops, in steps of two rows."""
        span = max(1, y1 - y0)
        for y in range(y0, y1):
            t = ((y - y0) // 2 * 2) / span
            seg = min(int(t * (len(stops) - 1)), len(stops) - 2)
            local = t * (len(stops) - 1) - seg
            self.rect(0, y, self.width, 1, mix(stops[seg], stops[seg + 1], local))

    def speckle(self, x, y, w, h, colours, density, rng):
        for yy in range(y, y + h):
            for xx in range(x, x + w):
                if rng.random() < density:
                    self.put(xx, yy, rng.choice(colours))

    def glow(self, cx, cy, r, colour):
        """A soft round halo, drawn as a few translucent rings."""
        for i, alpha in ((r, 40), (r * 2 // 3, 60), (r // 3, 90)):
            self.disc(cx, cy, max(1, i), (*colour[:3], alpha))

    def blit(self, other, x, y):
        for yy in range(other.height):
            for xx in range(other.width):
                c = other.pixels[yy][xx]
                if c[3]:
                    self.put(x + xx, y + yy, c)

    def crop(self, x, y, w, h):
        out = Canvas(w, h)
        for yy in range(h):
            for xx in range(w):
                out.pixels[yy][xx] = self.pixels[y + yy][x + xx]
        return out

    def scaled(self, factor):
        out = Canvas(self.width * factor, self.height * factor)
        for y in range(self.height):
            row = [c for c in self.pixels[y] for _ in range(factor)]
            for k in range(factor):
                out.pixels[y * factor + k] = list(row)
        return out

    def has_alpha(self):
        return any(c[3] != 255 for row in self.pixels for c in row)

    def png_bytes(self):
        alpha = self.has_alpha()
        colour_type, channels = (6, 4) if alpha else (2, 3)
        raw = bytearray()
        for row in self.pixels:
            raw.append(0)  # no filter: flat pixel art compresses well without one
            for c in row:
                raw.extend(c[:channels])

        def chunk(tag, data):
            body = tag + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

        header = struct.pack(">IIBBBBB", self.width, self.height, 8, colour_type, 0, 0, 0)
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))

    def save(self, path):
        with open(path, "wb") as f:
            f.write(self.png_bytes())


def rng_for(name):
    """A random source seeded by a name, so every run draws the same pictures."""
    return random.Random(zlib.crc32(name.encode("utf-8")))


# A 5x7 pixel font for the few capitals the logo needs.
FONT = {
    "A": ["01110", "10001", "10001", "11111", "10001", "10001", "10001"],
    "D": ["11110", "10001", "10001", "10001", "10001", "10001", "11110"],
    "K": ["10001", "10010", "10100", "11000", "10100", "10010", "10001"],
    "L": ["10000", "10000", "10000", "10000", "10000", "10000", "11111"],
    "M": ["10001", "11011", "10101", "10101", "10001", "10001", "10001"],
    "O": ["01110", "10001", "10001", "10001", "10001", "10001", "01110"],
    "P": ["11110", "10001", "10001", "11110", "10000", "10000", "10000"],
    "R": ["11110", "10001", "10001", "11110", "10100", "10010", "10001"],
    "S": ["01111", "10000", "10000", "01110", "00001", "00001", "11110"],
    "U": ["10001", "10001", "10001", "10001", "10001", "10001", "01110"],
    " ": ["00000"] * 7,
}


def text(canvas, x, y, word, colour, shadow=None):
    for ch in word:
        glyph = FONT[ch]
        for gy, row in enumerate(glyph):
            for gx, bit in enumerate(row):
                if bit == "1":
                    if shadow:
                        canvas.put(x + gx + 1, y + gy + 1, shadow)
                    canvas.put(x + gx, y + gy, colour)
        x += 6
