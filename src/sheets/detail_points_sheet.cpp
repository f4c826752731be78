// The sheet "Detailnachweispunkte" in which the user edits the detail check
// points: a table of node points and a table of bar points, each row with its
// scope mode and a scope editor; the two default scopes; and the check of the
// points against the bar list.

#include "sheets/detail_points_sheet.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "model/bars.h"
#include "platform/codepage.h"
#include "platform/messages.h"
#include "platform/screen.h"
#include "platform/sheets.h"
#include "ui/view_area.h"

namespace {

// Carries the detail points from the shared point state into a sheet with two table pages and
// back. Each table row holds its scope packed into one number in an extra column, and the row's
// edit button unpacks it, runs the scope editor and packs the result again. OK rebuilds the point
// lists from the tables and cancel leaves them as they were, whereas a default scope is stored as
// soon as its own editor is confirmed. The error listing works on the same point state without any
// sheet and compares it with the bars. This variable keeps the places of both sheets and the page
// last shown between openings.
DetailSheetState g_sheet;

constexpr int SHEET_W = 474, SHEET_H = 309;
// Also the number of edit buttons per page, and so the length of the code ranges that start at
// DPS_NODE_EDIT and DPS_BAR_EDIT. These ranges must not run into other codes.
constexpr int VISIBLE_ROWS = 8;
constexpr double S_TOLERANCE = 0.01;  // m beyond the bar's end still accepted

bool On(int v) { return v != 0; }

// The format must take exactly one int. Text beyond 255 bytes is cut off.
std::string Line(const char* utf8_format, int number) {
    char buf[256];
    std::snprintf(buf, sizeof buf, utf8_format, number);
    return Cp850(buf);
}

}  // namespace

// ---------------------------------------------------------------- scope packing

int Pack_Detail_Scope(const DetailScope& s) {
    // Bits 0 to 8 hold the values of the same number, bits 9 to 12 the values 10, 11, 12 and 14,
    // bit 13 and bits 14 to 15 the choices 9 and 13, and bits 16 to 18 the values 15 to 17.
    // Unpack_Detail_Scope mirrors this order, so both must be changed together. The largest result
    // is 524287, which fits the 8-digit table column.
    int bits = 0;
    for (int v = 0; v <= 8; ++v)
        if (On(s[static_cast<std::size_t>(v)])) bits |= 1 << v;
    if (On(s[10])) bits |= 1 << 9;
    if (On(s[11])) bits |= 1 << 10;
    if (On(s[12])) bits |= 1 << 11;
    if (On(s[14])) bits |= 1 << 12;
    // Choices count from 1 but are stored from 0, so 1 or 2 becomes 0 or 1. A choice of 0 would
    // wrap round and come back as 2.
    bits |= ((s[9] - 1) & 1) << 13;
    // Two bits hold the choices 1 to 3 as 0 to 2.
    bits |= ((s[13] - 1) & 3) << 14;
    if (On(s[15])) bits |= 1 << 16;
    if (On(s[16])) bits |= 1 << 17;
    if (On(s[17])) bits |= 1 << 18;
    return bits;
}

DetailScope Unpack_Detail_Scope(double packed) {
    // The number comes from a table cell and may be anything. Converting a double beyond the range
    // of int is undefined, so sign and fraction are dropped and the rest is reduced below 2^24
    // first. Infinity and NaN become 0.
    const double whole = std::isfinite(packed) ? std::fmod(std::fabs(std::trunc(packed)), 16777216.0) : 0.0;
    const int bits = static_cast<int>(whole) & 0xFFFFFF;
    auto bit = [&](int b) { return (bits >> b) & 1; };
    DetailScope s{};
    for (int v = 0; v <= 8; ++v) s[static_cast<std::size_t>(v)] = bit(v);
    s[10] = bit(9);
    s[11] = bit(10);
    s[12] = bit(11);
    s[14] = bit(12);
    // The 1 taken off when packing is added again. 40960 is 8192 + 32768 and gives choice 2 here
    // and choice 3 for value 13, while 0 gives the first choice for both and switches everything
    // else off.
    s[9] = bit(13) + 1;
    s[13] = ((bits >> 14) & 3) + 1;
    s[15] = bit(16);
    s[16] = bit(17);
    s[17] = bit(18);
    return s;
}

