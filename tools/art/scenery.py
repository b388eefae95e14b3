"""The pieces of a mod picture: sky, stars, clouds, hills, ground, trees, flowers and
crates, in the pictures' size."""

from pixelart import PALETTE as P, shade


W, H = 128, 72  # mod pictures are drawn at this size and scaled 4x to 512x288
GROUND = 54


def sky(c, night=False, dusk=False):
    if night:
        c.gradient(0, GROUND, [P["night_top"], P["night_mid"], P["night_low"]])
    elif dusk:
        c.gradient(0, GROUND, [P["night_mid"], P["larkspur"], (236, 150, 120, 255)])
    else:
        c.gradient(0, GROUND, [P["sky_top"], P["sky_mid"], P["sky_low"]])


def stars(c, rng, count, top=0, bottom=40):
    for _ in range(count):
        x, y = rng.randrange(c.width), rng.randrange(top, bottom)
        c.put(x, y, rng.choice([P["white"], P["cream"], P["larkspur_light"]]))


def clouds(c, rng, count):
    for _ in range(count):
        x, y = rng.randrange(-8, c.width), rng.randrange(4, 24)
        w = rng.randrange(10, 22)
        c.rect(x, y, w, 3, (250, 250, 250, 220))
        c.rect(x + 3, y - 2, w - 7, 2, (250, 250, 250, 220))


def hills(c, rng, colour, base, height):
    """Stepped block hills, four pixels to a step."""
    h = height // 2
    for x in range(0, c.width, 4):
        h = max(2, min(height, h + rng.choice([-4, 0, 0, 4])))
        c.rect(x, base - h, 4, h, colour)


def ground(c, rng, top=GROUND):
    c.rect(0, top, c.width, c.height - top, P["dirt"])
    c.speckle(0, top + 3, c.width, c.height - top - 3, [P["dirt_dark"], shade(P["dirt"], 1.15)],
              0.18, rng)
    c.rect(0, top, c.width, 3, P["grass"])
    for x in range(0, c.width):
        if rng.random() < 0.35:
            c.put(x, top + 3, P["grass_dark"])
        if rng.random() < 0.25:
            c.put(x, top - 1, P["grass_light"])
    for x in range(0, c.width, 8):  # faint block seams
        c.rect(x, top + 3, 1, c.height - top - 3, shade(P["dirt"], 0.92))


def tree(c, rng, x, base, height=16):
    c.rect(x, base - height, 3, height, P["wood_dark"])
    for dx, dy, w, h in ((-6, -height - 8, 15, 8), (-4, -height - 12, 11, 5), (-8, -height - 3, 19, 4)):
        c.rect(x + dx, base + dy, w, h, P["leaf"])
    c.speckle(x - 8, base - height - 12, 19, 13, [P["leaf_dark"], shade(P["leaf"], 1.2)], 0.2, rng)


def mushroom(c, x, base, cap, size):
    stem_h = size + 2
    c.rect(x - size // 4, base - stem_h, max(2, size // 2), stem_h, P["cream"])
    c.glow(x, base - stem_h - size // 3, size + 4, cap)
    c.rect(x - size, base - stem_h - size // 2, size * 2 + 1, size // 2 + 1, cap)
    c.rect(x - size + 2, base - stem_h - size // 2 - 2, size * 2 - 3, 2, cap)
    c.rect(x - size + 1, base - stem_h, size * 2 - 1, 1, shade(cap, 0.7))
    for dx in (-size + 2, 0, size - 3):
        c.put(x + dx, base - stem_h - size // 2, P["glow"])


def flower_spike(c, x, base, colour, height):
    c.rect(x, base - height, 1, height, P["grass_dark"])
    for i in range(height // 2):
        y = base - height + i
        c.put(x - 1, y, colour)
        c.put(x + 1, y, colour)
        c.put(x, y - 1, shade(colour, 1.25))


def flower_round(c, x, base, colour, height):
    c.rect(x, base - height, 1, height, P["grass_dark"])
    c.put(x, base - height - 1, P["yellow"])
    for dx, dy in ((-1, 0), (1, 0), (0, -1), (0, 1)):
        c.put(x + dx, base - height - 1 + dy, colour)


def crate(c, x, y, top):
    c.rect(x, y, 12, 10, P["wood"])
    c.rect(x, y, 12, 1, P["wood_dark"])
    c.rect(x, y + 9, 12, 1, P["wood_dark"])
    c.rect(x, y, 1, 10, P["wood_dark"])
    c.rect(x + 11, y, 1, 10, P["wood_dark"])
    c.rect(x + 1, y + 4, 10, 1, P["wood_light"])
    for i in range(5):
        c.disc(x + 2 + i * 2, y - 1, 1, top)
