/*
 * Tests the simulated review service's two steps, requesting a review info and launching the
 * dialog with it. Each step takes a callback, and the tests run one frame to have it called, then
 * compare the code it was given by name. One test follows the successful path and its timing; the
 * other repeats both steps for the four combinations of failure settings.
 */
#include "platform/sim/sim_review_service.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/support/param_names.h"
#include "tests/support/runtime_fixture.h"

namespace Larkspur::Platform {
namespace {

class SimReviewServiceTest : public Engine::Testing::RuntimeFixture {
protected:
    SimReviewService service{runtime.Dispatcher()};
};

TEST_F(SimReviewServiceTest, BothStepsCompleteInTheNextFrameNeverInsideTheCall) {
    auto manager = service.CreateManager();
    std::vector<std::string> events;
    std::optional<Engine::ReviewInfo> received;
    // The callback copies the info out because it is needed after the callback returns, as the
    // argument of the launch. Both locals are captured by reference and so must live until the
    // frame that completes the request.
    manager->RequestReviewFlow(
        [&](Engine::ReviewErrorCode code, std::optional<Engine::ReviewInfo> info) {
            events.push_back("info " + std::string(Engine::ReviewErrorCodeName(code)));
            received = info;
        });
    EXPECT_TRUE(events.empty());
    Frames(1);
    ASSERT_EQ(events, std::vector<std::string>{"info NoError"});
    ASSERT_TRUE(received.has_value());
    manager->LaunchReviewFlow(*received, [&](Engine::ReviewErrorCode code, Engine::ReviewResult r) {
        events.push_back("launch " + std::string(Engine::ReviewErrorCodeName(code)) + " " +
                         r.ToString());
    });
    manager.reset();  // completions do not need the manager
    // Still just the info entry: the launch is pending, and its callback adds the second entry in
    // the next frame.
    EXPECT_EQ(events.size(), 1u);
    Frames(1);
    EXPECT_EQ(events.back(), "launch NoError VoidResult");
    EXPECT_TRUE(service.DialogShown());
    EXPECT_EQ(service.LaunchCount(), 1);
}

// One combination of failure switches with the code name expected from each step.
struct FailCase {
    bool infoFails;
    bool launchFails;
    std::string infoCode;
    std::string launchCode;
};

class SimReviewFailures : public SimReviewServiceTest,
                          public ::testing::WithParamInterface<FailCase> {};

// Shows that the two switches act independently. With infoFails true and launchFails false, the
// request reports ErrorRequestingFlow and no info, yet the launch still reports NoError and the
// dialog is shown.
TEST_P(SimReviewFailures, FailEachStepWithItsOwnCode) {
    const FailCase c = GetParam();
    service.SetInfoFails(c.infoFails);
    service.SetLaunchFails(c.launchFails);
    auto manager = service.CreateManager();
    // Starts empty, so a callback that is not called fails the comparison too, since each case
    // expects a non-empty name.
    std::string infoCode;
    bool hasInfo = false;
    manager->RequestReviewFlow(
        [&](Engine::ReviewErrorCode code, std::optional<Engine::ReviewInfo> info) {
            infoCode = Engine::ReviewErrorCodeName(code);
            hasInfo = info.has_value();
        });
    Frames(1);
    EXPECT_EQ(infoCode, c.infoCode);
    EXPECT_EQ(hasInfo, !c.infoFails);
    std::string launchCode;
    // A made-up info is passed rather than the received one, so the launch can be tried even when
    // the request failed and gave none.
    manager->LaunchReviewFlow(Engine::ReviewInfo{"any"},
                              [&](Engine::ReviewErrorCode code, Engine::ReviewResult) {
                                  launchCode = Engine::ReviewErrorCodeName(code);
                              });
    Frames(1);
    EXPECT_EQ(launchCode, c.launchCode);
    EXPECT_EQ(service.DialogShown(), !c.launchFails);
}

INSTANTIATE_TEST_SUITE_P(Settings, SimReviewFailures,
                         ::testing::Values(FailCase{false, false, "NoError", "NoError"},
                                           FailCase{true, false, "ErrorRequestingFlow", "NoError"},
                                           FailCase{false, true, "NoError", "ErrorLaunchingFlow"},
                                           FailCase{true, true, "ErrorRequestingFlow",
                                                    "ErrorLaunchingFlow"}),
                         [](const ::testing::TestParamInfo<FailCase>& testCase) {
                             // GoogleTest needs a distinct name for each case, and the two flags
                             // are enough for that: true and false give InfoFails_LaunchWorks.
                             return std::string(testCase.param.infoFails ? "InfoFails"
                                                                         : "InfoWorks") +
                                    (testCase.param.launchFails ? "_LaunchFails" : "_LaunchWorks");
                         });

}  // namespace
}  // namespace Larkspur::Platform
