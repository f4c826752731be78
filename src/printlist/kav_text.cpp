// The paragraph stream: the lowest writer of print text.

#include "printlist/kav_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>

#include "base/component_files.h"
#include "base/textfile.h"
#include "platform/codepage.h"
#include "platform/environment.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include "printlist/kav_layout.h"
#include "printlist/kav_render.h"

namespace {

// The single paragraph state behind the setters, the tab functions and KavText_Write.
// paragraph_state runs 0 untouched, 1 no paragraph open, 2 open at a line start, 3 open inside a
// line. Setters only change current_attrs; KavText_Write compares it with written_attrs and puts
// out an opening or change record when needed, and KavText_End_Paragraph closes and returns to 1.
// As there is one state, not one per stream, a paragraph has to be ended before text goes to
// another stream.
KavTextState g_state;

// Moves state 0 to 1 once and does nothing afterwards, so callers may run it on each entry without
// losing attributes already set.
void initialise_if_needed() {
    if (g_state.paragraph_state != 0) return;
    g_state.paragraph_state = 1;
    g_state.current_attrs = KavParagraphAttrs{};
    g_state.written_attrs = KavParagraphAttrs{};
    g_state.tab_count = 0;
    g_state.change_counter = 0;
    g_state.written_counter = 0;
}

// The flag word of an attribute record, computed from its values.
unsigned record_flags(const KavParagraphAttrs& a) {
    // Just these four bits are taken over from the caller; the others are derived, so the flag
    // word agrees with the optional lines that write_attrs puts out. A left indent of 1.5 with a
    // line factor of 1.2 gives 0x20 | 0x400 = 0x420.
    unsigned f = a.flags & (0x8u | 0x80u | 0x100u | 0x2000u);
    if (a.writer_1) f |= 0x1;
    if (a.writer_2) f |= 0x2;
    if (a.pending_space != 0.0) f |= 0x10;
    if (a.left_indent != 0.0 || a.right_indent != 0.0) f |= 0x20;
    if (a.tab_writer) f |= 0x40;
    if (a.int_pair[0] != 0 || a.int_pair[1] != 0) f |= 0x200;
    if (a.line_factor != 1.0) f |= 0x400;
    if (a.extra_length != 0.0) f |= 0x800;
    return f;
}

// The short record due at a change or at the close of the paragraph.
KavShortRecord due_short_record() {
    KavShortRecord r;
    // Space added while a paragraph is open belongs after the text already written, so it travels
    // in this record and not in the attributes that follow.
    if (g_state.current_attrs.pending_space != 0.0) {
        r.flags |= 0x1000;
        r.space_after = g_state.current_attrs.pending_space;
    }
    // 0x2000 comes from the attributes the finished text was written with, while 0x100 needs 0x80
    // both there and in the current ones. Calling this after written_attrs has been updated would
    // describe the wrong text.
    if (g_state.written_attrs.flags & 0x2000) r.flags |= 0x2000;
    if ((g_state.written_attrs.flags & 0x80) && (g_state.current_attrs.flags & 0x80)) r.flags |= 0x100;
    return r;
}

// Puts finished lines on the caller's stream through the platform's
// formatted print; -1 when that write failed.
int put_lines(KavStream* stream, std::string_view lines) {
    // The view need not end in a null character, so its length is passed as the precision.
    return VUR_STDIO_FCT.fprintf(stream, "%.*s", static_cast<int>(lines.size()), lines.data()) < 0 ? -1 : 0;
}

// Writes what `build` put into a scratch stream in one piece, so that a
// failed write leaves nothing half done on the writer's side.
template <class Build>
int write_whole(KavStream* stream, Build build) {
    if (!stream) return -1;
    KavStream scratch;
    // A negative result of the builder drops the scratch text before anything reaches the caller's
    // stream.
    if (build(&scratch) < 0) return -1;
    return put_lines(stream, scratch.Text());
}

// Writes one attribute record in fixed order: flag word, the two writers, font, space, indents,
// tabs, line factor, extra length, integer pair. The order is not that of the bits: 0x200 comes
// last. The callbacks report failure with 0, which becomes -1 here. The closing "-1" line is left
// to the caller.
int write_attrs(KavStream* s, const KavParagraphAttrs& a) {
    unsigned f = record_flags(a);
    s->Printf("0x%x\n", f);
    if (a.writer_1 && !a.writer_1(s, a.user_data)) return -1;
    if (a.writer_2 && !a.writer_2(s, a.user_data)) return -1;
    s->Printf("%d\n", a.font);
    if (f & 0x10) s->Printf("%d %.6g\n", KavText_Unit_Code(a.pending_space_unit), a.pending_space);
    if (f & 0x20)
        s->Printf("%d %.6g %d %.6g\n", KavText_Unit_Code(a.left_indent_unit), a.left_indent,
                  KavText_Unit_Code(a.right_indent_unit), a.right_indent);
    if ((f & 0x40) && !a.tab_writer(s, a.user_data)) return -1;
    if (f & 0x400) s->Printf("%.6g\n", a.line_factor);
    if (f & 0x800) s->Printf("%d %.6g\n", KavText_Unit_Code(a.extra_length_unit), a.extra_length);
    if (f & 0x200) s->Printf("%d %d\n", a.int_pair[0], a.int_pair[1]);
    return 0;
}

// The space line depends on bit 0x1000 alone, so a space_after without that bit is not written.
// Its unit code is fixed at 2.
void write_short(KavStream* s, KavShortRecord r) {
    s->Printf("0x%x\n", r.flags);
    if (r.flags & 0x1000) s->Printf("%d %.6g\n", 2, r.space_after);
}

// Puts font, indents and tabs back to their defaults, so settings do not carry over into the next
// paragraph. written_attrs may stay stale, because the next opening record overwrites it.
void reset_after_close() {
    ++g_state.change_counter;
    g_state.current_attrs = KavParagraphAttrs{};
    g_state.tab_count = 0;
    g_state.paragraph_state = 1;
}

}  // namespace

