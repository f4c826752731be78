// The built-in CLT product catalogue and its access functions.
#include <algorithm>
#include <array>
#include <string_view>

#include "materials/clt.h"
#include "materials/material_accessors.h"
#include "materials/material_keys.h"

namespace {

// Holds the cross-laminated timber products as static text and layer tables and turns them, at
// first use, into one shared catalogue that the accessor functions read. Building walks the
// manufacturer blocks, looks up a build-up for each designation and derives strengths, thicknesses
// and section values from it. A product without a build-up keeps its place and name but has no
// layers, and Get_Clt_Product answers null for it. The selection lists are made later and hold
// pointers into the catalogue's names, so rebuilding the catalogue discards them. Manufacturers
// are known by their position in the block table throughout, and the switch statements below rely
// on those numbers.
struct Block {
    // Must view a string literal: the selection lists pass its data() on as a C string, which
    // needs the terminating zero that a string_view by itself does not promise.
    std::string_view list_text;
    std::string_view name;
    double range_lower, range_upper, factor;
    // The position in this vector becomes the product_index, so inserting or reordering entries
    // renumbers the products behind it.
    std::vector<std::string_view> designations;
};

// Names in code page 850 (0xE1 = sharp s).
const std::vector<Block>& Blocks() {
    // The order fixes the manufacturer numbers 0 to 23 used in Layups, Maker, Apply_Layer_Rule and
    // Derive; a block put in the middle would shift the rules of all later ones. The split
    // literals such as "Gro\xE1" "f" are needed because a hex escape takes in every hex digit that
    // follows, and f is one.
    static const std::vector<Block> blocks = {
        {"Leno", "Leno", 80, 220, 1.0,
         {"70", "80", "80 plus", "90", "90-4L", "100", "100-4L", "100 plus", "120", "130", "140", "150", "160", "170",
          "180", "190", "200", "210", "220", "230", "240", "260", "270", "280", "290", "300", "310"}},
        {"Derix X-LAM", "Derix X-Lam", 80, 260, 1.0,
         {"X-60/3s", "X-70/3s", "X-80/3s", "X-90/3s", "X-100/3s", "X-110/3s", "X-120/3s", "X-100/5s", "X-110/5s",
          "X-120/5s", "X-130/5s", "X-140/5s", "X-150/5s", "X-160/5s", "X-170/5s", "X-180/5s", "X-190/5s", "X-200/5s"}},
        {"Merkle X-LAM", "Merkle X-Lam", 80, 240, 1.0,
         {"80/3s", "100/3s", "120/3s", "140/3s", "130/5s", "150/5s", "160/5s", "180/5s", "200/5s", "220/7s", "235/7s",
          "240/7ss", "250/7s", "280/7s", "280/9s", "300/9s", "300/9ss"}},
        {"Decker BSP", "Decker ED BSP", 80, 240, 1.0,
         {"66L/3s", "69L/3s", "78L/3s", "81L/3s", "87L/3s", "98L/3s", "100L/3s", "103L/3s", "109L/3s", "120L/3s",
          "109L/5s", "115L/5s", "115L/5s", "133L/5s", "145L/5s", "160L/5s", "166L/5s", "178L/5s", "200L/5s", "185L/7s",
          "203L/7s", "220L/7s", "229L/7s", "247L/7s", "280L/7s", "261L/9s", "292L/9s"}},
        {"Binderholz BBS 125", "Binderholz BBS 125", 80, 260, 1.1,
         {"BBS 125 60/3s", "BBS 125 80/3s", "BBS 125 90/3s", "BBS 125 100/3s", "BBS 125 120/3s", "BBS 125 100/5s",
          "BBS 125 120/5s", "BBS 125 140/5s", "BBS 125 160/5s", "BBS 125 180/5s", "BBS 125 200/5s", "BBS 125 220/5s",
          "BBS 125 240/5s", "BBS 125 260/7s", "BBS 125 280/7s"}},
        {"Binderholz BBS XL", "Binderholz BBS XL", 80, 260, 1.1,
         {"BBS XL 60/3s", "BBS XL 80/3s", "BBS XL 90/3s", "BBS XL 100/3s", "BBS XL 120/3s", "BBS XL 100/5s",
          "BBS XL 120/5s", "BBS XL 140/5s", "BBS XL 160/5s", "BBS XL 180/5s", "BBS XL 200/5s", "BBS XL 220/5s",
          "BBS XL 240/5s", "BBS XL 260/7s", "BBS XL 280/7s"}},
        {"KLH DL", "KLH DL", 80, 260, 1.0,
         {"KLH 3s 60 DL", "KLH 3s 70 DL", "KLH 3s 80 DL", "KLH 3s 90 DL", "KLH 3s 100 DL", "KLH 3s 110 DL",
          "KLH 3s 120 DL", "KLH 5s 100 DL", "KLH 5s 110 DL", "KLH 5s 120 DL", "KLH 5s 130 DL", "KLH 5s 140 DL",
          "KLH 5s 150 DL", "KLH 5s 160 DL", "KLH 5s 170 DL", "KLH 5s 180 DL", "KLH 5s 190 DL", "KLH 5s 200 DL",
          "KLH 5ss 160 DL", "KLH 7s 180 DL", "KLH 7s 200 DL", "KLH 7s 220 DL", "KLH 7s 240 DL", "KLH 7ss 180 DL",
          "KLH 7ss 200 DL", "KLH 7ss 220 DL", "KLH 7ss 240 DL", "KLH 7ss 260 DL", "KLH 7ss 280 DL", "KLH 8ss 300 DL",
          "KLH 8ss 320 DL"}},
        {"KLH DQ", "KLH DQ", 80, 260, 1.0,
         {"KLH 3s 60 DQ", "KLH 3s 70 DQ", "KLH 3s 80 DQ", "KLH 3s 90 DQ", "KLH 3s 100 DQ", "KLH 3s 110 DQ",
          "KLH 3s 120 DQ", "KLH 5s 100 DQ", "KLH 5s 110 DQ", "KLH 5s 120 DQ", "KLH 5s 130 DQ", "KLH 5s 140 DQ",
          "KLH 5s 150 DQ", "KLH 5s 160 DQ"}},
        {"Schneider best wood", "best wood", 40, 300, 1.05,
         {"CLT 60/3s", "CLT 80/3s", "CLT 90/3s", "CLT 100/3s", "CLT 120/3s", "CLT 140/5s", "CLT 160/5s", "CLT 180/5s",
          "CLT 200/5s", "CLT 220/7s", "CLT 240/7s", "CLT 260/7s", "CLT 280/7s"}},
        {"Leno 2", "Leno 2", 80, 220, 1.0,
         {"60 3s", "70 3s", "80 3s", "80 4s", "90 3s", "100 3s", "100 4s", "100 5s", "120 3s", "120 5s", "130 5s",
          "140 5s", "150 5s", "160 5s", "170 5s", "180 5s", "190 5s", "200 5s", "210 7s", "220 7s", "230 7s", "240 7s",
          "250 7s", "260 7s", "270 7s", "280 7s", "290 9s", "300 9s", "320 9s"}},
        {"Stora Enso TYP C", "Storaenso Typ C", 80, 260, 1 / 1.025,
         {"C060 3s", "C080 3s", "C090 3s", "C100 3s", "C120 3s", "C100 5s", "C120 5s", "C140 5s", "C160 5s"}},
        {"Stora Enso TYP L", "Storaenso Typ L", 80, 260, 1 / 1.025,
         {"L060 3s", "L080 3s", "L090 3s", "L100 3s", "L120 3s", "L100 5s", "L120 5s", "L140 5s", "L160 5s", "L180 5s",
          "L200 5s", "L160 5s-2", "L180 7s", "L200 7s", "L240 7s", "L220 7s-2", "L240 7s-2", "L260 7s-2", "L280 7s-2",
          "L300 8s-2", "L300 8s-2"}},
        {"Mayr", "MMcrosslam", 80, 260, 1 / 1.025,
         {"60 3s", "80 3s", "90 3s", "100 3s", "120 3s", "100 5s", "120 5s", "140 5s", "160 5s", "180 5s", "200 5s",
          "200 7ss", "220 7s", "220 7ss", "240 7s", "240 7ss", "260 7ss", "280 7ss", "300 9ss", "320 8ss"}},
        {"Hasslacher CL26 Gro\xE1" "f.", "Hasslacher CL26 Gro\xE1" "f", 80, 260, 1 / 1.025,
         {"60 3s", "80 3s", "90 3s", "100 3s", "120 3s", "100 5s", "120 5s", "140 5s", "160 5s", "180 5s", "200 5s",
          "200 7s", "200 7ss", "210 7s", "210 7ss", "220 7s", "220 7ss", "240 7s", "240 7ss", "260 7s", "260 7ss",
          "280 7s", "280 7ss", "300 8s", "300 8ss", "320 8s", "320 8ss"}},
        {"Hasslacher CL26 Standardf.", "Hasslacher CL26 Std", 80, 260, 1 / 1.025,
         {"60 3s", "80 3s", "90 3s", "100 3s", "120 3s", "100 5s", "120 5s", "140 5s", "160 5s", "180 5s", "200 5s",
          "220 7ss", "240 7ss", "260 7ss", "280 7s", "280 7ss"}},
        {"Hasslacher CL36 Gro\xE1" "f.", "Hasslacher CL36 Gro\xE1" "f", 80, 260, 1 / 1.025,
         {"120 3s", "140 5s", "160 5s", "180 5s", "200 5s", "220 7s", "220 7ss", "240 7s", "240 7ss", "260 7s",
          "260 7ss", "280 7s", "280 7ss", "300 8s", "300 8ss", "320 8s", "320 8ss"}},
        {"Hasslacher CL36 Standardf.", "Hasslacher CL36 Std", 80, 260, 1 / 1.025,
         {"100 3s", "120 3s", "160 5s", "180 5s", "200 5s", "240 7ss", "260 7ss", "280 7s", "280 7ss"}},
        {"Pfeifer CLT", "Pfeifer", 40, 300, 1.0,
         {"CLT 60/3s", "CLT 80/3s", "CLT 90/3s", "CLT 100a/3s", "CLT 100b/3s", "CLT 120/3s", "CLT 100/5s",
          "CLT 120/5s", "CLT 140a/5s", "CLT 140b/5s", "CLT 160a/5s", "CLT 160b/5s", "CLT 180/5s", "CLT 200/5s",
          "CLT 180/7s", "CLT 220/7s", "CLT 240/7s", "CLT 260/7s", "CLT 280/7s", "CLT 180/7ss", "CLT 200a/7ss",
          "CLT 200b/7ss", "CLT 220/7ss", "CLT 240/7ss", "CLT 260/7ss", "CLT 280/7ss", "CLT 280/7ss"}},
        {"Ziegler CLT", "Ziegler", 40, 300, 1.0,
         {"CLT 80a/3s",  "CLT 80a/3s",  "CLT 90/3s",   "CLT 100a/3s", "CLT 100b/3s", "CLT 100c/3s", "CLT 110/3s",
          "CLT 120/3s",  "CLT 100/5s",  "CLT 110/5s",  "CLT 120a/5s", "CLT 120b/5s", "CLT 130a/5s", "CLT 120b/5s",
          "CLT 140a/5s", "CLT 140b/5s", "CLT 140c/5s", "CLT 140d/5s", "CLT 150a/5s", "CLT 150b/5s", "CLT 150c/5s",
          "CLT 160a/5s", "CLT 160b/5s", "CLT 160c/5s", "CLT 160d/5s", "CLT 160e/5s", "CLT 170a/5s", "CLT 170b/5s",
          "CLT 180a/5s", "CLT 180b/5s", "CLT 180c/5s", "CLT 190/5s",  "CLT 200/5s",  "CLT 200/7s",  "CLT 210/7s",
          "CLT 220a/7s", "CLT 220b/7s", "CLT 220c/7s", "CLT 230a/7s", "CLT 230b/7s", "CLT 240a/7s", "CLT 240b/7s",
          "CLT 240c/7s", "CLT 250a/7s", "CLT 250b/7s", "CLT 260a/7s", "CLT 260b/7s", "CLT 260c/7s", "CLT 270/7s",
          "CLT 280/7s"}},
        {"Theurl CLTPlus Wand", "Theurl CLTPlus Wand", 40, 300, 1.0,
         {"60/3s", "80/3s", "90/3s", "100/3s", "120/3s", "100/5s", "120/5s", "140/5s", "160/5s", "180/5s", "200/5s"}},
        {"Theurl CLTPlus Decke", "Theurl CLTPlus Decke", 40, 300, 1.0,
         {"60/3s",    "80/3s",    "90/3s",    "100/3s",   "120/3s",   "100/5s",   "120/5s",   "140/5s",
          "160/5s",   "180/5s",   "200/5s",   "160/5s-2", "180/7s",   "200/7s",   "220/7s",   "240/7s",
          "180/7s-2", "200/7s-2", "220/7s-2", "240/7s-2", "260/7s-2", "280/7s-2", "300/8s-2", "320/8s-2",
          "280/9s-2", "320/9s-2", "340/9s-2", "360/9s-2"}},
        {"Derix L-LAM", "Derix X-Lam L", 80, 260, 1.0,
         {"L-60/3s",   "L-80/3s",   "L-90/3s",   "L-100/3s",  "L-110/3s",  "L-120/3s",  "L-100/5s",
          "L-110/5s",  "L-120/5s",  "L-130/5s",  "L-140/5s",  "L-150/5s",  "L-160/5s",  "L-170/5s",
          "L-180/5s",  "L-200/5s",  "L-220/7s",  "L-240/7s",  "L-260/7s",  "L-280/7s",  "L-290/9s",
          "L-310/9s",  "L-320/9s",  "L-360/9s",  "LL-190/7s", "LL-210/7s", "LL-230/7s", "LL-240/7s",
          "LL-260/7s", "LL-280/7s", "LL-300/9s", "LL-330/9s", "LL-360/9s", "LL-400/11s"}},
        {"Binderholz BBS 2 125", "Binderholz BBS 2 125", 80, 260, 1.1,
         {"BBS 2 125 60/3s", "BBS 2 125 80/3s", "BBS 2 125 90/3s", "BBS 2 125 100/3s", "BBS 2 125 120/3s",
          "BBS 2 125 160/3s", "BBS 2 125 100/5s", "BBS 2 125 120/5s", "BBS 2 125 140/5s", "BBS 2 125 160/5s",
          "BBS 2 125 180/5s", "BBS 2 125 200/5s", "BBS 2 125 220/5s", "BBS 2 125 240/5s", "BBS 2 125 260/5s",
          "BBS 2 125 280/5s"}},
        {"Binderholz BBS 2 XL", "Binderholz BBS 2 XL", 80, 260, 1.1,
         {"BBS 2 XL 60/3s", "BBS 2 XL 80/3s", "BBS 2 XL 90/3s", "BBS 2 XL 100/3s", "BBS 2 XL 120/3s",
          "BBS 2 XL 160/3s", "BBS 2 XL 100/5s", "BBS 2 XL 120/5s", "BBS 2 XL 140/5s", "BBS 2 XL 160/5s",
          "BBS 2 XL 180/5s", "BBS 2 XL 200/5s", "BBS 2 XL 220/5s", "BBS 2 XL 240/5s", "BBS 2 XL 260/5s",
          "BBS 2 XL 280/5s"}},
    };
    return blocks;
}

// One layer of a shipped build-up: thickness, direction, material.
struct L {
    // Thickness in mm, copied unchanged into CltLayer::thickness.
    double t;
    int d;
    // The defaults let the tables write a plain C24 softwood layer as {20, 0}; type and grade are
    // spelled out where a layer differs.
    int type = MT_SOFTWOOD;
    int grade = 5;  // C24
};
// Grade index within MT_SOFTWOOD, on the same scale as the default 5 for C24; it is not the
// strength itself.
constexpr int C40 = 9;

// Ties a list of layers to one designation of one manufacturer. Neighbouring layers of equal
// direction stay separate entries, so layer_count can exceed the number in the name: the XL size
// 220/5s has seven entries, 20+40+30+40+30+40+20 = 220 mm.
struct Layup {
    int manufacturer;
    std::string_view designation;
    std::vector<L> layers;
    // Panel shear strength in N/mm2. Derive reads it for manufacturers 1, 2 and 21 and ignores it
    // for the others, so a build-up added for one of these three needs a value here or its fv_k
    // becomes 0.
    double stored_fv = 0;  // kept by manufacturers 1, 2 and 21
};

// Build-ups with a source (data/SOURCES.md, "CLT products"); every other
// product of the catalogue is not available.
const std::vector<Layup>& Layups() {
    // Built once by the lambda, at the first call. Find_Layup hands out pointers into this vector,
    // which stay valid because it is const and never grows afterwards.
    static const std::vector<Layup> layups = [] {
        // Thicknesses are the real layer sums and may differ slightly from the name: product "70"
        // is 3 x 23.3 = 69.9 mm, while "80 plus" gives 24.4 + 31.2 + 24.4 = 80 mm.
        std::vector<Layup> v = {
            {0, "70", {{23.3, 0}, {23.3, 1}, {23.3, 0}}},
            {0, "80 plus", {{24.4, 0}, {31.2, 1, MT_LVL_SOFTWOOD, 5}, {24.4, 0}}},
            {1, "X-60/3s", {{20, 0}, {20, 1}, {20, 0}}, 2.7},
            {2, "80/3s", {{30, 0}, {20, 1}, {30, 0}}, 2.2},
            {6, "KLH 7ss 180 DL", {{30, 0}, {30, 0}, {20, 1}, {20, 0}, {20, 1}, {30, 0}, {30, 0}}},
            {8, "CLT 60/3s", {{20, 0}, {20, 1}, {20, 0}}},
            {15, "120 3s", {{40, 0, MT_SOFTWOOD, C40}, {40, 1}, {40, 0, MT_SOFTWOOD, C40}}},
            {21, "LL-400/11s",
             {{40, 0}, {40, 0}, {30, 1}, {40, 0}, {30, 1}, {40, 0}, {30, 1}, {40, 0}, {30, 1}, {40, 0}, {40, 0}}, 2.1},
            {17, "CLT 60/3s", {{20, 0}, {20, 1}, {20, 0}}},
            {17, "CLT 120/3s", {{40, 0}, {40, 1}, {40, 0}}},
            {17, "CLT 100/5s", {{20, 0}, {20, 1}, {20, 0}, {20, 1}, {20, 0}}},
            {17, "CLT 200/5s", {{40, 0}, {40, 1}, {40, 0}, {40, 1}, {40, 0}}},
            {17, "CLT 280/7s", {{40, 0}, {40, 1}, {40, 0}, {40, 1}, {40, 0}, {40, 1}, {40, 0}}},
        };
        // The maker's "Layup BBS XL" table, for both XL blocks by designation.
        const std::vector<std::pair<std::string_view, std::vector<L>>> xl = {
            {"60/3s", {{20, 0}, {20, 1}, {20, 0}}},
            {"80/3s", {{20, 0}, {40, 1}, {20, 0}}},
            {"90/3s", {{30, 0}, {30, 1}, {30, 0}}},
            {"100/3s", {{35, 0}, {30, 1}, {35, 0}}},
            {"120/3s", {{40, 0}, {40, 1}, {40, 0}}},
            {"100/5s", {{20, 0}, {20, 1}, {20, 0}, {20, 1}, {20, 0}}},
            {"120/5s", {{20, 0}, {30, 1}, {20, 0}, {30, 1}, {20, 0}}},
            {"140/5s", {{40, 0}, {20, 1}, {20, 0}, {20, 1}, {40, 0}}},
            {"160/5s", {{40, 0}, {20, 1}, {40, 0}, {20, 1}, {40, 0}}},
            {"180/5s", {{40, 0}, {30, 1}, {40, 0}, {30, 1}, {40, 0}}},
            {"200/5s", {{40, 0}, {40, 1}, {40, 0}, {40, 1}, {40, 0}}},
            {"220/5s", {{20, 0}, {40, 0}, {30, 1}, {40, 0}, {30, 1}, {40, 0}, {20, 0}}},
            {"240/5s", {{20, 0}, {40, 0}, {40, 1}, {40, 0}, {40, 1}, {40, 0}, {20, 0}}},
            {"260/5s", {{40, 0}, {40, 0}, {30, 1}, {40, 0}, {30, 1}, {40, 0}, {40, 0}}},
            {"280/7s", {{40, 0}, {40, 1}, {40, 0}, {40, 1}, {40, 0}, {40, 1}, {40, 0}}},
        };
        // Each size is entered twice, for manufacturers 5 and 23. The table xl dies when the
        // lambda returns, but the views copied into designation still point at string literals,
        // which live as long as the program.
        for (const auto& [size, layers] : xl) {
            v.push_back({5, {}, layers});
            v.back().designation = size;  // matched as "BBS XL " + size
            v.push_back({23, {}, layers});
            v.back().designation = size;  // matched as "BBS 2 XL " + size
        }
        return v;
    }();
    return layups;
}

// Returns the first build-up that fits both manufacturer and designation, or null, which makes the
// product unavailable. The comparison is exact, so a changed spelling in Blocks must be changed in
// Layups too.
const Layup* Find_Layup(int manufacturer, std::string_view designation) {
    for (const Layup& l : Layups()) {
        if (l.manufacturer != manufacturer) continue;
        // The XL blocks share sizes without a prefix: "BBS XL 90/3s" loses its first seven
        // characters and "90/3s" is compared with the table.
        if (manufacturer == 5 || manufacturer == 23) {
            const std::string_view prefix = manufacturer == 5 ? "BBS XL " : "BBS 2 XL ";
            // The prefix test has to come first. It proves that the designation is at least as
            // long as the prefix; otherwise the second substr could start past the end and throw.
            if (designation.substr(0, prefix.size()) == prefix && designation.substr(prefix.size()) == l.designation)
                return &l;
        } else if (l.designation == designation) {
            return &l;
        }
    }
    return nullptr;
}

// Values that depend on the manufacturer alone; Derive copies them into the product.
struct MakerValues {
    double charring_rate;
    // Becomes adhesive_temperature_resistant, 1 or 0.
    int adhesive;
};

// Looks the values up by manufacturer number. The default covers 4 to 7, 10 to 12, 22 and 23 as
// well as any number added later, so a new manufacturer silently gets 0.9 and 0 until it has a
// case of its own.
MakerValues Maker(int m) {
    switch (m) {
        case 0: case 9: case 1: case 21: case 2: return {0.7, 1};
        case 3: case 13: case 14: case 15: case 16: return {0.8, 0};
        case 8: case 17: return {0.7, 0};
        case 18: case 19: case 20: return {1.0, 0};
        default: return {0.9, 0};
    }
}

// The maker's values that replace or scale the material values of a layer.
void Apply_Layer_Rule(int m, int n, CltLayer& l) {
    // Both factors depend on the number of layer entries and not on the groups of equal direction,
    // so LL-400/11s enters with n = 11.
    const double rising = Calc_Clt_Layer_Count_Factor(n);
    const double falling = Calc_Clt_System_Factor_Falling(n);
    // Replaces a value only when the argument is above 0; a 0 in the calls below therefore means
    // "keep the material value". Arguments are in kN/m2, so 24000 stands for 24 N/mm2. The layer's
    // fv_k and fc90_k are never touched here.
    auto set = [&l](double fm, double ft, double fc, double e, double g) {
        if (fm > 0) l.fm_k = fm;
        if (ft > 0) l.ft_k = ft;
        if (fc > 0) l.fc_k = fc;
        if (e > 0) l.e0_mean = e;
        if (g > 0) l.g_mean = g;
    };
    // The rule applies to a layer whatever its direction or grade. For 15 and 16 all five values
    // are replaced, so the C40 and C24 layers of "120 3s" end up alike except for fv_k and fc90_k.
    // Manufacturers 0 and 9 fall to the default and keep the pure material values, which lets the
    // LVL layer of "80 plus" differ from its neighbours.
    switch (m) {
        case 1: case 21: l.fm_k *= rising; break;
        // Grows by 0.025 per layer and is capped at 1.1: three layers give 1.075, four reach the
        // cap, and five would give 1.125 but stay at 1.1.
        case 3: l.fm_k *= std::min(1.1, 1 + 0.025 * n); break;
        case 4: case 22: set(18000, 10150, 21000, 12000000, 0); break;
        case 5: case 23: set(18000, 14150, 24000, 12000000, 0); break;
        case 6: case 7: set(24000, 16500, 24000, 12000000, 690000); break;
        // Bending strength carries a factor for the layer count here, while the 0 for fc and g
        // leaves the compressive strength and shear modulus of the material in place.
        case 8: set(24000 * Calc_Clt_System_Factor_Rising(n), 14150, 0, 12000000, 0); break;
        case 10: case 11: set(26400 / falling, 14000, 21000, 12000000, 690000); break;
        case 12: set(26400 / falling, 12000, 21000, 12000000, 650000); break;
        case 13: case 14: set(26400 / falling, 14000, 21000, 11800000, 690000); break;
        case 15: case 16: set(36000 / falling, 19500, 24500, 14700000, 690000); break;
        case 17: set(24000, 14500, 21000, 11000000, 0); break;
        case 18: case 19: case 20: set(24000, 14500, 21000, 11600000, 690000); break;
        default: break;
    }
}

// Shear strength of the best wood products: runs of equal direction among
// all layers but the last two.
double Best_Wood_Shear(const CltProduct& p, double h, double m) {
    // Three alternating layers look at the first one only and give g = 1; five look at three and
    // give g = 3.
    int g = 0;
    for (int i = 0; i <= p.layer_count - 3; ++i)
        if (i == 0 || p.layers[static_cast<std::size_t>(i)].direction != p.layers[static_cast<std::size_t>(i - 1)].direction)
            ++g;
    // The lowest of three limits governs, in N/mm2. With g = 1, h = 60 and m = 20 they are 925 /
    // 360 = 2.57, 160 / 60 = 2.67 and 4.0, so the result is 2.57. h must not be 0, which holds
    // because Derive runs only for products with layers.
    return std::min({g * 2.5 * 370 / (6 * h), 8 * m / h, 4.0});
}

// Fills everything that follows from the layers. The caller must have set manufacturer,
// layer_count, lamella_width and each layer's thickness, direction, type and grade. The steps
// build on one another: layer values first, then thicknesses, product strengths and section
// values.
void Derive(CltProduct& p, double stored_fv) {
    const int m = p.manufacturer;
    const int n = p.layer_count;
    const MakerValues maker = Maker(m);
    p.adhesive_temperature_resistant = maker.adhesive;
    p.charring_rate = maker.charring_rate;
    // In kN/m2, the same 50 N/mm2 for all manufacturers.
    p.rolling_shear_modulus = 50000;
    for (int i = 0; i < n; ++i) {
        CltLayer& l = p.layers[static_cast<std::size_t>(i)];
        // The material values are written before Apply_Layer_Rule, because that rule scales some
        // of them and overwrites others; in the reverse order the maker's values would be lost.
        Get_Material_Stiffness(l.material_type, l.grade, 0, l.thickness, &l.e0_mean, &l.g_mean, nullptr, nullptr);
        Get_Material_Strength(l.material_type, l.grade, 2, 6, l.thickness, l.thickness, &l.fm_k, &l.ft_k, &l.fc_k,
                              &l.fv_k, &l.fc90_k, nullptr);
        Apply_Layer_Rule(m, n, l);
    }
    // From here on the layers carry their final moduli and strengths, so the sums and means take
    // in the maker's values and not the plain material ones.
    p.shear_stiffness_sum = Calc_Clt_Shear_Stiffness_Sum(&p);
    p.thickness_x = Calc_Clt_Thickness_In_Direction(&p, 0);
    p.thickness_y = Calc_Clt_Thickness_In_Direction(&p, 1);
    // Every layer runs in direction 0 or 1, so the two sums together give the full panel
    // thickness.
    p.total_thickness = p.thickness_x + p.thickness_y;
    const double h = p.total_thickness;
    // Thickness of the weaker direction, which Best_Wood_Shear takes as its m.
    const double thin = std::min(p.thickness_x, p.thickness_y);
    // Panel shear strength in N/mm2, unlike the fv_k of the layers in kN/m2. It is calculated for
    // 0, 3, 8 and 9, taken from the table for 1, 2 and 21, and fixed for the rest; 12 to 16 and 18
    // to 20 use the default 4.0.
    switch (m) {
        case 0: case 9: case 3: p.fv_k = Calc_Clt_Product_Panel_Shear_Strength(p); break;
        case 1: case 2: case 21: p.fv_k = stored_fv; break;
        case 4: case 5: case 22: case 23: p.fv_k = 2.0; break;
        case 6: case 7: case 10: case 11: p.fv_k = 2.7; break;
        case 8: p.fv_k = Best_Wood_Shear(p, h, thin); break;
        case 17: p.fv_k = 3.5; break;
        default: p.fv_k = 4.0; break;
    }
    // Rolling shear strength in N/mm2, chosen apart from fv_k because the manufacturers group
    // differently; 1, 3, 4, 5 and 21 to 23 take the default 1.0.
    switch (m) {
        case 0: case 9: p.fr_k = Calc_Clt_Rolling_Shear_Strength_Stepped(h); break;
        case 2: {
            // The layer with the lowest graded strength decides for the whole product, and 1.1 is
            // the upper limit. All layers take part, whatever their direction.
            double r = 1.1;
            for (int i = 0; i < n; ++i) r = std::min(r, Calc_Clt_Rolling_Shear_Strength_Graded(p.layers[static_cast<std::size_t>(i)].thickness));
            p.fr_k = r;
            break;
        }
        case 6: case 7: p.fr_k = 1.2; break;
        case 8: case 12: p.fr_k = 1.1; break;
        case 10: case 11: p.fr_k = 1.25; break;
        case 13: case 14: case 15: case 16: p.fr_k = 1.5; break;
        case 17: p.fr_k = 1.3; break;
        case 18: case 19: case 20: p.fr_k = 0.9; break;
        default: p.fr_k = 1.0; break;
    }
    // Keep the order of positions, static moments and shear correction: each call receives the
    // product with the earlier results already stored in it.
    Calc_Clt_Layer_Positions(&p, 0);
    Calc_Clt_Static_Moments(&p, 0);
    Calc_Clt_Static_Moments(&p, 1);
    p.shear_correction_x = Calc_Clt_Shear_Correction(&p, 0);
    p.shear_correction_y = Calc_Clt_Shear_Correction(&p, 1);
    // Runs last, so the values above were derived while lamella_width still held the 185 set by
    // Build_Clt_Catalogue.
    if (m == 8 || (m >= 17 && m <= 20)) Set_Clt_Minimum_Lamella_Widths(&p);
}

// The two flags are separate because the catalogue can be in use long before a selection list is
// asked for.
struct CltCatalogue {
    bool built = false;
    std::array<CltManufacturer, CLT_MANUFACTURERS> blocks;
    bool lists_built = false;
    std::vector<ChoiceItem> manufacturer_list;
    // The texts point into the name strings of blocks[m].products, so these lists must be emptied
    // whenever the products are replaced.
    std::array<std::vector<ChoiceItem>, CLT_MANUFACTURERS> product_lists;
    // Points at the literals of Blocks alone, which is why a rebuild need not clear it.
    std::vector<CodedChoiceItem> manufacturer_value_list;
};

CltCatalogue Clt_Catalogue;

// Common entry of the accessors: builds the catalogue if needed and answers null for an unknown
// number. As the index is unsigned, a negative number passed by a caller turns into a huge one and
// fails the same test.
const CltManufacturer* Block_Of(unsigned m) {
    Ensure_Clt_Catalogue();
    if (m >= CLT_MANUFACTURERS) return nullptr;
    return &Clt_Catalogue.blocks[m];
}

// Does not look at available, so names can be read for products without a build-up;
// Get_Clt_Product adds that test. The pointer holds until the next Build_Clt_Catalogue, which
// replaces the products.
const CltProduct* Product_Of(unsigned m, int p) {
    const CltManufacturer* block = Block_Of(m);
    if (!block || p < 0 || p >= block->product_count) return nullptr;
    return &block->products[static_cast<std::size_t>(p)];
}

void Build_Clt_Name_Lists() {
    if (Clt_Catalogue.lists_built) return;
    // Must come before the lists are filled: building clears them, and the names they point to
    // exist only afterwards.
    Ensure_Clt_Catalogue();
    const auto& blocks = Blocks();
    for (std::size_t m = 0; m < blocks.size(); ++m) {
        Clt_Catalogue.manufacturer_list.push_back({0, blocks[m].list_text.data()});
        // Unavailable products are listed too, so that a position in the list is also the product
        // index.
        for (const CltProduct& p : Clt_Catalogue.blocks[m].products)
            Clt_Catalogue.product_lists[m].push_back({0, p.name.c_str()});
    }
    Clt_Catalogue.lists_built = true;
}

}  // namespace

