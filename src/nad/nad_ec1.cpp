// EC1 block of a national-annex set: the action tables of EN 1991.

#include "nad/nad_ec1.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "base/textfile.h"
#include "nad/nad_common.h"
#include "platform/environment.h"
#include "platform/files.h"
#include "platform/paths.h"

namespace {

// The number written from the fifth character of a line ("#TAB3", "~TAB99").
std::optional<int> Number_After_Tag(const std::string& line) {
    // A line with nothing after its four-character tag gives nullopt, and the caller passes over
    // it. Text behind the number is ignored, so "#TAB3 x" still yields 3.
    if (line.size() <= 4) return std::nullopt;
    const char* start = line.c_str() + 4;
    char* end = nullptr;
    const long n = std::strtol(start, &end, 10);
    // The bounds keep the cast to int exact. A number too long for long comes back from strtol as
    // the largest or smallest long and is refused here too.
    if (end == start || n < -1000000 || n > 1000000) return std::nullopt;
    return static_cast<int>(n);
}

// Applied to the name line of a values file but not to the name sought, so a sought name that
// itself ends in a blank matches no set.
std::string Trim_End(std::string s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.pop_back();
    return s;
}

// Gives nullopt when VURGetEnv returns null for DATA. The callers then return quietly, as they do
// for a file that does not open.
std::optional<std::string> Shipped_Path(const char* file) {
    const char* data = VURGetEnv("DATA");
    if (!data) return std::nullopt;
    return Data_File_Path(Join_Path(data, "NAD"), file);
}

// One file holds the user's sets: Nad_Write_EC1_Values writes it and Nad_Read_EC1_Values searches
// it for a nonzero user, so both must take the path from here.
std::optional<std::string> User_Values_Path() {
    const char* ruda = VURGetEnv("RUDA");
    if (!ruda) return std::nullopt;
    return Join_Path(ruda, "ZIDI-NADs.def");
}

}  // namespace

// Must run before values are read, because Nad_Read_EC1_Block fills only slots that exist. The
// block is emptied before the file is looked for, so without a file all slots stay empty and the
// result is 0. A table number defined twice counts twice, and the later entry replaces the earlier
// one.
int Nad_Read_EC1_Definitions(NadEC1Tables* block) {
    if (!block) return 0;
    block->tab99 = {};
    for (auto& slot : block->tables) slot.reset();
    const std::optional<std::string> path = Shipped_Path("ZIDI-Tabs.def");
    if (!path) return 0;
    FilePtr f = Open_File(*path, "r");
    if (!f) return 0;
    int count = 0;
    while (std::optional<std::string> line = Read_Line_Stripped(199, f.get())) {
        if (line->compare(0, 4, "#TAB") != 0) continue;
        const std::optional<int> n = Number_After_Tag(*line);
        if (!n || *n < 1 || *n > NAD_EC1_TABLES) continue;
        // The slot is occupied before its entry is complete. Columns and rows stay 0 until the
        // size check has passed, so an entry that breaks off leaves a table without cells.
        NadEC1Table& t = block->tables[static_cast<std::size_t>(*n - 1)].emplace();
        std::optional<std::string> title = Read_Line_Stripped(199, f.get());
        std::optional<std::string> subtitle = title ? Read_Line_Stripped(199, f.get()) : std::nullopt;
        if (!subtitle) break;
        t.title = *title;
        t.subtitle = *subtitle;
        NadScanner s(f.get());
        for (int& x : t.frame1) s.Int(x);
        for (int& x : t.frame2) s.Int(x);
        int columns = 0, rows = 0;
        s.Int(columns), s.Int(rows);
        std::string tag;
        // The tag is read directly from the stream, so the scanner's state is checked first.
        // Characters beyond 198 are consumed but dropped, which keeps the stream in step.
        int c = s.ok ? Skip_Blanks(f.get()) : EOF;
        while (c != EOF && !std::isspace(c)) {
            if (tag.size() < 198) tag.push_back(static_cast<char>(c));
            c = Read_Char(f.get());
        }
        if (!s.ok || tag.empty()) break;
        t.tag = tag;
        // Turns the first two numbers into offsets: frame1 starting 10, 20 and frame2 starting 15,
        // 50 leave 5 and 30 in frame2. The other two stay as read.
        t.frame2[0] -= t.frame1[0];
        t.frame2[1] -= t.frame1[1];
        // A size the program cannot hold ends the reading like a failed
        // allocation: the table keeps no values.
        if (columns < 0 || rows < 0 || columns > NAD_EC1_MAX_SIDE || rows > NAD_EC1_MAX_SIDE ||
            static_cast<long>(columns) * rows > NAD_EC1_MAX_CELLS)
            break;
        t.columns = columns;
        t.rows = rows;
        // The cells start at zero and loaded stays 0, so the table is neither written nor compared
        // until a values block fills it.
        t.values.assign(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows), 0.0);
        ++count;
    }
    return count;
}

