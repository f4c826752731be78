// Text form of the check set: the body of the section "Nachweise".

#include <cstdio>
#include <string>
#include <string_view>
#include <utility>

#include "platform/number_format.h"
#include "base/read_ranges.h"
#include "base/record_lines.h"
#include "base/textfile.h"
#include "combination/checkset.h"
#include "loads/scan.h"

namespace {

bool Ok(int printed) { return printed >= 0; }

// ---------------------------------------------------------------- writing

// The descriptor a payload is written with: the record's own, or while
// write hooks are in force the one their getter gives for the record's kind
// (none when that slot is empty).
const TypeOps* Write_Type(const TypeOps* own, TypeGetter NchwTypeHooks::*slot, int kind, bool& write_none) {
    write_none = false;
    const NchwTypeHooks* hooks = Combination_State().Nchw_Write_Type_Hooks;
    if (!hooks) return own;
    TypeGetter getter = hooks->*slot;
    if (!getter) {
        write_none = true;
        return nullptr;
    }
    return getter(kind);
}

bool Write_Payload(std::FILE* f, const LibRecord& owner, const TypeOps* own, TypeGetter NchwTypeHooks::*slot,
                   int kind, const TypePayload* data) {
    bool none = false;
    const TypeOps* type = Write_Type(own, slot, kind, none);
    if (none || !type || !type->write) return true;
    return type->write(f, owner, data, *type) != 0;
}

bool Write_Head_With_Options(std::FILE* f, const VURParamHead& head, bool with_options) {
    VURParamHead h = head;
    if (with_options)
        h.type_word |= LKOM_WITH_OPTIONS;
    else
        h.type_word &= ~LKOM_WITH_OPTIONS;
    return Write_VURParam_Head(f, h) != 0;
}

bool Valid_Term(int kind, const HeadRecord* object) {
    return object && (kind == TERM_ACTION || kind == TERM_LOAD_CASE);
}

// ---------------------------------------------------------------- reading

// More records of one kind than this in one file are damage.
constexpr int RECORDS_MAX = 100000;
// Partial and combination factors of a collective: not negative (a
// negative factor turns a load round) and not beyond any factor of the
// standards.
constexpr double FACTOR_MAX = 100;

// Resolves the id of a term against the load model; an id that resolves to
// nothing is reported with the check and collective it stood in.
HeadRecord* Resolve_Term(const LoadModel* model, int kind, int id, int check_id, int record_id) {
    HeadRecord* object = kind == TERM_ACTION ? static_cast<HeadRecord*>(Find_Einw_By_Id(model, id))
                                             : static_cast<HeadRecord*>(Find_Lf_By_Id(model, id));
    if (!object) {
        char text[160];
        std::snprintf(text, sizeof text, "Nachweis %d: Lastkollektiv %d: %s %d existiert nicht.", check_id, record_id,
                      kind == TERM_ACTION ? "Einwirkung" : "Lastfall", id);
        Report_Nchw_Read_Note(std::string("Fehler: ") + text);
        // A collective without one of its terms is another collective: the
        // check would be made on less load than the engineer gave.
        Note_Read_Refusal(text);
    }
    return object;
}

// ---------------------------------------------------------------- head lines

// The record a head line opens, by the bits of its type word: only a
// check's head announces the check's rule list, and a collective's flags
// (leading action only, generated, with options, design situation) stand
// only in the head of a collective or extremisation. All heads have the same
// fields, so a head line moved to the place of another record's head would
// be read without a field out of place and put its type, number and name
// into the wrong record: it is refused, naming its line, and the read stops
// there.
enum class HeadPlace { Set, MergedSet, Check, Collective };
constexpr int COLLECTIVE_BITS =
    LKOM_LEADING_ONLY | LKOM_EDITOR_FLAG | LKOM_GENERATED | LKOM_WITH_OPTIONS | LKOM_ACCIDENTAL | LKOM_EARTHQUAKE;

const char* Head_Kind_Of(int type_word) {
    if (type_word & NCHW_WITH_RULES) return "eines Nachweises";
    if (type_word & COLLECTIVE_BITS) return "eines Lastkollektivs";
    return nullptr;
}

// False (with the refusal noted) when the head does not belong at `place`;
// `rules` is the rule-list bit that the set's first check gave, or -1.
bool Head_Holds_To_Place(std::FILE* f, long at, const VURParamHead& head, HeadPlace place, int rules = -1) {
    const char* found = Head_Kind_Of(head.type_word);
    const char* wanted = place == HeadPlace::Set || place == HeadPlace::MergedSet ? "der Nachweisliste"
                         : place == HeadPlace::Check ? "eines Nachweises"
                                                     : "eines Lastkollektivs";
    bool fits = true;
    switch (place) {
        // The list's head is written as created: type word, number and
        // value 0 and no name. Another record's head (an action's, a load
        // case's) has a number or a name.
        case HeadPlace::Set:
            fits = head.type_word == 0 && head.id == 0 && head.value == 0 && head.name.empty();
            break;
        // The head of a section merged into the set is read and dropped.
        case HeadPlace::MergedSet: fits = (head.type_word & (NCHW_WITH_RULES | COLLECTIVE_BITS)) == 0; break;
        case HeadPlace::Check:
            fits = (head.type_word & COLLECTIVE_BITS) == 0 &&
                   (rules < 0 || ((head.type_word & NCHW_WITH_RULES) != 0) == (rules != 0));
            break;
        case HeadPlace::Collective: fits = (head.type_word & NCHW_WITH_RULES) == 0; break;
    }
    if (fits) return true;
    char text[200];
    const int line = Line_Of_Field(f, at);
    if (found && std::string_view(found) != wanted)
        std::snprintf(text, sizeof text, "Zeile %d: die Kopfzeile %s (0x%x) steht an der Stelle der Kopfzeile %s.", line,
                      found, static_cast<unsigned>(head.type_word), wanted);
    else if (place == HeadPlace::Set)
        std::snprintf(text, sizeof text,
                      "Zeile %d: die Kopfzeile (0x%x, Nummer %d) steht an der Stelle der Kopfzeile der Nachweisliste "
                      "(0x0, Nummer 0, ohne Namen).",
                      line, static_cast<unsigned>(head.type_word), head.id);
    else
        std::snprintf(text, sizeof text,
                      "Zeile %d: die Kopfzeile eines Nachweises (0x%x) passt nicht zu den Kopfzeilen der anderen "
                      "Nachweise.",
                      line, static_cast<unsigned>(head.type_word));
    Note_Read_Refusal(text);
    return false;
}

// The head of a record at `place`: read, and refused when it is another
// record's (see above).
bool Read_Head_At(std::FILE* f, VURParamHead& head, HeadPlace place, int rules = -1) {
    const long at = std::ftell(f);
    return Read_VURParam_Head(f, head) && Head_Holds_To_Place(f, at, head, place, rules);
}

// Head, option word (announced by the head) and parameter block (option
// bit 0) of a collective or extremisation.
bool Read_Head_And_Options(std::FILE* f, VURParamHead& head, VURParamData& params, int& options) {
    if (!Read_Head_At(f, head, HeadPlace::Collective)) return false;
    Resize_VURParam_Data(params, 10, 10, 0);
    options = 0;
    if (head.type_word & LKOM_WITH_OPTIONS) {
        if (!Scan_Decimal_Int(f, options)) return false;
        Record_End(f, 1);  // the option word stands alone on its line
    }
    return !(options & 1) || Read_VURParam_Data(f, 0, 0, 0, params, VURPARAM_SIZE_FROM_FILE);
}

std::unique_ptr<CalcLkom> Read_Lkom(std::FILE* f, const LoadModel* model, int check_id, int depth) {
    // Nesting deeper than any editor makes is damaged input.
    if (depth > 64) return nullptr;
    auto l = std::make_unique<CalcLkom>();
    int options = 0;
    if (!Read_Head_And_Options(f, l->head, l->params, options)) return nullptr;
    int n = 0;
    if (!Scan_Decimal_Int(f, n) || !Check_Read_Count("Anzahl der Einträge eines Lastkollektivs", n, RECORDS_MAX))
        return nullptr;
    Record_End(f, 1);
    // Each entry on two lines: kind and id, then its four factors.
    for (int i = 0; i < n; ++i) {
        int kind = 0, id = 0;
        double fs[4] = {0, 0, 0, 0};
        if (!Scan_Decimal_Int(f, kind) || !Scan_Decimal_Int(f, id)) return nullptr;
        Record_End(f, 2);
        for (double& v : fs)
            if (!Scan_Float(f, v) || !Check_Read_Range("Beiwert eines Lastkollektivs", v, 0, false, FACTOR_MAX, ""))
                return nullptr;
        Record_End(f, 4);
        if (!Check_Read_Code("Art eines Eintrags im Lastkollektiv", kind, {TERM_ACTION, TERM_LOAD_CASE})) return nullptr;
        HeadRecord* object = Resolve_Term(model, kind, id, check_id, l->head.id);
        if (!object) return nullptr;
        Add_CalcLkom_Entry(l.get(), kind, object, fs[0], fs[1], fs[2], fs[3]);
    }
    if (options & 2) {
        int parts = 0;
        if (!Scan_Decimal_Int(f, parts) || !Check_Read_Count("Anzahl der Teilkollektive", parts, RECORDS_MAX))
            return nullptr;
        Record_End(f, 1);
        for (int i = 0; i < parts; ++i) {
            auto part = Read_Lkom(f, model, check_id, depth + 1);
            if (!part) return nullptr;
            Append_CalcLkom_Part(l.get(), std::move(part));
        }
    }
    return l;
}

std::unique_ptr<CalcExtr> Read_Extr(std::FILE* f, const LoadModel* model, int check_id) {
    auto x = std::make_unique<CalcExtr>();
    int options = 0;
    if (!Read_Head_And_Options(f, x->head, x->params, options)) return nullptr;
    int n = 0;
    if (!Scan_Decimal_Int(f, n) || !Check_Read_Count("Anzahl der Einträge einer Extremierung", n, RECORDS_MAX))
        return nullptr;
    Record_End(f, 1);
    // Each entry on two lines: kind and id, then its two factors.
    for (int i = 0; i < n; ++i) {
        int kind = 0, id = 0;
        double f1 = 0, f2 = 0;
        if (!Scan_Decimal_Int(f, kind) || !Scan_Decimal_Int(f, id)) return nullptr;
        Record_End(f, 2);
        if (!Scan_Float(f, f1) || !Scan_Float(f, f2)) return nullptr;
        Record_End(f, 2);
        if (!Check_Read_Range("Beiwert einer Extremierung", f1, 0, false, FACTOR_MAX, "") ||
            !Check_Read_Range("Beiwert einer Extremierung", f2, 0, false, FACTOR_MAX, ""))
            return nullptr;
        if (!Check_Read_Code("Art eines Eintrags der Extremierung", kind, {TERM_ACTION, TERM_LOAD_CASE})) return nullptr;
        HeadRecord* object = Resolve_Term(model, kind, id, check_id, x->head.id);
        if (!object) return nullptr;
        Add_CalcExtr_Entry(x.get(), kind, object, f1, f2);
    }
    return x;
}

std::unique_ptr<CalcLkomGen> Read_Rule(std::FILE* f, const LoadModel* model, CalcNchw* check) {
    auto r = std::make_unique<CalcLkomGen>();
    r->owner_check = check;
    if (!Read_VURParam_Head(f, r->head)) return nullptr;
    r->generated = Create_CalcLkom(LKOM_GENERATED, r->head.id, r->head.value, r->head.name);
    if (!Scan_Decimal_Int(f, r->kind)) return nullptr;
    Record_End(f, 1);
    r->type = Find_Nchw_Rule_Type(r->kind);
    // A payload that cannot be read leaves the rest of the check unreadable:
    // the whole read fails here rather than misreading what follows.
    if (r->type && r->type->read && !r->type->read(f, *r, model, r->data)) return nullptr;
    return r;
}

// `rules`: whether the set's checks announce their rule lists, -1 until the
// first check tells it.
std::unique_ptr<CalcNchw> Read_Check(std::FILE* f, const LoadModel* model, int& rules) {
    auto c = std::make_unique<CalcNchw>();
    if (!Read_Head_At(f, c->head, HeadPlace::Check, rules) || !Scan_Decimal_Int(f, c->object_kind)) return nullptr;
    Record_End(f, 1);
    if (rules < 0) rules = (c->head.type_word & NCHW_WITH_RULES) ? 1 : 0;
    c->type = Find_Nchw_Check_Type(c->object_kind);
    if (c->type && c->type->read && !c->type->read(f, *c, model, c->data)) return nullptr;
    int n = 0;
    if (!Scan_Decimal_Int(f, n) || !Check_Read_Count("Anzahl der Lastkollektive", n, RECORDS_MAX)) return nullptr;
    Record_End(f, 1);
    for (int i = 0; i < n; ++i) {
        auto l = Read_Lkom(f, model, c->head.id, 0);
        if (!l) return nullptr;
        l->owner_check = c.get();
        c->lkoms.push_back(std::move(l));
    }
    if (!Scan_Decimal_Int(f, n) || !Check_Read_Count("Anzahl der Extremierungen", n, RECORDS_MAX)) return nullptr;
    Record_End(f, 1);
    for (int i = 0; i < n; ++i) {
        auto x = Read_Extr(f, model, c->head.id);
        if (!x) return nullptr;
        x->owner_check = c.get();
        c->extrs.push_back(std::move(x));
    }
    if (!(c->head.type_word & NCHW_WITH_RULES)) {  // an older file: no rules
        c->head.type_word |= NCHW_WITH_RULES;
        return c;
    }
    if (!Scan_Decimal_Int(f, n) || !Check_Read_Count("Anzahl der Generierungsregeln", n, RECORDS_MAX)) return nullptr;
    Record_End(f, 1);
    for (int i = 0; i < n; ++i) {
        auto r = Read_Rule(f, model, c.get());
        if (!r) return nullptr;
        c->gens.push_back(std::move(r));
    }
    return c;
}

// The counts line: the number of checks and, in newer files, the data kind.
bool Read_Counts_Line(std::FILE* f, int& checks, bool& has_kind, int& kind) {
    if (!Scan_Decimal_Int(f, checks) || !Check_Read_Count("Anzahl der Nachweise", checks, RECORDS_MAX)) return false;
    int rest[1] = {0};
    const int found = Read_Line_Ints(f, rest);
    has_kind = found > 0;
    kind = rest[0];
    // The line was read whole, the data kind by a line parser: the watch
    // checks that it is a whole number. This program writes both fields;
    // files of older formats have the count alone.
    Record_End(f, 2, 1);
    return true;
}

// Reads `n` checks; all or nothing.
// The checks of one set either all announce their rule lists (the current
// format) or none does (an older one).
bool Read_Checks(std::FILE* f, const LoadModel* model, int n, OwnedList<CalcNchw>& out) {
    int rules = -1;
    for (int i = 0; i < n; ++i) {
        auto c = f ? Read_Check(f, model, rules) : nullptr;
        if (!c) return false;
        out.push_back(std::move(c));
    }
    return true;
}

}  // namespace

