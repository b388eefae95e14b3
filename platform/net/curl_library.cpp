/*
 * Opens libcurl at run time and fills the class's function pointers by name. Every symbol is
 * resolved before curl_global_init runs, so a library that lacks one is refused before it is
 * initialized.
 */
#include "platform/net/curl_library.h"

#include <dlfcn.h>

#include <cstring>
#include <stdexcept>
#include <string>

namespace Larkspur::Platform {
namespace {

// The soname of libcurl 7.x and 8.x (Debian's libcurl4), the one the header describes.
constexpr const char* LibraryName = "libcurl.so.4";

// Nothing ties the name to the type of `into`: each call must pair a function's name with the
// pointer declared for it, or calls go through the wrong signature.
template <class Function>
void Find(void* library, const char* name, Function& into) {
    void* symbol = dlsym(library, name);
    if (symbol == nullptr) {
        throw std::runtime_error(std::string("Cannot start the HTTP client: ") + LibraryName +
                                 " has no " + name);
    }
    static_assert(sizeof into == sizeof symbol);
    std::memcpy(&into, &symbol, sizeof into);  // POSIX: a function's address as dlsym gives it
}

}  // namespace

CurlLibrary::CurlLibrary() {
    // RTLD_NOW resolves undefined symbols here, so a broken dependency fails at this call and not
    // in the middle of a transfer.
    void* library = dlopen(LibraryName, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (library == nullptr) {
        // Read once into a variable, because dlerror clears its message when it returns it.
        const char* why = dlerror();
        throw std::runtime_error(std::string("Cannot start the HTTP client: ") +
                                 (why != nullptr ? why : LibraryName));
    }
    decltype(&curl_global_init) globalInit = nullptr;
    Find(library, "curl_global_init", globalInit);
    Find(library, "curl_global_cleanup", globalCleanup);
    Find(library, "curl_easy_init", easyInit);
    Find(library, "curl_easy_cleanup", easyCleanup);
    Find(library, "curl_easy_setopt", easySetopt);
    Find(library, "curl_easy_getinfo", easyGetinfo);
    Find(library, "curl_easy_strerror", easyStrerror);
    Find(library, "curl_multi_init", multiInit);
    Find(library, "curl_multi_cleanup", multiCleanup);
    Find(library, "curl_multi_add_handle", multiAddHandle);
    Find(library, "curl_multi_remove_handle", multiRemoveHandle);
    Find(library, "curl_multi_perform", multiPerform);
    Find(library, "curl_multi_info_read", multiInfoRead);
    Find(library, "curl_multi_poll", multiPoll);
    Find(library, "curl_multi_wakeup", multiWakeup);
    Find(library, "curl_slist_append", slistAppend);
    Find(library, "curl_slist_free_all", slistFreeAll);
    // Reference-counted by libcurl and thread-safe in the libcurl of Debian 12 and later.
    if (globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        throw std::runtime_error("Cannot start the HTTP client: curl_global_init failed");
    }
}

// Runs only for a fully constructed object, so each cleanup matches an initialization that
// succeeded.
CurlLibrary::~CurlLibrary() {
    globalCleanup();
}

}  // namespace Larkspur::Platform
