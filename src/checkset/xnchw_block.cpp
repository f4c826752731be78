// The checks exchange blocks on the editor's side.

#include "checkset/xnchw_block.h"

#include <algorithm>

#include "base/textfile.h"
#include "checkset/nchw_hooks.h"
#include "checkset/nchw_model.h"
#include "checkset/nchw_settings.h"
#include "checkset/nchw_util.h"
#include "checkset/text_scan.h"
#include "nad/nad_apply_ec0.h"
#include "platform/codepage.h"
#include "platform/messages.h"

// ---------------------------------------------------------------- generator settings

NchwGeneratorState& Nchw_Generator_State() {
    // One instance for the program, created on the first call. Save_XNchw_State copies its values
    // out and Restore_XNchw_State puts them back.
    static NchwGeneratorState state;
    return state;
}

LkomLimits& Lkom_Limits() { return Nchw_Generator_State().limits; }

// Keeps d <= c <= b by lowering the later value, and lifts a positive a to at least d. The order
// of the steps matters, as each uses the result of the one before. Example: (5, 100, 200, 50)
// gives b 100, c 100, d 50 and a 50. A zero or negative a is kept as it is.
void Set_Lkom_Limits(int a, int b, int c, int d) {
    LkomLimits& l = Lkom_Limits();
    l.max_generated = b;
    l.middle_limit = std::min(c, b);
    l.max_immediate = std::min(d, l.middle_limit);
    l.max_stored_rule = a <= 0 ? a : std::max(a, l.max_immediate);
}
// Gives the limits in the argument order of Set_Lkom_Limits, as corrected there; setting them
// again changes nothing. Null pointers are skipped.
void Get_Lkom_Limits(int* a, int* b, int* c, int* d) {
    const LkomLimits& l = Lkom_Limits();
    if (a) *a = l.max_stored_rule;
    if (b) *b = l.max_generated;
    if (c) *c = l.middle_limit;
    if (d) *d = l.max_immediate;
}
void Set_Gen_Rule_Defaults(int a, int b, int c, int d, int e) {
    NchwGeneratorState& g = Nchw_Generator_State();
    g.default_without_imperf = a;
    g.default_several_imperf = b;
    g.default_both_signs = c;
    g.default_lead_unfav = d;
    g.default_main_combs = e;
}
void Get_Gen_Rule_Defaults(int* a, int* b, int* c, int* d, int* e) {
    const NchwGeneratorState& g = Nchw_Generator_State();
    // The order of the values must match that of the pointers below and the arguments of
    // Set_Gen_Rule_Defaults. A null pointer skips its value.
    const int values[5] = {g.default_without_imperf, g.default_several_imperf, g.default_both_signs,
                           g.default_lead_unfav, g.default_main_combs};
    int* out[5] = {a, b, c, d, e};
    for (std::size_t i = 0; i < 5; ++i)
        if (out[i]) *out[i] = values[i];
}