// ---------------------------------------------------------------- writers

int Write_CalcLkom(std::FILE* f, const CalcLkom& l) {
    const int s = static_cast<int>(l.parts.size());
    const bool v = VURParam_Data_Has_Values(l.params) != 0;
    const int options = (v ? 1 : 0) | (s > 0 ? 2 : 0);
    if (!Write_Head_With_Options(f, l.head, options != 0)) return 0;
    if (options && !Ok(Num_Fprintf(f, "%d\n", options))) return 0;
    if ((options & 1) && !Write_VURParam_Data(f, l.params)) return 0;
    if (!Ok(Num_Fprintf(f, "%d\n", static_cast<int>(l.entries.size())))) return 0;
    for (auto& e : l.entries) {
        if (!e || !Valid_Term(e->kind, e->object)) return 0;
        if (!Ok(Num_Fprintf(f, "%d %d\n%f %f %f %f\n", e->kind, e->object->head.id, e->f1, e->f2, e->f3, e->f4)))
            return 0;
    }
    if (options & 2) {
        if (!Ok(Num_Fprintf(f, "%d\n", s))) return 0;
        for (auto& p : l.parts)
            if (!p || !Write_CalcLkom(f, *p)) return 0;
    }
    return 1;
}

int Write_CalcExtr(std::FILE* f, const CalcExtr& x) {
    const bool v = VURParam_Data_Has_Values(x.params) != 0;
    if (!Write_Head_With_Options(f, x.head, v)) return 0;
    if (v && (!Ok(Num_Fprintf(f, "%d\n", 1)) || !Write_VURParam_Data(f, x.params))) return 0;
    if (!Ok(Num_Fprintf(f, "%d\n", static_cast<int>(x.entries.size())))) return 0;
    for (auto& e : x.entries) {
        if (!e || !Valid_Term(e->kind, e->object)) return 0;
        if (!Ok(Num_Fprintf(f, "%d %d\n%f %f\n", e->kind, e->object->head.id, e->f1, e->f2))) return 0;
    }
    return 1;
}

