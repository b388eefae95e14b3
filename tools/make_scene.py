#!/usr/bin/env python3
"""Writes assets/scene.json: every screen of the app, in one palette, on a 1080x1920 canvas.

The JSON is what the app loads; this script is how it is kept consistent (one palette, one
spacing, one way to build a button or a header). Run it from anywhere and commit the result:
    python3 tools/make_scene.py
Standard library only. `--check` only compares: it fails when the committed scene is not what
this script writes (the test suite runs it), so the two never drift apart.
"""
import argparse
import csv
import json
import os
import sys

REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ARGS = argparse.ArgumentParser(description='Writes assets/scene.json.')
ARGS.add_argument('--stdout', action='store_true', help='print instead of writing the file')
ARGS.add_argument('--check', action='store_true', help='fail if assets/scene.json differs')
OPTIONS = ARGS.parse_args()
MAIN = REPO
LOCALIZED = True
LOC_TYPE = 'LocalizedText'
LOC_FIELD = 'key'
PARAGRAPH_LIST_FIELD = 'keys'

rows = list(csv.reader(open(MAIN + '/assets/localization/translations.csv', encoding='utf-8')))
EN = {r[0]: r[1] for r in rows[1:]}
HEADER = rows[0]
LOCALE_NAMES = [None] * (len(HEADER) - 1)
for r in rows[1:]:
    if r[0] == 'locale_name':
        LOCALE_NAMES = r[1:]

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


def rect(amin, amax, pivot=(0.5, 0.5), pos=(0, 0), size=(0, 0)):
    return {'type': 'RectTransform', 'fields': {
        'anchorMin': list(amin), 'anchorMax': list(amax), 'pivot': list(pivot),
        'anchoredPosition': list(pos), 'sizeDelta': list(size)}}


def stretch(left=0, right=0, top=0, bottom=0):
    # Fills the parent, inset by the given edges.
    return rect((0, 0), (1, 1), (0.5, 0.5), ((left - right) / 2, (bottom - top) / 2),
                (-(left + right), -(top + bottom)))


def top_band(y, h, left=M, right=M):
    return rect((0, 1), (1, 1), (0.5, 1), ((left - right) / 2, -y), (-(left + right), h))


def bottom_band(y, h, left=M, right=M):
    return rect((0, 0), (1, 0), (0.5, 0), ((left - right) / 2, y), (-(left + right), h))


