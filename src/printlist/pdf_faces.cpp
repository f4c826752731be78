// The faces of the printed report: DejaVu Sans and DejaVu Sans Mono, regular
// and bold, the very faces the screen draws its texts in (cairo chooses them
// through the font configuration from the family and weight, and FreeType reads
// them), read once per process.

#include "printlist/pdf_faces.h"

#include <cairo-ft.h>
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include <fcntl.h>
#include <hb-subset.h>
#include <hb.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <mutex>
#include <numeric>
#include <string_view>

namespace {

// No font of the report is larger than a few megabytes.
constexpr FT_ULong kMaxFontBytes = 64UL << 20;

// The tables of an embedded font: the outlines, their metrics and the
// hinting programs. A reader takes the characters and widths from the
// document.
constexpr std::array<hb_tag_t, 9> kEmbeddedTables = {
    HB_TAG('c', 'v', 't', ' '), HB_TAG('f', 'p', 'g', 'm'), HB_TAG('g', 'l', 'y', 'f'),
    HB_TAG('h', 'e', 'a', 'd'), HB_TAG('h', 'h', 'e', 'a'), HB_TAG('h', 'm', 't', 'x'),
    HB_TAG('l', 'o', 'c', 'a'), HB_TAG('m', 'a', 'x', 'p'), HB_TAG('p', 'r', 'e', 'p')};

}  // namespace

// The font file's bytes: the file mapped into memory (only the pages read
// are loaded), or read whole through FreeType where it cannot be mapped.
struct PdfFont::File {
    void* map = nullptr;
    std::size_t size = 0;
    std::string copy;
    ~File() {
        if (map) ::munmap(map, size);
    }
    const char* data() const { return map ? static_cast<const char*>(map) : copy.data(); }
    std::size_t length() const { return map ? size : copy.size(); }

    // Maps the font file FreeType opened for a face (FreeType's stream
    // keeps its name): false when there is none or it is not the file
    // FreeType read.
    bool Map(FT_Face face) {
        const auto* path = face->stream ? static_cast<const char*>(face->stream->pathname.pointer) : nullptr;
        if (!path || face->stream->size == 0 || face->stream->size > kMaxFontBytes) return false;
        const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
        if (fd < 0) return false;
        struct stat st {};
        void* mapped = MAP_FAILED;
        if (::fstat(fd, &st) == 0 && st.st_size == static_cast<off_t>(face->stream->size))
            mapped = ::mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
        ::close(fd);
        if (mapped == MAP_FAILED) return false;
        map = mapped;
        size = static_cast<std::size_t>(st.st_size);
        return true;
    }
    // Reads the face's whole font file through FreeType.
    bool Read(FT_Face face) {
        FT_ULong bytes = 0;
        // Tag 0: the whole file.
        if (FT_Load_Sfnt_Table(face, 0, 0, nullptr, &bytes) != 0 || bytes == 0 || bytes > kMaxFontBytes) return false;
        copy.resize(bytes);
        return FT_Load_Sfnt_Table(face, 0, 0, reinterpret_cast<FT_Byte*>(copy.data()), &bytes) == 0;
    }
};

// The font as HarfBuzz reads it: the face (glyphs and advances) and a face
// of the tables a subset takes.
struct PdfFont::Faces {
    hb_face_t* face = nullptr;
    hb_font_t* font = nullptr;
    hb_face_t* outlines = hb_face_builder_create();
    ~Faces() {
        hb_face_destroy(outlines);
        hb_font_destroy(font);
        hb_face_destroy(face);
    }
};

PdfFont::~PdfFont() = default;

