"""The scene as text: JSON indented only where a value does not fit on one line."""
import json


def dump(v, indent=0, width=100):
    one = json.dumps(v, ensure_ascii=False)
    if len(one) + indent <= width or not isinstance(v, (dict, list)) or not v:
        return one
    pad = ' ' * (indent + 2)
    if isinstance(v, list):
        return '[\n' + ',\n'.join(pad + dump(x, indent + 2, width) for x in v) + '\n' + ' ' * indent + ']'
    return '{\n' + ',\n'.join(pad + json.dumps(k, ensure_ascii=False) + ': ' + dump(x, indent + 2, width)
                               for k, x in v.items()) + '\n' + ' ' * indent + '}'
