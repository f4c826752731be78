// Governing-source table: link pool, cells and the text of a chain.

#include "combination/extrinfo.h"

#include <algorithm>
#include <cmath>

namespace {

// Keeps ordered chains of source links for a grid of cells and turns a chain into readable text.
// The links lie in one vector and are tied together by index, so chains survive when the vector
// grows; unused links form a chain of their own, described by the last element of cells. Filling
// runs from descriptors or records down to Append_Link, which takes links from that free chain,
// while Release gives them back. Init_ExtrInfo_Table has to come first, since it sets up the table
// pointers and the free-list cell. For output, Chain copies the links in order, Chain_Text words
// them, and the formatting functions cut or wrap the text.
ExtrInfoCell& Free_List(ExtrInfoTable& t) { return t.cells.back(); }

bool Valid_Link(const ExtrInfoTable& t, int index) {
    return index >= 0 && index < static_cast<int>(t.links.size());
}

// Puts the cell's whole chain on the free list; the cell becomes empty.
void Release(ExtrInfoCell& cell) {
    ExtrInfoTable* t = cell.table;
    // Both ends must be valid indices before the chain is spliced in; otherwise the cell is only
    // emptied and the free list stays as it was.
    if (t && !t->cells.empty() && cell.count > 0 && Valid_Link(*t, cell.first) && Valid_Link(*t, cell.last)) {
        ExtrInfoCell& free = Free_List(*t);
        if (free.count == 0) {
            free.first = cell.first;
            free.last = cell.last;
        } else {
            // The whole chain goes in front of the free list by joining two ends, so the cost does
            // not depend on its length.
            t->links[static_cast<std::size_t>(cell.last)].next = free.first;
            free.first = cell.first;
        }
        free.count += cell.count;
    }
    cell.count = 0;
    cell.first = -1;
    cell.last = -1;
}

// Adds 2 * rows + 100 links and hangs them behind the free list. With 10 rows and an empty pool
// that gives 120 links, chained 0 to 119, the last with next -1. Resizing may move the links, so
// references into the pool do not outlive this call; indices do.
bool Grow_Pool(ExtrInfoTable& t) {
    const std::size_t old = t.links.size();
    const std::size_t grown = old + 2 * static_cast<std::size_t>(t.rows) + 100;
    try {
        t.links.resize(grown);
    } catch (const std::bad_alloc&) {
        return false;
    }
    ExtrInfoCell& free = Free_List(t);
    for (std::size_t i = old; i < grown; ++i) t.links[i].next = i + 1 < grown ? static_cast<int>(i + 1) : -1;
    if (free.count == 0) {
        free.first = static_cast<int>(old);
    } else {
        t.links[static_cast<std::size_t>(free.last)].next = static_cast<int>(old);
    }
    free.last = static_cast<int>(grown - 1);
    free.count += static_cast<int>(grown - old);
    return true;
}

// Moves the first free link to the end of the cell's chain. The checks come before the free list
// is changed, so a refused link leaves chain and free list as they were.
bool Append_Link(ExtrInfoCell& cell, int kind, float n1, float n2, const HeadRecord* object) {
    ExtrInfoTable* t = cell.table;
    if (!t || t->cells.empty()) return false;  // a cleared table keeps no free list
    if (Free_List(*t).count == 0 && !Grow_Pool(*t)) return false;
    ExtrInfoCell& free = Free_List(*t);
    const int index = free.first;
    if (!Valid_Link(*t, index)) return false;
    if (cell.count == 0) {
        cell.first = index;
    } else {
        if (!Valid_Link(*t, cell.last)) return false;
        t->links[static_cast<std::size_t>(cell.last)].next = index;
    }
    SourceLink& link = t->links[static_cast<std::size_t>(index)];
    // The successor must be read before the link is overwritten below, or the rest of the free
    // list would be lost.
    free.first = link.next;
    // Taking the last free link resets both ends, the empty state that Grow_Pool and Release test
    // through the count.
    if (--free.count == 0) free.first = free.last = -1;
    link = SourceLink{kind, n1, n2, object, -1};
    cell.last = index;
    ++cell.count;
    t->longest_chain = std::max(t->longest_chain, cell.count);
    return true;
}

// The links of a chain, in order; empty when the chain is damaged.
std::vector<SourceLink> Chain(const ExtrInfoCell& cell, bool& ok) {
    std::vector<SourceLink> out;
    ok = true;
    if (!cell.table) {
        ok = false;
        return out;
    }
    // A chain never holds more links than the pool.
    if (cell.count < 0 || static_cast<std::size_t>(cell.count) > cell.table->links.size()) {
        ok = false;
        return out;
    }
    int index = cell.first;
    // The count decides where the chain ends, not a next of -1. A chain with fewer links than its
    // count therefore runs into index -1 and is reported as damaged.
    for (int i = 0; i < cell.count; ++i) {
        if (!Valid_Link(*cell.table, index)) {
            ok = false;
            return {};
        }
        out.push_back(cell.table->links[static_cast<std::size_t>(index)]);
        index = out.back().next;
    }
    return out;
}

}  // namespace

