// What the fastener sheet and the print list show of a fastener: the name of a
// kind, the approval suffix of a screw or nail system, its picture, the
// selection lists of families, diameters and lengths, the conversion between a
// position in the family list (with the class of wood screws and special nails)
// and the kind, and two vocabularies describing screws.

#include "materials/fastener_names.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <string>

#include "nad/nad_ec5.h"
#include "platform/codepage.h"

namespace {

// Palette slot of BLACK_CI.
constexpr int kBlackCi = 0;

// Sizes the name table and both string arrays of NameTable. A kind is turned into an index by
// subtracting the first code, so -2 is row 0, the nail row 2 and 46 row 48.
constexpr int kKindCount = kFastenerKindLast - kFastenerKindFirst + 1;

// Row order in the table below must follow the kind codes. A surplus row does not compile, but a
// short table does and leaves null names at its end. The list form folds classes together:
// "Schraube 1A" to "Schraube 3C" all show as "Holzschraube".
struct KindName {
    const char* plain;
    const char* list;  // null: same as plain
};

// Names of the kinds -2..46 (UTF-8; converted once to the code pages).
constexpr std::array<KindName, kKindCount> kKindNames = {{
    {"ohne Verbund", nullptr},
    {"Klebeverbindung", nullptr},
    {"Nagel", nullptr},
    {"Klammer", nullptr},
    {"Schraube 1A", "Holzschraube"},
    {"Schraube 1B", "Holzschraube"},
    {"Schraube 1C", "Holzschraube"},
    {"Schraube 2A", "Holzschraube"},
    {"Schraube 2B", "Holzschraube"},
    {"Schraube 2C", "Holzschraube"},
    {"Schraube 3A", "Holzschraube"},
    {"Schraube 3B", "Holzschraube"},
    {"Schraube 3C", "Holzschraube"},
    {"SPAX Senkkopf Teilgewinde", nullptr},
    {"SPAX Tellerkopf Teilgewinde", nullptr},
    {"SPAX Senkkopf Vollgewinde", nullptr},
    {"ASSY-plus VG Zylinderkopf", nullptr},
    {"ASSY-plus VG Senkfräst.kopf", nullptr},
    {"Sondernagel 1A", "Sondernagel"},
    {"Sondernagel 1B", "Sondernagel"},
    {"Sondernagel 1C", "Sondernagel"},
    {"Sondernagel 2A", "Sondernagel"},
    {"Sondernagel 2B", "Sondernagel"},
    {"Sondernagel 2C", "Sondernagel"},
    {"Sondernagel 3A", "Sondernagel"},
    {"Sondernagel 3B", "Sondernagel"},
    {"Sondernagel 3C", "Sondernagel"},
    {"Ringdübel A1", "Ringdübel A1/B1"},
    {"Scheibendübel C1", "Scheibendübel C1/C2"},
    {"Scheibendübel C5", nullptr},
    {"Scheibendübel C10", "Scheibendübel C10/C11"},
    {"Stabdübel", nullptr},
    {"Bolzen", nullptr},
    {"Scheibendübel B1", "Scheibendübel B1/A1"},
    {"Scheibendübel C2", "Scheibendübel C2/C1"},
    {"Scheibendübel C11", "Scheibendübel C11/C10"},
    {"Sondernagel 1D", "Sondernagel"},
    {"Sondernagel 1E", "Sondernagel"},
    {"Sondernagel 1F", "Sondernagel"},
    {"Sondernagel 2D", "Sondernagel"},
    {"Sondernagel 2E", "Sondernagel"},
    {"Sondernagel 2F", "Sondernagel"},
    {"Sondernagel 3D", "Sondernagel"},
    {"Sondernagel 3E", "Sondernagel"},
    {"Sondernagel 3F", "Sondernagel"},
    {"ASSY benutzerdefiniert", nullptr},
    {"SPAX benutzerdefiniert", nullptr},
    {"Simpson CNA", nullptr},
    {"Simpson CSA", nullptr},
}};

constexpr const char* kUndefined = "nicht definiert";

// The names in one code page, built once.
struct NameTable {
    // The strings own the text behind every pointer that name() returns, so they must not change
    // after construction. The tables are therefore only handed out as const.
    std::array<std::string, kKindCount> plain;
    std::array<std::string, kKindCount> list;
    std::string undefined;

