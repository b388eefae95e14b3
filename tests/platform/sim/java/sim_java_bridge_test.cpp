#include "platform/sim/java/sim_java_bridge.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/services/java_proxy.h"
#include "platform/sim/java/sim_player_class.h"

namespace Larkspur::Platform::Sim {
namespace {

using Engine::JavaArguments;
using Engine::JavaException;

// Adds no behaviour; its interface name is all that the parameter check looks at in these tests.
class Listener final : public Engine::JavaProxy {
public:
    explicit Listener(std::string interfaceName) : JavaProxy(std::move(interfaceName)) {}
};

// A class of the test's own: a constructor, one static method of each kind, and what it
// received.
class EchoClass final : public SimJavaClass {
public:
    // The declared parameters are what later calls are checked against. Same is the only method
    // that returns a value; Keep and Listen return nothing, and the table of failures relies on
    // that difference.
    EchoClass() : SimJavaClass("com.example.Echo") {
        DefineConstructor([] { return std::make_shared<SimJavaObject>("com.example.Echo"); });
        DefineStaticBoolMethod("Same", {SimJavaParameter::String(), SimJavaParameter::String()},
                               [](const SimJavaArguments& a) { return a[0].text == a[1].text; });
        // Accepts objects of the activity class only, so an Echo object passed here is refused
        // before `kept` changes.
        DefineStaticMethod(
            "Keep", {SimJavaParameter::Object(std::string(SimPlayerClass::ActivityClassName))},
            [this](const SimJavaArguments& a) { kept = a[0].object; });
        DefineStaticMethod("Listen", {SimJavaParameter::Interface("com.example.Listener")},
                           [this](const SimJavaArguments& a) { listener = a[0].proxy; });
    }
    // What Keep last received; null after a call with a null handle.
    std::shared_ptr<SimJavaObject> kept;
    std::shared_ptr<Engine::JavaProxy> listener;
};

class SimJavaBridgeTest : public ::testing::Test {
protected:
    SimJavaBridgeTest()
        : player(bridge.Register<SimPlayerClass>()), echo(bridge.Register<EchoClass>()) {}

    // The message of the JavaException that `call` raises; fails the test when none.
    template <class F>
    std::string FailureOf(F call) {
        // Only a JavaException is caught. An exception of another type leaves the helper and fails
        // the test.
        try {
            call();
        } catch (const JavaException& e) {
            return e.what();
        }
        // ADD_FAILURE records the failure without returning, which a function with a string result
        // needs; the fatal macros work in void functions only.
        ADD_FAILURE() << "expected a JavaException";
        return {};
    }

