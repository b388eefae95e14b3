#pragma once

#include <functional>
#include <utility>

namespace Engine {

// A callback handed from one component to another. It may be empty; an empty callback is
// skipped, never an error.
template <class... Args>
using Callback = std::function<void(Args...)>;

template <class... Args, class... Passed>
void InvokeIfSet(const std::function<void(Args...)>& callback, Passed&&... args) {
    if (callback) {
        callback(std::forward<Passed>(args)...);
    }
}

}  // namespace Engine
