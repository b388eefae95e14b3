#pragma once

namespace Engine {
class Log;
class ReviewService;
}  // namespace Engine

namespace Larkspur::Core::Reviewer {

// The in-app review request behind the rate-us buttons. Each request makes its own manager
// from the review service, asks it for the review information and, when that succeeds,
// launches the review flow with it on the same manager. Every outcome ends in one log line:
//   "Review flow info error! -> <code>"    (error; the flow is not launched)
//   "Review flow info -> <info>"           (log)
//   "Review flow result error! -> <code>"  (error)
//   "Review flow result -> <result>"       (log)
// Whether a dialog shows is the service's business; nothing is retried and the user is shown
// nothing by the app. Requests are independent: several may run at once. Never instantiated.
// Main thread; the completions arrive on the main thread (the service's contract), and the
// log must outlive the request.
class ReviewRequester {
public:
    ReviewRequester() = delete;

    static void RequestReview(Engine::ReviewService& service, Engine::Log& log);
};

}  // namespace Larkspur::Core::Reviewer
