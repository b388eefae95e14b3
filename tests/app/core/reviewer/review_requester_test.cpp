/*
 * Tests the review request as a chain of two asynchronous steps, getting the review information
 * and then launching the flow, against a recording service that can fail either one. The service
 * completes through the runtime's dispatcher, so nothing is logged until frames run. Outcomes are
 * judged by the service's counters and by the log lines.
 */
#include "app/core/reviewer/review_requester.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/recording_review_service.h"
#include "tests/support/runtime_fixture.h"

namespace Larkspur::Core::Reviewer {
namespace {

using Engine::LogLevel;

class ReviewRequesterTest : public Engine::Testing::RuntimeFixture {
protected:
    Larkspur::Testing::RecordingReviewService service{runtime.Dispatcher()};

    // Keeps the review lines in log order and leaves out other engine output, which would upset
    // the exact comparison of counts and positions.
    std::vector<Engine::LogCapture::Line> ReviewLines() const {
        std::vector<Engine::LogCapture::Line> found;
        for (const auto& line : capture.Lines()) {
            if (line.text.starts_with("Review flow")) {
                found.push_back(line);
            }
        }
        return found;
    }
};

// One outcome with its expected log lines in order. The launch count covers attempts: a failed
// launch still gives 1, while failed information gives 0 because the second step is not reached.
struct OutcomeCase {
    const char* name;
    bool infoFails;
    bool launchFails;
    int launches;
    std::vector<std::pair<LogLevel, std::string>> lines;
};

class ReviewOutcomes : public ReviewRequesterTest,
                       public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(ReviewOutcomes, EachOutcomeWritesItsLinesAndLaunchesOnlyAfterTheInformation) {
    const OutcomeCase c = GetParam();
    service.infoFails = c.infoFails;
    service.launchFails = c.launchFails;

    ReviewRequester::RequestReview(service, runtime.GetLog());
    EXPECT_TRUE(ReviewLines().empty()) << "completions arrive in a later frame";
    Frames(3);

    EXPECT_EQ(service.infoRequests, 1);
    EXPECT_EQ(service.launches, c.launches);
    const auto lines = ReviewLines();
    // This check is fatal because the loop below uses one index for both lists.
    ASSERT_EQ(lines.size(), c.lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].level, c.lines[i].first);
        EXPECT_EQ(lines[i].text, c.lines[i].second);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, ReviewOutcomes,
    ::testing::Values(
        OutcomeCase{"Success",
                    false,
                    false,
                    1,
                    {{LogLevel::Log, "Review flow info -> ReviewInfo(t1)"},
                     {LogLevel::Log, "Review flow result -> VoidResult"}}},
        OutcomeCase{"InfoFails",
                    true,
                    false,
                    0,
                    {{LogLevel::Error, "Review flow info error! -> ErrorRequestingFlow"}}},
        OutcomeCase{"LaunchFails",
                    false,
                    true,
                    1,
                    {{LogLevel::Log, "Review flow info -> ReviewInfo(t1)"},
                     {LogLevel::Error, "Review flow result error! -> ErrorLaunchingFlow"}}}),
    [](const auto& param) { return std::string(param.param.name); });

// Both requests start before any frame runs, so they overlap; state shared between them could lose
// a completion. Two frames are enough for both steps of each.
TEST_F(ReviewRequesterTest, RequestsRunIndependentlyEachWithItsOwnManager) {
    ReviewRequester::RequestReview(service, runtime.GetLog());
    ReviewRequester::RequestReview(service, runtime.GetLog());
    Frames(2);
    EXPECT_EQ(service.managersMade, 2);
    EXPECT_EQ(service.launches, 2);
    EXPECT_EQ(capture.Count("Review flow result -> "), 2);
}

}  // namespace
}  // namespace Larkspur::Core::Reviewer
