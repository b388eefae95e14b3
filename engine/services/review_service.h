#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// Why a review request failed; NoError is the success code.
enum class ReviewErrorCode {
    NoError,
    PlayStoreNotFound,
    ErrorRequestingFlow,
    ErrorLaunchingFlow,
    InternalError,
};

// The code's name as log lines write it ("ErrorRequestingFlow").
[[nodiscard]] std::string_view ReviewErrorCodeName(ReviewErrorCode code);

// What the service hands back for a review flow that may be launched. Opaque to the app: it
// is only passed back to LaunchReviewFlow and written to the log by its text form.
struct ReviewInfo {
    std::string token;
    [[nodiscard]] std::string ToString() const { return "ReviewInfo(" + token + ")"; }
};

// The launch's result carries nothing: whether a dialog was shown is the service's secret.
struct ReviewResult {
    [[nodiscard]] std::string ToString() const { return "VoidResult"; }
};

// One review request's manager: ask for the review information, then launch the flow with
// it. Both complete exactly once, with an error code and (on success) their result, on the
// main thread through the dispatcher, in a later frame than the call, never inside it. The
// completion does not need the manager any more, so a manager may be released before its
// completions arrive. Main thread.
class ReviewManager {
public:
    using InfoCompletion = std::function<void(ReviewErrorCode, std::optional<ReviewInfo>)>;
    using LaunchCompletion = std::function<void(ReviewErrorCode, ReviewResult)>;

    virtual ~ReviewManager() = default;

    virtual void RequestReviewFlow(InfoCompletion onComplete) = 0;
    virtual void LaunchReviewFlow(const ReviewInfo& info, LaunchCompletion onComplete) = 0;
};

// The in-app review service: makes a new manager per request. Main thread.
class ReviewService {
public:
    virtual ~ReviewService() = default;
    [[nodiscard]] virtual std::unique_ptr<ReviewManager> CreateManager() = 0;
};

}  // namespace Engine
