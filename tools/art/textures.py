"""The textures inside the add-on sources, and each pack's icon (a crop of its mod's
picture)."""

from pixelart import Canvas, PALETTE as P, rng_for, shade
from art.pictures import PICTURES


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
