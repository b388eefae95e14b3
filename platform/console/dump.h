#pragma once

#include <ostream>

namespace Larkspur::Platform::Console {

struct ConsoleWorld;

// Writes, for a person to read at a glance: the frame and time, the active screens, the page
// record, the banner and the full-screen ad. The console adds the last log lines.
void WriteDump(std::ostream& out, const ConsoleWorld& world);

}  // namespace Larkspur::Platform::Console
