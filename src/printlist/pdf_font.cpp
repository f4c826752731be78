/*
 * Maps a TrueType font file into memory, reads its metrics and character map, and writes subsets
 * of it as font files of their own. Opening a font runs read(), which checks the table directory
 * and table sizes and sets ok_ once the needed tables are found usable. The glyph lookups and
 * Subset then work from the recorded offsets and the mapped bytes, which the font keeps alive
 * through its owner. Pdf_Font sits on top: it takes the file fontconfig names, or else one at a
 * fixed path, and keeps the result per face for the life of the process.
 */
#include "printlist/pdf_font.h"

#include <fcntl.h>
#include <fontconfig/fontconfig.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>

namespace {

// Packs a tag into the number the table directory holds, first letter in the high byte, short tags
// filled up with spaces: "glyf" becomes 0x676C7966.
std::uint32_t tag_of(std::string_view t) {
    std::uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(i < t.size() ? t[i] : ' ');
    return v;
}

// Big-endian reads that answer 0 outside the bytes.
struct Bytes {
    std::span<const std::uint8_t> d;
    std::uint32_t u8(std::size_t at) const { return at < d.size() ? d[at] : 0; }
    std::uint32_t u16(std::size_t at) const { return (u8(at) << 8) | u8(at + 1); }
    // The cast through 16 bits brings the sign back: 0xFF38 reads as -200, as a descent or the
    // left edge of a bounding box may be.
    int s16(std::size_t at) const { return static_cast<std::int16_t>(static_cast<std::uint16_t>(u16(at))); }
    std::uint32_t u32(std::size_t at) const { return (u16(at) << 16) | u16(at + 2); }
};

void put16(std::string& s, std::uint32_t v) {
    s.push_back(static_cast<char>((v >> 8) & 0xFF));
    s.push_back(static_cast<char>(v & 0xFF));
}
void put32(std::string& s, std::uint32_t v) {
    put16(s, v >> 16);
    put16(s, v & 0xFFFF);
}
// Overwrites four bytes already in the string, for values known only after the table was built; a
// position that does not fit is left alone and the string never grows.
void set32(std::string& s, std::size_t at, std::uint32_t v) {
    if (at + 4 > s.size()) return;
    for (int i = 0; i < 4; ++i) s[at + static_cast<size_t>(i)] = static_cast<char>((v >> (24 - 8 * i)) & 0xFF);
}
void set16(std::string& s, std::size_t at, std::uint32_t v) {
    if (at + 2 > s.size()) return;
    s[at] = static_cast<char>((v >> 8) & 0xFF);
    s[at + 1] = static_cast<char>(v & 0xFF);
}

// Sum of the big-endian 32-bit words of a table (zero-padded).
std::uint32_t checksum(std::string_view s) {
    // The sum wraps modulo 2^32, which is how the font format defines it.
    std::uint32_t sum = 0;
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    size_t i = 0;
    for (; i + 4 <= s.size(); i += 4) {
        std::uint32_t w;
        std::memcpy(&w, p + i, 4);
        // The words are big-endian in the file, so a little-endian machine has to swap them before
        // adding.
        if constexpr (std::endian::native == std::endian::little)
            w = (w >> 24) | ((w >> 8) & 0xFF00u) | ((w << 8) & 0xFF0000u) | (w << 24);
        sum += w;
    }
    // The one to three bytes left over count as the high bytes of a last word: the six bytes 01 02
    // 03 04 05 06 add 0x01020304 and 0x05060000.
    std::uint32_t w = 0;
    for (size_t k = 0; k < 4; ++k) w = (w << 8) | (i + k < s.size() ? p[i + k] : 0u);
    return i < s.size() ? sum + w : sum;
}

}  // namespace

// Finds a table among the directory entries that read() accepted; for a missing one the answer is
// a default Table, so callers look at present before using the offset.
TrueTypeFont::Table TrueTypeFont::table(std::string_view tag) const {
    const std::uint32_t t = tag_of(tag);
    for (const auto& e : tables_)
        if (e.tag == t) return e.table;
    return {};
}

