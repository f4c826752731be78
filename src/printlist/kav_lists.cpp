// Symbol legend, column lists, literature list and message lists.
#include <algorithm>
#include <cmath>
#include <cstdarg>

#include "printlist/kav_layout.h"
#include "printlist/kav_plot.h"
#include "printlist/kav_text.h"
#include "printlist/kav_writer.h"

namespace {

// Collects symbols, literature references and messages in the shared writer state and prints them
// later into the print stream. Legend tables and message lists of kind 2 or 3 share one column
// mechanism: a Begin call sets the tab stops, write_cell sends one cell at a time and wraps after
// the last column, and ending the paragraph resets the columns. Other output goes out as small
// text or as #SHOWTABLE blocks. A message list has to be opened before texts are added, and
// printing closes it. There is one column state, so a second Begin replaces the list that is still
// open.
constexpr size_t kMaxSymbols = 75;
constexpr size_t kMaxLiterature = 20;
constexpr size_t kMaxSlots = 100;

KavWriterState& w() { return Kav_Writer_State(); }

// Limits are counted in bytes, so inline format codes use up room as well as printed characters.
std::string cut(std::string s, size_t n) {
    if (s.size() > n) s.resize(n);
    return s;
}

// Returns the 1-based position of the new entry, or 0 when the symbol is already listed or the
// legend is full. The comparison uses the shortened symbol, so two symbols that agree in their
// first 25 bytes count as one and the first description stays.
int add_symbol(const std::string& symbol, const std::string& description_format, const std::string& description) {
    auto& legend = w().legend;
    std::string sym = cut(symbol, 25);
    for (const auto& e : legend)
        if (e.symbol == sym) return 0;
    if (legend.size() >= kMaxSymbols) return 0;
    KavLegendEntry e;
    e.symbol = sym;
    e.description = cut(description_format, 200);
    // The run-in legend prints this ready-made line; the table form prints symbol and description
    // as separate cells instead.
    e.line = cut(sym + "\xCE" "r - " + description + "\xCE" "r", 235);
    legend.push_back(std::move(e));
    return static_cast<int>(legend.size());
}

// Leaves legend_font alone, so a chosen font outlives the list.
void reset_columns() {
    auto& s = w();
    s.columns = 0;
    s.column_index = -1;
    s.list_open = false;
    s.close_pending = false;
    s.first_tab_skipped = false;
    s.column_positions.clear();
}

// Installs the tab stops of the open list.
void install_column_tabs() {
    auto& s = w();
    KavText_Set_Font(s.legend_font);
    std::vector<double> stops = s.column_positions;
    // A first column at position 0 is written without a leading tab, so its stop has to go.
    // Positions 0 and 8 leave the single stop 8, and the first tab of the row then leads to the
    // second column.
    if (s.first_tab_skipped && !stops.empty()) stops.erase(stops.begin());
    KavText_Set_Tabs(2, {}, stops);
}

// Writes one cell and moves to the next column; without an open list the cell is dropped. With
// columns at 0 and 8 the cells a and b go out as plain a, then as the tab code, b and a line end,
// after which the index is back at 0.
void write_cell(KavStream* stream, const std::string& cell) {
    auto& s = w();
    if (!s.list_open) return;
    // Kav_Begin_Columns has no stream with which to end the old paragraph, so the change of tab
    // stops waits for the first cell of the new list.
    if (s.close_pending) {
        // The previous list's paragraph ends; the new list keeps its columns.
        KavText_End_Paragraph(stream);
        s.close_pending = false;
        install_column_tabs();
    }
    KavText_Set_Font(s.legend_font);
    if (s.column_index < 0) s.column_index = 0;
    std::string text = cell;
    if (s.column_index == s.columns - 1) text += "\n";
    if (!(s.column_index == 0 && s.first_tab_skipped)) text = "\xCE" "t" + text;
    KavText_Write(stream, text.substr(0, 999));
    s.column_index += 1;
    if (s.column_index >= s.columns) s.column_index = 0;
}

std::string list_vformat(const char* format, std::va_list args) { return cut(Kav_VFormat(format, args), 255); }

// List numbers run from 0 to 10, so message_lists needs at least eleven entries. Other numbers
// give null, which the callers test before use.
KavMessageList* message_list(int list) {
    if (list < 0 || list > 10) return nullptr;
    return &w().message_lists[static_cast<size_t>(list)];
}

// The empty string counts as blank too, because the search finds nothing in it. A line end does
// not, so a text holding one is a message.
bool blank_slot(const std::string& s) { return s.find_first_not_of(' ') == std::string::npos; }

}  // namespace

