#pragma once

#include <vector>

#include "engine/runtime/runtime.h"
#include "engine/services/app_state_report.h"

namespace Larkspur::UI {

// The screens whose controllers are up and the page record with the page that is ActiveNow,
// for tools that inspect the running app.
class PageRecordReport final : public Engine::AppStateReport {
public:
    explicit PageRecordReport(Engine::Runtime& runtime) : runtime(runtime) {}

    [[nodiscard]] std::vector<Engine::Component*> ActiveScreens() override;
    [[nodiscard]] PageRecord Pages() override;

private:
    Engine::Runtime& runtime;
};

}  // namespace Larkspur::UI
