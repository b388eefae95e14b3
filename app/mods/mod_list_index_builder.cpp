#include "app/mods/mod_list_index_builder.h"

#include <utility>

#include "engine/threading/worker_thread.h"

namespace Larkspur::Mods {

ModListIndexBuilder::ModListIndexBuilder(const Engine::TextFolding& folder,
                                         const Engine::TextCollation& order)
    : folding(folder), collation(order), worker(std::make_unique<Engine::WorkerThread>()) {}

ModListIndexBuilder::~ModListIndexBuilder() = default;

void ModListIndexBuilder::Make(std::vector<ModListEntry> entries, std::string locale) {
    const std::uint64_t ask = ++asked;
    auto made = std::make_shared<std::promise<ModListIndex>>();
    newest = made->get_future();
    auto handed = std::make_shared<std::vector<ModListEntry>>(std::move(entries));
    worker->Run([this, made, handed, ask, locale = std::move(locale)] {
        if (asked != ask) {
            return;  // replaced before it was begun: nobody waits for it
        }
        try {
            made->set_value(MakeModListIndex(folding, collation, std::move(*handed), locale));
        } catch (...) {
            made->set_exception(std::current_exception());
        }
    });
}

ModListIndex ModListIndexBuilder::Take() {
    return newest.get();  // get() leaves it without a state: nothing pending
}

void ModListIndexBuilder::Discard(ModListIndex index) {
    // The job, and the index it holds, go on the worker once it has run.
    worker->Run([dropped = std::make_shared<ModListIndex>(std::move(index))] {});
}

}  // namespace Larkspur::Mods