namespace {

// A name is one line of the editor's tree: line breaks inside its quotes
// (only a damaged block has them) become blanks, so that the name is kept
// and written back as it was read. The writer drops a carriage return before
// a line feed, and a name padded to its field before that would come back
// with another length each time it is saved.
void One_Line(std::string& name) { std::replace_if(name.begin(), name.end(), [](char c) { return c == '\r' || c == '\n'; }, ' '); }

// The names of the block. The editor's fields are narrower (a check's 50
// bytes, a rule's 30): a longer name is shown cut there and kept whole by the
// calculation side where it was not changed (Keep_Whole_Names). What the
// block cannot carry whole is refused: a name longer than the editor reads
// (QUOTED_LINE_MAX), or than the calculation side reads back
// (QUOTED_STRING_MAX), and a name whose closing quote is missing.
constexpr const char* CHECK_NAME = "Name des Nachweises";
// Both texts serve only to say in a refusal which kind of name was meant.
constexpr const char* RULE_NAME = "Name der Regel";

// «text» whole: quote bytes replaced, never cut. False, with the refusal
// noted, for a text longer than `limit`.
bool Write_Whole(std::FILE* f, const std::string& text, std::size_t limit, const char* what) {
    // The limit is checked on the text as it will be written, after the quote bytes are replaced.
    // A refused text leaves nothing in the file, not even its quotes.
    const std::string quotable = Quotable_Text(text, -1);
    if (quotable.size() > limit) {
        Note_Write_Refusal(Too_Long_Text(what, limit, quotable));
        return false;
    }
    return Write_Delimited_String(f, quotable, QUOTE_OPEN, QUOTE_CLOSE) == 0;
}

bool Write_Name(std::FILE* f, const std::string& name, std::size_t limit, const char* what) {
    // A refused name gets no line end either, so the record in the file is unusable and the caller
    // has to give up the block.
    return Write_Whole(f, name, limit, what) && Put(f, "\n");
}

// A name of at most `limit` bytes: Ok, Missing (no quote follows), or a
// refusal (too long, or the data end inside it).
QuotedField Read_Name(std::FILE* f, std::string& name, std::size_t limit, const char* what) {
    const QuotedField q = Read_Quoted_Field(f, name, limit, what);
    if (q == QuotedField::Ok) One_Line(name);
    return q;
}

// Tells a name that must stop the whole import from one that is merely absent. Missing is no
// refusal: the reader then only ends the list it is in.
bool Refusal(QuotedField q) { return q == QuotedField::TooLong || q == QuotedField::Unclosed; }

// The file names and the keys of the state block.
constexpr std::size_t STATE_PATH_MAX = 259;
constexpr std::size_t STATE_KEY_MAX = 49;

// An unset list and an empty one are both written as count 0, and Read_Check_Group leaves the list
// unset for 0. The difference is lost on the way through a file.
bool Write_Object_List(std::FILE* f, const NchwObjectList& list) {
    if (!list || list->empty()) return Put(f, "     0\n");
    bool ok = Put(f, "%6d", static_cast<int>(list->size()));
    for (std::size_t i = 0; i < list->size(); ++i) {
        // Starts a new line after each 30 numbers: 65 entries give lines of 30, 30 and 5. The
        // count stands only on the first.
        if (i > 0 && i % 30 == 0) ok = ok && Put(f, "\n      ");
        ok = ok && Put(f, " %d", (*list)[i]);
    }
    return ok && Put(f, "\n");
}

// The order of the fields is the one Read_Factor_Rows expects. Factors are written with six
// decimals, so finer digits are lost.
bool Write_Factor_Rows(std::FILE* f, const std::vector<GenRuleFactorRow>& rows) {
    bool ok = true;
    for (const auto& r : rows)
        ok = ok && Put(f, " %d %d %f %f %f %f\n", r.number, r.valid, r.psi_dom, r.psi_sub, r.gamma_sup, r.gamma_inf);
    return ok;
}

// On failure the rows read so far stay in the vector; Read_Generation_Rule clears them. The caller
// checks n before the call.
bool Read_Factor_Rows(std::FILE* f, std::vector<GenRuleFactorRow>& rows, int n) {
    rows.clear();
    for (int i = 0; i < n; ++i) {
        GenRuleFactorRow r;
        if (!Scan_Decimal_Int(f, r.number) || !Scan_Decimal_Int(f, r.valid) || !Scan_Double(f, r.psi_dom) ||
            !Scan_Double(f, r.psi_sub) || !Scan_Double(f, r.gamma_sup) || !Scan_Double(f, r.gamma_inf))
            return false;
        rows.push_back(r);
    }
    return true;
}

// A negative value in a rule means not stated and is taken from the check's type; zero is a real
// value and stays. The standard kind of check comes from the type's only kind. Without a type
// nothing is filled, and such a check is removed after reading.
void Fill_Type_Defaults(const NchwType* t, int& rule, int& std_rule, int& check_kind, int& std_check_kind,
                        int& combination, int& std_combination) {
    if (!t) return;
    if (rule < 0) rule = t->rule;
    if (std_rule < 0) std_rule = t->stdRule;
    if (check_kind < 0) check_kind = t->checkKind;
    if (std_check_kind < 0) std_check_kind = t->checkKind;
    if (combination < 0) combination = t->combination;
    if (std_combination < 0) std_combination = t->stdCombination;
}

// Only warns. The caller goes on to read the newer block by the rules of version 5.
void Version_Warning() {
    Init_Message();
    Set_Message_Title("Warnung");
    Fill_Message("Die das System beschreibende Datei wurde mit");
    Fill_Message(Cp850("einer jüngeren Version des Eingabemoduls erzeugt."));
    Fill_Message("Der Versuch, die Struktur der definierten");
    Fill_Message("Nachweise einzulesen, kann hierbei fehlschlagen!");
    Draw_Message();
}

// Looks for the keywords in the order Write_XNchw_Block writes them. Numbers are first read into
// locals, so a broken line does not leave half of a group changed where the values belong
// together. Apart from the snow and the "rest:" values, a missing line leaves the settings as they
// were.
void Read_Global_Lines(std::FILE* f) {
    NchwGlobalSettings& g = Nchw_Global_Settings();
    // A negative value is a site not yet stated (−1), which the program reads
    // as above 1000 m; no line at all is a block of a version before the
    // option: up to 1000 m.
    int snow = 0;
    if (Scan_Word(f, "Snow:") && Scan_Decimal_Int(f, snow))
        Snow_Above_1000m() = snow < 0 ? -1 : snow;
    else
        Snow_Above_1000m() = 0;
    if (Scan_Word(f, "Para:")) {
        int a = 0, b = 0;
        double d[6];
        // The two choices and six factors are taken together or not at all.
        if (Scan_Decimal_Int(f, a) && Scan_Decimal_Int(f, b) && Scan_Double(f, d[0]) && Scan_Double(f, d[1]) &&
            Scan_Double(f, d[2]) && Scan_Double(f, d[3]) && Scan_Double(f, d[4]) && Scan_Double(f, d[5])) {
            g.din18800Combination = a;
            g.gammaGChoice = b;
            g.gammaCPersistent = d[0];
            g.gammaSPersistent = d[1];
            g.gammaCAccidental = d[2];
            g.gammaSAccidental = d[3];
            g.gammaCFatigue = d[4];
            g.gammaSFatigue = d[5];
            double c = 0, s = 0;
            // The last pair may be absent. It then gets 1.5 and 1.15, not the values of the checks
            // loaded before.
            if (Scan_Double(f, c) && Scan_Double(f, s)) {
                g.gammaCSeismic = c;
                g.gammaSSeismic = s;
            } else {
                g.gammaCSeismic = 1.5;
                g.gammaSSeismic = 1.15;
            }
        }
    }
    if (Scan_Word(f, "Holz:")) {
        int v[4];
        if (Scan_Decimal_Ints(f, v, 4)) {
            g.serviceClass = v[0];
            g.gammaMStandard = v[1];
            g.kmodStandard = v[2];
            g.timberReserved = v[3];
            double d[9];
            // The line may end early, and what was read counts. With n = 6 the first four settings
            // and kmod[0] and kmod[1] are set, and the other kmod values stay. Nine is the four
            // single values plus five kmod values.
            int n = 0;
            while (n < 9 && Scan_Double(f, d[n])) ++n;
            if (n > 0) g.gammaMPersistent = d[0];
            if (n > 1) g.gammaMSeismic = d[1];
            if (n > 2) g.gammaMAccidental = d[2];
            if (n > 3) g.kdef = d[3];
            for (int i = 4; i < n; ++i) g.kmod[static_cast<std::size_t>(i - 4)] = d[i];
        }
    }
    if (Scan_Word(f, "more:")) {
        int v = 0;
        if (Scan_Decimal_Int(f, v)) {
            g.deflectionStandard = v;
            // The order of the pointers is the order in the file. Reading stops at the first
            // missing number, and the limits after it keep their values.
            double* limits[6] = {&g.limitQInstSpan,     &g.limitQInstCantilever,     &g.limitFinMinusGSpan,
                                 &g.limitFinMinusGCantilever, &g.limitFinMinusW0Span, &g.limitFinMinusW0Cantilever};
            for (double* l : limits) {
                double x = 0;
                if (!Scan_Double(f, x)) break;
                *l = x;
            }
        }
    }
    int rest = 0, dropped = 0;
    if (Scan_Word(f, "rest:") && Scan_Decimal_Int(f, rest)) {
        g.autoExtrRules = rest;
        // The second number is written as 0 and has no setting; it is read only to get past it.
        Scan_Decimal_Int(f, dropped);
    } else {
        g.autoExtrRules = 0;
    }
}

// Reads one check group; false ends the block (the checks read so far stay).
// `globals` tells whether the settings lines are still to be read; `refused`
// is set for a name or comment that cannot be kept whole.
bool Read_Check_Group(std::FILE* f, int version, bool& globals, bool& refused) {
    int v[9] = {};
    // The head holds number, type, active flag, the counts of the three rule lists and three
    // object modes. Version 1 has no third count, so it is one number shorter and is spread into
    // the layout of the later versions.
    const int n = version == 1 ? 8 : 9;
    int line[9];
    if (!Scan_Decimal_Ints(f, line, n)) return false;
    if (version == 1) {
        // no count of generation rules
        v[0] = line[0], v[1] = line[1], v[2] = line[2], v[3] = line[3], v[4] = line[4], v[5] = 0;
        v[6] = line[5], v[7] = line[6], v[8] = line[7];
    } else {
        std::copy(line, line + 9, v);
    }
    std::string name;
    if (const QuotedField q = Read_Name(f, name, QUOTED_LINE_MAX, CHECK_NAME); q != QuotedField::Ok) {
        refused = Refusal(q);
        globals = !refused;  // no opening quote: stop reading checks, go on with the settings
        return false;
    }
    // Created only once the name is read, so a missing name leaves no empty check behind. From
    // here on the check is in the model, and a later false keeps it with what was read so far.
    Nchw* c = New_Nchw();
    c->number = v[0];
    c->active = v[2];
    c->objectMode = {v[6], v[7], v[8]};
    // Null for a number the definitions do not know. The rest of the group is still read, since
    // the next check starts behind it.
    c->type = Find_Nchw_Type(v[1]);
    c->name = Pad_Name(name, NCHW_NAME_WIDTH);
    c->treeState = 2;
    if (c->type)
        for (std::size_t i = 0; i < NCHW_MAX_OPTIONS; ++i) c->optionValue[i] = c->type->option[i].defaultValue;
    // The defaults set above are overwritten option by option further down; options the file does
    // not state keep them. Here the object lists come first, one count and its numbers for each
    // kind.
    for (auto& list : c->objectList) {
        int count = 0;
        if (!Scan_Decimal_Int(f, count)) return false;
        if (count <= 0) continue;
        // A count from the file is checked before it drives a loop, so a damaged number cannot
        // fill the memory.
        if (!Count_Ok(count)) return false;
        std::vector<int> ids;
        for (int i = 0; i < count; ++i) {
            int id = 0;
            if (!Scan_Decimal_Int(f, id)) return false;
            ids.push_back(id);
        }
        list = std::move(ids);
    }
    int options = 0;
    if (!Scan_Decimal_Int(f, options) || !Count_Ok(options)) return false;
    for (int i = 0; i < options; ++i) {
        int x = 0;
        if (!Scan_Decimal_Int(f, x)) return false;
        // Options beyond the array are read and dropped, which keeps the reading position right
        // for the rules that follow.
        if (i < NCHW_MAX_OPTIONS) c->optionValue[static_cast<std::size_t>(i)] = x;
    }
    const NchwType* t = c->type;
    bool list_ok = true;
    // One record is a head of 13 numbers, a name, and e[1] rows. A head that cannot be read or a
    // name without a quote ends this list only, and reading goes on with the next list. A name
    // that cannot be kept whole ends the block.
    for (int k = 0; list_ok && k < v[3]; ++k) {
        int e[13];
        std::string rname;
        if (!Scan_Decimal_Ints(f, e, 13)) {
            list_ok = false;
            break;
        }
        if (const QuotedField q = Read_Name(f, rname, QUOTED_LINE_MAX, RULE_NAME); q != QuotedField::Ok) {
            // The assignment is meant: it sets the caller's flag and tests it at once. For a
            // missing name the flag stays false.
            if ((refused = Refusal(q))) return false;
            list_ok = false;
            break;
        }
        NchwExtr* r = New_Nchw_Extr(c);
        r->number = e[0];
        r->kind = e[2];
        r->rule = e[3];
        r->stdRule = e[4];
        r->basis = e[5];
        r->stdBasis = e[6];
        r->checkKind = e[7];
        r->stdCheckKind = e[8];
        r->combination = e[9];
        r->stdCombination = e[10];
        r->extra = {e[11], e[12]};
        // Has to follow the copying above, as it replaces the negative values just taken from the
        // head.
        Fill_Type_Defaults(t, r->rule, r->stdRule, r->checkKind, r->stdCheckKind, r->combination, r->stdCombination);
        r->name = Pad_Name(rname, NCHW_RULE_NAME_WIDTH);
        // A bad row count ends the block, but the rule made above stays in the check with no rows.
        if (!Count_Ok(e[1])) return false;
        for (int i = 0; i < e[1]; ++i) {
            NchwExtrRow row;
            if (!Scan_Decimal_Int(f, row.number) || !Scan_Double(f, row.psiDom) || !Scan_Double(f, row.psiSub) ||
                !Scan_Double(f, row.gammaSup) || !Scan_Double(f, row.gammaInf)) {
                // A rule with only some of its rows would calculate something else than was saved,
                // so it is emptied.
                r->rows.clear();
                return false;
            }
            r->rows.push_back(row);
        }
    }
    // As the list before, but with 12 numbers: these records have no kind, so the fields after the
    // row count stand one place earlier.
    for (int k = 0; k < v[4]; ++k) {
        int e[12];
        std::string lname;
        if (!Scan_Decimal_Ints(f, e, 12)) break;
        if (const QuotedField q = Read_Name(f, lname, QUOTED_LINE_MAX, RULE_NAME); q != QuotedField::Ok) {
            if ((refused = Refusal(q))) return false;
            break;
        }
        NchwLkom* l = New_Nchw_Lkom(c);
        l->number = e[0];
        l->rule = e[2];
        l->stdRule = e[3];
        l->basis = e[4];
        l->stdBasis = e[5];
        l->checkKind = e[6];
        l->stdCheckKind = e[7];
        l->combination = e[8];
        l->stdCombination = e[9];
        l->extra = {e[10], e[11]};
        Fill_Type_Defaults(t, l->rule, l->stdRule, l->checkKind, l->stdCheckKind, l->combination, l->stdCombination);
        l->name = Pad_Name(lname, NCHW_RULE_NAME_WIDTH);
        if (!Count_Ok(e[1])) return false;
        for (int i = 0; i < e[1]; ++i) {
            NchwLkomRow row;
            if (!Scan_Decimal_Int(f, row.number) || !Scan_Decimal_Int(f, row.refKind) || !Scan_Double(f, row.psi) ||
                !Scan_Double(f, row.gamma)) {
                l->rows.clear();
                return false;
            }
            // The product is not in the file and is rebuilt here, so it has to follow both reads:
            // psi 0.7 and gamma 1.5 give 1.05.
            row.factor = row.psi * row.gamma;
            l->rows.push_back(row);
        }
    }
    for (int k = 0; k < v[5]; ++k) {
        int e[11] = {};
        std::string gname;
        // Ten numbers up to version 3 and an eleventh from version 4 on. For older blocks e[10]
        // keeps the 0 of its initialiser, and so does main_combs.
        if (!Scan_Decimal_Ints(f, e, 10) || (version >= 4 && !Scan_Decimal_Int(f, e[10]))) break;
        if (const QuotedField q = Read_Name(f, gname, QUOTED_LINE_MAX, RULE_NAME); q != QuotedField::Ok) {
            if ((refused = Refusal(q))) return false;
            break;
        }
        NchwLkomGenRule* g = New_Lkom_Gen_Rule(c);
        g->number = e[0];
        g->n_collectives = e[1];
        g->superpos_rule = e[3];
        g->comb_type = e[4];
        g->comb_variant = e[5];
        g->without_imperf = e[6];
        g->several_imperf = e[7];
        g->imperf_both_signs = e[8];
        g->lead_unfav = e[9];
        g->main_combs = e[10];
        g->name = Pad_Name(gname, NCHW_RULE_NAME_WIDTH);
        // e[2] is the number of entries. It is not stored, as the entries themselves give it when
        // written.
        if (!Count_Ok(e[2])) return false;
        for (int i = 0; i < e[2]; ++i) {
            GenRuleEntry entry;
            if (!Scan_Decimal_Int(f, entry.kind) || !Scan_Decimal_Int(f, entry.number) ||
                !Scan_Decimal_Int(f, entry.mode) || !Scan_Decimal_Int(f, entry.grouping)) {
                g->entries.clear();
                return false;
            }
            g->entries.push_back(entry);
        }
        // Factor rows follow from version 3 on. Anything but 5 means their head or a row could not
        // be read, and the position in the file is then no longer known.
        if (version >= 3 && Read_Generation_Rule(f, *g) != 5) return false;
    }
    if (version >= 5) {
        // A comment longer than a text block holds is refused, not dropped.
        bool too_long = false;
        auto text = Read_Text_Block(f, &too_long);
        if (too_long) {
            refused = true;
            return false;
        }
        // Without a text the comment stays unset, which the writer again stores as an empty place
        // in the record.
        if (text) c->comment = std::move(*text);
    }
    // Only here, at the end of the record, may a check of unknown type go: the code above still
    // writes into it. The result is true, so the checks behind it are read.
    if (!c->type) Delete_Nchw(c);
    (void)list_ok;
    return true;
}

}  // namespace