// ---- Legend ----

void Kav_Clear_Symbols() {
    w().legend.clear();
    w().legend_mark = 0;
}

int Kav_Add_Symbol(const char* symbol, const char* description_format, ...) {
    if (!symbol || !description_format) return 0;
    std::va_list args;
    va_start(args, description_format);
    std::string description = Kav_VFormat(description_format, args);
    va_end(args);
    return add_symbol(symbol, description_format, description);
}

// The value is formatted into the symbol; the description is stored as passed, without formatting.
int Kav_Add_Symbol_Fmt(const char* symbol_format, const char* description, double value) {
    if (!symbol_format || !description) return 0;
    return add_symbol(Kav_Format_String(symbol_format, value), description, description);
}

// The reference enters the literature list first and its number is formatted into the description,
// so the legend cites the number that Kav_Print_Literature prints. It also fills the symbol
// format. The number is 0 when the literature list is full, and the reference stays listed even if
// the symbol is refused as a duplicate.
int Kav_Add_Symbol_With_Literature(const char* symbol_format, const char* description_format, const char* reference) {
    if (!symbol_format || !description_format || !reference) return 0;
    int number = Kav_Add_Literature(reference);
    std::string description = Kav_Format_String(description_format, number);
    return add_symbol(Kav_Format_String(symbol_format, reference), description, description);
}

int Kav_Add_Symbol_With_Literature_Value(const char* symbol_format, const char* description_format, double value,
                                         const char* reference) {
    if (!symbol_format || !description_format || !reference) return 0;
    int number = Kav_Add_Literature(reference);
    std::string description = Kav_Format_String(description_format, number);
    return add_symbol(Kav_Format_String(symbol_format, value), description, description);
}

int Kav_Symbol_Count() { return static_cast<int>(w().legend.size()); }
void Kav_Mark_Symbols() { w().legend_mark = Kav_Symbol_Count(); }
// Can only shorten the legend. With the mark at 3 and five symbols the first three stay; a legend
// already at or below the mark is left as it is.
void Kav_Reset_Symbols_To_Mark() {
    if (w().legend_mark < Kav_Symbol_Count()) w().legend.resize(static_cast<size_t>(w().legend_mark));
}
// A negative n counts as 0, and an n above the number of symbols empties the legend.
void Kav_Drop_Symbols(int n) {
    int keep = std::max(0, Kav_Symbol_Count() - std::max(n, 0));
    w().legend.resize(static_cast<size_t>(keep));
}

