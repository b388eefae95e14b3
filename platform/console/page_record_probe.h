#pragma once

#include <ostream>

#include "engine/runtime/runtime.h"
#include "platform/console/console_backends.h"

namespace Larkspur::Platform::Console {

// What `dump` says of the app itself: the screens whose controllers are up, and the page
// record with the page that is ActiveNow.
class PageRecordProbe final : public AppStateProbe {
public:
    explicit PageRecordProbe(Engine::Runtime& runtime) : runtime(runtime) {}

    void DescribeScreens(std::ostream& out) override;
    void DescribePageRecord(std::ostream& out) override;
    [[nodiscard]] std::vector<std::string> PagePaths() override;

private:
    Engine::Runtime& runtime;
};

}  // namespace Larkspur::Platform::Console