// The bytes are a view, not a copy: owner has to keep them in place as long as the font lives.
TrueTypeFont::TrueTypeFont(std::shared_ptr<const void> owner, std::span<const std::uint8_t> bytes)
    : owner_(std::move(owner)), data_(bytes) {
    read();
}

// Null means that the file could not be opened or mapped. A file that maps but does not parse
// still gives an object, whose ok() the caller has to ask.
std::unique_ptr<TrueTypeFont> TrueTypeFont::Open(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat st {};
    void* map = MAP_FAILED;
    // No font of the report is larger than a few megabytes.
    if (::fstat(fd, &st) == 0 && st.st_size > 0 && st.st_size <= (64L << 20))
        map = ::mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    ::close(fd);
    if (map == MAP_FAILED) return nullptr;
    const auto size = static_cast<size_t>(st.st_size);
    // The mapping outlives the closed descriptor and is released with the last owner; munmap needs
    // the length, so the deleter carries it along.
    std::shared_ptr<const void> owner(map, [size](const void* p) { ::munmap(const_cast<void*>(p), size); });
    return std::unique_ptr<TrueTypeFont>(
        new TrueTypeFont(std::move(owner), std::span<const std::uint8_t>(static_cast<const std::uint8_t*>(map), size)));
}

// Fills the font's fields from the mapped file. The returns on unusable data all come before ok_
// is set, so fields may be partly filled while the font counts as unread.
void TrueTypeFont::read() {
    const Bytes b{data_};
    const std::uint32_t version = b.u32(0);
    // Accepts the two version marks of fonts with TrueType outlines; a collection or a font with
    // CFF outlines starts differently and ends here.
    if (version != 0x00010000u && version != tag_of("true")) return;
    const std::uint32_t count = b.u16(4);
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::size_t at = 12 + 16 * static_cast<std::size_t>(i);
        TableEntry e;
        e.tag = b.u32(at);
        e.table.offset = b.u32(at + 8);
        e.table.length = b.u32(at + 12);
        // The sum is taken in 64 bits because in 32 it could wrap: offset 0xFFFFFFF0 with length
        // 0x20 would come out as 0x10 and pass. Entries reaching past the end of the file are
        // dropped, so such a table counts as missing.
        e.table.present = static_cast<std::uint64_t>(e.table.offset) + e.table.length <= data_.size();
        if (e.table.present) tables_.push_back(e);
    }
    const Table head = table("head"), hhea = table("hhea"), maxp = table("maxp"), hmtx = table("hmtx"),
                loca = table("loca"), glyf = table("glyf"), cmap = table("cmap");
    // The minimum lengths cover the fields read below, such as the loca format at byte 50 of head
    // and the metric count at byte 34 of hhea.
    if (!head.present || head.length < 54 || !hhea.present || hhea.length < 36 || !maxp.present || maxp.length < 6 ||
        !hmtx.present || !loca.present || !glyf.present || !cmap.present)
        return;
    loca_ = loca;
    glyf_ = glyf;
    units_per_em_ = static_cast<int>(b.u16(head.offset + 18));
    if (units_per_em_ < 16 || units_per_em_ > 16384) return;
    bbox_ = {b.s16(head.offset + 36), b.s16(head.offset + 38), b.s16(head.offset + 40), b.s16(head.offset + 42)};
    // Zero means two-byte entries in loca, anything else four-byte ones.
    loca_long_ = b.s16(head.offset + 50);
    glyph_count_ = static_cast<int>(b.u16(maxp.offset + 4));
    ascent_ = b.s16(hhea.offset + 4);
    descent_ = b.s16(hhea.offset + 6);
    metric_count_ = static_cast<int>(b.u16(hhea.offset + 34));
    // loca has one entry more than there are glyphs, since a glyph ends where the next begins: 100
    // glyphs take 202 bytes in the short form and 404 in the long one. At least one metric is
    // needed, as the last one is repeated for the glyphs after it.
    if (glyph_count_ < 1 || metric_count_ < 1 || metric_count_ > glyph_count_ ||
        hmtx.length < 4u * static_cast<std::uint32_t>(metric_count_) ||
        loca.length < static_cast<std::uint32_t>(glyph_count_ + 1) * (loca_long_ ? 4u : 2u))
        return;
    // The advances of the glyphs with metrics of their own (the table
    // lies in the file and holds them all, as checked above); those after
    // them take the last one.
    advances_.resize(static_cast<size_t>(glyph_count_));
    const std::uint8_t* metrics = data_.data() + hmtx.offset;
    const auto own = static_cast<size_t>(metric_count_);
    for (size_t g = 0; g < own; ++g)
        advances_[g] = static_cast<std::uint16_t>(metrics[4 * g] << 8 | metrics[4 * g + 1]);
    std::fill(advances_.begin() + static_cast<long>(own), advances_.end(), advances_[own - 1]);

    // The character map: a Unicode subtable of format 12, else of format 4.
    const std::uint32_t subtables = b.u16(cmap.offset + 2);
    for (std::uint32_t i = 0; i < subtables && i < 64; ++i) {
        const std::size_t rec = cmap.offset + 4 + 8 * static_cast<std::size_t>(i);
        const std::uint32_t platform = b.u16(rec), encoding = b.u16(rec + 2);
        const std::uint32_t at = cmap.offset + b.u32(rec + 4);
        // Platform 0 is Unicode; on platform 3, encoding 1 covers the characters up to U+FFFF and
        // encoding 10 the full range.
        const bool unicode = platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10));
        if (!unicode || at >= cmap.offset + cmap.length) continue;
        const std::uint32_t format = b.u16(at);
        // The first subtable of each format wins, and an offset of 0 stands for none found.
        if (format == 12 && !cmap12_) cmap12_ = at;
        if (format == 4 && !cmap4_) cmap4_ = at;
    }
    if (!cmap4_ && !cmap12_) return;

    // The PostScript name (name 6).
    const Table name = table("name");
    if (name.present) {
        // The strings lie in a common area whose start the table gives at byte 4; the records of
        // 12 bytes hold offsets into it. The search ends with the first name that has a usable
        // character left.
        const std::uint32_t n = b.u16(name.offset + 2), strings = name.offset + b.u16(name.offset + 4);
        for (std::uint32_t i = 0; i < n && i < 512 && postscript_name_.empty(); ++i) {
            const std::size_t rec = name.offset + 6 + 12 * static_cast<std::size_t>(i);
            if (b.u16(rec + 6) != 6) continue;
            const std::uint32_t platform = b.u16(rec), length = b.u16(rec + 8), offset = b.u16(rec + 10);
            // These platforms store names as big-endian 16-bit units, so the letter D is 00 44 and
            // the loop steps by two.
            const bool wide = platform == 0 || platform == 3;
            std::string s;
            for (std::uint32_t k = 0; k < length; k += wide ? 2 : 1) {
                const std::uint32_t c = wide ? b.u16(strings + offset + k) : b.u8(strings + offset + k);
                // A PostScript name holds printable ASCII without PDF delimiters.
                if (c > 32 && c < 127 && std::string_view("()<>[]{}/%#").find(static_cast<char>(c)) == std::string_view::npos)
                    s.push_back(static_cast<char>(c));
            }
            postscript_name_ = s;
        }
    }
    if (postscript_name_.empty()) postscript_name_ = "Font";

    ok_ = true;
    // The glyphs below U+0800 from the map's segments (format 4) or groups
    // (format 12) that start there.
    low_glyphs_.assign(0x800, 0);
    const std::uint32_t limit = static_cast<std::uint32_t>(low_glyphs_.size());
    if (cmap12_) {
        const std::uint32_t groups = std::min<std::uint32_t>(b.u32(cmap12_ + 12), 1u << 20);
        for (std::uint32_t i = 0; i < groups; ++i) {
            const std::size_t g = cmap12_ + 16 + 12 * static_cast<std::size_t>(i);
            const std::uint32_t start = b.u32(g);
            // The groups are sorted by their characters, so the first one starting at U+0800 or
            // later ends the search.
            if (start >= limit) break;
            // The end is clipped to the last slot of the table. Glyphs run on with the characters:
            // in a group from U+0020 whose first glyph is 3, U+0041 gets 3 + 33 = 36.
            const std::uint32_t end = std::min(b.u32(g + 4), limit - 1), first = b.u32(g + 8);
            for (std::uint32_t c = start; c <= end; ++c) low_glyphs_[c] = checked_glyph(first + (c - start));
        }
    } else {
        // The format keeps four parallel arrays of two-byte values, the ends first, and two
        // padding bytes between ends and starts, hence the extra 2. The count is stored doubled.
        const std::uint32_t segs = b.u16(cmap4_ + 6) / 2, ends = cmap4_ + 14, starts = ends + 2 * segs + 2;
        const std::uint32_t deltas = starts + 2 * segs, ranges = deltas + 2 * segs;
        for (std::uint32_t i = 0; i < segs; ++i) {
            const std::uint32_t start = b.u16(starts + 2 * i);
            if (start >= limit) break;
            const std::uint32_t end = std::min(b.u16(ends + 2 * i), limit - 1);
            const std::uint32_t delta = b.u16(deltas + 2 * i), range = b.u16(ranges + 2 * i);
            for (std::uint32_t c = start; c <= end; ++c) {
                // The delta works modulo 65536, which lets it go down as well: U+0041 with delta
                // 0xFFE3 gives 0x10024, cut to glyph 0x24.
                std::uint32_t glyph = (c + delta) & 0xFFFF;
                if (range != 0) {
                    // A nonzero range is a byte distance counted from its own place in the ranges
                    // array to the glyph of the segment's first character. A 0 found there means
                    // no glyph and must not get the delta added.
                    glyph = b.u16(ranges + 2 * static_cast<std::size_t>(i) + range + 2 * (c - start));
                    if (glyph != 0) glyph = (glyph + delta) & 0xFFFF;
                }
                low_glyphs_[c] = checked_glyph(glyph);
            }
        }
    }
}

