// The actions exchange block "EINWIRK-2003" on the calculation side: the load
// model `Einw_Action_List` written as the block (version 7) and merged back
// from it.

#include "checkset/einw_block.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "actions/xeinw.h"
#include "actions/xeinw_block.h"
#include "base/textfile.h"
#include "checkset/nchw_util.h"
#include "checkset/text_scan.h"
#include "combination/checkset.h"

// Carries the load model out to the text block and takes an edited block back in. Reading has two
// stages: Parse fills a ParsedBlock without touching the model, then Merge matches its lines to
// existing records by number, so that records keep their identity and the pointers held on them.
// Merge marks actions and load cases as unconfirmed first, takes the mark off what a line claims,
// and deletes what is still marked. Writing goes through the same lists in the same order, and
// both directions use positions in these lists as cross references. The exchange state returned
// here holds the creation hooks, the purge flag and the view norm that travels in the block.
EinwExchangeState& Einw_Exchange_State() {
    static EinwExchangeState state;
    return state;
}
void Reset_Einw_Exchange_State() { Einw_Exchange_State() = EinwExchangeState{}; }

// A hook that is set replaces Create_Einw completely, and its result is passed on even when null;
// Merge then leaves the action out.
std::unique_ptr<Einwirkung> New_Einw_Via_Hook(int kind, int category, int psi_type, int id, int number,
                                              std::string_view name) {
    if (const auto hook = Einw_Exchange_State().Einw_Create_Hook) return hook(kind, category, psi_type, id, number, name);
    return Create_Einw(kind, category, psi_type, id, number, name, 0, nullptr);
}
// The owning action goes to the hook as well as to Create_LfOrdner; the parent folder is not known
// yet and is linked by Merge in a later pass.
std::unique_ptr<Lastfallordner> New_LfOrdner_Via_Hook(int kind, int data_word, int id, int number,
                                                      std::string_view name, Einwirkung* action) {
    if (const auto hook = Einw_Exchange_State().LfOrdner_Create_Hook) return hook(kind, data_word, id, number, name, action);
    return Create_LfOrdner(kind, data_word, id, number, name, 0, nullptr, action, nullptr);
}
std::unique_ptr<Lastfall> New_Lf_Via_Hook(int kind, int id, int number, std::string_view name) {
    if (const auto hook = Einw_Exchange_State().Lf_Create_Hook) return hook(kind, id, number, name);
    return Create_Lf(kind, id, number, name, 0, nullptr, nullptr, nullptr);
}
// Place_Lf calls this for each picture of a load case that has changed its action; without a hook
// nothing happens.
void Call_Lastbild_Hook(Lastbild* picture) {
    if (const auto hook = Einw_Exchange_State().Lastbild_Move_Hook) hook(picture);
}

// The code comes from the folder, not from the load case itself: −1 without a load case or folder.
// Folders of type word 1000 are shifted by 101, so data word 3 gives 104 there and 3 in any other
// folder.
int Get_Lf_Category_Code(int, const Lastfall* load_case) {
    if (!load_case || !load_case->folder) return -1;
    const Lastfallordner* f = load_case->folder;
    return f->head.type_word == 1000 ? 101 + f->data_word : f->data_word;
}

// Lays out the block for n rows: ints[0] is the row count, ints[1] and ints[2] are the two
// options, and ints[3] and ints[4] hold 5 and 2, equal to the indices where the rows begin in ints
// and doubles. Row r uses ints[5 + r] and doubles[2 + r], so n = 3 gives 8 ints and 5 doubles. n
// is clamped first, so a negative count gives a block without rows.
int Init_Imperfection_Param_Block_N(VURParamData& block, int n) {
    n = std::clamp(n, 0, NCHW_MAX_COUNT);
    block.ints.assign(static_cast<std::size_t>(5 + n), 0);
    block.ints[0] = n;
    block.ints[1] = 1;
    block.ints[2] = 1;
    block.ints[3] = 5;
    block.ints[4] = 2;
    block.doubles.assign(static_cast<std::size_t>(2 + n), 0.0);
    block.doubles[0] = 0.1;
    block.doubles[1] = 2.5;
    block.strings.clear();
    return 1;
}
int Init_Imperfection_Param_Block(VURParamData& block) { return Init_Imperfection_Param_Block_N(block, 0); }
void Free_Imperfection_Param_Block(VURParamData& block) { block = VURParamData{}; }
// Kind 2 is the kind Merge also uses for imperfections with parameters; the writer puts out
// parameter rows only for load cases whose extra_kind is 2.
int Set_Imperfection_Param_Block(Lastfall& load_case, const VURParamData& block) {
    return Set_Lf_Param_Block(load_case, 2, &block);
}

