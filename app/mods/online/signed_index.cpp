/*
 * Turns raw index bytes into either a parsed index or one refusal text, through four gates in a
 * row: size, signature, parsing and serial. The first gate that fails fills refusal and leaves
 * index empty.
 */
#include "app/mods/online/signed_index.h"

#include "engine/services/signatures.h"

namespace Larkspur::Mods::Online {

SignedIndexReading ReadSignedIndex(std::string_view bytes, std::string_view signature,
                                   std::string_view publicKey, std::uint64_t trustedSerial,
                                   const Engine::Signatures& signatures,
                                   const std::vector<std::string>& knownCodes) {
    SignedIndexReading reading;
    if (bytes.size() > CatalogueIndex::MaxBytes) {
        reading.refusal = "the index has " + std::to_string(bytes.size()) + " bytes, more than " +
                          std::to_string(CatalogueIndex::MaxBytes);
        return reading;
    }
    // Comes before the parser, so ParseCatalogueIndex is given only bytes that the key has signed.
    if (!signatures.VerifyDetached(bytes, signature, publicKey)) {
        reading.refusal = "its signature does not match the catalogue's key";
        return reading;
    }
    try {
        CatalogueIndex index = ParseCatalogueIndex(bytes, knownCodes);
        // An equal serial passes, so the index already trusted can be read again: with 7 trusted,
        // 7 and 8 are accepted and 6 is refused.
        if (index.serial < trustedSerial) {
            reading.refusal = "its serial " + std::to_string(index.serial) +
                              " is older than the trusted " + std::to_string(trustedSerial) +
                              " (a replay)";
            return reading;
        }
        reading.index = std::move(index);
    } catch (const CatalogueIndexError& e) {
        // Only a CatalogueIndexError becomes a refusal; other exceptions reach the caller.
        reading.refusal = e.what();
    }
    return reading;
}

}  // namespace Larkspur::Mods::Online