int Init_ExtrInfo_Table(int rows, int value_columns, int extra_columns, ExtrInfoTable* t) {
    if (!t) return 0;
    t->rows = std::max(0, rows);
    t->value_columns = std::max(0, value_columns);
    t->extra_columns = std::max(0, extra_columns);
    // A row holds the min cells, then the max cells, then the extra cells. With 3 value and 2
    // extra columns the stride is 8: offsets 0 to 2 are min, 3 to 5 max, 6 and 7 extra.
    t->stride = t->extra_columns + 2 * t->value_columns;
    t->longest_chain = 0;
    t->links.clear();
    try {
        // The one cell beyond the grid describes the free list; 2 rows of stride 8 give 17 cells,
        // with the free list at index 16.
        t->cells.assign(static_cast<std::size_t>(t->rows) * static_cast<std::size_t>(t->stride) + 1, ExtrInfoCell{});
    } catch (const std::exception&) {
        // An empty cells vector marks a table without storage; the look-ups, Append_Link and the
        // reset test for it.
        t->cells.clear();
        return 0;
    }
    // Each cell points back to its table, so the table must stay at its address while its cells
    // are in use.
    for (auto& c : t->cells) c.table = t;
    return 1;
}

std::unique_ptr<ExtrInfoTable> Create_ExtrInfo_Table(int rows, int value_columns, int extra_columns) {
    auto t = std::make_unique<ExtrInfoTable>();
    if (!Init_ExtrInfo_Table(rows, value_columns, extra_columns, t.get())) return nullptr;
    return t;
}

int Free_ExtrInfo_Table(std::unique_ptr<ExtrInfoTable>& t) {
    if (!t) return 0;
    t.reset();
    return 1;
}

int Clear_ExtrInfo_Table(ExtrInfoTable* t) {
    if (!t) return 0;
    // Swapping with a temporary hands the memory back, which clear() need not do. Cell pointers
    // obtained earlier are invalid from here on.
    std::vector<ExtrInfoCell>().swap(t->cells);
    std::vector<SourceLink>().swap(t->links);
    t->longest_chain = 0;
    return 1;
}

// Empties all cells but keeps the pool at its size, so refilling needs no new memory until the
// former size is exceeded. Cell pointers stay valid.
int Reset_ExtrInfo_Table(ExtrInfoTable* t) {
    if (!t || t->cells.empty()) return 0;
    for (auto& c : t->cells) c = ExtrInfoCell{0, -1, -1, t};
    t->longest_chain = 0;
    const int n = static_cast<int>(t->links.size());
    // Chains the whole pool again in index order, whichever cells held the links before. Only next
    // is rewritten, as the other fields are set when a link is taken.
    for (int i = 0; i < n; ++i) t->links[static_cast<std::size_t>(i)].next = i + 1 < n ? i + 1 : -1;
    ExtrInfoCell& free = Free_List(*t);
    if (n > 0) free = ExtrInfoCell{n, 0, n - 1, t};
    return 1;
}