KavTextState& Kav_Text_State() { return g_state; }

void KavText_Reset_State() { g_state = KavTextState{}; }

// Bit 2 wins over bit 1, and anything without either gives 4: 3 becomes 2, 0 becomes 4.
int KavText_Unit_Code(int unit_bits) {
    if (unit_bits & 2) return 2;
    if (unit_bits & 1) return 1;
    return 4;
}

// Does not close an open paragraph. The raised counter makes the next KavText_Write put out a
// change record even if the attributes equal the written ones, since cleared tabs do not show in
// that comparison. Space still pending is dropped.
KavParagraphAttrs KavText_Reset_Paragraph() {
    initialise_if_needed();
    g_state.current_attrs = KavParagraphAttrs{};
    g_state.tab_count = 0;
    ++g_state.change_counter;
    return g_state.current_attrs;
}

// This and the setters below write nothing themselves; a new value reaches the stream with the
// next KavText_Write.
void KavText_Set_Font(int font) { initialise_if_needed(); g_state.current_attrs.font = font; }
int KavText_Get_Font() { initialise_if_needed(); return g_state.current_attrs.font; }
// Adds up until the next record takes it: 0.5 and then 0.25 give 0.75. Before a paragraph is
// opened it goes into the opening attributes, afterwards into the short record.
void KavText_Add_Space(double cm) { initialise_if_needed(); g_state.current_attrs.pending_space += cm; }
void KavText_Set_Left_Indent(double x) { initialise_if_needed(); g_state.current_attrs.left_indent = x; }
double KavText_Get_Left_Indent() { initialise_if_needed(); return g_state.current_attrs.left_indent; }
void KavText_Set_Right_Indent(double x) { initialise_if_needed(); g_state.current_attrs.right_indent = x; }
void KavText_Set_Extra_Length(double x) { initialise_if_needed(); g_state.current_attrs.extra_length = x; }
void KavText_Set_Line_Factor(double x) { initialise_if_needed(); g_state.current_attrs.line_factor = x; }