    explicit NameTable(CodePage cp) {
        for (std::size_t i = 0; i < kKindNames.size(); ++i) {
            plain[i] = From_Utf8(kKindNames[i].plain, cp);
            list[i] = From_Utf8(kKindNames[i].list ? kKindNames[i].list : kKindNames[i].plain, cp);
        }
        undefined = From_Utf8(kUndefined, cp);
    }

    // The range test must come before the cast, since a code below the first one would wrap to a
    // huge index. kFastenerKindInvalid (-3) ends up here as well. Example: kind 2 is row 4,
    // "Schraube 1A" in plain form and "Holzschraube" in list form.
    const char* name(FastenerKind kind, int list_form) const {
        if (kind < kFastenerKindFirst || kind > kFastenerKindLast) return undefined.c_str();
        const auto i = static_cast<std::size_t>(kind - kFastenerKindFirst);
        return (list_form ? list[i] : plain[i]).c_str();
    }
};

// A function-local static is converted on the first call and lives until the process ends, which
// keeps the returned name pointers valid. Each code page has its own table, so asking for one
// never disturbs the texts of the other.
const NameTable& names_850() {
    static const NameTable table(CodePage::CP850);
    return table;
}

const NameTable& names_1252() {
    static const NameTable table(CodePage::CP1252);
    return table;
}

bool is_wood_screw(FastenerKind kind) {
    return kind >= kFastenerScrewFirst && kind <= kFastenerScrewLast;
}

// The special nails occupy two separate code ranges because classes D to F follow the connectors.
// The two Simpson kinds count here too, although they belong to no family;
// Get_Fastener_List_Position therefore tests the ranges itself.
bool is_special_nail(FastenerKind kind) {
    return (kind >= kFastenerSpecialNailFirst && kind <= kFastenerSpecialNailLast) ||
           (kind >= kFastenerSpecialNail2First && kind <= kFastenerSpecialNail2Last) ||
           kind == kFastenerSimpsonCna || kind == kFastenerSimpsonCsa;
}

// A list of items whose texts live in buffers owned by the list.
template <std::size_t N>
class ChoiceList {
public:
    // Only the count is reset. The old texts stay in place until add() overwrites their slots, so
    // a span from an earlier build sees the new texts from then on.
    void clear() { count_ = 0; }
    // The text is moved into its slot before its pointer is taken, because a short string keeps
    // its characters inside the string object and a pointer into the parameter would dangle. For
    // the same reason the list must stay where it is in memory. A full list ignores further items.
    void add(int colour, std::string text) {
        if (count_ >= N) return;
        texts_[count_] = std::move(text);
        items_[count_] = ChoiceItem{colour, texts_[count_].c_str()};
        ++count_;
    }
    std::span<const ChoiceItem> items() const { return {items_.data(), count_}; }

private:
    std::array<std::string, N> texts_{};
    std::array<ChoiceItem, N> items_{};
    std::size_t count_ = 0;
};

// The list storage of the fastener sheet: family, length and two diameter
// lists.
struct FastenerListStorage {
    // Room for each family once. The group table in Get_Fastener_Family_List names every code
    // 0..19 exactly once, so no item is dropped and the codes stay parallel to the items. A family
    // repeated there would break this.
    ChoiceList<kFastenerFamilyCount> family;
    // The file readers cut a line at 30 lengths, so 50 slots leave room for what the data files
    // supply.
    ChoiceList<50> length;
    ChoiceList<50> diameter;
    ChoiceList<50> diameter2;
};

FastenerListStorage& list_storage() {
    static FastenerListStorage storage;
    return storage;
}

// The format must consume exactly one double. Output beyond 63 characters is cut, and the result
// is copied into a string before the buffer goes out of scope.
std::string format_value(const char* format, double value) {
    std::array<char, 64> buffer{};
    std::snprintf(buffer.data(), buffer.size(), format, value);
    return buffer.data();
}

// Shared by both diameter lists, which differ only in the storage passed in. Items follow the
// catalogue order, so a position in the list is also the entry number e. A count of zero gives an
// empty list, a count above N is cut. A diameter of 8 becomes "8.00 mm" with two leading blanks.
template <std::size_t N>
std::span<const ChoiceItem> fill_diameter_list(ChoiceList<N>& list, FastenerKind kind, int colour) {
    Build_Screw_Lists_1();
    Build_Screw_Lists_2();
    list.clear();
    const int n = Get_Fastener_Entry_Count(kind);
    for (int e = 0; e < n && e < static_cast<int>(N); ++e)
        list.add(colour, format_value("%6.2f mm", Get_Fastener_Diameter(kind, e)));
    return list.items();
}

// Kind of family f, for the families that name one kind.
FastenerKind single_kind_of_family(FastenerFamily f) {
    // Families 4 and 10 are left out because each covers many kinds and needs class indices.
    // Get_Fastener_List_Position searches this mapping backwards, so no two families may name the
    // same kind.
    switch (f) {
        case 0: return kFastenerNone;
        case 1: return kFastenerGlued;
        case 2: return kFastenerNail;
        case 3: return kFastenerStaple;
        case 5: return kFastenerSpaxSTg;
        case 6: return kFastenerSpaxTTg;
        case 7: return kFastenerSpaxSVg;
        case 8: return kFastenerAssyZ;
        case 9: return kFastenerAssyS;
        case 11: return kFastenerRingA1;
        case 12: return kFastenerDiscC1;
        case 13: return kFastenerDiscC5;
        case 14: return kFastenerDiscC10;
        case 15: return kFastenerDowel;
        case 16: return kFastenerBolt;
        case 17: return kFastenerDiscB1;
        case 18: return kFastenerDiscC2;
        case 19: return kFastenerDiscC11;
        default: return kFastenerKindInvalid;
    }
}

// A vocabulary: items built once from UTF-8 texts.
struct Vocabulary {
    // The items point into these strings. Changing texts after construction, or copying a
    // Vocabulary and dropping the source, would leave the items with stale pointers.
    std::vector<std::string> texts;
    std::vector<ChoiceItem> items;

