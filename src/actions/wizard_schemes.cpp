// Inputs and generators of the load schemes of the load-structuring assistant:
// the building scheme, the steel construction scheme and six bridge schemes.

#include "actions/wizard_schemes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "actions/wizard.h"
#include "actions/xeinw.h"
#include "platform/codepage.h"

// The generators take no arguments, so their inputs live in file-level objects between calls.
// Building reads this one when it runs, and Reset_Scheme_Inputs puts it back to its member
// defaults.
BuildingSchemeInput Building_Scheme_Input;
SteelSchemeInput Steel_Scheme_Input;

namespace {

// One entry per slot, indexed by the slot number itself, so each bridge scheme keeps its own
// values. The slots of the building and steel schemes have an entry too, which saves a mapping
// from slot to index.
std::array<BridgeSchemeInput, WIZARD_SLOTS> bridge_inputs = [] {
    std::array<BridgeSchemeInput, WIZARD_SLOTS> a{};
    for (int s = 0; s < WIZARD_SLOTS; ++s) a[static_cast<std::size_t>(s)] = Default_Bridge_Input(s);
    return a;
}();

// Items made for one count: 1 … ⌈N⌉. A count beyond any sensible input is
// bounded so that the loops stay finite.
int Item_Count(double n) {
    // Written as a negated comparison so that NaN gives 0 as well, together with zero and negative
    // input.
    if (!(n > 0)) return 0;
    // Any started item counts: 0.2 gives 1 and 2.3 gives 3. The bound is applied before the cast,
    // because converting a double outside the range of int is undefined.
    return static_cast<int>(std::min(std::ceil(n), 100000.0));
}

// The format is converted to code page 850 before it is filled, so the result must go to the
// std::string overloads of Generation, which do not convert again. The format needs exactly one %d
// here and two in the overload below. Output beyond 127 characters is cut by snprintf.
std::string Format_Name(const char* format_utf8, int a) {
    char buf[128];
    std::snprintf(buf, sizeof buf, Cp850(format_utf8).c_str(), a);
    return buf;
}

std::string Format_Name(const char* format_utf8, int a, int b) {
    char buf[128];
    std::snprintf(buf, sizeof buf, Cp850(format_utf8).c_str(), a, b);
    return buf;
}

// A creator failed: the generation stops and keeps what it made.
struct Stop {};

// One run of a generator: the counters of identifiers, numbers and groups.
class Generation {
public:
    Generation() {
        // The assistant runs only while the editor holds no action, but load
        // cases without action may remain: new identifiers and numbers go on
        // behind the largest in use so that none is shared.
        XEinw_Actions.last_id = 0;
        // With no items in use the identifier counter stays 0 and the first new one becomes 1;
        // with identifiers 3 and 7 in use the next is 8. Identifiers and visible numbers are
        // tracked separately, since their largest values may differ.
        for (const auto& e : XEinw_Actions.items) XEinw_Actions.last_id = std::max(XEinw_Actions.last_id, e->id);
        XEinw_Load_Cases.last_id = 0;
        for (const auto& lf : XEinw_Load_Cases.items) {
            XEinw_Load_Cases.last_id = std::max(XEinw_Load_Cases.last_id, lf->id);
            lf_number_ = std::max(lf_number_, lf->number);
        }
        for (const auto& e : XEinw_Actions.items) action_number_ = std::max(action_number_, e->number);
    }

    // Expects the name in code page 850. The counters advance only after the creator has
    // succeeded, so a failed creation uses up neither an identifier nor a number.
    XEinw* action(const std::string& name, int category, int psi) {
        XEinw* e = Create_XEinw();
        if (!e) throw Stop{};
        e->id = ++XEinw_Actions.last_id;
        e->number = ++action_number_;
        e->name = XEinw_Padded(name, XEINW_NAME_LENGTH);
        e->category = category;
        e->psi_type = psi;
        e->tree_state = XEINW_TREE_EXPANDED;
        return e;
    }
    // For UTF-8 literals. The argument type decides whether the text is converted: a literal lands
    // here, a result of Format_Name takes the std::string overload and is left as it is.
    XEinw* action(const char* name_utf8, int category, int psi) { return action(Cp850(name_utf8), category, psi); }

