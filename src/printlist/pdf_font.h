#pragma once
// The TrueType faces of the printed report: DejaVu Sans and DejaVu Sans
// Mono, regular and bold, found through the font configuration (the known
// font folder when it finds none), read once per process. A face answers
// the glyph of a character and its advance from the font's own tables
// (unhinted, no kerning), and writes the subset of its glyphs a document
// used as a font file of its own.

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

enum class PdfFace { Sans = 0, SansBold = 1, Mono = 2, MonoBold = 3 };
constexpr int kPdfFaceCount = 4;

class TrueTypeFont {
public:
    // The font of a file, mapped into memory; null when it cannot be read,
    // ok() false when the tables the report needs are missing or damaged.
    static std::unique_ptr<TrueTypeFont> Open(const std::string& path);
    bool ok() const { return ok_; }

    // The glyph of a Unicode character; 0 (.notdef) when the font has none.
    std::uint16_t Glyph(char32_t c) const {
        if (c < low_glyphs_.size()) return low_glyphs_[c];
        return lookup(c);
    }
    // Advance of a glyph in font units, and the units per em.
    int Advance(std::uint16_t glyph) const { return glyph < advances_.size() ? advances_[glyph] : 0; }
    int UnitsPerEm() const { return units_per_em_; }
    int GlyphCount() const { return glyph_count_; }
    const std::string& PostScriptName() const { return postscript_name_; }
    // Bounding box, ascent and descent in font units.
    std::array<int, 4> BoundingBox() const { return bbox_; }
    int Ascent() const { return ascent_; }
    int Descent() const { return descent_; }

    // A font file holding the glyphs marked in `used` (indexed by glyph;
    // glyph 0 and the parts of composite glyphs are added) under their own
    // glyph numbers; the others are left empty.
    std::string Subset(const std::vector<std::uint8_t>& used) const;

private:
    struct Table {
        std::uint32_t offset = 0, length = 0;
        bool present = false;
    };
    TrueTypeFont(std::shared_ptr<const void> owner, std::span<const std::uint8_t> bytes);
    void read();
    Table table(std::string_view tag) const;
    std::uint16_t lookup(char32_t c) const;
    // A glyph number of the font, 0 for one beyond its glyphs.
    std::uint16_t checked_glyph(std::uint32_t g) const {
        return g < static_cast<std::uint32_t>(glyph_count_) ? static_cast<std::uint16_t>(g) : 0;
    }
    // Byte range of a glyph in the glyf table; empty for an empty glyph.
    bool glyph_range(std::uint32_t glyph, std::uint32_t& begin, std::uint32_t& end) const;

    std::shared_ptr<const void> owner_;  // holds the bytes
    std::span<const std::uint8_t> data_;
    bool ok_ = false;
    struct TableEntry {
        std::uint32_t tag = 0;
        Table table;
    };
    std::vector<TableEntry> tables_;
    Table loca_, glyf_;
    int units_per_em_ = 2048;
    int glyph_count_ = 0;
    int loca_long_ = 0;
    int metric_count_ = 0;
    std::vector<std::uint16_t> advances_;
    std::array<int, 4> bbox_{};
    int ascent_ = 0, descent_ = 0;
    std::string postscript_name_;
    // The character map: format 4 (offset of the subtable) and format 12.
    std::uint32_t cmap4_ = 0, cmap12_ = 0;
    // Glyphs of the characters below U+0800 (Latin, Greek, Cyrillic …),
    // looked up once.
    std::vector<std::uint16_t> low_glyphs_;
};

// The face of the report's fonts, read on first use; null when no usable
// font file of it is found. Family and file as the font configuration
// answers for "DejaVu Sans"/"DejaVu Sans Mono" regular or bold.
const TrueTypeFont* Pdf_Font(PdfFace face);
