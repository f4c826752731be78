// The description block of a check type that the new-check dialog shows beside
// its list: name, description, internal number, material, the kinds of
// combination it takes, the kind of check (and combination), the combination
// rule, whether it has options and the computing mode.

#include "checkset/type_description.h"

#include <cstdio>

#include "checkset/check_panels.h"
#include "checkset/checks_manager.h"
#include "checkset/nchw_types.h"
#include "platform/codepage.h"
#include "platform/screen.h"
#include "platform/sheets.h"

namespace {

// Turns a check type into rows of label and value at fixed heights and draws them into a rectangle
// of the dialog. Draw_Nchw_Type_Description finds the type by its list position, has
// Nchw_Type_Description_Rows build the rows and prints them one by one. Building the rows also
// replaces unknown codes in the record by defaults, so the drawing works on a copy.
std::string Short_Check_Kind(NchwType& t) {
    switch (t.checkKind) {
        case 1: return Cp850("Tragfähigkeitsnachweis");
        case 2: return Cp850("Gebrauchstauglichkeitsnachweis");
        case 3: return Cp850("frei wählbar");
        default: t.checkKind = 0; return Cp850("irelevant");
    }
}

// An unlisted code is stored back as 7, which stands for free choice.
std::string Short_Combination(NchwType& t) {
    switch (t.combination) {
        case 1: return Cp850("selten");
        case 2: return Cp850("häufig");
        case 3: return Cp850("selten oder häufig");
        case 4: return Cp850("quasiständig");
        case 5: return Cp850("selten oder quasiständig");
        case 6: return Cp850("häufig oder quasiständig");
        case 8: return Cp850("nicht-häufig");
        default: t.combination = 7; return Cp850("frei wählbar");
    }
}

std::string Short_Rule(int rule) {
    switch (rule) {
        case 1: return "DIN1055-100";
        case 2: return "Eurocode";
        case 4: return "DIN 18800";
        case 8: return "charakteristisch";
        case 16: return "DIN 1072";
        case 32: return Cp850("Brückenbau");
        default: return "einstellbar";
    }
}

}  // namespace

// Changes t: check kind, combination and material are normalised on the way. The combination is
// only touched for check kind 2, because Short_Combination is not called otherwise.
std::vector<NchwDescriptionRow> Nchw_Type_Description_Rows(NchwType& t) {
    std::vector<NchwDescriptionRow> out;
    auto label = [&](int y, const char* utf8) { out.push_back({0, y, Cp850(utf8), 4098}); };
    auto value = [&](int y, const std::string& text, int font = 4096) { out.push_back({75, y, text, font}); };
    label(15, "BEZEICHNUNG:");
    value(15, t.name);
    out.push_back({0, 27, t.description, 4098});
    char id[48];
    std::snprintf(id, sizeof id, "interne Nummer = %d", t.id);
    out.push_back({0, 39, id, 4098});
    label(57, "MATERIAL:");
    const std::string material = Nchw_Material_Text(t.material);
    switch (t.material) {
        case 1: case 2: case 3: case 4: case 5: case 6: case 7: case 8: case 16: case 32: break;
        default: t.material = 63;
    }
    value(57, material);
    const std::array<std::string, 2> kinds = Nchw_Combination_Kind_Texts(t);
    label(75, "KOMBI-TYPEN:");
    value(75, kinds[0]);
    value(89, kinds[1]);
    label(107, "NACHWEISTYP:");
    value(107, Short_Check_Kind(t));
    // The combination row exists only for check kind 2 and pushes all later rows down by 14, so
    // the rule stands at 125 without it and at 139 with it.
    int d = 0;
    if (t.checkKind == 2) {
        label(121, "KOMBINATION:");
        value(121, Short_Combination(t));
        d = 14;
    }
    label(125 + d, "KOMBI-REGEL:");
    value(125 + d, Short_Rule(t.rule));
    label(143 + d, "OPTIONEN:");
    value(143 + d, t.optionCount > 0 ? "einstellbar" : "keine");
    label(161 + d, "RECHENMODUS:");
    value(161 + d, Nchw_Calc_Mode_Text(t.calcMode));
    return out;
}

// Position counts from 0 over the types that pass the manager's filter, so it matches a list built
// with the same filter. A position that is not met, including a negative one, gives the first type
// of the unfiltered list; null comes back only when there are no types.
const NchwType* Nchw_Type_At_Position(int position) {
    const std::vector<const NchwType*> all = Nchw_Type_List();
    if (all.empty()) return nullptr;
    const auto filter = Nchw_Manager_State().filter;
    int count = 0;
    for (const NchwType* t : all) {
        if (filter && !filter(t->id)) continue;
        if (count == position) return t;
        ++count;
    }
    return all.front();
}

void Draw_Nchw_Type_Description(int x1, int y1, int x2, int y2, int position) {
    pxFgc(GetVURColor(-1));
    // The rectangle is cleared before the lookup, so an old description disappears even when no
    // type is found.
    pxRect(x1, y1, x2, y2);
    const NchwType* found = Nchw_Type_At_Position(position);
    if (!found) return;
    int vx1, vy1, vx2, vy2;
    // The current view is saved here and set again at the end, so that later drawing is not
    // confined to this rectangle.
    pxQVwp(&vx1, &vy1, &vx2, &vy2);
    pxView(x1, y1, x2, y2);
    NchwType copy = *found;
    for (const NchwDescriptionRow& r : Nchw_Type_Description_Rows(copy)) {
        // Any bit outside 0xF000 makes the row bold: 4096 is 0x1000 and stays plain, 4098 is
        // 0x1002 and becomes bold.
        Pop_RFont((r.font & ~0xF000) == 0 ? r.font : r.font | FONT_BOLD_BIT);
        pxFgc(BLACK_CI);
        pxText(x1 + r.x, y1 + r.y, r.text.c_str(), static_cast<int>(r.text.size()));
        Push_RFont();
    }
    pxView(vx1, vy1, vx2, vy2);
}
