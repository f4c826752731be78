// Check types and the check-definition file.

#include "checkset/nchw_types.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <optional>

#include "base/textfile.h"
#include "checkset/text_scan.h"
#include "combination/factors.h"
#include "platform/codepage.h"
#include "platform/environment.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include "platform/screen.h"

namespace {

// Reads the check-definition file into one shared state and answers lookups from it.
// Load_Nchw_Definitions takes the help file name, then type entries until one fails, then the
// colour table and the selection tree; tree nodes take their labels from the types and their
// colours from the table, so this order matters. Once loaded, the file is read again only after
// Free_Nchw_Types or a reset, which also end the life of the type and node pointers handed out.
// The two option converters load the file themselves, while Find_Nchw_Type and Nchw_Type_List work
// on what is already there.
constexpr std::size_t FILENAME_MAX_BYTES = 32;

// Counts bytes, not characters; the texts are in a single-byte code page, so no character is
// split.
std::string Cut(std::string s, std::size_t n) {
    if (s.size() > n) s.resize(n);
    return s;
}

// Cutting comes first so that n - s.size() cannot wrap around: for n = 50 a name of 60 bytes loses
// ten, one of 20 bytes gets 30 blanks.
std::string Pad(std::string s, std::size_t n) {
    s = Cut(std::move(s), n);
    s.append(n - s.size(), ' ');
    return s;
}

// A quoted text of at most 255 bytes; nullopt when no opening quote follows.
std::optional<std::string> Quoted(std::FILE* f) {
    std::string s;
    if (Read_Quoted_Line(f, s) < 0) return std::nullopt;
    return s;
}

// Labels are stored untrimmed; the trimmed copy serves only to measure their width.
std::string Trim(std::string_view s) {
    std::size_t a = 0, b = s.size();
    while (a < b && (s[a] == ' ' || s[a] == '\t')) ++a;
    while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t')) --b;
    return std::string(s.substr(a, b - a));
}

// The next byte that is no blank, tab or line end (consumed); EOF at the end.
int Next_Non_Blank(std::FILE* f) { return Skip_Blanks(f); }

// One option entry into `o`: 1 complete, 0 ends the entries, 2 a gap entry
// (the same slot takes the next entry).
int Read_Option_Entry(std::FILE* f, NchwOption& o) {
    int pos = 0;
    // A negative position is the regular end of the entries; a missing number ends them in the
    // same way.
    if (!Scan_Decimal_Int(f, pos) || pos < 0) return 0;
    const int form = Next_Non_Blank(f);
    o.kind = 0;
    bool control = false;
    switch (form) {
    case 'L':
        if (!Scan_Decimal_Int(f, o.defaultValue)) return 0;
        o.kind = NCHW_OPTION_LOGICAL;
        control = true;
        break;
    case 'A':
        if (!Scan_Decimal_Int(f, o.defaultValue) || !Scan_Decimal_Int(f, o.group) || !Scan_Decimal_Int(f, o.value))
            return 0;
        o.kind = NCHW_OPTION_ALTERNATIVE;
        control = true;
        break;
    case 'T':
        // The gap read here replaces one carried over from a preceding gap entry; logical and
        // alternative buttons keep the carried gap, which the caller has put into o.gap.
        if (!Scan_Decimal_Int(f, o.gap) || !Scan_Decimal_Int(f, o.value)) return 0;
        o.kind = NCHW_OPTION_TEXT;
        break;
    case 'Y':
        // Returns before the position is stored: a gap entry fills no slot and only hands its gap
        // to the caller.
        if (!Scan_Decimal_Int(f, o.gap)) return 0;
        return 2;
    case EOF:
        return 0;
    // An unknown letter leaves kind at 0, but x and the label are still read and the entry takes a
    // slot.
    default:
        break;
    }
    o.pos = pos;
    // For example "3 L 1 (2 0) 20" and a label give pos 3, default 1, ctrlPos 2, ctrlExtra 0 and x
    // 20; with "#" in place of the brackets both control values are 0. A text line has no control
    // group, so its next number is already x.
    if (control) {
        const int c = Next_Non_Blank(f);
        if (c == '#') {
            o.ctrlPos = o.ctrlExtra = 0;
        } else if (c == '(') {
            int a = 0, b = 0;
            if (Scan_Decimal_Int(f, a) && Scan_Decimal_Int(f, b)) {
                o.ctrlPos = a;
                o.ctrlExtra = b;
            } else {
                o.ctrlPos = o.ctrlExtra = 0;
            }
            // Takes the closing bracket, which would otherwise stand in front of x.
            Next_Non_Blank(f);
        } else if (c == EOF) {
            return 0;
        }
    }
    if (!Scan_Decimal_Int(f, o.x)) return 0;
    auto label = Quoted(f);
    if (!label) return 0;
    o.label = Cut(*label, 63);
    return 1;
}

// Slots are filled in file order, so an index in option is also the index of that option's value
// in the arrays of the two converters below.
void Read_Options(std::FILE* f, NchwType& t) {
    for (auto& o : t.option) o = NchwOption{};
    int k = 0, count = 0, pending_gap = 0;
    for (;;) {
        NchwOption o;
        o.gap = pending_gap;
        const int r = Read_Option_Entry(f, o);
        if (r == 0) break;  // the slot is not counted
        if (r == 2) {       // the gap belongs to the following button
            pending_gap = o.gap;
            continue;
        }
        pending_gap = 0;
        t.option[static_cast<std::size_t>(k)] = std::move(o);
        // At the last slot k stays at 19, which keeps the index inside the array: the twentieth
        // entry sets the count to 20, and a further one is still read but replaces slot 19.
        if (k >= NCHW_MAX_OPTIONS - 1) {
            std::fputs("maximale Anzahl von <IndivNachweisPropsButtons> erreicht!!\n", stdout);
            count = NCHW_MAX_OPTIONS;
        } else {
            count = ++k;
        }
    }
    t.optionCount = count;
}

// The text widths are taken between the two font calls; the early return comes before both, so
// they stay paired.
void Size_Option_Sheet(NchwType& t) {
    if (t.optionCount <= 0) return;
    Pop_RFont(4096);
    int y = 90, width = 170, highest = y;
    for (int i = 0; i < t.optionCount; ++i) {
        const NchwOption& o = t.option[static_cast<std::size_t>(i)];
        // A logical option with x 40, gap 10 and a label 100 wide needs 40 + 50 + 100 + 20 = 210,
        // more than the minimum of 170, and y goes from 90 over 100 to 119. An entry of kind 0
        // adds only the 19.
        if (o.kind >= 1 && o.kind <= 3) {
            y += o.gap;
            const int extra = o.kind == NCHW_OPTION_TEXT ? 30 : 50;
            width = std::max(width, o.x + extra + Text_Width(Trim(o.label)) + 20);
        }
        y += 19;
        // A negative gap can move y back up, so the largest y is kept and not the last one.
        highest = std::max(highest, y);
    }
    Push_RFont();
    t.optionsHeight = highest;
    t.optionsWidth = width;
}

// One type entry appended to the list; false ends the list of types.
bool Read_Type(std::FILE* f, NchwTypeState& s) {
    int id = 0;
    int flags[10] = {};
    // A failure in the eleven leading numbers returns before anything is appended, so the text
    // after the last type ends the list without counting as a broken entry.
    if (!Scan_Decimal_Int(f, id)) return false;
    for (int& v : flags)
        if (!Scan_Flag_Int(f, v)) return false;
    auto t = std::make_unique<NchwType>();
    NchwType& r = *t;
    // Appended before its texts are read: an entry that breaks off later leaves the list longer
    // than completeCount, which is how the loader notices it. The reference r stays valid because
    // only the owning pointer moves.
    s.types.push_back(std::move(t));
    r.id = id;
    r.material = flags[0];
    r.extrMask = flags[1];
    r.lkomMask = flags[2];
    r.checkKind = flags[3];
    r.stdCheckKind = flags[4];
    r.combination = flags[5];
    r.stdCombination = flags[6];
    r.rule = flags[7];
    r.stdRule = flags[8];
    r.calcMode = flags[9];
    auto name = Quoted(f);
    if (!name) return false;
    r.name = Pad(*name, 50);
    auto description = Quoted(f);
    if (!description) return false;
    r.description = Cut(*description, 70);
    auto help = Quoted(f);
    if (!help) return false;
    r.helpKey = Cut(*help, 29);
    if (!Scan_Decimal_Int(f, r.colourRed) || !Scan_Decimal_Int(f, r.colourGreen) ||
        !Scan_Decimal_Int(f, r.colourBlue))
        return false;
    Read_Options(f, r);
    Size_Option_Sheet(r);
    // When no count can be read, the type has no object kinds and reading goes on with charFactor.
    // A triple with a missing or empty label ends the loop, and objectKindCount covers only the
    // triples stored before it.
    int kinds = 0;
    if (Scan_Decimal_Int(f, kinds)) {
        // More kinds than the record holds are read and dropped, so that the
        // rest of the entry stays in step.
        int read = 0;
        for (int i = 0; i < kinds && i < 100; ++i) {
            int kind = 0, mode = 0;
            if (!Scan_Decimal_Int(f, kind) || !Scan_Decimal_Int(f, mode)) break;
            auto label = Quoted(f);
            if (!label || label->empty()) break;
            if (i < NCHW_MAX_OBJECT_KINDS) {
                r.objectKind[static_cast<std::size_t>(i)] = kind;
                r.objectDefaultMode[static_cast<std::size_t>(i)] = mode;
                r.objectLabel[static_cast<std::size_t>(i)] = Cut(*label, 39);
                read = i + 1;
            }
        }
        r.objectKindCount = read;
    }
    if (!Scan_Double(f, r.charFactor)) return false;
    r.complete = true;
    ++s.completeCount;
    return true;
}

// Hangs the node below current after an opening bracket, else beside it, and makes it the new
// current. The parent's list takes ownership, and as_child is cleared so that one bracket affects
// only the next node.
NchwStructNode* Append_Node(NchwStructNode*& current, bool& as_child, std::unique_ptr<NchwStructNode> node) {
    NchwStructNode* raw = node.get();
    NchwStructNode* parent = as_child ? current : current->parent;
    if (!parent) parent = current;  // a sibling of the root goes below it
    node->parent = parent;
    parent->children.push_back(std::move(node));
    as_child = false;
    current = raw;
    return raw;
}

}  // namespace

