"""The screens that inform: help, privacy, the language popup and the message popup."""
from scene.parts import (
    above_banner, background, bottom_band, button, header, image, linked, obj, page, popup_card,
    rect, scroll_view, stretch, text, top_band)
from scene.style import (
    BTN_H, CARD, CLEAR, FOOTER_H, GAP, HEADER_H, INK, INK_SOFT, M, ON_BG, ON_BG_SOFT, SCRIM)
from scene.texts import HEADER, LOCALE_NAMES, LOC_TYPE, PARAGRAPH_LIST_FIELD


def help_text():
    """The instructions, then what the "Installed" mark can and cannot know."""
    t = text('Text', top_band(40, 0, 40, 40), literal='', size=38, color=INK, fit=True)
    t['components'].append({'type': LOC_TYPE, 'fields': {PARAGRAPH_LIST_FIELD: ['help_text', 'help_installed_note']}})
    return t


def help_screen():
    kids = [background(), header('help_title'),
            scroll_view('Body', stretch(M, M, HEADER_H + GAP, FOOTER_H), [
                obj('Card', [top_band(0, 0, 0, 0), image(CARD, raycast=False),
                             {'type': 'ContentSizeFitter', 'fields': {'horizontalFit': 0, 'verticalFit': 1,
                                                                      'bottomPadding': 40}}], [
                    linked(help_text())])]),
            button('PolicyButton', bottom_band(36, BTN_H), key='help_policy', style='soft')]
    return obj('Help', [above_banner(), page(True),
                        {'type': 'HelpScreenView', 'fields': {'closeButton': 'Header/Close', 'policyBtn': 'PolicyButton'}},
                        {'type': 'HelpScreenController'}], kids)


def privacy_screen():
    # Inset from the viewport's edges, which would cut the ink of a first or last letter.
    policy = linked(text('Text', top_band(0, 0, 8, 8), key='privacy_text', size=36, color=ON_BG, fit=True))
    padded = {'type': 'ContentSizeFitter', 'fields': {'horizontalFit': 0, 'verticalFit': 1, 'bottomPadding': 24}}
    kids = [background(), header('privacy_title'),
            scroll_view('Body', stretch(M, M, HEADER_H + GAP, FOOTER_H), [policy], content_sizer=padded),
            button('AcceptButton', bottom_band(36, BTN_H), key='privacy_accept', style='accent')]
    return obj('Privacy', [above_banner(), page(True),
                           {'type': 'PrivacyScreenView', 'fields': {
                               'closeButton': 'Header/Close', 'descriptionScrollRect': 'Body',
                               'acceptButton': 'AcceptButton', 'contentFitter': 'Body/Viewport/Content'}},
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


def message_popup():
    return obj('Message', [stretch(), page(False),
                           {'type': 'UniversalMessageView', 'fields': {'messageText': 'Card/Text', 'yesButton': 'Card/Ok'}},
                           {'type': 'UniversalMessageController'}], [
        obj('Scrim', [stretch(), image(SCRIM)]),
        popup_card('Card', 620, [
            text('Text', stretch(48, 48, 56, 56 + BTN_H + 40), literal='', size=42, color=INK, align='center'),
            button('Ok', bottom_band(48, BTN_H, 48, 48), key='message_ok', style='accent')])])
