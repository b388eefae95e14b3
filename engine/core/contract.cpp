/*
 * Writes the broken contract and its source position to stderr, then aborts.
 */
#include "engine/core/contract.h"

#include <cstdio>
#include <cstdlib>

namespace Engine {

void ContractFailed(std::string_view what, SourceLocation where) {
    // The view may lack a terminating null, so its length is passed.
    std::fprintf(stderr, "Contract failed: %.*s (%s:%u, %s)\n", static_cast<int>(what.size()),
                 what.data(), where.file_name(), static_cast<unsigned>(where.line()),
                 where.function_name());
    std::fflush(stderr);
    std::abort();
}

}  // namespace Engine