    // Two passes are needed: all strings are stored first and their pointers taken afterwards, so
    // that no growth of the vector can move a string whose address is already in an item.
    Vocabulary(std::initializer_list<const char*> utf8, int colour) {
        texts.reserve(utf8.size());
        for (const char* t : utf8) texts.push_back(Cp850(t));
        for (const auto& t : texts) items.push_back(ChoiceItem{colour, t.c_str()});
    }

    const char* name(int i) const {
        return i >= 0 && i < static_cast<int>(texts.size()) ? texts[static_cast<std::size_t>(i)].c_str()
                                                           : nullptr;
    }
};

// The members are filled by position and share one type, so swapped vocabularies would compile
// without a warning. Keep the order heads, threads, tips, diameters in both sets.
struct ScrewVocabulary {
    Vocabulary heads, threads, tips, diameters;
};

// The order of the heads is an index contract: Get_Small_Screw_Head_Diameter holds one value per
// head at the same position. Inserting a head here means inserting its value there.
const ScrewVocabulary& screw_vocabulary_1() {
    static const ScrewVocabulary v{
        Vocabulary({"Senkkopf", "Senkfrästaschenkopf", "Senkfräsrippenkopf", "Linsenkopf",
                    "Scheibenkopf", "Scheibenkopf II", "Zylinderkopf", "Panhead Kopf",
                    "Kombi-/Sechskantkopf", "Balkenschuhschraubenkopf", "Top Head Kopf"}, 0),
        Vocabulary({"Teilgewinde", "Unterkopfgewinde", "Vollgewinde", "Doppelgewinde"}, 0),
        Vocabulary({"Spitzengewinde", "Ring- / Gegengewinde", "Plus Bohrspitze Pyramidenform",
                    "Plus Bohrspitze Spitzenform"}, 0),
        Vocabulary({"3.0", "3.5", "4.0", "4.5", "5.0", "6.0", "7.0", "8.0", "10.0", "12.0"}, kBlackCi),
    };
    return v;
}

// The indices are not interchangeable with set 1: "Senkkopf" is head 0 there and head 2 here. A
// stored index only has a meaning together with its set.
const ScrewVocabulary& screw_vocabulary_2() {
    static const ScrewVocabulary v{
        Vocabulary({"Tellerkopf", "Zylinderkopf", "Senkkopf", "Halbrundkopf", "Linsenkopf",
                    "Rückwandkopf", "Zierkopf"}, 0),
        Vocabulary({"Teilgewinde", "Doppelgewinde", "Vollgewinde"}, 0),
        Vocabulary({"Normalspitze", "CUT-Spitze", "4CUT-Spitze"}, 0),
        Vocabulary({"2.0", "2.5", "3.0", "3.5", "4.0", "4.5", "5.0", "6.0", "7.0", "8.0", "10.0",
                    "12.0"}, kBlackCi),
    };
    return v;
}

}  // namespace

