#include "printlist/pdf_deflate.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr int kLiterals = 286, kDistances = 30, kLengthCodes = 19;
constexpr std::uint32_t kWindow = 32768;
constexpr int kHashBits = 15;

constexpr std::array<std::uint16_t, 29> kLengthBase = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                                       31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<std::uint8_t, 29> kLengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                       2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<std::uint16_t, 30> kDistanceBase = {1,    2,    3,    4,    5,    7,     9,     13,    17,  25,
                                                         33,   49,   65,   97,   129,  193,   257,   385,   513, 769,
                                                         1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<std::uint8_t, 30> kDistanceExtra = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                                         6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
constexpr std::array<std::uint8_t, kLengthCodes> kLengthOrder = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                                                 11, 4,  12, 3, 13, 2, 14, 1, 15};

// Code of each match length (3 … 258) and of each distance (1 … 32768,
// by the distance less one: directly below 256, by its 128ths above),
// made when the program is built.
struct Tables {
    std::array<std::uint8_t, 256> length_code{};
    std::array<std::uint8_t, 512> distance_code{};
    constexpr Tables() {
        for (int code = 0; code < 29; ++code) {
            const int last = code == 28 ? 258 : kLengthBase[static_cast<size_t>(code + 1)] - 1;
            for (int len = kLengthBase[static_cast<size_t>(code)]; len <= last && len <= 258; ++len)
                length_code[static_cast<size_t>(len - 3)] = static_cast<std::uint8_t>(code);
        }
        length_code[255] = 28;  // 258
        for (int code = 0; code < 30; ++code) {
            const int first = kDistanceBase[static_cast<size_t>(code)] - 1;
            const int last = first + (1 << kDistanceExtra[static_cast<size_t>(code)]) - 1;
            // Below 256 each distance, above each 128th (the codes there
            // span whole 128ths).
            for (int d = first; d <= last; d += d < 256 ? 1 : 128) {
                if (d < 256) distance_code[static_cast<size_t>(d)] = static_cast<std::uint8_t>(code);
                else distance_code[static_cast<size_t>(256 + (d >> 7))] = static_cast<std::uint8_t>(code);
            }
        }
    }
    constexpr int distance(std::uint32_t d) const {  // d: distance less one
        return d < 256 ? distance_code[d] : distance_code[256 + (d >> 7)];
    }
};

constexpr Tables kTables;

