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
    list.AddListener([] { throw std::runtime_error("boom"); });
    list.AddListener([&] { ++after; });
    list.Invoke();
    EXPECT_EQ(after, 1);
}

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

}  // namespace
}  // namespace Engine
