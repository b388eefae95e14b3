#pragma once

#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>

namespace Engine {

// The readable name of a type, for messages ("Larkspur::AppCore", not a mangled name).
[[nodiscard]] std::string ReadableTypeName(const std::type_info& type);
[[nodiscard]] std::string ReadableTypeName(std::type_index type);

// Describes an exception for the log: its message and, where known, its type.
[[nodiscard]] std::string DescribeException(const std::exception_ptr& error);

// The runtime installs a reporter on its main thread; code that catches an escaped exception
// (a listener, a lifecycle step, a routine step, a dispatched action) hands it here, where the
// runtime writes it to the log as an error. Without a runtime on the thread it goes to stderr.
using ExceptionReporter = std::function<void(std::string_view context, std::string_view what)>;

void ReportException(std::string_view context, const std::exception_ptr& error);

// Runs `action`; an exception that escapes it is reported and ends only this action.
template <class F>
void RunGuarded(std::string_view context, F&& action) {
    try {
        action();
    } catch (...) {
        ReportException(context, std::current_exception());
    }
}

// Installs the reporter for the calling thread and restores the previous one when destroyed.
class ScopedExceptionReporter {
public:
    explicit ScopedExceptionReporter(ExceptionReporter reporter);
    ~ScopedExceptionReporter();
    ScopedExceptionReporter(const ScopedExceptionReporter&) = delete;
    ScopedExceptionReporter& operator=(const ScopedExceptionReporter&) = delete;

private:
    ExceptionReporter previous;
};

}  // namespace Engine
