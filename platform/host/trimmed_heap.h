#pragma once

#include "engine/services/spare_memory.h"

namespace Larkspur::Platform {

// glibc's malloc_trim: every arena's free pages go back to the kernel, not only the free top
// of each (which is all that free() gives back by itself). Any thread.
class TrimmedHeap final : public Engine::SpareMemory {
public:
    void ReturnToSystem() override;
};

}  // namespace Larkspur::Platform
