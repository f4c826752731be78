// The material catalogue: names of material types and grades, full material
// names and the selection lists that the sheets offer.

#include "materials/material_catalogue.h"

#include <array>
#include <string_view>

#include "materials/alu_alloys.h"
#include "materials/ijoist.h"
#include "materials/panel_values.h"

namespace {

constexpr std::string_view UNDEFINED = "nicht definiertes Material";

// The position in this array is the type code, so the order is fixed: the list builders below
// index it with the numeric codes (4 is "OSB", 19 is "Steico LVL"). Every entry views a string
// literal, which is why `.data()` can be handed on as a zero-terminated text.
constexpr std::array<std::string_view, 20> Type_Names = {
    "Nadelholz", "Laubholz",   "Brettschicht EC", "Brettschicht DIN", "OSB",          "Gipskarton",     "Sperrholz",
    "Spanplatte", "Faserplatte", "Fermacell",      "Kerto-S",          "Kerto-Q",      "Stahlblech",     "Furnierschichtholz",
    "Frei",      "Ohne",        "Aluminiumblech", "Baubuche GL75",    "Baubuche Platte", "Steico LVL"};

// Grade texts of a panel type, in grade order. The vectors are function statics, so the returned
// reference stays valid; an unlisted type gets the empty vector, and `Panel_Text` then finds no
// grade in range. In the Steico texts the literal is split after the escape because a hex escape
// swallows all hex digits that follow: unsplit, "\xF324" would be read as one oversized character.
const std::vector<std::string_view>& Panel_Texts(int type) {
    static const std::vector<std::string_view> none;
    static const std::vector<std::string_view> osb = {"OSB 2", "OSB 3", "OSB 4"};
    static const std::vector<std::string_view> gypsum = {"GKB", "GKF", "GKBi"};
    static const std::vector<std::string_view> plywood = {"F20/10", "F20/15", "F25/10", "F40/30", "F50/25", "F60/10"};
    static const std::vector<std::string_view> particle = {"Typ P4", "Typ P5", "Typ P6", "Typ P7"};
    static const std::vector<std::string_view> fibre = {"Hart", "Mittelhart"};
    static const std::vector<std::string_view> fermacell = {"10 mm", "12,5 mm", "15 mm", "18 mm", "25 mm"};
    static const std::vector<std::string_view> kerto_s = {"21-75 mm"};
    static const std::vector<std::string_view> kerto_q = {"21-24 mm", "27-69 mm"};
    static const std::vector<std::string_view> baubuche = {"S 40 mm", "S 60 mm", "Q 40 mm"};
    // "X t<=24" and "X t>=27" with the signs of code page 437.
    static const std::vector<std::string_view> steico = {"R", "X t\xF3" "24", "X t\xF2" "27"};
    switch (type) {
        case MT_OSB: return osb;
        case MT_GYPSUM: return gypsum;
        case MT_PLYWOOD: return plywood;
        case MT_PARTICLE_BOARD: return particle;
        case MT_FIBRE_BOARD: return fibre;
        case MT_FERMACELL: return fermacell;
        case MT_KERTO_S: return kerto_s;
        case MT_KERTO_Q: return kerto_q;
        case MT_BAUBUCHE_PLATE: return baubuche;
        // Both Steico types look up the same three texts, while the selection list of
        // MT_STEICO_LVL_PART, built separately, offers only "R".
        case MT_STEICO_LVL: case MT_STEICO_LVL_PART: return steico;
        default: return none;
    }
}

// The text of one grade, or nothing when the grade is outside the type's list. The sign is tested
// before the cast, since a negative grade would turn into a huge index. A grade carrying
// MATERIAL_PREFIX_ONLY is negative as an int and therefore also yields nothing.
std::optional<std::string_view> Panel_Text(int type, int grade) {
    const auto& texts = Panel_Texts(type);
    if (grade < 0 || static_cast<std::size_t>(grade) >= texts.size()) return std::nullopt;
    return texts[static_cast<std::size_t>(grade)];
}

int Plate_Steel_Code(int grade) { return grade > 3 ? grade : grade == 0 ? 5 : 7; }

// A list's texts and the items that point at them; the items are made once
// all texts are in place.
struct List {
    // The texts own the characters and `items` only holds pointers into them. Changing `texts`
    // afterwards, or copying a whole List, leaves items that point at the old strings until
    // `Point_Items` runs again.
    std::vector<std::string> texts;
    std::vector<ChoiceItem> items;
    int width = 0;
};

// Rebuilds the items from scratch, one per text in the same order, so an item's position equals
// the index of its text. The colour starts at 0 and is set by the getters on each call.
void Point_Items(List& l) {
    l.items.clear();
    for (const std::string& t : l.texts) l.items.push_back({0, t.c_str()});
}

// All lists of the sheets in one object. The getters hand out pointers and references into it
// rather than copies, so a recolouring by one call also shows in lists that earlier callers still
// hold. `built` keeps the texts from being made twice.
struct MaterialCatalogue {
    bool built = false;
    List types, service_classes, modes, soft_ec, soft_din, hard_ec, hard_din, glulam_ec, glulam_din, gl75;
    List osb, gypsum, plywood, particle, fibre, fermacell, kerto_s, kerto_q, baubuche, steico_part, steico;
    List steel, alu, wall, joist, none, types_grey;
    // These items carry the type code beside the text, because their positions do not match the
    // type codes. Their texts point straight at the literals of `Type_Names`, so they need no
    // `List` to own them.
    std::vector<CodedChoiceItem> sheathing, panels;
};

MaterialCatalogue Material_Catalogue;

List Make_List(int width, const std::vector<std::string>& texts) {
    List l;
    l.width = width;
    l.texts = texts;
    return l;
}

List View_List(int width, const std::vector<std::string_view>& texts) {
    return Make_List(width, std::vector<std::string>(texts.begin(), texts.end()));
}

// Copies the class names in table order, so the position chosen in the list is the grade index
// that `Find_Timber_Grade` expects.
List Grade_Names(int width, std::span<const TimberGrade> grades) {
    std::vector<std::string> names;
    for (const TimberGrade& g : grades) names.emplace_back(g.name);
    return Make_List(width, names);
}

// The lists that share the pointing and colouring loops. A new list has to be added here, or it
// ends up with texts but no items; `none` is pointed separately in the build.
std::vector<List*> All_Lists(MaterialCatalogue& c) {
    return {&c.types, &c.service_classes, &c.modes, &c.soft_ec, &c.soft_din, &c.hard_ec, &c.hard_din,
            &c.glulam_ec, &c.glulam_din, &c.gl75, &c.osb, &c.gypsum, &c.plywood, &c.particle, &c.fibre,
            &c.fermacell, &c.kerto_s, &c.kerto_q, &c.baubuche, &c.steico_part, &c.steico, &c.steel, &c.alu,
            &c.wall, &c.joist, &c.types_grey};
}

// The count is passed in rather than taken from the vector because a list may be offered in part:
// pseudo type -1 returns all 20 type items but reports 4. Callers must stop at the reported count.
// Null out-pointers are skipped.
const std::vector<ChoiceItem>* Answer(const List& l, int count, int* width, int* out_count) {
    if (width) *width = l.width;
    if (out_count) *out_count = count;
    return &l.items;
}

}  // namespace

