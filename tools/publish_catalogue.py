#!/usr/bin/python3
"""Publishes an online catalogue for Larkspur: a signed index beside the files it lists.

    publish_catalogue.py keygen --out KEYDIR
        makes an Ed25519 key pair: KEYDIR/catalogue.key (the secret, keep it private) and
        KEYDIR/catalogue.pub (64 hex digits: ship it in assets/online-catalogue.json, or hand
        it to the app with --catalogue-key)

    publish_catalogue.py build --source DIR --base-url URL --key KEYDIR/catalogue.key --out OUT
        reads DIR/texts.csv, DIR/addons/ and DIR/pictures/, and writes OUT/index.json (format
        version 1, docs/catalogue-format.md), its detached signature OUT/index.json.sig (the
        64 raw bytes of Ed25519 over the exact bytes of index.json), and copies of the add-ons
        and pictures under OUT/addons/ and OUT/pictures/, whose URLs are URL + "addons/NAME"
        and URL + "pictures/NAME". --serial N sets the serial (default: the time in seconds,
        so that every publication's is higher than the one before).

    publish_catalogue.py demo --mods N --out DIR
        writes a source folder of N made-up mods (tiny add-ons, pictures, texts in English and
        German) for `build`: the online demo and the tests use it.

texts.csv has the columns id, fileName, picture, added, language, name, description, versions:
one row per mod and language. fileName (a file in addons/), picture (a file in pictures/) and
added (YYYY-MM-DD) are read from the mod's English row, which every mod needs; the other rows
may leave them empty. A description's paragraphs are separated by a blank line (write \\n in
the cell for a line break).

Uses Debian's python3-nacl (libsodium), the same library the app checks signatures with.
"""

import argparse
import csv
import hashlib
import io
import json
import os
import re
import shutil
import struct
import sys
import time
import zipfile
import zlib

import nacl.signing

ID = re.compile(r'^[A-Za-z0-9._-]{1,64}$')
# A plain name with a save name: a prefix, an underscore, a name, a dot and an extension.
FILE_NAME = re.compile(r'^[^/\\_][^/\\]*_[^/\\]*\.[^/\\]+$')
DATE = re.compile(r'^\d{4}-\d{2}-\d{2}$')


def fail(message):
    sys.exit('publish_catalogue.py: ' + message)


def keygen(args):
    os.makedirs(args.out, exist_ok=True)
    key = nacl.signing.SigningKey.generate()
    secret = os.path.join(args.out, 'catalogue.key')
    fd = os.open(secret, os.O_WRONLY | os.O_CREAT | os.O_EXCL, 0o600)
    with os.fdopen(fd, 'w') as out:
        out.write(key.encode().hex() + '\n')
    with open(os.path.join(args.out, 'catalogue.pub'), 'w') as out:
        out.write(key.verify_key.encode().hex() + '\n')


def read_key(path):
    with open(path) as f:
        text = f.read().strip()
    if not re.fullmatch(r'[0-9a-fA-F]{64}', text):
        fail(path + ': not a secret key made by keygen (64 hex digits)')
    return nacl.signing.SigningKey(bytes.fromhex(text))


def described(path, url):
    with open(path, 'rb') as f:
        data = f.read()
    if not data:
        fail(path + ': an empty file')
    return {'url': url, 'size': len(data), 'sha256': hashlib.sha256(data).hexdigest()}


def read_rows(source):
    path = os.path.join(source, 'texts.csv')
    with open(path, newline='', encoding='utf-8') as f:
        rows = list(csv.DictReader(f))
    wanted = ['id', 'fileName', 'picture', 'added', 'language', 'name', 'description', 'versions']
    if not rows or any(column not in rows[0] for column in wanted):
        fail(path + ': needs the columns ' + ', '.join(wanted))
    return path, rows


