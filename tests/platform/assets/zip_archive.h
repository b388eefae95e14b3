#pragma once

// A small, strict reader of the zip archives that the build packs the add-ons into: the
// central directory, stored and deflated entries, and their checksums. It exists so the asset
// tests can open a packaged add-on the way the game would, without linking a compression
// library. Every malformed input ends in std::runtime_error naming what is wrong; nothing is
// read outside the buffer.

#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace Larkspur::AssetTests {

inline std::uint32_t Crc32(const std::vector<std::uint8_t>& bytes) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) {
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            }
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::uint8_t b : bytes) {
        crc = table[(crc ^ b) & 0xFF] ^ (crc >> 8);
    }
    return crc ^ 0xFFFFFFFFu;
}

// Raw deflate (RFC 1951) decoder after the canonical-Huffman scheme of zlib's "puff".
class Inflater {
public:
    Inflater(const std::uint8_t* data, std::size_t size) : in(data), inSize(size) {}

    std::vector<std::uint8_t> Run() {
        bool last = false;
        while (!last) {
            last = Bits(1) == 1;
            switch (Bits(2)) {
                case 0:
                    Stored();
                    break;
                case 1:
                    Fixed();
                    break;
                case 2:
                    Dynamic();
                    break;
                default:
                    throw std::runtime_error("inflate: invalid block type");
            }
        }
        return std::move(out);
    }

private:
    struct Huffman {
        std::array<short, 16> count{};
        std::vector<short> symbol;
    };

    int Bits(int need) {
        std::uint32_t value = bitBuffer;
        while (bitCount < need) {
            if (inPos >= inSize) {
                throw std::runtime_error("inflate: data ends inside a block");
            }
            value |= static_cast<std::uint32_t>(in[inPos++]) << bitCount;
            bitCount += 8;
        }
        bitBuffer = value >> need;
        bitCount -= need;
        return static_cast<int>(value & ((1u << need) - 1u));
    }

    void Stored() {
        bitBuffer = 0;
        bitCount = 0;
        if (inPos + 4 > inSize) {
            throw std::runtime_error("inflate: stored block header cut off");
        }
        const unsigned len = in[inPos] | (in[inPos + 1] << 8);
        const unsigned nlen = in[inPos + 2] | (in[inPos + 3] << 8);
        inPos += 4;
        if (len != (~nlen & 0xFFFFu) || inPos + len > inSize) {
            throw std::runtime_error("inflate: bad stored block length");
        }
        out.insert(out.end(), in + inPos, in + inPos + len);
        inPos += len;
    }

    static Huffman Build(const short* lengths, int n) {
        Huffman h;
        h.symbol.assign(static_cast<std::size_t>(n), 0);
        for (int i = 0; i < n; ++i) {
            ++h.count[static_cast<std::size_t>(lengths[i])];
        }
        std::array<short, 16> offs{};
        for (int len = 1; len < 15; ++len) {
            offs[static_cast<std::size_t>(len + 1)] = static_cast<short>(
                offs[static_cast<std::size_t>(len)] + h.count[static_cast<std::size_t>(len)]);
        }
        for (int i = 0; i < n; ++i) {
            if (lengths[i] != 0) {
                h.symbol[static_cast<std::size_t>(offs[static_cast<std::size_t>(lengths[i])]++)] =
                    static_cast<short>(i);
            }
        }
        return h;
    }

    int Decode(const Huffman& h) {
        int code = 0, first = 0, index = 0;
        for (int len = 1; len < 16; ++len) {
            code |= Bits(1);
            const int count = h.count[static_cast<std::size_t>(len)];
            if (code - count < first) {
                return h.symbol[static_cast<std::size_t>(index + (code - first))];
            }
            index += count;
            first = (first + count) << 1;
            code <<= 1;
        }
        throw std::runtime_error("inflate: invalid Huffman code");
    }

