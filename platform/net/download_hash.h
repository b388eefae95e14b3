#pragma once

#include <array>
#include <cstdint>
#include <span>

#include <sodium.h>

namespace Larkspur::Platform {

// The running SHA-256 of a download as it arrives, on the transfer's worker.
//
// OpenSSL's where it can be had: libcrypto 3, which libcurl has loaded already (so it costs
// nothing at start), hashes with the processor's SHA instructions, about ten times as fast as
// libsodium's portable code (some 0.06 s against 0.6 s for 100 MB), which would otherwise be
// most of a large add-on's download time on a fast link. Where libcrypto 3 cannot be found
// (or lacks the functions), libsodium's. One thread at a time.
//
// libcrypto is opened by name rather than linked: linked, the dynamic linker would load and
// relocate it at every start of both programs, which most starts never need (measured: some
// 2 ms more of the headless program's 21 ms start, and 1.3 MB more resident memory), while a
// download comes only after libcurl has loaded it anyway.
class DownloadHash {
public:
    // Which code hashes: OpenSSL's where it can be had, else libsodium's; or libsodium's in
    // any case, as on a machine without libcrypto 3 (so that tests run that way everywhere).
    enum class Code { Fastest, Portable };

    explicit DownloadHash(Code code = Code::Fastest);
    ~DownloadHash();
    DownloadHash(const DownloadHash&) = delete;
    DownloadHash& operator=(const DownloadHash&) = delete;

    // Starts again from no bytes.
    void Restart();
    void Add(std::span<const std::byte> bytes);
    // The digest of every byte added since the last Restart.
    [[nodiscard]] std::array<std::uint8_t, 32> Digest();

    // Whether OpenSSL's code hashes (else libsodium's).
    [[nodiscard]] bool UsesOpenSsl() const { return openSsl != nullptr; }

private:
    struct OpenSsl;
    const OpenSsl* openSsl = nullptr;  // null: libsodium's
    void* context = nullptr;           // OpenSSL's EVP_MD_CTX
    crypto_hash_sha256_state sodium{};
};

}  // namespace Larkspur::Platform