ExtrInfoCell* Get_ExtrInfo_Cell(ExtrInfoTable* t, int row, int column, int side) {
    if (!t || t->cells.empty() || row < 0 || row >= t->rows || column < 0 || column >= t->value_columns)
        return nullptr;
    // With 3 value columns and stride 8, row 1, column 2 on the max side is 8 + 2 + 3 = 13.
    const std::size_t index = static_cast<std::size_t>(row) * static_cast<std::size_t>(t->stride) +
                              static_cast<std::size_t>(column + (side == 1 ? t->value_columns : 0));
    return &t->cells[index];
}

ExtrInfoCell* Get_ExtrInfo_Extra_Cell(ExtrInfoTable* t, int row, int column) {
    if (!t || t->cells.empty() || row < 0 || row >= t->rows || column < 0 || column >= t->extra_columns)
        return nullptr;
    return &t->cells[static_cast<std::size_t>(row) * static_cast<std::size_t>(t->stride) +
                     static_cast<std::size_t>(2 * t->value_columns + column)];
}

ExtrInfoCell* Get_ExtrInfo_Cell_2(ExtrInfoTable* t, int row, int column, int side) {
    return Get_ExtrInfo_Cell(t, row, column, side);
}

ExtrInfoCell* Get_ExtrInfo_Extra_Cell_2(ExtrInfoTable* t, int row, int column) {
    return Get_ExtrInfo_Extra_Cell(t, row, column);
}

int ExtrInfo_Null_Op() { return 0; }

// Copies the source's links behind those of dest, with the factor applied to n1 only. An empty
// source succeeds without adding anything. If a link cannot be had midway, those already added
// stay in dest.
int Append_ExtrInfo_Cell(const ExtrInfoCell* source, ExtrInfoCell* dest, float factor) {
    if (!source || !dest || !dest->table) return 0;
    bool ok = true;
    const std::vector<SourceLink> links = Chain(*source, ok);  // a snapshot: the source may be the destination
    if (!ok) return 0;
    for (const SourceLink& l : links)
        if (!Append_Link(*dest, l.kind, l.n1 * factor, l.n2, l.object)) return 0;
    return 1;
}

int Copy_ExtrInfo_Cell(const ExtrInfoCell* source, ExtrInfoCell* dest, float factor) {
    if (!source || !dest || !dest->table) return 0;
    // The destination is emptied before the source is read, so the two must be different cells.
    Release(*dest);
    return Append_ExtrInfo_Cell(source, dest, factor);
}

int Clear_ExtrInfo_Cell(ExtrInfoCell* cell) {
    if (!cell || !cell->table) return 0;
    Release(*cell);
    return 1;
}

// Translates the entries' term kinds into link kinds. Entries of another kind are passed over
// without an error, while a null entry or a record of another type gives 0; links added before a
// failure remain.
int Add_ExtrInfo_Entries(const HeadRecord* record, ExtrInfoCell* cell, float factor) {
    if (!record || !cell || !cell->table) return 0;
    auto add = [&](int kind, float f1, float f2, const HeadRecord* object) {
        if (kind == TERM_ACTION) return Append_Link(*cell, SRC_ACTION, factor * f1, f2, object);
        if (kind == TERM_LOAD_CASE) return Append_Link(*cell, SRC_LOAD_CASE, factor * f1, f2, object);
        return true;
    };
    if (auto* l = dynamic_cast<const CalcLkom*>(record)) {
        for (auto& e : l->entries)
            if (!e || !add(e->kind, static_cast<float>(e->f1), static_cast<float>(e->f2), e->object)) return 0;
        return 1;
    }
    if (auto* x = dynamic_cast<const CalcExtr*>(record)) {
        for (auto& e : x->entries)
            if (!e || !add(e->kind, static_cast<float>(e->f1), static_cast<float>(e->f2), e->object)) return 0;
        return 1;
    }
    return 0;
}

