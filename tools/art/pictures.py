"""One picture a mod, drawn at 128x72 and scaled 4x to 512x288 by the caller."""

from pixelart import Canvas, PALETTE as P, mix, rng_for, shade
from art.scenery import (
    GROUND, H, W, clouds, crate, flower_round, flower_spike, ground, hills, mushroom, sky,
    stars, tree)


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