// ---------------------------------------------------------------- validation

std::vector<DetailErrorLine> Detail_Point_Error_Lines(int* invalid) {
    std::vector<DetailErrorLine> lines;
    int count = 0;
    // Each error adds two lines, the message and a hint on how to correct it, but counts once.
    auto error = [&](std::string text, const char* hint) {
        lines.push_back({std::move(text), DetailErrorStyle::Error});
        lines.push_back({Cp850(hint), DetailErrorStyle::Hint});
        ++count;
    };
    const DetailPointState& d = Detail_Points();
    // A node exists when a record is found for it. The other fields of a node point are not
    // checked.
    for (const DetailNodePoint& p : d.node_points)
        if (!Detail_Record_Of(p.node, true))
            error(Line("Detailnachweispunkte: Der Knoten %d existiert nicht.", p.node),
                  "Löschen Sie den Knoten in der Detailnachweispunkttabelle (unter Druckoptionen).");
    // The tests form a chain, so a bar point reports at most one error, and its length is compared
    // only once the bar is known to exist. The range holds for both ends, because s is a distance
    // along the bar from whichever end was chosen.
    for (const DetailBarPoint& p : d.bar_points) {
        const BeamBar* bar = Detail_Record_Of(p.bar, false);
        if (!bar) {
            error(Line("Detailnachweispunkte: Der Stab %d existiert nicht.", p.bar),
                  "Löschen Sie den Stab in der Detailnachweispunkttabelle (unter Druckoptionen).");
        } else if (p.s < 0) {
            error(Line("Detailnachweispunkte: Die s-Koordinate des Stabes %d ist kleiner als 0.", p.bar),
                  "Korrigieren Sie den Wert in der Detailnachweispunkttabelle (unter Druckoptionen).");
        } else if (p.s > bar->length + S_TOLERANCE) {
            // With a bar of 5 m, an s of 5.005 is accepted and 5.02 is reported.
            error(Line("Detailnachweispunkte: Die s-Koordinate des Stabes %d ist größer als die Stablänge.", p.bar),
                  "Korrigieren Sie den Wert in der Detailnachweispunkttabelle (unter Druckoptionen).");
        }
    }
    // Added only when nothing was found, so the list is never empty.
    if (count == 0) lines.push_back({std::string("Detailnachweispunkte ") + '\x06', DetailErrorStyle::Valid});
    if (invalid) *invalid = count;
    return lines;
}

// Moves y on by the height of each line whether or not it is drawn, so an empty draw function just
// measures. One error takes 12 + 15 + 5 = 32 pixels, two take 59, and the line for valid points
// alone takes 20.
int Layout_Detail_Point_Errors(int& y, const std::function<void(const DetailErrorLine&, int y)>& draw) {
    int invalid = 0;
    const std::vector<DetailErrorLine> lines = Detail_Point_Error_Lines(&invalid);
    for (const DetailErrorLine& l : lines) {
        if (draw) draw(l, y);
        y += l.style == DetailErrorStyle::Error ? 12 : l.style == DetailErrorStyle::Hint ? 15 : 20;
    }
    if (invalid > 0) y += 5;
    return invalid;
}