int Add_ExtrInfo_Source(const SourceDesc* d, ExtrInfoCell* cell, ExtrInfoTable* table) {
    if (!d || !cell || !table || cell->table != table) return 0;
    // SRC_CELL is tested first and so wins over SRC_CONTEXT; with neither flag the descriptor
    // becomes one link, its kind stored unchanged.
    if (d->kind & SRC_CELL) return Append_ExtrInfo_Cell(d->cell, cell, d->n1);
    if (d->kind & SRC_CONTEXT) {
        const SourceContext* c = d->context;
        if (!c) return 0;
        const bool no_lkom = (d->kind & SRC_NO_LKOM_LINK) != 0;
        if (c->check && !Append_Link(*cell, SRC_CHECK, 1.0f, 1.0f, c->check)) return 0;
        if (c->extremised &&
            !Append_Link(*cell, SRC_EXTREMISED, static_cast<float>(c->a), static_cast<float>(c->b), c->extremised))
            return 0;
        // SRC_NO_LKOM_LINK drops the rule together with the collective's link, but a rule without
        // a collective is still written.
        if (c->rule && !(c->collective && no_lkom) &&
            !Append_Link(*cell, SRC_RULE, static_cast<float>(c->a), static_cast<float>(c->b), c->rule))
            return 0;
        if (c->collective && !no_lkom && !Append_Link(*cell, SRC_LKOM, 0.0f, 0.0f, c->collective)) return 0;
        // This needs a collective: with a null one Add_ExtrInfo_Entries returns 0 and the call
        // fails.
        if ((d->kind & SRC_WITH_ENTRIES) && !Add_ExtrInfo_Entries(c->collective, cell, 1.0f)) return 0;
        if (c->cell && !Append_ExtrInfo_Cell(c->cell, cell, d->n1)) return 0;
        return 1;
    }
    return Append_Link(*cell, d->kind, d->n1, d->n2, d->object) ? 1 : 0;
}

int Append_ExtrInfo_Source(const SourceDesc* d, ExtrInfoCell* cell) {
    return cell ? Add_ExtrInfo_Source(d, cell, cell->table) : 0;
}

int Set_ExtrInfo_Cell(const SourceDesc* d, ExtrInfoCell* cell) {
    if (!cell || !cell->table) return 0;
    Release(*cell);
    // A null descriptor leaves the cell empty and gives 0.
    return d ? Append_ExtrInfo_Source(d, cell) : 0;
}

int Prepend_ExtrInfo_Source(const SourceDesc* d, ExtrInfoCell* cell) {
    if (!cell || !cell->table) return 0;
    // The old chain is set aside by its ends and count, not released; on the free list its links
    // would be reused by the append below.
    const ExtrInfoCell old = *cell;
    cell->count = 0;
    cell->first = cell->last = -1;
    const int ok = Append_ExtrInfo_Source(d, cell);
    // Nothing was added, so the old chain goes back unchanged.
    if (cell->count == 0) {
        *cell = old;
        return ok;
    }
    if (old.count > 0) {
        // Joins the old chain behind the new links: A, B with C prepended becomes C, A, B with
        // count 3. This also happens when the append failed partway, so the old links are kept
        // although the result is 0.
        cell->table->links[static_cast<std::size_t>(cell->last)].next = old.first;
        cell->last = old.last;
        cell->count += old.count;
        cell->table->longest_chain = std::max(cell->table->longest_chain, cell->count);
    }
    return ok;
}

// Appends to the cell without emptying it first. The context may be a local because the links
// store the record pointers, not the context.
int Set_ExtrInfo_Source(const CalcNchw* check, const HeadRecord* extremised, const HeadRecord* collective,
                        const CalcLkomGen* rule, int a, int b, int flags, float n1, float n2, ExtrInfoCell* cell) {
    if (!cell) return 0;
    const SourceContext context{nullptr, a, b, collective, extremised, rule, check};
    // SRC_CELL is masked out because it would take precedence over the context.
    const SourceDesc d{(flags & ~(SRC_CELL | SRC_CONTEXT)) | SRC_CONTEXT, n1, n2, nullptr, nullptr, &context};
    return Add_ExtrInfo_Source(&d, cell, cell->table);
}

// ---------------------------------------------------------------- text

