"""The mod list: its pooled items, favourite stars, search row and the screen itself."""
from scene.core import CATALOGUE, SCREENS
from scene.parts import (
    above_banner, background, button, header, image, obj, page, rect, scroll_view, stretch,
    text, top_band)
from scene.style import (
    ACCENT, ACCENT_SOFT, CARD, CLEAR, GAP, HEADER_H, INK, INK_SOFT, INSTALLED_INK, ITEM_SLOT, M,
    ON_BG, ON_BG_SOFT, SELECTION)
from scene.texts import LOC_FIELD, LOC_TYPE


ONLINE_MARK_W = 160
THUMB_W, THUMB_H = 416, 234


STAR_GOLD = '#E0A100'


def star(name, r, mod_id, off_color, background=CLEAR):
    """A favourite star: a toggle whose filled star shows while it is on."""
    return obj(name, [r, image(background), {'type': 'Toggle', 'fields': {'targetGraphic': '.', 'checkGraphic': 'On'}},
                      {'type': 'FavouriteStar', 'fields': {'modId': mod_id}}], [
        text('Off', stretch(), literal='☆', size=72, color=off_color, align='center', wrap=False),
        text('On', stretch(), literal='★', size=72, color=STAR_GOLD, align='center', wrap=False)])


# The mod list's items: a pool that the list gives to the rows in view and a margin of
# MARGIN_ROWS above and below as it scrolls (ModListController), so a catalogue of thousands
# costs what a screenful does. Enough for the tallest viewport (the whole canvas below the
# header: seven rows, eight when cut at both ends), both margins and one spare.
MARGIN_ROWS = 3
POOL = 8 + 2 * MARGIN_ROWS + 1


def slot_text(name, r, size, color, align, bold=False, ellipsis=False):
    """A text of a pooled item: its key is set by the list for the mod it shows."""
    t = text(name, r, literal='', size=size, color=color, align=align)
    if ellipsis:
        t['components'][1]['fields']['ellipsis'] = True
    fields = {LOC_FIELD: ''}
    if bold:
        fields['bold'] = True
    t['components'].append({'type': LOC_TYPE, 'fields': fields})
    return t


# The item's star sits on its picture's top right corner, on a card-coloured square: the row
# below the summary holds "Installed" and "More", which in some languages fill it.
STAR_SIZE = 96
STAR_ON_PICTURE = rect((0, 0.5), (0, 0.5), (1, 1),
                       (M + 24 + THUMB_W - 8, GAP // 2 + THUMB_H // 2 - 8), (STAR_SIZE, STAR_SIZE))


def mod_item(slot):
    card = button('Card', stretch(M, M, 0, GAP), style='light', children=[
        obj('Picture', [rect((0, 0.5), (0, 0.5), (0, 0.5), (24, 0), (THUMB_W, THUMB_H)),
                        image('#FFFFFF', raycast=False, aspect=True),
                        {'type': 'ModPicture', 'fields': {'modId': slot}}]),
        # Rows are of one height, so a title too long for one line ends in an ellipsis,
        # as a phone's list does, rather than run over the summary; the description page
        # shows it whole.
        slot_text('Title', stretch(24 + THUMB_W + 32, 24, 28, 0), size=42, color=INK,
                  align='topleft', bold=True, ellipsis=True),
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
    ], [card, star('Star', STAR_ON_PICTURE, slot, INK_SOFT, CARD)], active=False)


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