NchwTypeState& Nchw_Type_State() {
    static NchwTypeState state;
    return state;
}

// Unlike Free_Nchw_Types this also restores the default file names and forgets the fault and the
// reported path.
void Reset_Nchw_Type_State() { Nchw_Type_State() = NchwTypeState{}; }

// Keeps the file names, the fault and the reported path. The colours stay too, until the next load
// clears them.
void Free_Nchw_Types() {
    NchwTypeState& s = Nchw_Type_State();
    s.types.clear();
    s.completeCount = 0;
    s.loaded = false;
    s.root.reset();
    s.Nchw_Has_Type_Structure = 0;
}

// Only stores the name: types already loaded stay in use until Free_Nchw_Types, because the loader
// returns at once while loaded is set.
void Set_Nchw_Def_Filename(const char* name) {
    Nchw_Type_State().Nchw_Lib_Def_Filename =
        name ? Cut(name, FILENAME_MAX_BYTES) : std::string("nachweis.def");
}
void Set_Nchw_Val_Filename(const char* name) {
    Nchw_Type_State().Nchw_Lib_Val_Filename =
        name ? Cut(name, FILENAME_MAX_BYTES) : std::string("nachweis.val");
}

// With 33 entries, -1 and 33 give the fallback. An index in range that the file did not define
// gives 0 and not the fallback, since the loader clears the table with zeros.
int Nchw_Struct_Colour(int c, int fallback) {
    if (c < 0 || c >= NCHW_TYPE_COLOURS) return fallback;
    return Nchw_Type_State().Nchw_Type_Colours[static_cast<std::size_t>(c)];
}