// Huffman code lengths of at most `limit` bits for the frequencies; at
// least two symbols get a code, so that every code is complete (the
// frequencies of those added are set to one).
std::vector<std::uint8_t> code_lengths(std::span<std::uint32_t> freq, int limit) {
    const size_t n = std::min<size_t>(freq.size(), kLiterals);
    std::vector<std::uint8_t> lengths(freq.size(), 0);
    // Fewer than two symbols used: the first unused ones are added.
    size_t present = 0;
    for (size_t i = 0; i < n; ++i) present += freq[i] != 0;
    for (size_t i = 0; present < 2 && i < n; ++i)
        if (!freq[i]) {
            freq[i] = 1;
            ++present;
        }
    // The tree (leaves 0 … k-1 by rising frequency, the higher symbol first
    // among equals; inner nodes after, made in order of rising weight: two
    // queues give the lightest two), and the depth of every leaf.
    std::array<std::uint64_t, kLiterals> keys;
    size_t k = 0;
    for (size_t i = 0; i < n; ++i)
        if (freq[i]) keys[k++] = static_cast<std::uint64_t>(freq[i]) << 16 | (0xFFFFu - static_cast<std::uint32_t>(i));
    std::sort(keys.begin(), keys.begin() + static_cast<long>(k));
    std::array<int, kLiterals> used;
    std::array<std::uint64_t, 2 * kLiterals> weight;
    std::array<std::uint16_t, 2 * kLiterals> parent;
    for (size_t i = 0; i < k; ++i) {
        used[i] = static_cast<int>(0xFFFFu - (keys[i] & 0xFFFFu));
        weight[i] = keys[i] >> 16;
    }
    size_t leaf = 0, inner = k, next = k;
    auto lightest = [&]() {
        if (leaf < k && (inner >= next || weight[leaf] <= weight[inner])) return leaf++;
        return inner++;
    };
    while (next < 2 * k - 1) {
        const size_t a = lightest(), b = lightest();
        weight[next] = weight[a] + weight[b];
        parent[a] = parent[b] = static_cast<std::uint16_t>(next++);
    }
    std::array<int, 2 * kLiterals> depth;
    depth[next - 1] = 0;
    for (size_t node = next - 1; node-- > 0;) depth[node] = depth[parent[node]] + 1;
    // Leaves per length, held to the limit (the deepest moved up, Kraft's
    // sum kept at one).
    std::array<std::uint32_t, 64> count{};
    for (size_t i = 0; i < k; ++i) ++count[static_cast<size_t>(std::min(depth[i], 63))];
    for (int len = limit + 1; len < 64; ++len) {
        count[static_cast<size_t>(limit)] += count[static_cast<size_t>(len)];
        count[static_cast<size_t>(len)] = 0;
    }
    std::uint64_t total = 0;
    for (int len = limit; len > 0; --len) total += static_cast<std::uint64_t>(count[static_cast<size_t>(len)]) << (limit - len);
    while (total > (std::uint64_t{1} << limit)) {
        --count[static_cast<size_t>(limit)];
        for (int len = limit - 1; len > 0; --len)
            if (count[static_cast<size_t>(len)]) {
                --count[static_cast<size_t>(len)];
                count[static_cast<size_t>(len + 1)] += 2;
                break;
            }
        --total;
    }
    // The rarest symbols (first in `used`) get the longest codes.
    size_t at = 0;
    for (int len = limit; len > 0; --len)
        for (std::uint32_t c = 0; c < count[static_cast<size_t>(len)] && at < k; ++c)
            lengths[static_cast<size_t>(used[at++])] = static_cast<std::uint8_t>(len);
    return lengths;
}

// The bits of each byte in reverse order.
constexpr std::array<std::uint8_t, 256> kReversed = [] {
    std::array<std::uint8_t, 256> r{};
    for (unsigned v = 0; v < 256; ++v) {
        unsigned x = 0;
        for (int b = 0; b < 8; ++b) x |= ((v >> b) & 1u) << (7 - b);
        r[v] = static_cast<std::uint8_t>(x);
    }
    return r;
}();

// Canonical codes of the lengths, bit-reversed for writing from the low end.
std::vector<std::uint16_t> codes_of(const std::vector<std::uint8_t>& lengths) {
    std::array<std::uint16_t, 17> count{}, next{};
    for (auto len : lengths) ++count[len];
    count[0] = 0;
    std::uint16_t code = 0;
    for (size_t len = 1; len < 17; ++len) {
        code = static_cast<std::uint16_t>((code + count[len - 1]) << 1);
        next[len] = code;
    }
    std::vector<std::uint16_t> codes(lengths.size(), 0);
    for (size_t i = 0; i < lengths.size(); ++i) {
        const int len = lengths[i];
        if (!len) continue;
        const std::uint32_t c = next[static_cast<size_t>(len)]++;
        const std::uint32_t reversed = static_cast<std::uint32_t>(kReversed[c & 0xFF]) << 8 | kReversed[(c >> 8) & 0xFF];
        codes[i] = static_cast<std::uint16_t>(reversed >> (16 - len));
    }
    return codes;
}

// Bits written from the low end of each byte into a buffer sized beforehand.
struct Bits {
    unsigned char* out;
    std::uint64_t bits = 0;
    int count = 0;
    void put(std::uint32_t value, int n) {
        bits |= static_cast<std::uint64_t>(value) << count;
        count += n;
        if (count >= 32) {
            if constexpr (std::endian::native == std::endian::little) {
                const auto word = static_cast<std::uint32_t>(bits);
                std::memcpy(out, &word, 4);
                out += 4;
            } else {
                for (int i = 0; i < 4; ++i) *out++ = static_cast<unsigned char>(bits >> (8 * i));
            }
            bits >>= 32;
            count -= 32;
        }
    }
    void flush() {
        for (; count > 0; count -= 8, bits >>= 8) *out++ = static_cast<unsigned char>(bits);
        count = 0;
    }
};