def build(args):
    path, rows = read_rows(args.source)
    base = args.base_url if args.base_url.endswith('/') else args.base_url + '/'
    mods, order = {}, []
    for number, row in enumerate(rows, start=2):
        where = '%s:%d' % (path, number)
        mod_id, language = row['id'], row['language']
        if not ID.match(mod_id):
            fail(where + ': the id %r is not 1 to 64 of A-Z a-z 0-9 . _ -' % mod_id)
        if mod_id not in mods:
            mods[mod_id] = {'texts': {}}
            order.append(mod_id)
        mod = mods[mod_id]
        if language in mod['texts']:
            fail(where + ': %s has %s twice' % (mod_id, language))
        text = lambda column: row[column].replace('\\n', '\n')
        mod['texts'][language] = {'name': text('name'), 'description': text('description'),
                                  'versions': text('versions')}
        if language == 'en':
            mod['row'] = (where, row)
    index_mods = []
    addons_out = os.path.join(args.out, 'addons')
    pictures_out = os.path.join(args.out, 'pictures')
    os.makedirs(addons_out, exist_ok=True)
    os.makedirs(pictures_out, exist_ok=True)
    for mod_id in order:
        mod = mods[mod_id]
        if 'row' not in mod:
            fail('%s: %s has no English row' % (path, mod_id))
        where, row = mod['row']
        file_name, picture, added = row['fileName'], row['picture'], row['added']
        if not FILE_NAME.match(file_name):
            fail(where + ': the file name %r gives no save name (prefix_name.ext)' % file_name)
        if not DATE.match(added):
            fail(where + ': added %r is not YYYY-MM-DD' % added)
        for folder, name, out in (('addons', file_name, addons_out),
                                  ('pictures', picture, pictures_out)):
            if '/' in name or name in ('', '.', '..'):
                fail(where + ': %r is not a plain file name' % name)
            shutil.copyfile(os.path.join(args.source, folder, name), os.path.join(out, name))
        index_mods.append({
            'id': mod_id,
            'fileName': file_name,
            'addon': described(os.path.join(addons_out, file_name), base + 'addons/' + file_name),
            'picture': described(os.path.join(pictures_out, picture), base + 'pictures/' + picture),
            'added': added,
            'texts': {code: mod['texts'][code] for code in
                      ['en'] + [c for c in mod['texts'] if c != 'en']},
        })
    index = {'formatVersion': args.format_version,
             'serial': args.serial if args.serial is not None else int(time.time()),
             'mods': index_mods}
    data = (json.dumps(index, ensure_ascii=False, indent=1) + '\n').encode('utf-8')
    signature = read_key(args.key).sign(data).signature
    with open(os.path.join(args.out, 'index.json'), 'wb') as f:
        f.write(data)
    with open(os.path.join(args.out, 'index.json.sig'), 'wb') as f:
        f.write(signature)


def png(width, height, rgb):
    """A flat-coloured PNG with a lighter band, written with zlib alone."""
    def chunk(kind, body):
        return struct.pack('>I', len(body)) + kind + body + struct.pack(
            '>I', zlib.crc32(kind + body) & 0xffffffff)
    light = bytes(min(255, c + 60) for c in rgb)
    rows = b''.join(b'\0' + (light if height // 3 <= y < 2 * height // 3 else bytes(rgb)) * width
                    for y in range(height))
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 2, 0, 0, 0))
            + chunk(b'IDAT', zlib.compress(rows, 9)) + chunk(b'IEND', b''))


def demo(args):
    os.makedirs(os.path.join(args.out, 'addons'), exist_ok=True)
    os.makedirs(os.path.join(args.out, 'pictures'), exist_ok=True)
    with open(os.path.join(args.out, 'texts.csv'), 'w', newline='', encoding='utf-8') as f:
        out = csv.writer(f)
        out.writerow(['id', 'fileName', 'picture', 'added', 'language', 'name', 'description',
                      'versions'])
        for n in range(1, args.mods + 1):
            mod_id = 'demo-%04d' % n
            file_name = 'demo_skyblock_%04d.mcaddon' % n
            picture = 'demo_%04d.png' % n
            buffer = io.BytesIO()
            with zipfile.ZipFile(buffer, 'w') as addon:
                addon.writestr('manifest.json', json.dumps(
                    {'format_version': 2, 'header': {'name': 'Demo island %d' % n,
                                                     'version': [1, 0, n]}}))
                addon.writestr('padding.bin', os.urandom(args.addon_bytes))
            with open(os.path.join(args.out, 'addons', file_name), 'wb') as a:
                a.write(buffer.getvalue())
            hue = (n * 47) % 200
            with open(os.path.join(args.out, 'pictures', picture), 'wb') as p:
                p.write(png(128, 72, (40 + hue // 2, 60, 120 + hue // 3)))
            added = '2026-%02d-%02d' % (1 + n % 12, 1 + n % 28)
            out.writerow([mod_id, file_name, picture, added, 'en', 'Sky Island %d' % n,
                          'A floating island to start on.\\n\\nIt comes with a tree, a chest and '
                          'a little lava.', 'Works with game versions 1.20 and later.'])
            out.writerow([mod_id, '', '', '', 'de', 'Himmelsinsel %d' % n,
                          'Eine schwebende Insel für den Anfang.',
                          'Läuft mit den Spielversionen ab 1.20.'])


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    commands = parser.add_subparsers(dest='command', required=True)
    k = commands.add_parser('keygen', help='make a key pair')
    k.add_argument('--out', required=True)
    b = commands.add_parser('build', help='build and sign the index')
    b.add_argument('--source', required=True)
    b.add_argument('--base-url', required=True)
    b.add_argument('--key', required=True)
    b.add_argument('--out', required=True)
    b.add_argument('--serial', type=int)
    # For tests of the app's refusal of an unknown format.
    b.add_argument('--format-version', type=int, default=1, help=argparse.SUPPRESS)
    d = commands.add_parser('demo', help='make a source folder of made-up mods')
    d.add_argument('--mods', type=int, required=True)
    d.add_argument('--out', required=True)
    d.add_argument('--addon-bytes', type=int, default=2048)
    args = parser.parse_args()
    {'keygen': keygen, 'build': build, 'demo': demo}[args.command](args)


if __name__ == '__main__':
    main()