    // The folder always records its action, even when it is nested below a parent; a null parent
    // means it has no folder above it. The bridge type is kept only for the bridge kind and is 0
    // for additive and alternative folders.
    XEinwOrdner* folder(XEinw* owner, const std::string& name, int kind, int bridge_type = 0,
                        XEinwOrdner* parent = nullptr) {
        XEinwOrdner* o = Create_XEinwOrdner();
        if (!o) throw Stop{};
        o->name = XEinw_Padded(name, XEINW_FOLDER_NAME_LENGTH);
        o->kind = kind;
        o->bridge_type = kind == XEINW_FOLDER_BRIDGE ? bridge_type : 0;
        o->parent = parent;
        o->action = owner;
        o->tree_state = XEINW_TREE_EXPANDED;
        return o;
    }
    // A bridge-specific folder of the given type (its BRIDGE_FOLDER_TYPE code
    // minus BRIDGE_FOLDER_FIRST, 0 to 26).
    XEinwOrdner* bridge(XEinw* owner, const std::string& name, int type, XEinwOrdner* parent = nullptr) {
        return folder(owner, name, XEINW_FOLDER_BRIDGE, type, parent);
    }
    XEinwOrdner* bridge(XEinw* owner, const char* name_utf8, int type, XEinwOrdner* parent = nullptr) {
        return bridge(owner, Cp850(name_utf8), type, parent);
    }

    // The group argument decides the kind: 0 makes an additive load case, a positive value an
    // alternative one in that group. Additive cases still store group 1, so the field is never
    // below 1. A null folder leaves the load case directly under its action.
    XEinwLf* load_case(XEinw* owner, XEinwOrdner* in, const std::string& name, int group = 0) {
        XEinwLf* lf = Create_XEinwLf();
        if (!lf) throw Stop{};
        lf->id = ++XEinw_Load_Cases.last_id;
        lf->number = ++lf_number_;
        lf->name = XEinw_Padded(name, XEINW_NAME_LENGTH);
        lf->kind = group > 0 ? XEINW_LF_ALTERNATIVE : XEINW_LF_ADDITIVE;
        lf->group = group > 0 ? group : 1;
        lf->action = owner;
        lf->folder = in;
        return lf;
    }
    XEinwLf* load_case(XEinw* owner, XEinwOrdner* in, const char* name_utf8, int group = 0) {
        return load_case(owner, in, Cp850(name_utf8), group);
    }

    // The next alternative group with its name; at most ten groups A to J.
    int group(const char* name_utf8) {
        // The returned group number starts at 1 while the name table starts at 0: the first call
        // returns 1 and names entry 0. At the limit the counter stays, so a further call would
        // rename and return the last group. The building scheme asks for at most five groups, the
        // steel scheme for at most four.
        if (groups_ < XEINW_GROUP_COUNT) ++groups_;
        Set_XEinw_Group_Name(groups_ - 1, XEinw_Padded(Cp850(name_utf8), XEINW_GROUP_NAME_LENGTH));
        return groups_;
    }

    // One action of a type with N load cases "format" (i), additive or as
    // its own alternative group.
    void simple(double n, const char* action_utf8, int category, int psi, const char* lf_format_utf8,
                const char* group_utf8 = nullptr) {
        // Nothing is created for a count of zero, so the tree gets no empty action and no group
        // letter is used up.
        if (!(n > 0)) return;
        XEinw* e = action(action_utf8, category, psi);
        // The group is requested once, before the loop, so that all load cases of the action
        // exclude each other. Two wind loads with a group name become "Windlast (1)" and "Windlast
        // (2)" in the same group; without a name both are additive.
        const int g = group_utf8 ? group(group_utf8) : 0;
        for (int i = 1, k = Item_Count(n); i <= k; ++i) load_case(e, nullptr, Format_Name(lf_format_utf8, i), g);
    }