// Mode 0 packs the entries into run-in lines, other modes print a two-column table. With the
// legend switched off, just a gap of 0.19 is written, while an empty legend writes nothing.
void Kav_Print_Symbol_Legend(KavStream* stream, int mode) {
    if (!stream) return;
    auto& s = w();
    if (!s.legend_on) {
        KAV_setYPositionCM(stream, 1, 0.19);
        return;
    }
    if (s.legend.empty()) return;
    if (mode == 0) {
        double width = s.text_width > 0 ? s.text_width : 17.0;
        // A full text width holds 160 characters, and the left margin takes its share away. Width
        // 17 with a margin of 1.7 gives 15.3 * 160 / 17 = 144 characters.
        int per_line = static_cast<int>(std::lround((width - s.left_margin) * 160.0 / width));
        std::vector<std::string> lines;
        std::string line;
        int running = 0;
        for (const auto& e : s.legend) {
            int len = static_cast<int>(e.line.size()) + 4;
            // An entry that would pass the line starts the next one, so that
            // the cut at 159 characters never takes part of an entry.
            if (!line.empty() && running + len > per_line) {
                lines.push_back(line);
                line.clear();
                running = 0;
            }
            line += e.line + "     ";
            running += len;
        }
        if (!line.empty()) lines.push_back(line);
        for (auto& l : lines) {
            // Each line ends in the five spaces added after its last entry, so three can be taken
            // off without a length check and two remain.
            l.resize(l.size() - 3);
            if (l.size() > 159) l.resize(159);
            // The line is passed as an argument and not as the format, so a percent sign in a
            // description is printed as it stands.
            Kav_Text_Small(stream, "%s", l.c_str());
            KAV_setYPositionCM(stream, 1, 0.4);
        }
        return;
    }
    // The widest symbol in printed characters sets the second column: a symbol of 6 characters
    // puts the descriptions at 7. Format codes do not count here, unlike in the run-in form.
    int widest = 0;
    for (const auto& e : s.legend) widest = std::max(widest, MT_String_Length(e.symbol));
    // This choice replaces the font set through Kav_Set_Legend_Font and stays in force after the
    // legend.
    s.legend_font = 3;
    Kav_Begin_Columns2(0, widest + 1);
    for (const auto& e : s.legend) {
        Kav_Column_Text(stream, "%s", e.symbol.c_str());
        Kav_Column_Text(stream, "%s", e.description.c_str());
    }
    Kav_End_Columns(stream);
}

void Kav_Print_Symbol_Runin(KavStream* stream) { Kav_Print_Symbol_Legend(stream, 0); }
void Kav_Print_Symbol_Table(KavStream* stream) { Kav_Print_Symbol_Legend(stream, 1); }

// ---- Column lists ----

void Kav_Set_Legend_Font(int font) { w().legend_font = font; }
int Kav_Get_Legend_Font() { return w().legend_font; }

// Takes up to KAV_MAX_TABS positions and ignores an empty span. If a list is still open, the new
// columns apply at once to the cell count, but their tab stops are installed by the next
// write_cell.
void Kav_Begin_Columns(std::span<const double> positions) {
    auto& s = w();
    if (positions.empty()) return;
    bool was_open = s.list_open;
    s.columns = static_cast<int>(std::min<size_t>(positions.size(), KAV_MAX_TABS));
    s.column_positions.assign(positions.begin(), positions.begin() + s.columns);
    // Compared at two decimals, so a tiny offset from 0 still counts as the left edge.
    s.first_tab_skipped = Round_To_Decimals(positions[0], 2) == 0.0;
    s.close_pending = was_open;
    s.list_open = true;
    s.column_index = 0;
    if (!was_open) install_column_tabs();
}

void Kav_Begin_Columns2(double p1, double p2) {
    const double p[2] = {p1, p2};
    Kav_Begin_Columns(p);
}

void Kav_Begin_Columns3(double p1, double p2, double p3) {
    const double p[3] = {p1, p2, p3};
    Kav_Begin_Columns(p);
}

void Kav_Column_Text(KavStream* stream, const char* format, ...) {
    if (!w().list_open) return;
    std::va_list args;
    va_start(args, format);
    std::string cell = list_vformat(format, args);
    va_end(args);
    write_cell(stream, cell);
}

// A null cell is written as an empty one, since leaving it out would shift the following cells by
// a column.
void Kav_Column_Row3(KavStream* stream, const char* cell1, const char* cell2, const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    std::string cell3 = list_vformat(format, args);
    va_end(args);
    write_cell(stream, cell1 ? cell1 : "");
    write_cell(stream, cell2 ? cell2 : "");
    write_cell(stream, cell3);
}