// The head states the lf count before the einw count, while the rows follow in the order einw, lf,
// imperf. Read_Generation_Rule relies on exactly this order. Returns 1, or 0 once a write fails.
int Write_Generation_Rule(std::FILE* f, const NchwLkomGenRule& rule) {
    bool ok = Put(f, "%d %d %d %d %d\n", rule.n_lf_rows(), rule.n_einw_rows(), rule.factor_mode, rule.factor_option,
                  rule.n_imperf_rows());
    ok = ok && Write_Factor_Rows(f, rule.einw_rows) && Write_Factor_Rows(f, rule.lf_rows) &&
         Write_Factor_Rows(f, rule.imperf_rows);
    return ok ? 1 : 0;
}

// Returns 5 when the whole record was read. A smaller result is a failure: the count of head
// numbers found if the head is short, or 0 for a bad count or row. The rule then has no rows.
int Read_Generation_Rule(std::FILE* f, NchwLkomGenRule& rule) {
    // No rows and standard factors until the head says otherwise.
    rule.lf_rows.clear();
    rule.einw_rows.clear();
    rule.imperf_rows.clear();
    rule.factor_mode = 1;
    rule.factor_option = 1;
    int head[5] = {0, 0, 1, 1, 0};  // n_lf_rows, n_einw_rows, factor_mode, factor_option, n_imperf_rows
    int read = 0;
    while (read < 5 && Scan_Decimal_Int(f, head[read])) ++read;
    // The head is copied into the rule only below this point, so a short one leaves both factor
    // settings at 1.
    if (read < 5) return read;
    // A count beyond what a block can hold, or a row that cannot be read,
    // fails the block (0) instead of reading on into the next record.
    if (!Count_Ok(head[0]) || !Count_Ok(head[1]) || !Count_Ok(head[4])) return 0;
    rule.factor_mode = head[2];
    rule.factor_option = head[3];
    if (!Read_Factor_Rows(f, rule.einw_rows, head[1]) || !Read_Factor_Rows(f, rule.lf_rows, head[0]) ||
        !Read_Factor_Rows(f, rule.imperf_rows, head[4])) {
        rule.lf_rows.clear();
        rule.einw_rows.clear();
        rule.imperf_rows.clear();
        return 0;
    }
    return 5;
}

