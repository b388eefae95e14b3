#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// An app-side object that implements a Java interface, named in full
// ("com.example.Callback"): the Java side holds it like any object of that interface and
// calls its methods by name with string arguments. A derived class declares the methods it
// implements in its constructor; a name may be declared once per number of arguments, as Java
// overloads a method. A call of any other method, or with a number of arguments no declaration
// of that name takes, raises JavaException, as a Java proxy without that method would.
//
// The Java side shares ownership of a proxy it was handed (std::shared_ptr), so the proxy
// lives as long as someone may call it. Invoke runs on whatever thread the Java side calls
// on and forwards at once; the method table is fixed after construction, so concurrent
// calls only race where the bodies themselves do.
class JavaProxy {
public:
    using Method = std::function<void(const std::vector<std::string>& arguments)>;

    explicit JavaProxy(std::string interfaceName) : interfaceName(std::move(interfaceName)) {}
    virtual ~JavaProxy() = default;
    JavaProxy(const JavaProxy&) = delete;
    JavaProxy& operator=(const JavaProxy&) = delete;

    [[nodiscard]] const std::string& InterfaceName() const { return interfaceName; }
    [[nodiscard]] bool Implements(std::string_view method) const;
    [[nodiscard]] bool Implements(std::string_view method, std::size_t argumentCount) const;

    // A call from the Java side.
    void Invoke(std::string_view method, const std::vector<std::string>& arguments);

protected:
    // Declares one interface method and the number of string arguments it takes.
    void Implement(std::string method, std::size_t argumentCount, Method body);

private:
    struct Entry {
        std::string name;
        std::size_t argumentCount;
        Method body;
    };

    std::string interfaceName;
    std::vector<Entry> methods;
};

}  // namespace Engine
