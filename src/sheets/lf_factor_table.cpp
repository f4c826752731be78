// Factor tables per load case: every load case of the selection lists gets one
// combination factor psi and one partial factor gamma_F, their product its
// factor.

#include "sheets/lf_factor_table.h"

#include <algorithm>
#include <cmath>

#include "actions/xeinw_query.h"
#include "base/textfile.h"
#include "checkset/nchw_model.h"
#include "combination/selection_lists.h"
#include "platform/codepage.h"
#include "platform/messages.h"
#include "platform/screen.h"
#include "platform/sheets.h"
#include "sheets/sheet_place.h"

namespace {

// Row i of Lf_Factor_Rows and entry i of Lfs() describe the same load case. The whole code relies
// on this pairing by index, so neither list may be resized or reordered on its own.
LfFactorState& S() { return Lf_Factor_State(); }
std::vector<CombLf>& Lfs() { return Comb_List_State().Comb_Lf_List.entries; }

// The lists are filled first because the sync takes both the row count and the numbers from them.
void Refill_Lists() {
    Fill_Comb_Lists_From_XEinw(0);
    Sync_Lf_Factor_Rows();
}

// Indexes Lfs() by the row count without a bounds check, so Sync_Lf_Factor_Rows must have run
// since the list last changed. The row numbers stay.
void Clear_Rows() {
    for (std::size_t i = 0; i < S().Lf_Factor_Rows.size(); ++i) {
        LfFactorRow& r = S().Lf_Factor_Rows[i];
        r.psi = r.gamma = r.factor = 0;
        Lfs()[i].selected = 0;
    }
}

// True as soon as one of the types has an active entry; an empty list gives false.
bool Any_Active(std::initializer_list<int> types) {
    for (int t : types)
        if (Count_Active_Nchw_Of_Type(t) > 0) return true;
    return false;
}

}  // namespace

LfFactorState& Lf_Factor_State() {
    static LfFactorState s;
    return s;
}

void Reset_Lf_Factor_State() { S() = LfFactorState{}; }

// A null array stands for zeros. n is clamped to the number of categories, and categories from n
// on keep what an earlier call gave them. Afterwards Prepare_Lf_Factor_Table builds the standard
// table even when it is handed none.
void Set_Standard_Lf_Factors(int n, const double* psi, const double* gamma) {
    const int m = std::clamp(n, 0, LF_FACTOR_CATEGORIES);
    for (int k = 0; k < m; ++k) {
        S().standard_psi[static_cast<std::size_t>(k)] = psi ? psi[k] : 0.0;
        S().standard_gamma[static_cast<std::size_t>(k)] = gamma ? gamma[k] : 0.0;
    }
    S().standard_given = true;
    S().standard_state = 1;
}

// A changed count throws all factors away. With an equal count only the numbers are renewed and
// the factors stay by position, whichever load cases now stand there; building or applying a table
// therefore clears the rows after the sync.
void Sync_Lf_Factor_Rows() {
    auto& rows = S().Lf_Factor_Rows;
    const auto& lfs = Lfs();
    if (rows.size() != lfs.size()) rows.assign(lfs.size(), LfFactorRow{});
    for (std::size_t i = 0; i < lfs.size(); ++i) rows[i].number = lfs[i].number;
}