// Searches the font's own map, with format 12 preferred as in read(), and puts the result through
// checked_glyph like the table of low characters.
std::uint16_t TrueTypeFont::lookup(char32_t c) const {
    if (!ok_) return 0;
    const Bytes b{data_};
    std::uint32_t glyph = 0;
    if (cmap12_) {
        const std::uint32_t groups = std::min<std::uint32_t>(b.u32(cmap12_ + 12), 1u << 20);
        // Finds the first group whose end is not below c; only that one can hold it. With groups
        // 0x20-0x7E and 0xA0-0xFF, U+0080 lands on the second, whose start is above it, and glyph
        // stays 0.
        std::uint32_t lo = 0, hi = groups;
        while (lo < hi) {
            const std::uint32_t mid = (lo + hi) / 2;
            const std::size_t g = cmap12_ + 16 + 12 * static_cast<std::size_t>(mid);
            if (b.u32(g + 4) < c) lo = mid + 1;
            else hi = mid;
        }
        if (lo < groups) {
            const std::size_t g = cmap12_ + 16 + 12 * static_cast<std::size_t>(lo);
            const std::uint32_t start = b.u32(g);
            if (start <= c) glyph = b.u32(g + 8) + (c - start);
        }
    } else if (c <= 0xFFFF) {
        // Format 4 holds 16-bit characters, so those above U+FFFF skip this branch and keep glyph
        // 0. The search is the same as above, by segment ends, and the glyph is worked out as in
        // read().
        const std::uint32_t seg2 = b.u16(cmap4_ + 6), segs = seg2 / 2;
        const std::uint32_t ends = cmap4_ + 14, starts = ends + seg2 + 2, deltas = starts + seg2, ranges = deltas + seg2;
        std::uint32_t lo = 0, hi = segs;
        while (lo < hi) {
            const std::uint32_t mid = (lo + hi) / 2;
            if (b.u16(ends + 2 * mid) < c) lo = mid + 1;
            else hi = mid;
        }
        if (lo < segs && b.u16(starts + 2 * lo) <= c) {
            const std::uint32_t delta = b.u16(deltas + 2 * lo), range = b.u16(ranges + 2 * lo);
            if (range == 0) {
                glyph = (c + delta) & 0xFFFF;
            } else {
                const std::size_t at = ranges + 2 * static_cast<std::size_t>(lo) + range + 2 * (c - b.u16(starts + 2 * lo));
                glyph = b.u16(at);
                if (glyph != 0) glyph = (glyph + delta) & 0xFFFF;
            }
        }
    }
    return checked_glyph(glyph);
}

