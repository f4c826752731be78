// The checks exchange block "NACHWEISE-2003" on the calculation side: the check
// set `Nchw_Check_Set` written as the block and rebuilt from it.

#include "checkset/nchw_block.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "base/textfile.h"
#include "checkset/lkomgen_data.h"
#include "checkset/nchw_settings.h"
#include "checkset/nchw_types.h"
#include "checkset/nchw_util.h"
#include "checkset/text_scan.h"
#include "combination/checkset.h"
#include "combination/nchw_payloads.h"
#include "loads/scan.h"
#include "model/input_file.h"
#include "nad/nad_apply_ec0.h"

// Writes a check set as a text block and rebuilds it from one, check by check, followed by lines
// of settings. The counts in a check's first line tell how many records follow, so writer and
// reader have to keep the same order of fields. Reading fills a separate set, with running numbers
// carried from check to check, and the shared set is replaced only after the checks were read
// without error. Values beyond the check's own records are kept in its item table, where
// collectives come first and extremisation rules follow.
NchwExchangeState& Nchw_Exchange_State() {
    static NchwExchangeState state;
    return state;
}
void Reset_Nchw_Exchange_State() { Nchw_Exchange_State() = NchwExchangeState{}; }

// Without a hook the answer is 1, so everything passes.
int Call_Nchw_Filter_Hook(int value) {
    const auto hook = Nchw_Exchange_State().Nchw_Filter_Hook;
    return hook ? hook(value) : 1;
}
// A check without an item table gives 0 and the hook is not asked; an empty option vector passes 0
// to it.
int Call_Nchw_Filter_Hook_For_Check(const CalcNchw* check) {
    const NchwItemTable* t = check ? Get_Nchw_Data(check) : nullptr;
    if (!t) return 0;
    return Call_Nchw_Filter_Hook(t->ints.empty() ? 0 : t->ints[0]);
}