// Gives 1 only when "#" closes the structure; the loader notes a 0 as an incomplete file. Nodes
// read before a format error stay in the tree.
int Read_Nchw_Colors_And_Structure(std::FILE* f) {
    NchwTypeState& s = Nchw_Type_State();
    if (!f) return 0;
    if (!Find_Keyword_Line(f, "#COLORS", true)) return 0;
    // The first line without four leading numbers, or with a negative index, ends the table; an
    // index above 32 is passed over and reading goes on.
    while (auto line = Read_Line_Stripped(200, f)) {
        int i = 0, r = 0, g = 0, b = 0;
        if (std::sscanf(line->c_str(), "%d%d%d%d", &i, &r, &g, &b) != 4 || i < 0) break;
        if (i <= 32) s.Nchw_Type_Colours[static_cast<std::size_t>(i)] = Nearest_RGB_Color(r, g, b);
    }
    if (!Find_Keyword_Line(f, "#STRUCTURE", true)) return 0;
    s.root = std::make_unique<NchwStructNode>();
    NchwStructNode* root = s.root.get();
    root->label = "ROOT";
    root->open = 1;
    root->textColour = root->symbolColour = root->selBackground = BLACK_CI;
    root->background = WHITE_CI;
    NchwStructNode* current = root;
    bool as_child = true;
    // Example: for * A { + 5 + 6 } * B # node A goes below the root, 5 below A and 6 beside 5; the
    // closing bracket makes A current again, so B goes beside A.
    for (;;) {
        const int c = Skip_Blanks(f);
        if (c == '*' || c == '+') {
            std::unique_ptr<NchwStructNode> node = Read_Nchw_Structure_Node(f, c == '*' ? 1 : 2);
            if (!node) return 0;
            Append_Node(current, as_child, std::move(node));
        } else if (c == '{') {
            as_child = true;
        } else if (c == '}') {
            // The root has no parent, so a surplus closing bracket leaves current there, and
            // Append_Node then puts the next node below the root.
            if (current->parent) current = current->parent;
            as_child = false;
        } else if (c == '#') {
            return 1;
        } else {
            std::fputs("Formatfehler in Nachweis.def (Kap. STRUCTURE); erwarte * + { }\n", stdout);
            return 0;
        }
    }
}

