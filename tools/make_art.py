#!/usr/bin/env python3
"""Draws the app's own art: one picture per mod, the app icon and logo, and the textures and
pack icons inside the add-on sources.

Run from anywhere: `python3 tools/make_art.py`. It rewrites the files under assets/art/ and
the PNG files under assets/addons-src/, always with the same pixels (every random draw is
seeded by the picture's name), so a rerun changes nothing unless this script changed.
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pixelart import PALETTE as P, Canvas, mix, rng_for, shade, text  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
ART = os.path.join(ROOT, "assets", "art")
# The desktop's icon theme: the app icon at the sizes launchers and docks ask for.
ICONS = os.path.join(ROOT, "packaging", "icons", "hicolor")
ICON_SIZES = (16, 24, 32, 48, 64, 128, 256, 512)
SRC = os.path.join(ROOT, "assets", "addons-src")

W, H = 128, 72  # mod pictures are drawn at this size and scaled 4x to 512x288
GROUND = 54


# ---------------------------------------------------------------- scene pieces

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


# ---------------------------------------------------------------- mod pictures

def picture_glowing_mushrooms():
    c, rng = Canvas(W, H), rng_for("glowing_mushrooms")
    sky(c, dusk=True)
    stars(c, rng, 30, 0, 20)
    hills(c, rng, mix(P["leaf_dark"], P["night_mid"], 0.5), GROUND, 14)
    ground(c, rng)
    c.rect(0, GROUND, W, 3, mix(P["grass_dark"], P["violet"], 0.25))
    for x, cap, size in ((22, P["azure"], 9), (62, P["amber"], 12), (100, P["violet"], 8),
                         (42, P["violet"], 4), (84, P["azure"], 5), (116, P["amber"], 4)):
        mushroom(c, x, GROUND, cap, size)
    return c


def picture_meadow_flowers():
    c, rng = Canvas(W, H), rng_for("meadow_flowers")
    sky(c)
    clouds(c, rng, 4)
    hills(c, rng, shade(P["grass"], 0.8), GROUND, 12)
    ground(c, rng)
    for x in range(3, W, 3):
        kind = rng.random()
        if kind < 0.45:
            flower_spike(c, x, GROUND + 1, P["larkspur"], rng.randrange(8, 14))
        elif kind < 0.7:
            flower_round(c, x, GROUND + 1, P["yellow"], rng.randrange(4, 7))
        else:
            flower_round(c, x, GROUND + 1, P["violet"], rng.randrange(5, 9))
    return c


def picture_cabin_furniture():
    c, rng = Canvas(W, H), rng_for("cabin_furniture")
    c.rect(0, 0, W, H, P["wood"])
    for y in range(0, 56, 6):  # plank wall
        c.rect(0, y, W, 1, P["wood_dark"])
        for x in range(rng.randrange(0, 20), W, 24):
            c.rect(x, y, 1, 6, P["wood_dark"])
    c.speckle(0, 0, W, 56, [P["wood_light"]], 0.05, rng)
    c.rect(0, 56, W, 16, P["wood_dark"])  # floor
    for x in range(0, W, 10):
        c.rect(x, 56, 1, 16, shade(P["wood_dark"], 0.8))
    c.rect(14, 10, 28, 22, P["wood_dark"])  # window
    c.rect(16, 12, 24, 18, P["sky_mid"])
    c.rect(27, 12, 2, 18, P["wood_dark"])
    c.rect(16, 20, 24, 2, P["wood_dark"])
    tree(c, rng, 34, 34, 6)
    c.rect(56, 40, 34, 4, P["wood_light"])  # table
    c.rect(58, 44, 3, 12, P["wood_light"])
    c.rect(85, 44, 3, 12, P["wood_light"])
    for sx in (46, 94):  # stools
        c.rect(sx, 48, 10, 3, P["wood_light"])
        c.rect(sx + 1, 51, 2, 5, P["wood_light"])
        c.rect(sx + 7, 51, 2, 5, P["wood_light"])
    c.glow(73, 32, 12, P["glow"])  # lamp on the table
    c.rect(70, 30, 7, 8, P["cream"])
    c.rect(71, 38, 5, 2, P["wood_dark"])
    c.rect(69, 29, 9, 1, P["wood_dark"])
    c.rect(104, 20, 18, 36, P["wood_dark"])  # shelf
    for y in (26, 36, 46):
        c.rect(105, y, 16, 1, P["wood_light"])
        for bx in range(106, 120, 3):
            c.rect(bx, y - 5, 2, 5, rng.choice([P["red"], P["larkspur"], P["leaf"], P["amber"]]))
    return c


def picture_trail_markers():
    c, rng = Canvas(W, H), rng_for("trail_markers")
    sky(c)
    clouds(c, rng, 3)
    hills(c, rng, P["stone_dark"], GROUND - 4, 26)
    hills(c, rng, shade(P["grass"], 0.75), GROUND, 12)
    ground(c, rng)
    for y in range(GROUND, H):  # a dirt path towards the hills
        half = 3 + (y - GROUND)
        mid = 64 + (y - GROUND) // 2
        c.rect(mid - half, y, half * 2, 1, shade(P["dirt"], 1.1))
    for x, s in ((24, 3), (96, 4)):  # cairns with their faint glow
        base = GROUND + 1
        c.glow(x, base - s * 3, s * 3, P["azure"])
        for i, w in enumerate((s * 3, s * 2 + 1, s)):
            c.rect(x - w // 2, base - (i + 1) * s, w, s, P["stone_light"] if i % 2 else P["stone"])
        c.put(x, base - 2 * s, P["azure"])
    c.rect(78, GROUND - 16, 2, 17, P["wood_dark"])  # trail post
    c.rect(74, GROUND - 15, 12, 4, P["wood_light"])
    c.rect(74, GROUND - 14, 12, 1, P["red"])
    return c


def picture_garden_snail():
    c, rng = Canvas(W, H), rng_for("garden_snail")
    sky(c)
    hills(c, rng, shade(P["leaf"], 0.9), GROUND, 20)
    tree(c, rng, 110, GROUND, 18)
    ground(c, rng)
    for x in range(0, W, 2):  # tall grass
        c.rect(x, GROUND - rng.randrange(1, 5), 1, 4, P["grass_dark"])
    # the snail: body, eye stalks, spiral shell
    c.rect(30, GROUND - 6, 40, 6, P["snail_body"])
    c.rect(66, GROUND - 10, 8, 10, P["snail_body"])
    c.rect(68, GROUND - 16, 1, 6, P["snail_body"])
    c.rect(72, GROUND - 15, 1, 5, P["snail_body"])
    c.put(68, GROUND - 17, P["black"])
    c.put(72, GROUND - 16, P["black"])
    c.disc(48, GROUND - 16, 13, P["shell_dark"])
    c.disc(48, GROUND - 16, 11, P["shell"])
    c.disc(49, GROUND - 17, 7, P["shell_dark"])
    c.disc(49, GROUND - 17, 5, P["shell"])
    c.disc(50, GROUND - 17, 2, P["shell_dark"])
    c.rect(36, GROUND - 1, 34, 1, (180, 210, 230, 160))  # a shiny trail
    c.rect(8, GROUND - 1, 22, 1, (180, 210, 230, 110))
    mushroom(c, 94, GROUND, P["red"], 5)
    return c


def picture_night_sky():
    c, rng = Canvas(W, H), rng_for("night_sky")
    sky(c, night=True)
    stars(c, rng, 120, 0, 48)
    c.glow(92, 18, 16, P["cream"])
    c.disc(92, 18, 9, P["cream"])
    c.disc(89, 16, 2, shade(P["cream"], 0.85))
    c.disc(95, 21, 1, shade(P["cream"], 0.85))
    c.disc(96, 15, 1, shade(P["cream"], 0.85))
    for i in range(5):  # a ribbon of violet light
        c.line(0, 30 + i, W, 14 + i * 2, (*P["violet"][:3], 40))
    hills(c, rng, P["black"], GROUND, 16)
    ground(c, rng)
    c.rect(0, GROUND, W, H - GROUND, shade(P["dirt_dark"], 0.45))
    c.rect(0, GROUND, W, 2, shade(P["grass_dark"], 0.5))
    return c


def picture_harvest_crates():
    c, rng = Canvas(W, H), rng_for("harvest_crates")
    sky(c)
    clouds(c, rng, 3)
    hills(c, rng, shade(P["grass"], 0.85), GROUND, 10)
    for x in range(2, 60, 3):  # wheat
        c.rect(x, GROUND - 9, 1, 9, P["yellow"])
        c.put(x, GROUND - 10, shade(P["yellow"], 0.85))
    ground(c, rng)
    for x in range(64, W, 10):  # fence
        c.rect(x, GROUND - 12, 2, 12, P["wood_light"])
    c.rect(64, GROUND - 10, W - 64, 1, P["wood_light"])
    c.rect(64, GROUND - 5, W - 64, 1, P["wood_light"])
    crate(c, 40, GROUND - 10, P["orange"])
    crate(c, 53, GROUND - 10, P["shell"])
    crate(c, 66, GROUND - 10, P["red"])
    crate(c, 47, GROUND - 21, P["red"])
    crate(c, 60, GROUND - 21, P["orange"])
    crate(c, 53, GROUND - 32, P["shell"])
    return c


def picture_campfire_cooking():
    c, rng = Canvas(W, H), rng_for("campfire_cooking")
    sky(c, dusk=True)
    stars(c, rng, 24, 0, 18)
    tree(c, rng, 14, GROUND, 20)
    tree(c, rng, 112, GROUND, 16)
    ground(c, rng)
    c.glow(64, GROUND - 8, 22, P["amber"])
    c.line(52, GROUND, 76, GROUND - 4, P["wood_dark"])  # logs
    c.line(52, GROUND - 4, 76, GROUND, P["wood_dark"])
    for dx, h, col in ((-4, 9, P["orange"]), (0, 13, P["amber"]), (4, 8, P["orange"]),
                       (-1, 7, P["yellow"]), (2, 6, P["yellow"])):
        c.rect(64 + dx - 1, GROUND - 2 - h, 3, h, col)
    c.rect(55, GROUND - 24, 1, 24, P["stone_dark"])  # pot on a stand
    c.rect(73, GROUND - 24, 1, 24, P["stone_dark"])
    c.rect(55, GROUND - 24, 19, 1, P["stone_dark"])
    c.rect(59, GROUND - 23, 11, 1, P["stone_dark"])  # the pot hangs from the bar
    c.rect(59, GROUND - 22, 11, 4, P["black"])
    c.rect(60, GROUND - 18, 9, 1, P["black"])
    c.rect(61, GROUND - 17, 7, 1, P["black"])
    c.rect(60, GROUND - 22, 9, 1, P["water"])
    for i in range(3):
        c.put(61 + i * 3, GROUND - 26 - i, (230, 230, 240, 150))
    c.rect(86, GROUND - 5, 12, 5, P["wood_light"])  # a pie
    c.rect(87, GROUND - 6, 10, 1, P["red"])
    c.line(30, GROUND - 3, 44, GROUND - 12, P["wood_light"])  # a skewer
    for i in range(3):
        c.rect(34 + i * 3, GROUND - 7 - i * 2, 2, 2, P["cream"] if i % 2 else P["red"])
    return c


PICTURES = {
    "glowing_mushrooms": picture_glowing_mushrooms,
    "meadow_flowers": picture_meadow_flowers,
    "cabin_furniture": picture_cabin_furniture,
    "trail_markers": picture_trail_markers,
    "garden_snail": picture_garden_snail,
    "night_sky": picture_night_sky,
    "harvest_crates": picture_harvest_crates,
    "campfire_cooking": picture_campfire_cooking,
}


# ---------------------------------------------------------------- icon and logo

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


# ---------------------------------------------------------------- pack textures

def tex_glowcap(colour):
    c, rng = Canvas(16, 16), rng_for("glowcap%r" % (colour,))
    c.rect(0, 0, 16, 16, colour)
    c.speckle(0, 0, 16, 16, [shade(colour, 0.8), shade(colour, 1.15)], 0.3, rng)
    for x, y in ((3, 3), (10, 2), (7, 8), (12, 11), (2, 12)):
        c.rect(x, y, 2, 2, P["glow"])
    return c


def tex_flower(kind):
    c = Canvas(16, 16)
    c.rect(7, 6, 2, 10, P["grass_dark"])
    c.rect(4, 11, 3, 1, P["grass"])
    c.rect(9, 9, 3, 1, P["grass"])
    if kind == "spike":
        for i in range(6):
            w = 1 + (i % 3 != 0)
            c.rect(8 - w - 1, 1 + i, w * 2 + 2, 1, P["larkspur"] if i % 2 else P["larkspur_light"])
    elif kind == "clover":
        c.disc(8, 5, 3, P["yellow"])
        c.put(8, 5, P["amber"])
    else:
        c.rect(5, 3, 6, 4, P["violet"])
        c.rect(4, 6, 8, 1, P["violet"])
        c.rect(6, 2, 4, 1, shade(P["violet"], 1.2))
    return c


def tex_planks(seed, base):
    c, rng = Canvas(16, 16), rng_for(seed)
    c.rect(0, 0, 16, 16, base)
    c.speckle(0, 0, 16, 16, [shade(base, 0.88), shade(base, 1.08)], 0.25, rng)
    for y in (3, 7, 11, 15):
        c.rect(0, y, 16, 1, shade(base, 0.7))
    return c


def tex_lamp():
    c = Canvas(16, 16)
    c.rect(0, 0, 16, 16, P["wood_dark"])
    c.rect(2, 2, 12, 12, P["cream"])
    c.rect(5, 5, 6, 6, P["glow"])
    c.rect(7, 2, 2, 12, P["wood_dark"])
    return c


def tex_cairn():
    c, rng = Canvas(16, 16), rng_for("cairn")
    c.rect(0, 0, 16, 16, P["stone"])
    c.speckle(0, 0, 16, 16, [P["stone_dark"], P["stone_light"]], 0.3, rng)
    for y in (5, 10):
        c.rect(0, y, 16, 1, P["stone_dark"])
    c.speckle(0, 0, 16, 3, [P["grass_dark"]], 0.4, rng)
    c.rect(7, 6, 2, 3, P["azure"])
    c.rect(6, 7, 4, 1, P["azure"])
    return c


def tex_post():
    c = tex_planks("post", P["wood_light"])
    c.rect(0, 6, 16, 3, P["red"])
    return c


def tex_crate_side():
    c = tex_planks("crate", P["wood"])
    c.rect(0, 0, 16, 1, P["wood_dark"])
    c.rect(0, 15, 16, 1, P["wood_dark"])
    c.rect(0, 0, 1, 16, P["wood_dark"])
    c.rect(15, 0, 1, 16, P["wood_dark"])
    c.line(1, 14, 14, 1, P["wood_dark"])
    return c


def tex_crate_top(colour, seed):
    c, rng = Canvas(16, 16), rng_for(seed)
    c.rect(0, 0, 16, 16, P["wood_dark"])
    for y in range(2, 15, 4):
        for x in range(2 + (y // 4) % 2 * 2, 15, 4):
            c.disc(x, y, 1, shade(colour, 0.9 + rng.random() * 0.3))
    c.rect(0, 0, 16, 1, P["wood"])
    c.rect(0, 15, 16, 1, P["wood"])
    return c


def tex_snail_entity():
    c, rng = Canvas(64, 32), rng_for("snail_entity")
    c.rect(0, 0, 24, 12, P["shell"])  # shell box (6x6x6 at uv 0,0)
    c.speckle(0, 0, 24, 12, [P["shell_dark"]], 0.25, rng)
    for x in range(0, 24, 6):
        c.line(x, 6, x + 5, 6, P["shell_dark"])
    c.rect(0, 16, 28, 12, P["snail_body"])  # body box (4x2x10 at uv 0,16)
    c.speckle(0, 16, 28, 12, [shade(P["snail_body"], 0.85)], 0.2, rng)
    c.rect(32, 0, 4, 4, P["snail_body"])  # eye stalks (1x3x1 at uv 32,0)
    c.rect(33, 0, 1, 1, P["black"])
    return c


def tex_snail_shell():
    c = Canvas(16, 16)
    c.disc(8, 8, 6, P["shell_dark"])
    c.disc(8, 8, 5, P["shell"])
    c.disc(9, 7, 3, P["shell_dark"])
    c.disc(9, 7, 2, P["shell"])
    c.put(9, 7, P["shell_dark"])
    return c


def tex_moon_phases():
    c = Canvas(128, 64)
    for i in range(8):
        ox, oy = (i % 4) * 32, (i // 4) * 32
        moon = Canvas(32, 32)
        moon.disc(16, 16, 10, P["cream"])
        moon.disc(12, 13, 2, shade(P["cream"], 0.85))
        moon.disc(19, 20, 2, shade(P["cream"], 0.85))
        shadow_x = 16 + (i - 4) * 5 if i else None  # phase 0 is the full moon
        if shadow_x is not None:
            moon.disc(shadow_x, 16, 11, P["clear"])
        c.blit(moon, ox, oy)
    return c


def tex_sun():
    c = Canvas(32, 32)
    c.glow(16, 16, 14, P["amber"])
    c.disc(16, 16, 8, P["yellow"])
    c.disc(16, 16, 5, P["glow"])
    return c


def tex_food(kind):
    c = Canvas(16, 16)
    if kind == "pie":
        c.rect(2, 8, 12, 5, P["wood_light"])
        c.rect(3, 7, 10, 1, P["wood_light"])
        for x in range(3, 13, 3):
            c.rect(x, 8, 2, 2, P["violet"])
        c.rect(2, 12, 12, 1, P["wood"])
    elif kind in ("skewer", "raw_skewer"):
        c.line(2, 14, 13, 3, P["wood_light"])
        cooked = kind == "skewer"
        for i, col in enumerate((P["red"], P["cream"], P["red"])):
            c.rect(5 + i * 2, 9 - i * 2, 3, 3, shade(col, 0.8) if cooked else col)
            if cooked:
                c.put(5 + i * 2, 9 - i * 2, P["dirt_dark"])
    else:
        c.rect(3, 7, 10, 6, P["stone_dark"])
        c.rect(2, 6, 12, 1, P["stone"])
        c.rect(4, 7, 8, 2, P["cream"])
        c.put(6, 7, P["orange"])
        c.put(9, 8, P["grass"])
    return c


def pack_icon(name):
    return PICTURES[name]().crop(32, 4, 64, 64).scaled(2)


# Texture files per add-on source folder.
TEXTURES = {
    "glowing_mushrooms/glowing_mushrooms_rp/textures/blocks/larkspur_azure_glowcap.png":
        lambda: tex_glowcap(P["azure"]),
    "glowing_mushrooms/glowing_mushrooms_rp/textures/blocks/larkspur_amber_glowcap.png":
        lambda: tex_glowcap(P["amber"]),
    "glowing_mushrooms/glowing_mushrooms_rp/textures/blocks/larkspur_violet_glowcap.png":
        lambda: tex_glowcap(P["violet"]),
    "meadow_flowers/meadow_flowers_rp/textures/blocks/larkspur_sky_larkspur.png":
        lambda: tex_flower("spike"),
    "meadow_flowers/meadow_flowers_rp/textures/blocks/larkspur_honey_clover.png":
        lambda: tex_flower("clover"),
    "meadow_flowers/meadow_flowers_rp/textures/blocks/larkspur_dusk_bellflower.png":
        lambda: tex_flower("bell"),
    "cabin_furniture/cabin_furniture_rp/textures/blocks/larkspur_cabin_wood.png":
        lambda: tex_planks("cabin_wood", P["wood_light"]),
    "cabin_furniture/cabin_furniture_rp/textures/blocks/larkspur_cabin_lamp.png": tex_lamp,
    "trail_markers/trail_markers_rp/textures/blocks/larkspur_stone_cairn.png": tex_cairn,
    "trail_markers/trail_markers_rp/textures/blocks/larkspur_trail_post.png": tex_post,
    "garden_snail/garden_snail_rp/textures/entity/larkspur_garden_snail.png": tex_snail_entity,
    "garden_snail/garden_snail_rp/textures/items/larkspur_snail_shell.png": tex_snail_shell,
    "night_sky/textures/environment/moon_phases.png": tex_moon_phases,
    "night_sky/textures/environment/sun.png": tex_sun,
    "harvest_crates/harvest_crates_rp/textures/blocks/larkspur_crate_side.png": tex_crate_side,
    "harvest_crates/harvest_crates_rp/textures/blocks/larkspur_carrot_crate_top.png":
        lambda: tex_crate_top(P["orange"], "carrot"),
    "harvest_crates/harvest_crates_rp/textures/blocks/larkspur_potato_crate_top.png":
        lambda: tex_crate_top(P["shell"], "potato"),
    "harvest_crates/harvest_crates_rp/textures/blocks/larkspur_apple_crate_top.png":
        lambda: tex_crate_top(P["red"], "apple"),
    "campfire_cooking/campfire_cooking_rp/textures/items/larkspur_berry_pie.png":
        lambda: tex_food("pie"),
    "campfire_cooking/campfire_cooking_rp/textures/items/larkspur_raw_mushroom_skewer.png":
        lambda: tex_food("raw_skewer"),
    "campfire_cooking/campfire_cooking_rp/textures/items/larkspur_mushroom_skewer.png":
        lambda: tex_food("skewer"),
    "campfire_cooking/campfire_cooking_rp/textures/items/larkspur_fish_chowder.png":
        lambda: tex_food("chowder"),
}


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


def write(path, canvas):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    canvas.save(path)


def main():
    for name, draw in PICTURES.items():
        write(os.path.join(ART, "mods", name + ".png"), draw().scaled(4))
    write(os.path.join(ART, "app_icon.png"), app_icon().scaled(8))
    write(os.path.join(ART, "logo.png"), logo().scaled(4))
    for size in ICON_SIZES:
        write(os.path.join(ICONS, "%dx%d" % (size, size), "apps", "org.larkspur.addons.png"),
              icon_at(size))
    for rel, draw in TEXTURES.items():
        write(os.path.join(SRC, rel), draw())
    # Every pack gets its icon: a .mcpack source is one pack with its manifest at the top, an
    # .mcaddon source holds one pack per sub-folder.
    for mod in sorted(os.listdir(SRC)):
        mod_dir = os.path.join(SRC, mod)
        if mod not in PICTURES or not os.path.isdir(mod_dir):
            continue
        packs = [mod_dir] + [os.path.join(mod_dir, p) for p in sorted(os.listdir(mod_dir))]
        for pack in packs:
            if os.path.isfile(os.path.join(pack, "manifest.json")):
                write(os.path.join(pack, "pack_icon.png"), pack_icon(mod))


if __name__ == "__main__":
    main()