void KavText_Set_Flags(unsigned bits) {
    initialise_if_needed();
    auto& f = g_state.current_attrs.flags;
    // Replaces the bits 0x8, 0x80 and 0x100 as a group and leaves the others: 0x2008 with bits
    // 0x80 becomes 0x2080. Passing 0 therefore clears all three but keeps 0x2000.
    f = (f & ~0x188u) | (bits & 0x188u);
}

// KavText_Set_Flags cannot take this bit away again; it goes when the attributes are reset or the
// paragraph ends.
void KavText_Set_Paragraph_Flag() { initialise_if_needed(); g_state.current_attrs.flags |= 0x2000; }

void KavText_Set_Tabs(int common_unit, std::span<const int> units, std::span<const double> positions) {
    if (positions.empty()) {
        // No tabs before and none now is no change, so no record is provoked.
        if (g_state.tab_count == 0) return;
        g_state.tab_count = 0;
    } else {
        // Positions beyond KAV_MAX_TABS are dropped, as the state holds fixed arrays.
        size_t n = std::min<size_t>(positions.size(), KAV_MAX_TABS);
        for (size_t i = 0; i < n; ++i) {
            g_state.tab_positions[i] = positions[i];
            g_state.tab_units[i] = i < units.size() ? units[i] : common_unit;
        }
        g_state.tab_count = static_cast<int>(n);
    }
    // The writer is set even for an emptied list, so that the next record carries an explicit list
    // of length 0.
    g_state.current_attrs.tab_writer = KavText_Tab_Writer;
    // Tab positions lie outside the attribute record, so comparing attributes cannot notice a new
    // position. The counter is what tells KavText_Write of it.
    ++g_state.change_counter;
}

void KavText_Set_Regular_Tab(int unit, double spacing) {
    if (spacing <= 0.0) {
        KavText_Set_Tabs(unit, {}, {});
        return;
    }
    // A count of -1 marks regular tabs; slot 0 then holds the unit and the spacing instead of a
    // position.
    g_state.tab_count = -1;
    g_state.tab_units[0] = unit;
    g_state.tab_positions[0] = spacing;
    g_state.current_attrs.tab_writer = KavText_Tab_Writer;
    ++g_state.change_counter;
}

// Leaves tab_writer in place, so an attribute record written afterwards states the empty list.
void KavText_Clear_Tabs() {
    if (g_state.tab_count == 0) return;
    g_state.tab_count = 0;
    ++g_state.change_counter;
}

// Returns 1 for success and 0 for failure, as a tab_writer must, unlike the 0 and -1 of the record
// writers. Units missing at the end fall back to common_unit. Positions 2 and 4.5 in unit 2 give
// the lines "0x0 2", "2 2" and "2 4.5".
int KavText_Write_Tab_List(KavStream* stream, int common_unit, std::span<const int> units,
                           std::span<const double> positions) {
    if (!stream) return 0;
    int r = write_whole(stream, [&](KavStream* s) {
        s->Printf("0x%x %d\n", 0, static_cast<int>(positions.size()));
        for (size_t i = 0; i < positions.size(); ++i)
            s->Printf("%d %.6g\n", KavText_Unit_Code(i < units.size() ? units[i] : common_unit), positions[i]);
        return 0;
    });
    return r < 0 ? 0 : 1;
}

int KavText_Write_Regular_Tab(KavStream* stream, int unit, double spacing) {
    if (!stream) return 0;
    int r = write_whole(stream, [&](KavStream* s) {
        // The leading word tells the two forms apart: 0x2 for a regular spacing, 0x0 with a count
        // for a list.
        s->Printf("0x%x\n", 2);
        s->Printf("%d %.6g\n", KavText_Unit_Code(unit), spacing);
        return 0;
    });
    return r < 0 ? 0 : 1;
}

// Takes the tabs from the shared state and not from the attribute record being written. A record
// passed in by a caller with this writer thus gets the tabs valid at the moment of writing.
int KavText_Tab_Writer(KavStream* stream, void*) {
    if (g_state.tab_count == -1)
        return KavText_Write_Regular_Tab(stream, g_state.tab_units[0], g_state.tab_positions[0]);
    // The clamp keeps both spans inside the fixed arrays whatever the count holds.
    size_t n = static_cast<size_t>(std::clamp(g_state.tab_count, 0, KAV_MAX_TABS));
    return KavText_Write_Tab_List(stream, 0, std::span<const int>(g_state.tab_units.data(), n),
                                  std::span<const double>(g_state.tab_positions.data(), n));
}