namespace {

// Category numbers of the model's actions; the combination list in nchw_auto.cpp uses 99 and 100
// for these two, so the constants cannot be shared.
constexpr int ACTION_ACCIDENTAL = 6;
constexpr int ACTION_EARTHQUAKE = 7;

int Row_Number(int kind, const HeadRecord* object) {
    if (!object) return 0;
    const int id = object->head.id;
    // Imperfection load cases are written as negative numbers: the id IMPERFECTION_ID_BASE + 3
    // becomes −3, and the reader gets the id back as IMPERFECTION_ID_BASE − (−3).
    if (kind == TERM_LOAD_CASE) return id > IMPERFECTION_ID_BASE ? -(id - IMPERFECTION_ID_BASE) : id;
    if (kind == TERM_ACTION) return id;
    return 0;
}

const Einwirkung* Action_Of(const HeadRecord* object) {
    if (auto* a = dynamic_cast<const Einwirkung*>(object)) return a;
    if (auto* l = dynamic_cast<const Lastfall*>(object)) return l->action;
    return nullptr;
}

// A load case counts by the action it belongs to; an object without an action sets no bit.
int Category_Bits(const HeadRecord* object) {
    const Einwirkung* a = Action_Of(object);
    if (!a) return 0;
    if (a->category == ACTION_ACCIDENTAL) return LKOM_ACCIDENTAL;
    if (a->category == ACTION_EARTHQUAKE) return LKOM_EARTHQUAKE;
    return 0;
}

// The item of a rule or collective, when it belongs to that record.
const NchwItem* Item_For(const NchwItemTable* t, int position, int id) {
    if (!t || !t->store) return nullptr;
    const NchwItem& item = Get_NchwItem(t->store.get(), position);
    // The stored id has to match as well as the position, because the table is addressed by
    // position alone. After records were removed or moved, a foreign item is passed over and the
    // writer uses its default values.
    return item[0] == id && position < t->store->items_used ? &item : nullptr;
}

bool Is_Rule_Of_Kind_100(const CalcLkomGen* g) {
    return g && g->kind == 100 && g->type && g->type->type_id == 100 && Get_LkomGen_Rule_Data(g);
}

// The group sizes are written before the rows, so the vector has to hold from + n rows for the
// block to agree with its counts.
bool Write_Rows(std::FILE* f, const std::vector<LkomGenRow>& rows, int from, int n) {
    bool ok = true;
    for (int i = from; i < from + n && static_cast<std::size_t>(i) < rows.size(); ++i) {
        const LkomGenRow& r = rows[static_cast<std::size_t>(i)];
        ok = ok && Put(f, "%d %d %.4f %.4f %.4f %.4f\n", r.number, r.flag, r.factor[0], r.factor[1], r.factor[2],
                       r.factor[3]);
    }
    return ok;
}

bool Write_Check(std::FILE* f, const CalcNchw& c) {
    const NchwItemTable* t = Get_Nchw_Data(&c);
    // Empty places and generation rules of other kinds are not written, so they must not be
    // counted either; the reader relies on these three numbers.
    int nl = 0, ne = 0, ng = 0;
    for (const auto& l : c.lkoms) nl += l ? 1 : 0;
    for (const auto& e : c.extrs) ne += e ? 1 : 0;
    for (const auto& g : c.gens) ng += Is_Rule_Of_Kind_100(g.get()) ? 1 : 0;
    // The three zeros after the name are the counts of three lists which the reader skips and
    // which are empty here.
    bool ok = Put(f, " %d %d %d %d %d %d 0 0 0 ", c.head.id, c.object_kind, (c.head.type_word & NCHW_OFF) ? 0 : 1, nl,
                  ne, ng) &&
              Put_Name_Line(f, c.head.name) && Put(f, " 0 0 0\n");
    // The table holds positions within the option lists, the block the option values themselves. A
    // check without a table writes a count of 0.
    int values[NCHW_MAX_OPTIONS] = {};
    int n = 0;
    if (t)
        n = Positions_To_Option_Values(c.object_kind, t->ints.data(), static_cast<int>(t->ints.size()), values,
                                       NCHW_MAX_OPTIONS);
    ok = ok && Put(f, "%d\n", n);
    for (int i = 0; i < n; ++i) ok = ok && Put(f, "%d\n", values[i]);
    int position = 0;
    for (const auto& l : c.lkoms) {
        if (!l) continue;
        const NchwItem* item = Item_For(t, position, l->head.id);
        const int tw = l->head.type_word;
        // The ten values come from places 2 to 11 of the item; places 0 and 1 hold the id and the
        // first pair. Without an item they are derived from the type word, so that the reader,
        // which looks for 4 in the first and 1 in the third, sets the same bits again.
        std::array<int, 10> v{};
        if (item)
            std::copy(item->begin() + 2, item->end(), v.begin());
        else
            v = {(tw & 0x10000) ? 4 : -1, -1, (tw & 0xFFFF) == 2 ? 1 : 0, 0, -1, -1, -1, -1, 0, 0};
        ok = ok && Put(f, " %d %d %d %d %d %d %d %d %d %d %d %d %d ", l->head.id, static_cast<int>(l->entries.size()),
                       (tw & LKOM_EDITOR_FLAG) ? 1 : 2, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9]) &&
             Put_Name_Line(f, l->head.name);
        // An entry without an object still gets a line, since the head line announced the full
        // number of entries. The four factors are written from the last to the first, and the
        // reader turns them round again.
        for (const auto& e : l->entries) {
            if (!e || !e->object)
                ok = ok && Put(f, " 0 0 0 0 0\n");
            else
                ok = ok && Put(f, " %d %f %f %f %f\n", Row_Number(e->kind, e->object), e->f4, e->f3, e->f2, e->f1);
        }
        ++position;
    }
    int index = 0;
    for (const auto& x : c.extrs) {
        if (!x) continue;
        // Items of extremisation rules follow those of the collectives: with 3 collectives, the
        // second rule has the item at position 4.
        const int at = nl + index;
        const NchwItem* item = Item_For(t, at, x->head.id);
        std::array<int, 10> v{};
        if (item)
            std::copy(item->begin() + 2, item->end(), v.begin());
        else
            v = {-1, -1, 0, 0, -1, -1, -1, -1, 0, 0};
        ok = ok && Put(f, " %d %d %d %d %d %d %d %d %d %d %d %d ", x->head.id, static_cast<int>(x->entries.size()),
                       v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9]) &&
             Put_Name_Line(f, x->head.name);
        const NchwItemPair* pairs = item ? Get_NchwItem_Pairs(t->store.get(), at) : nullptr;
        // The item stores where its run of pairs starts in the common pair list; −1 stands for
        // none.
        const int first_pair = item ? (*item)[1] : -1;
        int row = 0;
        for (const auto& e : x->entries) {
            if (!e || !e->object) {
                ok = ok && Put(f, " 0 0 0 0\n");
            } else {
                const int number = Row_Number(e->kind, e->object);
                // The reference is taken from the pair of the same row only if that pair names the
                // same load case; otherwise it stays at 1.
                int ref = 1;
                if (pairs && first_pair + row < t->store->pairs_used) {
                    const NchwItemPair& p = t->store->pairs[static_cast<std::size_t>(first_pair + row)];
                    if (p[0] == number) ref = p[1];
                }
                ok = ok && Put(f, " %d %d %f %f\n", number, ref, e->f2, e->f1);
            }
            // Counted for empty entries too, so that the following rows keep to their own pairs.
            ++row;
        }
        ++index;
    }
    for (const auto& g : c.gens) {
        // The same test as in the count above, so that the number of rules written equals the
        // number announced.
        if (!Is_Rule_Of_Kind_100(g.get())) continue;
        const LkomGenRuleData& d = *Get_LkomGen_Rule_Data(g.get());
        const auto& s = d.settings;
        ok = ok && Put(f, "%d %d %d %d %d %d %d %d %d %d %d ", g->head.id, d.generated,
                       static_cast<int>(d.entries.size()), s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7]) &&
             Put_Name_Line(f, g->head.name);
        for (const auto& e : d.entries) ok = ok && Put(f, "%d %d %d %d\n", e[0], e[1], e[2], e[3]);
        // The group sizes stand in the order first, second, third although the rows do not: with
        // sizes 2, 3 and 1, rows 2 to 4 are written first, then 0 and 1, then 5.
        ok = ok && Put(f, "%d %d %d %d %d\n", d.a, d.b, d.setting9, d.setting10, d.c);
        // The second group first, then the first, then the third.
        ok = ok && Write_Rows(f, d.rows, d.a, d.b) && Write_Rows(f, d.rows, 0, d.a) &&
             Write_Rows(f, d.rows, d.a + d.b, d.c);
    }
    // A text block is written even for a check without a text, because the reader expects one
    // after each check from version 5 on.
    if (c.head.text)
        ok = ok && Write_Text_Block(f, std::string_view(*c.head.text)) == 0;
    else
        ok = ok && Write_Text_Block(f, std::nullopt) == 0;
    return ok;
}