// Without standard factors it returns null and touches nothing. Otherwise it refills the lists and
// overwrites every row and selection, so the user's own factors are lost. A first pass counts the
// load cases that share a gamma, a second one assigns the factors.
std::unique_ptr<LfFactorTable> Build_Standard_Lf_Factor_Table() {
    if (!S().standard_given) return nullptr;
    Refill_Lists();
    Clear_Rows();
    int main_lanes = 0, tandems = 0;
    std::array<int, 3> shared{};  // load cases of categories 123, 124, 125
    // Kind 116 is counted by folders, whereas 118 and 123 to 125 are counted by the load cases
    // lying in such folders.
    for (const CombLfOrdner& o : Comb_List_State().Comb_LfOrdner_List.entries)
        if (o.kind == 116) ++main_lanes;
    for (const CombLf& lf : Lfs()) {
        const CombLfOrdner* o = Comb_Lf_Folder(lf);
        if (!o) continue;
        if (o->kind == 118) ++tandems;
        if (o->kind >= 123 && o->kind <= 125) ++shared[static_cast<std::size_t>(o->kind - 123)];
    }
    // Both counts serve as divisors below, and a division by zero must not arise when nothing was
    // counted.
    main_lanes = std::max(main_lanes, 1);
    tandems = std::max(tandems, 1);
    for (std::size_t i = 0; i < Lfs().size(); ++i) {
        const CombLfOrdner* o = Comb_Lf_Folder(Lfs()[i]);
        // Load cases without a folder or with a kind outside 101 to 130 keep the zeros and the
        // cleared selection from Clear_Rows. The standard arrays are indexed by kind - 101, so
        // kind 101 reads element 0 and kind 130 element 29.
        if (!o || o->kind < 101 || o->kind > 130) continue;
        const int c = o->kind;
        LfFactorRow& r = S().Lf_Factor_Rows[i];
        r.psi = S().standard_psi[static_cast<std::size_t>(c - 101)];
        r.gamma = S().standard_gamma[static_cast<std::size_t>(c - 101)];
        // Example: a gamma of 1.35 with three folders of kind 116 gives each load case of kind 117
        // a gamma of 0.45; with psi 1 its factor is 0.45 too.
        if (c == 117) r.gamma /= main_lanes;
        if (c == 118) r.gamma /= tandems;
        // The load case itself is counted: at least 1.
        if (c >= 123 && c <= 125) r.gamma /= shared[static_cast<std::size_t>(c - 123)];
        // Must follow the divisions, as the product uses the shared-out gamma. A psi or gamma of
        // zero leaves the load case unselected, and the snapshot then drops it.
        r.factor = r.psi * r.gamma;
        Lfs()[i].selected = r.factor > 0 ? 1 : 0;
    }
    // Set before the snapshot, which copies the type into the table.
    S().type = LF_FACTOR_STANDARD;
    return Snapshot_Lf_Factor_Table();
}

// Matches by load case number, not by position, so a table survives a changed list: its rows for
// vanished load cases are ignored, and load cases it does not name stay at zero and unselected. A
// null table just clears everything. The type in the state is left to the caller.
void Apply_Lf_Factor_Table(const LfFactorTable* table) {
    Sync_Lf_Factor_Rows();
    Clear_Rows();
    if (!table) return;
    for (std::size_t i = 0; i < Lfs().size(); ++i)
        for (const LfFactorRow& t : table->rows)
            if (t.number == Lfs()[i].number) {
                LfFactorRow& r = S().Lf_Factor_Rows[i];
                r.psi = t.psi;
                r.gamma = t.gamma;
                // Recomputed from the two coefficients; the factor held in the table is not used.
                r.factor = t.psi * t.gamma;
                Lfs()[i].selected = 1;
                // If a number occurs twice in the table, its first row wins.
                break;
            }
}

// Copies the selected rows only, so the factors of a deselected load case are not part of the
// table. The result is independent of later edits in the state.
std::unique_ptr<LfFactorTable> Snapshot_Lf_Factor_Table() {
    auto t = std::make_unique<LfFactorTable>();
    t->type = S().type;
    for (std::size_t i = 0; i < S().Lf_Factor_Rows.size() && i < Lfs().size(); ++i)
        if (Lfs()[i].selected) t->rows.push_back(S().Lf_Factor_Rows[i]);
    return t;
}

// A user table is matched anew against the refilled lists. Of a standard table only the type
// counts: its rows are discarded and computed again, since the divisors depend on the load cases
// present now. With no table, a standard one is built if standard_state is 1; otherwise the answer
// is null.
std::unique_ptr<LfFactorTable> Prepare_Lf_Factor_Table(std::unique_ptr<LfFactorTable> table) {
    Refill_Lists();
    if (table && table->type == LF_FACTOR_USER) {
        S().type = LF_FACTOR_USER;
        Apply_Lf_Factor_Table(table.get());
        return Snapshot_Lf_Factor_Table();
    }
    if (table) {
        table.reset();
        auto standard = Build_Standard_Lf_Factor_Table();
        // A standard table cannot be rebuilt without standard factors, so the state falls back to
        // the user type and null is returned.
        if (!standard) S().type = LF_FACTOR_USER;
        return standard;
    }
    if (S().standard_state == 1) return Build_Standard_Lf_Factor_Table();
    return nullptr;
}