const char* Get_Fastener_Kind_Name(FastenerKind kind, int list_form) {
    return names_850().name(kind, list_form);
}

const char* Get_Fastener_Kind_Name_Cp1252(FastenerKind kind, int list_form) {
    return names_1252().name(kind, list_form);
}

// Every non-empty text starts with a comma and a blank so that it can be appended directly. The
// design code is read on each call, so the suffix follows a change of code; the two SPAX
// partial-thread kinds give the same text under either.
const char* Get_Fastener_Approval_Text(FastenerKind kind) {
    const bool ec5 = Design_Code_Is_EC5();
    switch (kind) {
        case kFastenerSpaxSTg:
        case kFastenerSpaxTTg: return ", ABZ-9.1-449";
        case kFastenerSpaxSVg: return ec5 ? ", ETA-12/0114" : ", ABZ-9.1-519";
        case kFastenerAssyZ:
        case kFastenerAssyS: return ec5 ? ", ETA-11/0190" : ", Z-9.1-614";
        case kFastenerSimpsonCna:
        case kFastenerSimpsonCsa: return ec5 ? ", ETA-04/0013" : "";
        default: return "";
    }
}

const char* Get_Fastener_Picture_File(FastenerKind kind) {
    if (kind == kFastenerNail) return "Nagel.bmp";
    if (is_wood_screw(kind)) return "Schraube.bmp";
    // Also covers the two Simpson kinds, which the switch below therefore does not list.
    if (is_special_nail(kind)) return "SonderNagel.bmp";
    switch (kind) {
        case kFastenerSpaxSTg: return "SPAX_Teil_Senk.bmp";
        case kFastenerSpaxTTg: return "SPAX_Teil_Teller.bmp";
        case kFastenerSpaxSVg:
        case kFastenerAssyZ:
        case kFastenerAssyS: return "SPAX_Voll.bmp";
        case kFastenerRingA1: return "Ringduebel_A1.bmp";
        case kFastenerDiscC1: return "Scheibenduebel_C1.bmp";
        case kFastenerDiscC5: return "Scheibenduebel_C5.bmp";
        case kFastenerDiscC10: return "Scheibenduebel_C10.bmp";
        case kFastenerDowel: return "Stabduebel_G10.bmp";
        case kFastenerBolt: return "Bolzen.bmp";
        case kFastenerDiscB1: return "Scheibenduebel_B1.bmp";
        case kFastenerDiscC2: return "Scheibenduebel_C2.bmp";
        case kFastenerDiscC11: return "Scheibenduebel_C11.bmp";
        default: return nullptr;
    }
}

