// Selection text: the user's choices in an output list (entry states, sub-entry
// states with their property records, item states), and the component's print
// and screen selection files that hold it.

#include "diagrams/selection_files.h"

#include <vector>

#include "base/component_files.h"
#include "platform/number_format.h"
#include "platform/process.h"
#include "platform/environment.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/paths.h"

namespace {

// An eleventh key in a path line makes the whole read fail.
constexpr int MAX_PATH_KEYS = 10;

// Removes the mark of a group entry, so that key comparisons and the written text see the same
// number with or without it.
int plain_entry_key(const PslEntry& e) { return e.key & ~PSL_KEY_GROUP_ENTRY; }

// Sub-entries without an object cannot match. The pointer refers into the entry's own vector and
// is valid until that vector changes.
PslSubEntry* sub_of_key(PslEntry& entry, int key) {
    for (PslSubEntry& s : entry.sub_entries)
        if (s.object && s.object->key == key) return &s;
    return nullptr;
}

// Finds the entries of a path from its outermost key inward, starting at the
// top level; null when a key does not resolve (or for an empty path).
const PslEntry* resolve_path(const PslOutputList& list, const std::vector<int>& keys, bool* resolved) {
    // The keys arrive innermost first, as write_path puts them down while climbing, so the loop
    // runs backwards. For the keys 7, 3 it looks for node 3 at the top level and then for node 7
    // below it.
    const PslEntry* parent = nullptr;
    *resolved = true;
    for (auto k = keys.rbegin(); k != keys.rend(); ++k) {
        const PslEntry* found = nullptr;
        for (const auto& e : list.entries)
            if (e->parent == parent && e->is_node() && (e->key & ~PSL_KEY_NODE) == *k) {
                found = e.get();
                break;
            }
        // The flag is needed because null is also the correct answer for an empty path, which
        // means the top level.
        if (!found) {
            *resolved = false;
            return nullptr;
        }
        parent = found;
    }
    return parent;
}

// Consumes the mark itself, so reading goes on with the item lines. What is left of a property
// record is passed over on the way, so a record text must not contain this character.
bool skip_to_hash(std::FILE* f) {
    int c;
    while ((c = std::getc(f)) != EOF)
        if (c == '#') return true;
    return false;
}

// The third number starts at 0, the value that entry_line accepts as matching every sub_key.
bool read_item_line(std::FILE* f, int& key, int& flag, int& sub_key) {
    int rest[1] = {};
    if (!Psl_Read_Int(f, key) || !Psl_Read_Int(f, flag) || !Psl_Read_Line_Ints(f, rest, 1)) return false;
    sub_key = rest[0];
    return true;
}

// The values of one sub-entry go to another sub-entry of the same object:
// state (off where the object does not apply), record copy, item flags by
// position; only what is still unread.
void take_over(const PslSubEntry& from, PslEntry& entry, PslSubEntry& to) {
    // When values are spread over a group, the source is among the sub-entries visited; copying it
    // onto itself is pointless.
    if (&from == &to) return;
    // State and record belong together: the record is copied only when the state is still unread
    // and the object applies. If the copy yields null, the target keeps its present record.
    if (to.state == -1) {
        const bool applies = to.object && Psl_Object_Applies(*to.object, entry);
        to.state = applies ? from.state : 0;
        if (applies && to.ops) {
            if (void* r = Psl_Record_Copy(to.ops, to.record, from.record)) to.replace_record(r);
        }
    }
    // The lists may differ in length; only the positions both have are filled.
    for (std::size_t i = 0; i < to.items.size() && i < from.items.size(); ++i)
        if (to.items[i].flag == -1) to.items[i].flag = from.items[i].flag;
}

// Reads the text line by line and keeps the place reached, since consecutive lines mostly concern
// the same entry. The pointers group, entry and sub belong to the last_ keys and are looked up
// anew when those change. A value is set only while it is -1, so the first line that supplies it
// wins.
struct Reader {
    std::FILE* f;
    PslOutputList& list;
    bool desk;
    PslGroup* group = nullptr;
    PslEntry* entry = nullptr;
    PslSubEntry* sub = nullptr;
    // Parent under which the following entry lines are looked up; null is the top level, where
    // reading starts.
    const PslEntry* path_parent = nullptr;
    int last_group = -1, last_entry = -1, last_object = -1;
    // The further objects that replaced one old object key. They receive what was read for the
    // first of them.
    std::vector<const PslOutputObject*> pending;