// Restores factor = psi * gamma for each selected row after an edit. edit_mode tells which side
// the user typed and so which side is derived. A zero on the typed side becomes 1, so a selected
// row does not keep it.
void Normalise_Lf_Factor_Rows() {
    for (std::size_t i = 0; i < S().Lf_Factor_Rows.size() && i < Lfs().size(); ++i) {
        if (!Lfs()[i].selected) continue;
        LfFactorRow& r = S().Lf_Factor_Rows[i];
        if (S().edit_mode == 0) {
            if (r.psi == 0) r.psi = 1;
            if (r.gamma == 0) {
                r.gamma = 1;
                r.factor = r.psi;
            } else {
                r.factor = r.psi * r.gamma;
            }
        } else {
            if (r.factor == 0) r.factor = 1;
            // One number is split into two: 0.7 becomes psi 0.7 and gamma 1, while 1.35 becomes
            // gamma 1.35 and psi 1. The product stays the typed factor either way.
            if (r.factor < 1) {
                r.psi = r.factor;
                r.gamma = 1;
            } else {
                r.gamma = r.factor;
                r.psi = 1;
            }
        }
    }
}

// The table passed in is released in every case. Null means the user type now applies, either
// because it was asked for or because no standard factors were given; the rows in the state are
// not cleared then.
std::unique_ptr<LfFactorTable> Reset_Lf_Factor_Table(std::unique_ptr<LfFactorTable> table, int type) {
    table.reset();
    if (type == LF_FACTOR_STANDARD) {
        auto standard = Build_Standard_Lf_Factor_Table();
        if (standard) return standard;
    }
    S().type = LF_FACTOR_USER;
    return nullptr;
}

// Writes the row count and type, then number, psi and gamma per row; the factor is left out
// because reading computes it. Two decimals are kept, so a gamma of 0.3375 is stored as 0.34.
int Write_Lf_Factor_Table(std::FILE* f, const LfFactorTable& table) {
    if (!f) return 0;
    if (std::fprintf(f, " %d %d\n", static_cast<int>(table.rows.size()), table.type) < 0) return 0;
    for (const LfFactorRow& r : table.rows)
        if (std::fprintf(f, " %d %.2f %.2f\n", r.number, r.psi, r.gamma) < 0) return 0;
    return std::ferror(f) ? 0 : 1;
}

// Reads in the order Write_Lf_Factor_Table uses. Any failure returns null and drops the rows read
// so far; the sheet's state is not touched. Numbers are not compared with the load cases here,
// that happens when the table is applied.
std::unique_ptr<LfFactorTable> Read_Lf_Factor_Table(std::FILE* f) {
    if (!f) return nullptr;
    int n = 0, type = 0;
    if (!Scan_Decimal_Int(f, n) || !Scan_Decimal_Int(f, type)) return nullptr;
    // A count or type no writer gives is refused before anything is kept.
    if (n < 0 || n > LF_FACTOR_MAX_ROWS || (type != LF_FACTOR_USER && type != LF_FACTOR_STANDARD)) return nullptr;
    auto t = std::make_unique<LfFactorTable>();
    t->type = type;
    for (int k = 0; k < n; ++k) {
        LfFactorRow r;
        if (!Scan_Decimal_Int(f, r.number) || !Scan_Double(f, r.psi) || !Scan_Double(f, r.gamma)) return nullptr;
        if (!std::isfinite(r.psi) || !std::isfinite(r.gamma)) return nullptr;
        r.factor = r.psi * r.gamma;
        t->rows.push_back(r);
    }
    return t;
}