// Running numbers for the whole block, not started again for each check. Checks and collectives
// have their own; extremisation and generation rules share one of the other two, and the start at
// 1000001 keeps the second series apart from the first.
struct Counters {
    int check = 1;
    int lkom = 1;
    int first = 1;
    int second = 1000001;
};

// One check of the block into the set; false fails the whole read.
bool Read_Check(std::FILE* f, int version, NchwCheckSet& set, const LoadModel* model, Counters& counters) {
    int v[9];
    if (!Scan_Decimal_Ints(f, v, 9)) return false;
    // The numbers of load collectives and extremisations size the check's
    // item table: a count out of range is a damaged block, not a request for
    // memory.
    if (!Count_Ok(v[3]) || !Count_Ok(v[4])) return false;
    std::string name;
    // The quote is only looked at and then put back, because the string reader needs it; a check
    // without a quoted name fails the read.
    if (Skip_Blanks(f) != static_cast<unsigned char>(QUOTE_OPEN)) return false;
    std::ungetc(static_cast<unsigned char>(QUOTE_OPEN), f);
    Read_Quoted_String(f, name);
    name = Trim_Trailing(name);
    // The switch is turned round and the counts become flags: on with 2 collectives, no
    // extremisation and 1 generation rule gives NCHW_HAS_LKOM and NCHW_HAS_GEN without NCHW_OFF.
    const int type_word = (v[2] ? 0 : NCHW_OFF) | (v[3] > 0 ? NCHW_HAS_LKOM : 0) | (v[4] > 0 ? NCHW_HAS_EXTR : 0) |
                          (v[5] > 0 ? NCHW_HAS_GEN : 0);
    if (!Append_CalcNchw(&set, Create_CalcNchw(type_word, v[0], counters.check++, name, v[1], nullptr))) return false;
    CalcNchw* c = set.checks.back().get();
    // Three lists of integers, each with its count in front, are read past and dropped; the writer
    // gives 0 for each.
    for (int k = 0; k < 3; ++k) {
        int n = 0;
        if (!Scan_Decimal_Int(f, n)) return false;
        if (n > 0 && !Count_Ok(n)) return false;
        for (int i = 0; i < n; ++i) {
            int dropped = 0;
            if (!Scan_Decimal_Int(f, dropped)) return false;
        }
    }
    int k = 0;
    if (!Scan_Decimal_Int(f, k) || !Count_Ok(k)) return false;
    int values[NCHW_MAX_OPTIONS] = {};
    for (int i = 0; i < k; ++i) {
        int x = 0;
        if (!Scan_Decimal_Int(f, x)) return false;
        // Values beyond the array are still read, so that the next record starts at the right
        // place, but they are not kept.
        if (i < NCHW_MAX_OPTIONS) values[i] = x;
    }
    NchwItemTable* t = Get_Nchw_Data(c);
    if (t && !t->ints.empty())
        Option_Values_To_Positions(c->object_kind, values, std::min(k, NCHW_MAX_OPTIONS), t->ints.data(),
                                   static_cast<int>(t->ints.size()));
    const auto hook = Nchw_Exchange_State().Nchw_Number_Hook;
    // Bit 0 of the hook's answer selects the first series; without a hook the second is used. The
    // reference makes the numbering go on in the next check.
    int& counter = (hook && (hook(c) & 1)) ? counters.first : counters.second;
    // Room for the items of collectives and rules is reserved together, as both lie in one table.
    if (t && t->store && !Reserve_NchwItems(t->store.get(), v[3] + v[4])) return false;
    for (int i = 0; i < v[3]; ++i) {
        int e[13];
        std::string rname;
        if (!Scan_Decimal_Ints(f, e, 13) || Read_Quoted_String(f, rname) < 0) return false;
        rname = Trim_Trailing(rname);
        if (t && t->store) {
            NchwItem* item = Put_NchwItem(t->store.get(), i);
            if (!item) return false;
            (*item)[0] = e[0];
            (*item)[1] = -1;
            for (int j = 0; j < 10; ++j) (*item)[static_cast<std::size_t>(2 + j)] = e[3 + j];
        }
        // The editor flag, bit 0x10000 and the kind of the entries follow from the stored values:
        // 1, 4 and 1 in their places give LKOM_EDITOR_FLAG, 0x10000 and TERM_LOAD_CASE.
        int tw = (e[2] == 1 ? LKOM_EDITOR_FLAG : 0) | (e[3] == 4 ? 0x10000 : 0) |
                 (e[5] == 1 ? TERM_LOAD_CASE : TERM_ACTION);
        CalcLkom* l = Add_New_CalcLkom(c, tw, e[0], counters.lkom++, rname);
        if (!l || !Count_Ok(e[1])) return false;
        for (int r = 0; r < e[1]; ++r) {
            int number = 0;
            double x[4];
            if (!Scan_Decimal_Int(f, number)) return false;
            for (double& y : x)
                if (!Scan_Float(f, y)) return false;
            HeadRecord* object = nullptr;
            int kind = TERM_LOAD_CASE;
            // A negative number names an imperfection load case whatever the collective's kind; a
            // positive one is looked up among load cases or actions as the collective's head line
            // says.
            if (number < 0) {
                object = Find_Lf_By_Id(model, IMPERFECTION_ID_BASE - number);
            } else if (e[5] == 1) {
                object = Find_Lf_By_Id(model, number);
            } else {
                object = Find_Einw_By_Id(model, number);
                kind = TERM_ACTION;
            }
            if (!object || !Add_CalcLkom_Entry(l, kind, object, x[3], x[2], x[1], x[0])) return false;
            // The bits add up over the entries, so one accidental or earthquake action is enough
            // to mark the collective.
            l->head.type_word |= Category_Bits(object);
        }
    }
    for (int i = 0; i < v[4]; ++i) {
        int e[12];
        std::string lname;
        if (!Scan_Decimal_Ints(f, e, 12) || Read_Quoted_String(f, lname) < 0) return false;
        lname = Trim_Trailing(lname);
        if (!Count_Ok(e[1])) return false;
        NchwItemPair* pairs = nullptr;
        // The same offset as in the writer: rule items start behind the items of all collectives
        // of this check.
        const int at = v[3] + i;
        if (t && t->store) {
            NchwItem* item = Put_NchwItem(t->store.get(), at);
            if (!item) return false;
            (*item)[0] = e[0];
            (*item)[1] = -1;
            for (int j = 0; j < 10; ++j) (*item)[static_cast<std::size_t>(2 + j)] = e[2 + j];
            // Places for all rows are taken at once, before the rows are read, and a rule without
            // rows takes none.
            if (e[1] > 0 && !(pairs = Put_NchwItem_Pairs(t->store.get(), at, e[1]))) return false;
        }
        CalcExtr* x = Add_New_CalcExtr(c, TERM_LOAD_CASE, e[0], counter++, lname);
        if (!x) return false;
        for (int r = 0; r < e[1]; ++r) {
            int number = 0, ref = 0;
            double a = 0, b = 0;
            if (!Scan_Decimal_Int(f, number) || !Scan_Decimal_Int(f, ref) || !Scan_Float(f, a) || !Scan_Float(f, b))
                return false;
            if (pairs) {
                // The pair list may have been placed anew by a later item.
                NchwItemPair* p = t->store->pairs.data() + (Get_NchwItem(t->store.get(), at)[1] + r);
                (*p)[0] = number;
                (*p)[1] = ref;
            }
            HeadRecord* object =
                Find_Lf_By_Id(model, number < 0 ? IMPERFECTION_ID_BASE - number : number);
            // An unknown load case fails the whole read. The two factors stand in the block in
            // reverse order of the arguments.
            if (!object || !Add_CalcExtr_Entry(x, TERM_LOAD_CASE, object, b, a)) return false;
            x->head.type_word |= Category_Bits(object);
        }
    }
    for (int i = 0; i < v[5]; ++i) {
        // Zero at the start, because a block of version 3 has no eighth setting and leaves the
        // last place unread.
        int e[11] = {};
        std::string gname;
        if (!Scan_Decimal_Ints(f, e, 10) || (version >= 4 && !Scan_Decimal_Int(f, e[10])) || Read_Quoted_String(f, gname) < 0)
            return false;
        gname = Trim_Trailing(gname);
        if (!Count_Ok(e[2])) return false;
        // The entries and the factor rows (the second group first) make the
        // rule; the settings the checks editor stored replace the ones its
        // source's bit words would give.
        LkomGenRuleSource src;
        src.entries.resize(static_cast<std::size_t>(e[2]));
        for (auto& entry : src.entries)
            if (!Scan_Decimal_Ints(f, entry.data(), 4)) return false;
        int tail[5];
        if (!Scan_Decimal_Ints(f, tail, 5)) return false;
        // Checked before the vectors are resized, so a damaged size does not lead to a huge
        // allocation.
        if (!Count_Ok(tail[0]) || !Count_Ok(tail[1]) || !Count_Ok(tail[4])) return false;
        src.setting9 = tail[2];
        src.setting10 = tail[3];
        auto read_rows = [&](std::vector<LkomGenRow>& rows, int n) {
            rows.resize(static_cast<std::size_t>(n));
            for (LkomGenRow& row : rows) {
                if (!Scan_Decimal_Int(f, row.number) || !Scan_Decimal_Int(f, row.flag)) return false;
                for (double& y : row.factor)
                    if (!Scan_Float(f, y)) return false;
            }
            return true;
        };
        // The block has the second group first, so it is read first; the vectors are kept apart
        // and Make_LkomGen_Rule joins them as first, second, third.
        if (!read_rows(src.rows_b, tail[1]) || !read_rows(src.rows_a, tail[0]) || !read_rows(src.rows_c, tail[4]))
            return false;
        CalcLkomGen* g = Add_LkomGen_Rule(c, 0, e[0], counter + 1, gname, &src);
        if (!g) return false;
        // Not null here, because a rule whose data cannot be reached is already refused while it
        // is made.
        LkomGenRuleData* d = Get_LkomGen_Rule_Data(g);
        d->generated = e[1];
        for (std::size_t j = 0; j < 8; ++j) d->settings[j] = e[3 + j];
        // The series moves on by what the type hook returns for this rule, not by a fixed one as
        // for an extremisation rule. The hook runs after the stored count and settings are in
        // place.
        counter += Run_NchwCheckSet_Type_Hook(g);
    }
    if (version >= 5) {
        auto text = Read_Text_Block(f);
        // A text that cannot be read leaves the check without one and does not fail the read.
        if (text) c->head.text = std::move(*text);
    }
    return true;
}