    // Passes over an entry line that cannot be used. It must consume the record text, the mark and
    // exactly n item lines, or the next read would take an item line for an entry.
    bool skip_line(int n) {
        if (!skip_to_hash(f)) return false;
        for (int i = 0; i < n; ++i) {
            int t = 0, fl = 0, s = 0;
            if (!read_item_line(f, t, fl, s)) return false;
        }
        return true;
    }

    // Steps of matching a line's group and entry; false when the line cannot
    // be applied.
    bool match(int g, int e, const PslEntry* parent, bool fresh) {
        // Entry and sub point into the previous group, so both are dropped when the group changes.
        if (fresh || g != last_group) {
            group = list.find_group(g);
            entry = nullptr;
            sub = nullptr;
            last_group = g;
        }
        if (!group) return false;
        // A desk-wide selection serves different components, so of a component-specific group it
        // carries only entry 0.
        if (desk && group->component_specific() && e > 0) return false;
        if (fresh || e != last_entry || !entry) {
            PslEntry* found = nullptr;
            // The parent is part of the match because equal keys may occur below different nodes.
            // The group entry of a component-specific group is left out here just as in the
            // writer.
            for (auto& x : list.entries)
                if (x->group == group && x->parent == parent && plain_entry_key(*x) == e &&
                    !(group->component_specific() && x->is_group_entry())) {
                    found = x.get();
                    break;
                }
            // A different entry has its own sub-entries. Clearing last_object forces a new lookup
            // even if the next line names the same object key.
            if (found != entry || !found) {
                sub = nullptr;
                last_object = -1;
            }
            entry = found;
        }
        return entry != nullptr;
    }

