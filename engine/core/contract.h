#pragma once

#include <string_view>

#include "engine/core/source_location.h"

namespace Engine {

// A contract is what a call needs from its caller ("main thread only", "a routine that has not
// finished"). Breaking one is a bug in the caller, never an input error, so it is not thrown
// (an engine guard would only log it and carry on in a broken state): it names the contract
// and where it was broken on stderr and aborts, where a debugger or a death test sees it.
[[noreturn]] void ContractFailed(std::string_view what,
                                 SourceLocation where = SourceLocation::current());

// Checks that cost more than a load and a compare run only where they are compiled in: the
// debug and sanitizer builds. Release builds (NDEBUG) leave them out.
#ifdef NDEBUG
inline constexpr bool ContractsChecked = false;
#else
inline constexpr bool ContractsChecked = true;
#endif

// Ends the program with `what` unless `condition` holds. For checks cheap enough for every
// build; the arguments are evaluated in every build.
inline void Expects(bool condition, std::string_view what,
                    SourceLocation where = SourceLocation::current()) {
    if (!condition) [[unlikely]] {
        ContractFailed(what, where);
    }
}

}  // namespace Engine
