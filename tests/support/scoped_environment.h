#pragma once

#include <cstdlib>
#include <map>
#include <optional>
#include <string>

namespace Engine::Testing {

// Sets or removes environment variables for the life of a test and puts back what was there,
// so that a test about the environment leaves none of its settings to the next one.
class ScopedEnvironment {
public:
    ScopedEnvironment() = default;
    ~ScopedEnvironment() {
        for (const auto& [name, value] : saved) {
            if (value) {
                ::setenv(name.c_str(), value->c_str(), 1);
            } else {
                ::unsetenv(name.c_str());
            }
        }
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

    void Set(const std::string& name, const std::string& value) {
        Save(name);
        ::setenv(name.c_str(), value.c_str(), 1);
    }
    void Unset(const std::string& name) {
        Save(name);
        ::unsetenv(name.c_str());
    }

private:
    void Save(const std::string& name) {
        if (saved.contains(name)) {
            return;
        }
        const char* value = std::getenv(name.c_str());
        saved[name] = value != nullptr ? std::optional<std::string>(value) : std::nullopt;
    }

    std::map<std::string, std::optional<std::string>> saved;
};

}  // namespace Engine::Testing