// Returns false for a null file, or when a name or comment could not be written whole. The writing
// runs on after a refusal, but later names are left out, so the caller must not use what is then
// in the file.
bool Write_XNchw_Block(std::FILE* f) {
    if (!f) return false;
    bool whole = true;
    Nad_Apply_EC0_Factors();
    const auto& list = Nchw_List();
    Put(f, "\nNACHWEISE-2003 %d\n", static_cast<int>(list.size()));
    // The version the reader goes by. It has to rise together with a new branch in
    // Read_Check_Group whenever the record changes.
    Put(f, "5\n");
    for (const auto& c : list) {
        // The counts are taken from the lists themselves, so they match the records below. Only
        // the lowest bit of the active flag is written, and a check without a type gets 0.
        Put(f, " %d %d %d %d %d %d %d %d %d ", c->number, c->type ? c->type->id : 0, c->active & 1 ? 1 : 0,
            c->extrCount(), c->lkomCount(), c->genCount(), c->objectMode[0], c->objectMode[1], c->objectMode[2]);
        // Once `whole` is false, the short circuit skips this and the later names, so the first
        // refusal is the one noted.
        whole = whole && Write_Name(f, c->name, QUOTED_STRING_MAX, CHECK_NAME);
        for (const auto& list_of_kind : c->objectList) Write_Object_List(f, list_of_kind);
        // Bounded by the size of the value array as well as by the type's own count; a check
        // without a type has no options.
        const int options = c->type ? std::min(c->type->optionCount, NCHW_MAX_OPTIONS) : 0;
        Put(f, "%6d", options);
        for (int i = 0; i < options; ++i) Put(f, " %d", c->optionValue[static_cast<std::size_t>(i)]);
        Put(f, "\n");
        for (const auto& r : c->extrs) {
            Put(f, "     %d %d %d %d %d %d %d %d %d %d %d %d %d ", r->number, r->rowCount(), r->kind, r->rule,
                r->stdRule, r->basis, r->stdBasis, r->checkKind, r->stdCheckKind, r->combination, r->stdCombination,
                r->extra[0], r->extra[1]);
            whole = whole && Write_Name(f, r->name, QUOTED_STRING_MAX, RULE_NAME);
            for (const auto& row : r->rows)
                Put(f, "          %d %f %f %f %f\n", row.number, row.psiDom, row.psiSub, row.gammaSup, row.gammaInf);
        }
        for (const auto& l : c->lkoms) {
            Put(f, "     %d %d %d %d %d %d %d %d %d %d %d %d ", l->number, l->rowCount(), l->rule, l->stdRule, l->basis,
                l->stdBasis, l->checkKind, l->stdCheckKind, l->combination, l->stdCombination, l->extra[0],
                l->extra[1]);
            whole = whole && Write_Name(f, l->name, QUOTED_STRING_MAX, RULE_NAME);
            for (const auto& row : l->rows) Put(f, "          %d %d %f %f\n", row.number, row.refKind, row.psi, row.gamma);
        }
        for (const auto& g : c->gens) {
            Put(f, "     %d %d %d %d %d %d %d %d %d %d %d ", g->number, g->n_collectives, g->n_entries(),
                g->superpos_rule, g->comb_type, g->comb_variant, g->without_imperf, g->several_imperf,
                g->imperf_both_signs, g->lead_unfav, g->main_combs);
            whole = whole && Write_Name(f, g->name, QUOTED_STRING_MAX, RULE_NAME);
            for (const auto& e : g->entries) Put(f, "          %d %d %d %d\n", e.kind, e.number, e.mode, e.grouping);
            Write_Generation_Rule(f, *g);
        }
        // The length is tested here because a comment over the limit would be refused by the
        // reader, which then takes no checks at all.
        if (c->comment && c->comment->size() > static_cast<std::size_t>(TEXT_BLOCK_MAX_LENGTH)) {
            Note_Write_Refusal(Too_Long_Text("Kommentar", TEXT_BLOCK_MAX_LENGTH, {}));
            whole = false;
        }
        // A check without a comment still writes its block, because from version 5 on the reader
        // expects one after each check.
        if (c->comment)
            Write_Text_Block(f, std::string_view(*c->comment));
        else
            Write_Text_Block(f, std::nullopt);
    }
    // The settings follow the last check, in the order in which Read_Global_Lines looks for them.
    // Factors keep two decimals and the limits of the "more:" line none: 299.6 comes back as 300.
    const NchwGlobalSettings& g = Nchw_Global_Settings();
    Put(f, "Snow: %d\n", Snow_Above_1000m());
    Put(f, "Para: %d %d %.2f %.2f %.2f %.2f %.2f %.2f %.2f %.2f\n", g.din18800Combination, g.gammaGChoice,
        g.gammaCPersistent, g.gammaSPersistent, g.gammaCAccidental, g.gammaSAccidental, g.gammaCFatigue,
        g.gammaSFatigue, g.gammaCSeismic, g.gammaSSeismic);
    Put(f, "Holz: %d %d %d %d %.2f %.2f %.2f %.2f", g.serviceClass, g.gammaMStandard, g.kmodStandard,
        g.timberReserved, g.gammaMPersistent, g.gammaMSeismic, g.gammaMAccidental, g.kdef);
    for (double k : g.kmod) Put(f, " %.2f", k);
    Put(f, "\n");
    Put(f, "more: %d %.0f %.0f %.0f %.0f %.0f %.0f\n", g.deflectionStandard, g.limitQInstSpan,
        g.limitQInstCantilever, g.limitFinMinusGSpan, g.limitFinMinusGCantilever, g.limitFinMinusW0Span,
        g.limitFinMinusW0Cantilever);
    Put(f, "rest: %d 0\n", g.autoExtrRules);
    return whole;
}

