#pragma once

#include <atomic>
#include <cstdint>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "app/mods/mod_list_query.h"

namespace Engine {
class WorkerThread;
}  // namespace Engine

namespace Larkspur::Mods {

// Makes the mod list's index (MakeModListIndex) on a thread of its own, so that folding and
// sorting thousands of names when the language changes never holds up a frame. Take returns
// the index of the newest entries handed to Make, waiting for it while it is being made, so
// whoever asks never gets an older index, nor a mix of two; an index that a newer Make
// replaced before it was begun is never made. Main thread; `folding` and `collation` must
// outlive it, and no other thread may use `collation` while an index is being made.
class ModListIndexBuilder {
public:
    ModListIndexBuilder(const Engine::TextFolding& folding, const Engine::TextCollation& collation);
    // Lets an index being made finish and drops those not begun.
    ~ModListIndexBuilder();
    ModListIndexBuilder(const ModListIndexBuilder&) = delete;
    ModListIndexBuilder& operator=(const ModListIndexBuilder&) = delete;

    void Make(std::vector<ModListEntry> entries, std::string locale);
    // Whether an index was asked for and not taken yet.
    [[nodiscard]] bool Pending() const { return newest.valid(); }
    // The index of the newest entries, once made; only while Pending. Throws what making it
    // threw.
    [[nodiscard]] ModListIndex Take();
    // Frees `index` on the builder's thread: thousands of names take longer to free than a
    // frame should spend on them.
    void Discard(ModListIndex index);

private:
    const Engine::TextFolding& folding;
    const Engine::TextCollation& collation;
    std::future<ModListIndex> newest;
    // Counts Make calls: an index begun when a newer one has been asked for is not made.
    std::atomic<std::uint64_t> asked = 0;
    std::unique_ptr<Engine::WorkerThread> worker;  // last: it goes first
};

}  // namespace Larkspur::Mods
