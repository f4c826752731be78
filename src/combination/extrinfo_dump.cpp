// Dumps of the governing-source table. Objects are written as the head ids
// of their records and resolved again on reading, so a dump never carries an
// address.

#include <algorithm>
#include <bit>
#include <climits>
#include <cstdint>
#include <new>

#include "combination/extrinfo.h"
#include "combination/nchw_payloads.h"

namespace {

constexpr std::int32_t NO_OBJECT = INT32_MIN;
// A pool larger than this in a dump is refused before anything is allocated.
constexpr std::int32_t MAX_DUMP_LINKS = 10000000;

// ---------------------------------------------------------------- words

class WordWriter {
public:
    WordWriter(std::FILE* f, bool hex) : f_(f), hex_(hex) {}
    // Writes the word; `breaks` are the byte counts of the record after
    // which a hexadecimal dump starts a new line.
    void Put(std::int32_t word) {
        const auto u = static_cast<std::uint32_t>(word);
        for (int i = 0; i < 4; ++i) {
            const auto byte = static_cast<unsigned>((u >> (8 * i)) & 0xFFu);
            if (hex_) {
                ok_ = ok_ && std::fprintf(f_, " %2.2x", byte) >= 0;
                ++in_record_;
                if (in_record_ == 10 && record_size_ > 10) ok_ = ok_ && std::fputc('\n', f_) != EOF;
                if (in_record_ == record_size_) {
                    ok_ = ok_ && std::fputc('\n', f_) != EOF;
                    in_record_ = 0;
                }
            } else {
                ok_ = ok_ && std::fputc(static_cast<int>(byte), f_) != EOF;
            }
        }
    }
    void Record(int bytes) {
        record_size_ = bytes;
        in_record_ = 0;
    }
    bool ok() const { return ok_ && !std::ferror(f_); }

private:
    std::FILE* f_;
    bool hex_;
    bool ok_ = true;
    int record_size_ = 4;
    int in_record_ = 0;
};

bool Get_Word(std::FILE* f, bool hex, std::int32_t& word) {
    std::uint32_t u = 0;
    for (int i = 0; i < 4; ++i) {
        unsigned byte = 0;
        if (hex) {
            if (std::fscanf(f, " %x", &byte) != 1 || byte > 0xFF) return false;
        } else {
            const int c = std::fgetc(f);
            if (c == EOF) return false;
            byte = static_cast<unsigned>(c);
        }
        u |= static_cast<std::uint32_t>(byte) << (8 * i);
    }
    word = static_cast<std::int32_t>(u);
    return true;
}

int Write_Dump(std::FILE* f, const ExtrInfoTable* t, bool hex) {
    if (!f || !t || t->cells.empty()) return 0;
    WordWriter w(f, hex);
    w.Record(4);
    w.Put(static_cast<std::int32_t>(t->cells.size()));
    w.Record(16);
    for (const ExtrInfoCell& c : t->cells) {
        w.Put(c.count);
        w.Put(c.first);
        w.Put(c.last);
        w.Put(0);  // the owning table is known when reading
    }
    w.Record(4);
    w.Put(static_cast<std::int32_t>(t->links.size()));
    w.Record(20);
    for (const SourceLink& l : t->links) {
        w.Put(l.kind);
        w.Put(std::bit_cast<std::int32_t>(l.n1));
        w.Put(std::bit_cast<std::int32_t>(l.n2));
        w.Put(l.object ? l.object->head.id : NO_OBJECT);
        w.Put(l.next);
    }
    return w.ok() ? 1 : 0;
}

struct RawLink {
    SourceLink link;
    std::int32_t id = NO_OBJECT;
};

bool Valid_Index(int index, std::size_t n) { return index >= -1 && index < static_cast<int>(n); }

// Walks the chain of a cell as read. A sound chain holds `count` links of the
// pool (never more than the pool has), none of them in another chain or twice
// in its own, and ends at the cell's last link; anything else is a damaged
// dump. `used` marks the links of the chains walked so far.
template <class Fn>
bool Walk_Chain(const ExtrInfoCell& c, std::vector<RawLink>& links, std::vector<char>& used, Fn&& visit) {
    if (c.count < 0 || static_cast<std::size_t>(c.count) > links.size()) return false;
    if (c.count == 0) return Valid_Index(c.first, links.size()) && Valid_Index(c.last, links.size());
    int index = c.first;
    int last = -1;
    for (int i = 0; i < c.count; ++i) {
        if (index < 0 || index >= static_cast<int>(links.size())) return false;
        const auto at = static_cast<std::size_t>(index);
        if (used[at]) return false;
        used[at] = 1;
        visit(links[at]);
        last = index;
        index = links[at].link.next;
    }
    return last == c.last;
}

// Reads the whole dump before it touches the table: a damaged dump is a read
// error that leaves the table as it was.
int Read_Dump(std::FILE* f, ExtrInfoTable* t, bool hex, const ExtrInfoResolver& resolve) {
    if (!f || !t || t->cells.empty()) return 0;
    std::int32_t n = 0;
    if (!Get_Word(f, hex, n) || n != static_cast<std::int32_t>(t->cells.size())) return 0;
    std::vector<ExtrInfoCell> cells(t->cells.size());
    for (ExtrInfoCell& c : cells) {
        std::int32_t owner = 0;
        if (!Get_Word(f, hex, c.count) || !Get_Word(f, hex, c.first) || !Get_Word(f, hex, c.last) ||
            !Get_Word(f, hex, owner))
            return 0;
        c.table = t;
    }
    std::int32_t read = 0;
    if (!Get_Word(f, hex, read) || read < 0 || read > MAX_DUMP_LINKS) return 0;
    // The pool grows with the links actually read: a count the dump does not
    // hold allocates nothing.
    std::vector<RawLink> links;
    std::vector<char> used;
    try {
        links.reserve(static_cast<std::size_t>(std::min<std::int32_t>(read, 4096)));
        for (std::int32_t i = 0; i < read; ++i) {
            RawLink r;
            std::int32_t n1 = 0, n2 = 0;
            if (!Get_Word(f, hex, r.link.kind) || !Get_Word(f, hex, n1) || !Get_Word(f, hex, n2) ||
                !Get_Word(f, hex, r.id) || !Get_Word(f, hex, r.link.next))
                return 0;
            if (r.link.next < -1 || r.link.next >= read) return 0;
            r.link.n1 = std::bit_cast<float>(n1);
            r.link.n2 = std::bit_cast<float>(n2);
            links.push_back(r);
        }
        used.assign(links.size(), 0);
    } catch (const std::bad_alloc&) {
        return 0;
    }
    // Every chain must stay inside the pool; objects are resolved along the
    // chains, each collective within the check named before it.
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const bool free_list = i + 1 == cells.size();
        const HeadRecord* check = nullptr;
        const bool ok = Walk_Chain(cells[i], links, used, [&](RawLink& r) {
            if (free_list || r.id == NO_OBJECT || !resolve) return;
            r.link.object = resolve(r.link.kind, r.id, check);
            if (r.link.kind & SRC_CHECK) check = r.link.object;
        });
        if (!ok) return 0;
        if (cells[i].count == 0) cells[i].first = cells[i].last = -1;
    }
    const std::size_t previous = t->links.size();
    try {
        t->links.resize(std::max(previous, links.size()));
    } catch (const std::bad_alloc&) {
        return 0;
    }
    for (std::size_t i = 0; i < links.size(); ++i) t->links[i] = links[i].link;
    t->cells = std::move(cells);
    ExtrInfoCell& free = t->cells.back();
    // Links of the old pool beyond those read join the end of the free list.
    for (std::size_t i = links.size(); i < previous; ++i) {
        const int index = static_cast<int>(i);
        t->links[i] = SourceLink{};
        if (free.count == 0)
            free.first = index;
        else
            t->links[static_cast<std::size_t>(free.last)].next = index;
        free.last = index;
        ++free.count;
    }
    t->longest_chain = 0;
    for (std::size_t i = 0; i + 1 < t->cells.size(); ++i) t->longest_chain = std::max(t->longest_chain, t->cells[i].count);
    return 1;
}