    // Declared before the two references, because their initializers register classes with it.
    SimJavaBridge bridge;
    SimPlayerClass& player;
    EchoClass& echo;
};

TEST_F(SimJavaBridgeTest, ReachesTheCurrentActivityThroughThePlayerClass) {
    Engine::JavaClass playerClass = bridge.FindClass(Engine::JavaPlayerClassName);
    Engine::JavaObject activity = playerClass.GetStaticObject(Engine::JavaCurrentActivityField);
    ASSERT_FALSE(activity.IsNull());

    bridge.FindClass("com.example.Echo").CallStatic("Keep", {activity});
    // Compares pointers: the very object held by the player class must arrive, not an equal copy.
    EXPECT_EQ(echo.kept, player.CurrentActivity());
}

TEST_F(SimJavaBridgeTest, AStaticFieldHoldingNullGivesANullHandle) {
    player.SetCurrentActivity(nullptr);
    EXPECT_TRUE(bridge.FindClass(Engine::JavaPlayerClassName)
                    .GetStaticObject(Engine::JavaCurrentActivityField)
                    .IsNull());
}

TEST_F(SimJavaBridgeTest, StaticCallsThroughAnObjectGoToItsClass) {
    // The object is only a way to its class here. The class name is never given to the calls
    // below.
    Engine::JavaObject object = bridge.NewObject("com.example.Echo");
    EXPECT_TRUE(object.CallStaticBool("Same", {"a", "a"}));
    // A literal and a std::string both arrive as a Java String.
    EXPECT_FALSE(object.CallStaticBool("Same", {"a", std::string("b")}));
}

TEST_F(SimJavaBridgeTest, PassesProxiesAndNull) {
    auto listener = std::make_shared<Listener>("com.example.Listener");
    bridge.FindClass("com.example.Echo").CallStatic("Listen", {listener});
    EXPECT_EQ(echo.listener, listener);
    // A null pointer to a proxy fits an interface parameter. The call before it stored a real
    // listener, so reading null afterwards proves that this call went through.
    bridge.FindClass("com.example.Echo")
        .CallStatic("Listen", {std::shared_ptr<Engine::JavaProxy>()});
    EXPECT_EQ(echo.listener, nullptr);
    bridge.FindClass("com.example.Echo").CallStatic("Keep", {Engine::JavaObject()});
    EXPECT_EQ(echo.kept, nullptr);
}

TEST_F(SimJavaBridgeTest, EveryHandleHoldsOneReferenceUntilReleasedOnce) {
    {
        Engine::JavaClass playerClass = bridge.FindClass(Engine::JavaPlayerClassName);
        Engine::JavaObject activity = playerClass.GetStaticObject(Engine::JavaCurrentActivityField);
        Engine::JavaObject echoObject = bridge.NewObject("com.example.Echo");
        // One each for the class, the activity and the new object.
        EXPECT_EQ(bridge.LiveRefCount(), 3u);

        activity.Release();
        // A second release must do nothing. Were it counted, the next check would find 1 instead
        // of 2.
        activity.Release();
        EXPECT_TRUE(activity.IsNull());
        EXPECT_EQ(bridge.LiveRefCount(), 2u);

        // Moving passes the reference on without adding one, so the count stays at 2.
        Engine::JavaObject moved = std::move(echoObject);
        EXPECT_EQ(bridge.LiveRefCount(), 2u);
        // Assigning over a handle gives up the reference it held, which leaves only the class.
        moved = Engine::JavaObject();
        EXPECT_EQ(bridge.LiveRefCount(), 1u);
    }
    EXPECT_EQ(bridge.LiveRefCount(), 0u);
}

TEST_F(SimJavaBridgeTest, AReleasedHandleFailsLikeANullReference) {
    Engine::JavaClass echoClass = bridge.FindClass("com.example.Echo");
    // The handle was valid before this, so the failure below comes from the release and not from
    // the lookup.
    echoClass.Release();
    EXPECT_NE(FailureOf([&] {
                  (void)echoClass.CallStaticBool("Same", {"a", "a"});
              }).find("null reference: static method Same"),
              std::string::npos);
}

// Each failing call and a piece of the message it must carry, so that a log line names what
// went wrong.
struct FailingCall {
    // Becomes part of the test's name, so it must be unique and made of letters and digits.
    std::string name;
    std::function<void(SimJavaBridge&)> call;
    // Only a part of the expected text, so the wording around it may change freely.
    std::string message;
};

class SimJavaBridgeFailureTest : public SimJavaBridgeTest,
                                 public ::testing::WithParamInterface<FailingCall> {};

TEST_P(SimJavaBridgeFailureTest, RaisesAClearJavaException) {
    const std::string what = FailureOf([&] { GetParam().call(bridge); });
    EXPECT_NE(what.find(GetParam().message), std::string::npos) << what;
}

// The cases cover names that are not found, a return type that does not match the call, and
// arguments that do not fit in number or type. BooleanAskedOfAVoidMethod also passes no arguments
// to a method that takes one, yet expects the message about the return type, so that mismatch has
// to be the one reported.
INSTANTIATE_TEST_SUITE_P(
    Calls, SimJavaBridgeFailureTest,
    ::testing::Values(
        FailingCall{"UnknownClass", [](SimJavaBridge& b) { (void)b.FindClass("com.example.Nope"); },
                    "Java class not found: com.example.Nope"},
        FailingCall{"UnknownClassConstructed",
                    [](SimJavaBridge& b) { (void)b.NewObject("com.example.Nope"); },
                    "Java class not found: com.example.Nope"},
        FailingCall{"NoConstructor",
                    [](SimJavaBridge& b) { (void)b.NewObject(Engine::JavaPlayerClassName); },
                    "has no constructor without arguments"},
        FailingCall{"UnknownMethod",
                    [](SimJavaBridge& b) { b.FindClass("com.example.Echo").CallStatic("Nope"); },
                    "com.example.Echo has no static method Nope"},
        FailingCall{
            "UnknownField",
            [](SimJavaBridge& b) { (void)b.FindClass("com.example.Echo").GetStaticObject("nope"); },
            "com.example.Echo has no static field nope"},
        FailingCall{"BooleanAskedOfAVoidMethod",
                    [](SimJavaBridge& b) {
                        (void)b.FindClass("com.example.Echo").CallStaticBool("Listen", {});
                    },
                    "returns nothing, called as a method that returns a boolean"},
        FailingCall{"VoidAskedOfABooleanMethod",
                    [](SimJavaBridge& b) {
                        // The arguments fit, which leaves the ignored boolean result as the only
                        // thing wrong.
                        b.FindClass("com.example.Echo").CallStatic("Same", {"a", "b"});
                    },
                    "returns a boolean, called as a method that returns nothing"},
        FailingCall{"TooFewArguments",
                    [](SimJavaBridge& b) {
                        (void)b.FindClass("com.example.Echo").CallStaticBool("Same", {"a"});
                    },
                    "com.example.Echo.Same(String, String) called with (String)"},
        FailingCall{"StringForAnObject",
                    [](SimJavaBridge& b) {
                        b.FindClass("com.example.Echo").CallStatic("Keep", {"activity"});
                    },
                    "called with (String)"},
        FailingCall{"ObjectOfAnotherClass",
                    [](SimJavaBridge& b) {
                        // A real object that is not null, so its class is the only reason for the
                        // refusal.
                        Engine::JavaObject other = b.NewObject("com.example.Echo");
                        b.FindClass("com.example.Echo").CallStatic("Keep", {other});
                    },
                    "called with (com.example.Echo)"},
        FailingCall{"ProxyOfAnotherInterface",
                    [](SimJavaBridge& b) {
                        // The argument is a proxy, as Listen wants, but for another interface; the
                        // kind of argument alone is not enough.
                        b.FindClass("com.example.Echo")
                            .CallStatic("Listen",
                                        {std::make_shared<Listener>("com.example.Other")});
                    },
                    "called with (com.example.Other)"},
        FailingCall{"StaticsOfAnUnregisteredObjectClass",
                    [](SimJavaBridge& b) {
                        Engine::JavaObject activity =
                            b.FindClass(Engine::JavaPlayerClassName)
                                .GetStaticObject(Engine::JavaCurrentActivityField);
                        // An object can be held and passed on without its class being registered.
                        // The class is looked up when a static method is called through the
                        // object, and that is where this fails.
                        activity.CallStatic("finish");
                    },
                    "Java class not found: org.larkspur.player.LarkspurActivity"}),
    [](const ::testing::TestParamInfo<FailingCall>& param) { return param.param.name; });

TEST_F(SimJavaBridgeTest, AClassRegisteredTwiceIsAProgrammingError) {
    // The fixture has registered EchoClass already. The error is a std::logic_error, which
    // FailureOf would not catch as a JavaException.
    EXPECT_THROW(bridge.Register<EchoClass>(), std::logic_error);
}

}  // namespace
}  // namespace Larkspur::Platform::Sim
