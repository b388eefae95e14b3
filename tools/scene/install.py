"""The install flow: the watch-ad popup, the install screen, its result and the saving popup."""
from scene.parts import (
    above_banner, background, bottom_band, button, centered, header, image, obj, page,
    popup_card, rect, stretch, text, top_band)
from scene.style import (
    ACCENT, BG, BG_DEEP, BTN_H, CARD, GAP, HEADER_H, INK, INK_SOFT, M, ON_BG, ON_BG_SOFT, SCRIM,
    W)


def watch_ad_popup():
    # The title has room for two lines: the question is long in several languages.
    card = popup_card('Card', 820, [
        text('Title', top_band(48, 128, 48, 48), key='watchad_title', size=52, color=INK, bold=True, align='top'),
        text('Text', stretch(48, 48, 200, 260), key='watchad_text', size=40, color=INK_SOFT, align='top'),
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
            obj('Card', [top_band(HEADER_H + 64, 640), image(CARD, raycast=False)], [
                obj('Icon', [top_band(48, 200, 0, 0), image('#FFFFFF', 'art/app_icon.png', raycast=False, aspect=True)]),
                text('Text', stretch(48, 48, 280, 40), key='result_text', size=40, color=INK, align='top')]),
            # Only after a manual save: the controller shows it when it knows the file.
            dict(button('ShowInFolder', bottom_band(64 + 2 * (BTN_H + GAP), BTN_H), key='show_in_folder',
                        style='soft'), active=False),
            button('RateUs', bottom_band(64 + BTN_H + GAP, BTN_H), key='rate_us', style='light'),
            button('BackToMods', bottom_band(64, BTN_H), key='result_back_to_mods', style='accent')]
    return obj('InstallResult', [above_banner(), page(False),
                                 {'type': 'InstallResultScreenView', 'fields': {
                                     'rateUsButton': 'RateUs', 'backToModsButton': 'BackToMods',
                                     'showInFolderButton': 'ShowInFolder',
                                     'resultText': '/Canvas/Screens/InstallResult/Card/Text'}},
                                 {'type': 'InstallScreenResultController'}], kids)


def saving_popup():
    return obj('Saving', [stretch(), page(False), {'type': 'BaseScreenView'}, {'type': 'BaseScreenController'}], [
        obj('Scrim', [stretch(), image(SCRIM)]),
        popup_card('Card', 320, [text('Text', stretch(48, 48, 0, 0), key='saving_text', size=44, color=INK, align='center')])])