// Null attributes stand for the defaults. Neither the paragraph state nor the written attributes
// are updated, and the record stays without its "-1" line, which KavText_Write_End_Group supplies.
int KavText_Write_Paragraph_Attrs(KavStream* stream, const KavParagraphAttrs* attrs, bool open) {
    KavParagraphAttrs defaults;
    const KavParagraphAttrs& a = attrs ? *attrs : defaults;
    return write_whole(stream, [&](KavStream* s) {
        if (open) s->Printf("\n#SHOWPARA\n");
        return write_attrs(s, a);
    });
}

int KavText_Open_Paragraph_Record(KavStream* stream, const KavParagraphAttrs* attrs) {
    return KavText_Write_Paragraph_Attrs(stream, attrs, true);
}

int KavText_Write_Attr_Change(KavStream* stream, KavShortRecord record, bool closing) {
    // Bit 0x4 announces that an attribute record follows. A closing record clears it and ends with
    // "-1"; otherwise the caller has to write the attributes and the end line next. Bit 0x1000 is
    // taken as given.
    if (closing) record.flags &= ~0x4u;
    else record.flags |= 0x4u;
    return write_whole(stream, [&](KavStream* s) {
        write_short(s, record);
        if (closing) s->Printf("-1\n");
        return 0;
    });
}

int KavText_Write_Change(KavStream* stream, KavShortRecord record, const KavParagraphAttrs* attrs) {
    record.flags |= 0x4;
    // Here 0x1000 follows from the space itself, so a caller's stale bit cannot produce or
    // suppress the space line. The end line is again left to the caller.
    if (record.space_after != 0.0) record.flags |= 0x1000;
    else record.flags &= ~0x1000u;
    KavParagraphAttrs defaults;
    const KavParagraphAttrs& a = attrs ? *attrs : defaults;
    return write_whole(stream, [&](KavStream* s) {
        write_short(s, record);
        return write_attrs(s, a);
    });
}

int KavText_Write_Close_Record(KavStream* stream, KavShortRecord record) {
    return KavText_Write_Attr_Change(stream, record, true);
}

int KavText_Write_End_Group(KavStream* stream) {
    if (!stream) return -1;
    return put_lines(stream, "-1\n");
}

int KavText_Write_End_Of_Text(KavStream* stream) {
    if (!stream) return -1;
    return put_lines(stream, "#END_OF_TEXT\n");
}