// The types and the colour table must have been read before, because the id and the colour numbers
// are resolved here once and the node keeps the results.
std::unique_ptr<NchwStructNode> Read_Nchw_Structure_Node(std::FILE* f, int mode) {
    if (!f || (mode != 1 && mode != 2)) return nullptr;
    auto node = std::make_unique<NchwStructNode>();
    if (mode == 1) {
        auto label = Quoted(f);
        if (!label) {
            std::fputs("Formatfehler in Nachweis.def (Kap. STRUCTURE); erwarte * + { }\n", stdout);
            return nullptr;
        }
        node->label = Cut(*label, 50);
    } else {
        int id = 0;
        if (!Scan_Decimal_Int(f, id) || id <= 0) {
            std::fputs("Formatfehler in Nachweis.def (Kap. STRUCTURE); Nachweis-Id?\n", stdout);
            return nullptr;
        }
        node->typeId = id;
        const NchwType* t = Find_Nchw_Type(id);
        node->label = t ? t->name : std::string("????????");
    }
    node->textColour = node->symbolColour = node->selBackground = BLACK_CI;
    node->background = WHITE_CI;
    Skip_Blanks(f);  // '('
    int e = 0, c1 = 0, c2 = 0, c3 = 0, c4 = 0;
    // All five numbers are needed: if one is missing, the default colours set above stay and
    // textStyle remains 0.
    if (Scan_Decimal_Int(f, e) && Scan_Decimal_Int(f, c1) && Scan_Decimal_Int(f, c2) && Scan_Decimal_Int(f, c3) &&
        Scan_Decimal_Int(f, c4)) {
        node->textStyle = e ? 69632 : 4096;
        node->textColour = Nchw_Struct_Colour(c1, BLACK_CI);
        node->symbolColour = Nchw_Struct_Colour(c2, BLACK_CI);
        node->background = Nchw_Struct_Colour(c3, WHITE_CI);
        node->selBackground = Nchw_Struct_Colour(c4, BLACK_CI);
    }
    Skip_Blanks(f);  // ')'
    return node;
}

// Searches the parent's list, so the cost grows with the number of siblings. The loop stops before
// the last node, which has no successor.
NchwStructNode* NchwStructNode::nextSibling() const {
    if (!parent) return nullptr;
    const auto& list = parent->children;
    for (std::size_t i = 0; i + 1 < list.size(); ++i)
        if (list[i].get() == this) return list[i + 1].get();
    return nullptr;
}

