"""The pieces screens are built of: rectangles, images, texts, buttons, pages, headers,
switches, scroll views and popup cards."""
from scene.style import (
    ACCENT, ACCENT_SOFT, ALIGN, BANNER_H, BG, BG_DEEP, CARD, CARD_LINE, CLEAR, HEADER_H, INK,
    INK_SOFT, M, ON_BG, W, WHEEL_STEP)
from scene.texts import EN, LOCALIZED, LOC_FIELD, LOC_TYPE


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
    # A title too long for one line takes two (the band holds them) rather than run out.
    kids.append(text('Title', stretch(168, 168, 0, 0), key=title_key, literal=title_literal,
                     size=52, color=ON_BG, align='center', bold=True))
    return obj('Header', [top_band(0, HEADER_H, 0, 0), image(BG_DEEP)], kids)


def above_banner():
    return stretch(0, 0, 0, BANNER_H)


def background():
    return obj('Background', [stretch(), image(BG)])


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


def scroll_view(name, r, content_children, content_sizer=None):
    """A vertical scroll view. With content_sizer, that component sizes the content instead of
    a fitter."""
    sizer = content_sizer or {'type': 'ContentSizeFitter', 'fields': {'horizontalFit': 0, 'verticalFit': 1}}
    content = obj('Content', [rect((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 0)), sizer],
                  content_children)
    return obj(name, [r, image(CLEAR),
                      {'type': 'ScrollRect', 'fields': {'content': 'Viewport/' + content['name'],
                                                        'viewport': 'Viewport', 'horizontal': False,
                                                        'vertical': True,
                                                        'scrollSensitivity': WHEEL_STEP}}], [
        obj('Viewport', [stretch(), {'type': 'RectMask2D'}], [content])])


def popup_card(name, h, children):
    return obj(name, [centered(W - 2 * M, h), image(CARD)], children)
