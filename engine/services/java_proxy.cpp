/*
 * Dispatches calls from the Java side to C++ functions through a table of method names. Derived
 * classes fill the table with Implement, and Invoke checks the name and the argument count before
 * running the body.
 */
#include "engine/services/java_proxy.h"

#include <algorithm>

#include "engine/services/java_bridge.h"

namespace Engine {

bool JavaProxy::Implements(std::string_view method) const {
    return std::ranges::any_of(methods, [&](const Entry& e) { return e.name == method; });
}

void JavaProxy::Invoke(std::string_view method, const std::vector<std::string>& arguments) {
    // The first entry with the name wins, so a second one under the same name is never reached,
    // even with a different argument count.
    const auto entry =
        std::ranges::find_if(methods, [&](const Entry& e) { return e.name == method; });
    if (entry == methods.end()) {
        throw JavaException("Java proxy of " + interfaceName + " has no method " +
                            std::string(method));
    }
    if (entry->argumentCount != arguments.size()) {
        throw JavaException("Java proxy method " + interfaceName + "." + entry->name + " takes " +
                            std::to_string(entry->argumentCount) +
                            " string argument(s), called with " + std::to_string(arguments.size()));
    }
    // A method declared with an empty body accepts the call and does nothing; invoking an empty
    // std::function would throw.
    if (entry->body) {
        entry->body(arguments);
    }
}

void JavaProxy::Implement(std::string method, std::size_t argumentCount, Method body) {
    methods.push_back({std::move(method), argumentCount, std::move(body)});
}

}  // namespace Engine
