/*
 * Checks a list of callbacks that stays usable while those callbacks change it, throw, or even
 * destroy it during a call. The tests record the calls in order, since the order shows which
 * listeners a running round still reaches. Ids returned on adding are the handles for removal, and
 * listeners added as authored outlive a removal of all.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/core/listener_list.h"

namespace Engine {
namespace {

TEST(ListenerListTest, AListenerMayRemoveItselfOrAddAnotherWhileTheListRuns) {
    ListenerList<int> list;
    std::vector<std::string> calls;
    // Captured by reference, because the id is known only after AddListener has returned, when the
    // lambda already exists.
    ListenerId self = 0;
    self = list.AddListener([&](int v) {
        calls.push_back("once " + std::to_string(v));
        list.RemoveListener(self);
    });
    list.AddListener([&](int v) {
        calls.push_back("adder " + std::to_string(v));
        if (v == 1) {
            list.AddListener([&](int w) { calls.push_back("added " + std::to_string(w)); });
        }
    });
    // In this round the first listener removes itself and the second adds a third, which has to
    // wait: it is first called by Invoke(2), hence "added 2" but no "added 1".
    list.Invoke(1);
    list.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"once 1", "adder 1", "adder 2", "added 2"}));
}

TEST(ListenerListTest, RemovingAllLeavesAuthoredListenersInPlace) {
    ListenerList<> list;
    int authored = 0;
    int runtime = 0;
    list.AddAuthoredListener([&] { ++authored; });
    list.AddListener([&] { ++runtime; });
    list.RemoveAllListeners();
    list.Invoke();
    EXPECT_EQ(authored, 1);
    EXPECT_EQ(runtime, 0);
    EXPECT_EQ(list.Count(), 1u);
    EXPECT_EQ(list.RuntimeCount(), 0u);
}

TEST(ListenerListTest, AThrowingListenerDoesNotStopTheOthers) {
    ListenerList<> list;
    int after = 0;
    // The exception must stay inside Invoke: the next listener still runs, and the caller sees no
    // throw.
    list.AddListener([] { throw std::runtime_error("boom"); });
    list.AddListener([&] { ++after; });
    list.Invoke();
    EXPECT_EQ(after, 1);
}

// Invoke(1) calls a, which starts a nested Invoke(2); there a and b run, and b destroys the list.
// The nested round then ends before c, and the outer one ends as well, so neither "b 1" nor a call
// of c is recorded.
TEST(ListenerListTest, AListenerMayDestroyTheListAndEveryRunningInvocationEndsThere) {
    auto list = std::make_unique<ListenerList<int>>();
    std::vector<std::string> calls;
    list->AddListener([&](int v) {
        calls.push_back("a " + std::to_string(v));
        if (v == 1) {
            list->Invoke(2);
        }
    });
    list->AddListener([&](int v) {
        calls.push_back("b " + std::to_string(v));
        if (v == 2) {
            list.reset();  // its owner closed
        }
    });
    list->AddListener([&](int v) { calls.push_back("c " + std::to_string(v)); });
    list->Invoke(1);
    EXPECT_EQ(list, nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"a 1", "a 2", "b 2"}));
}

// Removals are found by bisection and compacted lazily: whatever the order, exactly the
// listeners not removed run, and a removed one lets go of what it captured at once.
TEST(ListenerListTest, RemovingListenersInAnyOrderLeavesExactlyTheOthers) {
    struct Case {
        std::vector<int> removed;  // indexes into the added listeners, repeats allowed
        std::vector<int> runs;
    };
    // In {2, 2, 4, 0, 4} the repeated ids must do nothing, so 0, 2 and 4 go and 1, 3 and 5 still
    // run in the order they were added.
    const std::vector<Case> cases = {
        {{}, {0, 1, 2, 3, 4, 5}},     {{0, 1, 2}, {3, 4, 5}},   {{5, 3, 1}, {0, 2, 4}},
        {{2, 2, 4, 0, 4}, {1, 3, 5}}, {{0, 1, 2, 3, 4, 5}, {}},
    };
    for (const Case& c : cases) {
        ListenerList<> list;
        std::vector<int> ran;
        std::vector<ListenerId> ids;
        // Each listener captures a copy, so the use count tells how many are still alive: one per
        // remaining listener plus this one. After removing 5, 3 and 1 that is 3 + 1 = 4.
        auto held = std::make_shared<int>(0);
        for (int i = 0; i < 6; ++i) {
            ids.push_back(list.AddListener([&ran, i, held] { ran.push_back(i); }));
        }
        for (const int r : c.removed) {
            list.RemoveListener(ids[static_cast<std::size_t>(r)]);
        }
        list.RemoveListener(ids.back() + 100);  // never added
        list.Invoke();
        EXPECT_EQ(ran, c.runs);
        EXPECT_EQ(list.Count(), c.runs.size());
        EXPECT_EQ(held.use_count(), static_cast<long>(c.runs.size()) + 1);
    }
}

}  // namespace
}  // namespace Engine