namespace {

// Writes at most three decimals and strips trailing zeros: 1.35 goes from "1.350" to "1.35", 2
// from "2.000" to "2". Stripping stops at the point, so 10 keeps its zero.
std::string Factor_Text(float value) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.3f", static_cast<double>(value));
    std::string s = buf;
    if (s.find('.') != std::string::npos) {
        while (!s.empty() && s.back() == '0') s.pop_back();
        if (!s.empty() && s.back() == '.') s.pop_back();
    }
    return s;
}

std::string Id_Text(const char* prefix, const HeadRecord* object) { return prefix + std::to_string(object->head.id); }

// The numbers come back from float, so adding 0.5 before the cast rounds them to the nearest
// index. An index beyond the names leaves the name blank; n2 of 1 gives "max", 0 gives "min".
std::string Names_Text(float n1, float n2, std::span<const std::string> names) {
    const int index = static_cast<int>(n1 + 0.5f);
    const std::string name = index >= 0 && index < static_cast<int>(names.size()) ? names[static_cast<std::size_t>(index)] : "";
    return "[" + std::string(static_cast<int>(n2 + 0.5f) ? "max" : "min") + " " + name + "]";
}

std::string Term_Name(const SourceLink& l) {
    if (!l.object) return "??";
    if (l.kind & SRC_LOAD_CASE) {
        // Imperfection load cases appear under their own number instead of the load case's head
        // id.
        if (const auto* lf = dynamic_cast<const Lastfall*>(l.object); Is_Imperfection_Load_Case(lf))
            return "Ip" + std::to_string(Get_Imperfection_Number(lf));
        return Id_Text("Lf", l.object);
    }
    if (l.kind & SRC_ACTION) return Id_Text("Ew", l.object);
    if (l.kind & SRC_LKOM_TERM) return Id_Text("Lk", l.object);
    return "??";
}

// Heads such as checks and rules each end in a colon; terms are joined by "+", and neighbours with
// equal factors share one bracket. Lf4 and Lf5 with n1 1.5 and n2 0.8, then Lf6 with both 1, give
// "0.8*1.5*(Lf4+Lf5)+Lf6".
std::string Chain_Text(const std::vector<SourceLink>& links, int flags, std::span<const std::string> names) {
    const bool with_names = (flags & SRC_FMT_NAMES) && !names.empty();
    std::string s;
    bool term_written = false;
    bool group_open = false;
    for (std::size_t i = 0; i < links.size(); ++i) {
        const SourceLink& l = links[i];
        const SourceLink* next = i + 1 < links.size() ? &links[i + 1] : nullptr;
        if (l.kind & SRC_CHECK) {
            if (l.object && !(flags & SRC_FMT_NO_CHECK)) s += Id_Text("Nw", l.object) + ":";
        } else if (l.kind & SRC_EXTREMISED) {
            if (l.object && !(flags & SRC_FMT_NO_EXTREMISED)) {
                auto* sub = dynamic_cast<const CalcLkom*>(l.object);
                // A collective that has a parent is named by its path instead of its id.
                s += sub && sub->parent ? "Ex" + Format_Lkom_Path(sub) : Id_Text("Ex", l.object);
                if (with_names) s += Names_Text(l.n1, l.n2, names);
                s += ":";
            }
        } else if (l.kind & SRC_LKOM) {
            if (l.object && !(flags & SRC_FMT_NO_LKOM)) s += Id_Text("Lk", l.object) + ":";
        } else if (l.kind & SRC_RULE) {
            if (l.object && !(flags & SRC_FMT_NO_RULE)) {
                s += Id_Text("Gr", l.object);
                // A negative n2 means that n1 is a zero-based index, shown counting from 1: n1 of
                // 2 gives "[3]".
                if (l.n2 < 0)
                    s += "[" + std::to_string(static_cast<int>(l.n1 + 0.5f) + 1) + "]";
                else if (with_names)
                    s += Names_Text(l.n1, l.n2, names);
                s += ":";
            }
        } else {
            // A term with a zero factor contributes nothing; it is skipped before the "+" so that
            // no stray sign remains.
            if (l.n1 * l.n2 == 0.0f) continue;
            if (term_written) s += "+";
            term_written = true;
            if (!group_open && (l.n1 != 1.0f || l.n2 != 1.0f)) {
                if (l.n2 != 1.0f) s += Factor_Text(l.n2);
                if (l.n1 != 1.0f && l.n2 != 1.0f) s += "*";
                if (l.n1 != 1.0f) s += Factor_Text(l.n1);
                // The bracket opens only if the next link has exactly the same two factors; while
                // it is open, no factors are written.
                if (next && next->n1 == l.n1 && next->n2 == l.n2) {
                    s += "*(";
                    group_open = true;
                } else {
                    s += "*";
                }
            }
            s += Term_Name(l);
            if (group_open && next && (next->n1 != l.n1 || next->n2 != l.n2)) {
                s += ")";
                group_open = false;
            }
        }
    }
    // Closes a bracket that reaches the end of the chain, where no following link could trigger
    // it.
    if (group_open) s += ")";
    return s;
}

}  // namespace

