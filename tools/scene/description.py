"""A mod's description page (one template, built per mod) and the versions popup."""
from scene.core import CATALOGUE
from scene.mod_list import star
from scene.parts import (
    above_banner, background, bottom_band, button, header, image, obj, page, popup_card, rect,
    scroll_view, stretch, text, top_band)
from scene.style import (
    BG_DEEP, BTN_H, FOOTER_H, GAP, HEADER_H, INK, INK_SOFT, INSTALLED_INK, M, ON_BG, ON_BG_SOFT,
    W)
from scene.texts import LOC_TYPE, PARAGRAPH_LIST_FIELD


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
    # Deferred: a page is built only when it is first shown or looked up, so a catalogue of
    # thousands costs the pages in use, not one per mod.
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


def versions_popup():
    card = popup_card('Card', 900, [
        text('Title', top_band(48, 80, 48, 48), key='popup_versions_title', size=52, color=INK, bold=True, align='top'),
        text('Text', stretch(48, 48, 168, 240), literal='', size=38, color=INK_SOFT),
        button('Ok', bottom_band(48, BTN_H, 48, 48), key='popup_versions_ok', style='accent'),
    ])
    return obj('Versions', [stretch(), page(True),
                            {'type': 'VersionsPopupView', 'fields': {'versionsText': 'Card/Text', 'instructionBtn': 'Card/Ok'}},
                            {'type': 'VersionsPopupController'}], [background(), card])