// The first three lines appear only if no type of the first list is active and either a road type
// is, or one of the other types without any from its excluding list. The last two lines are always
// given.
std::vector<std::string> Standard_Factor_Note_Lines() {
    std::vector<std::string> lines;
    const bool no_531 = !Any_Active({531, 532, 533, 536, 537, 538, 541});
    const bool road = Any_Active({331, 332, 333, 336, 337, 338, 341});
    const bool others = Any_Active({342, 343, 350, 351, 352, 353, 355, 360, 361, 362, 364, 371, 372, 373, 380}) &&
                        !Any_Active({542, 543, 550, 551, 560, 561, 562, 564, 571, 572});
    if (no_531 && (road || others)) {
        lines.push_back(Cp850("Gemäß Stellungnahme Nr. 102.021.150104 des BAST sind die Verkehrslasten"));
        lines.push_back(Cp850("ohne die Tandemlasten und nicht unter Ansatz feldweiser Verkehrslasten"));
        lines.push_back(Cp850("zu berücksichtigen. D.h. es sind nur die Flächenlasten anzusetzen."));
    }
    lines.push_back(Cp850("Da die Hauptspurlasten alternativ sind, werden die Teilsicherheitsbeiwerte"));
    lines.push_back(Cp850("der Hauptspurüberlasten durch die Anzahl der alternativen Spuren dividiert."));
    return lines;
}

// ---------------------------------------------------------------- the sheet