// False means one thing only: a name or comment could not be kept whole, and the model has been
// emptied. A null file or missing definitions give true and leave the present checks alone.
bool Read_XNchw_Block(std::FILE* f) {
    if (!f || !Load_Nchw_Definitions()) return true;
    // Emptied before the search, so a file without a checks block leaves no checks.
    Free_All_Nchw();
    int count = 0, version = 0;
    // The newer keyword is tried first. The older block states no version, so it is given 1 here;
    // the newer one has its version behind the count.
    if (Find_Keyword_Value("NACHWEISE-2003", f, &count)) {
        if (!Scan_Decimal_Int(f, version)) version = 0;
    } else if (Find_Keyword_Value("NACHWEISE-2001", f, &count)) {
        version = 1;
    }
    if (version == 0) return true;  // a block of an older program: nothing here reads it
    if (version > 5) Version_Warning();
    bool globals = true, refused = false;
    // `globals` is false while a group is being read and true again after it. If a group breaks
    // off, the position is uncertain and the settings are not read, unless the group found no name
    // and set the flag itself. With a count of 0 it stays true.
    for (int i = 0; i < count; ++i) {
        globals = false;
        if (!Read_Check_Group(f, version, globals, refused)) break;
        globals = true;
    }
    // A name or comment that cannot be kept whole: no checks are taken.
    if (refused) {
        // Checks read before the refused one go as well, so a later save cannot write back a part
        // as if it were the whole.
        Free_All_Nchw();
        return false;
    }
    // A check whose type the definitions lack goes, also when the block
    // broke off inside it.
    std::vector<Nchw*> unknown;
    for (const auto& c : Nchw_List())
        if (!c->type) unknown.push_back(c.get());
    for (Nchw* c : unknown) Delete_Nchw(c);
    if (globals) Read_Global_Lines(f);
    return true;
}