// An incomplete file also counts as loaded and gives 1, so a caller that needs the whole file must
// look at fault as well.
int Load_Nchw_Definitions() {
    NchwTypeState& s = Nchw_Type_State();
    if (s.loaded) return 1;
    s.types.clear();
    s.root.reset();
    s.completeCount = 0;
    s.Nchw_Type_Colours.fill(0);
    const char* folder_c = CurOb_Privat_Datapath();
    const std::string folder = folder_c ? folder_c : "";
    const std::string path = Data_File_Path(folder, s.Nchw_Lib_Def_Filename);
    FilePtr file = Open_File(path, "r");
    s.fault = NchwDefinitionFault::None;
    s.fault_path = path;
    if (!file) {
        s.fault = NchwDefinitionFault::Missing;
        // Remembering the path keeps each retry from showing the message again; a successful open
        // clears it, so a file that goes missing later is reported anew.
        if (s.reported_missing != path) {
            Init_Message();
            Fill_Message(Cp850("Dateieröffungsfehler:"));
            Fill_Message(path);
            Draw_Message();
            s.reported_missing = path;
        }
        return 0;
    }
    s.reported_missing.clear();
    std::FILE* f = file.get();
    if (auto help = Quoted(f); help && !help->empty())
        Append_Helpfile(Join_Path(folder, *help).c_str());
    while (Read_Type(f, s)) {
    }
    s.Nchw_Has_Type_Structure = Read_Nchw_Colors_And_Structure(f);
    // Whole: at least one type, every entry complete and the structure
    // closed; anything less is a cut or damaged file.
    if (s.completeCount == 0 || s.completeCount != static_cast<int>(s.types.size()) || !s.Nchw_Has_Type_Structure)
        s.fault = NchwDefinitionFault::Incomplete;
    file.reset();
    // Set before the next call, so that a request for the definitions from within it would return
    // at once and not read the file again.
    s.loaded = true;
    Read_Nachweis_Val(s.Nchw_Lib_Val_Filename);
    return 1;
}

const NchwType* Find_Nchw_Type(int id) {
    for (const auto& t : Nchw_Type_State().types)
        if (t->complete && t->id == id) return t.get();
    return nullptr;
}

std::vector<const NchwType*> Nchw_Type_List() {
    std::vector<const NchwType*> out;
    for (const auto& t : Nchw_Type_State().types)
        if (t->complete) out.push_back(t.get());
    return out;
}

// The output is zeroed before anything can fail. With options at positions 3 and 1 and the values
// 7 and 1, an output of four becomes 1, 0, 7, 0. Text lines are left out, and of two options at
// one position the first in file order counts.
void Option_Values_To_Positions(int type_id, const int* values, int value_count, int* out, int out_count) {
    if (!out || out_count <= 0) return;
    std::fill(out, out + out_count, 0);
    if (!Load_Nchw_Definitions()) return;
    const NchwType* t = Find_Nchw_Type(type_id);
    if (!t || !values) return;
    const int n = std::min(value_count, t->optionCount);
    for (int p = 1; p <= out_count; ++p)
        for (int i = 0; i < n; ++i) {
            const NchwOption& o = t->option[static_cast<std::size_t>(i)];
            if (o.pos == p && (o.kind == NCHW_OPTION_LOGICAL || o.kind == NCHW_OPTION_ALTERNATIVE)) {
                out[p - 1] = values[i];
                break;
            }
        }
}

// The way back: 1, 0, 7, 0 by position gives 7, 1 for the same options. The result is the number
// of options covered, also when by_position is null and the output holds only zeros.
int Positions_To_Option_Values(int type_id, const int* by_position, int position_count, int* out, int out_count) {
    if (!out || out_count <= 0) return 0;
    std::fill(out, out + out_count, 0);
    if (!Load_Nchw_Definitions()) return 0;
    const NchwType* t = Find_Nchw_Type(type_id);
    if (!t) return 0;
    const int n = std::min(t->optionCount, out_count);
    if (!by_position) return n;
    for (int p = 1; p <= position_count; ++p)
        for (int i = 0; i < n; ++i) {
            const NchwOption& o = t->option[static_cast<std::size_t>(i)];
            if (o.pos == p && (o.kind == NCHW_OPTION_LOGICAL || o.kind == NCHW_OPTION_ALTERNATIVE)) {
                out[i] = by_position[p - 1];
                break;
            }
        }
    return n;
}
