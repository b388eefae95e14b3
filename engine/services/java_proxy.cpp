/*
 * Keeps a proxy's methods in one table, which Implement fills and the lookups search from the
 * front by name and argument count. Invoke looks for the name alone first and then for name and
 * count together, so its two errors can tell an unknown method from a wrong number of arguments.
 */
#include "engine/services/java_proxy.h"

#include <algorithm>

#include "engine/services/java_bridge.h"

namespace Engine {

bool JavaProxy::Implements(std::string_view method) const {
    return std::ranges::any_of(methods, [&](const Entry& e) { return e.name == method; });
}

bool JavaProxy::Implements(std::string_view method, std::size_t argumentCount) const {
    return std::ranges::any_of(methods, [&](const Entry& e) {
        return e.name == method && e.argumentCount == argumentCount;
    });
}

void JavaProxy::Invoke(std::string_view method, const std::vector<std::string>& arguments) {
    const auto named =
        std::ranges::find_if(methods, [&](const Entry& e) { return e.name == method; });
    if (named == methods.end()) {
        throw JavaException("Java proxy of " + interfaceName + " has no method " +
                            std::string(method));
    }
    const auto entry = std::ranges::find_if(methods, [&](const Entry& e) {
        return e.name == method && e.argumentCount == arguments.size();
    });
    // The message gives the count of the first declaration: with overloads declared for 1 and then
    // 3 arguments, a call with 2 reports "takes 1".
    if (entry == methods.end()) {
        throw JavaException("Java proxy method " + interfaceName + "." + named->name + " takes " +
                            std::to_string(named->argumentCount) +
                            " string argument(s), called with " + std::to_string(arguments.size()));
    }
    // A method declared with an empty body accepts the call and does nothing; calling an empty
    // std::function would throw.
    if (entry->body) {
        entry->body(arguments);
    }
}

void JavaProxy::Implement(std::string method, std::size_t argumentCount, Method body) {
    methods.push_back({std::move(method), argumentCount, std::move(body)});
}

}  // namespace Engine