// Problems here do not fail the block: without the first line the function leaves everything as it
// was and returns.
void Read_Settings_Lines(std::FILE* f, int version, NchwCheckSet& set) {
    int snow = 0;
    if (!Scan_Word(f, "Snow:") || !Scan_Decimal_Int(f, snow)) return;
    int& options = Nchw_Edit_Options();
    options = Nad_Snow_Is_Above_1000m(snow) ? (options | 0x4) : (options & ~0x4);
    auto* p = dynamic_cast<NchwParam*>(set.data.get());
    if (p) {
        // Read into a copy, so that a line broken off halfway does not leave a mixture of old and
        // new values; on failure the defaults replace the whole record.
        NchwParam r = *p;
        bool ok = Scan_Word(f, "Para:") && Scan_Decimal_Int(f, r.steel_combination_rule) &&
                  Scan_Decimal_Int(f, r.gamma_g_pair) && Scan_Double(f, r.gamma_c) && Scan_Double(f, r.gamma_s) &&
                  Scan_Double(f, r.gamma_c_accidental) && Scan_Double(f, r.gamma_s_accidental) &&
                  Scan_Double(f, r.gamma_c_fatigue) && Scan_Double(f, r.gamma_s_fatigue) &&
                  Scan_Double(f, r.gamma_c_earthquake) && Scan_Double(f, r.gamma_s_earthquake);
        // Blocks of version 3 end after the first parameter line, so the timber values and limits
        // stay as the new set had them.
        if (ok && version > 3) {
            ok = Scan_Word(f, "Holz:") && Scan_Decimal_Int(f, r.service_class) &&
                 Scan_Decimal_Int(f, r.standard_gamma_m) && Scan_Decimal_Int(f, r.standard_kmod) &&
                 Scan_Decimal_Int(f, r.reserve) && Scan_Double(f, r.gamma_m) && Scan_Double(f, r.gamma_m_earthquake) &&
                 Scan_Double(f, r.gamma_m_accidental) && Scan_Double(f, r.kdef);
            for (double& k : r.kmod) ok = ok && Scan_Double(f, k);
            ok = ok && Scan_Word(f, "more:") && Scan_Decimal_Int(f, r.recommended_limits);
            for (double& l : r.limits) ok = ok && Scan_Double(f, l);
        }
        *p = ok ? r : NchwParam_Defaults;
        // The check set keeps a switch: a site not yet stated (−1) as the
        // program reads it, above 1000 m.
        p->snow_above_1000m = Nad_Snow_Is_Above_1000m(snow) ? 1 : 0;
    }
    // The automatic-rule switches have no place in the calculation side's
    // records: they stay the program-wide setting, so that a round trip
    // through this side keeps them.
    int rest = 0, dropped = 0;
    // The second number on the line is read past and not used.
    if (Scan_Word(f, "rest:") && Scan_Decimal_Int(f, rest)) {
        Nchw_Global_Settings().autoExtrRules = rest;
        Scan_Decimal_Int(f, dropped);
    }
}