    // One entry line (after its first number); false on a read error.
    bool entry_line(int first) {
        // After the leading 0 come group, entry, object, state bits and number of item lines. In
        // "0 5 12 3 0x6 4" the bits 0x6 are 4 + 2: entry 12 of group 5 gets state 1, its object 3
        // is on, and four item lines follow.
        int g = 0, e = 0, o = 0, h = 0, n = 0;
        if (!Psl_Read_Int(f, g) || !Psl_Read_Int(f, e) || !Psl_Read_Int(f, o) || !Psl_Read_Int(f, h) ||
            !Psl_Read_Int(f, n))
            return false;
        bool ok = match(g, e, path_parent, false);
        // Relocations are tried only after the keys failed as they stand, so an entry that still
        // exists under its old key takes precedence.
        if (!ok && first == 0 && !list.relocations.empty()) {
            for (const PslEntryRelocation& r : list.relocations) {
                if (r.old_group != g || r.old_entry != e) continue;
                g = r.new_group;
                e = r.new_entry;
                bool resolved = true;
                const PslEntry* parent = r.path.empty() ? nullptr : resolve_path(list, r.path, &resolved);
                // The new place may lie below another parent, so the remembered keys say nothing
                // about it and the search is forced.
                if (resolved) ok = match(g, e, parent, true);
                break;
            }
        }
        // An entry the list does not have is no read error; its text is skipped and reading
        // continues.
        if (!ok) return skip_line(n);
        // Bit 8 stands for state 2 and takes precedence over bit 4 for state 1. An entry has one
        // line per object, and the later ones find the state already set.
        if (entry->state == -1) entry->state = (h & 8) ? 2 : (h & 4) ? 1 : 0;
        if (o != last_object || !sub) {
            pending.clear();
            sub = sub_of_key(*entry, o);
            if (!sub) {
                // An object key the entry lacks may have been replaced. The first object of the
                // alias takes over the line if the entry has it and it applies; the others wait in
                // pending.
                for (const PslObjectAlias& a : group->aliases) {
                    if (a.old_key != o) continue;
                    if (!a.objects.empty()) {
                        PslSubEntry* s = sub_of_key(*entry, a.objects[0]->key);
                        if (s && Psl_Object_Applies(*a.objects[0], *entry)) {
                            sub = s;
                            pending.assign(a.objects.begin() + 1, a.objects.end());
                        }
                    }
                    break;
                }
            }
            last_object = o;
        }
        if (!sub) return skip_line(n);
        // Bit 2 is the object's state: 0x6 shifted right by one is 3, and its lowest bit gives 1.
        // The record text is read only here; for a sub-entry already set it is skipped up to the
        // mark.
        if (sub->state == -1) {
            sub->state = (h >> 1) & 1;
            if (sub->ops) {
                void* r = Psl_Record_Read(sub->ops, f, sub->record);
                // Without a record the position in the text is uncertain, so reading ends with an
                // error and the old record stays.
                if (!r) return false;
                sub->replace_record(r);
            }
        }
        if (!skip_to_hash(f)) return false;
        if (n > 0) {
            for (int i = 0; i < n; ++i) {
                int t = 0, fl = 0, s = 0;
                if (!read_item_line(f, t, fl, s)) return false;
                // One item line may set several flags: with sub_key 0 it applies to every item of
                // that key. Items that no line names stay at -1 and are switched on by
                // Psl_Apply_Defaults.
                for (PslItemState& st : sub->items)
                    if (st.flag == -1 && st.item && st.item->key == t && (s == 0 || st.item->sub_key == s))
                        st.flag = fl & 1;
            }
        } else {
            // The writer leaves out the item lines when nothing is off, so a count of 0 means that
            // all items are on.
            for (PslItemState& st : sub->items)
                if (st.flag == -1) st.flag = 1;
        }
        // Entry 0 speaks for its whole group: its state, record and flags go to the other entries
        // as far as they are still unread. An entry whose own line came earlier keeps its values.
        auto to_group = [&](const PslOutputObject* object) {
            for (auto& x : list.entries) {
                if (x->group != group) continue;
                if (x.get() != entry && x->state == -1) x->state = entry->state;
                for (PslSubEntry& s : x->sub_entries)
                    if (s.object == object) take_over(*sub, *x, s);
            }
        };
        if (e == 0) to_group(sub->object);
        // The objects that share the old key get the same values within this entry, and for entry
        // 0 in the whole group as well. The object that took the line is skipped.
        for (const PslOutputObject* p : pending) {
            if (sub->object && p->key == sub->object->key) continue;
            if (PslSubEntry* s = sub_of_key(*entry, p->key)) take_over(*sub, *entry, *s);
            if (e == 0) to_group(p);
        }
        last_group = g;
        last_entry = e;
        return true;
    }

    // Reads keys up to a negative number, such as "1 7 3 -1" with the leading 1 already consumed
    // by run.
    bool path_line() {
        std::vector<int> keys;
        for (;;) {
            int k = 0;
            if (!Psl_Read_Decimal(f, k)) return false;
            if (k < 0) break;
            if (static_cast<int>(keys.size()) >= MAX_PATH_KEYS) return false;
            keys.push_back(k);
        }
        bool resolved = true;
        const PslEntry* p = resolve_path(list, keys, &resolved);
        path_parent = resolved ? p : nullptr;
        // The same key may mean another entry below the new parent, so the next line has to search
        // again.
        last_entry = -1;
        return true;
    }

    // A negative first number ends the text, 1 starts a path line and other values an entry line.
    // Text that stops before the end mark gives 0, so a cut-off file is recognised.
    int run() {
        for (;;) {
            int first = 0;
            if (!Psl_Read_Int(f, first)) return 0;
            if (first < 0) return 1;
            if (!(first == 1 ? path_line() : entry_line(first))) return 0;
        }
    }
};

// Climbs from the parent outwards, so the innermost key comes first. An entry below node 7 inside
// node 3 gets "1 7 3 -1", a return to the top level gives "1 -1".
bool write_path(std::FILE* f, const PslEntry* parent) {
    if (std::fputs("1", f) < 0) return false;
    for (const PslEntry* p = parent; p; p = p->parent)
        if (Num_Fprintf(f, " %d", p->key & ~PSL_KEY_NODE) < 0) return false;
    return std::fputs(" -1\n", f) >= 0;
}

}  // namespace

