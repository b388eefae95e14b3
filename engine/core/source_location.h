#pragma once

#include <version>

#if defined(__cpp_lib_source_location)
#include <source_location>
#endif

namespace Engine {

// Where a call was written, captured as a default argument at the call site.
#if defined(__cpp_lib_source_location)
using SourceLocation = std::source_location;
#else
// Clang 14 (the fuzz build) cannot compile libstdc++'s std::source_location; the same
// built-ins give the same three facts.
class SourceLocation {
public:
    static constexpr SourceLocation current(const char* file = __builtin_FILE(),
                                            unsigned line = __builtin_LINE(),
                                            const char* function = __builtin_FUNCTION()) noexcept {
        SourceLocation where;
        where.file = file;
        where.lineNumber = line;
        where.function = function;
        return where;
    }
    [[nodiscard]] constexpr const char* file_name() const noexcept { return file; }
    [[nodiscard]] constexpr unsigned line() const noexcept { return lineNumber; }
    [[nodiscard]] constexpr const char* function_name() const noexcept { return function; }

private:
    const char* file = "";
    unsigned lineNumber = 0;
    const char* function = "";
};
#endif

}  // namespace Engine
