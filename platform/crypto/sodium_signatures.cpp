/*
 * Checks detached signatures and computes SHA-256 digests through libsodium. The constructor must
 * succeed first, as it initialises the library the other methods call. They keep no state in the
 * object, and Sha256OfFile feeds a file through in pieces where Sha256 takes bytes already in
 * memory.
 */
#include "platform/crypto/sodium_signatures.h"

#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <stdexcept>
#include <vector>

namespace Larkspur::Platform {

namespace {

const unsigned char* Bytes(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

}  // namespace

SodiumSignatures::SodiumSignatures() {
    // sodium_init returns 1 when the library is already initialised, so constructing a second
    // object succeeds.
    if (sodium_init() < 0) {
        throw std::runtime_error("Cannot start libsodium (sodium_init failed)");
    }
}

bool SodiumSignatures::VerifyDetached(std::string_view message, std::string_view signature,
                                      std::string_view publicKey) const {
    // libsodium takes the signature and key as bare pointers without lengths, so a shorter view
    // would be read past its end.
    if (signature.size() != crypto_sign_BYTES || publicKey.size() != crypto_sign_PUBLICKEYBYTES) {
        return false;
    }
    return crypto_sign_verify_detached(Bytes(signature), Bytes(message), message.size(),
                                       Bytes(publicKey)) == 0;
}

Engine::Signatures::Sha256Digest SodiumSignatures::Sha256(std::string_view bytes) const {
    Sha256Digest digest{};
    crypto_hash_sha256(digest.data(), Bytes(bytes), bytes.size());
    return digest;
}

std::optional<Engine::Signatures::Sha256Digest> SodiumSignatures::Sha256OfFile(
    const std::filesystem::path& file) const {
    // O_NONBLOCK so that a FIFO planted in the file's place cannot hang the open.
    const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    // O_NOFOLLOW makes a symlink as the last path component fail here too.
    if (fd < 0) {
        return std::nullopt;
    }
    struct stat info {};
    // Asking the descriptor rather than the path ensures that the file examined is the one read.
    // Folders and devices are refused.
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        return std::nullopt;
    }
    crypto_hash_sha256_state state;
    crypto_hash_sha256_init(&state);
    std::vector<unsigned char> buffer(1 << 16);
    while (true) {
        const ssize_t got = read(fd, buffer.data(), buffer.size());
        if (got < 0) {
            close(fd);
            return std::nullopt;
        }
        // A short read is no end of file; only zero is. With full reads, 150000 bytes arrive as
        // 65536, 65536 and 18928.
        if (got == 0) {
            break;
        }
        crypto_hash_sha256_update(&state, buffer.data(), static_cast<unsigned long long>(got));
    }
    close(fd);
    Sha256Digest digest{};
    crypto_hash_sha256_final(&state, digest.data());
    return digest;
}

}  // namespace Larkspur::Platform