int Write_CalcLkomGen(std::FILE* f, const CalcLkomGen& r) {
    if (!Write_VURParam_Head(f, r.head) || !Ok(Num_Fprintf(f, "%d\n", r.kind))) return 0;
    return Write_Payload(f, r, r.type, &NchwTypeHooks::rule, r.kind, r.data.get()) ? 1 : 0;
}

int Write_CalcNchw(std::FILE* f, const CalcNchw& c) {
    // The rule list is always written, so the head always announces it.
    VURParamHead head = c.head;
    head.type_word |= NCHW_WITH_RULES;
    if (!Write_VURParam_Head(f, head) || !Ok(Num_Fprintf(f, "%d\n", c.object_kind))) return 0;
    if (!Write_Payload(f, c, c.type, &NchwTypeHooks::check, c.object_kind, c.data.get())) return 0;
    if (!Ok(Num_Fprintf(f, "%d\n", static_cast<int>(c.lkoms.size())))) return 0;
    for (auto& l : c.lkoms)
        if (!l || !Write_CalcLkom(f, *l)) return 0;
    if (!Ok(Num_Fprintf(f, "%d\n", static_cast<int>(c.extrs.size())))) return 0;
    for (auto& x : c.extrs)
        if (!x || !Write_CalcExtr(f, *x)) return 0;
    if (!Ok(Num_Fprintf(f, "%d\n", static_cast<int>(c.gens.size())))) return 0;
    for (auto& r : c.gens)
        if (!r || !Write_CalcLkomGen(f, *r)) return 0;
    return 1;
}