    // Imperfections belong to no action and no folder, so only the count matters here; a count of
    // zero leaves the loop without a pass.
    void imperfections(double n) {
        for (int i = 1, k = Item_Count(n); i <= k; ++i) {
            XEinwImperf* im = Create_XEinwImperf();
            if (!im) throw Stop{};
            im->id = ++XEinw_Imperfections.last_id;
            im->number = i;
            im->name = XEinw_Padded(Format_Name("Imperfektion (%d)", i), XEINW_NAME_LENGTH);
            im->type = XEINW_IMPERF_MANUAL;
            im->rows.clear();
            im->option = 1;
            im->eigenmode = 1;
            im->eccentricity = 0.0;
            im->creep = 2.5;
        }
    }

private:
    // Each counter holds the last value given out and is raised before use. The load case number
    // runs on across all actions of a run and does not restart with each action.
    int action_number_ = 0;
    int lf_number_ = 0;
    int groups_ = 0;
};

// Builds a fresh Generation for each run, so the counters are read from the lists as they stand at
// that moment. The body is a function or lambda that takes the Generation by reference.
template <class F>
void Run(F body, int norm) {
    try {
        Generation g;
        body(g);
    } catch (const Stop&) {
    }
    // Reached after a Stop as well, so a partly generated structure is also shown under the norm
    // of its scheme. Any other exception passes through and leaves the norm unchanged.
    XEinw_View_Norm = norm;
}

// ---------------------------------------------------------------- building

void Building(Generation& g) {
    // The order of the calls below fixes the numbers of the actions and load cases, so moving a
    // line renumbers everything behind it.
    const BuildingSchemeInput& in = Building_Scheme_Input;
    g.simple(in.permanent, "ständige Lasten", 1, 1, "Eigengewicht (%d)");
    // k serves as the number in the name, as the psi type and, less one, as the index. Counts of
    // 2, 0 and 1 give "Nutzlasten (1)" with two load cases and "Nutzlasten (3)" with one; the
    // skipped number is not closed up.
    for (int k = 1; k <= 3; ++k) {
        const double n = in.imposed[static_cast<std::size_t>(k - 1)];
        if (!(n > 0)) continue;
        XEinw* e = g.action(Format_Name("Nutzlasten (%d) ", k), 2, k);
        for (int i = 1, m = Item_Count(n); i <= m; ++i) g.load_case(e, nullptr, Format_Name("Nutzlasten (%d/%d)", k, i));
    }
    // Makes one action with a folder per lane. Whether the positions of a lane exclude each other
    // is carried by the kind of the folder; the load cases are created without a group and stay
    // additive themselves. Two lanes with counts 3 and 0 give "Spur 1" with cases (1/1) to (1/3)
    // and an empty "Spur 2".
    auto lanes = [&](double count, const char* action_utf8, int psi, const auto& per_lane, const auto& alternative,
                     const char* lf_format) {
        if (!(count > 0)) return;
        XEinw* e = g.action(action_utf8, 2, psi);
        // The lane count is capped at WIZARD_MAX_LANES, which also bounds the index into the
        // per-lane inputs.
        for (int j = 1, n = Wizard_Lane_Count(count); j <= n; ++j) {
            const auto idx = static_cast<std::size_t>(j - 1);
            XEinwOrdner* o = g.folder(e, Format_Name("Spur %d", j),
                                      alternative[idx] ? XEINW_FOLDER_ALTERNATIVE : XEINW_FOLDER_ADDITIVE);
            for (int i = 1, m = Item_Count(per_lane[idx]); i <= m; ++i) g.load_case(e, o, Format_Name(lf_format, j, i));
        }
    };
    lanes(in.lanes30, "Verkehr 30 kN Fahrzeuge ", 4, in.lane30_count, in.lane30_alternative, "30 kN Fahrzeug (%d/%d)");
    // The name is one character longer than the action name field: it is cut to 24.
    lanes(in.lanes160, "Verkehr 160 kN Fahrzeuge ", 5, in.lane160_count, in.lane160_alternative,
          "160 kN Fahrzeug (%d/%d)");
    // For roof, snow and wind the user's switch chooses between a group name and null, that is,
    // between alternative and additive load cases.
    g.simple(in.roof, "Dachlasten", 2, 6, "Dachlast (%d)", in.roof_alternative ? "Dachlast-Stellungen" : nullptr);
    g.simple(in.snow, "Schneelasten", 2, 7, "Schneelast (%d)",
             in.snow_alternative ? "unterschiedliche Schneefelder" : nullptr);
    g.simple(in.wind, "Windlasten", 2, 8, "Windlast (%d)",
             in.wind_alternative ? "unterschiedliche Windrichtungen" : nullptr);
    g.simple(in.temperature, "Temperaturlasten", 2, 9, "Temperatur (%d)");
    g.simple(in.settlement, "Baugrundsetzungen", 2, 10, "Setzung (%d)");
    g.simple(in.other_variable, "Sonst. veränderl. Lasten", 2, 11, "Sonstige (%d)");
    g.simple(in.liquid, "Flüssigkeit, Maschinen", 3, 1, "Flüssigkeit (%d)");
    g.simple(in.restraint_temperature, "Temperatur (Zwang)", 4, 9, "Temperatur* (%d)");
    g.simple(in.restraint_settlement, "Setzungen (Zwang)", 4, 10, "Setzung* (%d)");
    g.simple(in.restraint_other, "Sonstige Zwangslasten", 4, 11, "Sonstige* (%d)");
    g.simple(in.prestress, "Vorspannung", 5, 1, "Vorspannung (%d)");
    // Accidental and earthquake loads have no such switch: their load cases are always
    // alternatives, each type in its own group.
    g.simple(in.accidental, "Sonderlasten", 6, 1, "Sonderlast (%d)", "unterschiedliche Sonderlasten");
    g.simple(in.earthquake, "Erdbeben", 7, 1, "Erdbebenlast (%d)", "unterschiedliche Erdbebenlasten");
    if (Wizard_Imperfections_Allowed()) g.imperfections(in.imperfections);
}

// ---------------------------------------------------------------- steel

void Steel(Generation& g) {
    const SteelSchemeInput& in = Steel_Scheme_Input;
    g.simple(in.permanent, "ständige Lasten", 1, 1, "Eigengewicht (%d)");
    g.simple(in.traffic, "allg. Verkehrslasten", 2, 3, "Verkehr (%d)");
    // Each runway gets an action of its own, unlike the lanes of the building scheme, which share
    // one. A runway without positions gets neither action nor folder, and the others keep their
    // numbers: positions 4, 0 and 2 give "Kranbahn 1" and "Kranbahn 3".
    for (int i = 1, n = Wizard_Lane_Count(in.runways); i <= n; ++i) {
        const double positions = in.positions[static_cast<std::size_t>(i - 1)];
        if (!(positions > 0)) continue;
        XEinw* e = g.action(Format_Name("Kranbahn %d", i), 2, 11);
        XEinwOrdner* o = g.folder(e, Format_Name("alt. Stellungen Kranbahn %d", i), XEINW_FOLDER_ALTERNATIVE);
        for (int p = 1, m = Item_Count(positions); p <= m; ++p) g.load_case(e, o, Format_Name("Kranbahn (%d/%d)", i, p));
    }
    g.simple(in.roof, "Dachlasten", 2, 6, "Dachlast (%d)",
             in.roof_alternative ? "unterschiedliche Dachlast-Stellungen" : nullptr);
    g.simple(in.snow, "Schneelasten", 2, 7, "Schneelast (%d)",
             in.snow_alternative ? "unterschiedliche Schneefelder" : nullptr);
    g.simple(in.wind, "Windlasten", 2, 8, "Windlast (%d)",
             in.wind_alternative ? "unterschiedliche Windrichtungen" : nullptr);
    g.simple(in.temperature, "Temperatur", 2, 9, "Temperatur (%d)");
    g.simple(in.settlement, "Baugrundsetzungen", 2, 10, "Baugrundsetzung (%d)");
    g.simple(in.accidental, "Sonderlasten", 6, 11, "Sonderlast (%d)", "unterschiedliche Sonderlasten");
    if (Wizard_Imperfections_Allowed()) g.imperfections(in.imperfections);
}

// ---------------------------------------------------------------- bridges

bool Is_EC_Slot(int slot) {
    // Decides in Bridge whether the two extra prestress options and the earthquake count are used
    // at all.
    return slot == WIZARD_ROAD_BRIDGE_EC || slot == WIZARD_RAIL_BRIDGE_EC || slot == WIZARD_FOOTBRIDGE_EC;
}

// Builds all six bridge schemes from one sequence of seven blocks; the slot selects the variants
// inside them. The block order fixes the numbering. Alternatives are put into group 1 directly and
// group() is not called, so a bridge run sets no group names.
void Bridge(Generation& g, int slot) {
    const BridgeSchemeInput& in = Bridge_Scheme_Input(slot);
    const bool ec = Is_EC_Slot(slot);
    // Option numbers are plain indices into the options of the slot and must match the order in
    // which these are declared.
    auto opt = [&](int k) { return in.options[static_cast<std::size_t>(k)] != 0; };
    const int girders = Item_Count(in.girders);
    const int axes = Item_Count(in.bearing_axes);
    const int spans = Item_Count(in.spans);
    const int prestress = Item_Count(in.prestress);
    const int alt = 1;  // alternative load cases of the bridge folders: kind 2, group 1

    // 1. permanent loads
    if (opt(0) || opt(1) || opt(2) || opt(3)) {
        // The condition lists exactly the options that add folders below, so the action is not
        // created without content. An option added to this block must be added to the condition
        // too.
        XEinw* e = g.action("ständige Lasten", 1, 1);
        if (opt(0)) {
            XEinwOrdner* o = g.bridge(e, Format_Name("G%d", 1), 0);
            // The DIN road bridge and footbridge split the self-weight by main girder: three
            // girders give "Eg (HT 1)" to "Eg (HT 3)". The other schemes have a single load case,
            // whatever the number of girders.
            if (slot == WIZARD_ROAD_BRIDGE_DIN || slot == WIZARD_FOOTBRIDGE_DIN) {
                for (int k = 1; k <= girders; ++k) g.load_case(e, o, Format_Name("Eg (HT %d)", k));
            } else if (slot == WIZARD_RAIL_BRIDGE_DIN) {
                g.load_case(e, o, "Eg (HT)");
            } else {
                g.load_case(e, o, "Eg Hauptträger");
            }
        }
        if (opt(1)) {
            XEinwOrdner* o = g.bridge(e, Format_Name("G%d", 2), 1);
            g.load_case(e, o, "Eg Kappen");
            g.load_case(e, o, "Eg Belag");
        }
        if (opt(2)) g.load_case(e, g.bridge(e, Format_Name("G%d", 3), 2), "Eg Lärmschutzwand");
        if (opt(3)) g.load_case(e, g.bridge(e, "horizontaler Erddruck", 3), "aus EG Boden + Auflast");
    }
    // 2. prestress
    if (opt(4) || opt(5) || (ec && (opt(12) || opt(13)))) {
        // Options 12 and 13 count only for the EC slots. The test for ec stands here and again at
        // the two blocks below, so that a DIN slot with one of them set does not get an empty
        // action.
        XEinw* e = g.action("Vorspannung", 5, 10);
        // Every enabled folder receives the full number of prestress load cases: a count of 2 with
        // two options set gives four load cases. With a count of 0 the folders are still made but
        // stay empty.
        auto block = [&](const char* folder, int type, const char* format) {
            XEinwOrdner* o = g.bridge(e, folder, type);
            for (int i = 1; i <= prestress; ++i) g.load_case(e, o, Format_Name(format, i));
        };
        if (opt(4)) block("mit sofortigem Verbund", 4, "Vorsp.m.sof.Verbund %d");
        if (opt(5)) block("mit nachträglichem Verbund", 5, "Vorsp.m.ntr.Verbund %d");
        // The folder type does not follow the option number here: options 12 and 13 map to types
        // 25 and 26, because types 12 and 13 are used by the area load folders of the traffic
        // block.
        if (ec && opt(12)) block("ohne Verbund", 25, "Vorsp. ohne Verbund %d");
        if (ec && opt(13)) block("Extern", 26, "Vorspannung extern %d");
    }
    // 3. settlements
    if (opt(6) || opt(7) || opt(8)) {
        XEinw* e = g.action("Stützensenkung", 2, 10);
        // Same pattern as for the prestress, but with one load case per bearing axis in each
        // enabled folder.
        auto block = [&](const char* folder, int type, const char* format) {
            XEinwOrdner* o = g.bridge(e, folder, type);
            for (int i = 1; i <= axes; ++i) g.load_case(e, o, Format_Name(format, i));
        };
        if (opt(6)) block("wahrsch. Stützensenkung", 6, "wahrsch. ús (Achse %d)");
        if (opt(7)) block("mögliche Stützensenkung", 7, "mögliche ús (Achse %d)");
        if (opt(8)) block("Lagerwechsel", 8, "Lagerwechsel (Achse %d)");
    }
    // 4. temperature
    if (opt(9)) {
        XEinw* e = g.action("Temperaturlasten", 2, 9);
        XEinwOrdner* o = g.bridge(e, "gleichmäßige Temperatur", 9);
        // Passing alt makes the two signs alternatives of group 1. Uniform and non-uniform
        // temperature stand in separate folders, each with its own pair.
        g.load_case(e, o, "Temperatur T+", alt);
        g.load_case(e, o, "Temperatur T-", alt);
        o = g.bridge(e, "ungleichmäßige Temperatur", 10);
        g.load_case(e, o, "Temperatur úT+", alt);
        g.load_case(e, o, "Temperatur úT-", alt);
    }
    // 5. wind
    if (opt(10)) {
        XEinw* e = g.action("Windlasten", 2, 8);
        XEinwOrdner* o = g.bridge(e, "alternative Windlasten", 11);
        g.load_case(e, o, "Wind von links", alt);
        g.load_case(e, o, "Wind von rechts", alt);
    }
    // 6. traffic
    XEinw* traffic = g.action("Verkehrslasten", 2, 5);
    // The traffic action above is created without a condition, unlike the other actions, because
    // the lambdas and the switch below all attach their folders to it.
    const int lanes = Wizard_Lane_Count(in.lanes);
    // Lanes count from 1 and the array from 0, so lane must lie in 1 to lanes. The meaning of kind
    // depends on the scheme: road bridges use 0 for tandem or SLW and 1 for LM3, rail bridges use
    // 0 to 2 for the three load trains.
    auto pos = [&](int kind, int lane) {
        return Item_Count(in.positions[static_cast<std::size_t>(kind)][static_cast<std::size_t>(lane - 1)]);
    };
    // Makes a left and a right load case for each girder in each span: 2 girders and 3 spans give
    // 12. The format must take the girder first and the span second. The folder is made even if
    // either count is zero.
    auto remaining = [&](const char* folder, const char* format) {
        XEinwOrdner* o = g.bridge(traffic, folder, 12);
        if (girders > 0 && spans > 0)
            for (int k = 1; k <= girders; ++k)
                for (int i = 1; i <= spans; ++i) {
                    // The side is appended to the format before it is filled, giving names such as
                    // "p=2.5 HT1, Feld1, links". The temporary string lives until the end of the
                    // full expression, so its c_str() stays valid during the call.
                    g.load_case(traffic, o, Format_Name((std::string(format) + ", links").c_str(), k, i));
                    g.load_case(traffic, o, Format_Name((std::string(format) + ", rechts").c_str(), k, i));
                }
    };
    // Two load cases per span, without regard to the girders. The footbridges do not use this
    // lambda; they make their own cases per girder in the default branch.
    auto footway = [&] {
        if (!opt(11)) return;
        XEinwOrdner* o = g.bridge(traffic, "Gehwegflächenlasten (5.0 kN/m2)", 13);
        for (int i = 1; i <= spans; ++i) {
            g.load_case(traffic, o, Format_Name("Gehweg (Feld %d, links)", i));
            g.load_case(traffic, o, Format_Name("Gehweg (Feld %d, rechts)", i));
        }
    };
    auto tracks = [&] {
        // Each track gets a folder of type 21 with up to three child folders. k selects the
        // positions, the names and the type together, so the two arrays must keep the same order.
        // Three SW/0 positions on track 2 give a folder of type 23 with "Gleis 2: SW/0 (1)" to
        // "(3)".
        for (int j = 1; j <= lanes; ++j) {
            XEinwOrdner* track = g.bridge(traffic, Format_Name("Gleis %d", j), 21);
            const char* folders[3] = {"UIC71-Laststellungen Gleis %d", "SW/0-Laststellungen Gleis %d",
                                      "SW/2-Laststellungen Gleis %d"};
            const char* names[3] = {"Gleis %d: UIC71 (%d)", "Gleis %d: SW/0 (%d)", "Gleis %d: SW/2 (%d)"};
            for (int k = 0; k < 3; ++k) {
                const int n = pos(k, j);
                // A load train without positions gets no folder; the folder of the track itself
                // remains.
                if (n == 0) continue;
                XEinwOrdner* o = g.bridge(traffic, Format_Name(folders[k], j), 22 + k, track);
                for (int t = 1; t <= n; ++t) g.load_case(traffic, o, Format_Name(names[k], j, t));
            }
        }
    };
    // Hangs the overload folder under the main lane passed in and fills it with one load case per
    // span.
    auto overloads = [&](XEinwOrdner* main, int j) {
        XEinwOrdner* o = g.bridge(traffic, Format_Name("Flächenüberlasten HS%d", j), 16, main);
        for (int i = 1; i <= spans; ++i) g.load_case(traffic, o, Format_Name("Überlast HS%d (Feld %d)", j, i));
    };
    switch (slot) {
    // Three levels of folders: the alternative lanes hold one folder per main lane, and each of
    // these holds overloads, tandem and LM3 positions. With 3 spans and the default of 20
    // positions per kind, one lane gets 3 + 20 + 20 = 43 load cases.
    case WIZARD_ROAD_BRIDGE_EC: {
        remaining("Restflächenlasten (2.5 kN/m2)", "p=2.5 HT%d, Feld%d");
        footway();
        XEinwOrdner* alt_lanes = g.bridge(traffic, "alternative Spuren", 14);
        for (int j = 1; j <= lanes; ++j) {
            XEinwOrdner* main = g.bridge(traffic, Format_Name("Hauptspur %d", j), 15, alt_lanes);
            overloads(main, j);
            XEinwOrdner* o = g.bridge(traffic, Format_Name("Tandem-Laststellungen HS%d", j), 17, main);
            for (int t = 1, n = pos(0, j); t <= n; ++t) g.load_case(traffic, o, Format_Name("HS%d (Tandem %d)", j, t));
            o = g.bridge(traffic, Format_Name("LM3-Laststellungen HS%d", j), 20, main);
            for (int t = 1, n = pos(1, j); t <= n; ++t) g.load_case(traffic, o, Format_Name("HS%d (LM3 %d)", j, t));
        }
        break;
    }
    // Same tree as for the EC road bridge but without LM3, so only positions of kind 0 are read.
    // The SLW folder takes the same type 17 as the tandem folder there.
    case WIZARD_ROAD_BRIDGE_DIN: {
        remaining("Restflächenlasten (3.0 kN/m2)", "p=3.0 HT%d, Feld%d");
        footway();
        XEinwOrdner* alt_lanes = g.bridge(traffic, "alternative Spuren", 14);
        for (int j = 1; j <= lanes; ++j) {
            XEinwOrdner* main = g.bridge(traffic, Format_Name("Hauptspur %d", j), 15, alt_lanes);
            overloads(main, j);
            XEinwOrdner* o = g.bridge(traffic, Format_Name("SLW-Laststellungen HS%d", j), 17, main);
            for (int t = 1, n = pos(0, j); t <= n; ++t) g.load_case(traffic, o, Format_Name("HS%d (SLW %d)", j, t));
        }
        break;
    }
    case WIZARD_RAIL_BRIDGE_EC:
        remaining("Restflächenlasten (3.0 kN/m2)", "p=3.0 HT%d, Feld%d");
        footway();
        tracks();
        break;
    case WIZARD_RAIL_BRIDGE_DIN: {
        // Made here and not through remaining(), because these load cases are divided by span only
        // and their names carry no girder: 3 spans give 6 load cases.
        XEinwOrdner* o = g.bridge(traffic, "Restflächenlasten (3.0 kN/m2)", 12);
        for (int i = 1; i <= spans; ++i) {
            g.load_case(traffic, o, Format_Name("p=3.0 (Feld %d, links)", i));
            g.load_case(traffic, o, Format_Name("p=3.0 (Feld %d, rechts)", i));
        }
        footway();
        tracks();
        break;
    }
    default:  // footbridges
        // Without this option the traffic action of a footbridge stays empty, since the default
        // branch adds nothing else.
        if (opt(11)) {
            XEinwOrdner* o = g.bridge(traffic, "Gehwegflächenlasten (5.0 kN/m2)", 13);
            for (int k = 1; k <= girders; ++k)
                for (int i = 1; i <= spans; ++i) {
                    g.load_case(traffic, o, Format_Name("Gehweg HT%d Feld%d links", k, i));
                    g.load_case(traffic, o, Format_Name("Gehweg HT%d Feld%d rechts", k, i));
                }
        }
        break;
    }
    // 7. accidental
    const int quakes = ec ? Item_Count(in.earthquake) : 0;
    const int accidents = Item_Count(in.accidental);
    // The earthquake count is taken as 0 for the DIN slots, so a stored value has no effect there.
    // The action is made only if at least one of its two folders will have load cases.
    if (quakes > 0 || accidents > 0) {
        XEinw* e = g.action("außergewöhnliche Lasten", 6, 11);
        if (quakes > 0) {
            XEinwOrdner* o = g.bridge(e, "Lasten aus Erdbeben", 18);
            for (int i = 1; i <= quakes; ++i) g.load_case(e, o, Format_Name("Erdbeben (%d)", i));
        }
        if (accidents > 0) {
            XEinwOrdner* o = g.bridge(e, "Sonderlasten", 19);
            for (int i = 1; i <= accidents; ++i) g.load_case(e, o, Format_Name("Sonderlast (%d)", i));
        }
    }
}

}  // namespace

