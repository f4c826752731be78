#pragma once
// The governing-source table of an envelope: per envelope row and value
// column one cell per side (min, max), plus extra cells per row. A cell holds
// a chain of source links (load cases, actions, collectives, checks, with
// their factors); all links of a table live in one pool and are addressed by
// index, so filling and clearing cells allocates nothing once the pool is
// large enough.

#include <cstdio>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "combination/checkset.h"

struct ExtrInfoTable;

struct ExtrInfoCell {
    int count = 0;
    int first = -1;
    int last = -1;
    ExtrInfoTable* table = nullptr;
};

struct SourceLink {
    int kind = 0;
    float n1 = 0.0f;  // terms: partial factor; rules and extremised sources: a
    float n2 = 0.0f;  // terms: combination factor; rules and extremised sources: b
    const HeadRecord* object = nullptr;
    int next = -1;
};

// Kind flags of links and descriptors.
inline constexpr int SRC_LKOM_TERM = 0x1000;
inline constexpr int SRC_LOAD_CASE = 0x2000;
inline constexpr int SRC_ACTION = 0x4000;
inline constexpr int SRC_CHECK = 0x8000;
inline constexpr int SRC_EXTREMISED = 0x10000;
inline constexpr int SRC_LKOM = 0x20000;
inline constexpr int SRC_RULE = 0x40000;
inline constexpr int SRC_NO_LKOM_LINK = 0x8000000;
inline constexpr int SRC_CELL = 0x10000000;
inline constexpr int SRC_CONTEXT = 0x20000000;
inline constexpr int SRC_WITH_ENTRIES = 0x40000000;

struct SourceContext {
    const ExtrInfoCell* cell = nullptr;  // its links are copied after the others
    int a = 0;
    int b = -1;
    const HeadRecord* collective = nullptr;  // CalcLkom, or an explicit collective (CalcExtr)
    const HeadRecord* extremised = nullptr;  // CalcExtr or CalcLkom
    const CalcLkomGen* rule = nullptr;
    const CalcNchw* check = nullptr;
};
inline constexpr SourceContext ExtrInfo_Empty_Context{};

// What a caller hands in to describe a source: a plain link, or with
// SRC_CELL a cell whose links are copied, or with SRC_CONTEXT a context.
struct SourceDesc {
    int kind = 0;
    float n1 = 0.0f;
    float n2 = 0.0f;
    const HeadRecord* object = nullptr;
    const ExtrInfoCell* cell = nullptr;
    const SourceContext* context = nullptr;
};

struct ExtrInfoTable {
    int rows = 0;
    int value_columns = 0;
    int extra_columns = 0;
    int stride = 0;
    int longest_chain = 0;
    // rows · stride table cells, then the cell describing the free links.
    std::vector<ExtrInfoCell> cells;
    std::vector<SourceLink> links;
    ExtrInfoTable() = default;
    ExtrInfoTable(const ExtrInfoTable&) = delete;
    ExtrInfoTable& operator=(const ExtrInfoTable&) = delete;
};

