/*
 * Turns caught exceptions into readable text and hands it to the calling thread's reporter, or to
 * stderr when none is set. The reporter is thread-local, so other threads do not see it. Scoped
 * reporters nest and must be destroyed on their own thread in reverse order of creation.
 */
#include "engine/core/exceptions.h"

#include <cxxabi.h>
#include <cstdio>
#include <cstdlib>
#include <typeinfo>

namespace Engine {
namespace {

thread_local ExceptionReporter currentReporter;

std::string Demangle(const char* name) {
    int status = 0;
    // The result is allocated with malloc, hence the free below. On failure the raw name is used.
    char* demangled = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    std::string result = status == 0 && demangled ? demangled : name;
    std::free(demangled);
    return result;
}

}  // namespace

std::string ReadableTypeName(const std::type_info& type) {
    return Demangle(type.name());
}
std::string ReadableTypeName(std::type_index type) {
    return Demangle(type.name());
}

std::string DescribeException(const std::exception_ptr& error) {
    // Rethrowing gives access to the exception's real type, so `error` must not be null.
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return Demangle(typeid(e).name()) + ": " + e.what();
    } catch (...) {
        return "unknown exception";
    }
}

void ReportException(std::string_view context, const std::exception_ptr& error) {
    const std::string what = DescribeException(error);
    if (currentReporter) {
        currentReporter(context, what);
    } else {
        std::fprintf(stderr, "[error] %.*s: %s\n", static_cast<int>(context.size()), context.data(),
                     what.c_str());
    }
}

ScopedExceptionReporter::ScopedExceptionReporter(ExceptionReporter reporter)
    : previous(std::move(currentReporter)) {
    currentReporter = std::move(reporter);
}

ScopedExceptionReporter::~ScopedExceptionReporter() {
    currentReporter = std::move(previous);
}

}  // namespace Engine
