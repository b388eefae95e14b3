#pragma once

#include <string>

namespace Larkspur::Mods {

// What is wrong with an add-on's file name from a catalogue, packaged or online, or an empty
// text when nothing is: it must be a plain name (so it stays inside the add-on folders) and give
// a save name, or the install would fail on the user's click instead of at the catalogue's check.
std::string AddonFileNameFault(const std::string& name);

}  // namespace Larkspur::Mods
