#include "platform/net/download_hash.h"

#include <dlfcn.h>

#include <cstring>

namespace Larkspur::Platform {

// libcrypto's digest functions, looked up by name: declared here as libcrypto 3 defines them
// (opaque pointers), so that the build needs no OpenSSL headers for five functions.
struct DownloadHash::OpenSsl {
    void* (*newContext)() = nullptr;
    void (*freeContext)(void*) = nullptr;
    const void* (*sha256)() = nullptr;
    int (*init)(void*, const void*, void*) = nullptr;
    int (*update)(void*, const void*, std::size_t) = nullptr;
    int (*final)(void*, unsigned char*, unsigned int*) = nullptr;

    // Once per process; null when libcrypto 3 or one of the functions is missing.
    static const OpenSsl* Loaded() {
        static const OpenSsl* const loaded = []() -> const OpenSsl* {
            // Kept loaded to the end of the process, as libcurl keeps it.
            void* library = dlopen("libcrypto.so.3", RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
            if (library == nullptr) {
                return nullptr;
            }
            static OpenSsl functions;
            const bool found = Find(library, "EVP_MD_CTX_new", functions.newContext) &&
                               Find(library, "EVP_MD_CTX_free", functions.freeContext) &&
                               Find(library, "EVP_sha256", functions.sha256) &&
                               Find(library, "EVP_DigestInit_ex", functions.init) &&
                               Find(library, "EVP_DigestUpdate", functions.update) &&
                               Find(library, "EVP_DigestFinal_ex", functions.final);
            return found ? &functions : nullptr;
        }();
        return loaded;
    }

    template <class Function>
    static bool Find(void* library, const char* name, Function& into) {
        void* symbol = dlsym(library, name);
        static_assert(sizeof into == sizeof symbol);
        std::memcpy(&into, &symbol, sizeof into);  // POSIX: a function's address from dlsym
        return symbol != nullptr;
    }
};

DownloadHash::DownloadHash(Code code)
    : openSsl(code == Code::Fastest ? OpenSsl::Loaded() : nullptr) {
    if (openSsl != nullptr) {
        context = openSsl->newContext();
        if (context == nullptr) {
            openSsl = nullptr;
        }
    }
    Restart();
}

DownloadHash::~DownloadHash() {
    if (context != nullptr) {
        openSsl->freeContext(context);
    }
}

void DownloadHash::Restart() {
    if (openSsl != nullptr && openSsl->init(context, openSsl->sha256(), nullptr) == 1) {
        return;
    }
    if (context != nullptr) {  // a context that cannot start hashes nothing more
        openSsl->freeContext(context);
        context = nullptr;
    }
    openSsl = nullptr;
    crypto_hash_sha256_init(&sodium);
}

void DownloadHash::Add(std::span<const std::byte> bytes) {
    if (openSsl != nullptr) {
        (void)openSsl->update(context, bytes.data(), bytes.size());
        return;
    }
    crypto_hash_sha256_update(&sodium, reinterpret_cast<const unsigned char*>(bytes.data()),
                              bytes.size());
}

std::array<std::uint8_t, 32> DownloadHash::Digest() {
    std::array<std::uint8_t, 32> digest{};
    if (openSsl != nullptr) {
        unsigned int length = 0;
        if (openSsl->final(context, digest.data(), &length) != 1 || length != digest.size()) {
            digest.fill(0);  // never equal to a real add-on's hash by chance
        }
        return digest;
    }
    crypto_hash_sha256_final(&sodium, digest.data());
    return digest;
}

}  // namespace Larkspur::Platform
