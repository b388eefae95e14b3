#pragma once

#include <cstddef>

namespace Engine {

// What a tool that drives the app (the automation console) may do with its online catalogue,
// in the engine's terms, so that the tool needs no app headers. The app binds one in the
// runtime's container when its scene has an online catalogue. Main thread.
class OnlineCatalogueControl {
public:
    virtual ~OnlineCatalogueControl() = default;

    // While held, no fetch begins and nothing read is merged into the catalogue; releasing
    // lets both go on where they stood.
    virtual void SetHeld(bool held) = 0;
    // Nothing is under way: no cache read, fetch or verification running, no list item or
    // description page still to build. True at once when no catalogue URL is set.
    [[nodiscard]] virtual bool Settled() const = 0;
    // The mods in the catalogue, packaged and online.
    [[nodiscard]] virtual std::size_t ModCount() const = 0;
    // An online mod's add-on is being downloaded for an install.
    [[nodiscard]] virtual bool Downloading() const = 0;
    // How far that download has come, 0 to 1; 0 when none runs.
    [[nodiscard]] virtual float DownloadProgress() const = 0;
    // Online mods' pictures being downloaded now (at most four), and those waiting for a turn.
    [[nodiscard]] virtual std::size_t PicturesDownloading() const = 0;
    [[nodiscard]] virtual std::size_t PicturesWaiting() const = 0;
};

}  // namespace Engine
