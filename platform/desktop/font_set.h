#pragma once

#include <array>
#include <filesystem>
#include <string>

struct _TTF_Font;

namespace Larkspur::Platform::Desktop {

// The UI's typeface in its four styles, DejaVu Sans from Debian's fonts-dejavu-core: it covers
// Latin, Cyrillic and Greek, so every shipped locale shows without missing glyphs.
//
// Each style is one open font whose pixel size is switched as needed (glyph images and
// advances are cached by the callers, so switching is rare); the renderer and the measurer
// share one set. Faces open on first use (an opening costs milliseconds that the first frame
// should not wait for), with light hinting: crisp at phone sizes, and it leaves advances
// unhinted. Throws std::runtime_error naming the file and the package when a face cannot be
// opened. Needs SDL_ttf initialised (SdlLibrary). Main thread.
class FontSet {
public:
    enum class Style { Regular = 0, Bold = 1, Italic = 2, BoldItalic = 3 };

    // `folder` holds DejaVuSans.ttf and its styles.
    explicit FontSet(std::filesystem::path folder = DefaultFolder());
    ~FontSet();
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;

    // The face of `style` set to `pixelSize` (at least 1).
    [[nodiscard]] _TTF_Font* At(Style style, int pixelSize);

    [[nodiscard]] static Style StyleOf(bool bold, bool italic) {
        return static_cast<Style>((bold ? 1 : 0) + (italic ? 2 : 0));
    }
    [[nodiscard]] static std::filesystem::path DefaultFolder();

private:
    std::filesystem::path folder;
    std::array<_TTF_Font*, 4> faces{};
    std::array<int, 4> sizes{};
};

}  // namespace Larkspur::Platform::Desktop
