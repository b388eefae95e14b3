#!/usr/bin/env python3
"""Copies a packaged assets folder and grows its catalogue to N mods, for measuring.

A store-like catalogue has hundreds of entries; this makes one from the shipped mods so that
start-up, memory and frame costs can be measured at that size:
    tools/grow_catalogue.py --mods 800 --to /tmp/assets-800
    build/release/larkspur --assets /tmp/assets-800

The source is a packaged assets folder (the build tree's `assets/`, with the zipped add-ons),
never the repository's `assets/`, which stays as it is. Entry n past the shipped ones copies
shipped entry n mod count: its add-on file under a name of its own
(`larkspur_garden_snail_12.mcaddon`), its texts under keys of their own with the number
appended to the title, and its `versions_<n+1>` text, so every mod is distinct and complete.
A count below the shipped one keeps the first N. Standard library only.
"""
import argparse
import csv
import json
import os
import shutil
import sys

REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
# The translations as the build packages them: an index and one file per language.
TRANSLATIONS = os.path.join('localization', 'translations')
TEXT_MEMBERS = ('titleKey', 'summaryKey')


def grown_file_name(file_name, number):
    stem, dot, extension = file_name.rpartition('.')
    return f'{stem}_{number}{dot}{extension}'


def grow(source, target, mods):
    if os.path.exists(target):
        shutil.rmtree(target)
    shutil.copytree(source, target)
    with open(os.path.join(source, 'catalogue.json'), encoding='utf-8') as f:
        catalogue = json.load(f)
    shipped = catalogue['data']
    if not shipped:
        sys.exit(f'{source}/catalogue.json has no mods to grow from')
    with open(os.path.join(source, TRANSLATIONS, 'index.csv'), encoding='utf-8', newline='') as f:
        language_files = [row[2] for row in list(csv.reader(f))[1:] if row]
    languages = []  # per language file: its rows and its texts by key
    for name in language_files:
        with open(os.path.join(source, TRANSLATIONS, name), encoding='utf-8', newline='') as f:
            rows = list(csv.reader(f))
        languages.append((name, rows, {row[0]: row for row in rows[1:] if row}))

    def add_text(key, new_key, suffix=''):
        for name, rows, by_key in languages:
            row = by_key.get(key)
            if row is None:
                sys.exit(f'{TRANSLATIONS}/{name} has no text "{key}"')
            rows.append([new_key] + [cell + suffix if cell else cell for cell in row[1:]])

    data = []
    for n in range(mods):
        if n < len(shipped):
            data.append(shipped[n])
            continue
        base = shipped[n % len(shipped)]
        number = n + 1
        entry = dict(base)
        entry['fileName'] = grown_file_name(base['fileName'], number)
        shutil.copyfile(os.path.join(source, 'addons', base['fileName']),
                        os.path.join(target, 'addons', entry['fileName']))
        for member in TEXT_MEMBERS:
            entry[member] = f'{base[member]}_{number}'
            add_text(base[member], entry[member], f' {number}' if member == 'titleKey' else '')
        entry['paragraphKeys'] = []
        for key in base['paragraphKeys']:
            entry['paragraphKeys'].append(f'{key}_{number}')
            add_text(key, entry['paragraphKeys'][-1])
        add_text(f'versions_{n % len(shipped) + 1}', f'versions_{number}')
        data.append(entry)
    catalogue['data'] = data
    with open(os.path.join(target, 'catalogue.json'), 'w', encoding='utf-8') as f:
        json.dump(catalogue, f, ensure_ascii=False, indent=2)
        f.write('\n')
    for name, rows, _ in languages:
        with open(os.path.join(target, TRANSLATIONS, name), 'w', encoding='utf-8',
                  newline='') as f:
            csv.writer(f, lineterminator='\n').writerows(rows)


def main():
    args = argparse.ArgumentParser(description='Copies a packaged assets folder with its '
                                   'catalogue grown to N mods.')
    args.add_argument('--mods', type=int, required=True, help='how many mods the copy holds')
    args.add_argument('--to', required=True, help='the folder to write (replaced if it exists)')
    args.add_argument('--from', dest='source',
                      default=os.path.join(REPO, 'build', 'release', 'assets'),
                      help='the packaged assets folder (default: the release build tree\'s)')
    options = args.parse_args()
    if options.mods < 1:
        sys.exit('--mods needs at least one mod')
    if not os.path.isfile(os.path.join(options.source, 'catalogue.json')) or \
            not os.path.isdir(os.path.join(options.source, 'addons')):
        sys.exit(f'{options.source} is not a packaged assets folder (build the project first)')
    if os.path.realpath(options.to) == os.path.realpath(options.source):
        sys.exit('--to must be another folder than --from')
    grow(options.source, options.to, options.mods)


if __name__ == '__main__':
    main()
