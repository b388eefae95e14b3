"""The look every screen shares: one palette, the canvas, one spacing."""


# Palette: one dark blue-violet background, light cards, one accent.
BG = '#1B1A3F'
BG_DEEP = '#131230'
CARD = '#F4F2FC'
CARD_LINE = '#E3DFF5'
INK = '#1B1A3F'
INK_SOFT = '#5A5780'
ON_BG = '#FFFFFF'
ON_BG_SOFT = '#C2BFE8'
ACCENT = '#7A5CFA'
ACCENT_SOFT = '#E7E1FE'
INSTALLED_INK = '#1E7A46'
SELECTION = '#C9BCFD'
SCRIM = '#0B0A22D9'
CLEAR = '#00000000'

W, H = 1080, 1920
M = 48           # side margin
GAP = 32         # gap between blocks
HEADER_H = 168
FOOTER_H = 216
BTN_H = 144

ALIGN = {'topleft': 0, 'top': 1, 'topright': 2, 'left': 3, 'center': 4, 'right': 5,
         'bottomleft': 6, 'bottom': 7, 'bottomright': 8}


# Pages that show the banner end above it, so it never covers their buttons.
BANNER_H = 150


ITEM_SLOT = 312   # card height plus the gap below it


# A wheel notch scrolls a third of a list item, in every scroll view: about three lines of text.
WHEEL_STEP = round(ITEM_SLOT / 3)