// Can be called again at any time to start afresh, but product pointers and list texts handed out
// before are then no longer valid.
void Build_Clt_Catalogue() {
    // The selection lists point at the product names: they are made again.
    Clt_Catalogue.lists_built = false;
    Clt_Catalogue.manufacturer_list.clear();
    for (auto& list : Clt_Catalogue.product_lists) list.clear();
    const auto& blocks = Blocks();
    // Blocks must have exactly CLT_MANUFACTURERS entries: the array has no room for more, and the
    // list functions report that constant as their count.
    for (std::size_t m = 0; m < blocks.size(); ++m) {
        const Block& b = blocks[m];
        CltManufacturer& block = Clt_Catalogue.blocks[m];
        // Resets the block so that a second build does not append its products to those of the
        // first.
        block = CltManufacturer{};
        block.name = std::string(b.name);
        block.manufacturer_index = static_cast<int>(m);
        block.product_count = static_cast<int>(b.designations.size());
        block.factor = b.factor;
        block.range_lower = b.range_lower;
        block.range_upper = b.range_upper;
        for (std::size_t i = 0; i < b.designations.size(); ++i) {
            CltProduct p;
            p.name = std::string(b.designations[i]);
            p.manufacturer = static_cast<int>(m);
            p.product_index = static_cast<int>(i);
            // A starting width for all four entries; Derive may replace it through
            // Set_Clt_Minimum_Lamella_Widths for manufacturers 8 and 17 to 20.
            for (double& w : p.lamella_width) w = 185;
            const bool torsion_2 = m == 4 || m == 5 || m == 6 || m == 7 || m == 22 || m == 23;
            p.ftor_k = torsion_2 ? 2.0 : 2.5;
            const Layup* layup = Find_Layup(static_cast<int>(m), b.designations[i]);
            // Without a build-up the product stays at zero layers and zero thickness, and Derive
            // is skipped because it would divide by that thickness.
            p.available = layup != nullptr;
            if (layup) {
                p.layer_count = static_cast<int>(layup->layers.size());
                // The layer array is fixed at CLT_MAX_LAYERS = 20 and is not checked here; the
                // longest build-up in the table has 11 entries.
                for (std::size_t k = 0; k < layup->layers.size(); ++k) {
                    CltLayer& l = p.layers[k];
                    l.thickness = layup->layers[k].t;
                    l.direction = layup->layers[k].d;
                    l.material_type = layup->layers[k].type;
                    l.grade = layup->layers[k].grade;
                    l.layer_factor = 1.0;
                }
                Derive(p, layup->stored_fv);
            }
            block.products.push_back(std::move(p));
        }
    }
    // Set at the very end, so a build broken off by an exception is started again by the next
    // access.
    Clt_Catalogue.built = true;
}