// Both colours are looked up once before the lines are laid out. On return y stands below the last
// line, ready for whatever follows in the view area.
int Show_Detail_Point_Errors(int area, int& y) {
    constexpr int LEFT = 10, NORMAL = 0x1000, SECOND = 0x1002;
    const int hint = Nearest_Color_Index(30, 160, 180), valid = Nearest_Color_Index(0, 120, 0);
    return Layout_Detail_Point_Errors(y, [&](const DetailErrorLine& l, int at) {
        switch (l.style) {
        case DetailErrorStyle::Error: Add_Text_to_View_Area(area, LEFT, at, l.text.c_str(), NORMAL, BLACK_CI, 0); break;
        case DetailErrorStyle::Hint: Add_Text_to_View_Area(area, LEFT, at, l.text.c_str(), SECOND, hint, 0); break;
        case DetailErrorStyle::Valid: Add_Text_to_View_Area(area, LEFT, at, l.text.c_str(), NORMAL, valid, 0); break;
        }
    });
}

// ---------------------------------------------------------------- sheets

DetailSheetState& Detail_Sheet_State() { return g_sheet; }
// Afterwards both sheets open centred again.
void Reset_Detail_Sheet_State() { g_sheet = DetailSheetState{}; }

namespace {

// A menu text padded with blanks to the column width.
std::string Padded(std::string_view text, std::size_t width) {
    // A text that is already longer than the width is returned uncut.
    std::string t(text);
    if (t.size() < width) t.append(width - t.size(), ' ');
    return t;
}

std::string Trimmed(std::string t) {
    while (!t.empty() && t.back() == ' ') t.pop_back();
    return t;
}

// Index of a cell's text in its menu (blanks at the end do not count); the
// default for a cell the user left empty or filled otherwise.
int Menu_Index(const std::vector<std::string>& menu, const char* text, int fallback) {
    // A missing cell text is treated like one that matches no entry.
    if (!text) return fallback;
    // Blanks are removed on both sides of the comparison, since the menu texts are padded and the
    // cell text may or may not be.
    const std::string t = Trimmed(text);
    for (std::size_t i = 0; i < menu.size(); ++i)
        if (Trimmed(menu[i]) == t) return static_cast<int>(i);
    return fallback;
}

const std::vector<std::string>& Mode_Menu() {
    // The position in this menu is the mode number stored in a point, so the order must not
    // change. The width of 11 matches the mode columns of both tables.
    static const std::vector<std::string> m{Padded("maximal", 11), Padded("standard", 11), Padded("individuell", 11)};
    return m;
}
const std::vector<std::string>& From_Menu() {
    // Position 1 is stored as from_end, position 0 means measured from the start node. The width
    // of 13 matches the table column.
    static const std::vector<std::string> m{Padded("Anfangsknoten", 13), Padded("Endknoten", 13)};
    return m;
}

const std::string& Mode_Text(int mode) {
    const auto& m = Mode_Menu();
    // A mode outside 0 to 2 is shown as the standard one instead of reading past the menu.
    return m[static_cast<std::size_t>(mode >= 0 && mode <= 2 ? mode : DETAIL_SCOPE_STANDARD)];
}

// Top-left corner of a sheet: where it was left, else centred on the screen.
void Place(bool& placed, int& x, int& y, int w, int h) {
    // Centres only the first time. From then on the corner belongs to the user and changes by the
    // displacement of the sheet.
    if (!placed) {
        x = (NPIXEL_X - w) / 2;
        y = (NPIXEL_Y - h) / 2;
        placed = true;
    }
    int x1 = x, y1 = y, x2 = x + w, y2 = y + h;
    // A remembered corner passes through this check as well, and the corner it leaves in x1 and y1
    // is the one kept.
    Check_Prop_Sheet_Frames(&x1, &y1, &x2, &y2);
    x = x1;
    y = y1;
}

// One check box or option of the scope editor, with the value it is a
// child of (-1 none).
struct ScopeBox {
    // Index into the scope. The rows of one choice share it and differ in their option.
    int value;
    const char* label;
    int parent;
    int option = 0;  // > 0: the option of value `value` that sets it to `option`
};

const std::vector<ScopeBox>& Bar_Boxes() {
    // The order here is the order on screen, and the number of rows sets the height of the editor.
    // A parent is named by its scope value, not by its row.
    static const std::vector<ScopeBox> b{
        {0, "Querschnittsinformationen", -1},
        {1, "Lastfallergebnisse", -1},
        {2, "Verformungen", 1},
        {3, "Schnittgrößen", 1},
        {4, "Bezeichnungen", 1},
        {5, "Lastkombinationen (zugehörige Größen)", -1},
        {6, "Verformungen", 5},
        {7, "Schnittgrößen", 5},
        {8, "Faktorisierung der Kombinationen", 5},
        {9, "ausführlich", 5, 1},
        {9, "zusammenfassend", 5, 2},
        {17, "Faktorisierung der Nachweisergebnisse", 5},
        {10, "Nachweisprotokoll", -1},
        {11, "lastkombinationsweise", 10},
        {12, "zusammenfassend", 10},
        {13, "lang", 10, 1},
        {13, "mittel", 10, 2},
        {13, "kurz", 10, 3},
        {14, "Zusammenfassung", -1},
    };
    return b;
}

const std::vector<ScopeBox>& Node_Boxes() {
    // Values without a row here, such as 0 and 10 to 17, cannot be edited for a node and keep what
    // they had, because the editor works on a copy of the whole scope.
    static const std::vector<ScopeBox> b{
        {1, "Lastfallergebnisse", -1},
        {2, "Verformungen", 1},
        {3, "Lagerreaktionen", 1},
        {4, "Bezeichnungen", 1},
        {5, "Lastkombinationen (zugehörige Größen)", -1},
        {6, "Verformungen", 5},
        {7, "Lagerreaktionen", 5},
        {8, "Faktorisierung der Kombinationen", 5},
        {9, "ausführlich", 5, 1},
        {9, "zusammenfassend", 5, 2},
    };
    return b;
}

int Choose_Default_Scope() {
    // Static, because the menu entries point into these strings.
    static const std::string node = Cp850("für Knoten"), bar = Cp850("für Stabpunkte");
    static const MEN_TEXT_t entries[2] = {{node.c_str(), 1, nullptr, nullptr, 1, nullptr},
                                          {bar.c_str(), 1, nullptr, nullptr, 2, nullptr}};
    static const MenuHeader menu{2, 14, 0, 0, 0, entries};
    const int chosen = Menue_Manager(&menu);
    // Any other answer of the menu counts as nothing chosen and ends the editor before it opens.
    return chosen == 1 || chosen == 2 ? chosen : 0;
}

}  // namespace

