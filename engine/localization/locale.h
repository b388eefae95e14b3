#pragma once

#include <string>

namespace Engine {

// A language the app offers: its identifier code ("en", "pt") and the name it is shown
// under. The localization service owns its locales; everyone else holds plain pointers,
// which stay valid for the service's life, so two pointers compare equal exactly when they
// name the same locale.
class Locale {
public:
    Locale(std::string code, std::string name) : code(std::move(code)), name(std::move(name)) {}

    [[nodiscard]] const std::string& Code() const { return code; }
    [[nodiscard]] const std::string& Name() const { return name; }

private:
    std::string code;
    std::string name;
};

}  // namespace Engine
