#pragma once
// Fastener kinds and the fastener catalogue.
//
// Every connection of the beam names its fastener by one integer, the
// `FastenerKind`. The concrete products of the dowel-type kinds (nails,
// staples, screws, special nails) and of the ring and disc connectors come
// from the catalogue: one table per data file in the private data path, filled
// once at start-up by the readers of fastener_files.h, plus two built-in
// diameter lists for dowels and bolts. A product is addressed by (kind, entry
// index), one of its lengths by (kind, entry index, length index).
//
// The accessors check their indices: an entry or length index outside the
// table gives 0, and the two lookups answer `kFastenerNotFound` when nothing
// matches, never a real index.

#include <array>
#include <string>
#include <string_view>

using FastenerKind = int;
using FastenerFamily = int;

// Kind codes (the full list with their names is in fastener_names.h).
inline constexpr FastenerKind kFastenerNone = -2;          // "ohne Verbund"
inline constexpr FastenerKind kFastenerGlued = -1;         // "Klebeverbindung"
inline constexpr FastenerKind kFastenerNail = 0;
inline constexpr FastenerKind kFastenerStaple = 1;
inline constexpr FastenerKind kFastenerScrewFirst = 2;     // "Schraube 1A" .. "Schraube 3C" = 2..10
inline constexpr FastenerKind kFastenerScrewLast = 10;
inline constexpr FastenerKind kFastenerSpaxSTg = 11;       // SPAX countersunk, part thread
inline constexpr FastenerKind kFastenerSpaxTTg = 12;       // SPAX washer head, part thread
inline constexpr FastenerKind kFastenerSpaxSVg = 13;       // SPAX countersunk, full thread
inline constexpr FastenerKind kFastenerAssyZ = 14;         // ASSY cylinder head
inline constexpr FastenerKind kFastenerAssyS = 15;         // ASSY countersunk
inline constexpr FastenerKind kFastenerSpecialNailFirst = 16;  // 1A..3C = 16..24
inline constexpr FastenerKind kFastenerSpecialNailLast = 24;
inline constexpr FastenerKind kFastenerRingA1 = 25;
inline constexpr FastenerKind kFastenerDiscC1 = 26;
inline constexpr FastenerKind kFastenerDiscC5 = 27;
inline constexpr FastenerKind kFastenerDiscC10 = 28;
inline constexpr FastenerKind kFastenerDowel = 29;
inline constexpr FastenerKind kFastenerBolt = 30;
inline constexpr FastenerKind kFastenerDiscB1 = 31;
inline constexpr FastenerKind kFastenerDiscC2 = 32;
inline constexpr FastenerKind kFastenerDiscC11 = 33;
inline constexpr FastenerKind kFastenerSpecialNail2First = 34;  // 1D..3F = 34..42
inline constexpr FastenerKind kFastenerSpecialNail2Last = 42;
inline constexpr FastenerKind kFastenerAssyUser = 43;
inline constexpr FastenerKind kFastenerSpaxUser = 44;
inline constexpr FastenerKind kFastenerSimpsonCna = 45;
inline constexpr FastenerKind kFastenerSimpsonCsa = 46;
inline constexpr FastenerKind kFastenerKindFirst = -2;
inline constexpr FastenerKind kFastenerKindLast = 46;

// Answer of the index lookups when nothing matches.
inline constexpr int kFastenerNotFound = -1;

// Capacity of the tables: entries per file and lengths per entry.
inline constexpr int kFastenerMaxEntries = 30;
inline constexpr int kFastenerMaxLengths = 30;

// One product of a dowel-type kind (mm). A field a file does not give is 0.
struct FastenerRecord {
    double d = 0.0;        // nominal diameter
    double d1 = 0.0;       // core (inner thread) diameter
    double dk = 0.0;       // head diameter
    double ds = 0.0;       // further diameter of the SPAX part-thread and Simpson CSA files
    double fak_lef = 0.0;  // lef = fak_lef * l
    double k = 0.0;        // product value, carried to the connection design unchanged
    double xLE100 = 0.0;   // lef = l - xLE100 for l < 100
    double xLE200 = 0.0;   // lef = l - xLE200 for 100 <= l < 200
    double xGT200 = 0.0;   // lef = l - xGT200 for l >= 200
    int n_l = 0;           // number of lengths, 0..30
    std::array<double, kFastenerMaxLengths> l{};    // lengths, in file order
    std::array<double, kFastenerMaxLengths> lef{};  // effective length of each length
};

// One size of a ring or disc connector (the meaning of the columns is the
// connection design's; a column a file does not give is 0).
struct ConnectorRecord {
    double dc = 0.0;  // connector diameter, shown in the diameter lists
    double hc = 0.0;
    double he = 0.0;
    double t = 0.0;
    double r = 0.0;
    double t1 = 0.0;
    double a1 = 0.0;
    double a2 = 0.0;
    double d1 = 0.0;
    double d2 = 0.0;
    double d3 = 0.0;
    double d4 = 0.0;
    double d5 = 0.0;
    double h1 = 0.0;
    double h2 = 0.0;
    double h3 = 0.0;
    double db_min = 0.0;
    double db_max = 0.0;
    double F = 0.0;
    int ival1 = 0;
    int ival2 = 0;
};

// One table per data file. `count` is the number of entries that were read
// completely, so every entry below it is a real product. `problem` holds the
// report of a missing, malformed or cut file (code page 850), empty when the
// file was read as it is.
template <class Record>
struct CatalogueTable {
    int version = 0;
    int count = 0;
    bool loaded = false;
    std::array<Record, kFastenerMaxEntries> entries{};
    std::string problem;
    bool reported = false;  // the problem has been written to the log
};
using FastenerTable = CatalogueTable<FastenerRecord>;
using ConnectorTable = CatalogueTable<ConnectorRecord>;