// With kind 0 the user first chooses which default to edit, and the given scope is left untouched.
// In the other cases number, s and from_end serve only the header line.
int Edit_Detail_Scope(int kind, DetailScope& scope, int number, double s, int from_end) {
    DetailScope* target = &scope;
    if (kind == 0) {
        kind = Choose_Default_Scope();
        if (kind == 0) return 0;
        DetailPointState& d = Detail_Points();
        // From here on kind is 1 or 2 as for a table row, and only the target tells a default from
        // a row.
        target = kind == 1 ? &d.node_default : &d.bar_default;
    }
    const bool node = kind == 1;
    const auto& boxes = node ? Node_Boxes() : Bar_Boxes();
    DetailScope edit = *target;  // written back only on OK
    // 22 pixels per row and 70 for header and buttons: 10 node rows give 290, 19 bar rows give
    // 488.
    const int w = 420, h = 70 + 22 * static_cast<int>(boxes.size());
    Place(g_sheet.editor_placed, g_sheet.editor_x, g_sheet.editor_y, w, h);
    const int x = g_sheet.editor_x, y = g_sheet.editor_y;
    Define_Prop_Sheet(x, y, x + w, y + h, 1, 1,
                      Cp850(node ? "Umfangseinstellungen für Knoten" : "Umfangseinstellungen für Stabpunkte").c_str(),
                      static_cast<int>(boxes.size()) + 8, 1);
    int dx = 0, dy = 0;
    Prop_Sheet_Displacement(&dx, &dy);
    Set_Windows_Break_Button(DSE_BREAK);
    char header[96];
    // The target differs from the caller's scope only when a default is being edited.
    if (target != &scope)
        std::snprintf(header, sizeof header, "Standard-Einstellungen");
    else if (node)
        std::snprintf(header, sizeof header, "Knoten %d", number);
    else
        std::snprintf(header, sizeof header, from_end ? "Stab %d [%.3fm vom Endknoten gemessen]"
                                                      : "Stab %d [%.3fm vom Anf.-knoten gemessen]",
                      number, s);
    Draw_Funny_Text_to_PS(x + 15, y + 22, header, 0x11000, 0);
    std::vector<int> items;
    int row = 0;
    for (const ScopeBox& b : boxes) {
        const int indent = b.parent < 0 ? 0 : b.option ? 50 : 25;
        // The controls write straight into the copy through this address, so edit has to outlive
        // the sheet.
        int& var = edit[static_cast<std::size_t>(b.value)];
        // The rows of one choice get the same code, as it is formed from the value and not from
        // the row.
        const int code = DSE_VALUE + b.value;
        const int item = b.option ? Add_Alternativ_Button_to_PS(x + 15 + indent, y + 35 + 22 * row, 1, code, &var,
                                                                 b.option, b.value, nullptr)
                                  : Add_Logical_Button_to_PS(x + 15 + indent, y + 35 + 22 * row, 1, code, &var, 0, 1,
                                                             nullptr, nullptr);
        Add_Connected_Text_to_Button_of_PS(item, Cp850(b.label).c_str());
        items.push_back(item);
        ++row;
    }
    Add_Single_Button_to_PS(x + 15, y + h - 30, 1, DSE_BREAK, "Abbruch", nullptr, 0);
    Add_Help_to_PS(x + w / 2 - 30, y + h - 30, 1, 0, "Hilfe", "SYSTEM_KAVPROPS");
    Add_Single_Button_to_PS(x + w - 80, y + h - 30, 1, DSE_OK, "OK", nullptr, 0);
    // A child is active only while its parent is checked.
    auto activities = [&] {
        // Looking at the direct parent is enough, since the parents in both tables have no parent
        // themselves.
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            const int parent = boxes[i].parent;
            Change_Activity_PS(items[i], parent < 0 || On(edit[static_cast<std::size_t>(parent)]) ? 1 : 0);
        }
    };
    // Run once before the sheet appears, so that children of unchecked parents start inactive, and
    // again after each event that does not close it.
    activities();
    Activate_Prop_Sheet();
    int code = 0;
    for (;;) {
        code = Edit_Prop_Sheet();
        if (code == DSE_OK || code == DSE_BREAK) break;
        activities();
    }
    // The new place is kept after cancel as well, so this stands before the test for OK.
    g_sheet.editor_x += dx;
    g_sheet.editor_y += dy;
    Undefine_Prop_Sheet();
    if (code != DSE_OK) return 0;
    *target = edit;
    return 1;
}