// Fills all texts first and creates the items last. It expects an empty catalogue: the wall, joist
// and aluminium texts are appended, so running it again without `Reset_Material_Catalogue` would
// double those entries.
void Build_Material_Catalogue() {
    MaterialCatalogue& c = Material_Catalogue;
    c.service_classes = Make_List(2, {" 1", " 2", " 3"});
    c.types = View_List(14, std::vector<std::string_view>(Type_Names.begin(), Type_Names.end()));
    c.types_grey = View_List(14, {Type_Names[0], Type_Names[1], Type_Names[2], Type_Names[3]});
    c.modes = Make_List(14, {"Platte parallel", "Platte senkrecht", "Scheibe parallel", "Scheibe senkrecht"});
    // The lists of both design codes are built together, so switching the code later needs no
    // rebuild; `Get_Material_Grade_List` picks one on each call.
    c.soft_ec = Grade_Names(7, Softwood_Grades_Of(true));
    c.soft_din = Grade_Names(7, Softwood_Grades_Of(false));
    c.hard_ec = Grade_Names(3, Hardwood_Grades_Of(true));
    c.hard_din = Grade_Names(3, Hardwood_Grades_Of(false));
    c.glulam_ec = Grade_Names(10, Glulam_EC_Grades());
    c.glulam_din = Grade_Names(10, Glulam_DIN_Grades());
    c.gl75 = Grade_Names(8, Gl75_Grades());
    c.osb = View_List(6, Panel_Texts(MT_OSB));
    c.gypsum = View_List(6, Panel_Texts(MT_GYPSUM));
    c.plywood = View_List(6, Panel_Texts(MT_PLYWOOD));
    c.particle = View_List(7, Panel_Texts(MT_PARTICLE_BOARD));
    c.fibre = View_List(7, Panel_Texts(MT_FIBRE_BOARD));
    c.fermacell = View_List(5, Panel_Texts(MT_FERMACELL));
    c.kerto_s = View_List(7, Panel_Texts(MT_KERTO_S));
    c.kerto_q = View_List(7, Panel_Texts(MT_KERTO_Q));
    c.baubuche = View_List(11, Panel_Texts(MT_BAUBUCHE_PLATE));
    c.steico_part = Make_List(7, {"R"});
    c.steico = View_List(7, Panel_Texts(MT_STEICO_LVL));
    c.wall.width = 16;
    for (const I_Joist_Product& p : Ensure_I_Joist_Wall_Table(1000).products) c.wall.texts.push_back(p.name);
    c.joist.width = 17;
    for (const I_Joist_Product& p : Ensure_I_Joist_Joist_Table(1000).products) c.joist.texts.push_back(p.name);
    c.steel = Make_List(9, std::vector<std::string>{Plate_Steel_Grade_Name(5), Plate_Steel_Grade_Name(7)});
    c.alu.width = 15;
    for (const AluAlloy& a : Alu_Alloy_Table()) c.alu.texts.push_back(a.name);
    c.none = Make_List(4, {"-----"});
    // This has to follow the last `push_back`: a growing vector moves its strings, and short
    // strings keep their characters inside the string object, so pointers taken earlier would
    // dangle.
    for (List* l : All_Lists(c)) Point_Items(*l);
    Point_Items(c.none);
    c.sheathing.clear();
    // The stored type code is what links a choice back to a material: the last entry sits at
    // position 6 but means type 19.
    for (int type : {4, 5, 6, 7, 8, 9, 19}) c.sheathing.push_back({0, Type_Names[static_cast<std::size_t>(type)].data(), type});
    c.built = true;
}