// Gives a glyph's bytes as offsets from the start of glyf. False covers a number out of range, an
// outline past the table's end and an empty glyph such as a space, whose begin and end are equal.
bool TrueTypeFont::glyph_range(std::uint32_t glyph, std::uint32_t& begin, std::uint32_t& end) const {
    const Bytes b{data_};
    const Table& loca = loca_;
    const Table& glyf = glyf_;
    if (glyph >= static_cast<std::uint32_t>(glyph_count_)) return false;
    if (loca_long_) {
        begin = b.u32(loca.offset + 4 * glyph);
        end = b.u32(loca.offset + 4 * glyph + 4);
    } else {
        // Short entries hold half the offset: 0x0150 stands for byte 0x02A0.
        begin = 2 * b.u16(loca.offset + 2 * glyph);
        end = 2 * b.u16(loca.offset + 2 * glyph + 2);
    }
    return begin < end && end <= glyf.length;
}

// Builds the subset in three stages: mark the glyphs to keep, rebuild glyf, loca and hmtx around
// them, then write the directory and the tables with their checksums. Glyph numbers do not change,
// so text already written with them stays valid.
std::string TrueTypeFont::Subset(const std::vector<std::uint8_t>& used) const {
    const Bytes b{data_};
    const auto n = static_cast<std::uint32_t>(glyph_count_);
    const Table glyf = table("glyf"), hmtx = table("hmtx");
    std::vector<bool> keep(n, false);
    // Glyph 0 is kept whatever the caller marked; marks beyond the font's glyphs are ignored, and
    // a short list counts as unmarked after its end.
    std::vector<std::uint32_t> work{0};
    for (std::uint32_t g = 1; g < n && g < used.size(); ++g)
        if (used[g]) work.push_back(g);
    // Composite glyphs bring their parts along.
    while (!work.empty()) {
        const std::uint32_t g = work.back();
        work.pop_back();
        // Skipping glyphs already kept also ends the walk when composites share parts or refer to
        // each other.
        if (g >= n || keep[g]) continue;
        keep[g] = true;
        std::uint32_t begin = 0, end = 0;
        // A negative contour count marks a composite glyph. Its part records start after the 10
        // bytes of count and bounding box.
        if (!glyph_range(g, begin, end) || b.s16(glyf.offset + begin) >= 0) continue;
        std::size_t at = glyf.offset + begin + 10;
        const std::size_t stop = glyf.offset + end;
        for (int parts = 0; parts < 256 && at + 4 <= stop; ++parts) {
            const std::uint32_t flags = b.u16(at);
            work.push_back(b.u16(at + 2));
            // A record is flags and glyph number, then two offsets of a byte or, with flag 0x1, of
            // two bytes each. A scale may follow: one value (0x8), two (0x40) or a 2x2 matrix
            // (0x80) of two bytes per value. Flag 0x20 says that another part follows.
            at += 4 + ((flags & 0x1) ? 4 : 2);
            if (flags & 0x8) at += 2;
            else if (flags & 0x40) at += 4;
            else if (flags & 0x80) at += 8;
            if (!(flags & 0x20)) break;
        }
    }

    // The font ends with the last glyph kept.
    std::uint32_t kept = n;
    while (kept > 1 && !keep[kept - 1]) --kept;
    // One entry more than the glyphs kept: if 7 is the highest one, kept is 8 and loca has nine
    // entries, 36 bytes.
    std::string new_glyf, new_loca(4 * (static_cast<std::size_t>(kept) + 1), '\0');
    // The locations written in place, big-endian (room for all made above).
    auto* location = reinterpret_cast<unsigned char*>(new_loca.data());
    for (std::uint32_t g = 0; g < kept; ++g, location += 4) {
        const auto at = static_cast<std::uint32_t>(new_glyf.size());
        location[0] = static_cast<unsigned char>(at >> 24);
        location[1] = static_cast<unsigned char>(at >> 16);
        location[2] = static_cast<unsigned char>(at >> 8);
        location[3] = static_cast<unsigned char>(at);
        std::uint32_t begin = 0, end = 0;
        // A glyph left out adds no bytes, so its entry equals the next one and it reads as empty.
        if (keep[g] && glyph_range(g, begin, end)) {
            new_glyf.append(reinterpret_cast<const char*>(data_.data()) + glyf.offset + begin, end - begin);
            while (new_glyf.size() % 4) new_glyf.push_back('\0');
        }
    }
    // The closing entry gives the end of the last glyph.
    set32(new_loca, 4 * static_cast<std::size_t>(kept), static_cast<std::uint32_t>(new_glyf.size()));
    // Metrics of glyphs left out are zero; the last full metric stays, as it
    // gives the advance of the glyphs after it.
    const auto metrics = std::min(static_cast<std::uint32_t>(metric_count_), kept);
    // Full metrics take four bytes, later glyphs only a side bearing of two: with 3 metrics and 5
    // glyphs kept, 12 + 4 = 16 bytes. The resize fills up with zeros where the font's table is
    // shorter.
    std::string new_hmtx(reinterpret_cast<const char*>(data_.data()) + hmtx.offset,
                         std::min<std::size_t>(hmtx.length, 4 * metrics + 2 * (kept - metrics)));
    new_hmtx.resize(4 * metrics + 2 * (kept - metrics), '\0');
    for (std::uint32_t g = 0; g < kept; ++g) {
        if (keep[g]) continue;
        if (g + 1 < metrics) set32(new_hmtx, 4 * g, 0);
        else if (g >= metrics) set16(new_hmtx, 4 * metrics + 2 * (g - metrics), 0);
    }

    struct Out {
        const char* tag;
        std::string bytes;
    };
    std::vector<Out> out;
    // A table the font lacks is simply left out, as may happen with the hinting tables.
    auto copy = [&](const char* tag) {
        const Table t = table(tag);
        if (t.present) out.push_back({tag, std::string(reinterpret_cast<const char*>(data_.data()) + t.offset, t.length)});
    };
    // In the order of their tags.
    copy("cvt ");
    copy("fpgm");
    out.push_back({"glyf", std::move(new_glyf)});
    copy("head");
    // Relies on copy having just added head, which read() requires of a usable font.
    size_t head_index = out.size() - 1;
    copy("hhea");
    out.push_back({"hmtx", std::move(new_hmtx)});
    out.push_back({"loca", std::move(new_loca)});
    copy("maxp");
    copy("prep");
    // This field must be zero while the sums are taken, as the final value is worked out from
    // them.
    set32(out[head_index].bytes, 8, 0);   // checkSumAdjustment, set below
    set16(out[head_index].bytes, 50, 1);  // long offsets in loca
    for (auto& t : out) {
        // The counts have to match the shortened hmtx and loca, and be set before the checksums
        // are taken.
        if (std::string_view(t.tag) == "hhea") set16(t.bytes, 34, metrics);
        if (std::string_view(t.tag) == "maxp") set16(t.bytes, 4, kept);
    }

    const auto count = static_cast<std::uint32_t>(out.size());
    // The directory header carries values for a binary search, from the largest power of two
    // within the count: nine tables give power 8 and log2 3, so 128, 3 and 144 - 128 = 16 are
    // written.
    std::uint32_t power = 1, log2 = 0;
    while (power * 2 <= count) {
        power *= 2;
        ++log2;
    }
    std::string font;
    put32(font, 0x00010000u);
    put16(font, count);
    put16(font, power * 16);
    put16(font, log2);
    put16(font, count * 16 - power * 16);
    // The first table follows the directory: with nine tables at byte 12 + 144 = 156.
    std::uint32_t offset = 12 + 16 * count;
    // The sum of the file's words: the directory's and the tables' (each
    // starts on a word and is padded with zeros).
    std::uint32_t file_sum = 0;
    for (const auto& t : out) {
        const std::uint32_t sum = checksum(t.bytes);
        file_sum += sum;
        put32(font, tag_of(t.tag));
        put32(font, sum);
        put32(font, offset);
        put32(font, static_cast<std::uint32_t>(t.bytes.size()));
        // Offsets advance by the padded size, the entry above keeps the true one: a table of 6
        // bytes moves the next by 8. The padding loop below has to agree with this.
        offset += static_cast<std::uint32_t>((t.bytes.size() + 3) & ~std::size_t{3});
    }
    // At this point the string holds the header and the complete directory and no table data yet,
    // so nothing is summed twice.
    file_sum += checksum(font);
    std::size_t head_at = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        if (i == head_index) head_at = font.size();
        font += out[i].bytes;
        while (font.size() % 4) font.push_back('\0');
    }
    // The format asks that the whole file sum to 0xB1B0AFBA, so this field takes what is missing.
    // It is written last, and the checksum of head in the directory stays the one taken with zero
    // here.
    set32(font, head_at + 8, 0xB1B0AFBAu - file_sum);
    return font;
}