// Returns the stored entry itself, so changes made through the reference are what the next
// generation reads. A slot outside the table is moved to the nearest end: -1 gives slot 0 and 12
// gives slot 9.
BridgeSchemeInput& Bridge_Scheme_Input(int slot) {
    return bridge_inputs[static_cast<std::size_t>(std::clamp(slot, 0, WIZARD_SLOTS - 1))];
}

// Starts from the member defaults, then sets 20 positions for every kind and lane and clears the
// footway option for the DIN road and rail bridges. It serves both the initial table and the
// reset, so the two cannot drift apart.
BridgeSchemeInput Default_Bridge_Input(int slot) {
    BridgeSchemeInput in;
    for (auto& kind : in.positions) kind.fill(20);
    if (slot == WIZARD_ROAD_BRIDGE_DIN || slot == WIZARD_RAIL_BRIDGE_DIN) in.options[BRIDGE_FOOTWAY] = 0;
    return in;
}

// Covers all slots, so after the call the inputs equal those at program start.
void Reset_Scheme_Inputs() {
    Building_Scheme_Input = BuildingSchemeInput{};
    Steel_Scheme_Input = SteelSchemeInput{};
    for (int s = 0; s < WIZARD_SLOTS; ++s) bridge_inputs[static_cast<std::size_t>(s)] = Default_Bridge_Input(s);
}

