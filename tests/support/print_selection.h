#pragma once
// The print selection a test runs with, held in the program's own print list
// (list 0) while the object lives and forgotten after it: every print writer
// asks that list as it does in a run.
//
//   Print_Selection selection;                         // every key selected
//   selection.only({1001, 5999}, [](int k) { return k != 1001; });
//   selection.all();
//
// `only` holds one output object per key with the state the predicate gives
// it; a key that is not among them stays selected, as in a run.

#include <functional>
#include <memory>
#include <vector>

#include "diagrams/output_catalogue.h"

class Print_Selection {
public:
    Print_Selection() { all(); }
    ~Print_Selection() { Psl_Lists().Psl_Print_List.reset(); }
    Print_Selection(const Print_Selection&) = delete;
    Print_Selection& operator=(const Print_Selection&) = delete;

    // A list without entries.
    void all() { Psl_Lists().Psl_Print_List = std::make_unique<PslOutputList>(); }

    void only(const std::vector<int>& keys, const std::function<bool(int key)>& chosen) {
        all();
        PslOutputList& list = *Psl_Lists().Psl_Print_List;
        auto group = std::make_unique<PslGroup>();
        group->objects.resize(keys.size());
        auto entry = std::make_unique<PslEntry>();
        entry->group = group.get();
        for (std::size_t i = 0; i < keys.size(); ++i) {
            group->objects[i].key = keys[i];
            PslSubEntry sub;
            sub.object = &group->objects[i];
            sub.state = chosen(keys[i]) ? 1 : 0;
            entry->sub_entries.push_back(std::move(sub));
        }
        list.groups.push_back(std::move(group));
        list.entries.push_back(std::move(entry));
    }
};

// Every key the print list's input part and verdict ask.
inline const std::vector<int> Report_Print_Keys = {1001, 1003, 1005, 1007, 1009, 1101, 1102, 1204, 1209, 1210, 5999};