// ---------------------------------------------------------------- ARGS and STATE

int Write_XNchw_Args(std::FILE* f, const NchwEditArgs* args) {
    // Null arguments are written as the default values, so the reader finds a complete block in
    // either case.
    if (!f) return 0;
    const NchwEditArgs a = args ? *args : NchwEditArgs{};
    Put(f, "\nNACHWEISE-ARGS %d\n", 0);
    Put(f, "%d\n", a.flags);
    Put(f, "%d %d %d %d\n", a.open[0], a.open[1], a.open[2], a.open[3]);
    Put(f, "%d %d %d %d\n", a.further[0], a.further[1], a.further[2], a.further[3]);
    return std::ferror(f) ? 0 : 1;
}

// Null when the keyword is missing or one of the nine numbers cannot be read; half-read arguments
// are never handed out.
std::unique_ptr<NchwEditArgs> Read_XNchw_Args(std::FILE* f) {
    if (!f || !Find_Keyword_Value("NACHWEISE-ARGS", f)) return nullptr;
    auto a = std::make_unique<NchwEditArgs>();
    if (!Scan_Decimal_Int(f, a->flags) || !Scan_Decimal_Ints(f, a->open.data(), 4) || !Scan_Decimal_Ints(f, a->further.data(), 4))
        return nullptr;
    return a;
}