int Write_NchwCheckSet(std::FILE* f, const NchwCheckSet* set) {
    if (!f || !set) return 0;
    if (!Ok(Num_Fprintf(f, "%d %d\n", static_cast<int>(set->checks.size()), set->data_kind))) return 0;
    if (!Write_VURParam_Head(f, set->head)) return 0;
    if (!Write_Payload(f, *set, set->type, &NchwTypeHooks::set, set->data_kind, set->data.get())) return 0;
    for (auto& c : set->checks)
        if (!c || !Write_CalcNchw(f, *c)) return 0;
    return std::ferror(f) ? 0 : 1;
}

int Write_NchwCheckSet_With_Hooks(std::FILE* f, const NchwCheckSet* set, const NchwTypeHooks* write_hooks) {
    Scoped_Override in_force(Combination_State().Nchw_Write_Type_Hooks, write_hooks, write_hooks != nullptr);
    return Write_NchwCheckSet(f, set);
}

// ---------------------------------------------------------------- readers

std::unique_ptr<CalcLkom> Read_CalcLkom(std::FILE* f, const LoadModel* model) {
    return f ? Read_Lkom(f, model, 0, 0) : nullptr;
}
std::unique_ptr<CalcExtr> Read_CalcExtr(std::FILE* f, const LoadModel* model) {
    return f ? Read_Extr(f, model, 0) : nullptr;
}
std::unique_ptr<CalcLkomGen> Read_CalcLkomGen(std::FILE* f, const LoadModel* model) {
    return f ? Read_Rule(f, model, nullptr) : nullptr;
}
std::unique_ptr<CalcNchw> Read_CalcNchw(std::FILE* f, const LoadModel* model) {
    int rules = -1;
    return f ? Read_Check(f, model, rules) : nullptr;
}