// Entry step of the name and list getters, cheap to repeat because the catalogue is built only
// while `built` is false. The I-joist tables are requested before the build, which reads their
// product names. The result is always 1.
int Init_Material_Catalogue() {
    Build_Screw_Lists_1();
    Build_Screw_Lists_2();
    Ensure_I_Joist_Wall_Table(1000);
    Ensure_I_Joist_Joist_Table(1000);
    if (!Material_Catalogue.built) Build_Material_Catalogue();
    return 1;
}

// Assigning a fresh object frees all texts and items, so any list pointer or reference obtained
// before is invalid afterwards.
void Reset_Material_Catalogue() { Material_Catalogue = MaterialCatalogue{}; }

std::string Plate_Steel_Grade_Name(int code) {
    if (code == 5) return "S235 (St37)";
    if (code == 7) return "S355 (St52)";
    return "?????";
}

// Short name of the grade without its material type. Solid timber and glulam come from the
// strength-class tables, so for softwood and hardwood the same grade can name another class once
// the design code changes. An unknown key gives the "nicht definiertes Material" text, never an
// empty string.
std::string Get_Material_Grade_Name(int type, int grade) {
    Init_Material_Catalogue();
    switch (type) {
        case MT_SOFTWOOD: case MT_HARDWOOD: case MT_GLULAM_EC: case MT_GLULAM_DIN: case MT_BAUBUCHE_GL75: {
            const TimberGrade* g = Find_Timber_Grade(type, grade);
            return g ? std::string(g->name) : std::string(UNDEFINED);
        }
        case MT_STEEL_PLATE: return Plate_Steel_Grade_Name(Plate_Steel_Code(grade));
        case MT_USER: return "frei ";
        case MT_NONE: return "--- ";
        default:
            if (Panel_Grade_Count(type) > 0) {
                if (auto text = Panel_Text(type, grade)) return std::string(*text);
            }
            return std::string(UNDEFINED);
    }
}