// Takes a copy of settings spread over four places. Only the section mask is taken from the global
// settings; the others there travel with the checks block.
int Save_XNchw_State(NchwEditState* state) {
    if (!state) return 0;
    const NchwGeneratorState& gen = Nchw_Generator_State();
    const NchwModelState& m = Nchw_Model_State();
    const NchwTypeState& t = Nchw_Type_State();
    state->sectionMask = Nchw_Global_Settings().sectionMask;
    Get_Lkom_Limits(&state->limits[0], &state->limits[1], &state->limits[2], &state->limits[3]);
    state->managerValue1 = gen.managerValue1;
    Get_Gen_Rule_Defaults(&state->generation[0], &state->generation[1], &state->generation[2], &state->generation[3],
                          &state->generation[4]);
    state->managerValue2 = gen.managerValue2;
    // Cut to the lengths Write_XNchw_State accepts, 259 bytes for paths and 49 for keys.
    state->defFile = Cut_Bytes(t.Nchw_Lib_Def_Filename, 259);
    state->valFile = Cut_Bytes(t.Nchw_Lib_Val_Filename, 259);
    state->kernelOutput = gen.kernelOutput;
    state->helpKey = Cut_Bytes(m.Nchw_Help_Key, 49);
    state->lkomLimit = m.Lkom_Limit;
    state->programName = Cut_Bytes(m.Lkom_Limit_Program, 49);
    return 1;
}