namespace {

constexpr int kTableWidth = 450, kTableHeight = 440;
// A row's controls report kRowBase plus the row index. The button codes must stay below kRowBase,
// since the code alone tells an edit from a button.
constexpr int kOk = 10, kCancel = 11, kHelp = 12, kRowBase = 100;
// Rows shown on the page (the sheet has no scrolling area yet).
constexpr int kVisibleRows = 14;

// Leaves the choice in the state, where Run_Sheet_Once finds it after Edit_Prop_Sheet returns.
// Zero there means no choice, so no entry may have the value 0.
int Menu_Choice(int value) {
    S().pending = value;
    return value;
}

// The values 1 to 8 are unique across all four menus because a single switch in
// Edit_Lf_Factor_Table handles them.
const MEN_TEXT_t Type_Entries[] = {{"standard", 1, nullptr, nullptr, 7, Menu_Choice},
                                   {"benutzerdefiniert", 1, nullptr, nullptr, 8, Menu_Choice}};
const MEN_TEXT_t View_Entries[] = {{"alle Lastfälle anzeigen", 1, nullptr, nullptr, 1, Menu_Choice},
                                   {"nur aktivierte Lastfälle anzeigen", 1, nullptr, nullptr, 2, Menu_Choice}};
const MEN_TEXT_t Edit_Entries[] = {{"Beiwerte editieren", 1, nullptr, nullptr, 3, Menu_Choice},
                                   {"Faktoren editieren", 1, nullptr, nullptr, 4, Menu_Choice}};
const MEN_TEXT_t Select_Entries[] = {{"alle Lastfälle aktivieren", 1, nullptr, nullptr, 5, Menu_Choice},
                                     {"alle Lastfälle deaktivieren", 1, nullptr, nullptr, 6, Menu_Choice}};

// The menu texts in code page 850, made once.
struct Menus {
    std::vector<std::string> texts;
    std::vector<MEN_TEXT_t> type, view, edit, select, bar;
    MenuHeader type_h, view_h, edit_h, select_h, bar_h;
};
Menus& The_Menus() {
    static Menus m = [] {
        Menus k;
        // The entries keep c_str() pointers into these strings. If the vector grew beyond its
        // reserve, the strings would move and short ones would leave dangling pointers; eight of
        // the 16 places are used.
        k.texts.reserve(16);
        auto conv = [&k](const MEN_TEXT_t* entries, int n, std::vector<MEN_TEXT_t>& out) {
            for (int i = 0; i < n; ++i) {
                k.texts.push_back(Cp850(entries[i].text));
                MEN_TEXT_t e = entries[i];
                e.text = k.texts.back().c_str();
                out.push_back(e);
            }
        };
        conv(Type_Entries, 2, k.type);
        conv(View_Entries, 2, k.view);
        conv(Edit_Entries, 2, k.edit);
        conv(Select_Entries, 2, k.select);
        k.type_h = {2, 20, 1, 0, 0, k.type.data()};
        k.view_h = {2, 33, 1, 0, 0, k.view.data()};
        k.edit_h = {2, 20, 1, 0, 0, k.edit.data()};
        k.select_h = {2, 27, 1, 0, 0, k.select.data()};
        k.bar = {{"Typ", 1, &k.type_h, nullptr, 0, nullptr},
                 {"Ansicht", 1, &k.view_h, nullptr, 0, nullptr},
                 {"Bearbeiten", 1, &k.edit_h, nullptr, 0, nullptr},
                 {"Auswahl", 1, &k.select_h, nullptr, 0, nullptr}};
        k.bar_h = {4, 10, 0, 1, 0, k.bar.data()};
        return k;
    }();
    return m;
}

void Text(int x, int y, const std::string& cp850, int style = 0x1000) {
    Draw_Funny_Text_to_PS(x, y, cp850.c_str(), style, 0);
}

// Builds the sheet for the current rows; answers the code that ended it,
// and the menu choice when one did.
int Run_Sheet_Once(int& menu) {
    menu = 0;
    LfFactorState& st = S();
    const SheetFrame frame = Place_Sheet_At_Centre(st.centre_x, st.centre_y, kTableWidth, kTableHeight);
    int x1 = frame.x1, y1 = frame.y1, x2 = frame.x2, y2 = frame.y2;
    // A row adds a check box, its text and three number fields, hence five per visible row: 20 + 5
    // * 14 = 90.
    Define_Prop_Sheet(x1, y1, x2, y2, 0, 0, "", 20 + 5 * kVisibleRows, 0);
    Menus& m = The_Menus();
    const bool user = st.type == LF_FACTOR_USER;
    // The menus are static and outlive the sheet, so the activity is set both ways on each build.
    // Type and view remain available for the standard type.
    for (auto* entries : {&m.edit, &m.select})
        for (MEN_TEXT_t& e : *entries) e.activity = user ? 1 : 0;
    Connect_Menue_to_Property_Sheet(&m.bar_h);
    int y = y1 + 30;
    if (user) {
        Text(x1 + 15, y, "Typ: benutzerdefiniert", 0x11000);
    } else {
        Text(x1 + 15, y, "Typ: standard", 0x11000);
        // y moves on before each line is drawn, so the table header slides down with the number of
        // note lines.
        for (const std::string& line : Standard_Factor_Note_Lines()) Text(x1 + 15, y += 11, line, 0x1002);
        Text(x1 + 15, y += 15, Cp850("Beim Standardtyp sind die Faktoren nicht editierbar."));
    }
    y += 22;
    Text(x1 + 40, y, "Lastfall");
    Text(x1 + 250, y, Cp850("ψ"));
    Text(x1 + 310, y, Cp850("γF"));
    Text(x1 + 370, y, "Faktor");
    int shown = 0;
    // In the tightest case, five note lines put the header at y1 + 122 and the fourteenth row at
    // y1 + 402, just above the buttons at y1 + 412. More visible rows would run into them.
    for (std::size_t i = 0; i < st.Lf_Factor_Rows.size() && i < Lfs().size() && shown < kVisibleRows; ++i) {
        CombLf& lf = Lfs()[i];
        if (st.show_only_active && !lf.selected) continue;
        const int ry = y + 20 * (shown + 1);
        // Built from the list index, not from the shown position, so it names the same load case
        // when inactive ones are hidden.
        const int code = kRowBase + static_cast<int>(i);
        // The controls hold pointers into the load case and its row, so neither list may be
        // resized while the sheet is up.
        const int box = Add_Logical_Button_to_PS(x1 + 15, ry - 12, user ? 1 : -1, code, &lf.selected, 0, 1, nullptr,
                                                 nullptr);
        Add_Aligned_Connected_Text_to_Button_of_PS(box, lf.text.c_str(), 0x1000, lf.selected ? -1 : 8);
        LfFactorRow& r = st.Lf_Factor_Rows[i];
        // Either psi and gamma or the factor accept input, never both, and only for a selected
        // load case of the user type. Normalise_Lf_Factor_Rows relies on this to know which side
        // to derive.
        const int on = lf.selected && user ? 1 : -1;
        Add_Float_to_PS(x1 + 240, ry - 12, 50, "%4.2f", st.edit_mode == 0 ? on : -1, code, &r.psi);
        Add_Float_to_PS(x1 + 300, ry - 12, 50, "%4.2f", st.edit_mode == 0 ? on : -1, code, &r.gamma);
        Add_Float_to_PS(x1 + 360, ry - 12, 60, "%4.2f", st.edit_mode == 1 ? on : -1, code, &r.factor);
        ++shown;
    }
    Add_Single_Button_to_PS(x1 + 24, y1 + 412, 1, kCancel, "", SYMBOLIC_BREAK_RASTER, 0);
    Add_Help_to_PS(x1 + 212, y1 + 412, 1, kHelp, "", "kus_fb");
    Add_Single_Button_to_PS(x1 + 400, y1 + 412, 1, kOk, "", SYMBOLIC_OK_RASTER, 0);
    Set_Windows_Break_Button(kCancel);
    Activate_Prop_Sheet();
    int code = 0;
    for (;;) {
        // Cleared before each wait so that an earlier choice is not taken for a new one.
        st.pending = 0;
        code = Edit_Prop_Sheet();
        if (st.pending) {
            menu = st.pending;  // a menu choice: the sheet is built again
            break;
        }
        // Codes that match neither this test nor the next, such as the help button, keep the sheet
        // open.
        if (code == kOk || code == kCancel || code < 0) break;
        if (code >= kRowBase) break;  // an edit: rows normalised, sheet built again
    }
    Follow_Sheet_Displacement(st.centre_x, st.centre_y);
    Undefine_Prop_Sheet();
    return code;
}

}  // namespace