// The catalogue: one table per data file.
struct FastenerTables {
    FastenerTable nail;          // "ec5_nagel.dat", kind 0
    FastenerTable staple;        // "ec5_klammer.dat", kind 1
    FastenerTable screw;         // "ec5_schraube.dat", kinds 2..10
    FastenerTable spax_s_tg;     // "ec5_spax_s_tg.dat", kind 11
    FastenerTable spax_t_tg;     // "ec5_spax_t_tg.dat", kind 12
    FastenerTable spax_s_vg;     // "ec5_spax_s_vg.dat", kind 13
    FastenerTable assy_z;        // "ec5_assy_plus_vg_z.dat", kind 14
    FastenerTable assy_s;        // "ec5_assy_plus_vg_s.dat", kind 15
    FastenerTable special_nail;  // "ec5_sondernagel.dat", kinds 16..24, 34..42
    FastenerTable simpson_cna;   // "ec5_simpson_cna.dat", serves no kind
    FastenerTable simpson_csa;   // "ec5_simpson_csa.dat", serves no kind
    ConnectorTable a1;           // "ec5_ringduebel_a1.dat", kind 25
    ConnectorTable c1;           // "ec5_schduebel_c1.dat", kind 26
    ConnectorTable c5;           // "ec5_schduebel_c5.dat", kind 27
    ConnectorTable c10;          // "ec5_schduebel_c10.dat", kind 28
    ConnectorTable b1;           // "ec5_schduebel_B1.dat", kind 31
    ConnectorTable c2;           // "ec5_schduebel_c2.dat", kind 32
    ConnectorTable c11;          // "ec5_schduebel_c11.dat", kind 33
};
extern FastenerTables Fastener_Tables;

// The built-in diameter lists of dowels (kind 29) and bolts (kind 30), mm.
struct DowelBoltDiameters {
    int dowel_count = 0;
    std::array<double, 7> dowel{};
    int bolt_count = 0;
    std::array<double, 8> bolt{};
};
extern DowelBoltDiameters Dowel_Bolt_Diameters;

// Tests: empties every table and the built-in lists, as at process start.
void Reset_Fastener_Tables();

// Fills the built-in lists: dowels 6, 8, 10, 12, 16, 20, 24 mm; bolts the
// same and 30 mm. Returns 1.
int Init_Dowel_Bolt_Diameters();

// Kind groups.
bool Is_Dowel_Type_Fastener(FastenerKind kind);  // kinds with a FastenerTable: 0..24, 34..42
bool Is_Connector_Fastener(FastenerKind kind);   // 25..28, 31..33

// The table serving a kind, or null.
const FastenerTable* Get_Fastener_Table(FastenerKind kind);
const ConnectorTable* Get_Connector_Table(FastenerKind kind);

// Number of entries of the kind's table; 7 for dowels and 8 for bolts once
// the built-in lists are filled; 0 for every kind without a catalogue.
int Get_Fastener_Entry_Count(FastenerKind kind);
// n_l of entry e of a dowel-type kind, else 0.
int Get_Fastener_Length_Count(FastenerKind kind, int e);
// Length i of entry e, and its effective length; dowel-type kinds only.
double Get_Fastener_Entry_Value(FastenerKind kind, int e, int i);
double Get_Fastener_Entry_Value2(FastenerKind kind, int e, int i);
// Field of entry e of a dowel-type kind by its exact name: "d", "d1", "dk",
// "ds", "fak_lef", "k", "xLE100", "xLE200", "xGT200", "n_l"; else 0.
double Get_Fastener_Value(FastenerKind kind, int e, std::string_view key);
// Field of entry e of a connector kind by its exact name ("dc", "hc", "he",
// "t", "r", "t1", "a1", "a2", "d1".."d5", "h1".."h3", "db_min", "db_max",
// "F"); else 0.
double Get_Connector_Value(FastenerKind kind, int e, std::string_view key);
// Nominal diameter of entry e: d, the connector's dc, or the built-in dowel
// or bolt diameter; 0 otherwise.
double Get_Fastener_Diameter(FastenerKind kind, int e);
// The entry whose diameter lies within 0.001 of x (the last of several),
// for the dowel-type kinds, dowels and bolts; kFastenerNotFound otherwise.
int Find_Fastener_Entry_By_Diameter(FastenerKind kind, double x);
// The length index of entry e whose length lies within 0.01 of x (the last
// of several); kFastenerNotFound otherwise.
int Find_Fastener_Length_Index(FastenerKind kind, int e, double x);
// Double-sided connector <-> single-sided counterpart (A1/B1, C1/C2,
// C10/C11); any other kind is returned unchanged.
FastenerKind Get_Single_Sided_Connector(FastenerKind kind);
FastenerKind Get_Double_Sided_Connector(FastenerKind kind);

// The report of the data file serving the kind when it was missing, malformed
// or cut at the table's limits (code page 850), for the calculation protocol
// of a calculation that uses the kind; empty when the file was read as it is
// and for kinds without a data file.
const std::string& Get_Fastener_Catalogue_Problem(FastenerKind kind);

// The sixteen table versions saved with a component's global data, in the
// order: nail, staple, screw, SPAX countersunk full thread, SPAX countersunk
// part thread, SPAX washer-head part thread, ASSY cylinder head, ASSY
// countersunk, special nail, A1, C1, C5, C10, B1, C2, C11.
std::array<int, 16> Get_Fastener_Table_Versions();