void Write_Settings_Lines(std::FILE* f, const NchwCheckSet* set) {
    const auto* p = set ? dynamic_cast<const NchwParam*>(set->data.get()) : nullptr;
    if (!p) {
        // Without parameters the switch comes from the program-wide edit options, and the three
        // parameter lines are left out.
        Put(f, "Snow: %d\n", (Nchw_Edit_Options() & 0x4) ? 1 : 0);
    } else {
        Put(f, "Snow: %d\n", p->snow_above_1000m);
        Put(f, "Para: %d %d %.2f %.2f %.2f %.2f %.2f %.2f %.2f %.2f\n", p->steel_combination_rule, p->gamma_g_pair,
            p->gamma_c, p->gamma_s, p->gamma_c_accidental, p->gamma_s_accidental, p->gamma_c_fatigue,
            p->gamma_s_fatigue, p->gamma_c_earthquake, p->gamma_s_earthquake);
        // The line is left open, because the kmod values are added to it one by one.
        Put(f, "Holz: %d %d %d %d %.2f %.2f %.2f %.2f", p->service_class, p->standard_gamma_m, p->standard_kmod,
            p->reserve, p->gamma_m, p->gamma_m_earthquake, p->gamma_m_accidental, p->kdef);
        for (double k : p->kmod) Put(f, " %.2f", k);
        Put(f, "\n");
        // The limits are written without decimals, so fractions are rounded off in the block.
        Put(f, "more: %d %.0f %.0f %.0f %.0f %.0f %.0f\n", p->recommended_limits, p->limits[0], p->limits[1],
            p->limits[2], p->limits[3], p->limits[4], p->limits[5]);
    }
    Put(f, "rest: %d 0\n", Nchw_Global_Settings().autoExtrRules);
}

}  // namespace