    void Codes(const Huffman& lencode, const Huffman& distcode) {
        static const short lbase[29] = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                        15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                        67, 83, 99, 115, 131, 163, 195, 227, 258};
        static const short lext[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                       2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
        static const short dbase[30] = {
            1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
            193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
        static const short dext[30] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                       6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
        for (;;) {
            int symbol = Decode(lencode);
            if (symbol < 256) {
                out.push_back(static_cast<std::uint8_t>(symbol));
            } else if (symbol == 256) {
                return;
            } else {
                symbol -= 257;
                if (symbol >= 29) {
                    throw std::runtime_error("inflate: invalid length symbol");
                }
                const int len = lbase[symbol] + Bits(lext[symbol]);
                const int dsym = Decode(distcode);
                if (dsym >= 30) {
                    throw std::runtime_error("inflate: invalid distance symbol");
                }
                const std::size_t dist = static_cast<std::size_t>(dbase[dsym] + Bits(dext[dsym]));
                if (dist > out.size()) {
                    throw std::runtime_error("inflate: distance reaches before the start");
                }
                for (int i = 0; i < len; ++i) {
                    out.push_back(out[out.size() - dist]);
                }
            }
        }
    }

    void Fixed() {
        short lengths[288];
        for (int i = 0; i < 288; ++i) {
            lengths[i] = i < 144 ? 8 : i < 256 ? 9 : i < 280 ? 7 : 8;
        }
        const Huffman lencode = Build(lengths, 288);
        for (int i = 0; i < 30; ++i) {
            lengths[i] = 5;
        }
        Codes(lencode, Build(lengths, 30));
    }

    void Dynamic() {
        static const short order[19] = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                        11, 4,  12, 3, 13, 2, 14, 1, 15};
        const int nlen = Bits(5) + 257;
        const int ndist = Bits(5) + 1;
        const int ncode = Bits(4) + 4;
        if (nlen > 286 || ndist > 30) {
            throw std::runtime_error("inflate: too many length or distance codes");
        }
        short lengths[320] = {};
        for (int i = 0; i < ncode; ++i) {
            lengths[order[i]] = static_cast<short>(Bits(3));
        }
        const Huffman lencode = Build(lengths, 19);
        int index = 0;
        while (index < nlen + ndist) {
            int symbol = Decode(lencode);
            if (symbol < 16) {
                lengths[index++] = static_cast<short>(symbol);
                continue;
            }
            short len = 0;
            int repeat = 0;
            if (symbol == 16) {
                if (index == 0) {
                    throw std::runtime_error("inflate: repeat with no previous length");
                }
                len = lengths[index - 1];
                repeat = 3 + Bits(2);
            } else if (symbol == 17) {
                repeat = 3 + Bits(3);
            } else {
                repeat = 11 + Bits(7);
            }
            if (index + repeat > nlen + ndist) {
                throw std::runtime_error("inflate: too many lengths");
            }
            while (repeat-- > 0) {
                lengths[index++] = len;
            }
        }
        const Huffman lit = Build(lengths, nlen);
        const Huffman dist = Build(lengths + nlen, ndist);
        Codes(lit, dist);
    }

    const std::uint8_t* in;
    std::size_t inSize;
    std::size_t inPos = 0;
    std::uint32_t bitBuffer = 0;
    int bitCount = 0;
    std::vector<std::uint8_t> out;
};

struct ZipEntry {
    std::string name;
    std::vector<std::uint8_t> data;  // uncompressed, checked against its CRC-32 and size
};

// Reads every entry named by the central directory; throws on any inconsistency.
inline std::vector<ZipEntry> ReadZip(const std::vector<std::uint8_t>& zip) {
    auto u16 = [&](std::size_t at) {
        if (at + 2 > zip.size()) {
            throw std::runtime_error("zip: field beyond the end of the archive");
        }
        return static_cast<std::uint32_t>(zip[at] | (zip[at + 1] << 8));
    };
    auto u32 = [&](std::size_t at) { return u16(at) | (u16(at + 2) << 16); };

    if (zip.size() < 22) {
        throw std::runtime_error("zip: too short for an end-of-directory record");
    }
    std::size_t eocd = zip.size() - 22;
    while (u32(eocd) != 0x06054b50u) {
        if (eocd == 0 || zip.size() - eocd > 22 + 0xFFFF) {
            throw std::runtime_error("zip: no end-of-directory record");
        }
        --eocd;
    }
    const std::uint32_t count = u16(eocd + 10);
    std::size_t at = u32(eocd + 16);
    std::vector<ZipEntry> entries;
    for (std::uint32_t i = 0; i < count; ++i) {
        if (u32(at) != 0x02014b50u) {
            throw std::runtime_error("zip: bad central directory header");
        }
        const std::uint32_t method = u16(at + 10);
        const std::uint32_t crc = u32(at + 16);
        const std::size_t packed = u32(at + 20);
        const std::size_t size = u32(at + 24);
        const std::size_t nameLen = u16(at + 28);
        const std::size_t next = at + 46 + nameLen + u16(at + 30) + u16(at + 32);
        const std::size_t local = u32(at + 42);
        if (at + 46 + nameLen > zip.size()) {
            throw std::runtime_error("zip: entry name beyond the end of the archive");
        }
        ZipEntry entry;
        entry.name.assign(zip.begin() + static_cast<std::ptrdiff_t>(at + 46),
                          zip.begin() + static_cast<std::ptrdiff_t>(at + 46 + nameLen));
        if (u32(local) != 0x04034b50u) {
            throw std::runtime_error("zip: bad local header for " + entry.name);
        }
        const std::size_t start = local + 30 + u16(local + 26) + u16(local + 28);
        if (start + packed > zip.size()) {
            throw std::runtime_error("zip: data of " + entry.name + " beyond the end");
        }
        if (method == 0) {
            entry.data.assign(zip.begin() + static_cast<std::ptrdiff_t>(start),
                              zip.begin() + static_cast<std::ptrdiff_t>(start + packed));
        } else if (method == 8) {
            entry.data = Inflater(zip.data() + start, packed).Run();
        } else {
            throw std::runtime_error("zip: unsupported method " + std::to_string(method) + " for " +
                                     entry.name);
        }
        if (entry.data.size() != size || Crc32(entry.data) != crc) {
            throw std::runtime_error("zip: size or checksum mismatch for " + entry.name);
        }
        entries.push_back(std::move(entry));
        at = next;
    }
    return entries;
}

}  // namespace Larkspur::AssetTests