namespace {

// Either sign is enough, the flag or the reserved id. Merge takes the flag off the actions it gets
// from action lines and sets both signs on the imperfection action.
bool Is_Imperfection_Action(const Einwirkung* a) {
    return a && ((a->flags & EINW_IMPERFECTIONS) || a->head.id == IMPERFECTION_ACTION_ID);
}

// ---------------------------------------------------------------- parsed block

struct ActionLine {
    // The number is what Merge looks for in head.value; the id is only copied into the record.
    int number = 0, id = 0, category = 0, psi = 0;
    // Older block versions have shorter lines; the values they lack are passed on as 0.
    ActionLineFlags flags;
    std::string name;
};
struct FolderLine {
    // The two references count differently: parent is the 1-based place of a folder in the folder
    // list with 0 for none, action is the 0-based place in the action list.
    int kind = 0, data = 0, parent = 0, action = 0;
    std::string name;
};
struct LfLine {
    // As with folders, action counts from 0 and folder from 1, with 0 meaning no folder. Kind and
    // group together give the type word, see Lf_Kind_Of.
    int number = 0, id = 0, kind = 0, group = 0, action = 0, folder = 0;
    std::string name;
};
struct ImpLine {
    // Number and id are relative to IMPERFECTION_ID_BASE; Merge adds the base and the writer
    // subtracts it.
    int number = 0, id = 0, kind = 0, rows = 0, opt1 = 0, opt2 = 0;
    double value1 = 0, value2 = 0;
    // Filled only for kind 2, one pair per row line that follows the name.
    std::vector<std::pair<int, double>> row_values;
    std::string name;
};
struct CommentLine {
    // Kind 1 is an action, 2 a folder, 3 a load case and 4 an imperfection. The index counts from
    // 0 through all objects of that kind, across the actions.
    int kind = 0, index = 0;
    std::string text;
};
struct ParsedBlock {
    int version = 0;
    // Of the eight header values Merge uses only [4], the number of imperfections, and [7], the
    // view norm. The lists are ended by their −1 and are not compared with the counts.
    int counts[8] = {};
    std::vector<ActionLine> actions;
    std::vector<FolderLine> folders;
    std::vector<LfLine> lfs;
    std::vector<ImpLine> imps;
    std::vector<CommentLine> comments;
};

// Trailing blanks are cut here, which the name comparison in Name_From_Block relies on.
bool Name(std::FILE* f, std::string& out) {
    if (Read_Quoted_String(f, out) < 0) return false;
    out = Trim_Trailing(out);
    return true;
}

// Reads a list whose lines start with an int; −1 ends it. `line` reads the
// rest of a line after its first value.
template <class Line>
bool Read_List(std::FILE* f, Line line) {
    // Allows NCHW_MAX_COUNT entries plus the closing −1. A list that does not end by then counts
    // as malformed, so a damaged file cannot keep the loop running or fill memory.
    for (int guard = 0; guard <= NCHW_MAX_COUNT; ++guard) {
        int first = 0;
        if (!Scan_Decimal_Int(f, first)) return false;
        if (first == -1) return true;
        if (!line(first)) return false;
    }
    return false;
}

// Collects the whole block before anything is merged; the first value that does not fit makes the
// result false, and the caller then drops b.
bool Parse(std::FILE* f, ParsedBlock& b) {
    if (!Find_Keyword_Value("EINWIRK-2003", f, &b.version)) return false;
    if (b.version < 3 || b.version > 7) return false;
    if (!Scan_Decimal_Ints(f, b.counts, 8)) return false;
    // The action line grew with the versions: 5 integers in version 3, 6 in version 4, 7 in
    // version 5 and 8 from version 6 on. Reading the wrong number would run into the quoted name.
    const int n_action = b.version == 3 ? 5 : b.version == 4 ? 6 : b.version == 5 ? 7 : 8;
    bool ok = Read_List(f, [&](int first) {
        // The first value has already been consumed by Read_List. The remaining places start at 0,
        // so values missing from an older line read as 0.
        int v[8] = {first};
        if (!Scan_Decimal_Ints(f, v + 1, n_action - 1)) return false;
        ActionLine a;
        a.number = v[0];
        a.id = v[1];
        a.category = v[2];
        a.psi = v[3];
        Read_Action_Line_Flags(v, n_action, a.flags);
        if (!Name(f, a.name)) return false;
        b.actions.push_back(std::move(a));
        return true;
    });
    ok = ok && Read_List(f, [&](int first) {
        int v[7] = {first};
        if (!Scan_Decimal_Ints(f, v + 1, 6)) return false;
        // Of the seven integers the third, fourth and seventh are read only to get past them.
        FolderLine o{v[0], v[1], v[4], v[5], {}};
        if (!Name(f, o.name)) return false;
        b.folders.push_back(std::move(o));
        return true;
    });
    ok = ok && Read_List(f, [&](int first) {
        int v[6] = {first};
        if (!Scan_Decimal_Ints(f, v + 1, 5)) return false;
        LfLine l{v[0], v[1], v[2], v[3], v[4], v[5], {}};
        if (!Name(f, l.name)) return false;
        b.lfs.push_back(std::move(l));
        return true;
    });
    ok = ok && Read_List(f, [&](int first) {
        int v[6] = {first};
        ImpLine m;
        if (!Scan_Decimal_Ints(f, v + 1, 5) || !Scan_Double(f, m.value1) || !Scan_Double(f, m.value2) || !Name(f, m.name))
            return false;
        m.number = v[0];
        m.id = v[1];
        m.kind = v[2];
        m.rows = v[3];
        m.opt1 = v[4];
        m.opt2 = v[5];
        // Only kind 2 is followed by rows. The row count is checked before the loop because it
        // comes from the file and sets how much is read.
        if (m.kind == 2) {
            if (m.rows < 0 || m.rows > NCHW_MAX_COUNT) return false;
            for (int i = 0; i < m.rows; ++i) {
                int n = 0;
                double x = 0;
                if (!Scan_Decimal_Int(f, n) || !Scan_Double(f, x)) return false;
                m.row_values.emplace_back(n, x);
            }
        }
        b.imps.push_back(std::move(m));
        return true;
    });
    if (!ok) return false;
    // Version 7 adds two more parts: a list of names that is read and dropped, needed only to
    // reach what follows, and the comments.
    if (b.version == 7) {
        ok = Read_List(f, [&](int) {
            std::string ignored;
            return Name(f, ignored);
        });
        if (!ok) return false;
        // Comments: any negative object kind ends their list.
        for (int guard = 0;; ++guard) {
            int kind = 0;
            if (guard > NCHW_MAX_COUNT || !Scan_Decimal_Int(f, kind)) return false;
            if (kind < 0) break;
            CommentLine c;
            c.kind = kind;
            if (!Scan_Decimal_Int(f, c.index)) return false;
            auto text = Read_Text_Block(f);
            if (!text) return false;
            c.text = std::move(*text);
            b.comments.push_back(std::move(c));
        }
    }
    return true;
}

// ---------------------------------------------------------------- merge

constexpr int UNCONFIRMED = 0x10000000;

// Must run while the record still exists, since the check set is searched with its address;
// afterwards its references would point to a deleted object.
void Remove_Refs(const HeadRecord* object) {
    if (Nchw_Check_Set()) Remove_Lf_Refs_From_CalcNchw(Nchw_Check_Set().get(), object);
}

// Takes a load case out of whichever action holds it.
std::unique_ptr<Lastfall> Take_Lf(LoadModel& m, Lastfall* lf) {
    // Ownership goes to the caller: the load case is deleted if the returned pointer is dropped.
    // Null when no action holds it.
    for (auto& a : m.actions) {
        const int i = Index_Of_Lf_In_Einw(a.get(), lf);
        if (i >= 0) return Remove_Lf_At(a.get(), i);
    }
    return nullptr;
}

// The actions editor holds names of 24 characters; a longer name comes back
// cut. A block name that is the cut form of the record's own name leaves
// the record's name as it was.
std::string Name_From_Block(const std::string& own, const std::string& block) {
    // The cut form is trimmed too, because the cut can fall just behind a blank and the block name
    // has already lost its trailing blanks. A block name longer than the field cannot be a cut
    // form and is taken as it stands.
    const auto length = static_cast<std::size_t>(XEINW_NAME_LENGTH);
    if (own.size() > length && block.size() <= length && Trim_Trailing(std::string_view(own).substr(0, length)) == block)
        return own;
    return block;
}

// Load cases are numbered per action: a load case is known by its action and
// its number. Only a load case no line has taken yet is taken (two lines of
// one action with the same number give two records); of several, the one of
// the same name first.
Lastfall* Find_Untaken_Lf(const Einwirkung* action, int number, const std::string& name) {
    Lastfall* found = nullptr;
    for (auto& l : action->load_cases)
        if (l && (l->head.type_word & UNCONFIRMED) && l->head.value == number) {
            // This equality holds when the names are the same or the block name is the cut form of
            // the record's name; the first record with the right number is kept as second choice.
            if (Name_From_Block(l->head.name, name) == l->head.name) return l.get();
            if (!found) found = l.get();
        }
    return found;
}

// A load case the editor moved into another action keeps its number: a load
// case that no line places in its own action any more and that no line has
// taken yet.
Lastfall* Find_Moved_Lf(const LoadModel& m, int number, const std::set<std::pair<const Einwirkung*, int>>& lines) {
    for (auto& a : m.actions) {
        // An action that has a line of its own for this number keeps its load case. Example: load
        // case 3 goes from action A to B; the lines then contain (B, 3) but not (A, 3), so the
        // untaken 3 in A is the one that moved.
        if (Is_Imperfection_Action(a.get()) || lines.count({a.get(), number})) continue;
        for (auto& l : a->load_cases)
            if (l && (l->head.type_word & UNCONFIRMED) && l->head.value == number && !Is_Imperfection_Load_Case(l.get()))
                return l.get();
    }
    return nullptr;
}

// Places the load case at `position` of the action (keeping its record).
bool Place_Lf(LoadModel& m, Lastfall* lf, Einwirkung* action, int position) {
    // Merge fills each action from position 0 upward. Swapping puts the load case in its place and
    // sends the one that stood there further back, where a later line can still claim it.
    const int at = Index_Of_Lf_In_Einw(action, lf);
    if (at >= 0) {
        if (at != position) Swap_Lf(action, at, std::min(position, Count_Lf(action) - 1));
        return true;
    }
    // A load case has one owner, so it has to leave its old action before it can be inserted. The
    // raw pointer lf stays valid because only the ownership moves, not the record.
    std::unique_ptr<Lastfall> owned = Take_Lf(m, lf);
    if (!owned) return false;
    const bool moved = owned->action != action;
    owned->action = action;
    if (!Insert_Lf_At(action, std::min(position, Count_Lf(action)), std::move(owned))) return false;
    // The hook runs after the insertion, so it already finds the load case in its new action.
    if (moved)
        for (auto& p : lf->pictures) Call_Lastbild_Hook(p.get());
    return true;
}

// Last step on the structure in Merge. All loops run backwards by index, so that a removal does
// not shift the entries still to be visited.
void Delete_Unconfirmed(LoadModel& m) {
    for (auto& a : m.actions) {
        for (std::size_t i = a->folders.size(); i-- > 0;)
            if (a->folders[i]->head.type_word & UNCONFIRMED) {
                Lastfallordner* gone = a->folders[i].get();
                // Load cases and subfolders point to their folder without owning it; these
                // pointers are cleared before the folder goes.
                for (auto& l : a->load_cases)
                    if (l->folder == gone) l->folder = nullptr;
                for (auto& o : a->folders)
                    if (o->parent == gone) o->parent = nullptr;
                Remove_LfOrdner_At(a.get(), static_cast<int>(i));
            }
        for (std::size_t i = a->load_cases.size(); i-- > 0;)
            if (a->load_cases[i]->head.type_word & UNCONFIRMED) {
                Remove_Refs(a->load_cases[i].get());
                Remove_Lf_At(a.get(), static_cast<int>(i));
            }
    }
    // Actions go last. The check set first loses its references to the load cases still in the
    // action and to the action itself, because both go with it.
    for (std::size_t i = m.actions.size(); i-- > 0;)
        if (m.actions[i]->head.type_word & UNCONFIRMED) {
            for (auto& l : m.actions[i]->load_cases) Remove_Refs(l.get());
            Remove_Refs(m.actions[i].get());
            Remove_Einw_At(&m, static_cast<int>(i));
        }
}

// Reverses the kind and group that the writer derives from the type word: group 1 of kind 2
// becomes 30, group 26 becomes 55. Merge skips load case lines for which this gives −1.
int Lf_Kind_Of(int kind, int group) {
    if (kind == 2) return group + 29;
    if (kind == 999) return 0;
    if (kind == 1) return 1;
    return -1;
}

void Merge(LoadModel& m, const ParsedBlock& b) {
    EinwExchangeState& s = Einw_Exchange_State();
    // From here on a record survives only if a line takes the mark off. The mark is a bit of the
    // type word, so assigning a plain type word clears it as well.
    for (auto& a : m.actions) {
        a->head.type_word |= UNCONFIRMED;
        for (auto& l : a->load_cases) l->head.type_word |= UNCONFIRMED;
    }
    s.Einw_View_Norm = b.counts[7];
    // Actions.
    int position = 0;
    for (const ActionLine& line : b.actions) {
        Einwirkung* a = nullptr;
        // The search starts behind the actions already placed. Two lines with the same number
        // therefore never share a record, and the swap brings the actions into block order.
        for (int i = position; i < Count_Einw(&m); ++i) {
            Einwirkung* x = Get_Einw_At(&m, i);
            if (x->head.value == line.number && !Is_Imperfection_Action(x)) {
                a = x;
                Swap_Einw(&m, i, position);
                break;
            }
        }
        const int kind = line.category == 1 ? 0 : 1;
        if (a) {
            // Overwrites the mark too, so this action is now confirmed.
            a->head.type_word = kind;
            a->head.id = line.id;
            a->head.value = line.number;
            a->head.name = Name_From_Block(a->head.name, line.name);
            a->category = line.category;
            a->psi_type = line.psi;
        } else {
            auto made = New_Einw_Via_Hook(kind, line.category, line.psi, line.id, line.number, line.name);
            if (!made) continue;
            a = made.get();
            if (!Insert_Einw_At(&m, std::min(position, Count_Einw(&m)), std::move(made))) continue;
        }
        a->flags &= ~EINW_IMPERFECTIONS;
        const ActionLineFlags& f = line.flags;
        // A block too old to carry these values clears them: vibrations below version 4, the
        // duration below version 5.
        a->flags = b.version >= 4 && f.vibrations ? (a->flags | EINW_VIBRATIONS) : (a->flags & ~EINW_VIBRATIONS);
        a->duration =
            b.version >= 5 ? ((f.duration_automatic ? DURATION_AUTOMATIC : 0) | (f.duration & DURATION_CLASS_MASK)) : 0;
        ++position;
    }
    // Taken only now, since the swaps above change positions. Folder and load case lines name
    // their action by the index in this list, and the pointers stay good when an action is
    // appended later.
    std::vector<Einwirkung*> written;
    for (int i = 0; i < position; ++i) written.push_back(Get_Einw_At(&m, i));
    // Folders: every folder is made anew.
    for (auto& a : m.actions) {
        // The load cases must let go of their folders before the folders are deleted.
        for (auto& l : a->load_cases) l->folder = nullptr;
        a->folders.clear();
    }
    // Runs parallel to the folder lines. A folder that could not be made leaves a null entry, so
    // that the numbers in later references still fit.
    std::vector<Lastfallordner*> folders;
    for (std::size_t i = 0; i < b.folders.size(); ++i) {
        const FolderLine& line = b.folders[i];
        Einwirkung* a = line.action >= 0 && static_cast<std::size_t>(line.action) < written.size()
                            ? written[static_cast<std::size_t>(line.action)]
                            : nullptr;
        const int kind = line.kind == 2 ? 1000 : line.kind == 999 ? 0 : line.kind == 1 ? 30 : 1;
        if (!a) {
            folders.push_back(nullptr);
            continue;
        }
        // Id and number of a folder are simply its place in the block, counted from 1.
        auto made = New_LfOrdner_Via_Hook(kind, line.data, static_cast<int>(i) + 1, static_cast<int>(i) + 1,
                                          line.name, a);
        Lastfallordner* o = made.get();
        if (!o || !Append_LfOrdner(a, std::move(made))) {
            folders.push_back(nullptr);
            continue;
        }
        o->action = a;
        folders.push_back(o);
    }
    // A separate pass, because a folder's parent may come after it in the list. A parent in
    // another action, the folder itself and a number out of range are ignored.
    for (std::size_t i = 0; i < b.folders.size(); ++i) {
        const int p = b.folders[i].parent;
        Lastfallordner* o = folders[i];
        if (!o || p <= 0 || static_cast<std::size_t>(p) > folders.size()) continue;
        Lastfallordner* parent = folders[static_cast<std::size_t>(p - 1)];
        if (parent && parent->action == o->action && parent != o) o->parent = parent;
    }
    // Load cases.
    auto action_of = [&](const LfLine& line) -> Einwirkung* {
        return line.action >= 0 && static_cast<std::size_t>(line.action) < written.size()
                   ? written[static_cast<std::size_t>(line.action)]
                   : nullptr;
    };
    // Collected in full before any load case is matched: Find_Moved_Lf must also know the lines
    // still to come, or it would take a load case from an action that claims it later.
    std::set<std::pair<const Einwirkung*, int>> lines;
    for (const LfLine& line : b.lfs)
        if (Einwirkung* a = action_of(line); a && Lf_Kind_Of(line.kind, line.group) >= 0) lines.insert({a, line.number});
    // One counter per action, because the lines of different actions may alternate.
    std::map<const Einwirkung*, int> next_position;
    for (const LfLine& line : b.lfs) {
        const int kind = Lf_Kind_Of(line.kind, line.group);
        if (kind < 0) continue;
        Einwirkung* a = action_of(line);
        if (!a) continue;
        // The own action is asked first; only then is the load case looked for as one moved from
        // elsewhere. Without a find a new record is made.
        Lastfall* lf = Find_Untaken_Lf(a, line.number, line.name);
        if (!lf) lf = Find_Moved_Lf(m, line.number, lines);
        if (lf) {
            lf->folder = nullptr;
            // The mark stays on until the load case has been placed and comes off at the end of
            // this loop body.
            lf->head.type_word = kind | UNCONFIRMED;
            lf->head.id = line.id;
            lf->head.value = line.number;
            lf->head.name = Name_From_Block(lf->head.name, line.name);
        } else {
            auto made = New_Lf_Via_Hook(kind, line.id, line.number, line.name);
            if (!made) continue;
            lf = made.get();
            made->action = a;
            if (!Append_Lf(a, std::move(made))) continue;
        }
        int& at = next_position[a];
        if (!Place_Lf(m, lf, a, at)) continue;
        ++at;
        // The folder number counts from 1. A folder of another action is not accepted, and the
        // load case then stays without one.
        if (line.folder > 0 && static_cast<std::size_t>(line.folder) <= folders.size()) {
            Lastfallordner* o = folders[static_cast<std::size_t>(line.folder - 1)];
            if (o && o->action == a) lf->folder = o;
        }
        lf->head.type_word &= ~UNCONFIRMED;
    }
    // Imperfections.
    if (b.counts[4] > 0 || !b.imps.empty()) {
        Einwirkung* imp = nullptr;
        for (auto& a : m.actions)
            if (Is_Imperfection_Action(a.get())) imp = a.get();
        if (!imp) {
            auto made = New_Einw_Via_Hook(1, 0, 0, IMPERFECTION_ACTION_ID, IMPERFECTION_ACTION_ID, "Imperfektionen");
            imp = made.get();
            if (imp && !Append_Einw(&m, std::move(made))) imp = nullptr;
        }
        if (imp) {
            imp->head.type_word = 1;
            imp->head.name = "Imperfektionen";
            imp->head.id = IMPERFECTION_ACTION_ID;
            imp->head.value = IMPERFECTION_ACTION_ID;
            imp->category = 0;
            imp->psi_type = 0;
            imp->duration = 0;
            imp->flags |= EINW_IMPERFECTIONS;
            int at = 0;
            for (const ImpLine& line : b.imps) {
                // The block holds small numbers, the model adds the base: imperfection 2 has the
                // number IMPERFECTION_ID_BASE + 2.
                const int number = IMPERFECTION_ID_BASE + line.number;
                const int id = IMPERFECTION_ID_BASE + line.id;
                Lastfall* lf = Find_Untaken_Lf(imp, number, line.name);
                if (!lf) {
                    auto made = New_Lf_Via_Hook(1, id, number, line.name);
                    if (!made) continue;
                    lf = made.get();
                    made->action = imp;
                    if (!Append_Lf(imp, std::move(made))) continue;
                }
                // Clears the mark, so a second line with the same number does not get this record
                // again.
                lf->head.type_word = 1;
                lf->head.id = id;
                lf->head.value = number;
                lf->head.name = Name_From_Block(lf->head.name, line.name);
                lf->folder = nullptr;
                if (line.kind == 2) {
                    VURParamData block;
                    // Sized by the rows really read. Two rows end up in ints[5] and ints[6] with
                    // their values in doubles[2] and doubles[3].
                    Init_Imperfection_Param_Block_N(block, static_cast<int>(line.row_values.size()));
                    block.ints[1] = line.opt1;
                    block.ints[2] = line.opt2;
                    block.doubles[0] = line.value1;
                    block.doubles[1] = line.value2;
                    for (std::size_t r = 0; r < line.row_values.size(); ++r) {
                        block.ints[5 + r] = line.row_values[r].first;
                        block.doubles[2 + r] = line.row_values[r].second;
                    }
                    Set_Lf_Param_Block(*lf, 2, &block);
                } else {
                    // Any other kind carries no parameters, so a block left from an earlier kind 2
                    // is replaced by none.
                    Set_Lf_Param_Block(*lf, 0, nullptr);
                }
                if (Place_Lf(m, lf, imp, at)) ++at;
            }
            imp->head.type_word &= ~UNCONFIRMED;
            // Imperfections whose number is in no line are marked, so that the deletion below
            // takes them.
            for (auto& l : imp->load_cases)
                if (l->head.value > IMPERFECTION_ID_BASE) {
                    bool listed = false;
                    for (const ImpLine& line : b.imps) listed = listed || l->head.value == IMPERFECTION_ID_BASE + line.number;
                    if (!listed) l->head.type_word |= UNCONFIRMED;
                }
        }
    }
    for (Einwirkung* a : written) a->head.type_word &= ~UNCONFIRMED;
    // Has to come before the comments: their indices count the objects of the block, and a
    // leftover record would shift them.
    Delete_Unconfirmed(m);
    // Comments.
    for (const CommentLine& c : b.comments) {
        HeadRecord* target = nullptr;
        int k = 0;
        if (c.kind == 1) {
            // Works as a direct index because the actions of the block stand at the front of the
            // model in block order.
            target = Get_Einw_At(&m, c.index);
        } else {
            for (auto& a : m.actions) {
                const bool imperf = Is_Imperfection_Action(a.get());
                // k advances only for objects of the wanted kind and runs on from action to
                // action. With two load cases in the first action and three in the second, index 3
                // is the second load case of the second action.
                if (c.kind == 2 && !imperf)
                    for (auto& o : a->folders)
                        if (k++ == c.index) target = o.get();
                if ((c.kind == 3 && !imperf) || (c.kind == 4 && imperf))
                    for (auto& l : a->load_cases)
                        if (k++ == c.index) target = l.get();
            }
        }
        // Blocks before version 7 bring no comments, so the texts of kept records remain as they
        // are.
        if (target) target->head.text = c.text;
    }
}

}  // namespace