int Write_Nchw_Block(std::FILE* f) { return Write_Nchw_Block_Of(f, Nchw_Check_Set().get()); }

// A null set is written as a block of no checks with its settings lines, not refused; only a null
// file is.
int Write_Nchw_Block_Of(std::FILE* f, const NchwCheckSet* set) {
    if (!f) return 0;
    int n = 0;
    if (set)
        for (const auto& c : set->checks) n += c ? 1 : 0;
    bool ok = Put(f, "\n%s %d\n%d\n", "NACHWEISE-2003", n, 5);
    if (set)
        for (const auto& c : set->checks)
            if (c) ok = Write_Check(f, *c) && ok;
    Write_Settings_Lines(f, set);
    return ok && !std::ferror(f) ? 1 : 0;
}

int Read_Nchw_Block(std::FILE* f) {
    auto set = Read_Nchw_Block_New(f, Einw_Action_List().get());
    if (!set) return 0;
    // Reached only after a complete read; a damaged block leaves the shared set as it was.
    Nchw_Check_Set() = std::move(set);
    return 1;
}

std::unique_ptr<NchwCheckSet> Read_Nchw_Block_New(std::FILE* f, const LoadModel* model) {
    if (!f) return nullptr;
    auto set = Create_NchwCheckSet();
    if (!set) return nullptr;
    int n = 0, version = 0;
    if (!Find_Keyword_Value("NACHWEISE-2003", f, &n) || !Scan_Decimal_Int(f, version)) return nullptr;
    // Versions 3 to 5 are understood; the steps that depend on the version are the eighth setting
    // and the timber lines from 4 on and the text from 5 on.
    if (version < 3 || version > 5 || !Count_Ok(n)) return nullptr;
    // A rule of kind 100 is not generated while its set is half read.
    Scoped_Override<int> quiet(LkomGen_Generation_Suppressed(), 1);
    Counters counters;
    for (int i = 0; i < n; ++i)
        if (!Read_Check(f, version, *set, model, counters)) return nullptr;
    Read_Settings_Lines(f, version, *set);
    return set;
}

int Write_Nachweise_Section(std::FILE* f) {
    const NchwCheckSet* set = Nchw_Check_Set().get();
    // Having no set is not an error: nothing is written and the section counts as done.
    if (!set) return 1;
    return Write_NchwCheckSet(f, set) ? 1 : 0;
}
