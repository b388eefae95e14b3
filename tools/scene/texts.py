"""The app's texts as the scene sees them: the English column of the translations, for the
few texts that are no key, and how a text is localized."""
import csv
import os

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
LOCALIZED = True
LOC_TYPE = 'LocalizedText'
LOC_FIELD = 'key'
PARAGRAPH_LIST_FIELD = 'keys'

rows = list(csv.reader(open(REPO + '/assets/localization/translations.csv', encoding='utf-8')))
EN = {r[0]: r[1] for r in rows[1:]}
HEADER = rows[0]
LOCALE_NAMES = [None] * (len(HEADER) - 1)
for r in rows[1:]:
    if r[0] == 'locale_name':
        LOCALE_NAMES = r[1:]