int Restore_XNchw_State(const NchwEditState* state) {
    if (!state) return 0;
    NchwGeneratorState& gen = Nchw_Generator_State();
    NchwModelState& m = Nchw_Model_State();
    Nchw_Global_Settings().sectionMask = state->sectionMask;
    // Goes through the setter, so limits that contradict each other are corrected and may differ
    // from the stored ones.
    Set_Lkom_Limits(state->limits[0], state->limits[1], state->limits[2], state->limits[3]);
    gen.managerValue1 = state->managerValue1;
    Set_Gen_Rule_Defaults(state->generation[0], state->generation[1], state->generation[2], state->generation[3],
                          state->generation[4]);
    gen.managerValue2 = state->managerValue2;
    Set_Nchw_Def_Filename(state->defFile.c_str());
    Set_Nchw_Val_Filename(state->valFile.c_str());
    gen.kernelOutput = state->kernelOutput;
    // The program holds these two shorter than the state does: 48 bytes for the help key, 42 for
    // the program name.
    m.Nchw_Help_Key = Cut_Bytes(state->helpKey, 48);
    m.Lkom_Limit = state->lkomLimit;
    m.Lkom_Limit_Program = Cut_Bytes(state->programName, 42);
    return 1;
}

// The lines must keep the order Read_XNchw_State reads. After the first refused text the later
// texts are left out while numbers and line ends still follow, so on 0 the block is not to be
// used.
int Write_XNchw_State(std::FILE* f, const NchwEditState* s) {
    if (!f || !s) return 0;
    Put(f, "\nNACHWEISE-STATE %d\n", 0);
    Put(f, "%d\n", s->sectionMask);
    Put(f, "%d %d %d %d\n", s->limits[0], s->limits[1], s->limits[2], s->limits[3]);
    Put(f, "%d\n", s->managerValue1);
    Put(f, "%d %d %d %d %d\n", s->generation[0], s->generation[1], s->generation[2], s->generation[3],
        s->generation[4]);
    Put(f, "%d\n", s->managerValue2);
    bool whole = Write_Whole(f, s->defFile, STATE_PATH_MAX, "Definitionsdatei");
    Put(f, "\n");
    whole = whole && Write_Whole(f, s->valFile, STATE_PATH_MAX, "Wertedatei");
    Put(f, "\n%d\n", s->kernelOutput);
    whole = whole && Write_Whole(f, s->helpKey, STATE_KEY_MAX, "Hilfeschlüssel");
    Put(f, "\n%d\n", s->lkomLimit);
    whole = whole && Write_Whole(f, s->programName, STATE_KEY_MAX, "Programmname");
    Put(f, "\n");
    // Covers both ways to fail: a text that was refused and an error of the file itself.
    return whole && !std::ferror(f) ? 1 : 0;
}

int Read_XNchw_State(std::FILE* f, NchwEditState* s) {
    if (!f || !s || !Find_Keyword_Value("NACHWEISE-STATE", f)) return 0;
    // Read into a local and moved out only at the end, so on a failure the caller's state is
    // unchanged.
    NchwEditState r;
    std::string text;
    if (!Scan_Decimal_Int(f, r.sectionMask) || !Scan_Decimal_Ints(f, r.limits.data(), 4) || !Scan_Decimal_Int(f, r.managerValue1) ||
        !Scan_Decimal_Ints(f, r.generation.data(), 5) || !Scan_Decimal_Int(f, r.managerValue2))
        return 0;
    // For the state a missing quote is as fatal as a text that is too long; there is no partial
    // result as with the checks.
    if (Read_Quoted_Field(f, r.defFile, STATE_PATH_MAX, "Definitionsdatei") != QuotedField::Ok) return 0;
    if (Read_Quoted_Field(f, r.valFile, STATE_PATH_MAX, "Wertedatei") != QuotedField::Ok) return 0;
    if (!Scan_Decimal_Int(f, r.kernelOutput)) return 0;
    if (Read_Quoted_Field(f, r.helpKey, STATE_KEY_MAX, "Hilfeschlüssel") != QuotedField::Ok) return 0;
    if (!Scan_Decimal_Int(f, r.lkomLimit)) return 0;
    if (Read_Quoted_Field(f, r.programName, STATE_KEY_MAX, "Programmname") != QuotedField::Ok) return 0;
    *s = std::move(r);
    return 1;
}