// Writes text into the current paragraph, opening it or changing its attributes first where
// needed. Text of 1000 characters or more is refused whole, before any state changes. Empty text
// still puts out a due opening or change record, but no text line.
int KavText_Write(KavStream* stream, std::string_view text) {
    if (!stream || text.size() >= 1000) return -1;
    initialise_if_needed();
    auto& st = g_state;
    if (st.paragraph_state == 1) {
        int r = write_whole(stream, [&](KavStream* s) {
            s->Printf("\n#SHOWPARA\n");
            if (write_attrs(s, st.current_attrs) < 0) return -1;
            s->Printf("-1\n");
            return 0;
        });
        if (r < 0) return -1;
        // The space has just gone out with the opening record; left in place it would be written a
        // second time at the next change or at the close.
        st.current_attrs.pending_space = 0.0;
        st.written_attrs = st.current_attrs;
        st.change_counter = 0;
        st.written_counter = 0;
        st.paragraph_state = 2;
    } else if (st.paragraph_state == 2 || st.paragraph_state == 3) {
        if (!(st.written_attrs == st.current_attrs) || st.change_counter != st.written_counter) {
            KavShortRecord rec = due_short_record();
            rec.flags |= 0x4;
            KavParagraphAttrs next = st.current_attrs;
            // The space is already in the short record, so the attributes behind it must not
            // repeat it.
            next.pending_space = 0.0;
            bool mid_line = st.paragraph_state == 3;
            int r = write_whole(stream, [&](KavStream* s) {
                // Ends the unfinished text line, because the end mark has to start a line of its
                // own.
                if (mid_line) s->Printf("\n");
                s->Printf("#END_OF_TEXT\n");
                write_short(s, rec);
                if (write_attrs(s, next) < 0) return -1;
                s->Printf("-1\n");
                return 0;
            });
            if (r < 0) return -1;
            // The state moves on only after the whole change went out; after a failure the same
            // change is still due at the next call.
            st.paragraph_state = 2;
            st.current_attrs.pending_space = 0.0;
            st.written_attrs = st.current_attrs;
            st.written_counter = st.change_counter;
        }
    } else {
        return -1;
    }
    if (text.empty()) return 0;
    // Text lines: one blank, the piece, and the line end when the piece has one.
    std::string out;
    int state = st.paragraph_state;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t nl = text.find('\n', pos);
        std::string_view piece = text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
        // A blank goes in front of each new line but not before the continuation of an open one.
        // This also keeps text beginning with "#" distinct from the control lines. At a line start
        // "ab\ncd" gives " ab\n cd" and leaves state 3; a following "ef\n" is appended without a
        // blank and leaves state 2.
        if (state != 3) out.push_back(' ');
        state = 3;
        out.append(piece);
        if (nl == std::string_view::npos) break;
        out.push_back('\n');
        state = 2;
        pos = nl + 1;
    }
    if (put_lines(stream, out) < 0) return -1;
    st.paragraph_state = state;
    return 0;
}

// The limit of KavText_Write applies to the formatted result, not to the format.
int KavText_Printf(KavStream* stream, const char* format, ...) {
    if (!stream) return -1;
    std::va_list args;
    va_start(args, format);
    std::string text = Kav_VFormat(format, args);
    va_end(args);
    return KavText_Write(stream, text);
}

// Returns -1 when no paragraph is open or the write fails, but resets the attributes in either
// case. Settings made before this call and not yet used by a write are therefore lost.
int KavText_End_Paragraph(KavStream* stream) {
    initialise_if_needed();
    auto& st = g_state;
    int result = -1;
    if (stream && (st.paragraph_state == 2 || st.paragraph_state == 3)) {
        // Bit 0x4 stays unset here, which marks the record as a close and not as a change.
        KavShortRecord rec = due_short_record();
        bool mid_line = st.paragraph_state == 3;
        result = write_whole(stream, [&](KavStream* s) {
            if (mid_line) s->Printf("\n");
            s->Printf("#END_OF_TEXT\n");
            write_short(s, rec);
            s->Printf("-1\n");
            return 0;
        });
    }
    reset_after_close();
    return result;
}

// A missing title or footer writer is replaced by a "0 0 0" line, so both places stay filled. The
// block remains open until KavText_End_Graphic writes its closing 0.
int KavText_Begin_Graphic(KavStream* stream, const KavGraphicHeader* header) {
    KavGraphicHeader defaults;
    const KavGraphicHeader& h = header ? *header : defaults;
    return write_whole(stream, [&](KavStream* s) {
        s->Printf("\n\n#SHOWGRAFIC\n");
        if (h.title_writer) {
            if (!h.title_writer(s, h.user_data)) return -1;
        } else {
            s->Printf("0 0 0\n");
        }
        if (h.footer_writer) {
            if (!h.footer_writer(s, h.user_data)) return -1;
        } else {
            s->Printf("0 0 0\n");
        }
        // The flags are put in front of the mode only when there are some, with -999 marking them:
        // flags 0x10000 with mode 3 start the line as "-999 65536 3", without flags it is just
        // "3".
        if (h.flags != 0) s->Printf("-999 %d ", h.flags);
        s->Printf("%d\n", h.mode);
        if (h.flags & 0x10000)
            s->Printf("%.6g %.6g %.6g %.6g\n", h.second_box[0], h.second_box[1], h.second_box[2], h.second_box[3]);
        s->Printf("%.6g %.6g %.6g %.6g\n", h.extent[0], h.extent[1], h.extent[2], h.extent[3]);
        if (h.mode == 3) s->Printf("%.6g\n", h.mode_value);
        return 0;
    });
}

