#pragma once

namespace Engine {

// A list that shows some of its items (a filtered list): how many it shows now, whether or
// not they are all in view. The console's `expect count` asks the component on a list's
// object that implements it. Main thread only.
class ShownItems {
public:
    virtual ~ShownItems() = default;
    [[nodiscard]] virtual int ShownItemCount() const = 0;
};

}  // namespace Engine
