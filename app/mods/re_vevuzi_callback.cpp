/*
 * Binds the Java interface's methods, by name and argument count, to the C++ handlers that run the
 * callback fields.
 */
#include "app/mods/re_vevuzi_callback.h"

#include <vector>

namespace Larkspur::Mods {

ReVevuziCallback::ReVevuziCallback() : ReVevuziCallback([] {}, [](const std::string&) {}) {}

ReVevuziCallback::ReVevuziCallback(Engine::Callback<> onSuccessCallback,
                                   Engine::Callback<std::string> onErrorCallback)
    : JavaProxy(std::string(JavaInterface)),
      OnOperationSuccess(std::move(onSuccessCallback)),
      OnOperationError(std::move(onErrorCallback)) {
    // The lambdas hold this, so the object must outlive every call from the Java side. They reach
    // the fields only when called, so a callback assigned after construction still takes effect.
    Implement("onSuccess", 0, [this](const std::vector<std::string>&) { onSuccess(); });
    Implement("onSuccess", 1,
              [this](const std::vector<std::string>& arguments) { onSuccess(arguments[0]); });
    Implement("onError", 1,
              [this](const std::vector<std::string>& arguments) { onError(arguments[0]); });
}

void ReVevuziCallback::onSuccess() {
    Engine::InvokeIfSet(OnOperationSuccess);
}

void ReVevuziCallback::onSuccess(const std::string& savedPath) {
    Engine::InvokeIfSet(OnSavedAt, savedPath);
    // Ends in the overload without arguments, so OnOperationSuccess runs for both forms.
    onSuccess();
}

void ReVevuziCallback::onError(const std::string& errorMessage) {
    Engine::InvokeIfSet(OnOperationError, errorMessage);
}

}  // namespace Larkspur::Mods
