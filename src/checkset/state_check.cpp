// The check of the current state of the checks: every condition of the checks
// editor's model that would make a check fail or behave unexpectedly, in four
// groups (checks, extremisation tables, load-collective tables, objects).

#include "checkset/state_check.h"

#include <array>
#include <cstdio>

#include "checkset/nchw_model.h"
#include "checkset/nchw_objects.h"
#include "combination/selection_lists.h"
#include "platform/codepage.h"
#include "platform/screen.h"
#include "platform/sheets.h"


namespace {

// Walks the checks of Nchw_List and writes a line of text for each doubtful state into an
// NchwStateReport. The four group functions share that report: each appends at the running height
// r.y, finishes through Close_Group and returns how many of its findings count.
// Count_Nchw_Warnings runs them on a report handed in by the caller, while Nchw_State_Check_Dialog
// runs them on its own and draws the collected lines on a modal sheet. Both set the report's
// colours before the groups run, because every line copies its colour when it is added.
constexpr char STATUS_MARK = 6;

// Only the format goes through Cp850. Text arguments are inserted byte for byte, so they must
// already be in the code page of the sheet. A result longer than 399 bytes is cut by snprintf.
std::string Format(const char* utf8_format, auto... args) {
    char text[400];
    std::snprintf(text, sizeof text, Cp850(utf8_format).c_str(), args...);
    return text;
}

// The line takes the current r.y and then moves it on, so the height always points at the next
// free place. Two findings in a fresh report land at 105 and 120 and leave r.y at 135.
void Report_Line(NchwStateReport& r, int flags, int colour, std::string text, int advance = 15) {
    r.lines.push_back({10, r.y, flags, colour, std::move(text)});
    r.y += advance;
}
void Bold(NchwStateReport& r, std::string text) { Report_Line(r, STATE_BOLD, BLACK_CI, std::move(text)); }
void Normal(NchwStateReport& r, std::string text) { Report_Line(r, STATE_NORMAL, BLACK_CI, std::move(text)); }

// Whether the group was clean is judged by the lines added since lines_before and not by count,
// since with area below 0 a message can be written without being counted. A group with messages
// gets 5 units of space after it; a group without any gets its status line, which takes 20.
int Close_Group(NchwStateReport& r, std::size_t lines_before, int count, const char* status) {
    if (r.lines.size() > lines_before) {
        r.y += 5;
    } else {
        Report_Line(r, STATE_NORMAL, r.status_colour, Format(status, STATUS_MARK), 20);
    }
    return count;
}

}  // namespace

int Check_Nchw_States(int area, NchwStateReport& r) {
    const std::size_t before = r.lines.size();
    int n = 0;
    for (const auto& c : Nchw_List()) {
        // A deactivated check gets this one line and none of the tests below. The other three
        // groups do not look at the active flag, so the tables and objects of such a check are
        // still examined there.
        if (!c->active) {
            Normal(r, Format("Der Nachweis %d ist deaktiviert.", c->number));
            if (area >= 0) ++n;
            continue;
        }
        // This case needs extremisations and the next one needs their absence, so a check never
        // gets both messages. The pale hint belongs to the bold line above it and is not counted
        // separately.
        if (c->extrCount() && !Nchw_Model_State().Nchw_Extr_In_Use && !c->lkomCount() && !c->genCount()) {
            Bold(r, Format("Dem Nachweis %d sind keine Lastkollektive zugeordnet.", c->number));
            Report_Line(r, STATE_PALE, r.hint_colour,
                 Format("Das Rechenprogramm zeigt aktuell die Notwendigkeit einer nichtlinearen Berechnung an"));
            ++n;
        }
        if (!c->extrCount() && !c->lkomCount() && !c->genCount()) {
            Bold(r, Format("Dem Nachweis %d sind weder Extremierungsvorschriften noch Lastkollektive zugeordnet.",
                           c->number));
            ++n;
        }
        const int slots = c->type ? std::min(c->type->objectKindCount, NCHW_MAX_OBJECT_KINDS) : 0;
        if (slots > 0) {
            // Starts at the number of object kinds and loses one for each kind that contributes no
            // objects: those in mode 1, and those in mode 2 without a list. With two kinds, one in
            // mode 1 and one in mode 2 without a list, it falls from 2 to 0, which gives the
            // message on the missing list and the one on 0 objects, so n grows by 2.
            int left = slots;
            for (int i = 0; i < slots; ++i) {
                const auto s = static_cast<std::size_t>(i);
                if (c->objectMode[s] == 1) {
                    --left;
                } else if (c->objectMode[s] == 2 && !c->objectList[s]) {
                    Bold(r, Format("Dem Nachweis %d sind keine %s zugeordnet.", c->number,
                                   c->type->objectLabel[s].c_str()));
                    ++n;
                    --left;
                }
            }
            if (left <= 0) {
                Bold(r, Format("Der Nachweis %d wird mit 0 Objekten geführt.", c->number));
                ++n;
            }
        }
    }
    return Close_Group(r, before, n, "Nachweise %c");
}

