#pragma once

#include "engine/services/signatures.h"

namespace Larkspur::Platform {

// Engine::Signatures on libsodium (crypto_sign_verify_detached, crypto_hash_sha256): a
// well-kept, constant-time implementation rather than our own. Construction runs
// sodium_init and throws std::runtime_error when it fails. Any thread.
class SodiumSignatures final : public Engine::Signatures {
public:
    SodiumSignatures();

    [[nodiscard]] bool VerifyDetached(std::string_view message, std::string_view signature,
                                      std::string_view publicKey) const override;
    [[nodiscard]] Sha256Digest Sha256(std::string_view bytes) const override;
    [[nodiscard]] std::optional<Sha256Digest> Sha256OfFile(
        const std::filesystem::path& file) const override;
};

}  // namespace Larkspur::Platform