def centered(w, h, x=0, y=0):
    return rect((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (x, y), (w, h))


def image(color, sprite=None, raycast=True, aspect=False):
    f = {'color': color, 'raycastTarget': raycast}
    if sprite:
        f['sprite'] = sprite
    if aspect:
        f['preserveAspect'] = True
    return {'type': 'Image', 'fields': f}


def obj(name, components=(), children=(), active=True):
    o = {'name': name}
    if not active:
        o['active'] = False
    o['components'] = list(components)
    if children:
        o['children'] = list(children)
    return o


def loc_components(key=None, keys=None, literal=None, bold=False):
    """The RichText's text, and its localization when the engine offers it."""
    if LOCALIZED and key:
        fields = {LOC_FIELD: key}
        if bold:
            fields['bold'] = True
        return '', [{'type': LOC_TYPE, 'fields': fields}]
    if literal is not None:
        return literal, []
    if key is not None:
        return EN.get(key, key), []
    if isinstance(keys, list):
        return '\n\n'.join(EN.get(k, k) for k in keys), []
    return keys or '', []


# Signs that point: what they show while the screens read right to left, mirrored.
MIRRORED_SIGNS = {'←': '→', '‹': '›', '›': '‹'}


def text(name, r, key=None, literal=None, keys=None, size=40, color=INK, align='topleft',
         bold=False, fit=False, wrap=True):
    content, extra = loc_components(key, keys, literal, bold)
    shown = {'text': content}
    if literal in MIRRORED_SIGNS:
        shown['rightToLeftText'] = MIRRORED_SIGNS[literal]
    if bold:
        shown = {k: '<b>' + v + '</b>' if v else v for k, v in shown.items()}
    comps = [r, {'type': 'RichText', 'fields': {
        **shown, 'fontSize': size, 'color': color, 'alignment': ALIGN[align],
        'wordWrap': wrap, 'raycastTarget': False}}] + extra
    if fit:
        comps.append({'type': 'ContentSizeFitter', 'fields': {'horizontalFit': 0, 'verticalFit': 1}})
    return obj(name, comps)


def button(name, r, key=None, literal=None, style='accent', size=44, children=(), extra=()):
    fill, ink = {'accent': (ACCENT, ON_BG), 'light': (CARD, INK), 'soft': (ACCENT_SOFT, ACCENT),
                 'ghost': (CLEAR, ON_BG), 'ghostdark': (CLEAR, INK)}[style]
    kids = list(children)
    if key or literal:
        kids.insert(0, text('Label', stretch(24, 24, 0, 0), key=key, literal=literal, size=size,
                            color=ink, align='center', bold=True))
    return obj(name, [r, image(fill), {'type': 'Button', 'fields': {'targetGraphic': '.'}}]
               + list(extra), kids)


def linked(t):
    # A text whose links open on a tap: it takes pointers itself.
    t['components'][1]['fields']['raycastTarget'] = True
    t['components'].append({'type': 'LinkInText'})
    return t


def page(escape, start_hidden=True):
    f = {'hideIsByEscape': escape}
    if not start_hidden:
        f['deactivateIsStart'] = False
    return {'type': 'UIPage', 'fields': f}


def header(title_key=None, title_literal=None, close=True, dark=False):
    kids = []
    if close:
        kids.append(button('Close', rect((0, 0.5), (0, 0.5), (0, 0.5), (24, 0), (120, 120)),
                           literal='←', style='ghost', size=64))
    kids.append(text('Title', stretch(168, 168, 0, 0), key=title_key, literal=title_literal,
                     size=52, color=ON_BG, align='center', bold=True, wrap=False))
    return obj('Header', [top_band(0, HEADER_H, 0, 0), image(BG_DEEP)], kids)


# Pages that show the banner end above it, so it never covers their buttons.
BANNER_H = 150


def above_banner():
    return stretch(0, 0, 0, BANNER_H)


def background():
    return obj('Background', [stretch(), image(BG)])


# --- Core and ads ---------------------------------------------------------------------------

SCREENS = '/Canvas/Screens'
CATALOGUE = 'catalogue.json'

core = obj('Core', [
    {'type': 'GameInstaller', 'fields': {'appCore': '/Core', 'adsManager': '/Ads'}},
    {'type': 'AppCore', 'fields': {'modDescriptions': CATALOGUE}},
    {'type': 'OnlineCatalogue', 'fields': {'modDescriptions': CATALOGUE}},
    {'type': 'AudioSource', 'fields': {'volume': 1.0}},
    {'type': 'SoundsManager', 'fields': {'clickClip': 'sounds/click.wav'}},
    {'type': 'WindowsManagerView', 'fields': {
        'menuScreenController': SCREENS + '/MainMenu',
        'privacyPolicyScreenController': SCREENS + '/Privacy',
        'modSelectionScreemController': SCREENS + '/Mods',
        'appDescriptionScreens': [SCREENS + '/Descriptions/*'],
        'watchAdScreenController': SCREENS + '/WatchAd',
        'versionsPopupController': SCREENS + '/Versions',
        'helpScreenController': SCREENS + '/Help',
        'savingScreenController': SCREENS + '/Saving',
        'installModScreenController': SCREENS + '/Install',
        'installModResultScreenController': SCREENS + '/InstallResult',
        'universalMessageController': SCREENS + '/Message',
        'languagePopupController': SCREENS + '/Language'}},
    {'type': 'WindowsManager'},
])

ads = obj('Ads', [{'type': 'AdsManager', 'fields': {
    'sdkKey': 'sim-sdk-key-larkspur',
    'bannerAdKey': 'sim-banner-larkspur',
    'interstitialAdKey': 'sim-interstitial-larkspur',
    'rewardedAdKey': 'sim-rewarded-larkspur',
    'appOpenAdKey': 'sim-appopen-larkspur'}}])

# --- Screens --------------------------------------------------------------------------------

SWITCH_W, SWITCH_H = 176, 88
KNOB = 64


def switch(name, r, on):
    """An on/off switch. Off: a light track with a dark outline and a dark knob at the left;
    on: the accent fill with a white knob at the right. The knob's place, its colour and the
    fill each tell the state, and every part keeps its contrast in both states."""
    travel = (SWITCH_W - KNOB) / 2 - 12
    return obj(name, [r, image(INK_SOFT),
                      {'type': 'Toggle', 'fields': {'targetGraphic': '.', 'checkGraphic': 'On', 'isOn': on}}], [
        obj('Track', [stretch(4, 4, 4, 4), image(CARD_LINE, raycast=False)]),
        obj('On', [stretch(), image(ACCENT, raycast=False)]),
        obj('Knob', [centered(KNOB, KNOB), image('#FFFFFF', raycast=False),
                     {'type': 'ToggleKnob', 'fields': {
                         'toggle': '..', 'offPosition': [-travel, 0], 'onPosition': [travel, 0],
                         'offColor': INK_SOFT, 'onColor': '#FFFFFF'}}])])


def main_menu():
    y = 96
    kids = [background()]
    kids.append(obj('LogoCard', [top_band(y, 300), image(CARD)], [
        obj('Logo', [centered(880, 220), image('#FFFFFF', 'art/logo.png', raycast=False, aspect=True)])]))
    y += 300 + 64
    kids.append(button('ModsButton', top_band(y, 200), key='menu_mods', style='accent', size=60))
    y += 200 + GAP
    for name, key in (('HelpButton', 'menu_help'), ('PrivacyButton', 'menu_privacy'),
                      ('LanguageButton', 'menu_language')):
        kids.append(button(name, top_band(y, BTN_H), key=key, style='light'))
        y += BTN_H + GAP
    kids.append(obj('SoundRow', [top_band(y, BTN_H), image(CARD, raycast=False)], [
        text('Label', stretch(48, 300, 0, 0), key='menu_sound', size=44, color=INK, align='left', bold=True),
        switch('Toggle', rect((1, 0.5), (1, 0.5), (1, 0.5), (-36, 0), (SWITCH_W, SWITCH_H)), on=True)]))
    return obj('MainMenu', [above_banner(), page(False),
                            {'type': 'MainMenuView', 'fields': {
                                'modsButton': 'ModsButton', 'instructionsButton': 'HelpButton',
                                'privacyButton': 'PrivacyButton', 'settingsButton': 'LanguageButton',
                                'soundButton': 'SoundRow/Toggle'}},
                            {'type': 'MainMenuController'}], kids)


ITEM_SLOT = 312   # card height plus the gap below it
ONLINE_MARK_W = 160
THUMB_W, THUMB_H = 416, 234


STAR_GOLD = '#E0A100'


def star(name, r, mod_id, off_color):
    """A favourite star: a toggle whose filled star shows while it is on."""
    return obj(name, [r, image(CLEAR), {'type': 'Toggle', 'fields': {'targetGraphic': '.', 'checkGraphic': 'On'}},
                      {'type': 'FavouriteStar', 'fields': {'modId': mod_id}}], [
        text('Off', stretch(), literal='☆', size=72, color=off_color, align='center', wrap=False),
        text('On', stretch(), literal='★', size=72, color=STAR_GOLD, align='center', wrap=False)])


# The mod list's items: a pool that the list gives to the rows in view and a margin of
# MARGIN_ROWS above and below as it scrolls (ModListController), so a catalogue of thousands
# costs what a screenful does. Enough for the tallest viewport (the whole canvas below the
# header: seven rows, eight when cut at both ends), both margins and one spare.
MARGIN_ROWS = 3
POOL = 8 + 2 * MARGIN_ROWS + 1


def slot_text(name, r, size, color, align, bold=False):
    """A text of a pooled item: its key is set by the list for the mod it shows."""
    t = text(name, r, literal='', size=size, color=color, align=align)
    fields = {LOC_FIELD: ''}
    if bold:
        fields['bold'] = True
    t['components'].append({'type': LOC_TYPE, 'fields': fields})
    return t


def mod_item(slot):
    card = button('Card', stretch(M, M, 0, GAP), style='light', children=[
        obj('Picture', [rect((0, 0.5), (0, 0.5), (0, 0.5), (24, 0), (THUMB_W, THUMB_H)),
                        image('#FFFFFF', raycast=False, aspect=True),
                        {'type': 'ModPicture', 'fields': {'modId': slot}}]),
        slot_text('Title', stretch(24 + THUMB_W + 32, 24, 28, 0), size=42, color=INK,
                  align='topleft', bold=True),
        slot_text('Summary', stretch(24 + THUMB_W + 32, 24, 92, 64), size=32, color=INK_SOFT,
                  align='topleft'),
        text('Installed', stretch(24 + THUMB_W + 32, 240, 0, 20), key='mod_installed', size=30,
             color=INSTALLED_INK, align='bottomleft', bold=True),
        text('More', stretch(24 + THUMB_W + 32, 24, 0, 20), key='mods_open', literal=None, size=34,
             color=ACCENT, align='bottomright', bold=True),
        # Shown on the items of the online catalogue's mods.
        obj('OnlineMark', [rect((0, 0), (0, 0), (0, 0), (24 + 12, 12 + 24), (ONLINE_MARK_W, 48)),
                           image(ACCENT, raycast=False)], [
            text('Label', stretch(8, 8, 0, 0), key='mods_online', size=28, color=ON_BG,
                 align='center', bold=True)], active=False),
    ])
    # The pivot puts the item's row under the top of the list: with the pivot at row + 1 slot
    # heights, the rectangle spans slots row to row + 1 below the anchor. The list sets it.
    return obj('FreeItem%d' % slot, [
        rect((0, 1), (1, 1), (0.5, 1), (0, -GAP), (0, ITEM_SLOT)),
        {'type': 'ModSelectScrollViewItem', 'fields': {
            'modId': slot, 'descriptionButton': 'Card', 'titleText': 'Card/Title',
            'summaryText': 'Card/Summary', 'picture': 'Card/Picture', 'favouriteStar': 'Star',
            'installedMark': '.', 'onlineMark': 'Card/OnlineMark', 'onlinePicture': 'Card/Picture'}},
        {'type': 'InstalledMark', 'fields': {'modId': slot, 'label': 'Card/Installed'}},
    ], [card, star('Star', rect((1, 0), (1, 0), (1, 0), (-M - 168, GAP + 4), (112, 112)), slot, INK_SOFT)],
        active=False)


# A wheel notch scrolls a third of a list item, in every scroll view: about three lines of text.
WHEEL_STEP = round(ITEM_SLOT / 3)


def scroll_view(name, r, content_children, content_fit_text=None, content_sizer=None):
    """A vertical scroll view. With content_fit_text, the content is that text itself; with
    content_sizer, that component sizes the content instead of a fitter."""
    if content_fit_text is not None:
        content = content_fit_text
    else:
        sizer = content_sizer or {'type': 'ContentSizeFitter', 'fields': {'horizontalFit': 0, 'verticalFit': 1}}
        content = obj('Content', [rect((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 0)), sizer],
                      content_children)
    return obj(name, [r, image(CLEAR),
                      {'type': 'ScrollRect', 'fields': {'content': 'Viewport/' + content['name'],
                                                        'viewport': 'Viewport', 'horizontal': False,
                                                        'vertical': True,
                                                        'scrollSensitivity': WHEEL_STEP}}], [
        obj('Viewport', [stretch(), {'type': 'RectMask2D'}], [content])])


# One row under the header: the search field, the Favourites filter and the sort button. It
# is kept low, so the list still shows four whole rows and the top of a fifth.
ROW_Y = HEADER_H + 16
ROW_H = 136
SORT_W = 240
LIST_Y = ROW_Y + ROW_H + 16


def search_field():
    """The search field: typed text over a light card, its placeholder, the caret, the
    selection and the composition's underline (placed by the TextField), and a clear button."""
    # Each clips what runs past it: a text longer than the field stops short of the clear button.
    field_text = text('Text', stretch(32, 112, 0, 0), literal='', size=44, color=INK, align='left', wrap=False)
    field_text['components'].append({'type': 'RectMask2D'})
    # Behind the text, over the text's own rectangle: the selection and the underline.
    behind = obj('Behind', [stretch(32, 112, 0, 0), {'type': 'RectMask2D'}], [
        obj('Selection', [rect((0, 0), (0, 0), (0, 0)), image(SELECTION, raycast=False)], active=False),
        obj('Underline', [rect((0, 0), (0, 0), (0, 0)), image(ACCENT, raycast=False)], active=False)])
    field_text['children'] = [obj('Caret', [rect((0, 0), (0, 0), (0, 0)), image(ACCENT, raycast=False)], active=False)]
    return obj('Search', [top_band(ROW_Y, ROW_H, M, M + ROW_H + SORT_W + 32), image(CARD),
                          {'type': 'TextField', 'fields': {
                              'targetGraphic': '.', 'textComponent': 'Text', 'placeholder': 'Placeholder',
                              'caret': 'Text/Caret', 'selection': 'Behind/Selection',
                              'compositionUnderline': 'Behind/Underline', 'clearButton': 'Clear'}}], [
        text('Placeholder', stretch(32, 112, 0, 0), key='mods_search', size=44, color=INK_SOFT, align='left', wrap=False),
        behind, field_text,
        button('Clear', rect((1, 0.5), (1, 0.5), (1, 0.5), (-4, 0), (104, 104)), literal='×',
               style='ghostdark', size=60)])


def mods_screen():
    back = header('mods_title')
    # The catalogue screen uses the screen bases as they are; its back arrow plays the click
    # and sends the page back, as the back key does.
    back['children'][0]['components'][2]['fields']['onClick'] = [
        {'target': '/Core', 'component': 'SoundsManager', 'operation': 'PlayClick'},
        {'target': SCREENS + '/Mods', 'component': 'UIPage', 'operation': 'Back'}]
    favourites = obj('Favourites', [rect((1, 1), (1, 1), (1, 1), (-(M + SORT_W + 16), -ROW_Y), (ROW_H, ROW_H)),
                                    image(ACCENT_SOFT),
                                    {'type': 'Toggle', 'fields': {'targetGraphic': '.', 'checkGraphic': 'On'}}], [
        # The star shows filled while only favourites show.
        text('Off', stretch(), literal='☆', size=72, color=INK_SOFT, align='center', wrap=False),
        text('On', stretch(), literal='★', size=72, color=STAR_GOLD, align='center', wrap=False)])
    sort = button('Sort', rect((1, 1), (1, 1), (1, 1), (-M, -ROW_Y), (SORT_W, ROW_H)),
                  key='mods_sort_catalogue', style='soft', size=32)
    no_match = text('NoMatch', top_band(LIST_Y + 96, 120), key='mods_no_match', size=44, color=ON_BG_SOFT,
                    align='center')
    no_match['active'] = False
    return obj('Mods', [above_banner(), page(True), {'type': 'BaseScreenView'},
                        {'type': 'BaseScreenController'},
                        {'type': 'ModFinder', 'fields': {
                            'searchField': 'Search', 'favouritesToggle': 'Favourites', 'sortButton': 'Sort',
                            'sortLabel': {'object': 'Sort/Label', 'type': 'LocalizedText'}, 'noMatch': 'NoMatch',
                            'list': 'List/Viewport/Content'}}], [
        background(), back, search_field(), favourites, sort, no_match,
        scroll_view('List', stretch(0, 0, LIST_Y, 0), [mod_item(i) for i in range(POOL)],
                    content_sizer={'type': 'ModListController', 'fields': {
                        'scrollRect': '../..', 'content': '.', 'modDescriptions': CATALOGUE,
                        'items': ['FreeItem%d' % i for i in range(POOL)],
                        'rowHeight': ITEM_SLOT, 'topPadding': GAP, 'marginRows': MARGIN_ROWS}})])


PIC_W = W - 2 * M
PIC_H = round(PIC_W * 288 / 512)


def description_template():
    summary_y = PIC_H + 40
    badge = obj('InstalledBadge', [rect((0, 1), (0, 1), (0, 1), (M + 24, -24), (320, 72)), image(INSTALLED_INK, raycast=False)], [
        text('Label', stretch(), key='mod_installed', size=34, color=ON_BG, align='center', bold=True, wrap=False)])
    content = [
        # An online mod's own picture replaces the placeholder once it has arrived.
        obj('Picture', [top_band(0, PIC_H), image('#FFFFFF', '{picture}', raycast=False, aspect=True),
                        {'type': 'ModPicture', 'fields': {'modId': '{index}'}}]),
        text('Summary', top_band(summary_y, 150), key='{summaryKey}', size=42, color=ON_BG),
    ]
    # The paragraphs: one text that holds them all, so it grows with their length in the
    # selected language and the scroll content ends where they end.
    if PARAGRAPH_LIST_FIELD:
        para = text('Paragraphs', top_band(summary_y + 150 + 24, 0), literal='', size=38,
                    color=ON_BG_SOFT, fit=True)
        para['components'].append({'type': LOC_TYPE, 'fields': {PARAGRAPH_LIST_FIELD: '{paragraphKeys}'}})
        content.append(para)
    else:
        content[1] = text('Summary', top_band(summary_y, 0), key='{summaryKey}', size=42,
                          color=ON_BG, fit=True)
    content.append(badge)
    head = header('{titleKey}')
    head['children'].append(star('Star', rect((1, 0.5), (1, 0.5), (1, 0.5), (-24, 0), (120, 120)), '{index}',
                                 ON_BG_SOFT))
    footer = obj('Footer', [bottom_band(0, FOOTER_H, 0, 0), image(BG_DEEP)], [
        button('Versions', rect((0, 0.5), (0.5, 0.5), (0.5, 0.5), ((M - 12) / 2, 0), (-(M + 12), BTN_H)),
               key='desc_versions', style='soft', size=40),
        button('Install', rect((0.5, 0.5), (1, 0.5), (0.5, 0.5), (-(M - 12) / 2, 0), (-(M + 12), BTN_H)),
               key='desc_install', style='accent', size=48),
    ])
    # Deferred: the pages are built a few per frame behind the loading screen, so they cost the
    # first frame nothing.
    return {'template': {'source': CATALOGUE, 'list': 'data', 'deferred': True,
                         'object': obj('Description{index}', [
        above_banner(), page(True),
        {'type': 'AppDescriptionScreenView', 'fields': {
            'modId': '{index}', 'closeButton': 'Header/Close', 'versionsButton': 'Footer/Versions',
            'installButton': 'Footer/Install', 'contentScroll': 'Body',
            'contentSizeFitter': 'Body/Viewport/Content'}},
        {'type': 'AppDescriptionScreenController'},
        {'type': 'InstalledMark', 'fields': {'modId': '{index}', 'label': 'Body/Viewport/Content/InstalledBadge'}}], [
        background(), head,
        scroll_view('Body', stretch(0, 0, HEADER_H + GAP, FOOTER_H), content), footer])}}


def popup_card(name, h, children):
    return obj(name, [centered(W - 2 * M, h), image(CARD)], children)


def versions_popup():
    card = popup_card('Card', 900, [
        text('Title', top_band(48, 80, 48, 48), key='popup_versions_title', size=52, color=INK, bold=True, align='top'),
        text('Text', stretch(48, 48, 168, 240), literal='', size=38, color=INK_SOFT),
        button('Ok', bottom_band(48, BTN_H, 48, 48), key='popup_versions_ok', style='accent'),
    ])
    return obj('Versions', [stretch(), page(True),
                            {'type': 'VersionsPopupView', 'fields': {'versionsText': 'Card/Text', 'instructionBtn': 'Card/Ok'}},
                            {'type': 'VersionsPopupController'}], [background(), card])


def watch_ad_popup():
    card = popup_card('Card', 760, [
        text('Title', top_band(48, 80, 48, 48), key='watchad_title', size=52, color=INK, bold=True, align='top'),
        text('Text', stretch(48, 48, 168, 260), key='watchad_text', size=40, color=INK_SOFT, align='top'),
        button('No', rect((0, 0), (0.5, 0), (0.5, 0), (12, 48), (-72, BTN_H)), key='watchad_no', style='soft'),
        button('Yes', rect((0.5, 0), (1, 0), (0.5, 0), (-12, 48), (-72, BTN_H)), key='watchad_yes', style='accent'),
    ])
    return obj('WatchAd', [stretch(), page(True),
                           {'type': 'WatchAdScreenView', 'fields': {'withBanner': False, 'yesButton': 'Card/Yes', 'noButton': 'Card/No'}},
                           {'type': 'WatchAdScreenController'}], [background(), card])


def install_screen():
    y = HEADER_H + 64
    kids = [background()]
    hdr = header('install_title', close=False)
    hdr['children'].insert(0, button('Back', rect((0, 0.5), (0, 0.5), (0, 0.5), (24, 0), (120, 120)),
                                     literal='←', style='ghost', size=64))
    kids.append(hdr)
    for name, key, hint, style in (('Auto', 'install_auto', 'install_auto_hint', 'accent'),
                                   ('Manual', 'install_manual', 'install_manual_hint', 'light')):
        kids.append(obj(name + 'Card', [top_band(y, 400), image(CARD, raycast=False)], [
            text('Hint', top_band(40, 140, 48, 48), key=hint, size=38, color=INK_SOFT),
            button('Button', bottom_band(40, BTN_H, 40, 40), key=key, style=style if style == 'accent' else 'soft')]))
        y += 400 + GAP
    kids.append(button('RateUs', bottom_band(64, BTN_H), key='rate_us', style='light'))
    kids.append(obj('SubPage', [stretch(0, 0, HEADER_H, 0)], active=False))
    points = [obj('Point%d' % i, [centered(48, 48, (i - 1) * 96, -40), image('#FFFFFF', raycast=False)])
              for i in range(3)]
    kids.append(obj('WaitPage', [stretch(0, 0, HEADER_H, 0), image(BG)], [
        text('Text', centered(W - 2 * M, 80, 0, 80), key='install_wait', size=44, color=ON_BG, align='center')]
        + points))
    # Over the wait page: an online add-on's download, the bar's right anchor following it.
    kids.append(obj('DownloadPage', [stretch(0, 0, HEADER_H, 0), image(BG)], [
        text('Text', centered(W - 2 * M, 80, 0, 80), key='install_download', size=44, color=ON_BG, align='center'),
        obj('Track', [centered(W - 4 * M, 40, 0, -40), image(BG_DEEP, raycast=False)], [
            obj('Bar', [rect((0, 0), (0, 1), (0, 0.5), (0, 0), (0, 0)), image(ACCENT, raycast=False)])]),
        text('Bytes', centered(W - 2 * M, 64, 0, -120), literal='0 / 0 KB', size=36, color=ON_BG_SOFT, align='center')],
        active=False))
    return obj('Install', [above_banner(), page(True),
                           {'type': 'InstallScreenView', 'fields': {
                               'rateUsButton': 'RateUs', 'installModButton': 'AutoCard/Button',
                               'installModManuallyButton': 'ManualCard/Button', 'subPage': 'SubPage',
                               'waitPage': 'WaitPage',
                               'loadingPoints': [{'object': 'WaitPage/Point%d' % i, 'type': 'Image'} for i in range(3)],
                               'backButton': 'Header/Back', 'downloadPage': 'DownloadPage',
                               'downloadBar': 'DownloadPage/Track/Bar', 'downloadText': 'DownloadPage/Bytes'}},
                           {'type': 'InstallScreenController'}], kids)


def result_screen():
    kids = [background(), header('result_title', close=False),
            obj('Card', [top_band(HEADER_H + 64, 520), image(CARD, raycast=False)], [
                obj('Icon', [top_band(48, 200, 0, 0), image('#FFFFFF', 'art/app_icon.png', raycast=False, aspect=True)]),
                text('Text', stretch(48, 48, 280, 40), key='result_text', size=40, color=INK, align='top')]),
            button('RateUs', bottom_band(64 + BTN_H + GAP, BTN_H), key='rate_us', style='light'),
            button('BackToMods', bottom_band(64, BTN_H), key='result_back_to_mods', style='accent')]
    return obj('InstallResult', [above_banner(), page(False),
                                 {'type': 'InstallResultScreenView', 'fields': {
                                     'rateUsButton': 'RateUs', 'backToModsButton': 'BackToMods',
                                     'resultText': '/Canvas/Screens/InstallResult/Card/Text'}},
                                 {'type': 'InstallScreenResultController'}], kids)


def help_text():
    """The instructions, then what the "Installed" mark can and cannot know."""
    t = text('Text', top_band(40, 0, 40, 40), literal='', size=38, color=INK, fit=True)
    t['components'].append({'type': LOC_TYPE, 'fields': {PARAGRAPH_LIST_FIELD: ['help_text', 'help_installed_note']}})
    return t


def help_screen():
    kids = [background(), header('help_title'),
            scroll_view('Body', stretch(M, M, HEADER_H + GAP, FOOTER_H), [
                obj('Card', [top_band(0, 0, 0, 0), image(CARD, raycast=False),
                             {'type': 'ContentSizeFitter', 'fields': {'horizontalFit': 0, 'verticalFit': 1}}], [
                    linked(help_text()),
                    obj('End', [top_band(0, 40, 0, 0)])])]),
            button('PolicyButton', bottom_band(36, BTN_H), key='help_policy', style='soft')]
    return obj('Help', [above_banner(), page(True),
                        {'type': 'HelpScreenView', 'fields': {'closeButton': 'Header/Close', 'policyBtn': 'PolicyButton'}},
                        {'type': 'HelpScreenController'}], kids)


def privacy_screen():
    policy = linked(text('Text', top_band(0, 0, 0, 0), key='privacy_text', size=36, color=ON_BG, fit=True))
    kids = [background(), header('privacy_title'),
            scroll_view('Body', stretch(M, M, HEADER_H + GAP, FOOTER_H), [], content_fit_text=policy),
            button('AcceptButton', bottom_band(36, BTN_H), key='privacy_accept', style='accent')]
    return obj('Privacy', [above_banner(), page(True),
                           {'type': 'PrivacyScreenView', 'fields': {
                               'closeButton': 'Header/Close', 'descriptionScrollRect': 'Body',
                               'acceptButton': 'AcceptButton', 'contentFitter': 'Body/Viewport/Text'}},
                           {'type': 'PrivacyScreenController'}], kids)


def language_popup():
    pages = []
    for i, code in enumerate(HEADER[1:]):
        pages.append(obj('Page%d' % i, [rect((0, 0), (0, 1), (0.5, 0.5), (0, 0), (0, 0))], [
            obj('Card', [stretch(24, 24, 24, 24), image(CARD, raycast=False)], [
                text('Name', stretch(24, 24, 0, 0), literal=LOCALE_NAMES[i], size=64, color=INK,
                     align='center', bold=True),
                text('Code', bottom_band(32, 56, 24, 24), literal=code.upper(), size=34,
                     color=INK_SOFT, align='center')])]))
    strip = obj('Strip', [top_band(HEADER_H + 160, 560, 160, 160), image(CLEAR),
                          {'type': 'ScrollSnap', 'fields': {'content': 'Viewport/Content', 'viewport': 'Viewport'}}], [
        obj('Viewport', [stretch(), {'type': 'RectMask2D'}], [
            obj('Content', [stretch()], pages)])])
    arrows_y = HEADER_H + 160 + 280 - 60
    kids = [background(), header('language_title'),
            text('Hint', top_band(HEADER_H + 48, 96), key='language_hint', size=38, color=ON_BG_SOFT, align='center'),
            strip,
            button('Prev', rect((0, 1), (0, 1), (0, 0.5), (24, -(arrows_y + 60)), (112, 160)), literal='‹', style='ghost', size=96),
            button('Next', rect((1, 1), (1, 1), (1, 0.5), (-24, -(arrows_y + 60)), (112, 160)), literal='›', style='ghost', size=96)]
    return obj('Language', [stretch(), page(True),
                            {'type': 'SettingsPageView', 'fields': {
                                'withBanner': False, 'closeButton': 'Header/Close', 'scrollSnap': 'Strip',
                                'nextButton': 'Next', 'prevButton': 'Prev'}},
                            {'type': 'SettingsPageController'}], kids)


def saving_popup():
    return obj('Saving', [stretch(), page(False), {'type': 'BaseScreenView'}, {'type': 'BaseScreenController'}], [
        obj('Scrim', [stretch(), image(SCRIM)]),
        popup_card('Card', 320, [text('Text', stretch(48, 48, 0, 0), key='saving_text', size=44, color=INK, align='center')])])


def message_popup():
    return obj('Message', [stretch(), page(False),
                           {'type': 'UniversalMessageView', 'fields': {'messageText': 'Card/Text', 'yesButton': 'Card/Ok'}},
                           {'type': 'UniversalMessageController'}], [
        obj('Scrim', [stretch(), image(SCRIM)]),
        popup_card('Card', 620, [
            text('Text', stretch(48, 48, 56, 56 + BTN_H + 40), literal='', size=42, color=INK, align='center'),
            button('Ok', bottom_band(48, BTN_H, 48, 48), key='message_ok', style='accent')])])


def loading_screen():
    track_w = 669.78
    return obj('Loading', [stretch(), {'type': 'LoadingScreenView', 'fields': {
        'withBanner': False, 'preloaderOverlay': 'Preloader', 'progressImage': 'Track/Bar',
        'progressText': 'Percent'}}, {'type': 'LoadingScreenController'}], [
        background(),
        obj('Icon', [centered(360, 360, 0, 300), image('#FFFFFF', 'art/app_icon.png', raycast=False, aspect=True)]),
        text('Title', centered(W - 2 * M, 96, 0, 40), key='app_title', size=68, color=ON_BG, align='center', bold=True),
        obj('Track', [centered(track_w, 40, 0, -160), image(BG_DEEP, raycast=False)], [
            obj('Bar', [rect((0, 0.5), (0, 0.5), (0, 0.5), (0, 0), (56.2, 40)), image(ACCENT, raycast=False)])]),
        text('Percent', centered(300, 64, 0, -240), literal='00%', size=44, color=ON_BG, align='center'),
        text('Hint', centered(W - 2 * M, 64, 0, -320), key='loading_text', size=36, color=ON_BG_SOFT, align='center'),
        obj('Preloader', [stretch(), image(BG)], [
            obj('Icon', [centered(360, 360, 0, 120), image('#FFFFFF', 'art/app_icon.png', raycast=False, aspect=True)]),
            text('Text', centered(W - 2 * M, 64, 0, -160), key='loading_text', size=40, color=ON_BG_SOFT, align='center')])])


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

scene = {'objects': [core, ads, canvas]}


def dump(v, indent=0, width=100):
    one = json.dumps(v, ensure_ascii=False)
    if len(one) + indent <= width or not isinstance(v, (dict, list)) or not v:
        return one
    pad = ' ' * (indent + 2)
    if isinstance(v, list):
        return '[\n' + ',\n'.join(pad + dump(x, indent + 2, width) for x in v) + '\n' + ' ' * indent + ']'
    return '{\n' + ',\n'.join(pad + json.dumps(k, ensure_ascii=False) + ': ' + dump(x, indent + 2, width)
                               for k, x in v.items()) + '\n' + ' ' * indent + '}'


SCENE_FILE = os.path.join(REPO, 'assets', 'scene.json')
if OPTIONS.check:
    with open(SCENE_FILE, encoding='utf-8') as committed:
        if committed.read() != dump(scene) + '\n':
            sys.exit('assets/scene.json is not what tools/make_scene.py writes: edit the script, '
                     'run it, and commit both')
elif OPTIONS.stdout:
    sys.stdout.write(dump(scene) + '\n')
else:
    with open(SCENE_FILE, 'w', encoding='utf-8') as out:
        out.write(dump(scene) + '\n')