std::unique_ptr<NchwCheckSet> Read_NchwCheckSet(std::FILE* f, const LoadModel* model) {
    if (!f) return nullptr;
    int n = 0, kind = 0;
    bool has_kind = false;
    if (!Read_Counts_Line(f, n, has_kind, kind)) return nullptr;
    auto set = std::make_unique<NchwCheckSet>();
    if (has_kind) {
        if (!Read_Head_At(f, set->head, HeadPlace::Set)) return nullptr;
        set->data_kind = kind;
        set->type = Find_Nchw_Set_Type(kind);
        if (set->type && set->type->read) {
            PayloadPtr data;
            if (!set->type->read(f, *set, model, data)) return nullptr;
            set->data = std::move(data);
        }
    } else {
        set->type = Find_Nchw_Set_Type(0);
        if (set->type && set->type->create) {
            const TypeOps* type = set->type;
            set->data = type->create(*set);
        }
    }
    if (!Read_Checks(f, model, n, set->checks)) return nullptr;
    return set;
}

std::unique_ptr<NchwCheckSet> Read_NchwCheckSet_With_Hooks(std::FILE* f, const LoadModel* model,
                                                           const NchwTypeHooks* hooks) {
    Scoped_Override in_force(Combination_State().Nchw_Type_Hooks, hooks, hooks != nullptr);
    return Read_NchwCheckSet(f, model);
}

int Read_NchwCheckSet_All(std::FILE* f, const LoadModel* model, std::unique_ptr<NchwCheckSet>& set) {
    if (!set) {
        set = Read_NchwCheckSet(f, model);
        return set ? 1 : 0;
    }
    if (!f) return 0;
    int n = 0, kind = 0;
    bool has_kind = false;
    if (!Read_Counts_Line(f, n, has_kind, kind)) return 0;
    if (has_kind) {
        // Head and payload of the merged section are read and dropped; the
        // set keeps its own.
        NchwCheckSet scratch;
        if (!Read_Head_At(f, scratch.head, HeadPlace::MergedSet)) return 0;
        scratch.data_kind = kind;
        const TypeOps* type = Find_Nchw_Set_Type(kind);
        PayloadPtr data;
        if (type && type->read && !type->read(f, scratch, model, data)) return 0;
        Free_Payload(type, std::move(data));
    }
    OwnedList<CalcNchw> read;
    if (!Read_Checks(f, model, n, read)) return 0;  // the set stays as it was
    for (auto& c : read) set->checks.push_back(std::move(c));
    return 1;
}