// ---------------------------------------------------------------- resolving ids

const HeadRecord* Find_Lkom_Deep(const OwnedList<CalcLkom>& list, int id) {
    for (auto& l : list) {
        if (!l) continue;
        if (l->head.id == id) return l.get();
        if (const HeadRecord* p = Find_Lkom_Deep(l->parts, id)) return p;
    }
    return nullptr;
}

const HeadRecord* Find_In_Check(const CalcNchw& c, int kind, int id) {
    if (kind & SRC_RULE) return Find_CalcNchw_LkomGen_By_Id(&c, id);
    if (kind & SRC_EXTREMISED)
        if (const HeadRecord* x = Find_CalcNchw_Extr_By_Id(&c, id)) return x;
    if (const HeadRecord* l = Find_Lkom_Deep(c.lkoms, id)) return l;
    if (const HeadRecord* x = Find_CalcNchw_Extr_By_Id(&c, id)) return x;
    for (auto& r : c.gens)
        if (CalcExtr* item = Find_CalcLkomGen_Item_By_Id(r.get(), id)) return item;
    return nullptr;
}

}  // namespace

const HeadRecord* Resolve_ExtrInfo_Object(int kind, int id, const HeadRecord* check) {
    const LoadModel* model = Einw_Action_List().get();
    if (kind & SRC_CHECK) return Find_CalcNchw_By_Id(Nchw_Check_Set().get(), id);
    if (kind & (SRC_EXTREMISED | SRC_LKOM | SRC_RULE | SRC_LKOM_TERM)) {
        if (auto* c = dynamic_cast<const CalcNchw*>(check)) return Find_In_Check(*c, kind, id);
        if (const NchwCheckSet* set = Nchw_Check_Set().get())
            for (auto& c : set->checks)
                if (c)
                    if (const HeadRecord* r = Find_In_Check(*c, kind, id)) return r;
        return nullptr;
    }
    if (kind & SRC_ACTION) return Find_Einw_By_Id(model, id);
    if (kind & SRC_LOAD_CASE) return Find_Lf_By_Id(model, id);
    return nullptr;
}

int Write_ExtrInfo_Binary(std::FILE* f, const ExtrInfoTable* t) { return Write_Dump(f, t, false); }
int Write_ExtrInfo_Hex(std::FILE* f, const ExtrInfoTable* t) { return Write_Dump(f, t, true); }
int Read_ExtrInfo_Binary(std::FILE* f, ExtrInfoTable* t, const ExtrInfoResolver& resolve) {
    return Read_Dump(f, t, false, resolve);
}
int Read_ExtrInfo_Hex(std::FILE* f, ExtrInfoTable* t, const ExtrInfoResolver& resolve) {
    return Read_Dump(f, t, true, resolve);
}