int Check_Extr_Tables(int area, NchwStateReport& r) {
    const std::size_t before = r.lines.size();
    int n = 0;
    for (const auto& c : Nchw_List())
        for (const auto& e : c->extrs) {
            // An empty table is reported once and then left, otherwise it would also be compared
            // with the standard rows below.
            if (e->rows.empty()) {
                Bold(r, Format("Nachweis %d - Extremierung %d: Die Tabelle ist leer.", c->number, e->number));
                ++n;
                continue;
            }
            // Only user tables have their rows looked up and compared with the standard.
            if (e->kind != NCHW_EXTR_USER) continue;
            for (const NchwExtrRow& row : e->rows) {
                // The table's basis decides what a row number means: a load case when it is set,
                // an action when it is not. The message text is chosen by the same test and has to
                // stay in step with it.
                if (e->basis ? !Find_Comb_Lf(row.number) : !Find_Comb_Einw(row.number)) {
                    Bold(r, Format(e->basis ? "Nachweis %d - Extremierung %d: Der Lastfall %d existiert nicht."
                                            : "Nachweis %d - Extremierung %d: Die Einwirkung %d existiert nicht.",
                                   c->number, e->number, row.number));
                    ++n;
                }
            }
            if (Compare_Nchw_Extr_Rows(Nchw_Standard_Rows(c.get()).rows, e->rows)) {
                Normal(r, Format("Nachweis %d - Extremierung %d: Der Tabelleninhalt entspricht nicht dem Standard.",
                                 c->number, e->number));
                if (area >= 0) ++n;
            }
        }
    return Close_Group(r, before, n, "Extremierungen %c");
}

