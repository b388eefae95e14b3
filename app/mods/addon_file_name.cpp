#include "app/mods/addon_file_name.h"

#include <stdexcept>

#include "app/mods/mod_description.h"
#include "engine/services/plain_file_name.h"

namespace Larkspur::Mods {

std::string AddonFileNameFault(const std::string& name) {
    // Made only for a fault: the start checks thousands of names that have none.
    const auto shown = [&] { return "\"" + Engine::PrintableFileName(name) + "\""; };
    if (!Engine::IsPlainFileName(name)) {
        return shown() + " is not a plain file name (no folders, \".\" or \"..\")";
    }
    try {
        (void)ModDescription(name).GetSaveName();
    } catch (const std::out_of_range&) {
        return shown() +
               " gives no save name: it needs an underscore after its first character and a "
               "dot after that";
    }
    return {};
}

}  // namespace Larkspur::Mods