int Psl_Write_Selection(std::FILE* f, const PslOutputList* list, int desk) {
    if (!f || !list) return 0;
    // Starts at null like the reader's path_parent. A path line is therefore needed only when the
    // parent changes, and top-level entries at the start need none.
    const PslEntry* previous_parent = nullptr;
    for (const auto& group : list->groups) {
        for (const auto& entry : list->entries) {
            if (entry->group != group.get()) continue;
            // Leaves out what Reader::match would refuse: group entries of component-specific
            // groups and, for the desk, their entries with a key above 0.
            if (group->component_specific() &&
                (entry->is_group_entry() || (desk && plain_entry_key(*entry) > 0)))
                continue;
            if (entry->parent != previous_parent) {
                if (!write_path(f, entry->parent)) return 0;
                previous_parent = entry->parent;
            }
            // Inverse of the decoding in entry_line: state 1 becomes bit 4, state 2 bit 8, state 0
            // no bit. Bit 2 for the object is added below.
            const int base = entry->state == 1 ? 4 : entry->state == 2 ? 8 : 0;
            for (const PslSubEntry& sub : entry->sub_entries) {
                int h = base;
                // An object that does not apply to the entry is written as off, whatever its state
                // in the list.
                if (sub.state != 0 && sub.object && Psl_Object_Applies(*sub.object, *entry)) h |= 2;
                int count = 0;
                // The count is all or nothing: with one of four items off all four lines follow,
                // with all on there are none and the count is 0.
                if (!desk) {
                    for (const PslItemState& s : sub.items)
                        if (s.flag == 0) {
                            count = static_cast<int>(sub.items.size());
                            break;
                        }
                } else {
                    // Desk-wide text keeps just one fact about items, namely whether an item with
                    // key 0 is off. It is written as "0 0 0", which the reader applies to each
                    // item of key 0.
                    for (const PslItemState& s : sub.items)
                        if (s.flag == 0 && s.item && s.item->key == 0) count = 1;
                }
                if (Num_Fprintf(f, "0 %d %d %d 0x%x %d\n", group->key, entry->key & ~PSL_KEY_GROUP_ENTRY,
                                  sub.object ? sub.object->key : -1, static_cast<unsigned>(h), count) < 0)
                    return 0;
                if (sub.ops && !Psl_Record_Write(sub.ops, f, sub.record)) return 0;
                // The mark is written even without a record, because the reader skips up to it in
                // either case.
                if (std::fputs("\n#\n", f) < 0) return 0;
                if (desk) {
                    if (count == 1 && std::fputs("0 0 0\n", f) < 0) return 0;
                } else if (count > 0) {
                    for (const PslItemState& s : sub.items)
                        if (Num_Fprintf(f, "%d 0x%x %d\n", s.item ? s.item->key : -1, s.flag != 0 ? 1u : 0u,
                                          s.item ? s.item->sub_key : 0) < 0)
                            return 0;
                }
            }
        }
    }
    // Without this end mark the reader would treat the text as incomplete.
    return std::fputs("-1\n", f) >= 0 ? 1 : 0;
}

int Psl_Read_Selection(std::FILE* f, PslOutputList* list, int desk) {
    if (!f || !list) return 0;
    // The values follow the order of the fields in Reader, so a new or moved field must be matched
    // here.
    Reader r{f, *list, desk != 0, nullptr, nullptr, nullptr, nullptr, -1, -1, -1, {}};
    return r.run();
}

// Has to run before a read. The value -1 stands for not yet set, and the reader leaves other
// values alone.
void Psl_Mark_Unread(PslOutputList* list) {
    if (!list) return;
    for (auto& e : list->entries) {
        e->state = -1;
        for (PslSubEntry& s : e->sub_entries) {
            s.state = -1;
            for (PslItemState& i : s.items) i.flag = -1;
        }
    }
}

