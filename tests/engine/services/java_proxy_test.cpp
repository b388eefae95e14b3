/*
 * Declares two Java methods on a proxy by name and argument count, calls them through Invoke, and
 * checks that an unknown name or a wrong count throws a JavaException.
 */
#include "engine/services/java_proxy.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/services/java_bridge.h"

namespace Engine {
namespace {

class Greeter final : public JavaProxy {
public:
    Greeter() : JavaProxy("com.example.Greeter") {
        // Reading a[0] needs no check of its own, because Invoke refuses any count but the
        // declared 1 before the handler runs.
        Implement("hello", 1, [this](const std::vector<std::string>& a) { heard.push_back(a[0]); });
        // A null handler still declares the method: Invoke accepts "bye" without arguments and
        // does nothing.
        Implement("bye", 0, nullptr);
    }
    std::vector<std::string> heard;
};

TEST(JavaProxyTest, ForwardsADeclaredMethodWithItsArguments) {
    Greeter proxy;
    proxy.Invoke("hello", {"world"});
    proxy.Invoke("bye", {});
    EXPECT_EQ(proxy.heard, std::vector<std::string>{"world"});
    EXPECT_TRUE(proxy.Implements("bye"));
    EXPECT_FALSE(proxy.Implements("Hello"));
}

TEST(JavaProxyTest, AMethodItDoesNotDeclareFailsAsAJavaCall) {
    Greeter proxy;
    try {
        proxy.Invoke("wave", {});
        FAIL() << "expected a JavaException";
    } catch (const JavaException& e) {
        EXPECT_NE(std::string(e.what()).find("com.example.Greeter has no method wave"),
                  std::string::npos)
            << e.what();
    }
}

TEST(JavaProxyTest, AnotherNumberOfArgumentsFails) {
    Greeter proxy;
    EXPECT_THROW(proxy.Invoke("hello", {}), JavaException);
    EXPECT_THROW(proxy.Invoke("bye", {"x"}), JavaException);
    EXPECT_TRUE(proxy.heard.empty());
}

}  // namespace
}  // namespace Engine