int KavText_End_Graphic(KavStream* stream) {
    if (!stream) return -1;
    return put_lines(stream, "0\n\n");
}

namespace {
// Pictures embedded byte by byte are bounded: a print file is not the place
// for anything larger.
constexpr std::streamsize kMaxEmbeddedBytes = 16 * 1024 * 1024;
}  // namespace

int KavText_Embed_Picture(KavStream* stream, double width, double height, const char* path,
                          const KavPictureOptions* options) {
    if (!stream || !path) return -1;
    KavPictureOptions defaults;
    const KavPictureOptions& o = options ? *options : defaults;
    std::string bytes;
    // The picture is read before any output, so an unreadable or too large file leaves the stream
    // untouched.
    if (o.flags & 0x1000) {
        // The size is checked before the picture is read.
        if (Read_File_Bounded(path, static_cast<std::size_t>(kMaxEmbeddedBytes), bytes) != BoundedRead::Ok) return -1;
    }
    return write_whole(stream, [&](KavStream* s) {
        s->Printf("75 %d %.6g %.6g", o.flags, width, height);
        // Each optional group appears only with its flag bits, so the number of values on this
        // line depends on o.flags.
        if (o.flags & 0x30) s->Printf(" %d", o.value);
        if (o.flags & 0x1) s->Printf(" %.6g %.6g", o.pair_1[0], o.pair_1[1]);
        if (o.flags & 0xE) s->Printf(" %.6g %.6g", o.pair_2[0], o.pair_2[1]);
        std::string shown = path;
        // An embedded picture names just its extension, since the bytes follow: "plan.png" is
        // shown as ".png", and a name without a dot as empty text.
        if (o.flags & 0x1000) {
            size_t dot = shown.rfind('.');
            shown = dot == std::string::npos ? std::string() : shown.substr(dot);
        }
        s->Printf(" %c%s%c\n", QUOTE_OPEN, Quotable_Text(shown, -1).c_str(), QUOTE_CLOSE);
        if (o.flags & 0x1000) {
            s->Printf("{");
            for (size_t i = 0; i < bytes.size(); ++i) {
                // Without the cast a byte from 0x80 up could be sign-extended and print eight
                // digits instead of two. A line break after 64 bytes keeps lines at 128 digits.
                s->Printf("%.2x", static_cast<unsigned char>(bytes[i]));
                if ((i + 1) % 64 == 0) s->Printf("\n");
            }
            s->Printf("}\n");
        }
        return 0;
    });
}

int KavText_Write_Picture_Info(KavStream* stream, const KavPictureInfo* info) {
    KavPictureInfo defaults;
    const KavPictureInfo& i = info ? *info : defaults;
    return write_whole(stream, [&](KavStream* s) {
        s->Printf("KAV_GRAPHIC_Picture_Info\n");
        // The name is cut to 20 characters, the longest that KavText_Read_Picture_Info_Text
        // accepts.
        s->Printf("%c%s%c\n", QUOTE_OPEN, Quotable_Text(i.format_name.substr(0, 20), -1).c_str(),
                  QUOTE_CLOSE);
        s->Printf("%d %d\n", i.width, i.height);
        s->Printf("%d\n", i.resolution);
        s->Printf("%.4f %.4f\n", i.size_x, i.size_y);
        return 0;
    });
}

// Returns 1 only when the whole block could be read; otherwise *info holds the defaults, never a
// partly filled record.
int KavText_Read_Picture_Info_Text(std::string_view text, KavPictureInfo* info) {
    if (!info) return 0;
    *info = KavPictureInfo{};
    std::string t(text);
    std::istringstream in(t);
    // The classic locale fixes the decimal point, whatever locale the program has set.
    in.imbue(std::locale::classic());
    std::string word;
    if (!(in >> word) || word != "KAV_GRAPHIC_Picture_Info") return 0;
    size_t open = t.find(QUOTE_OPEN);
    if (open == std::string::npos) return 0;
    size_t close = t.find(QUOTE_CLOSE, open + 1);
    if (close == std::string::npos || close - open - 1 > 20) return 0;
    KavPictureInfo r;
    r.format_name = t.substr(open + 1, close - open - 1);
    // Reading resumes behind the closing quote, because a format name containing blanks would
    // upset word-by-word extraction.
    std::istringstream rest(t.substr(close + 1));
    rest.imbue(std::locale::classic());
    if (!(rest >> r.width >> r.height >> r.resolution >> r.size_x >> r.size_y)) return 0;
    *info = r;
    return 1;
}