// Rounds up like every other count and then caps: 1.5 lanes become 2. The building, steel and
// bridge generators all take their lane, runway or track count from here.
int Wizard_Lane_Count(double lanes) { return std::min(Item_Count(lanes), WIZARD_MAX_LANES); }

// Both conditions must hold; otherwise the building and steel generators skip the imperfections,
// whatever count was entered.
bool Wizard_Imperfections_Allowed() { return XEinw_No_Imperfections == 0 && XEinw_View_Flags != 0; }

void Generate_Building_Scheme() { Run(Building, XEINW_NORM_DIN1055_EC); }
void Generate_Steel_Scheme() { Run(Steel, XEINW_NORM_DIN18800); }
// The lambda binds the slot, because Run passes only the Generation to its body. All six bridge
// generators share one norm and differ in the slot alone.
void Generate_Road_Bridge_EC() { Run([](Generation& g) { Bridge(g, WIZARD_ROAD_BRIDGE_EC); }, XEINW_NORM_BRIDGE); }
void Generate_Rail_Bridge_EC() { Run([](Generation& g) { Bridge(g, WIZARD_RAIL_BRIDGE_EC); }, XEINW_NORM_BRIDGE); }
void Generate_Road_Bridge_DIN() { Run([](Generation& g) { Bridge(g, WIZARD_ROAD_BRIDGE_DIN); }, XEINW_NORM_BRIDGE); }
void Generate_Footbridge_DIN() { Run([](Generation& g) { Bridge(g, WIZARD_FOOTBRIDGE_DIN); }, XEINW_NORM_BRIDGE); }
void Generate_Footbridge_EC() { Run([](Generation& g) { Bridge(g, WIZARD_FOOTBRIDGE_EC); }, XEINW_NORM_BRIDGE); }
void Generate_Rail_Bridge_DIN() { Run([](Generation& g) { Bridge(g, WIZARD_RAIL_BRIDGE_DIN); }, XEINW_NORM_BRIDGE); }
