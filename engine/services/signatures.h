#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

namespace Engine {

// Ed25519 detached signatures and SHA-256, for data that comes from outside the app (the
// online catalogue and its files). The engine holds only this interface; the platform
// implements it on a well-kept library. Any thread.
class Signatures {
public:
    static constexpr std::size_t PublicKeyBytes = 32;
    static constexpr std::size_t SignatureBytes = 64;
    using Sha256Digest = std::array<std::uint8_t, 32>;

    virtual ~Signatures() = default;

    // Whether `signature` (64 bytes) is the Ed25519 signature of exactly `message` by the
    // holder of `publicKey` (32 bytes). Any other size is simply not a valid signature.
    [[nodiscard]] virtual bool VerifyDetached(std::string_view message, std::string_view signature,
                                              std::string_view publicKey) const = 0;
    [[nodiscard]] virtual Sha256Digest Sha256(std::string_view bytes) const = 0;
    // The digest of a regular file's contents, read in pieces; none when it cannot be read.
    [[nodiscard]] virtual std::optional<Sha256Digest> Sha256OfFile(
        const std::filesystem::path& file) const = 0;
};

}  // namespace Engine
