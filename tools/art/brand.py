"""The app's own marks: the icon, at every size the desktop asks for, and the logo."""

import math

from pixelart import Canvas, PALETTE as P, rng_for, text


def app_icon():
    c, rng = Canvas(64, 64), rng_for("app_icon")
    c.gradient(0, 64, [P["larkspur"], P["sky_mid"], P["sky_low"]])
    for x, y in ((0, 0), (63, 0), (0, 63), (63, 63)):  # rounded corners
        for dx in range(3):
            for dy in range(3 - dx):
                c.put(abs(x - dx), abs(y - dy), P["clear"])
    c.rect(14, 34, 36, 24, P["dirt"])  # a grass block, front view
    c.speckle(14, 40, 36, 18, [P["dirt_dark"]], 0.2, rng)
    c.rect(14, 34, 36, 6, P["grass"])
    for x in range(14, 50, 2):
        c.rect(x, 40, 1, rng.randrange(1, 4), P["grass"])
    c.rect(14, 34, 36, 1, P["grass_light"])
    c.rect(31, 10, 2, 24, P["grass_dark"])  # a larkspur spike on top
    for i in range(9):
        y = 12 + i * 2
        w = 2 + min(i, 8 - i) // 2 + 1
        c.rect(32 - w, y, w * 2, 2, P["larkspur_light"] if i % 2 else P["larkspur"])
    c.rect(27, 27, 5, 2, P["grass"])
    c.rect(33, 25, 5, 2, P["grass"])
    return c


def logo():
    c = Canvas(128, 32)
    icon = app_icon().crop(8, 4, 48, 56)
    small = Canvas(24, 28)
    for y in range(28):
        for x in range(24):
            small.pixels[y][x] = icon.get(x * 2, y * 2)
    c.blit(small, 2, 2)
    text(c, 32, 6, "LARKSPUR", P["larkspur"], P["black"])
    text(c, 32, 18, "MODS", P["grass_dark"], P["black"])
    return c


def icon_at(size):
    """The app icon at `size` pixels: whole-pixel scaling where the size allows it, else each
    pixel the average of the block of the enlarged icon it covers, so small icons keep the
    picture's colours instead of dropping rows."""
    icon = app_icon()
    if size % icon.width == 0:
        return icon.scaled(size // icon.width)
    factor = size // math.gcd(size, icon.width)
    big, block = icon.scaled(factor), icon.width * factor // size
    out = Canvas(size, size)
    for y in range(size):
        for x in range(size):
            cells = [big.pixels[y * block + j][x * block + i]
                     for j in range(block) for i in range(block)]
            out.pixels[y][x] = tuple(round(sum(c[k] for c in cells) / len(cells))
                                     for k in range(4))
    return out