// Builds the third cell from value, relation and limit: 0.85, '<' and 1 with both formats "%.2f"
// give "0.85 < 1.00". A null format falls back to "%g".
void Kav_Print_Value_Row(KavStream* stream, const char* cell1, const char* cell2, const char* value_format,
                         double value, char relation, const char* limit_format, double limit) {
    std::string cell3 = Kav_Format_String(value_format ? value_format : "%g", value) +
                        Kav_Format_String(" %c ", relation) + Kav_Format_String(limit_format ? limit_format : "%g", limit);
    write_cell(stream, cell1 ? cell1 : "");
    write_cell(stream, cell2 ? cell2 : "");
    write_cell(stream, cut(cell3, 255));
}

void Kav_Print_Value_Row_Verdict(KavStream* stream, const char* cell1, const char* cell2, const char* value_format,
                                 double value, char relation, const char* limit_format, double limit, bool passed,
                                 const char* remark) {
    if (passed) {
        Kav_Print_Value_Row(stream, cell1, cell2, value_format, value, relation, limit_format, limit);
        return;
    }
    // The literals are split after \xCE because b is a hexadecimal digit and would otherwise be
    // read as part of the escape.
    std::string cell3 = "\xCE" "b" + Kav_Format_String(value_format ? value_format : "%g", value) + "\xCE" "b" +
                        Kav_Format_String(" %c ", relation) + "\xCE" "b" +
                        Kav_Format_String(limit_format ? limit_format : "%g", limit) + "\xCE" "b" + "  " +
                        (remark ? remark : "");
    write_cell(stream, cell1 ? cell1 : "");
    write_cell(stream, cell2 ? cell2 : "");
    write_cell(stream, cut(cell3, 255));
    double indent = KavText_Get_Left_Indent();
    // The negative space goes back up, so that the mark stands beside the row just written and not
    // below it. The indent moves it to the text width and is put back afterwards, otherwise later
    // paragraphs would start there.
    KavText_Add_Space(-0.38);
    KavText_Set_Left_Indent(w().text_width);
    KavText_Write(stream, "\xCE" "b!!\n");
    KavText_Set_Left_Indent(indent);
}

void Kav_Space_Lines(double n) { KavText_Add_Space(n * KAV_LINE); }

void Kav_End_Columns(KavStream* stream) {
    KavText_End_Paragraph(stream);
    reset_columns();
}

// ---- Literature ----

void Kav_Clear_Literature() { w().literature.clear(); }

// Returns the 1-based number under which the reference is printed. A reference already listed
// gives its old number; null or a full list gives 0. Texts are cut to 200 bytes before the
// comparison, so the same long reference is found again.
int Kav_Add_Literature(const char* text) {
    if (!text) return 0;
    auto& list = w().literature;
    std::string t = cut(text, 200);
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] == t) return static_cast<int>(i + 1);
    if (list.size() >= kMaxLiterature) return 0;
    list.push_back(t);
    return static_cast<int>(list.size());
}

void Kav_Print_Literature(KavStream* stream) {
    auto& s = w();
    if (!stream || !s.literature_on || s.literature.empty()) return;
    // Room for the entries plus three small lines, asked for before the heading is written. Five
    // references reserve eight lines.
    KAV_reserveSpaceCM(stream, (static_cast<double>(s.literature.size()) + 3) * KAV_SMALL_LINE);
    stream->Printf("#SHOWTABLE\n 0 1 0\n Literatur und Normen:\n");
    stream->Printf("0 0 -1 -1\n");
    stream->Printf("#END_OF_TEXT\n");
    KAV_setYPositionCM(stream, 1, -0.8);
    // Conversion is switched on for the entries and has to be switched off again after their
    // closing line, or it would reach the output that follows.
    KAV_setConvertionFlags(stream, 1);
    stream->Printf("#SHOWTABLE\n 0 0 %d\n", static_cast<int>(s.literature.size()));
    for (size_t i = 0; i < s.literature.size(); ++i)
        stream->Printf("  [%d] %s\n", static_cast<int>(i + 1), s.literature[i].c_str());
    stream->Printf("0 0 -1 -1\n");
    stream->Printf("#END_OF_TEXT\n");
    KAV_setConvertionFlags(stream, 0);
}

// ---- Message lists ----