// Negative counts count as 0; the link pool starts empty. Null when the
// cells cannot be had.
std::unique_ptr<ExtrInfoTable> Create_ExtrInfo_Table(int rows, int value_columns, int extra_columns);
// The same on a record the caller keeps (its former cells and links are
// dropped); 0 for a null record or cells that cannot be had.
int Init_ExtrInfo_Table(int rows, int value_columns, int extra_columns, ExtrInfoTable* table);
// Frees a table made by Create_ExtrInfo_Table (0 for none).
int Free_ExtrInfo_Table(std::unique_ptr<ExtrInfoTable>& table);
// Drops the cells and links of a caller's record; its link capacity becomes
// 0 and it has no cell until it is initialised again.
int Clear_ExtrInfo_Table(ExtrInfoTable* table);
int Reset_ExtrInfo_Table(ExtrInfoTable* table);
// Side 1 is the max side; every other side the min side.
ExtrInfoCell* Get_ExtrInfo_Cell(ExtrInfoTable* table, int row, int column, int side);
ExtrInfoCell* Get_ExtrInfo_Extra_Cell(ExtrInfoTable* table, int row, int column);
// Second entries of the two look-ups, with the same behaviour.
ExtrInfoCell* Get_ExtrInfo_Cell_2(ExtrInfoTable* table, int row, int column, int side);
ExtrInfoCell* Get_ExtrInfo_Extra_Cell_2(ExtrInfoTable* table, int row, int column);
// Takes nothing, does nothing: 0.
int ExtrInfo_Null_Op();
int Add_ExtrInfo_Source(const SourceDesc* desc, ExtrInfoCell* cell, ExtrInfoTable* table);
int Append_ExtrInfo_Source(const SourceDesc* desc, ExtrInfoCell* cell);
int Set_ExtrInfo_Cell(const SourceDesc* desc, ExtrInfoCell* cell);
int Prepend_ExtrInfo_Source(const SourceDesc* desc, ExtrInfoCell* cell);
int Append_ExtrInfo_Cell(const ExtrInfoCell* source, ExtrInfoCell* dest, float factor);
int Copy_ExtrInfo_Cell(const ExtrInfoCell* source, ExtrInfoCell* dest, float factor);
int Clear_ExtrInfo_Cell(ExtrInfoCell* cell);
// One term link per entry of a collective (CalcLkom) or extremisation
// (CalcExtr), the first number scaled by the factor.
int Add_ExtrInfo_Entries(const HeadRecord* record, ExtrInfoCell* cell, float factor);
int Set_ExtrInfo_Source(const CalcNchw* check, const HeadRecord* extremised, const HeadRecord* collective,
                        const CalcLkomGen* rule, int a, int b, int flags, float n1, float n2, ExtrInfoCell* cell);

// Formatting flags.
inline constexpr int SRC_FMT_NO_CHECK = 1;
inline constexpr int SRC_FMT_NO_EXTREMISED = 2;
inline constexpr int SRC_FMT_NO_LKOM = 4;
inline constexpr int SRC_FMT_NAMES = 8;
inline constexpr int SRC_FMT_NO_RULE = 0x10;

// The text of a chain such as "Nw1:Lk3:1.35*(Lf1+Lf2)+0.7*1.5*Ew3", cut to
// size − 1 characters (ending in dots when cut). Returns the length, −1 for a
// size below 1, a missing cell or a damaged chain.
int Format_ExtrInfo_Source(std::string& out, int size, const ExtrInfoCell* cell, int flags,
                           std::span<const std::string> names = {});
// The text wrapped into lines at "+" signs.
int Write_ExtrInfo_Source(std::FILE* f, const ExtrInfoCell* cell, int flags, const char* prefix, int first_width,
                          const char* indent, int width, char fill, std::span<const std::string> names = {});

// Dumps of a table: the cells (the free-list cell included) and the link
// pool as 32-bit little-endian words, in binary or as hexadecimal bytes. A
// link's object is stored as the head id of the record, not as an address;
// reading resolves the ids again through the resolver (kind flags of the
// link, id, the check named last in the same chain or null).
using ExtrInfoResolver = std::function<const HeadRecord*(int kind, int id, const HeadRecord* check)>;
// Resolves against Einw_Action_List and Nchw_Check_Set.
const HeadRecord* Resolve_ExtrInfo_Object(int kind, int id, const HeadRecord* check);
int Write_ExtrInfo_Binary(std::FILE* f, const ExtrInfoTable* table);
int Read_ExtrInfo_Binary(std::FILE* f, ExtrInfoTable* table, const ExtrInfoResolver& resolve = Resolve_ExtrInfo_Object);
int Write_ExtrInfo_Hex(std::FILE* f, const ExtrInfoTable* table);
int Read_ExtrInfo_Hex(std::FILE* f, ExtrInfoTable* table, const ExtrInfoResolver& resolve = Resolve_ExtrInfo_Object);