std::uint32_t load32(const unsigned char* p) {
    std::uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

std::uint64_t load64(const unsigned char* p) {
    std::uint64_t v;
    std::memcpy(&v, p, 8);
    return v;
}

// Adler-32 of the data: sums taken modulo 65521 every 5552 bytes (the
// most that cannot overflow). With SSE2 sixteen bytes a step: the first
// sum grows by their sum, the second by sixteen times the first sum before
// them and by the bytes weighted 16, 15 … 1.
std::uint32_t adler32_of(const unsigned char* p, size_t n) {
    constexpr std::uint32_t kBase = 65521;
    std::uint32_t a = 1, b = 0;
    while (n > 0) {
        size_t block = std::min<size_t>(n, 5552);
        n -= block;
#if defined(__SSE2__)
        if (block >= 16) {
            const __m128i zero = _mm_setzero_si128();
            const __m128i weights_high = _mm_setr_epi16(16, 15, 14, 13, 12, 11, 10, 9);
            const __m128i weights_low = _mm_setr_epi16(8, 7, 6, 5, 4, 3, 2, 1);
            __m128i sum_a = zero, sum_b = zero, prior_a = zero;
            const size_t steps = block / 16;
            for (size_t k = 0; k < steps; ++k, p += 16) {
                const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
                prior_a = _mm_add_epi32(prior_a, sum_a);
                sum_a = _mm_add_epi32(sum_a, _mm_sad_epu8(bytes, zero));
                sum_b = _mm_add_epi32(sum_b, _mm_madd_epi16(_mm_unpacklo_epi8(bytes, zero), weights_high));
                sum_b = _mm_add_epi32(sum_b, _mm_madd_epi16(_mm_unpackhi_epi8(bytes, zero), weights_low));
            }
            block -= 16 * steps;
            // prior_a: the sums of the bytes before each step; the first sum
            // as it was counts 16 times per step.
            alignas(16) std::uint32_t lanes_a[4], lanes_prior[4], lanes_b[4];
            _mm_store_si128(reinterpret_cast<__m128i*>(lanes_a), sum_a);
            _mm_store_si128(reinterpret_cast<__m128i*>(lanes_prior), prior_a);
            _mm_store_si128(reinterpret_cast<__m128i*>(lanes_b), sum_b);
            const std::uint64_t bytes_sum = std::uint64_t{lanes_a[0]} + lanes_a[2];
            const std::uint64_t prior_sum = std::uint64_t{lanes_prior[0]} + lanes_prior[2];
            const std::uint64_t weighted = std::uint64_t{lanes_b[0]} + lanes_b[1] + lanes_b[2] + lanes_b[3];
            b = static_cast<std::uint32_t>((b + std::uint64_t{16} * steps * a + 16 * prior_sum + weighted) % kBase);
            a = static_cast<std::uint32_t>((a + bytes_sum) % kBase);
        }
#endif
        for (; block > 0; --block) {
            a += *p++;
            b += a;
        }
        a %= kBase;
        b %= kBase;
    }
    return b << 16 | a;
}

}  // namespace

