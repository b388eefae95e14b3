"""The screens of the start: the loading screen and the main menu."""
from scene.parts import (
    SWITCH_H, SWITCH_W, above_banner, background, button, centered, image, obj, page, rect,
    stretch, switch, text, top_band)
from scene.style import ACCENT, BG, BG_DEEP, BTN_H, CARD, GAP, INK, M, ON_BG, ON_BG_SOFT, W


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