// Has to run after a read, so that no -1 remains in the list. Entries and items the text did not
// mention are on, objects are off and get a reset record.
void Psl_Apply_Defaults(PslOutputList* list) {
    if (!list) return;
    for (auto& e : list->entries) {
        if (e->state == -1) e->state = 1;
        for (PslSubEntry& s : e->sub_entries) {
            if (s.state == -1) {
                s.state = 0;
                if (s.ops) Psl_Record_Reset(s.ops, s.record);
            }
            for (PslItemState& i : s.items)
                if (i.flag == -1) i.flag = 1;
        }
    }
}

namespace {

// A list that does not exist counts as success, so that it does not spoil the combined result of
// both lists.
int read_list_selection(PslOutputList* list, bool print, int program_folder) {
    if (!list) return 1;
    const PslCatalog* c = list->catalogue.get();
    Psl_Mark_Unread(list);
    FilePtr f;
    if (!program_folder)
        f = Open_Component_File(print ? Psl_Component_Print_Selection_Suffix(c) : Psl_Component_Screen_Selection_Suffix(c),
                                "rb");
    // The program folder's selection is used when it was asked for or when the component has none
    // of its own.
    if (!f) {
        const char* folder = CurOb_Programpath();
        const std::string name = print ? Psl_Print_Selection_Name(c) : Psl_Screen_Selection_Name(c);
        if (folder && !name.empty())
            if (auto path = Find_File_No_Case(folder, name)) f.reset(std::fopen(path->c_str(), "rb"));
    }
    int result = 1;
    const char* what = print ? "Druckausgabe" : "Bildschirmausgabe";
    if (f && !Psl_Read_Selection(f.get(), list, 0)) {
        PrintMessage("Fehler beim Lesen\nder Auswahldatei (%s) !!!", what);
        // What the print list shows is not what was chosen: the run does not
        // pass for a success.
        Note_Run_Failure(EXIT_UNUSABLE_ENVIRONMENT, std::string("Auswahldatei ") + what);
        result = 0;
    } else if (!f && CurOb_Programpath()) {
        // Neither the component's nor the program folder's selection.
        PrintMessage("Auswahldatei (%s)\nnicht vorhanden !!!", what);
        Note_Run_Failure(EXIT_UNUSABLE_ENVIRONMENT, std::string("Auswahldatei ") + what);
    }
    // Runs on every path, including a failed read, where it completes the values already taken
    // from the text.
    Psl_Apply_Defaults(list);
    return result;
}

int write_list_selection(const PslOutputList* list, bool print) {
    if (!list) return 1;
    const PslCatalog* c = list->catalogue.get();
    const auto name =
        Component_Filename(print ? Psl_Component_Print_Selection_Suffix(c) : Psl_Component_Screen_Selection_Suffix(c));
    bool ok = false;
    if (name) {
        // The old file stays until the new text is complete.
        AtomicFileWriter out(*name);
        // The order matters: the commit is reached only after the whole text was written.
        ok = out.stream() && Psl_Write_Selection(out.stream(), list, 0) && out.Commit();
    }
    if (!ok) {
        PrintMessage("Fehler beim Schreiben\nder Auswahldatei (%s) !!!", print ? "Druckausgabe" : "Bildschirmausgabe");
        return 0;
    }
    return 1;
}

}  // namespace

// Both lists are read before the results are combined, so an error in the print selection does not
// keep the screen selection from being loaded.
int Psl_Read_Selection_Files(int program_folder) {
    PslLists& l = Psl_Lists();
    const int a = read_list_selection(l.Psl_Print_List.get(), true, program_folder);
    const int b = read_list_selection(l.Psl_Screen_List.get(), false, program_folder);
    return a && b ? 1 : 0;
}

// As when reading, the second file is written even if the first one failed, and 1 needs both.
int Psl_Write_Selection_Files() {
    PslLists& l = Psl_Lists();
    const int a = write_list_selection(l.Psl_Print_List.get(), true);
    const int b = write_list_selection(l.Psl_Screen_List.get(), false);
    return a && b ? 1 : 0;
}