namespace {

// Cairo's face for the screen's texts of a family and weight (chosen
// through the font configuration), locked for reading with FreeType.
class ScreenFace {
public:
    ScreenFace(const char* family, bool bold) {
        face_ = cairo_toy_font_face_create(family, CAIRO_FONT_SLANT_NORMAL,
                                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
        cairo_matrix_t size, ctm;
        cairo_matrix_init_scale(&size, 12, 12);
        cairo_matrix_init_identity(&ctm);
        options_ = cairo_font_options_create();
        scaled_ = cairo_scaled_font_create(face_, &size, &ctm, options_);
        if (cairo_scaled_font_status(scaled_) == CAIRO_STATUS_SUCCESS &&
            cairo_scaled_font_get_type(scaled_) == CAIRO_FONT_TYPE_FT)
            ft_ = cairo_ft_scaled_font_lock_face(scaled_);
    }
    ~ScreenFace() {
        if (ft_) cairo_ft_scaled_font_unlock_face(scaled_);
        cairo_scaled_font_destroy(scaled_);
        cairo_font_options_destroy(options_);
        cairo_font_face_destroy(face_);
    }
    ScreenFace(const ScreenFace&) = delete;
    ScreenFace& operator=(const ScreenFace&) = delete;
    FT_Face ft() const { return ft_; }

private:
    cairo_font_face_t* face_ = nullptr;
    cairo_font_options_t* options_ = nullptr;
    cairo_scaled_font_t* scaled_ = nullptr;
    FT_Face ft_ = nullptr;
};

}  // namespace

std::unique_ptr<PdfFont> PdfFont::Load(PdfFace which) {
    const bool mono = which == PdfFace::Mono || which == PdfFace::MonoBold;
    const bool bold = which == PdfFace::SansBold || which == PdfFace::MonoBold;
    const ScreenFace screen(mono ? "DejaVu Sans Mono" : "DejaVu Sans", bold);
    const FT_Face face = screen.ft();
    if (!face || !FT_IS_SFNT(face) || face->num_glyphs < 1 || face->num_glyphs > 65535 || face->units_per_EM < 16 ||
        face->units_per_EM > 16384)
        return nullptr;
    std::unique_ptr<PdfFont> font(new PdfFont);
    font->units_per_em_ = face->units_per_EM;
    font->bbox_ = {static_cast<int>(face->bbox.xMin), static_cast<int>(face->bbox.yMin),
                   static_cast<int>(face->bbox.xMax), static_cast<int>(face->bbox.yMax)};
    font->ascent_ = face->ascender;
    font->descent_ = face->descender;
    // The PostScript name, as a PDF name holds it: printable ASCII without
    // delimiters.
    if (const char* name = FT_Get_Postscript_Name(face))
        for (const char* p = name; *p; ++p)
            if (*p > 32 && *p < 127 && std::string_view("()<>[]{}/%#").find(*p) == std::string_view::npos)
                font->postscript_name_.push_back(*p);
    if (font->postscript_name_.empty()) font->postscript_name_ = "Font";

    // The font file as HarfBuzz reads it; without outlines in "glyf" the
    // face is no TrueType font.
    File& file = *(font->file_ = std::make_unique<File>());
    if (!file.Map(face) && !file.Read(face)) return nullptr;
    Faces& hb = *(font->hb_ = std::make_unique<Faces>());
    hb_blob_t* blob = hb_blob_create_or_fail(file.data(), static_cast<unsigned>(file.length()),
                                             HB_MEMORY_MODE_READONLY, nullptr, nullptr);
    if (!blob) return nullptr;
    hb.face = hb_face_create(blob, static_cast<unsigned>(face->face_index & 0xFFFF));
    hb_blob_destroy(blob);
    // The subsetter's source: the embedded tables and nothing else, so
    // that it reads neither the character map nor the layout tables.
    for (hb_tag_t tag : kEmbeddedTables) {
        hb_blob_t* table = hb_face_reference_table(hb.face, tag);
        const unsigned length = hb_blob_get_length(table);
        if (length > 0) hb_face_builder_add_table(hb.outlines, tag, table);
        hb_blob_destroy(table);
        if (length == 0 && tag == HB_TAG('g', 'l', 'y', 'f')) return nullptr;
    }
    hb.font = hb_font_create(hb.face);
    hb_font_make_immutable(hb.font);
    const unsigned glyphs = hb_face_get_glyph_count(hb.face);
    if (glyphs != static_cast<unsigned>(face->num_glyphs) || hb_face_get_upem(hb.face) != face->units_per_EM)
        return nullptr;
    // The advances in font units (the font's scale is its em).
    std::vector<hb_codepoint_t> ids(glyphs);
    std::iota(ids.begin(), ids.end(), 0u);
    std::vector<hb_position_t> advances(glyphs);
    hb_font_get_glyph_h_advances(hb.font, glyphs, ids.data(), sizeof(hb_codepoint_t), advances.data(),
                                 sizeof(hb_position_t));
    font->advances_.assign(advances.begin(), advances.end());
    // The glyphs of the characters below U+0800, range by range of the
    // characters the font's map has.
    font->low_glyphs_.assign(0x800, 0);
    hb_set_t* mapped = hb_set_create();
    hb_face_collect_unicodes(hb.face, mapped);
    std::vector<hb_codepoint_t> chars(font->low_glyphs_.size()), found(chars.size());
    std::iota(chars.begin(), chars.end(), 0u);
    for (hb_codepoint_t first = HB_SET_VALUE_INVALID, last = HB_SET_VALUE_INVALID;
         hb_set_next_range(mapped, &first, &last) && first < chars.size();) {
        const unsigned end = std::min<unsigned>(last, static_cast<unsigned>(chars.size()) - 1) + 1;
        // (A call maps up to the first character without a glyph.)
        for (unsigned c = first; c < end; ++c)
            c += hb_font_get_nominal_glyphs(hb.font, end - c, chars.data() + c, sizeof(hb_codepoint_t),
                                            found.data() + c, sizeof(hb_codepoint_t));
    }
    hb_set_destroy(mapped);
    for (size_t c = 0; c < found.size(); ++c)
        if (found[c] < glyphs) font->low_glyphs_[c] = static_cast<std::uint16_t>(found[c]);
    return font;
}

std::uint16_t PdfFont::lookup(char32_t c) const {
    hb_codepoint_t glyph = 0;
    if (!hb_font_get_nominal_glyph(hb_->font, c, &glyph) || glyph >= advances_.size()) return 0;
    return static_cast<std::uint16_t>(glyph);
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
    // Every table of the source (the embedded ones) is kept.
    hb_set_clear(hb_subset_input_set(input, HB_SUBSET_SETS_DROP_TABLE_TAG));
    hb_face_t* subset = hb_subset_or_fail(hb_->outlines, input);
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

const PdfFont* Pdf_Font(PdfFace face) {
    static std::array<std::unique_ptr<PdfFont>, kPdfFaceCount> fonts;
    static std::array<std::once_flag, kPdfFaceCount> loaded;
    const auto i = static_cast<size_t>(face);
    if (i >= fonts.size()) return nullptr;
    std::call_once(loaded[i], [&] { fonts[i] = PdfFont::Load(face); });
    return fonts[i].get();
}
