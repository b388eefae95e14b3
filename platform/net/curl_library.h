#pragma once

#include <curl/curl.h>

namespace Larkspur::Platform {

// libcurl, opened by the dynamic loader when the first http(s) transfer starts rather than
// linked into the programs. Linked, it makes the dynamic linker load and relocate some thirty
// libraries (TLS, Kerberos, LDAP, SSH, IDN and theirs) before main at every start of the
// window and the headless program, about a tenth of the window's first frame, though the
// app's own transfers are packaged files that never reach libcurl. The members are libcurl's
// own functions, typed as its header declares them.
//
// Construction loads libcurl.so.4 and runs curl_global_init, and throws std::runtime_error
// saying what failed; destruction runs curl_global_cleanup (libcurl counts both). The library
// stays loaded to the end of the process: TLS libraries do not unload safely. Any thread;
// libcurl's own rules apply to its handles.
class CurlLibrary {
public:
    CurlLibrary();
    ~CurlLibrary();
    CurlLibrary(const CurlLibrary&) = delete;
    CurlLibrary& operator=(const CurlLibrary&) = delete;

    decltype(&curl_easy_init) easyInit = nullptr;
    decltype(&curl_easy_cleanup) easyCleanup = nullptr;
    decltype(&curl_easy_setopt) easySetopt = nullptr;
    decltype(&curl_easy_getinfo) easyGetinfo = nullptr;
    decltype(&curl_easy_strerror) easyStrerror = nullptr;
    decltype(&curl_multi_init) multiInit = nullptr;
    decltype(&curl_multi_cleanup) multiCleanup = nullptr;
    decltype(&curl_multi_add_handle) multiAddHandle = nullptr;
    decltype(&curl_multi_remove_handle) multiRemoveHandle = nullptr;
    decltype(&curl_multi_perform) multiPerform = nullptr;
    decltype(&curl_multi_info_read) multiInfoRead = nullptr;
    decltype(&curl_multi_poll) multiPoll = nullptr;
    decltype(&curl_multi_wakeup) multiWakeup = nullptr;
    decltype(&curl_slist_append) slistAppend = nullptr;
    decltype(&curl_slist_free_all) slistFreeAll = nullptr;

private:
    decltype(&curl_global_cleanup) globalCleanup = nullptr;
};

}  // namespace Larkspur::Platform