int KavText_Read_Picture_Info(const std::string& path, KavPictureInfo* info) {
    if (info) *info = KavPictureInfo{};
    std::ifstream in(path, std::ios::binary);
    if (!in) return 0;
    std::string text;
    char buffer[4096];
    in.read(buffer, sizeof buffer);  // the block is a few lines; more is not read
    // A file shorter than the buffer sets the fail state, so the count of bytes read decides and
    // not the stream's state.
    text.assign(buffer, static_cast<size_t>(in.gcount()));
    return KavText_Read_Picture_Info_Text(text, info);
}

int KavText_Get_Picture_Info(const char* picture, KavPictureInfo* info) {
    if (info) *info = KavPictureInfo{};
    if (!picture) return 0;
    // The picture-information tool of the environment is not part of this
    // program; the defaults stay.
    Platform_Log("mauterix: das Werkzeug ist hier nicht verf\xC3\xBC" "gbar");
    return 0;
}

namespace {



}  // namespace

void KavText_Show_Table_File(const std::string& path, const char* title) {
    std::unique_ptr<KavTable> table = readKAVTableFromFILE(path);
    if (!table) {
        PrintMessage("Fehler beim Anzeigen der Tabelle \"%s\"", title ? title : "");
        return;
    }
    KAVTablePropSheet(title, 0, table.get(), {});
    // The sheet works on the table through a plain pointer, so the table is released only after
    // the sheet has returned.
    deleteKAVTable(table);
}

namespace {
// Wraps plain text in a minimal table block. Each line loses a trailing carriage return and gains
// a leading blank, so a text line "#END_OF_TEXT" cannot end the block early. "a\r\nb" becomes "
// a\n b\n"; a final line end adds no extra empty row.
std::string one_table(std::string_view text) {
    std::string out = "#SHOWTABLE\n0 0 0\n0 0 -1 -1\n";
    size_t pos = 0;
    while (pos < text.size()) {
        size_t nl = text.find('\n', pos);
        std::string_view line = text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        out += ' ';
        out += line;
        out += '\n';
        if (nl == std::string_view::npos) break;
        pos = nl + 1;
    }
    out += "#END_OF_TEXT\n";
    return out;
}
}  // namespace

void KavText_Show_File(const std::string& path, const char* title) {
    // A text file shown as a table: none above the print file's size limit.
    constexpr std::size_t kMaxShownBytes = 64u * 1024u * 1024u;
    std::string text;
    if (Read_File_Bounded(path, kMaxShownBytes, text) != BoundedRead::Ok) {
        PrintMessage("Fehler beim Anzeigen der Datei %s", path.c_str());
        return;
    }
    std::optional<std::string> name = Make_Temp_Filename();
    if (!name || !Kav_Save_File_Atomic(*name, one_table(text))) {
        PrintMessage("Fehler beim Anzeigen der Datei %s", path.c_str());
        return;
    }
    KavText_Show_Table_File(*name, title);
    // The temporary file is needed until the table has been read from it, so it goes last.
    std::remove(name->c_str());
}

void KavText_Show_Text(std::string_view text, const char* title) {
    std::optional<std::string> name = Make_Temp_Filename();
    if (!name || !Kav_Save_File_Atomic(*name, one_table(text))) {
        PrintMessage("Fehler beim Anzeigen des Textes \"%s\"", title ? title : "");
        return;
    }
    KavText_Show_Table_File(*name, title);
}