// Runs the sheet again and again: each edit or menu choice ends one pass, changes the state, and
// the next pass shows it. The table made before the first pass is kept aside as the answer for
// cancel, while OK takes a new snapshot of the live rows.
std::unique_ptr<LfFactorTable> Edit_Lf_Factor_Table(std::unique_ptr<LfFactorTable> table) {
    auto prepared = Prepare_Lf_Factor_Table(std::move(table));
    if (Lfs().empty()) {
        Init_Message();
        Fill_Message(Cp850("Es sind zur Zeit keine Lastfälle definiert!"));
        Draw_Message();
        return prepared;
    }
    LfFactorState& st = S();
    for (;;) {
        int menu = 0;
        const int code = Run_Sheet_Once(menu);
        if (menu == 0) {
            if (code == kOk) return Snapshot_Lf_Factor_Table();
            if (code < kRowBase) return prepared;  // cancel or the window closed
            if (st.type == LF_FACTOR_USER) Normalise_Lf_Factor_Rows();
            continue;
        }
        switch (menu) {
            case 7:
                // The question is asked because the rebuild overwrites all the user's factors.
                // Without standard factors, or if the type is standard already, the choice does
                // nothing.
                if (st.type == LF_FACTOR_USER && st.standard_given) {
                    Init_Message();
                    Fill_Message(Cp850("Auf \"standard\" zurücksetzen?"));
                    if (Answer_is_Yes(0)) {
                        // Called for its effect on the rows and the type; the returned table is
                        // not needed, as OK takes its own snapshot.
                        Build_Standard_Lf_Factor_Table();
                        st.show_only_active = 1;
                    }
                }
                break;
            // The rows keep the standard values, which become the starting point for the user's
            // edits.
            case 8: st.type = LF_FACTOR_USER; break;
            case 1: st.show_only_active = 0; break;
            case 2: st.show_only_active = 1; break;
            case 3: st.edit_mode = 0; break;
            case 4: st.edit_mode = 1; break;
            case 5:
            case 6:
                // Deactivating leaves the factors in the rows, so a load case activated again
                // during the same session shows them once more.
                for (CombLf& lf : Lfs()) lf.selected = menu == 5 ? 1 : 0;
                // Without this, deactivating everything under the filter would leave an empty
                // table with no boxes to tick.
                st.show_only_active = 0;
                // Load cases activated for the first time still hold zeros; this turns them into
                // psi 1, gamma 1 and factor 1.
                if (menu == 5) Normalise_Lf_Factor_Rows();
                break;
            default: break;
        }
    }
}
