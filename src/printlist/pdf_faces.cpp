#include "printlist/pdf_faces.h"

#include <cairo-ft.h>
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_TRUETYPE_TABLES_H
#include <hb-subset.h>
#include <hb.h>

#include <algorithm>
#include <mutex>
#include <string_view>

struct PdfFont::HbFace {
    hb_blob_t* blob = nullptr;
    hb_face_t* face = nullptr;
    ~HbFace() {
        hb_face_destroy(face);
        hb_blob_destroy(blob);
    }
};

PdfFont::~PdfFont() = default;

namespace {

// No font of the report is larger than a few megabytes.
constexpr FT_ULong kMaxFontBytes = 64UL << 20;

struct FreeTypeFace {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    ~FreeTypeFace() {
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
};

}  // namespace

std::unique_ptr<PdfFont> PdfFont::FromBytes(std::string bytes, long index) {
    std::unique_ptr<PdfFont> font(new PdfFont);
    font->bytes_ = std::move(bytes);
    const std::string& b = font->bytes_;
    FreeTypeFace ft;
    if (FT_Init_FreeType(&ft.library) != 0 ||
        FT_New_Memory_Face(ft.library, reinterpret_cast<const FT_Byte*>(b.data()), static_cast<FT_Long>(b.size()),
                           index, &ft.face) != 0)
        return nullptr;
    FT_Face face = ft.face;
    FT_ULong glyf_length = 0;
    if (!FT_IS_SFNT(face) || !face->charmap || face->num_glyphs < 1 || face->num_glyphs > 65535 ||
        face->units_per_EM < 16 || face->units_per_EM > 16384 ||
        FT_Load_Sfnt_Table(face, FT_MAKE_TAG('g', 'l', 'y', 'f'), 0, nullptr, &glyf_length) != 0)
        return nullptr;

    font->units_per_em_ = face->units_per_EM;
    font->bbox_ = {static_cast<int>(face->bbox.xMin), static_cast<int>(face->bbox.yMin),
                   static_cast<int>(face->bbox.xMax), static_cast<int>(face->bbox.yMax)};
    font->ascent_ = face->ascender;
    font->descent_ = face->descender;
    // The advances unscaled, in font units.
    std::vector<FT_Fixed> advances(static_cast<size_t>(face->num_glyphs));
    if (FT_Get_Advances(face, 0, static_cast<FT_UInt>(face->num_glyphs), FT_LOAD_NO_SCALE, advances.data()) != 0)
        return nullptr;
    font->advances_.assign(advances.begin(), advances.end());

    // The PostScript name, as a PDF name holds it: printable ASCII without
    // delimiters.
    if (const char* name = FT_Get_Postscript_Name(face))
        for (const char* p = name; *p; ++p)
            if (*p > 32 && *p < 127 && std::string_view("()<>[]{}/%#").find(*p) == std::string_view::npos)
                font->postscript_name_.push_back(*p);
    if (font->postscript_name_.empty()) font->postscript_name_ = "Font";

    // The character map FreeType chose (Unicode), read once.
    font->low_glyphs_.assign(0x800, 0);
    FT_UInt glyph = 0;
    for (FT_ULong c = FT_Get_First_Char(face, &glyph); glyph != 0; c = FT_Get_Next_Char(face, c, &glyph)) {
        if (glyph >= static_cast<FT_UInt>(face->num_glyphs)) continue;
        const auto g = static_cast<std::uint16_t>(glyph);
        if (c < font->low_glyphs_.size()) font->low_glyphs_[c] = g;
        else if (c <= 0x10FFFF) font->high_glyphs_.emplace_back(static_cast<char32_t>(c), g);
    }
    std::sort(font->high_glyphs_.begin(), font->high_glyphs_.end());

    font->hb_ = std::make_unique<HbFace>();
    font->hb_->blob = hb_blob_create_or_fail(b.data(), static_cast<unsigned>(b.size()), HB_MEMORY_MODE_READONLY,
                                             nullptr, nullptr);
    if (!font->hb_->blob) return nullptr;
    font->hb_->face = hb_face_create(font->hb_->blob, static_cast<unsigned>(index));
    return font;
}

std::uint16_t PdfFont::lookup(char32_t c) const {
    const auto at = std::lower_bound(high_glyphs_.begin(), high_glyphs_.end(), std::make_pair(c, std::uint16_t{0}));
    return at != high_glyphs_.end() && at->first == c ? at->second : 0;
}

std::string PdfFont::Subset(const std::vector<std::uint8_t>& used) const {
    std::string out;
    hb_subset_input_t* input = hb_subset_input_create_or_fail();
    if (!input) return out;
    hb_set_t* glyphs = hb_subset_input_glyph_set(input);
    hb_set_add(glyphs, 0);
    const size_t count = std::min(used.size(), advances_.size());
    for (size_t g = 1; g < count; ++g)
        if (used[g]) hb_set_add(glyphs, static_cast<hb_codepoint_t>(g));
    // Glyph numbers kept, so the document's strings stay as they were
    // written; .notdef keeps its outline, as it is drawn where a character
    // has no glyph.
    hb_subset_input_set_flags(input, HB_SUBSET_FLAGS_RETAIN_GIDS | HB_SUBSET_FLAGS_NOTDEF_OUTLINE);
    // Only the outlines, their metrics and the hinting programs: a reader
    // takes the characters and widths from the document.
    static constexpr std::array<hb_tag_t, 9> kKept = {
        HB_TAG('c', 'v', 't', ' '), HB_TAG('f', 'p', 'g', 'm'), HB_TAG('g', 'l', 'y', 'f'),
        HB_TAG('h', 'e', 'a', 'd'), HB_TAG('h', 'h', 'e', 'a'), HB_TAG('h', 'm', 't', 'x'),
        HB_TAG('l', 'o', 'c', 'a'), HB_TAG('m', 'a', 'x', 'p'), HB_TAG('p', 'r', 'e', 'p')};
    hb_set_t* drop = hb_subset_input_set(input, HB_SUBSET_SETS_DROP_TABLE_TAG);
    hb_set_clear(drop);
    std::array<hb_tag_t, 64> tags{};
    for (unsigned start = 0;;) {
        unsigned n = static_cast<unsigned>(tags.size());
        hb_face_get_table_tags(hb_->face, start, &n, tags.data());
        for (unsigned i = 0; i < n; ++i)
            if (std::find(kKept.begin(), kKept.end(), tags[i]) == kKept.end()) hb_set_add(drop, tags[i]);
        if (n < tags.size()) break;
        start += n;
    }
    hb_face_t* subset = hb_subset_or_fail(hb_->face, input);
    hb_subset_input_destroy(input);
    if (!subset) return out;
    hb_blob_t* blob = hb_face_reference_blob(subset);
    unsigned length = 0;
    const char* data = hb_blob_get_data(blob, &length);
    if (data) out.assign(data, length);
    hb_blob_destroy(blob);
    hb_face_destroy(subset);
    return out;
}

namespace {

// The font file of the face the screen's texts are drawn in for a family
// and weight: cairo's face for them (chosen through the font configuration)
// as FreeType holds it. Empty when cairo has no FreeType face for them.
std::string screen_face_bytes(const char* family, bool bold, long& index) {
    std::string bytes;
    cairo_font_face_t* face =
        cairo_toy_font_face_create(family, CAIRO_FONT_SLANT_NORMAL, bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_matrix_t size, ctm;
    cairo_matrix_init_scale(&size, 12, 12);
    cairo_matrix_init_identity(&ctm);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_scaled_font_t* scaled = cairo_scaled_font_create(face, &size, &ctm, options);
    if (cairo_scaled_font_status(scaled) == CAIRO_STATUS_SUCCESS &&
        cairo_scaled_font_get_type(scaled) == CAIRO_FONT_TYPE_FT) {
        if (FT_Face ft = cairo_ft_scaled_font_lock_face(scaled)) {
            FT_ULong length = 0;
            // Tag 0: the whole file.
            if (FT_Load_Sfnt_Table(ft, 0, 0, nullptr, &length) == 0 && length > 0 && length <= kMaxFontBytes) {
                bytes.resize(length);
                if (FT_Load_Sfnt_Table(ft, 0, 0, reinterpret_cast<FT_Byte*>(bytes.data()), &length) != 0)
                    bytes.clear();
                index = ft->face_index & 0xFFFF;
            }
            cairo_ft_scaled_font_unlock_face(scaled);
        }
    }
    cairo_scaled_font_destroy(scaled);
    cairo_font_options_destroy(options);
    cairo_font_face_destroy(face);
    return bytes;
}

std::unique_ptr<PdfFont> load(PdfFace face) {
    const bool mono = face == PdfFace::Mono || face == PdfFace::MonoBold;
    const bool bold = face == PdfFace::SansBold || face == PdfFace::MonoBold;
    long index = 0;
    std::string bytes = screen_face_bytes(mono ? "DejaVu Sans Mono" : "DejaVu Sans", bold, index);
    if (bytes.empty()) return nullptr;
    return PdfFont::FromBytes(std::move(bytes), index);
}

}  // namespace

const PdfFont* Pdf_Font(PdfFace face) {
    static std::array<std::unique_ptr<PdfFont>, kPdfFaceCount> fonts;
    static std::array<std::once_flag, kPdfFaceCount> loaded;
    const auto i = static_cast<size_t>(face);
    if (i >= fonts.size()) return nullptr;
    std::call_once(loaded[i], [&] { fonts[i] = load(face); });
    return fonts[i].get();
}
