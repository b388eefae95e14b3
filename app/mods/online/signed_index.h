#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/mods/online/catalogue_index.h"

namespace Engine {
class Signatures;
}  // namespace Engine

namespace Larkspur::Mods::Online {

// An index read with its detached signature: the index, or why it was refused.
struct SignedIndexReading {
    std::optional<CatalogueIndex> index;
    std::string refusal;  // empty when accepted
};

// Accepts an index only when `signature` is the Ed25519 signature of exactly `bytes` by
// `publicKey`, the bytes are a valid index (ParseCatalogueIndex) and its serial is not lower
// than `trustedSerial`, the one the app already trusts: an older index, however validly
// signed, is refused as a replay, so a mirror cannot bring back a withdrawn mod. The size
// limit is checked before the signature, so an oversized body costs no hashing. Any thread.
[[nodiscard]] SignedIndexReading ReadSignedIndex(std::string_view bytes, std::string_view signature,
                                                 std::string_view publicKey,
                                                 std::uint64_t trustedSerial,
                                                 const Engine::Signatures& signatures,
                                                 const std::vector<std::string>& knownCodes);

}  // namespace Larkspur::Mods::Online
