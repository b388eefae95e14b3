/*
 * Cuts the spaces that end the part of a name before its last dot; names with nothing to cut come
 * back unchanged.
 */
#include "platform/sim/game_plugin/clean_file_name.h"

namespace Larkspur::Platform::Sim {

std::string CleanFileName(std::string_view saveName) {
    const std::size_t dot = saveName.rfind('.');
    if (dot == std::string_view::npos) {
        return std::string(saveName);
    }
    const std::string_view stem = saveName.substr(0, dot);
    const std::size_t lastKept = stem.find_last_not_of(' ');
    // Also true for an empty stem, as in ".profile".
    if (lastKept == std::string_view::npos) {
        return std::string(saveName);
    }
    return std::string(stem.substr(0, lastKept + 1)) + std::string(saveName.substr(dot));
}

}  // namespace Larkspur::Platform::Sim
