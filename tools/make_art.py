#!/usr/bin/env python3
"""Draws the app's own art: one picture per mod, the app icon and logo, and the textures and
pack icons inside the add-on sources.

Run from anywhere: `python3 tools/make_art.py`. It rewrites the files under assets/art/ and
the PNG files under assets/addons-src/, always with the same pixels (every random draw is
seeded by the picture's name), so a rerun changes nothing unless a drawing changed. The
drawings live in tools/art/, a module a kind; this script writes them where they belong.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from art.brand import app_icon, icon_at, logo  # noqa: E402
from art.pictures import PICTURES  # noqa: E402
from art.textures import TEXTURES, pack_icon  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
ART = os.path.join(ROOT, "assets", "art")
# The desktop's icon theme: the app icon at the sizes launchers and docks ask for.
ICONS = os.path.join(ROOT, "packaging", "icons", "hicolor")
ICON_SIZES = (16, 24, 32, 48, 64, 128, 256, 512)
SRC = os.path.join(ROOT, "assets", "addons-src")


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