int Check_Lkom_Tables(int, NchwStateReport& r) {
    const std::size_t before = r.lines.size();
    int n = 0;
    // Must stay a reference: the rows are matched to entries by address further down, and the
    // addresses in a copy would never match.
    auto& lfs = Comb_List_State().Comb_Lf_List.entries;
    for (const auto& c : Nchw_List())
        for (const auto& l : c->lkoms) {
            // Runs parallel to lfs, with uses[i] holding how often this table lists load case
            // lfs[i]. It starts at zero for each table, so the same case in two tables is no
            // repetition.
            std::vector<int> uses(lfs.size(), 0);
            int imperfections = 0;
            if (l->rows.empty()) {
                Normal(r, Format("Nachweis %d - Lastkollektiv %d: Die Tabelle ist leer.", c->number, l->number));
                ++n;
            } else {
                for (const NchwLkomRow& row : l->rows) {
                    // The sign of a row number selects the record: positive is a load case,
                    // negative an imperfection stored under the negated number, so −3 looks up
                    // imperfection 3. Zero names nothing and is reported as an error.
                    if (row.number > 0) {
                        const CombLf* lf = Find_Comb_Lf(row.number);
                        if (!lf) {
                            Bold(r, Format("Nachweis %d - Lastkollektiv %d: Der Lastfall %d existiert nicht.",
                                           c->number, l->number, row.number));
                            ++n;
                        } else {
                            for (std::size_t i = 0; i < lfs.size(); ++i)
                                if (&lfs[i] == lf) ++uses[i];
                        }
                    } else if (row.number < 0) {
                        if (!Find_Comb_Imperf(-row.number)) {
                            Bold(r, Format("Nachweis %d - Lastkollektiv %d: Die Imperfektion %d existiert nicht.",
                                           c->number, l->number, row.number));
                            ++n;
                        } else {
                            ++imperfections;
                        }
                    } else {
                        Bold(r, Format("Nachweis %d - Lastkollektiv %d: Nulleintrag in Nummernspalte.", c->number,
                                       l->number));
                        ++n;
                    }
                }
            }
            // Indexed directly by group number 1 to 100, so element 0 stays unused and other group
            // numbers are ignored.
            std::array<int, 101> groups{};
            for (std::size_t i = 0; i < lfs.size(); ++i) {
                const CombLf& lf = lfs[i];
                const CombEinw* action = Comb_Lf_Action(lf);
                // Runs for an empty table as well: with two permanent load cases in the model it
                // yields the message on the empty table plus two of these, three in all. A load
                // case without an action is passed over, and checks of type 989 are exempt.
                if (uses[i] == 0 && action && action->category == 1 && !(c->type && c->type->id == 989)) {
                    Normal(r, Format("Nachweis %d - Lastkollektiv %d:  LF:%d (ständige Last) ist nicht aufgeführt.",
                                     c->number, l->number, lf.number));
                    ++n;
                }
                if (uses[i] > 1) {
                    Normal(r, Format("Nachweis %d - Lastkollektiv %d:  LF:%d ist mehrfach aufgeführt.", c->number,
                                     l->number, lf.number));
                    ++n;
                }
                // Counts load cases and not rows. One case of group 3 listed twice gives groups[3]
                // = 1 and only the repetition message above, while two different cases of group 3
                // give 2 and the message below.
                if (uses[i] > 0 && lf.group >= 1 && lf.group <= 100) ++groups[static_cast<std::size_t>(lf.group)];
            }
            for (int g = 1; g <= 100; ++g)
                if (groups[static_cast<std::size_t>(g)] > 1) {
                    // Groups beyond Z are named by their number.
                    const std::string name = g <= 26 ? std::string(1, static_cast<char>(64 + g)) : std::to_string(g);
                    Normal(r, Format("Nachweis %d - Lastkollektiv %d:  Es sind mehrere Lastfälle der alt. Gruppe %s "
                                     "aufgeführt.",
                                     c->number, l->number, name.c_str()));
                    ++n;
                }
            // Counts rows, so the same imperfection listed twice is reported too.
            if (imperfections > 1) {
                Normal(r, Format("Nachweis %d - Lastkollektiv %d:  Es sind mehrere Imperfektionen aufgeführt.",
                                 c->number, l->number));
                ++n;
            }
        }
    return Close_Group(r, before, n, "Lastkollektive %c");
}

int Check_Nchw_Objects(int, NchwStateReport& r) {
    const std::size_t before = r.lines.size();
    int n = 0;
    for (const auto& c : Nchw_List()) {
        if (!c->type) continue;
        for (int i = 0; i < std::min(c->type->objectKindCount, NCHW_MAX_OBJECT_KINDS); ++i) {
            const auto s = static_cast<std::size_t>(i);
            // A mode 2 kind without a list is skipped silently, because Check_Nchw_States already
            // reports it. The test also guards the dereference in the loop below.
            if (c->objectMode[s] != 2 || !c->objectList[s]) continue;
            for (int id : *c->objectList[s])
                if (!Has_Nchw_Object(id, c->type->objectKind[s])) {
                    Bold(r, Format("Nachweis %d: Objektnr. %d (Typ:%s) existiert nicht.", c->number, id,
                                   c->type->objectLabel[s].c_str()));
                    ++n;
                }
        }
    }
    return Close_Group(r, before, n, "Nachweisobjekte %c");
}