void Ensure_Clt_Catalogue() {
    if (!Clt_Catalogue.built) Build_Clt_Catalogue();
}

// The lookup for calculations: a non-null result always has layers and derived values.
const CltProduct* Get_Clt_Product(unsigned manufacturer, int product) {
    const CltProduct* p = Product_Of(manufacturer, product);
    return (p && p->available) ? p : nullptr;
}

std::string Get_Clt_Manufacturer_Name(unsigned manufacturer) {
    const CltManufacturer* b = Block_Of(manufacturer);
    return b ? b->name : "nicht definierter Hersteller";
}

// Tells an unavailable product from an unknown one, since the former still gives its name; the
// fallback text appears only for an index outside the catalogue.
std::string Get_Clt_Product_Name(unsigned manufacturer, int product) {
    const CltProduct* p = Product_Of(manufacturer, product);
    return p ? p->name : "nicht definierter Typ";
}

const std::string* Get_Clt_Manufacturer_Block_Name(unsigned manufacturer) {
    const CltManufacturer* b = Block_Of(manufacturer);
    return b ? &b->name : nullptr;
}

int Get_Clt_Product_Count(unsigned manufacturer) {
    const CltManufacturer* b = Block_Of(manufacturer);
    return b ? b->product_count : 0;
}

// Answers -1 for an unknown manufacturer, a value that no block uses as a limit.
double Get_Clt_Manufacturer_Range_Lower(unsigned manufacturer) {
    const CltManufacturer* b = Block_Of(manufacturer);
    return b ? b->range_lower : -1;
}