std::string Pdf_Deflate(std::string_view data) {
    const Tables& t = kTables;
    const auto* p = reinterpret_cast<const unsigned char*>(data.data());
    const size_t n = data.size();

    // Matches and literals: a literal is its byte, a match has the top bit
    // set, its length less 3 above bit 16 and its distance less one below.
    const auto symbol_buffer = std::make_unique_for_overwrite<std::uint32_t[]>(n + 1);
    std::uint32_t* symbols = symbol_buffer.get();
    std::uint32_t* symbols_end = symbols;
    std::array<std::uint32_t, kLiterals> lit_freq{};
    std::array<std::uint32_t, kDistances> dist_freq{};
    // Places of four-byte strings by their hash, kept from stream to stream
    // (a place counts from the stream's base, so that older ones are known
    // without clearing the table).
    thread_local std::vector<std::uint32_t> head(std::size_t{1} << kHashBits, 0);
    thread_local std::uint32_t next_base = 0;
    if (n >= 0xFFFFFFF0u - next_base) {
        std::fill(head.begin(), head.end(), 0);
        next_base = 0;
    }
    const std::uint32_t base = next_base;
    next_base += static_cast<std::uint32_t>(n) + 1;
    auto hash = [](std::uint32_t v) { return (v * 2654435761u) >> (32 - kHashBits); };
    // After 128 places in a row without a match, every second place is
    // looked up, after 256 every third …: bytes that do not repeat are
    // passed over at little cost, as literals (the fonts' outlines repeat
    // often enough to be looked up place by place).
    constexpr int kSkipShift = 7;
    std::uint32_t misses = 0;
    size_t i = 0;
    // A place is kept as base + position + 1: its distance from here is
    // valid from 1 to the window or the start of the stream, whichever is
    // nearer (places of earlier streams and empty ones lie further back).
    while (i + 4 <= n) {
        const std::uint32_t v = load32(p + i);
        const std::uint32_t h = hash(v);
        const std::uint32_t here = base + static_cast<std::uint32_t>(i + 1);
        const std::uint32_t distance = here - head[h];
        head[h] = here;
        if (distance - 1 < std::min<std::uint32_t>(static_cast<std::uint32_t>(i), kWindow) &&
            load32(p + i - distance) == v) {
            const size_t from = i - distance, most = std::min<size_t>(258, n - i);
            size_t len = 4;
            // Eight bytes at a time; the first that differs found from the
            // lowest bit that does.
            for (;;) {
                if (len + 8 > most) {
                    while (len < most && p[from + len] == p[i + len]) ++len;
                    break;
                }
                const std::uint64_t diff = load64(p + from + len) ^ load64(p + i + len);
                if (diff) {
                    if constexpr (std::endian::native == std::endian::little) {
                        len += static_cast<size_t>(std::countr_zero(diff)) / 8;
                    } else {
                        while (p[from + len] == p[i + len]) ++len;
                    }
                    break;
                }
                len += 8;
            }
            // The distance's code kept in bits 24 … 28 for the writing.
            const auto dc = static_cast<std::uint32_t>(t.distance(distance - 1));
            *symbols_end++ = 0x80000000u | dc << 24 | static_cast<std::uint32_t>(len - 3) << 16 | (distance - 1);
            ++lit_freq[257 + t.length_code[len - 3]];
            ++dist_freq[dc];
            // The end of the match is a place later text may repeat.
            const size_t last = i + len - 1;
            if (last + 4 <= n) head[hash(load32(p + last))] = base + static_cast<std::uint32_t>(last + 1);
            i += len;
            misses = 0;
        } else if (++misses < (1u << kSkipShift)) {
            *symbols_end++ = p[i];
            ++lit_freq[p[i]];
            ++i;
        } else {
            const size_t stop = std::min(i + (misses >> kSkipShift), n);
            for (; i < stop; ++i) {
                *symbols_end++ = p[i];
                ++lit_freq[p[i]];
            }
        }
    }
    for (; i < n; ++i) {
        *symbols_end++ = p[i];
        ++lit_freq[p[i]];
    }
    lit_freq[256] = 1;

    const auto lit_len = code_lengths(lit_freq, 15), dist_len = code_lengths(dist_freq, 15);
    const auto lit_code = codes_of(lit_len), dist_code = codes_of(dist_len);
    size_t hlit = kLiterals, hdist = kDistances;
    while (hlit > 257 && !lit_len[hlit - 1]) --hlit;
    while (hdist > 1 && !dist_len[hdist - 1]) --hdist;
    // The code lengths, runs of them written as repeats.
    std::vector<std::uint8_t> all(lit_len.begin(), lit_len.begin() + static_cast<long>(hlit));
    all.insert(all.end(), dist_len.begin(), dist_len.begin() + static_cast<long>(hdist));
    std::vector<std::pair<std::uint8_t, std::uint8_t>> runs;  // symbol, extra value
    for (size_t k = 0; k < all.size();) {
        const std::uint8_t v = all[k];
        size_t r = 1;
        while (k + r < all.size() && all[k + r] == v) ++r;
        k += r;
        if (v == 0) {
            for (; r >= 11; r -= std::min<size_t>(r, 138)) runs.push_back({18, static_cast<std::uint8_t>(std::min<size_t>(r, 138) - 11)});
            if (r >= 3) {
                runs.push_back({17, static_cast<std::uint8_t>(r - 3)});
                r = 0;
            }
        } else {
            runs.push_back({v, 0});
            --r;
            for (; r >= 3; r -= std::min<size_t>(r, 6)) runs.push_back({16, static_cast<std::uint8_t>(std::min<size_t>(r, 6) - 3)});
        }
        for (; r > 0; --r) runs.push_back({v, 0});
    }
    std::array<std::uint32_t, kLengthCodes> cl_freq{};
    for (const auto& r : runs) ++cl_freq[r.first];
    const auto cl_len = code_lengths(cl_freq, 7);
    const auto cl_code = codes_of(cl_len);
    size_t hclen = kLengthCodes;
    while (hclen > 4 && !cl_len[kLengthOrder[hclen - 1]]) --hclen;

    // Header, one final block of own codes, data, end, Adler-32: at most
    // two bytes per byte of data (15 bits a literal, 48 a match of four).
    const auto buffer = std::make_unique_for_overwrite<unsigned char[]>(2 * n + 1024);
    unsigned char* start = buffer.get();
    start[0] = 0x78;
    start[1] = 0x01;
    Bits b{start + 2};
    b.put(1, 1);
    b.put(2, 2);
    b.put(static_cast<std::uint32_t>(hlit - 257), 5);
    b.put(static_cast<std::uint32_t>(hdist - 1), 5);
    b.put(static_cast<std::uint32_t>(hclen - 4), 4);
    for (size_t k = 0; k < hclen; ++k) b.put(cl_len[kLengthOrder[k]], 3);
    static constexpr std::array<int, 19> kRepeatBits = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 3, 7};
    for (const auto& r : runs) {
        b.put(cl_code[r.first], cl_len[r.first]);
        if (r.first >= 16) b.put(r.second, kRepeatBits[r.first]);
    }
    // Code and length of each literal in one word; of each match length
    // its code with the extra bits after it (at most 20 bits), the count
    // of bits in the top byte.
    std::array<std::uint32_t, 256> literal{}, length{};
    for (size_t c = 0; c < 256; ++c) literal[c] = lit_code[c] | static_cast<std::uint32_t>(lit_len[c]) << 24;
    for (size_t len3 = 0; len3 < 256; ++len3) {
        const size_t lc = t.length_code[len3];
        const std::uint32_t extra = static_cast<std::uint32_t>(len3 + 3 - kLengthBase[lc]);
        length[len3] = (lit_code[257 + lc] | extra << lit_len[257 + lc]) |
                       static_cast<std::uint32_t>(lit_len[257 + lc] + kLengthExtra[lc]) << 24;
    }
    for (const std::uint32_t* at = symbols; at != symbols_end; ++at) {
        const std::uint32_t s = *at;
        if (!(s & 0x80000000u)) {
            b.put(literal[s] & 0xFFFFFF, static_cast<int>(literal[s] >> 24));
            continue;
        }
        const std::uint32_t len = length[(s >> 16) & 0xFF], distance = s & 0xFFFF;
        b.put(len & 0xFFFFFF, static_cast<int>(len >> 24));
        // The distance's code and extra bits: at most 28 bits.
        const size_t dc = (s >> 24) & 0x1F;
        b.put(dist_code[dc] | (distance + 1 - kDistanceBase[dc]) << dist_len[dc], dist_len[dc] + kDistanceExtra[dc]);
    }
    b.put(lit_code[256], lit_len[256]);
    b.flush();
    const std::uint32_t adler = adler32_of(p, n);
    for (int k = 3; k >= 0; --k) *b.out++ = static_cast<unsigned char>(adler >> (8 * k));
    return std::string(reinterpret_cast<const char*>(start), static_cast<size_t>(b.out - start));
}
