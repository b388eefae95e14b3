"""The drawings that tools/make_art.py writes."""
