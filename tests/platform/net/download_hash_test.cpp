#include "platform/net/download_hash.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <string_view>

namespace Larkspur::Platform {
namespace {

std::span<const std::byte> Bytes(std::string_view text) {
    return {reinterpret_cast<const std::byte*>(text.data()), text.size()};
}

std::string Hex(const std::array<std::uint8_t, 32>& digest) {
    std::string hex;
    for (const std::uint8_t byte : digest) {
        char two[3];
        std::snprintf(two, sizeof two, "%02x", byte);
        hex += two;
    }
    return hex;
}

class DownloadHashTest : public testing::TestWithParam<DownloadHash::Code> {};

// The FIPS 180-2 examples, whole and in uneven pieces, and after a restart that drops what
// came before it (a server that ignored a range sends the file again), by each code.
TEST_P(DownloadHashTest, GivesTheStandardDigestHoweverTheBytesArrive) {
    const struct {
        std::string text;
        std::string digest;
    } cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
    };
    for (const auto& [text, digest] : cases) {
        DownloadHash whole(GetParam());
        whole.Add(Bytes(text));
        EXPECT_EQ(Hex(whole.Digest()), digest) << text;

        DownloadHash pieces(GetParam());
        pieces.Add(Bytes("what came before"));
        pieces.Restart();
        for (std::size_t at = 0; at < text.size(); at += 7) {
            pieces.Add(Bytes(std::string_view(text).substr(at, 7)));
        }
        EXPECT_EQ(Hex(pieces.Digest()), digest) << text;
    }
}

// The fast code is there wherever the program runs: libcurl's OpenSSL flavour, which it needs,
// brings libcrypto 3. So both codes above were the ones named.
TEST(DownloadHashCode, IsOpenSslWhereItCanBeHadAndLibsodiumWhenAsked) {
    EXPECT_TRUE(DownloadHash(DownloadHash::Code::Fastest).UsesOpenSsl());
    EXPECT_FALSE(DownloadHash(DownloadHash::Code::Portable).UsesOpenSsl());
}

INSTANTIATE_TEST_SUITE_P(Codes, DownloadHashTest,
                         testing::Values(DownloadHash::Code::Fastest, DownloadHash::Code::Portable),
                         [](const testing::TestParamInfo<DownloadHash::Code>& each) {
                             return each.param == DownloadHash::Code::Fastest ? "OpenSsl"
                                                                              : "Libsodium";
                         });

}  // namespace
}  // namespace Larkspur::Platform
