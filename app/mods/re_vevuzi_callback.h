#pragma once

#include <string>
#include <string_view>

#include "engine/core/callback.h"
#include "engine/services/java_proxy.h"

namespace Larkspur::Mods {

// The app side of the Java interface com.mcpe.revevuzi.ReVevuziCallback, through which the
// native game plug-in reports the outcome of each "ApplyMod". The interface methods forward
// at once, on whatever thread the Java side calls them, without marshalling: the plug-in
// must call them on the main thread (the handlers change screens). Set the two fields
// before the proxy is handed to the plug-in; an empty callback is skipped.
//
// A plug-in that knows where it saved the file calls onSuccess(savedPath) instead (a desktop
// save may get another name, "garden_snail (2).mcaddon", when the first is taken); one that
// does not still calls onSuccess().
class ReVevuziCallback final : public Engine::JavaProxy {
public:
    static constexpr std::string_view JavaInterface = "com.mcpe.revevuzi.ReVevuziCallback";

    // Both fields start as callbacks that do nothing.
    ReVevuziCallback();
    ReVevuziCallback(Engine::Callback<> onSuccess, Engine::Callback<std::string> onError);

    // The interface methods, as the Java side names them.
    void onSuccess();
    void onSuccess(const std::string& savedPath);
    void onError(const std::string& errorMessage);

    Engine::Callback<> OnOperationSuccess;
    Engine::Callback<std::string> OnOperationError;
    // Run with the saved file's path just before OnOperationSuccess, when the plug-in names it.
    Engine::Callback<std::string> OnSavedAt;
};

}  // namespace Larkspur::Mods
