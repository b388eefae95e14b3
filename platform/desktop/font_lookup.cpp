#include "platform/desktop/font_lookup.h"

#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <tuple>

namespace Larkspur::Platform::Desktop {
namespace {

template <class T, void (*Free)(T*)>
struct Freer {
    void operator()(T* p) const { Free(p); }
};
using Config = std::unique_ptr<FcConfig, Freer<FcConfig, FcConfigDestroy>>;
using Pattern = std::unique_ptr<FcPattern, Freer<FcPattern, FcPatternDestroy>>;
using ObjectSet = std::unique_ptr<FcObjectSet, Freer<FcObjectSet, FcObjectSetDestroy>>;
using FontList = std::unique_ptr<FcFontSet, Freer<FcFontSet, FcFontSetDestroy>>;

int IntOf(FcPattern* face, const char* object, int otherwise) {
    int value = otherwise;
    (void)FcPatternGetInteger(face, object, 0, &value);
    return value;
}

FontFamilyFiles FindFamily(FcConfig* config, const std::string& name) {
    FontFamilyFiles found;
    const Pattern wanted(FcPatternCreate());
    FcPatternAddString(wanted.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
    const ObjectSet objects(
        FcObjectSetBuild(FC_FILE, FC_INDEX, FC_WEIGHT, FC_SLANT, FC_WIDTH, nullptr));
    // Listed, not matched: a match always answers with some font (another family, or a slant
    // it makes up), and only the family's own faces may stand for it.
    const FontList faces(FcFontList(config, wanted.get(), objects.get()));
    if (!faces) {
        return found;
    }
    // Per style the closest face: normal width first, then the nearest weight, then the path,
    // as fontconfig lists in no fixed order.
    std::array<std::optional<std::tuple<bool, int, std::string>>, 4> best;
    for (int i = 0; i < faces->nfont; ++i) {
        FcPattern* face = faces->fonts[i];
        FcChar8* file = nullptr;
        if (FcPatternGetString(face, FC_FILE, 0, &file) != FcResultMatch) {
            continue;
        }
        const int weight = IntOf(face, FC_WEIGHT, FC_WEIGHT_REGULAR);
        const bool bold = weight >= FC_WEIGHT_SEMIBOLD;
        if (!bold && weight < FC_WEIGHT_BOOK) {
            continue;  // a light or thin face is no regular
        }
        const bool slanted = IntOf(face, FC_SLANT, FC_SLANT_ROMAN) != FC_SLANT_ROMAN;
        const std::size_t style = (bold ? 1 : 0) + (slanted ? 2 : 0);
        const int target = bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR;
        std::tuple<bool, int, std::string> rank{
            IntOf(face, FC_WIDTH, FC_WIDTH_NORMAL) != FC_WIDTH_NORMAL, std::abs(weight - target),
            reinterpret_cast<const char*>(file)};
        if (!best[style] || rank < *best[style]) {
            found[style] = {std::get<2>(rank), IntOf(face, FC_INDEX, 0)};
            best[style] = std::move(rank);
        }
    }
    return found;
}

}  // namespace

std::vector<FontFamilyFiles> FindFontFamilies(const std::vector<std::string>& names) {
    std::vector<FontFamilyFiles> found(names.size());
    // A configuration of our own rather than the library's shared one, freed when done.
    const Config config(FcInitLoadConfigAndFonts());
    if (!config) {
        return found;
    }
    for (std::size_t i = 0; i < names.size(); ++i) {
        found[i] = FindFamily(config.get(), names[i]);
    }
    return found;
}

}  // namespace Larkspur::Platform::Desktop
