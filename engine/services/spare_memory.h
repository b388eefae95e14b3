#pragma once

namespace Engine {

// Gives the system back the memory the program has freed. A thread's allocator keeps what it
// freed for that thread to reuse, so a large passing job on a worker (reading a 5,000-mod
// index builds and drops a document tree three times its size) would otherwise leave those
// pages resident for the whole run, beside everything the main thread allocates after it.
// The platform implements it on its C library. Any thread.
class SpareMemory {
public:
    virtual ~SpareMemory() = default;
    virtual void ReturnToSystem() = 0;
};

}  // namespace Engine