int Read_Einw_Block(std::FILE* f) {
    if (!f) return 0;
    ParsedBlock b;
    if (!Parse(f, b)) return 0;  // a malformed block changes nothing
    std::unique_ptr<LoadModel>& m = Einw_Action_List();
    // Created only after the block has been parsed, so a malformed block does not leave an empty
    // model behind either.
    if (!m) m = Create_LoadModel();
    if (!m) return 0;
    Merge(*m, b);
    // Runs after the merge, when the model has its final set of actions, load cases and folders.
    Purge_LoadModel(m.get(), Einw_Exchange_State().Einw_Purge_Flag);
    return 1;
}

int Read_Einw_Block_Checked(std::FILE* f) { return f ? Read_Einw_Block(f) : 0; }

int Write_Einw_Block(std::FILE* f) { return Write_Einw_Block_Of(f, Einw_Action_List().get()); }

// A null model gives a valid block with empty lists. The model is not only read: missing numbers,
// categories and psi types are filled in on its records.
int Write_Einw_Block_Of(std::FILE* f, LoadModel* m) {
    if (!f) return 0;
    std::vector<Einwirkung*> actions;
    Einwirkung* imp = nullptr;
    if (m)
        for (auto& a : m->actions) {
            if (!a) continue;
            if (Is_Imperfection_Action(a.get()))
                imp = a.get();
            else
                actions.push_back(a.get());
        }
    // Numbers that are 0 or negative are given anew and kept.
    int max_action = 0, max_lf = 0, max_imp = 0, n_lf = 0, n_imp = 0, n_folder = 0;
    // The maxima are taken over all actions before any number is given, so a new number cannot
    // meet an existing one: 4, 0, 7 becomes 4, 8, 7.
    for (Einwirkung* a : actions) {
        max_action = std::max(max_action, a->head.value);
        for (auto& l : a->load_cases) max_lf = std::max(max_lf, l->head.value);
        n_lf += Count_Lf(a);
        n_folder += Count_LfOrdner(a);
    }
    for (Einwirkung* a : actions) {
        if (a->head.value <= 0) a->head.value = ++max_action;
        // Matches Merge, which turns category 1 into type word 0 and every other category into 1.
        if (a->category <= 0) a->category = a->head.type_word == 0 ? 1 : 2;
        if (a->psi_type <= 0) a->psi_type = 1;
        for (auto& l : a->load_cases)
            if (l->head.value <= 0) l->head.value = ++max_lf;
    }
    if (imp) {
        // The maximum is kept relative to the base, as the block header expects it.
        for (auto& l : imp->load_cases) max_imp = std::max(max_imp, l->head.value - IMPERFECTION_ID_BASE);
        for (auto& l : imp->load_cases)
            if (l->head.value <= 0) l->head.value = IMPERFECTION_ID_BASE + ++max_imp;
        n_imp = Count_Lf(imp);
    }
    EinwExchangeState& s = Einw_Exchange_State();
    // Each later output is tied to ok, so after the first failure nothing more is written and the
    // result is 0.
    bool ok = Put(f, "\nEINWIRK-2003 %d\n", 7);
    ok = ok && Put(f, " %d %d %d %d %d %d %d %d\n", static_cast<int>(actions.size()), max_action, n_lf, max_lf, n_imp,
                   max_imp, n_folder, s.Einw_View_Norm);
    for (Einwirkung* a : actions) {
        // The calculation keeps no tree: its entries are written open.
        const ActionLineFlags flags{(a->flags & EINW_VIBRATIONS) ? 1 : 0, a->duration & DURATION_CLASS_MASK,
                                    (a->duration & DURATION_AUTOMATIC) ? 1 : 0, XEINW_TREE_EXPANDED};
        const std::string values = Action_Line_Values_Text(a->head.value, a->head.id, a->category, a->psi_type, flags);
        ok = ok && Put(f, "%s", values.c_str()) && Put_Name_Line(f, a->head.name);
    }
    ok = ok && Put(f, " -1\n");
    // Folders are numbered from 1 through all actions in the order they are written, which is how
    // Merge looks them up; 0 stays free for none.
    std::map<const Lastfallordner*, int> folder_number;
    int running = 0;
    for (Einwirkung* a : actions)
        for (auto& o : a->folders) folder_number[o.get()] = ++running;
    for (std::size_t i = 0; i < actions.size(); ++i)
        for (auto& o : actions[i]->folders) {
            const int tw = o->head.type_word;
            const int kind = tw == 30 ? 1 : tw == 1000 ? 2 : 0;
            // A parent outside the folders written counts as none. The count test comes first
            // because operator[] would add an entry for it.
            const int parent = o->parent && folder_number.count(o->parent) ? folder_number[o->parent] : 0;
            ok = ok && Put(f, " %d %d 0 0 %d %d %d ", kind, o->data_word, parent, static_cast<int>(i), 2) &&
                 Put_Name_Line(f, o->head.name);
        }
    ok = ok && Put(f, " -1\n");
    for (std::size_t i = 0; i < actions.size(); ++i)
        for (auto& l : actions[i]->load_cases) {
            const int tw = l->head.type_word;
            // Type words other than 0 and 30 to 55 go out as kind 1 and come back as 1. Type word
            // 31 is written as kind 2, group 2, and read back as 2 + 29.
            int kind = 1, group = 1;
            if (tw >= 30 && tw <= 55) {
                kind = 2;
                group = tw - 29;
            } else if (tw == 0) {
                kind = 999;
            }
            const int folder = l->folder && folder_number.count(l->folder) ? folder_number[l->folder] : 0;
            ok = ok && Put(f, " %d %d %d %d %d %d ", l->head.value, l->head.id, kind, group, static_cast<int>(i), folder) &&
                 Put_Name_Line(f, l->head.name);
        }
    ok = ok && Put(f, " -1\n");
    if (imp)
        for (auto& l : imp->load_cases) {
            const int number = l->head.value - IMPERFECTION_ID_BASE, id = l->head.id - IMPERFECTION_ID_BASE;
            // Without parameters the line still needs its options and values, written as zeros,
            // because Parse reads the same fields for both kinds.
            if (l->extra_kind != 2) {
                ok = ok && Put(f, " %d %d 1 0 0 0 %f %f ", number, id, 0.0, 0.0) && Put_Name_Line(f, l->head.name);
                continue;
            }
            // Works on a copy, so that filling up a short or missing block does not change the
            // load case.
            VURParamData block;
            if (l->params) {
                block = *l->params;
            } else {
                Init_Imperfection_Param_Block(block);
            }
            if (block.ints.size() < 5) Init_Imperfection_Param_Block(block);
            if (block.doubles.size() < 2) block.doubles.resize(2, 0.0);
            block.ints[3] = 5;
            block.ints[4] = 2;
            // The stored count is limited to the rows both arrays really hold: a count of 4 with 8
            // ints and 5 doubles gives 3 rows. Parse reads exactly as many rows as this number
            // says.
            const int rows = std::clamp(block.ints[0], 0, static_cast<int>(std::min(block.ints.size() - 5,
                                                                                    block.doubles.size() - 2)));
            ok = ok && Put(f, " %d %d 2 %d %d %d %f %f ", number, id, rows, block.ints[1], block.ints[2],
                           block.doubles[0], block.doubles[1]) &&
                 Put_Name_Line(f, l->head.name);
            for (int r = 0; r < rows; ++r)
                ok = ok && Put(f, "     %d %f\n", block.ints[static_cast<std::size_t>(5 + r)],
                               block.doubles[static_cast<std::size_t>(2 + r)]);
            // The model's own block gets the same two values as the copy, provided it is long
            // enough to have them.
            if (l->params && l->params->ints.size() >= 5) {
                l->params->ints[3] = 5;
                l->params->ints[4] = 2;
            }
        }
    ok = ok && Put(f, " -1\n");
    // Ten numbered empty names fill the list that Parse reads and drops in version 7.
    for (int i = 0; i < 10; ++i) ok = ok && Put(f, " %d ", i) && Write_Quoted_String(f, "") == 0 && Put(f, "\n");
    ok = ok && Put(f, " -1\n");
    // Objects without text write no line. The callers advance the index for them all the same, so
    // the indices still fit the counting in Merge.
    auto comment = [&](int kind, int index, const HeadRecord& r) {
        if (!r.head.text || r.head.text->empty()) return;
        ok = ok && Put(f, " %d %d ", kind, index) && Write_Text_Block(f, std::string_view(*r.head.text)) == 0;
    };
    // The index starts anew for each kind, and the loops follow the order in which the lists above
    // were written.
    int k = 0;
    for (Einwirkung* a : actions) comment(1, k++, *a);
    k = 0;
    for (Einwirkung* a : actions)
        for (auto& o : a->folders) comment(2, k++, *o);
    k = 0;
    for (Einwirkung* a : actions)
        for (auto& l : a->load_cases) comment(3, k++, *l);
    k = 0;
    if (imp)
        for (auto& l : imp->load_cases) comment(4, k++, *l);
    ok = ok && Put(f, " -1\n");
    // The stream's error state is asked as well, so an output error recorded there also gives 0.
    return ok && !std::ferror(f) ? 1 : 0;
}