// Compares in float precision, so differences that only a double can hold count as equal: 1.0 and
// 1.00000001 give the sign for equality. KavText_Relation_Sign_Ge differs only in that sign.
// Values that do not compare, such as NaN, also end there.
const char* KavText_Relation_Sign_Le(double a, double b) {
    float fa = static_cast<float>(a), fb = static_cast<float>(b);
    if (fa < fb) return "<";
    if (fa > fb) return ">";
    return "\xF3";
}

const char* KavText_Relation_Sign_Ge(double a, double b) {
    float fa = static_cast<float>(a), fb = static_cast<float>(b);
    if (fa > fb) return ">";
    if (fa < fb) return "<";
    return "\xF2";
}

// All calls share one buffer, so two results cannot be used in the same expression; copy the first
// before asking for the second. A result of 100 characters or more is answered as empty text, not
// cut.
const char* KavText_Format(const char* format, ...) {
    static std::string formatted;   // the text answered, valid until the next call
    std::va_list args;
    va_start(args, format);
    formatted = Kav_VFormat(format, args);
    va_end(args);
    if (formatted.size() >= 100) formatted.clear();
    return formatted.c_str();
}

namespace {
// Converts one CP850 byte. The codes 0x0F, 0x14 and 0x15 have to be tested before the range below
// 0x80, which passes unchanged. Line-drawing characters have no CP1252 counterpart and are
// imitated: horizontals by "-", verticals by a broken bar, shades and blocks by "_", corners and
// junctions by "+".
char to_cp1252(unsigned char c) {
    if (c == 0xFF) return ' ';
    if (c == 0x0F) return '\xA4';
    if (c == 0x14) return '\xB6';
    if (c == 0x15) return '\xA7';
    if (c < 0x80) return static_cast<char>(c);
    std::string utf8 = To_Utf8(std::string(1, static_cast<char>(c)), CodePage::CP850);
    // Box drawing and block characters (U+2500..U+25A0).
    if (utf8.size() == 3 && static_cast<unsigned char>(utf8[0]) == 0xE2 &&
        (static_cast<unsigned char>(utf8[1]) == 0x94 || static_cast<unsigned char>(utf8[1]) == 0x95 ||
         static_cast<unsigned char>(utf8[1]) == 0x96)) {
        switch (c) {
            case 0xC4: case 0xCD: return '-';
            case 0xB3: case 0xBA: return '\xA6';
            case 0xB0: case 0xB1: case 0xB2: case 0xDB: case 0xDC: case 0xDF: case 0xFE: return '_';
            default: return '+';
        }
    }
    std::string b = From_Utf8(utf8, CodePage::CP1252);
    // A character that CP1252 cannot hold in one byte becomes a question mark, so the text keeps
    // its length.
    return b.size() == 1 ? b[0] : '?';
}
}  // namespace

// Removes escape codes, converts to CP1252, or both. Stripping comes first, as it looks for
// KAV_ESCAPE in the unconverted bytes. A code is the escape with one character, or with a group in
// braces: escape "{12}" between "ab" and "c" leaves "abc".
void KavText_Strip_Codes(std::string& text, bool strip, bool convert) {
    if (strip) {
        std::string out;
        out.reserve(text.size());
        for (size_t i = 0; i < text.size(); ++i) {
            if (text[i] != KAV_ESCAPE) {
                out.push_back(text[i]);
                continue;
            }
            // An escape as the last character has nothing to go with it and is dropped.
            if (i + 1 >= text.size()) break;
            if (text[i + 1] == '{') {
                size_t close = text.find('}', i + 2);
                size_t nl = text.find('\n', i + 2);
                // A brace on a later line does not close the group; otherwise an unclosed group
                // would swallow whole lines.
                if (close != std::string::npos && (nl == std::string::npos || close < nl)) {
                    i = close;
                } else {
                    // An unclosed group ends before the line end, which stays.
                    if (nl == std::string::npos) break;
                    // The loop's increment then lands on the line end, which is copied as ordinary
                    // text.
                    i = nl - 1;
                }
            } else {
                ++i;
            }
        }
        text = std::move(out);
    }
    if (convert)
        for (char& c : text) c = to_cp1252(static_cast<unsigned char>(c));
}
