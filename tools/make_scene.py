#!/usr/bin/env python3
"""Writes assets/scene.json: every screen of the app, in one palette, on a 1080x1920 canvas.

The JSON is what the app loads; this script is how it is kept consistent (one palette, one
spacing, one way to build a button or a header). Run it from anywhere and commit the result:
    python3 tools/make_scene.py
Standard library only. The pieces live in tools/scene/, a module an idea; this script puts
the screens together and writes them. `--check` only compares: it fails when the committed
scene is not what this script writes (the test suite runs it), so the two never drift apart.
"""
import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from scene.core import ads, core  # noqa: E402
from scene.description import description_template, versions_popup  # noqa: E402
from scene.info import help_screen, language_popup, message_popup, privacy_screen  # noqa: E402
from scene.install import install_screen, result_screen, saving_popup, watch_ad_popup  # noqa: E402
from scene.json_text import dump  # noqa: E402
from scene.mod_list import mods_screen  # noqa: E402
from scene.parts import image, obj, stretch  # noqa: E402
from scene.start import loading_screen, main_menu  # noqa: E402
from scene.style import BG_DEEP, H, W  # noqa: E402

REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ARGS = argparse.ArgumentParser(description='Writes assets/scene.json.')
ARGS.add_argument('--stdout', action='store_true', help='print instead of writing the file')
ARGS.add_argument('--check', action='store_true', help='fail if assets/scene.json differs')
OPTIONS = ARGS.parse_args()

screens = obj('Screens', [stretch(), {'type': 'SafeZoneFitter'}], [
    main_menu(),
    mods_screen(),
    obj('Descriptions', [stretch()], [description_template()]),
    versions_popup(),
    watch_ad_popup(),
    install_screen(),
    result_screen(),
    help_screen(),
    privacy_screen(),
    language_popup(),
    saving_popup(),
    message_popup(),
    loading_screen(),
])

canvas = obj('Canvas', [{'type': 'Canvas', 'fields': {'referenceResolution': [W, H], 'matchWidthOrHeight': 0.5}},
                        {'type': 'RectTransform'}], [
    obj('Background', [stretch(), image(BG_DEEP, raycast=False)]),
    screens])

scene_root = {'objects': [core, ads, canvas]}

SCENE_FILE = os.path.join(REPO, 'assets', 'scene.json')
if OPTIONS.check:
    with open(SCENE_FILE, encoding='utf-8') as committed:
        if committed.read() != dump(scene_root) + '\n':
            sys.exit('assets/scene.json is not what tools/make_scene.py writes: edit the script, '
                     'run it, and commit both')
elif OPTIONS.stdout:
    sys.stdout.write(dump(scene_root) + '\n')
else:
    with open(SCENE_FILE, 'w', encoding='utf-8') as out:
        out.write(dump(scene_root) + '\n')