void Kav_Open_Message_List(int list) {
    // Empties the list and its counters but leaves kind untouched; the column variants set kind
    // after this call.
    KavMessageList* l = message_list(list);
    if (!l) return;
    l->slots.clear();
    l->messages = 0;
    l->blanks = 0;
    l->width = 0;
    l->open = true;
}

// The positions go into message_columns, which is shared by the lists, so the column list opened
// last decides them.
void Kav_Open_Message_List_Columns2(int list, double p1, double p2) {
    KavMessageList* l = message_list(list);
    if (!l) return;
    Kav_Open_Message_List(list);
    l->kind = 2;
    w().message_columns = {p1, p2, 0.0};
}

void Kav_Open_Message_List_Columns3(int list, double p1, double p2, double p3) {
    KavMessageList* l = message_list(list);
    if (!l) return;
    Kav_Open_Message_List(list);
    l->kind = 3;
    w().message_columns = {p1, p2, p3};
}

int Kav_Message_List_Open(int list) {
    KavMessageList* l = message_list(list);
    return l && l->open ? 1 : 0;
}

// Returns the width of the list so far, not a position, and 0 when the text is refused. Blank
// texts take a slot as well but are counted apart, because they are printed as a gap.
int Kav_Add_Message(int list, const char* format, ...) {
    KavMessageList* l = message_list(list);
    if (!l || !l->open || l->slots.size() >= kMaxSlots || !format) return 0;
    std::va_list args;
    va_start(args, format);
    std::string text = cut(Kav_VFormat(format, args), 299);
    va_end(args);
    size_t position = l->slots.size();
    l->slots.push_back(text);
    if (blank_slot(text)) {
        l->blanks += 1;
        return l->width;
    }
    l->messages += 1;
    int printed = MT_String_Length(text);
    const auto& cols = w().message_columns;
    if (l->kind == 1) {
        l->width = std::max(l->width, printed);
    } else if (l->kind == 2 && position % 2 == 1) {
        l->width = std::max(l->width, printed + static_cast<int>(cols[1]));
    } else if (l->kind == 3 && position % 3 == 2) {
        l->width = std::max(l->width, printed + static_cast<int>(cols[2]));
    }
    return l->width;
}

// The pointer leads into the stored slot, so it has to be used before the list is changed or
// reopened.
const char* Kav_Message_Text(int list, int i) {
    KavMessageList* l = message_list(list);
    if (!l || !l->open || i < 0 || static_cast<size_t>(i) >= l->slots.size()) return "?????";
    return l->slots[static_cast<size_t>(i)].c_str();
}

int Kav_Message_Count(int list) {
    KavMessageList* l = message_list(list);
    return l ? l->messages + l->blanks : 0;
}

// Takes texts off the end and corrects the matching counter for each. The width stays at the
// widest text seen.
void Kav_Drop_Messages(int list, int n) {
    KavMessageList* l = message_list(list);
    if (!l || n <= 0) return;
    for (int i = 0; i < n && !l->slots.empty(); ++i) {
        if (blank_slot(l->slots.back())) l->blanks -= 1;
        else l->messages -= 1;
        l->slots.pop_back();
    }
}

