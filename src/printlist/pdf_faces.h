#pragma once
// The faces of the printed report: DejaVu Sans and DejaVu Sans Mono,
// regular and bold, the very faces the screen draws its texts in (cairo
// chooses them through the font configuration from the family and weight,
// and FreeType reads them), read once per process. A face answers the glyph
// of a character and its advance as HarfBuzz reads them from the font
// (unhinted, no kerning); HarfBuzz's subsetter writes the glyphs a document
// used as a font file of its own.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

enum class PdfFace { Sans = 0, SansBold = 1, Mono = 2, MonoBold = 3 };
constexpr int kPdfFaceCount = 4;

class PdfFont {
public:
    // The screen's face for the report's face, read anew; null when it is
    // no TrueType font (a PDF embeds TrueType outlines alone). Pdf_Font
    // keeps one per process.
    static std::unique_ptr<PdfFont> Load(PdfFace face);
    ~PdfFont();
    PdfFont(const PdfFont&) = delete;
    PdfFont& operator=(const PdfFont&) = delete;

    // The glyph of a Unicode character; 0 (.notdef) when the font has none.
    std::uint16_t Glyph(char32_t c) const {
        if (c < low_glyphs_.size()) return low_glyphs_[c];
        return lookup(c);
    }
    // Advance of a glyph in font units, and the units per em.
    int Advance(std::uint16_t glyph) const { return glyph < advances_.size() ? advances_[glyph] : 0; }
    int UnitsPerEm() const { return units_per_em_; }
    int GlyphCount() const { return static_cast<int>(advances_.size()); }
    const std::string& PostScriptName() const { return postscript_name_; }
    // Bounding box, ascent and descent in font units.
    std::array<int, 4> BoundingBox() const { return bbox_; }
    int Ascent() const { return ascent_; }
    int Descent() const { return descent_; }

    // A font file holding the glyphs marked in `used` (indexed by glyph;
    // .notdef and the parts of composite glyphs are added) under their own
    // glyph numbers, the others left empty, with the tables a reader draws
    // the glyphs from; empty when the subsetter fails.
    std::string Subset(const std::vector<std::uint8_t>& used) const;

private:
    PdfFont() = default;
    std::uint16_t lookup(char32_t c) const;

    // The font file, then HarfBuzz's faces that read it.
    struct File;
    std::unique_ptr<File> file_;
    struct Faces;
    std::unique_ptr<Faces> hb_;
    int units_per_em_ = 2048;
    std::vector<int> advances_;
    std::array<int, 4> bbox_{};
    int ascent_ = 0, descent_ = 0;
    std::string postscript_name_;
    // The glyphs of the characters below U+0800 (Latin, Greek, Cyrillic …)
    // in a table; those above looked up in the font.
    std::vector<std::uint16_t> low_glyphs_;
};

// The face of the report's fonts, read on first use; null when the screen's
// face of that family and weight is no TrueType font.
const PdfFont* Pdf_Font(PdfFace face);