int Count_Nchw_Warnings(int area, NchwStateReport& r) {
    r.status_colour = Nearest_Color_Index(0, 120, 0);
    r.hint_colour = Nearest_Color_Index(30, 160, 180);
    const int n = Check_Nchw_States(area, r) + Check_Extr_Tables(area, r) + Check_Lkom_Tables(area, r) +
                  Check_Nchw_Objects(area, r);
    // Runs after the four groups and adds nothing to the returned sum.
    Check_Lkom_Limit();
    return n;
}

void Nchw_State_Check_Dialog() {
    // Kept between calls so that the sheet reopens where the user left it. The value −1 means not
    // yet placed, and the first call then takes the middle of the screen.
    static int centre_x = -1, centre_y = -1;
    // The sheet is 560 by 350, or 15 less than the screen where that does not fit: a screen 500
    // wide gives a width of 485.
    const int width = NPIXEL_X < 576 ? NPIXEL_X - 15 : 560;
    const int height = NPIXEL_Y < 366 ? NPIXEL_Y - 15 : 350;
    if (centre_x < 0) {
        centre_x = NPIXEL_X / 2;
        centre_y = NPIXEL_Y / 2;
    }
    int x1 = centre_x - width / 2, y1 = centre_y - height / 2, x2 = x1 + width, y2 = y1 + height;
    Check_Prop_Sheet_Frames(&x1, &y1, &x2, &y2);
    Define_Prop_Sheet(x1, y1, x2, y2, 0, 0, Cp850("Überpüfung des aktuellen Zustandes").c_str(), 10, 0);
    Set_Windows_Break_Button(2);
    NchwStateReport r;
    r.status_colour = Nearest_Color_Index(0, 120, 0);
    r.hint_colour = Nearest_Color_Index(30, 160, 180);
    const int ax = x1 + 8, ay = y1 + 40;
    Draw_Funny_Text_to_PS(ax + 70, ay + 20,
                          Cp850("fett gesetzte Warnungen (weisen auf kritische, unzulässige Zustände hin)").c_str(),
                          STATE_BOLD, 0);
    Draw_Funny_Text_to_PS(ax + 80, ay + 35,
                          Cp850("normal gesetzte Meldungen (weisen auf aussergewöhnliche Zustände hin)").c_str(),
                          STATE_NORMAL, 0);
    Draw_Funny_Text_to_PS(ax + 90, ay + 50,
                          Cp850("Statusmeldungen (geben Auskunft über den Verlauf der Überprüfungen)").c_str(),
                          STATE_NORMAL, 0);
    Draw_Funny_Text_to_PS(ax + 100, ay + 63,
                          Cp850("blass gesetzte Hinweise (geben Tips, wie Missstände behoben werden können)").c_str(),
                          STATE_PALE, 0);
    Draw_Funny_Line_to_PS(ax + 10, ay + 73, ax + 510, ay + 73, 1);
    // Area 0 makes every message count, so a sum of 0 means that the report holds nothing but the
    // four status lines. These bring r.y from 105 to 185, and the closing line then stands at 195.
    const int sum = Check_Nchw_States(0, r) + Check_Extr_Tables(0, r) + Check_Lkom_Tables(0, r) +
                    Check_Nchw_Objects(0, r);
    if (sum == 0) r.lines.push_back({10, r.y + 10, STATE_BOLD, r.status_colour,
                                     Cp850("keine auf Fehler hinweisende Datenzustände entdeckt.")});
    for (const NchwStateLine& l : r.lines)
        if (ay + l.y < y2 - 8) Draw_Funny_Text_to_PS(ax + l.x, ay + l.y, l.text.c_str(), l.flags, 0);
    Activate_Prop_Sheet();
    Edit_Prop_Sheet();
    int dx = 0, dy = 0;
    // The displacement is asked for while the sheet is still defined, and moves the remembered
    // centre for the next call.
    Inquire_Prop_Sheet_Displacement(&dx, &dy);
    centre_x += dx;
    centre_y += dy;
    Undefine_Prop_Sheet();
}