// Prints the list once and closes it; the slots stay stored until the list is opened again. A null
// stream just closes it. For kinds 2 and 3 the form is ignored.
void Kav_Print_Message_Lines(int list, int form, KavStream* stream) {
    KavMessageList* l = message_list(list);
    if (!l || !l->open) return;
    if (!stream) {
        l->open = false;
        return;
    }
    if (l->kind == 2 || l->kind == 3) {
        const auto& c = w().message_columns;
        if (l->kind == 2) Kav_Begin_Columns2(c[0], c[1]);
        else Kav_Begin_Columns3(c[0], c[1], c[2]);
        for (const auto& slot : l->slots) {
            // A blank slot becomes vertical space and does not use up a column.
            if (blank_slot(slot)) KavText_Add_Space(0.19);
            else write_cell(stream, slot);
        }
        KavText_End_Paragraph(stream);
        reset_columns();
        l->kind = 1;
    } else if (form == 4) {
        for (const auto& slot : l->slots) {
            if (blank_slot(slot)) Kav_Text_Small(stream, " \n");
            else if (slot[0] != '+') Kav_Text_Small(stream, "%s", slot.c_str());
        }
    } else {
        stream->Printf("#SHOWTABLE\n 0 0 0\n 0 0 -1 -1\n");
        int number = 0;
        for (size_t i = 0; i < l->slots.size(); ++i) {
            const std::string& slot = l->slots[i];
            if (blank_slot(slot)) {
                stream->Printf(" \n");
                continue;
            }
            // A leading '+' marks the continuation of the message before. The sign is dropped and
            // the text is indented instead of getting a mark or number of its own.
            bool continuation = slot[0] == '+';
            const char* text = continuation ? slot.c_str() + 1 : slot.c_str();
            switch (form) {
                case 1:
                    if (continuation) stream->Printf("   %s\n", text);
                    else stream->Printf(" \xCE/o\xCE" "r %s\n", text);
                    break;
                case 2:
                    if (continuation) stream->Printf("    %s\n", text);
                    else stream->Printf(" %2d %s\n", static_cast<int>(i), text);
                    break;
                case 3:
                    if (continuation) stream->Printf("     %s !\n", text);
                    else stream->Printf(" >>> %s !\n", text);
                    break;
                default: stream->Printf(" %s\n", text); break;
            }
            ++number;
        }
        stream->Printf("#END_OF_TEXT\n");
    }
    l->open = false;
}

// Draws a frame of the estimated height, goes back to the stored position and prints the list
// inside it.
void Kav_Print_Framed_Message(KavStream* stream, int list, bool small, double width) {
    KavMessageList* l = message_list(list);
    if (!l || !stream) return;
    double line = small ? KAV_SMALL_LINE : KAV_LINE;
    double height;
    // Whole rows count here by integer division: six messages in two columns make 3 rows and so
    // 3.8 line heights, plus 0.19 for each blank slot.
    if (l->kind == 2) height = (l->messages / 2 + 0.8) * line + l->blanks * 0.19;
    else if (l->kind == 3) height = (l->messages / 3 + 0.8) * line + l->blanks * 0.19;
    else height = (l->messages + 0.8) * line + l->blanks * 0.38;
    // A negative width asks for a frame fitted to the text at 0.18 per character, so a list width
    // of 50 gives 9.0.
    if (width < 0) width = l->width * 0.18;
    KAV_reserveSpaceCM(stream, height + 0.5);
    int slot = Kav_Store_Y_Position(stream);
    // Plot_Begin_Graphic redirects the plot writer to this stream. The former target is put back
    // after the frame, so a figure in progress elsewhere goes on where it was.
    KavStream* saved = Kav_Plot_State().stream;
    Plot_Begin_Graphic_Uniform(stream, 0, 0, width, height, 1.0, 0.0, nullptr);
    Plot_Rectangle_Outline(0, 0, width, height);
    Plot_Record(" -1\n");
    Kav_Plot_State().stream = saved;
    if (slot >= 0) Kav_Restore_Y_Position(stream, slot);
    KAV_setYPositionCM(stream, 1, 0.19);
    double left = w().left_margin;
    Kav_Set_Left_Margin(stream, left + 0.3);
    if (small) {
        // Form 4 prints through Kav_Text_Small, so the switch is turned on for this call and then
        // returned to its former value.
        bool was = w().small_text_on;
        w().small_text_on = true;
        Kav_Print_Message_Lines(list, 4, stream);
        w().small_text_on = was;
    } else {
        Kav_Print_Message_Lines(list, 0, stream);
    }
    Kav_Set_Left_Margin(stream, left);
}

void Kav_Print_Framed_Message_Normal(KavStream* stream, int list, double width) {
    Kav_Print_Framed_Message(stream, list, false, width);
}

void Kav_Print_Framed_Message_Small(KavStream* stream, int list, double width) {
    Kav_Print_Framed_Message(stream, list, true, width);
}