// Positions follow the group table, not the family codes: dowel and bolt (15, 16) come before the
// connectors 11 to 14. Callers must keep codes_out to translate a choice back. With mask 0x03 the
// list has eleven items, and position 9 stands for family 15, the dowel.
std::span<const ChoiceItem> Get_Fastener_Family_List(int mask, int colour,
                                                     std::vector<FastenerFamily>& codes_out) {
    struct Group { int bit; std::initializer_list<FastenerFamily> families; };
    static const Group groups[] = {
        {kFastenerFamilyNone, {0}},
        {kFastenerFamilyGlued, {1}},
        {kFastenerFamilyDowelType, {2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {kFastenerFamilyDowelBolt, {15, 16}},
        {kFastenerFamilyDoubleSided, {11, 12, 13, 14}},
        {kFastenerFamilySingleSided, {17, 18, 19}},
    };
    Build_Screw_Lists_1();
    Build_Screw_Lists_2();
    auto& list = list_storage().family;
    list.clear();
    // Cleared together with the list, so that item i and code i belong together. A mask of 0
    // leaves both empty.
    codes_out.clear();
    for (const auto& g : groups) {
        if (!(mask & g.bit)) continue;
        for (FastenerFamily f : g.families) {
            // Families with a class choice show the class-free list name of
            // their first kind.
            FastenerKind kind = f == 4 ? kFastenerScrewFirst
                              : f == 10 ? kFastenerSpecialNailFirst
                                        : single_kind_of_family(f);
            list.add(colour, Get_Fastener_Kind_Name(kind, 1));
            codes_out.push_back(f);
        }
    }
    return list.items();
}

// Goes from the position to the family through the codes of the list on display, then from family
// and class to the kind. For families and classes it accepts, Get_Fastener_List_Position is the
// inverse.
FastenerKind Map_Fastener_List_Index(int position, int number_index, int letter_index,
                                     std::span<const FastenerFamily> codes) {
    if (position < 0 || static_cast<std::size_t>(position) >= codes.size())
        return kFastenerKindInvalid;
    const FastenerFamily f = codes[static_cast<std::size_t>(position)];
    if (f == 4) {
        // Three letters per number: number 1 and letter 2 give the first screw code plus 5,
        // "Schraube 2C". An index outside 0..2 must be refused, as the sum would otherwise land on
        // a neighbouring kind.
        if (number_index >= 0 && number_index <= 2 && letter_index >= 0 && letter_index <= 2)
            return kFastenerScrewFirst + 3 * number_index + letter_index;
        return kFastenerKindInvalid;
    }
    if (f == 10) {
        if (number_index >= 0 && number_index <= 2 && letter_index >= 0 && letter_index <= 2)
            return kFastenerSpecialNailFirst + 3 * number_index + letter_index;
        // Letters D to F are indices 3 to 5, and here the number counts from 1. Number 1 with
        // letter 3 is "Sondernagel 1D", while number 1 with letter 0 is "Sondernagel 2A". Number 0
        // with D to F and number 3 with A to C are invalid.
        if (number_index >= 1 && number_index <= 3 && letter_index >= 3 && letter_index <= 5)
            return kFastenerSpecialNail2First + 3 * (number_index - 1) + (letter_index - 3);
        return kFastenerKindInvalid;
    }
    return single_kind_of_family(f);
}

FastenerFamily Get_Fastener_List_Position(FastenerKind kind, int* number_index_out,
                                          int* letter_index_out) {
    // Called for wood screws and special nails only; for other kinds the caller's variables keep
    // their old values.
    auto set_class = [&](int number_index, int letter_index) {
        if (number_index_out) *number_index_out = number_index;
        if (letter_index_out) *letter_index_out = letter_index;
    };
    if (is_wood_screw(kind)) {
        set_class((kind - kFastenerScrewFirst) / 3, (kind - kFastenerScrewFirst) % 3);
        return 4;
    }
    if (kind >= kFastenerSpecialNailFirst && kind <= kFastenerSpecialNailLast) {
        set_class((kind - kFastenerSpecialNailFirst) / 3, (kind - kFastenerSpecialNailFirst) % 3);
        return 10;
    }
    if (kind >= kFastenerSpecialNail2First && kind <= kFastenerSpecialNail2Last) {
        // Undoes the offsets of Map_Fastener_List_Index. For "Sondernagel 2E", code offset 4, this
        // gives number 2 and letter 4, which map back to 3 * 1 + 1 = 4.
        set_class(1 + (kind - kFastenerSpecialNail2First) / 3, 3 + (kind - kFastenerSpecialNail2First) % 3);
        return 10;
    }
    // Families 4 and 10 must be skipped: the mapping answers kFastenerKindInvalid for them, so a
    // search for that code would wrongly match family 4.
    for (FastenerFamily f = 0; f < kFastenerFamilyCount; ++f)
        if (f != 4 && f != 10 && single_kind_of_family(f) == kind) return f;
    return -1;
}

std::span<const ChoiceItem> Get_Fastener_Length_List(FastenerKind kind, int entry, int colour) {
    Build_Screw_Lists_1();
    Build_Screw_Lists_2();
    const int n = Get_Fastener_Length_Count(kind, entry);
    // Leaves before the clear, so a request without lengths does not disturb the list already
    // shown.
    if (n <= 0) return {};
    auto& list = list_storage().length;
    list.clear();
    for (int i = 0; i < n; ++i)
        list.add(colour, format_value("%3.0f mm", Get_Fastener_Entry_Value(kind, entry, i)));
    return list.items();
}

std::span<const ChoiceItem> Get_Fastener_Diameter_List(FastenerKind kind, int colour) {
    return fill_diameter_list(list_storage().diameter, kind, colour);
}

std::span<const ChoiceItem> Get_Fastener_Diameter_List2(FastenerKind kind, int colour) {
    return fill_diameter_list(list_storage().diameter2, kind, colour);
}

// Touching the static is enough to build the set, and later calls only pass its initialisation
// check. The list builders can therefore call this every time.
void Build_Screw_Lists_1() { (void)screw_vocabulary_1(); }
void Build_Screw_Lists_2() { (void)screw_vocabulary_2(); }

// These accessors build their set themselves if needed, so no earlier Build call is required.
// Unlike the family, length and diameter lists, the returned items are never overwritten.
std::span<const ChoiceItem> Get_Screw_Head_List_1() { return screw_vocabulary_1().heads.items; }
std::span<const ChoiceItem> Get_Screw_Thread_List_1() { return screw_vocabulary_1().threads.items; }
std::span<const ChoiceItem> Get_Screw_Tip_List_1() { return screw_vocabulary_1().tips.items; }
std::span<const ChoiceItem> Get_Screw_Diameter_List_1() { return screw_vocabulary_1().diameters.items; }
std::span<const ChoiceItem> Get_Screw_Head_List_2() { return screw_vocabulary_2().heads.items; }
std::span<const ChoiceItem> Get_Screw_Thread_List_2() { return screw_vocabulary_2().threads.items; }
std::span<const ChoiceItem> Get_Screw_Tip_List_2() { return screw_vocabulary_2().tips.items; }
std::span<const ChoiceItem> Get_Screw_Diameter_List_2() { return screw_vocabulary_2().diameters.items; }

const char* Get_Screw_Head_Name_1(int i) { return screw_vocabulary_1().heads.name(i); }
const char* Get_Screw_Thread_Name_1(int i) { return screw_vocabulary_1().threads.name(i); }
const char* Get_Screw_Tip_Name_1(int i) { return screw_vocabulary_1().tips.name(i); }
const char* Get_Screw_Head_Name_2(int i) { return screw_vocabulary_2().heads.name(i); }
const char* Get_Screw_Thread_Name_2(int i) { return screw_vocabulary_2().threads.name(i); }
const char* Get_Screw_Tip_Name_2(int i) { return screw_vocabulary_2().tips.name(i); }

// Negative results are codes, not sizes, and must be tested before use. The head is checked first,
// so a bad head gives -10.0 whatever d is. Both nominal diameters share one value per head: head 3
// gives 4.9 for 3.0 and for 3.5.
double Get_Small_Screw_Head_Diameter(int head, double d) {
    static constexpr std::array<double, 11> kHeadDiameters = {5.9, 5.9, 5.9, 4.9, 7.8, -1.0,
                                                              -1.0, 5.8, -1.0, -1.0, 5.25};
    if (head < 0 || head >= static_cast<int>(kHeadDiameters.size())) return -10.0;
    // Rejects d only when it is far from both sizes: 3.05 passes, 3.25 is 0.25 away from each and
    // gives -20.0.
    if (std::fabs(d - 3.0) > 0.1 && std::fabs(d - 3.5) > 0.1) return -20.0;
    return kHeadDiameters[static_cast<std::size_t>(head)];
}

double Get_Board_Thickness(int i) {
    static constexpr std::array<double, 5> kThickness = {10.0, 12.5, 15.0, 18.0, 25.0};
    return i >= 0 && i < static_cast<int>(kThickness.size()) ? kThickness[static_cast<std::size_t>(i)] : 0.0;
}

// Entries 0 and 2 have the same thickness, so the entry cannot be recovered from the value; keep
// the index.
double Get_SQ_Thickness(int i) {
    static constexpr std::array<double, 3> kThickness = {40.0, 60.0, 40.0};
    return i >= 0 && i < static_cast<int>(kThickness.size()) ? kThickness[static_cast<std::size_t>(i)] : 0.0;
}
