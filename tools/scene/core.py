"""The objects beside the screens: the core, with the window manager's references to every
screen, and the ads."""
from scene.parts import obj


SCREENS = '/Canvas/Screens'
CATALOGUE = 'catalogue.json'

core = obj('Core', [
    {'type': 'GameInstaller', 'fields': {'appCore': '/Core', 'adsManager': '/Ads'}},
    {'type': 'AppCore', 'fields': {'modDescriptions': CATALOGUE}},
    {'type': 'OnlineCatalogue', 'fields': {'modDescriptions': CATALOGUE}},
    {'type': 'AudioSource', 'fields': {'volume': 1.0}},
    {'type': 'SoundsManager', 'fields': {'clickClip': 'sounds/click.wav'}},
    {'type': 'WindowsManagerView', 'fields': {
        'menuScreenController': SCREENS + '/MainMenu',
        'privacyPolicyScreenController': SCREENS + '/Privacy',
        'modSelectionScreemController': SCREENS + '/Mods',
        'appDescriptionScreens': [SCREENS + '/Descriptions/*'],
        'watchAdScreenController': SCREENS + '/WatchAd',
        'versionsPopupController': SCREENS + '/Versions',
        'helpScreenController': SCREENS + '/Help',
        'savingScreenController': SCREENS + '/Saving',
        'installModScreenController': SCREENS + '/Install',
        'installModResultScreenController': SCREENS + '/InstallResult',
        'universalMessageController': SCREENS + '/Message',
        'languagePopupController': SCREENS + '/Language'}},
    {'type': 'WindowsManager'},
])

ads = obj('Ads', [{'type': 'AdsManager', 'fields': {
    'sdkKey': 'sim-sdk-key-larkspur',
    'bannerAdKey': 'sim-banner-larkspur',
    'interstitialAdKey': 'sim-interstitial-larkspur',
    'rewardedAdKey': 'sim-rewarded-larkspur',
    'appOpenAdKey': 'sim-appopen-larkspur'}}])
