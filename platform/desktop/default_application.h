#pragma once

#include <gio/gio.h>

#include <memory>
#include <string>

namespace Larkspur::Platform::Desktop {

struct GObjectUnref {
    void operator()(gpointer object) const { g_object_unref(object); }
};
using AppInfoPointer = std::unique_ptr<GAppInfo, GObjectUnref>;

// The application the desktop opens files of `mimeType` with, by the freedesktop conventions:
// the user's and the system's mimeapps.list defaults first, then the applications whose
// .desktop entries name the type (as update-desktop-database indexes them in mimeinfo.cache),
// in $XDG_DATA_HOME and $XDG_DATA_DIRS. Null when none.
//
// Asked through GIO (Debian's GLib) rather than `xdg-mime query default`: the answer comes
// from the same lookup GNOME and the file managers use, in the process, without starting a
// shell script and parsing what it prints, and GIO watches those files, so a game installed
// while the app runs is found. Main thread.
[[nodiscard]] AppInfoPointer DefaultApplicationFor(const std::string& mimeType);

// Whether the desktop has an application for every one of the game's add-on types: the game
// registers for all of its file types, so a match for only some of them is some other program
// (and the app ships files of more than one type). Types are matched exactly, without their
// parents, so an archive manager that opens every zip file is never taken for the game.
[[nodiscard]] bool GameRegisteredForAddons();

}  // namespace Larkspur::Platform::Desktop
