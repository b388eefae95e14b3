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
class DownloadHash {
public:
    DownloadHash();
    ~DownloadHash();
    DownloadHash(const DownloadHash&) = delete;
    DownloadHash& operator=(const DownloadHash&) = delete;

    // Starts again from no bytes.
    void Restart();
    void Add(std::span<const std::byte> bytes);
    // The digest of every byte added since the last Restart.
    [[nodiscard]] std::array<std::uint8_t, 32> Digest();

private:
    struct OpenSsl;
    const OpenSsl* openSsl = nullptr;  // null: libsodium's
    void* context = nullptr;           // OpenSSL's EVP_MD_CTX
    crypto_hash_sha256_state sodium{};
};

}  // namespace Larkspur::Platform