double Get_Clt_Manufacturer_Range_Upper(unsigned manufacturer) {
    const CltManufacturer* b = Block_Of(manufacturer);
    return b ? b->range_upper : -1;
}

int Get_Clt_Max_Manufacturer_Name_Length() {
    Ensure_Clt_Catalogue();
    std::size_t longest = 0;
    // Counts bytes, which equal characters in code page 850. It measures the block names and not
    // the list texts: "Hasslacher CL26 Gro\xE1" "f" has 21, while the list text "Hasslacher CL26
    // Standardf." is longer.
    for (const CltManufacturer& b : Clt_Catalogue.blocks) longest = std::max(longest, b.name.size());
    return static_cast<int>(longest);
}

// Returns the shared list itself and not a copy. The colour is written into it on each call, so a
// caller still holding the reference sees the colour of the latest call.
const std::vector<ChoiceItem>& Get_Clt_Manufacturer_List(int* width, int* count, int colour) {
    Build_Clt_Name_Lists();
    for (ChoiceItem& item : Clt_Catalogue.manufacturer_list) item.colour = colour;
    if (width) *width = 18;
    if (count) *count = CLT_MANUFACTURERS;
    return Clt_Catalogue.manufacturer_list;
}

const std::vector<ChoiceItem>* Get_Clt_Product_List(unsigned manufacturer, int* width, int* count, int colour) {
    Build_Clt_Name_Lists();
    // For an unknown manufacturer the count becomes 0 but *width is left as it was, so the caller
    // should test the result before using the width.
    if (manufacturer >= CLT_MANUFACTURERS) {
        if (count) *count = 0;
        return nullptr;
    }
    auto& list = Clt_Catalogue.product_lists[manufacturer];
    for (ChoiceItem& item : list) item.colour = colour;
    if (width) *width = 13;
    if (count) *count = static_cast<int>(list.size());
    return &list;
}

const std::vector<CodedChoiceItem>& Get_Clt_Manufacturer_Value_List(int* width, int* count, int value) {
    auto& list = Clt_Catalogue.manufacturer_value_list;
    // Filled once straight from Blocks, without building the catalogue; the list works even if no
    // product has been looked up yet.
    if (list.empty()) {
        const auto& blocks = Blocks();
        for (std::size_t m = 0; m < blocks.size(); ++m)
            list.push_back({0, blocks[m].list_text.data(), static_cast<int>(m)});
    }
    for (CodedChoiceItem& item : list) item.colour = value;
    if (width) *width = 18;
    if (count) *count = CLT_MANUFACTURERS;
    return list;
}
