"""The pieces of assets/scene.json that tools/make_scene.py puts together."""
