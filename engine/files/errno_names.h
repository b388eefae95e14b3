#pragma once

#include <string_view>

namespace Engine {

// The symbolic names of the errno values a file operation reports ("ENOSPC"), so that a cause
// can travel through a text-only channel and be read back: the game plug-in's error report
// is one string, and a phone's plug-in passes its IOException text, which names the errno
// the same way ("open failed: EACCES (Permission denied)").

// The name of `errorNumber`, or empty for one this table does not know.
[[nodiscard]] std::string_view ErrnoName(int errorNumber);

// The errno named last, as a word of its own, in `text`; 0 when none is.
[[nodiscard]] int LastErrnoNamedIn(std::string_view text);

}  // namespace Engine
