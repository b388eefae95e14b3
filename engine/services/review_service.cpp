/*
 * Turns a review error code into fixed text whose storage lives as long as the program.
 */
#include "engine/services/review_service.h"

namespace Engine {

std::string_view ReviewErrorCodeName(ReviewErrorCode code) {
    switch (code) {
        case ReviewErrorCode::NoError:
            return "NoError";
        case ReviewErrorCode::PlayStoreNotFound:
            return "PlayStoreNotFound";
        case ReviewErrorCode::ErrorRequestingFlow:
            return "ErrorRequestingFlow";
        case ReviewErrorCode::ErrorLaunchingFlow:
            return "ErrorLaunchingFlow";
        case ReviewErrorCode::InternalError:
            return "InternalError";
    }
    // Reached only when the value matches no enumerator, such as a cast integer.
    return "InternalError";
}

}  // namespace Engine