// Reads from the stream's position to the next "#NAD" line or the end of the file. Lines without a
// known tag are passed over, which also disposes of the numbers of a table that has no definition.
// Whatever the text does not mention keeps its former value.
void Nad_Read_EC1_Block(std::FILE* f, NadEC1Tables* block) {
    if (!f || !block) return;
    Nad_Log(" EC1: reading ... ");
    while (std::optional<std::string> line = Read_Line_Stripped(299, f)) {
        if (line->compare(0, 4, "~TAB") == 0) {
            const std::optional<int> n = Number_After_Tag(*line);
            if (!n) continue;
            if (*n >= 1 && *n <= NAD_EC1_TABLES && block->tables[static_cast<std::size_t>(*n - 1)]) {
                NadEC1Table& t = *block->tables[static_cast<std::size_t>(*n - 1)];
                t.values_title = Read_Line_Stripped(299, f).value_or(std::string());
                NadScanner s(f);
                const std::size_t cells = static_cast<std::size_t>(t.rows) * static_cast<std::size_t>(t.columns);
                if (t.values.size() < cells) t.values.resize(cells, 0.0);
                // The definition, not the values text, decides how many numbers are taken: a table
                // of 3 rows and 4 columns takes 12, row by row.
                for (std::size_t i = 0; i < cells && s.ok; ++i) s.Dbl(t.values[i]);
                t.loaded = 1;
                Nad_Log("%d.", *n);
            } else if (*n == 99) {
                NadScanner s(f);
                int count = 0;
                if (s.Int(count) && s.Skip_Int()) {
                    // tab99 has ten places, so a larger count is cut to 10; zero or a negative
                    // count reads nothing. The number skipped before is the 0 that
                    // Nad_Write_EC1_Block puts behind the count.
                    count = std::min(count, 10);
                    for (int i = 0; i < count && s.Int(block->tab99[static_cast<std::size_t>(i)]); ++i) {
                    }
                }
                Nad_Log("99");
            }
        } else if (line->compare(0, 5, "~DATA") == 0) {
            NadScanner s(f);
            // The first of the three numbers is not used; the writer puts a constant 1 there.
            s.Skip_Int();
            s.Int(block->option_general);
            s.Int(block->option_wind);
        } else if (line->compare(0, 4, "#NAD") == 0) {
            break;
        }
    }
    Nad_Log("\n");
}

// Expects a "#NAD" line, the name line, the variant number and then the block, the order in which
// Nad_Write_EC1_Values writes them. If the file does not open or no name matches, the block stays
// unchanged.
void Nad_Find_EC1_Values(const std::string& path, const std::string& name, NadEC1Tables* block) {
    if (!block) return;
    FilePtr f = Open_File(path, "r");
    if (!f) return;
    Nad_Log(" EC1: searching %s\n", name.c_str());
    while (std::optional<std::string> line = Read_Line_Stripped(299, f.get())) {
        if (line->compare(0, 4, "#NAD") != 0) continue;
        std::optional<std::string> set_name = Read_Line_Stripped(299, f.get());
        if (!set_name) break;
        // The whole name must match: a set named as the beginning of another
        // must not take that other set's tables.
        if (Trim_End(*set_name) != name) continue;
        NadScanner s(f.get());
        if (!s.Int(block->table_variant)) continue;
        Nad_Read_EC1_Block(f.get(), block);
    }
}

void Nad_Read_EC1_Values(int user, const std::string& name, NadEC1Tables* block) {
    const std::optional<std::string> path = user ? User_Values_Path() : Shipped_Path("ZIDI-Tabs.val");
    if (path) Nad_Find_EC1_Values(*path, name, block);
}

// Sets the two options first, so they hold 2 even when the shipped file or its standard set is not
// found. The definitions must have been read before.
void Nad_Init_EC1_Tables(NadEC1Tables* block) {
    if (!block) return;
    block->option_general = 2;
    block->option_wind = 2;
    Nad_Read_EC1_Values(0, "EC-Standardparameter", block);
}

// Tables that are undefined or not loaded are left out. Cells are written with three decimals, so
// 0.12345 comes back as 0.123.
bool Nad_Write_EC1_Block(std::FILE* f, const NadEC1Tables* block) {
    if (!f || !block) return false;
    NadWriter w(f);
    w.Put("~DATA\n");
    w.Put("%d %d %d\n\n", 1, block->option_general, block->option_wind);
    for (int n = 1; n <= NAD_EC1_TABLES; ++n) {
        const std::optional<NadEC1Table>& t = block->tables[static_cast<std::size_t>(n - 1)];
        if (!t || !t->loaded) continue;
        w.Put("~TAB%d\n", n);
        w.Put("%s\n", t->values_title.value_or(std::string()).c_str());
        for (int j = 0; j < t->rows; ++j) {
            for (int k = 0; k < t->columns; ++k) {
                const std::size_t i = static_cast<std::size_t>(k) + static_cast<std::size_t>(j) * static_cast<std::size_t>(t->columns);
                w.Put(" %6.3f", i < t->values.size() ? t->values[i] : 0.0);
            }
            w.Put("\n");
        }
        w.Put("\n");
    }
    // The count 10 must agree with the size of tab99, since the reader takes as many numbers as
    // the count announces.
    w.Put("~TAB99\n %d 0", 10);
    for (int x : block->tab99) w.Put(" %d", x);
    w.Put("\n\n");
    return w.ok;
}