namespace {

// Handles of the register, the tables and their columns. They serve Take_Tables and the edit
// buttons while the sheet is defined.
struct PointsSheet {
    int reg = 0;
    int node_table = 0, node_number = 0, node_mode = 0, node_scope = 0;
    int bar_table = 0, bar_number = 0, bar_s = 0, bar_from = 0, bar_mode = 0, bar_scope = 0;
};

// Column titles as display-only fields of the page they belong to (texts
// drawn on the sheet would lie under the register's pages).
struct Titles {
    // Each display field is given a pointer to its buffer, so the buffers must neither move nor go
    // before the sheet does. A growing vector would not do. Six are enough for two node titles and
    // four bar titles.
    std::array<std::array<char, 16>, 6> text{};
    std::size_t used = 0;
    void Add(int x, int y, const char* utf8) {
        // A title beyond the sixth is dropped without notice, so a new column title needs a larger
        // array.
        if (used >= text.size()) return;
        auto& buf = text[used++];
        const std::string t = Cp850(utf8);
        // Longer titles are cut to 15 characters. The longest one here, "gemessen vom", has 12.
        std::snprintf(buf.data(), buf.size(), "%s", t.c_str());
        Add_Text_to_PS(x, y, static_cast<int>(t.size()), -1, 0, buf.data());
    }
};

void No_Row_Message() {
    Init_Message();
    Fill_Message("Der Editierbutton hat keine");
    Fill_Message("korrespondierende Tabellenzeile!");
    Draw_Message();
}

// Rebuilds the point arrays from the tables.
void Take_Tables(const PointsSheet& t) {
    DetailPointState& d = Detail_Points();
    // The tables hold the complete state, so the old points are dropped and not merged. An empty
    // table leaves an empty list.
    d.node_points.clear();
    d.bar_points.clear();
    const int nodes = Inquire_Tabel_Length(t.node_table);
    for (int r = 0; r < nodes; ++r) {
        DetailNodePoint p;
        p.node = static_cast<int>(Get_Doub_Column_of_Tabel(t.node_number, r));
        // A cell that matches no menu text gives the standard mode.
        p.mode = Menu_Index(Mode_Menu(), Get_Text_Column_of_Tabel(t.node_mode, r), DETAIL_SCOPE_STANDARD);
        p.scope = Unpack_Detail_Scope(Get_Doub_Column_of_Tabel(t.node_scope, r));
        d.node_points.push_back(p);
    }
    const int bars = Inquire_Tabel_Length(t.bar_table);
    for (int r = 0; r < bars; ++r) {
        DetailBarPoint p;
        p.bar = static_cast<int>(Get_Doub_Column_of_Tabel(t.bar_number, r));
        p.s = Get_Doub_Column_of_Tabel(t.bar_s, r);
        // An empty or unknown cell counts as measured from the start node.
        p.from_end = Menu_Index(From_Menu(), Get_Text_Column_of_Tabel(t.bar_from, r), 0);
        p.mode = Menu_Index(Mode_Menu(), Get_Text_Column_of_Tabel(t.bar_mode, r), DETAIL_SCOPE_STANDARD);
        p.scope = Unpack_Detail_Scope(Get_Doub_Column_of_Tabel(t.bar_scope, r));
        d.bar_points.push_back(p);
    }
}

}  // namespace

