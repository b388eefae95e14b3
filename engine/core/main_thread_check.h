#pragma once

#include <thread>

#include "engine/core/contract.h"
#include "engine/core/source_location.h"

namespace Engine {

// Remembers the thread that made its owner, the main thread of everything the runtime owns,
// and makes a call from any other thread a contract failure. A member of each main-thread-only
// class; compiled out of release builds (see ContractsChecked).
class MainThreadCheck {
public:
    void Check(SourceLocation where = SourceLocation::current()) const {
        if constexpr (ContractsChecked) {
            if (std::this_thread::get_id() != owner) [[unlikely]] {
                ContractFailed("called off the main thread", where);
            }
        }
    }

private:
    std::thread::id owner = std::this_thread::get_id();
};

}  // namespace Engine