// With append 0 the new file holds this one set and replaces all sets stored before. To store
// several, write the first with append 0 and the others with append 1. Returns 1 on success,
// otherwise 0.
int Nad_Write_EC1_Values(int append, const std::string& name, const NadEC1Tables* block) {
    const std::optional<std::string> path = User_Values_Path();
    if (!path || !block) return 0;
    auto write_set = [&](std::FILE* f) {
        NadWriter w(f);
        return w.Put("#NAD\n") && w.Put("%s\n", name.c_str()) && w.Put("%d\n\n", block->table_variant) &&
               Nad_Write_EC1_Block(f, block);
    };
    if (append) {
        FilePtr f = Open_File(*path, "a");
        return f && write_set(f.get()) ? 1 : 0;
    }
    AtomicFileWriter out(*path);
    // Commit stands last in the chain, so it is reached only after the whole set was written.
    return out.stream() && write_set(out.stream()) && out.Commit() ? 1 : 0;
}

// Code 0 gives variant 1 and unloads table 8 in slot 7; any other code gives variant 2 and unloads
// table 9 in slot 8. The table keeps its shape and its numbers, but with loaded 0 it is no longer
// written, and values must be read again to bring it back.
void Nad_Set_EC1_Code(NadEC1Tables* block, int code) {
    if (!block) return;
    block->table_variant = code != 0 ? 2 : 1;
    // The national variant uses table 8, the standard one table 9.
    std::optional<NadEC1Table>& dropped = block->tables[code != 0 ? 8 : 7];
    if (dropped) {
        dropped->values_title.reset();
        dropped->loaded = 0;
    }
}

// Copies into the destination's own shapes, so both blocks need their definitions; a table missing
// on either side is skipped. table_variant is not copied.
void Nad_Copy_EC1_Tables(NadEC1Tables* destination, const NadEC1Tables* source) {
    if (!destination || !source) return;
    for (std::size_t i = 0; i < destination->tables.size(); ++i) {
        std::optional<NadEC1Table>& d = destination->tables[i];
        const std::optional<NadEC1Table>& s = source->tables[i];
        if (!d || !s) continue;
        if (s->loaded) {
            d->values_title = "benutzerdefiniert, editierbar";
            const std::size_t cells = static_cast<std::size_t>(d->rows) * static_cast<std::size_t>(d->columns);
            // Cells the source lacks become 0: with 6 cells here and 4 values there, the last two
            // are 0.
            d->values.assign(cells, 0.0);
            for (std::size_t k = 0; k < cells && k < s->values.size(); ++k) d->values[k] = s->values[k];
            d->loaded = 1;
        } else {
            d->loaded = 0;
        }
    }
    destination->tab99 = source->tab99;
    destination->option_general = source->option_general;
    destination->option_wind = source->option_wind;
}

// A null block counts as different. A table defined in only one block is ignored, and so are
// titles, frames and table_variant. Two tables that are both unloaded are equal whatever numbers
// they still hold.
int Nad_EC1_Differs(const NadEC1Tables* a, const NadEC1Tables* b) {
    if (!a || !b) return 1;
    for (std::size_t i = 0; i < a->tables.size(); ++i) {
        const std::optional<NadEC1Table>& x = a->tables[i];
        const std::optional<NadEC1Table>& y = b->tables[i];
        if (!x || !y) continue;
        if (x->loaded != y->loaded) return 1;
        if (!x->loaded) continue;
        const std::size_t cells = static_cast<std::size_t>(x->rows) * static_cast<std::size_t>(x->columns);
        for (std::size_t k = 0; k < cells; ++k) {
            const double xv = k < x->values.size() ? x->values[k] : 0.0;
            const double yv = k < y->values.size() ? y->values[k] : 0.0;
            if (std::fabs(xv - yv) > 0.0001) return 1;
        }
    }
    return a->tab99 != b->tab99 || a->option_general != b->option_general || a->option_wind != b->option_wind ? 1 : 0;
}

// Empties the table slots only; the options, tab99 and table_variant remain. The definitions must
// be read again before values can be loaded.
void Nad_Free_EC1_Tables(NadEC1Tables* block) {
    if (!block) return;
    for (auto& slot : block->tables) slot.reset();
}