void Detail_Points_Sheet() {
    Place(g_sheet.placed, g_sheet.x, g_sheet.y, SHEET_W, SHEET_H);
    const int x = g_sheet.x, y = g_sheet.y;
    const DetailPointState& d = Detail_Points();
    Define_Prop_Sheet(x, y, x + SHEET_W, y + SHEET_H, 1, 1, "Detailnachweispunkte", 60, 1);
    int dx = 0, dy = 0;
    Prop_Sheet_Displacement(&dx, &dy);
    Set_Windows_Break_Button(DPS_BREAK);
    PointsSheet t;
    Titles titles;
    // Controls 1-4: the sheet's buttons, on every page.
    Add_Single_Button_to_PS(x + 15, y + SHEET_H - 35, 1, DPS_BREAK, "Abbruch", nullptr, 0);
    Add_Help_to_PS(x + 130, y + SHEET_H - 35, 1, 0, "Hilfe", "SPECIALPOINTS");
    Add_Single_Button_to_PS(x + 230, y + SHEET_H - 35, 1, DPS_DEFAULTS, "Standard-Einstellungen", nullptr, 0);
    Add_Single_Button_to_PS(x + SHEET_W - 70, y + SHEET_H - 35, 1, DPS_OK, "OK", nullptr, 0);
    // Controls 5-7: the register and its members.
    t.reg = Add_Register_to_PS(x + 10, y + 10, x + SHEET_W - 10, y + SHEET_H - 50, 1);
    Add_Member_to_Register(t.reg, x + 15, y + 10, x + 95, y + 30, 1, DPS_REGISTER_NODES, "Knoten");
    Add_Member_to_Register(t.reg, x + 100, y + 10, x + 190, y + 30, 1, DPS_REGISTER_BARS, "Stabpunkte");
    const int ty = y + 70;
    // Controls 8-21: the node page.
    Set_Selected_Register_Member(t.reg, DPS_REGISTER_NODES);
    // What is added from here to the next change of the register member belongs to the node page,
    // so the order of these calls decides on which page a control appears.
    t.node_table = Add_Tabel_to_PS(0, VISIBLE_ROWS, 0);
    t.node_number = Add_Doub_Column_to_Tabel(x + 20, ty, 1, t.node_table, 5, "%5.0f", 0.0);
    t.node_mode = Add_Text_Column_to_Tabel(x + 90, ty, 1, t.node_table, 11);
    const int node_menu = Connect_SelectMenue_to_TabelColumn(t.node_mode, Mode_Menu());
    // This column lies beyond the right edge of the sheet and is not active. It lets the packed
    // scope travel with its row, where the edit buttons and Take_Tables read it by the same row
    // number.
    t.node_scope = Add_Doub_Column_to_Tabel(x + SHEET_W + 100, ty, 0, t.node_table, 8, "%8.0f",
                                            Pack_Detail_Scope(d.node_default));
    for (int k = 0; k < VISIBLE_ROWS; ++k)
        Add_Single_Button_to_PS(x + 200, ty + 16 * k, 1, DPS_NODE_EDIT + k, "...", nullptr, 0);
    titles.Add(x + 20, ty - 24, "KnotenNr.");
    titles.Add(x + 90, ty - 24, "Umfang");
    // Each point fills all three columns once. Leaving one out would shift that column against the
    // others.
    for (const DetailNodePoint& p : d.node_points) {
        Fill_Doub_Column_of_Tabel(t.node_number, p.node);
        Fill_Text_Column_of_Tabel(t.node_mode, Mode_Text(p.mode).c_str());
        Fill_Doub_Column_of_Tabel(t.node_scope, Pack_Detail_Scope(p.scope));
    }
    // Controls 22-39: the bar page.
    Set_Selected_Register_Member(t.reg, DPS_REGISTER_BARS);
    t.bar_table = Add_Tabel_to_PS(0, VISIBLE_ROWS, 0);
    t.bar_number = Add_Doub_Column_to_Tabel(x + 20, ty, 1, t.bar_table, 5, "%5.0f", 0.0);
    t.bar_s = Add_Doub_Column_to_Tabel(x + 80, ty, 1, t.bar_table, 6, "%6.3f", 0.0);
    t.bar_from = Add_Text_Column_to_Tabel(x + 160, ty, 1, t.bar_table, 13);
    Connect_SelectMenue_to_TabelColumn(t.bar_from, From_Menu());
    t.bar_mode = Add_Text_Column_to_Tabel(x + 285, ty, 1, t.bar_table, 11);
    Connect_SelectMenue_to_TabelColumn(t.bar_mode, Mode_Menu());
    // As on the node page, the scope sits in a column outside the sheet, here with the default for
    // bar points.
    t.bar_scope = Add_Doub_Column_to_Tabel(x + SHEET_W + 100, ty, 0, t.bar_table, 8, "%8.0f",
                                           Pack_Detail_Scope(d.bar_default));
    for (int k = 0; k < VISIBLE_ROWS; ++k)
        Add_Single_Button_to_PS(x + 395, ty + 16 * k, 1, DPS_BAR_EDIT + k, "...", nullptr, 0);
    titles.Add(x + 20, ty - 24, "StabNr.");
    titles.Add(x + 80, ty - 24, "Abstand m");
    titles.Add(x + 160, ty - 24, "gemessen vom");
    titles.Add(x + 285, ty - 24, "Umfang");
    for (const DetailBarPoint& p : d.bar_points) {
        Fill_Doub_Column_of_Tabel(t.bar_number, p.bar);
        Fill_Doub_Column_of_Tabel(t.bar_s, p.s);
        // Any value other than 0 counts as measured from the end node.
        Fill_Text_Column_of_Tabel(t.bar_from, From_Menu()[p.from_end ? 1 : 0].c_str());
        Fill_Text_Column_of_Tabel(t.bar_mode, Mode_Text(p.mode).c_str());
        Fill_Doub_Column_of_Tabel(t.bar_scope, Pack_Detail_Scope(p.scope));
    }
    (void)node_menu;
    // The page shown last opens again. 1 stands for the nodes, any other value for the bars.
    Set_Selected_Register_Member(t.reg, g_sheet.register_shown == 1 ? DPS_REGISTER_NODES : DPS_REGISTER_BARS);
    Activate_Prop_Sheet();
    for (;;) {
        const int code = Edit_Prop_Sheet();
        if (code == DPS_OK) {
            // The tables have to be read before Undefine_Prop_Sheet, which ends the sheet they
            // belong to.
            Take_Tables(t);
            break;
        }
        if (code == DPS_BREAK) break;
        if (code == DPS_REGISTER_NODES || code == DPS_REGISTER_BARS) {
            // Remembered at once, so the page is kept even when the sheet is cancelled later.
            g_sheet.register_shown = code == DPS_REGISTER_NODES ? 1 : 2;
            Set_Selected_Register_Member(t.reg, code);
        } else if (code == DPS_DEFAULTS) {
            // Only fills the parameter, because with kind 0 the editor works on the default scopes
            // of the point state.
            DetailScope unused{};
            Edit_Detail_Scope(0, unused);
        } else if (code >= DPS_NODE_EDIT && code < DPS_NODE_EDIT + VISIBLE_ROWS) {
            // The buttons stand still while the table scrolls: the fourth button, k = 3, with the
            // table scrolled by 5 rows means row 8.
            const int row = code - DPS_NODE_EDIT + Inquire_Tabel_Scroll(t.node_table);
            // A button beside an empty line has no scope to edit, so the user gets a message and
            // the sheet goes on.
            if (row >= Inquire_Tabel_Length(t.node_table)) {
                No_Row_Message();
                continue;
            }
            DetailScope scope = Unpack_Detail_Scope(Get_Doub_Column_of_Tabel(t.node_scope, row));
            const int number = static_cast<int>(Get_Doub_Column_of_Tabel(t.node_number, row));
            // The packed scope goes back into the row only after OK in the editor. It reaches the
            // point list when the whole sheet is confirmed.
            if (Edit_Detail_Scope(1, scope, number) == 1)
                ReSet_Doub_Column_of_Tabel(t.node_scope, row, Pack_Detail_Scope(scope));
        } else if (code >= DPS_BAR_EDIT && code < DPS_BAR_EDIT + VISIBLE_ROWS) {
            const int row = code - DPS_BAR_EDIT + Inquire_Tabel_Scroll(t.bar_table);
            if (row >= Inquire_Tabel_Length(t.bar_table)) {
                No_Row_Message();
                continue;
            }
            DetailScope scope = Unpack_Detail_Scope(Get_Doub_Column_of_Tabel(t.bar_scope, row));
            const int number = static_cast<int>(Get_Doub_Column_of_Tabel(t.bar_number, row));
            // Distance and end are read from the present cells, so the header of the editor shows
            // what the user has just typed and not the stored point.
            const double s = Get_Doub_Column_of_Tabel(t.bar_s, row);
            const int from_end = Menu_Index(From_Menu(), Get_Text_Column_of_Tabel(t.bar_from, row), 0);
            if (Edit_Detail_Scope(2, scope, number, s, from_end) == 1)
                ReSet_Doub_Column_of_Tabel(t.bar_scope, row, Pack_Detail_Scope(scope));
        }
    }
    // Like the editor, the sheet keeps its new place after OK and after cancel.
    g_sheet.x += dx;
    g_sheet.y += dy;
    Undefine_Prop_Sheet();
}

// Answers 1 after cancel too, so the result does not tell whether the points were changed.
int Edit_Detail_Points() {
    Detail_Points_Sheet();
    return 1;
}
