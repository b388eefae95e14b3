#include "app/core/reviewer/review_requester.h"

#include <memory>
#include <optional>
#include <string>

#include "engine/core/log.h"
#include "engine/services/review_service.h"

namespace Larkspur::Core::Reviewer {

void ReviewRequester::RequestReview(Engine::ReviewService& service, Engine::Log& log) {
    // The request holds its manager until the information has come back and the flow is
    // launched on it; the launch's completion needs the manager no more.
    std::shared_ptr<Engine::ReviewManager> manager = service.CreateManager();
    Engine::ReviewManager& requester = *manager;
    requester.RequestReviewFlow(
        [manager, &log](Engine::ReviewErrorCode code, std::optional<Engine::ReviewInfo> info) {
            if (code != Engine::ReviewErrorCode::NoError) {
                log.Error("Review flow info error! -> " +
                          std::string(Engine::ReviewErrorCodeName(code)));
                return;
            }
            log.Info("Review flow info -> " + (info ? info->ToString() : std::string()));
            // Without an information object there is nothing to launch with; the service said
            // success, so it gets an empty one rather than a silent stop.
            manager->LaunchReviewFlow(
                info.value_or(Engine::ReviewInfo{}),
                [&log](Engine::ReviewErrorCode launchCode, Engine::ReviewResult result) {
                    if (launchCode != Engine::ReviewErrorCode::NoError) {
                        log.Error("Review flow result error! -> " +
                                  std::string(Engine::ReviewErrorCodeName(launchCode)));
                        return;
                    }
                    log.Info("Review flow result -> " + result.ToString());
                });
        });
}

}  // namespace Larkspur::Core::Reviewer