int Format_ExtrInfo_Source(std::string& out, int size, const ExtrInfoCell* cell, int flags,
                           std::span<const std::string> names) {
    out.clear();
    if (size < 1) return -1;
    if (!cell || !cell->table) return -1;
    if (cell->count == 0) return 0;
    bool ok = true;
    const std::vector<SourceLink> links = Chain(*cell, ok);
    if (!ok) return -1;
    out = Chain_Text(links, flags, names);
    // The size includes room for a terminator. With size 10, "Nw1:Lk3:Lf7" is cut to 9 characters
    // whose last three become dots: "Nw1:Lk...". Smaller sizes get fewer dots, and size 1 gives an
    // empty text.
    if (static_cast<int>(out.size()) + 1 > size) {
        out.resize(static_cast<std::size_t>(size - 1));
        const int dots = std::min(size, 4) - 1;
        for (int i = 0; i < dots; ++i) out[out.size() - 1 - static_cast<std::size_t>(i)] = '.';
        return size - 1;
    }
    return static_cast<int>(out.size());
}

// Works on at most 999 characters of text. An empty chain succeeds without writing even the
// prefix, and no line break follows the last line.
int Write_ExtrInfo_Source(std::FILE* f, const ExtrInfoCell* cell, int flags, const char* prefix, int first_width,
                          const char* indent, int width, char fill, std::span<const std::string> names) {
    if (!f) return 0;
    std::string text;
    const int n = Format_ExtrInfo_Source(text, 1000, cell, flags, names);
    if (n < 0) return 0;
    if (n == 0) return 1;
    bool ok = true;
    // After the first short write nothing more is written, and the result becomes 0.
    auto put = [&](std::string_view s) { ok = ok && std::fwrite(s.data(), 1, s.size(), f) == s.size(); };
    if (prefix) put(prefix);
    int current = first_width;
    // No room on the first line: the text starts on a new one, or is left out if width allows no
    // further lines either.
    if (current <= 0) {
        if (width <= 0) return ok ? 1 : 0;
        put("\n");
        if (indent) put(indent);
        current = width;
    }
    std::string_view rest = text;
    while (static_cast<int>(rest.size()) > current) {
        const std::string_view window = rest.substr(0, static_cast<std::size_t>(current));
        const std::size_t plus = window.rfind('+');
        // A continuation line begins with the "+" it was broken at. Breaking there again would
        // remove nothing and loop forever, so position 0 does not count.
        if (plus != std::string_view::npos && plus > 0) {
            put(rest.substr(0, plus));
            // Pads the broken line to its full width. With 10 columns, "Lf1+Lf2+Lf3+Lf4" breaks at
            // position 7, gets 3 fill characters and continues with "+Lf3+Lf4".
            if (fill) put(std::string(static_cast<std::size_t>(current) - plus, fill));
            rest.remove_prefix(plus);
        } else {
            // Without a usable "+" the text is cut hard at the line width.
            put(window);
            rest.remove_prefix(window.size());
        }
        // Without a width for further lines, the output ends after the first and the rest is
        // dropped.
        if (width <= 0) return ok ? 1 : 0;
        put("\n");
        if (indent) put(indent);
        current = width;
    }
    put(rest);
    return ok ? 1 : 0;
}