// Type prefix plus grade or product name. The three lambdas differ in how they place the blank and
// what remains when the grade is unknown, and the cases below rely on that.
std::string Get_Material_Full_Name(int type, int grade) {
    Init_Material_Catalogue();
    const bool prefix_only = (static_cast<unsigned>(grade) & MATERIAL_PREFIX_ONLY) != 0;
    // Adds the blank itself. Softwood grade 5 gives "Nadelvollholz C24"; the prefix flag gives
    // "Nadelvollholz " with a trailing blank, ready for a name to be appended; an unknown grade
    // gives the bare prefix without the blank.
    auto timber = [&](std::string_view prefix) {
        const TimberGrade* g = prefix_only ? nullptr : Find_Timber_Grade(type, grade);
        std::string s(prefix);
        if (g) return s + " " + std::string(g->name);
        return prefix_only ? s + " " : s;
    };
    // Here the prefix already ends in a blank, so the text is appended directly: plywood grade 0
    // gives "Sperrholz F20/10". An unknown grade leaves the same result as the prefix flag.
    auto listed = [&](std::string_view prefix, std::optional<std::string_view> text) {
        std::string s(prefix);
        if (!prefix_only && text) s += *text;
        return s;
    };
    auto product = [&](std::string_view prefix) {
        const I_Joist_Product* p = prefix_only ? nullptr : Find_I_Joist_Key(type, grade);
        return std::string(prefix) + (p ? p->name : std::string());
    };
    switch (type) {
        case MT_SOFTWOOD: return timber("Nadelvollholz");
        case MT_HARDWOOD: return timber("Laubholz");
        case MT_GLULAM_EC: return timber("Brettschichtholz EC");
        case MT_GLULAM_DIN: return timber("Brettschichtholz DIN");
        case MT_BAUBUCHE_GL75: return timber("Baubuche GL75");
        // The OSB texts already begin with "OSB", so the grade text replaces the prefix; joining
        // them would give "OSB OSB 3".
        case MT_OSB: {
            const auto text = Panel_Text(type, grade);
            return (prefix_only || !text) ? std::string("OSB") : std::string(*text);
        }
        case MT_GYPSUM: return listed("Gipskarton ", Panel_Text(type, grade));
        case MT_PLYWOOD: return listed("Sperrholz ", Panel_Text(type, grade));
        case MT_PARTICLE_BOARD: return listed("Spanplatte ", Panel_Text(type, grade));
        case MT_FIBRE_BOARD: return listed("Faserplatte ", Panel_Text(type, grade));
        case MT_FERMACELL: return listed("Fermacell ", Panel_Text(type, grade));
        case MT_KERTO_S: return listed("Kerto-S ", Panel_Text(type, grade));
        case MT_KERTO_Q: return listed("Kerto-Q ", Panel_Text(type, grade));
        case MT_BAUBUCHE_PLATE: return listed("Baubuche ", Panel_Text(type, grade));
        case MT_STEICO_LVL: return listed("Steico LVL ", Panel_Text(type, grade));
        case MT_STEICO_LVL_PART: return listed("Steico GLVL ", Panel_Text(type, grade));
        case MT_STEEL_PLATE:
            return prefix_only ? std::string("Stahlblech ") : "Stahlblech " + Plate_Steel_Grade_Name(Plate_Steel_Code(grade));
        case MT_ALU_PLATE:
            return std::string("Aluminiumblech ") + (prefix_only ? "" : Get_Alu_Alloy_Name(static_cast<unsigned>(grade)));
        case MT_USER: return "frei ";
        case MT_NONE: return "ohne";
        case MT_STEICO_WALL: return product("Steico Wall ");
        case MT_STEICO_JOIST: return product("Steico Joist ");
        default: return std::string(UNDEFINED);
    }
}

// A key counts as user material through its type or through USER_GRADE on any type; every other
// key goes to `Get_Material_Full_Name` and `user` is not looked at. Trailing blanks of the
// record's name are cut before the suffix is added, so "Holz A   " becomes "Holz A
// (benutzerdefiniert)".
std::optional<std::string> Get_User_Material_Full_Name(int type, int grade, const User_Material* user) {
    if (type != MT_USER_DEFINED && type != MT_USER && grade != USER_GRADE) return Get_Material_Full_Name(type, grade);
    if (!user) return std::nullopt;
    auto trim = [](std::string s) {
        while (!s.empty() && s.back() == ' ') s.pop_back();
        return s;
    };
    return trim(trim(user->name) + " (benutzerdefiniert)");
}