namespace {

// The font file the font configuration chooses for a family and weight
// (the names being those of installed families, the configuration's
// substitutions are not asked for).
std::string configured_file(const char* family, bool bold) {
    std::string file;
    FcPattern* pattern = FcPatternCreate();
    if (!pattern) return file;
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_MEDIUM);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    // A null configuration means fontconfig's current one, which is loaded if need be.
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcChar8* path = nullptr;
    int index = 0;
    // The path belongs to the match and is copied before that is destroyed. An index other than 0
    // names a face inside a collection or a variant of it, which read() cannot pick out, so the
    // answer is then empty.
    if (match && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path &&
        (FcPatternGetInteger(match, FC_INDEX, 0, &index) != FcResultMatch || index == 0))
        file = reinterpret_cast<const char*>(path);
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return file;
}

std::unique_ptr<TrueTypeFont> load(PdfFace face) {
    const bool mono = face == PdfFace::Mono || face == PdfFace::MonoBold;
    const bool bold = face == PdfFace::SansBold || face == PdfFace::MonoBold;
    // Indexed by the face's number, so the order has to follow the values of PdfFace.
    static const char* const kFiles[] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSansMono.ttf",
                                         "DejaVuSansMono-Bold.ttf"};
    const std::string candidates[] = {configured_file(mono ? "DejaVu Sans Mono" : "DejaVu Sans", bold),
                                      std::string("/usr/share/fonts/truetype/dejavu/") + kFiles[static_cast<int>(face)]};
    // The configured file comes first; the fixed path is tried when there is none or it does not
    // parse as a usable font.
    for (const std::string& path : candidates) {
        if (path.empty()) continue;
        auto font = TrueTypeFont::Open(path);
        if (font && font->ok()) return font;
    }
    return nullptr;
}

}  // namespace

// Each face has its own flag, so threads asking for the same one wait for a single load while
// other faces load independently. A failed load is remembered as null and not tried again. The
// fonts stay owned here; callers must not delete them.
const TrueTypeFont* Pdf_Font(PdfFace face) {
    static std::array<std::unique_ptr<TrueTypeFont>, kPdfFaceCount> fonts;
    static std::array<std::once_flag, kPdfFaceCount> loaded;
    const auto i = static_cast<size_t>(face);
    if (i >= fonts.size()) return nullptr;
    std::call_once(loaded[i], [&] { fonts[i] = load(face); });
    return fonts[i].get();
}
