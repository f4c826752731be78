// The exchange blocks of the actions editor, in a temporary exchange file
// shared with the calculation side and a separate editor program.

#include "actions/xeinw_block.h"

#include <algorithm>
#include <cstdarg>
#include <string_view>

#include "actions/wizard.h"
#include "actions/xeinw.h"
#include "actions/xeinw_classify.h"
#include "actions/xeinw_query.h"
#include "base/textfile.h"
#include "platform/codepage.h"
#include "platform/messages.h"

// Writes and reads the editor's model, its state and its call arguments as text blocks behind a
// keyword, which library mode omits for the model and the arguments. Writers go through Out, which
// goes silent after the first failure, so the result is judged once at the end. Read_XEinw_Block
// settles the version, then Read_Body fills the global lists in file order, because folders, load
// cases and comments refer to earlier records by position. A model read that stops midway keeps
// the records made so far, while the readers of state and arguments hand over nothing until all
// values are in.
int XEinw_Library_Mode = 0;
// Read_XEinw_Block takes the version from here in library mode, where no keyword line carries it.
int XEinw_Library_Version = XEINW_BLOCK_VERSION;

namespace {

// Rows of one imperfection and switches of the state block above these
// counts are refused before anything is allocated.
constexpr int MAX_IMPERF_ROWS = 100000;
constexpr int MAX_LIST_LENGTH = 100000;

// Collects the results of the writes of one block.
struct Out {
    std::FILE* f;
    // Once false it stays false, and put, text and name then write nothing more; callers can
    // therefore chain writes and test it at the end.
    bool ok = true;
    // In a member function the hidden this counts as argument 1, so the format is argument 2 and
    // the values checked against it start at 3.
    void put(const char* format, ...) __attribute__((format(printf, 2, 3))) {
        if (!ok) return;
        std::va_list args;
        va_start(args, format);
        if (std::vfprintf(f, format, args) < 0) ok = false;
        va_end(args);
    }
    void text(std::string_view s) {
        if (ok && !s.empty() && std::fwrite(s.data(), 1, s.size(), f) != s.size()) ok = false;
    }
    // «name» with quote bytes inside the name replaced. A name longer than
    // the reader takes is not written cut: the block fails, saying why.
    void name(std::string_view s, std::size_t limit = QUOTED_LINE_MAX, std::string_view what = "Name") {
        // The limit is tested on the text after Quotable_Text, since that is what lands in the
        // file. After a refusal ok is false, so the three text calls below write nothing.
        const std::string quotable = Quotable_Text(s, -1);
        if (ok && quotable.size() > limit) {
            Note_Write_Refusal(Too_Long_Text(what, limit, quotable));
            ok = false;
        }
        text(std::string(1, QUOTE_OPEN));
        text(quotable);
        text(std::string(1, QUOTE_CLOSE));
    }
};

bool Int(std::FILE* f, int& v) { return Scan_Decimal_Int(f, v); }

// A name of at most `limit` bytes; a longer one, or one whose closing quote
// is missing, is refused (naming the field and the limit), never kept cut.
bool Name(std::FILE* f, std::string& out, std::size_t limit = QUOTED_LINE_MAX, std::string_view what = "Name") {
    return Read_Quoted_Field(f, out, limit, what) == QuotedField::Ok;
}

// The name of a record: 1 read, 0 none follows (the record is broken off),
// -1 refused: the block then cannot be read whole.
int Record_Name(std::FILE* f, std::string& out) {
    const QuotedField q = Read_Quoted_Field(f, out, QUOTED_LINE_MAX, "Name");
    // Read_Body treats the two failures differently: 0 ends the list and leaves the verdict to
    // List_Closed, while -1 gives up the whole read at once.
    return q == QuotedField::Ok ? 1 : q == QuotedField::Missing ? 0 : -1;
}

// The help key and the program name of the state block.
constexpr std::size_t STATE_NAME_MAX = 50;

void Warn_Younger_Version() {
    Init_Message();
    Set_Message_Title("Warnung");
    Fill_Message("Die das System beschreibende Datei wurde mit");
    Fill_Message(Cp850("einer jüngeren Version des Eingabemoduls erzeugt."));
    Fill_Message("Der Versuch, die Struktur von Einwirkungen und");
    Fill_Message(Cp850("Lastfällen einzulesen, kann hierbei fehlschlagen!"));
    Draw_Message();
}

// Reads the values of one record line. Returns 1 with all values, 0 when the
// first value is the closing −1 of the list, −1 when the line cannot be read.
int Record_Values(std::FILE* f, int* values, int n) {
    if (!Int(f, values[0])) return -1;
    // The end mark is tested on the first value only, so a record must not begin with -1; later
    // values may be -1, such as the action position of a folder without an action.
    if (values[0] == -1) return 0;
    for (int i = 1; i < n; ++i)
        if (!Int(f, values[i])) return -1;
    return 1;
}

// After a list: 1 when its closing −1 was already met or stands next.
bool List_Closed(std::FILE* f, int ended) {
    // With ended at 0, Record_Values has already consumed the end mark and reading another integer
    // would eat into the next section. Otherwise the next integer must be the mark.
    if (ended == 0) return true;
    int v = 0;
    return Int(f, v) && v == -1;
}

// Keeps the counter of issued identifiers above every identifier in use, so
// that a new record never takes an identifier that one of the read records has.
template <class T>
void Raise_Last_Id(XEinwList<T>& list) {
    // The larger value wins: a stored counter of 3 with identifier 7 in use becomes 7, while a
    // counter of 9 stays 9.
    for (const auto& r : list.items) list.last_id = std::max(list.last_id, r->id);
}

int Read_Body(std::FILE* f, int version) {
    // A younger block is read as if it had the newest layout known here; Read_XEinw_Block has
    // warned the user by then.
    const int layout = std::min(version, XEINW_BLOCK_VERSION);
    // 2. counts line
    const int n_counts = layout == 1 ? 6 : layout == 2 ? 7 : 8;
    // Three pairs of count and last identifier (actions, load cases, imperfections) come first;
    // version 2 adds the folder count and version 3 the view norm. Entries that an older line
    // lacks stay 0.
    int counts[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    for (int i = 0; i < n_counts; ++i)
        if (!Int(f, counts[i])) return XEINW_READ_PARTIAL;
    XEinw_Actions.last_id = counts[1];
    XEinw_Load_Cases.last_id = counts[3];
    XEinw_Imperfections.last_id = counts[5];
    XEinw_View_Norm = layout >= 3 ? counts[7] : 0;
    const int n_actions = counts[0];
    const int n_lfs = counts[2];
    const int n_imperfs = counts[4];
    const int n_folders = layout >= 2 ? counts[6] : 0;

    // 3. actions
    const int n_action_values = layout <= 3 ? 5 : layout == 4 ? 6 : layout == 5 ? 7 : 8;
    int ended = -2;  // −2: the announced count was read
    std::string name;
    for (int i = 0; i < n_actions; ++i) {
        int v[8] = {0, 0, 0, 0, 0, 0, 0, 0};
        const int r = Record_Values(f, v, n_action_values);
        const int named = r > 0 ? Record_Name(f, name) : 0;
        if (named < 0) return XEINW_READ_PARTIAL;
        // A list may close before its announced count: r is 0 at an early -1. An unreadable line
        // or a missing name sets ended to -1 instead, and List_Closed then looks for the end mark.
        if (r <= 0 || named == 0) {
            ended = r == 0 ? 0 : -1;
            break;
        }
        XEinw* e = Create_XEinw();
        if (!e) return XEINW_READ_PARTIAL;
        e->id = v[0];
        e->number = v[1];
        e->category = v[2];
        e->psi_type = v[3];
        ActionLineFlags flags;
        // The record is already appended, so a count of 1 means the first action. This default
        // survives when the line is too old to carry a duration class.
        flags.duration = XEinw_Actions.count() == 1 ? DURATION_PERMANENT : DURATION_MEDIUM;
        Read_Action_Line_Flags(v, n_action_values, flags);
        e->vibrations = flags.vibrations;
        e->duration = flags.duration;
        e->auto_duration = flags.duration_automatic;
        e->tree_state = flags.tree_state;
        e->name = XEinw_Padded(name, XEINW_NAME_LENGTH);
    }
    // 4.
    Update_Auto_Duration_Classes();
    // Turns false for damage that does not stop the read, such as a dropped parent link; the
    // result is then XEINW_READ_PARTIAL although the later sections were read.
    bool complete = true;
    if (!List_Closed(f, ended)) return XEINW_READ_PARTIAL;

    // 5. folders
    if (layout >= 2) {
        // A parent may stand later in the list than its sub-folder, so the numbers are collected
        // here and turned into links once all folders exist.
        std::vector<int> parents;
        ended = -2;
        for (int i = 0; i < n_folders; ++i) {
            int v[7] = {0, 0, 0, 0, 0, 0, 0};
            const int r = Record_Values(f, v, 7);
            const int named = r > 0 ? Record_Name(f, name) : 0;
            if (named < 0) return XEINW_READ_PARTIAL;
            if (r <= 0 || named == 0) {
                ended = r == 0 ? 0 : -1;
                break;
            }
            XEinwOrdner* o = Create_XEinwOrdner();
            if (!o) return XEINW_READ_PARTIAL;
            o->kind = v[0];
            o->bridge_type = v[1];
            parents.push_back(v[4]);
            // Actions are referred to by position from 0, with -1 for none, which at() turns into
            // null. Folders are referred to by number from 1, with 0 for none, hence the p - 1
            // further down.
            o->action = XEinw_Actions.at(v[5]);
            o->tree_state = v[6];
            o->name = XEinw_Padded(name, XEINW_FOLDER_NAME_LENGTH);
        }
        if (!List_Closed(f, ended)) return XEINW_READ_PARTIAL;
        for (std::size_t i = 0; i < parents.size(); ++i) {
            const int p = parents[i];
            XEinwOrdner* parent = p > 0 ? XEinw_Folders.at(p - 1) : nullptr;
            // The walk upwards ends because the links set so far contain no loop. If folder 1
            // names 2 and folder 2 names 1, the first link stands; for folder 2 the walk goes from
            // folder 1 to folder 2 itself, so the second link is dropped.
            XEinwOrdner* self = XEinw_Folders.items[i].get();
            // A folder can be neither its own parent nor below one of its
            // sub-folders: such a link is dropped.
            for (XEinwOrdner* a = parent; a; a = a->parent)
                if (a == self) {
                    parent = nullptr;
                    complete = false;
                    break;
                }
            self->parent = parent;
        }
    }

    // 6. load cases
    const int n_lf_values = layout >= 2 ? 6 : 5;
    ended = -2;
    for (int i = 0; i < n_lfs; ++i) {
        // The zeros matter: a five-value line of layout 1 leaves v[5] at 0, which means no folder.
        int v[6] = {0, 0, 0, 0, 0, 0};
        const int r = Record_Values(f, v, n_lf_values);
        const int named = r > 0 ? Record_Name(f, name) : 0;
        if (named < 0) return XEINW_READ_PARTIAL;
        if (r <= 0 || named == 0) {
            ended = r == 0 ? 0 : -1;
            break;
        }
        XEinwLf* lf = Create_XEinwLf();
        if (!lf) return XEINW_READ_PARTIAL;
        lf->id = v[0];
        lf->number = v[1];
        lf->kind = v[2];
        lf->group = v[3];
        lf->action = XEinw_Actions.at(v[4]);
        lf->folder = v[5] > 0 ? XEinw_Folders.at(v[5] - 1) : nullptr;
        lf->name = XEinw_Padded(name, XEINW_NAME_LENGTH);
    }
    if (!List_Closed(f, ended)) return XEINW_READ_PARTIAL;

    // 7. imperfections
    ended = -2;
    for (int i = 0; i < n_imperfs; ++i) {
        int v[6] = {0, 0, 0, 0, 0, 0};
        double ecc = 0.0, creep = 0.0;
        const int r = Record_Values(f, v, 6);
        // The two doubles stand between the integers and the name, so they must be read in this
        // order. If either fails, named is 0 and the list counts as broken off.
        const int named = r > 0 && Scan_Double(f, ecc) && Scan_Double(f, creep) ? Record_Name(f, name) : 0;
        if (named < 0) return XEINW_READ_PARTIAL;
        if (named == 0) {
            ended = r == 0 ? 0 : -1;
            break;
        }
        XEinwImperf* im = Create_XEinwImperf();
        if (!im) return XEINW_READ_PARTIAL;
        im->id = v[0];
        im->number = v[1];
        im->type = v[2];
        im->option = v[4];
        im->eigenmode = v[5];
        im->eccentricity = ecc;
        im->creep = creep;
        im->name = XEinw_Padded(name, XEINW_NAME_LENGTH);
        // A count of zero or less reads no rows; a count above the maximum is refused before the
        // loop starts.
        const int n_rows = v[3];
        if (n_rows > MAX_IMPERF_ROWS) {
            Report_XEinw_Allocation_Failure("Imperfektion kann nicht erzeugt werden");
            return XEINW_READ_PARTIAL;
        }
        for (int k = 0; k < n_rows; ++k) {
            XEinwImperfRow row;
            // The imperfection keeps the rows read so far, and reading goes on with the next
            // record from the place where the scan stopped.
            if (!Int(f, row.load_case) || !Scan_Double(f, row.factor)) {
                complete = false;
                break;
            }
            im->rows.push_back(row);
        }
    }
    if (!List_Closed(f, ended)) return XEINW_READ_PARTIAL;

    // 8. group names
    for (;;) {
        int index = 0;
        if (!Int(f, index)) return XEINW_READ_PARTIAL;
        // Only -1 closes this list; any other index outside 0 to 9 ends the read as partial.
        if (index < 0 || index >= XEINW_GROUP_COUNT) {
            if (index != -1) return XEINW_READ_PARTIAL;
            break;
        }
        if (!Name(f, name)) return XEINW_READ_PARTIAL;
        // The file holds the bare name; the setter puts the prefix back and cuts the name to its
        // limit.
        Set_XEinw_Group_Name(index, name);
    }

    // 9. comments
    if (layout >= 7) {
        for (;;) {
            // Each entry is a kind, a position from 0 in that kind's list, and a text block. "3 0"
            // thus announces the comment of the first load case.
            int kind = 0, pos = 0;
            if (!Int(f, kind)) return XEINW_READ_PARTIAL;
            if (kind < 0) {
                if (kind != -1) complete = false;
                break;
            }
            if (!Int(f, pos)) return XEINW_READ_PARTIAL;
            std::optional<std::string>* target = nullptr;
            switch (kind) {
            case 1: if (XEinw* e = XEinw_Actions.at(pos)) target = &e->comment; break;
            case 2: if (XEinwOrdner* o = XEinw_Folders.at(pos)) target = &o->comment; break;
            case 3: if (XEinwLf* lf = XEinw_Load_Cases.at(pos)) target = &lf->comment; break;
            case 4: if (XEinwImperf* im = XEinw_Imperfections.at(pos)) target = &im->comment; break;
            default: break;
            }
            // An unknown kind or a position without a record leaves no place for the text, so the
            // read stops before the text block.
            if (!target) return XEINW_READ_PARTIAL;
            // A comment longer than a text block holds is refused, not dropped.
            bool too_long = false;
            *target = Read_Text_Block(f, &too_long);
            if (too_long) return XEINW_READ_PARTIAL;
        }
    }
    Raise_Last_Id(XEinw_Actions);
    Raise_Last_Id(XEinw_Load_Cases);
    Raise_Last_Id(XEinw_Imperfections);
    return complete ? XEINW_READ_COMPLETE : XEINW_READ_PARTIAL;
}

}  // namespace

int Write_XEinw_Block(std::FILE* f) {
    if (!f) return 0;
    // Runs before the action lines are written because they store the duration class.
    Update_Auto_Duration_Classes();
    Out o{f};
    if (!XEinw_Library_Mode) o.put("\nEINWIRK-2003 %d\n", XEINW_BLOCK_VERSION);
    // The order must match the counts array in Read_Body.
    o.put(" %d %d %d %d %d %d %d %d\n", XEinw_Actions.count(), XEinw_Actions.last_id, XEinw_Load_Cases.count(),
          XEinw_Load_Cases.last_id, XEinw_Imperfections.count(), XEinw_Imperfections.last_id, XEinw_Folders.count(),
          XEinw_View_Norm);
    for (const auto& e : XEinw_Actions.items) {
        const ActionLineFlags flags{e->vibrations, e->duration, e->auto_duration, e->tree_state};
        o.text(Action_Line_Values_Text(e->id, e->number, e->category, e->psi_type, flags));
        o.name(e->name);
        o.put("\n");
    }
    o.put(" -1\n");
    // Sub-folders and load cases store the running_number of their folder, so the numbers must
    // match the list order before either is written. The third folder gets 3, and Read_Body finds
    // it again with at(2).
    Number_XEinwOrdner_List();
    for (const auto& d : XEinw_Folders.items) {
        // The two fixed zeros fill v[2] and v[3], which Read_Body reads but does not use; without
        // them the parent number would land in the wrong place.
        o.put(" %d %d 0 0 %d %d %d ", d->kind, d->bridge_type, d->parent ? d->parent->running_number : 0,
              XEinw_Actions.index_of(d->action), d->tree_state);
        o.name(d->name);
        o.put("\n");
    }
    o.put(" -1\n");
    for (const auto& lf : XEinw_Load_Cases.items) {
        o.put(" %d %d %d %d %d %d ", lf->id, lf->number, lf->kind, lf->group, XEinw_Actions.index_of(lf->action),
              lf->folder ? lf->folder->running_number : 0);
        o.name(lf->name);
        o.put("\n");
    }
    o.put(" -1\n");
    for (const auto& im : XEinw_Imperfections.items) {
        // The row count is the fourth value and tells the reader how many row lines follow. %f
        // keeps six decimals, so 0.00123456 is stored as 0.001235.
        o.put(" %d %d %d %d %d %d %f %f ", im->id, im->number, im->type, im->row_count(), im->option, im->eigenmode,
              im->eccentricity, im->creep);
        o.name(im->name);
        o.put("\n");
        for (const XEinwImperfRow& r : im->rows) o.put("     %d %f\n", r.load_case, r.factor);
    }
    o.put(" -1\n");
    for (int i = 0; i < XEINW_GROUP_COUNT; ++i) {
        const std::string g = Get_XEinw_Group_Name(i);
        // Each name carries its slot index, so unnamed slots can be left out without shifting the
        // others.
        if (g.empty()) continue;
        o.put(" %d ", i);
        o.name(g);
        o.put("\n");
    }
    o.put(" -1\n");
    // The kind numbers must agree with the switch in Read_Body. Positions work as references
    // because the lists above were written in the same order.
    auto comments = [&](int kind, const auto& list) {
        for (int i = 0; i < list.count(); ++i) {
            const auto& c = list.items[static_cast<std::size_t>(i)]->comment;
            // An empty comment is not written, so it comes back as no comment at all.
            if (!c || c->empty()) continue;
            // A comment longer than the reader takes is not written.
            if (o.ok && c->size() > static_cast<std::size_t>(TEXT_BLOCK_MAX_LENGTH)) {
                Note_Write_Refusal(Too_Long_Text("Kommentar", TEXT_BLOCK_MAX_LENGTH, {}));
                o.ok = false;
            }
            o.put(" %d %d ", kind, i);
            if (o.ok && Write_Text_Block(f, *c) != 0) o.ok = false;
        }
    };
    comments(1, XEinw_Actions);
    comments(2, XEinw_Folders);
    comments(3, XEinw_Load_Cases);
    comments(4, XEinw_Imperfections);
    o.put(" -1\n");
    return o.ok && !std::ferror(f) ? 1 : 0;
}

int Read_XEinw_Block(std::FILE* f) {
    // Stands before the checks, so it runs even when no block is found. Read_Body appends records
    // and resolves links by list position, so records left in the lists would shift those links.
    Free_XEinw_All();
    if (!f) return XEINW_READ_MISSING;
    int version = 0;
    if (XEinw_Library_Mode) {
        version = XEinw_Library_Version;
    } else if (Find_Keyword_Value("EINWIRK-2003", f, &version)) {
    } else if (Find_Keyword_Value("EINWIRK-2001", f)) {
        // The older keyword is taken as version 1 without asking for a value: six counts, five
        // values per action, no folders and no comments.
        version = 1;
    } else {
        return XEINW_READ_MISSING;
    }
    if (version < 1) return XEINW_READ_PARTIAL;
    if (version > XEINW_BLOCK_VERSION) Warn_Younger_Version();
    return Read_Body(f, version);
}

// ---------------------------------------------------------------- state

int Write_XEinw_State(std::FILE* f, const XEinwState* s) {
    if (!f || !s) return 0;
    Out o{f};
    o.put("\nEINWIRK-STATE %d\n", 0);
    o.put("%d %d\n", s->view_norm, s->view_flags);
    // The count may exceed 20 after Read_XEinw_State, while at most 20 entries are kept, so it is
    // bounded before the loop; a negative count writes no schemes.
    const int k = std::clamp(s->scheme_count, 0, 20);
    o.put("%d %d\n", s->selected_scheme, k);
    for (int i = 0; i < k; ++i) o.put("%d\n", s->schemes[static_cast<std::size_t>(i)]);
    o.put("%d %d %d %d\n", s->comments[0], s->comments[1], s->comments[2], s->comments[3]);
    o.put("%d\n", s->fatigue_option);
    o.put("%d\n", s->duration_option);
    o.name(s->help_key, STATE_NAME_MAX, "Hilfeschlüssel");
    o.put("\n%d\n", s->lf_limit);
    o.name(s->program, STATE_NAME_MAX, "Programmname");
    o.put("\n");
    return o.ok && !std::ferror(f) ? 1 : 0;
}

int Read_XEinw_State(std::FILE* f, XEinwState* s) {
    if (!f || !s) return 0;
    if (!Find_Keyword_Value("EINWIRK-STATE", f)) return 0;
    // Everything is read into this local copy first, so a failure midway leaves *s as it was.
    XEinwState r;
    int count = 0;
    if (!Int(f, r.view_norm) || !Int(f, r.view_flags) || !Int(f, r.selected_scheme) || !Int(f, count)) return 0;
    if (count < 0 || count > MAX_LIST_LENGTH) return 0;
    for (int i = 0; i < count; ++i) {
        int v = 0;
        if (!Int(f, v)) return 0;
        // Entries beyond 20 are still read, to reach the values behind them, but dropped. With 25
        // the last five are lost and scheme_count stays 25, which Write_XEinw_State and
        // Restore_XEinw_State cut to 20.
        if (i < 20) r.schemes[static_cast<std::size_t>(i)] = v;
    }
    r.scheme_count = count;
    for (int& c : r.comments)
        if (!Int(f, c)) return 0;
    if (!Int(f, r.fatigue_option) || !Int(f, r.duration_option)) return 0;
    if (!Name(f, r.help_key, STATE_NAME_MAX, "Hilfeschlüssel") || !Int(f, r.lf_limit) ||
        !Name(f, r.program, STATE_NAME_MAX, "Programmname"))
        return 0;
    *s = std::move(r);
    return 1;
}

int Save_XEinw_State(XEinwState* s) {
    if (!s) return 0;
    s->view_norm = XEinw_View_Norm;
    s->view_flags = XEinw_View_Flags;
    Get_Wizard_Schemes(s->schemes.data(), &s->selected_scheme, &s->scheme_count, 20);
    s->comments = XEinw_Options.comments;
    s->fatigue_option = XEinw_Options.fatigue;
    s->duration_option = XEinw_Options.duration;
    s->help_key = XEinw_Help_Key;
    s->lf_limit = XEinw_Lf_Limit.limit;
    s->program = XEinw_Lf_Limit.program;
    return 1;
}

int Restore_XEinw_State(const XEinwState* s) {
    if (!s) return 0;
    XEinw_View_Norm = s->view_norm;
    XEinw_View_Flags = s->view_flags;
    Set_Wizard_Schemes(s->schemes.data(), s->selected_scheme, std::min(s->scheme_count, 20));
    XEinw_Options.comments = s->comments;
    XEinw_Options.fatigue = s->fatigue_option;
    XEinw_Options.duration = s->duration_option;
    // The setters cut both texts to the lengths that the globals keep, for example 49 bytes for
    // the help key, where the state block admits 50.
    Set_XEinw_Help_Key(s->help_key);
    Set_XEinw_Load_Case_Limit(s->lf_limit, s->program);
    return 1;
}

// ---------------------------------------------------------------- arguments

int Write_XEinw_Args(std::FILE* f, const XEinwArgs* args) {
    if (!f) return 0;
    // Null arguments are allowed: a block with the default values is then written.
    const XEinwArgs defaults;
    const XEinwArgs& a = args ? *args : defaults;
    Out o{f};
    if (!XEinw_Library_Mode) o.put("\nEINWIRK-ARGS %d\n", XEINW_BLOCK_VERSION);
    o.put("%d %d %d\n", static_cast<int>(a.list_a.size()), static_cast<int>(a.list_b.size()),
          static_cast<int>(a.list_c.size()));
    o.put("%d\n", a.flags);
    o.put("%d %d %d\n", a.select_einw, a.select_lf, a.select_imperf);
    o.put("%d %d %d\n", a.protect_einw, a.protect_lf, a.protect_imperf);
    for (const auto* list : {&a.list_a, &a.list_b, &a.list_c})
        for (int v : *list) o.put("%d\n", v);
    return o.ok && !std::ferror(f) ? 1 : 0;
}

std::unique_ptr<XEinwArgs> Read_XEinw_Args(std::FILE* f) {
    if (!f) return nullptr;
    // In library mode there is no keyword to search for, so reading starts at the present file
    // position.
    if (!XEinw_Library_Mode && !Find_Keyword_Value("EINWIRK-ARGS", f)) return nullptr;
    int n[3] = {0, 0, 0};
    for (int& v : n)
        if (!Int(f, v) || v < 0 || v > MAX_LIST_LENGTH) return nullptr;
    auto a = std::make_unique<XEinwArgs>();
    if (!Int(f, a->flags) || !Int(f, a->select_einw) || !Int(f, a->select_lf) || !Int(f, a->select_imperf) ||
        !Int(f, a->protect_einw) || !Int(f, a->protect_lf) || !Int(f, a->protect_imperf))
        return nullptr;
    std::vector<int>* lists[3] = {&a->list_a, &a->list_b, &a->list_c};
    // The lists follow one another without end marks, so only the lengths separate them: 2, 0, 1
    // puts two values into list_a and the third into list_c.
    for (int k = 0; k < 3; ++k)
        for (int i = 0; i < n[k]; ++i) {
            int v = 0;
            if (!Int(f, v)) return nullptr;
            lists[k]->push_back(v);
        }
    return a;
}

// The first four values are the same in each layout, so the flags start at v[4], and tree_state is
// the last value. Fields that a short line lacks keep what the caller put in. A count other than
// 5, 6 or 7 reads up to v[7], so v must then hold eight values.
void Read_Action_Line_Flags(const int* v, int count, ActionLineFlags& flags) {
    switch (count) {
    case 5: flags.tree_state = v[4]; break;
    case 6: flags.vibrations = v[4]; flags.tree_state = v[5]; break;
    case 7: flags.vibrations = v[4]; flags.duration = v[5]; flags.tree_state = v[6]; break;
    default:
        flags.vibrations = v[4];
        flags.duration = v[5];
        flags.duration_automatic = v[6];
        flags.tree_state = v[7];
        break;
    }
}

std::string Action_Line_Values_Text(int first, int second, int category, int psi_type, const ActionLineFlags& flags) {
    // Eight 32-bit integers of at most 11 characters and nine blanks make 97 bytes, so the line
    // fits. The closing blank separates the numbers from the quoted name that Write_XEinw_Block
    // puts behind them.
    char line[160];
    const int n = std::snprintf(line, sizeof line, " %d %d %d %d %d %d %d %d ", first, second, category, psi_type,
                                flags.vibrations, flags.duration, flags.duration_automatic, flags.tree_state);
    return n > 0 && n < static_cast<int>(sizeof line) ? std::string(line, static_cast<std::size_t>(n)) : std::string{};
}