const std::vector<ChoiceItem>* Get_Material_Grade_List(int type, int* width, int* count, int colour) {
    Init_Material_Catalogue();
    MaterialCatalogue& c = Material_Catalogue;
    // The items are shared between calls, so the colour is written anew each time, before the
    // requested list is chosen.
    for (List* l : All_Lists(c))
        for (ChoiceItem& item : l->items) item.colour = colour;
    // Must come after the loop, which would otherwise overwrite the grey. Entry 2 is "Brettschicht
    // EC".
    c.types_grey.items[2].colour = MATERIAL_LIST_GREY;
    const bool ec5 = Design_Code_Is_EC5();
    switch (type) {
        case MT_SOFTWOOD: return Answer(ec5 ? c.soft_ec : c.soft_din, 12, width, count);
        // The hardwood tables differ in length, 8 classes against 6, so the count has to follow
        // the design code together with the list.
        case MT_HARDWOOD: return Answer(ec5 ? c.hard_ec : c.hard_din, ec5 ? 8 : 6, width, count);
        case MT_GLULAM_EC: return Answer(c.glulam_ec, 14, width, count);
        case MT_GLULAM_DIN: return Answer(c.glulam_din, 8, width, count);
        case MT_OSB: return Answer(c.osb, 3, width, count);
        case MT_GYPSUM: return Answer(c.gypsum, 3, width, count);
        case MT_PLYWOOD: return Answer(c.plywood, 6, width, count);
        case MT_PARTICLE_BOARD: return Answer(c.particle, 4, width, count);
        case MT_FIBRE_BOARD: return Answer(c.fibre, 2, width, count);
        case MT_FERMACELL: return Answer(c.fermacell, 5, width, count);
        case MT_KERTO_S: return Answer(c.kerto_s, 1, width, count);
        case MT_KERTO_Q: return Answer(c.kerto_q, 2, width, count);
        case MT_STEEL_PLATE: return Answer(c.steel, 2, width, count);
        case MT_USER: case MT_NONE: return Answer(c.none, 1, width, count);
        case MT_ALU_PLATE: return Answer(c.alu, ALU_ALLOY_COUNT, width, count);
        case MT_BAUBUCHE_GL75: return Answer(c.gl75, 2, width, count);
        case MT_BAUBUCHE_PLATE: return Answer(c.baubuche, 3, width, count);
        case MT_STEICO_LVL: return Answer(c.steico, 3, width, count);
        case MT_STEICO_LVL_PART: return Answer(c.steico_part, 1, width, count);
        case MT_STEICO_WALL: return Answer(c.wall, 8, width, count);
        case MT_STEICO_JOIST: return Answer(c.joist, 23, width, count);
        case -1: return Answer(c.types, 4, width, count);
        case -2: return Answer(c.service_classes, 3, width, count);
        // The same list as -1, offered further: the first nine types, up to the fibre board.
        case -3: return Answer(c.types, 9, width, count);
        case -4: return Answer(c.modes, 4, width, count);
        case -5: return Answer(c.types_grey, 4, width, count);
        // No list, yet width and count are still set to 4 and 1, unlike the default case, which
        // returns null and leaves both outputs untouched.
        case MT_USER_DEFINED:
            if (width) *width = 4;
            if (count) *count = 1;
            return nullptr;
        default: return nullptr;
    }
}

// Recolours the items made at build time and returns the shared vector itself, so a later call
// with another colour changes what an earlier caller sees.
const std::vector<CodedChoiceItem>& Get_Sheathing_Material_List(int* width, int* count, int colour) {
    Init_Material_Catalogue();
    for (CodedChoiceItem& item : Material_Catalogue.sheathing) item.colour = colour;
    if (width) *width = 11;
    if (count) *count = static_cast<int>(Material_Catalogue.sheathing.size());
    return Material_Catalogue.sheathing;
}

const std::vector<CodedChoiceItem>& Get_Panel_Material_List(int* width, int* count, int colour) {
    Init_Material_Catalogue();
    std::vector<CodedChoiceItem>& panels = Material_Catalogue.panels;
    // Refilled on every call with the colour already in place, so the build step does not touch
    // this vector. Without the clear the ten entries would pile up. Positions 8 and 9 stand for
    // types 14 and 15, hence the stored code.
    panels.clear();
    for (int type : {4, 5, 6, 7, 8, 9, 10, 11, 14, 15})
        panels.push_back({colour, Type_Names[static_cast<std::size_t>(type)].data(), type});
    if (width) *width = 11;
    if (count) *count = static_cast<int>(panels.size());
    return panels;
}
