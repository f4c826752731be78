#include "diagrams/selection_archive.h"

#include <cmath>
#include <cstdio>

#include "base/component_files.h"
#include "diagrams/selection_files.h"
#include "diagrams/view_trees.h"
#include "platform/environment.h"
#include "platform/files.h"
#include "platform/input.h"
#include "platform/keyfile.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include "platform/screen.h"
#include "platform/sheets.h"
#include "platform/tree_view.h"

namespace {
constexpr const char* TEMP_SUFFIX = "_PSL.TMP";
constexpr int NAME_SIZE = 261;
}  // namespace

PslArchiveState& Psl_Archive_State() {
    static PslArchiveState state;
    return state;
}

void Reset_Psl_Archive() {
    PslArchiveState& s = Psl_Archive_State();
    if (s.desk_handle >= 0) VURKeyFileClose(s.desk_handle);
    s = PslArchiveState{};
}

int Compare_Floats(const void* a, const void* b) {
    const float x = *static_cast<const float*>(a);
    const float y = *static_cast<const float*>(b);
    const bool nx = std::isnan(x), ny = std::isnan(y);
    if (nx || ny) return nx == ny ? 0 : nx ? 1 : -1;
    return x < y ? -1 : x > y ? 1 : 0;
}

std::string Desk_Key_File_Path() {
    const char* ruda = VURGetEnv("RUDA");
    const char* program = CurOb_Programname();
    if (!ruda || !*ruda || !program) return {};
    return Join_Path(ruda, program);
}

int Open_Desk_Key_File() {
    PslArchiveState& s = Psl_Archive_State();
    if (s.desk_handle >= 0) return s.desk_handle;
    const std::string path = Desk_Key_File_Path();
    if (path.empty()) return s.desk_handle;
    s.desk_handle = VURKeyFileOpen(path.c_str());
    return s.desk_handle;
}

int Psl_Archive_To_Key_File(int handle, int key, const char* name, const PslOutputList* list, int desk) {
    const auto temp = Component_Filename(TEMP_SUFFIX);
    if (!temp || !name || !list) return 0;
    // A new file replaces whatever has the name (a link is not followed).
    AtomicFileWriter f(*temp);
    if (!f.stream()) return 0;
    const int written = Psl_Write_Selection(f.stream(), list, desk);
    int result = 0;
    if (written && f.Commit()) result = VURKeyFileArchive(handle, key, name, temp->c_str()) == 0 ? 1 : 0;
    std::remove(temp->c_str());
    return result;
}

int Psl_Extract_From_Key_File(int handle, int key, const char* name, PslOutputList* list, int desk) {
    const auto temp = Component_Filename(TEMP_SUFFIX);
    if (!temp || !name || !list) return 0;
    if (VURKeyFileExtract(handle, key, name, temp->c_str()) != 0) return 0;
    Psl_Mark_Unread(list);
    int result = 0;
    if (std::FILE* f = std::fopen(temp->c_str(), "rb")) {
        result = Psl_Read_Selection(f, list, desk) ? 1 : 0;
        std::fclose(f);
    }
    std::remove(temp->c_str());
    Psl_Apply_Defaults(list);
    return result;
}

void Psl_Save_Load_Sheet(PslOutputList* list, int key) {
    PslArchiveState& s = Psl_Archive_State();
    if (!s.centre_set) {
        s.centre_x = NPIXEL_X / 2;
        s.centre_y = NPIXEL_Y / 2;
        s.centre_set = true;
    }
    int x1 = s.centre_x - 112, y1 = s.centre_y - 67, x2 = s.centre_x + 111, y2 = s.centre_y + 67;
    Check_Prop_Sheet_Frames(&x1, &y1, &x2, &y2);
    s.centre_x = (x1 + x2 + 1) / 2;
    s.centre_y = (y1 + y2) / 2;
    Define_Prop_Sheet(x1, y1, x2, y2, 1, 1, "SPEICHERN / LADEN", 5, 1);
    // Closing the sheet's window cancels.
    Set_Windows_Break_Button(3);
    Draw_Funny_Text_to_PS(x1 + 44, y1 + 82, "schreibtisch-global", 0x1000, 2);
    Draw_Funny_Text_to_PS(x1 + 44, y1 + 58, "bauteil-spezifisch", 0x1000, 2);
    Add_Single_Button_to_PS(x1 + 174, y1 + 106, 1, 1, nullptr, SYMBOLIC_COPY_RASTER, 0);
    Add_Help_to_PS(x1 + 92, y1 + 106, 1, 0, nullptr, "PSL:SPEICHERN");
    Add_Single_Button_to_PS(x1 + 14, y1 + 106, 1, 3, nullptr, SYMBOLIC_BREAK_RASTER, 0);
    int component = s.scope == 1 ? 1 : 0;
    int desk = component ? 0 : 1;
    const int desk_button =
        Add_Logical_Button_to_PS(x1 + 18, y1 + 71, 1, 4, &desk, 0, 0, SYMBOLIC_YES_RASTER, SYMBOLIC_NO_RASTER);
    const int component_button = Add_Logical_Button_to_PS(x1 + 18, y1 + 47, 1, 5, &component, 0, 0,
                                                          SYMBOLIC_YES_RASTER, SYMBOLIC_NO_RASTER);
    msStCu(x1 + 191, y1 + 114);
    Activate_Prop_Sheet();
    int dx = 0, dy = 0;
    Prop_Sheet_Displacement(&dx, &dy);
    int scope = s.scope;
    for (;;) {
        const int event = Edit_Prop_Sheet();
        if (event == 4) {
            component = desk ? 0 : 1;
            scope = desk ? 2 : 1;
            Change_Activity_PS(desk_button, 1);
            Change_Activity_PS(component_button, 1);
        } else if (event == 5) {
            if (component) {
                scope = 1;
                desk = 0;
            } else {
                scope = 2;
                desk = 1;
            }
            Change_Activity_PS(desk_button, 1);
            Change_Activity_PS(component_button, 1);
        } else if (event == 3) {
            s.centre_x += dx;
            s.centre_y += dy;
            break;
        } else if (event == 1) {
            s.centre_x += dx;
            s.centre_y += dy;
            int handle = -1;
            std::string title;
            const char* title_text = nullptr;
            if (scope == 1) {
                if (const auto path = Component_Filename("DATA")) handle = VURKeyFileOpen(path->c_str());
                title_text = "Bauteil";
            } else {
                // The key file's path has its own buffer; the name buffer
                // only ever holds the entry's name.
                const std::string path = Desk_Key_File_Path();
                if (!path.empty()) {
                    handle = VURKeyFileOpen(path.c_str());
                    if (const char* program = CurOb_Programname()) title = program;
                    title_text = title.c_str();
                }
            }
            char name[NAME_SIZE] = {};
            const int action = Edit_CopyAction_of_PS(handle, key, name, title_text, NAME_SIZE);
            if (action == 1) {
                if (!Psl_Archive_To_Key_File(handle, key, name, list, scope == 2)) PrintMessage("Fehler beim Speichern !!!");
            } else if (action == 2) {
                if (!Psl_Extract_From_Key_File(handle, key, name, list, scope == 2)) PrintMessage("Fehler beim Laden !!!");
            }
            if (handle >= 0) VURKeyFileClose(handle);
            s.scope = scope;
            break;
        }
    }
    Undefine_Prop_Sheet();
}

// ------------------------------------------------------------------ preview

void Psl_Build_Preview_Tree(const PslOutputList& list, ViewTree& tree) {
    ViewTreeItem* root = tree.addOwnedItem(nullptr, list.name.c_str(), 0, 0, 0, nullptr);
    std::vector<std::pair<const PslGroup*, ViewTreeItem*>> group_items;
    std::vector<std::pair<const PslEntry*, ViewTreeItem*>> entry_items;
    auto item_of_group = [&](const PslGroup* g) -> ViewTreeItem* {
        for (const auto& [group, item] : group_items)
            if (group == g) return item;
        return nullptr;
    };
    auto item_of_entry = [&](const PslEntry* e) -> ViewTreeItem* {
        for (const auto& [entry, item] : entry_items)
            if (entry == e) return item;
        return nullptr;
    };
    auto has_children = [&](const PslEntry& e) {
        for (const auto& x : list.entries)
            if (x->parent == &e) return true;
        return false;
    };
    auto children = [](const ViewTreeItem* item) {
        return item && item->element ? noOfTreeViewElementChildren(item->element) : 0;
    };
    char text[512];
    for (const auto& e : list.entries) {
        if (e->group && e->group->component_specific() && e->is_group_entry()) {
            group_items.emplace_back(e->group, tree.addOwnedItem(root, e->group->second_name.c_str(), 0, 0, 0, nullptr));
            continue;
        }
        if (e->state == 0) continue;
        ViewTreeItem* parent = e->parent ? item_of_entry(e->parent) : nullptr;
        if (!parent) parent = item_of_group(e->group);
        if (!parent) parent = root;
        if (e->order > 0 && !e->parent && e->group)
            std::snprintf(text, sizeof text, "%s %d: %s", e->group->name.c_str(), e->order, e->name.c_str());
        else if (e->order > 0)
            std::snprintf(text, sizeof text, "%d: %s", e->order, e->name.c_str());
        else
            std::snprintf(text, sizeof text, "%s", e->name.c_str());
        ViewTreeItem* entry_item = tree.addOwnedItem(parent, text, 0, 0, 0, nullptr);
        entry_items.emplace_back(e.get(), entry_item);
        if (has_children(*e)) continue;
        for (const PslSubEntry& sub : e->sub_entries) {
            if (!sub.object || sub.state == 0 || !Psl_Object_Applies(*sub.object, *e)) continue;
            bool all = true;
            for (const PslItemState& st : sub.items) all = all && st.flag != 0;
            if (sub.object->object_class)
                std::snprintf(text, sizeof text, "%s%s: %s", all ? "alle " : "",
                              sub.object->object_class->second_name.c_str(), sub.object->name.c_str());
            else
                std::snprintf(text, sizeof text, "%s", sub.object->name.c_str());
            ViewTreeItem* object_item = tree.addOwnedItem(entry_item, text, 0, 0, 0, nullptr);
            for (const PslItemState& st : sub.items) {
                if (!st.item || st.flag == 0) continue;
                if (st.item->display_number > 0)
                    std::snprintf(text, sizeof text, "%d: %s", st.item->display_number, st.item->name.c_str());
                else
                    std::snprintf(text, sizeof text, "%s", st.item->name.c_str());
                tree.addOwnedItem(object_item, text, 0, 0, 0, nullptr);
            }
            if (children(object_item) == 0) tree.remove(object_item);
        }
    }
    // Entries left without anything below them go, the innermost first.
    for (auto it = entry_items.rbegin(); it != entry_items.rend(); ++it)
        if (children(it->second) == 0) tree.remove(it->second);
    if (tree.platformTree()) setTreeViewItemState(tree.platformTree(), -1, 0, 8);
}

void Psl_Preview_Sheet(const PslOutputList* list) {
    if (!list) return;
    ViewTree tree("DRUCKLISTENVORSCHAU", 0);
    Psl_Build_Preview_Tree(*list, tree);
    TreeViewSheetOptions options = Default_Tree_Sheet_Options();
    TreeViewPropSheet("DRUCKLISTENVORSCHAU", nullptr, tree.platformTree(), &options);
}

// ------------------------------------------------- class and list trees

namespace {

// An entry, sub-entry or item state as tree state bits.
std::int32_t Tree_State_Bits(int state) { return state == 2 ? 4 : state == 1 ? 1 : 0; }

std::string Numbered_Text(int number, const std::string& name) {
    return number > 0 ? std::to_string(number) + ": " + name : name;
}

int Children_Of(const ViewTreeItem* item) {
    return item && item->element ? noOfTreeViewElementChildren(item->element) : 0;
}

}  // namespace

std::vector<std::unique_ptr<ViewTree>> Psl_Build_Class_Trees(const PslCatalog& catalogue) {
    std::vector<std::unique_ptr<ViewTree>> trees;
    for (const PslObjectClass& c : catalogue.classes) {
        auto tree = std::make_unique<ViewTree>("", 0);
        ViewTreeItem* root = tree->addOwnedItem(nullptr, c.second_name.c_str(), 0,
                                                Tree_State_Bits(c.default_item_state), 0, nullptr);
        for (const auto& item : catalogue.items)
            if (item && item->object_class == &c)
                tree->addOwnedItem(root, Numbered_Text(item->display_number, item->name).c_str(), 0,
                                   Tree_State_Bits(item->initial_state), 0, nullptr);
        trees.push_back(std::move(tree));
    }
    return trees;
}

PslListTrees Psl_Build_List_Tree(const PslOutputList& list) {
    PslListTrees trees;
    for (const auto& g : list.groups) {
        auto tree = std::make_unique<ViewTree>("", 0);
        ViewTreeItem* root = tree->addOwnedItem(nullptr, g->second_name.c_str(), 0, 0, 0, nullptr);
        if (list.catalogue) {
            for (const PslObjectClass& c : list.catalogue->classes) {
                ViewTreeItem* class_item = tree->addOwnedItem(root, c.second_name.c_str(), 0, 0, 0, nullptr);
                for (const PslOutputObject& o : g->objects)
                    if (o.object_class == &c) tree->addOwnedItem(class_item, o.name.c_str(), 0, 0, 0, nullptr);
                if (Children_Of(class_item) == 0) tree->remove(class_item);
            }
        }
        trees.groups.push_back(std::move(tree));
    }

    trees.list = std::make_unique<ViewTree>("", 0);
    ViewTree& tree = *trees.list;
    ViewTreeItem* root = tree.addOwnedItem(nullptr, list.name.c_str(), 0, 0, 0, nullptr);
    std::vector<std::pair<const PslGroup*, ViewTreeItem*>> group_items;
    for (const auto& g : list.groups)
        group_items.emplace_back(g.get(), tree.addOwnedItem(root, g->second_name.c_str(), 0, 0, 0, nullptr));
    auto item_of_group = [&](const PslGroup* g) -> ViewTreeItem* {
        for (const auto& [group, item] : group_items)
            if (group == g) return item;
        return nullptr;
    };
    std::vector<std::pair<const PslEntry*, ViewTreeItem*>> entry_items;
    auto item_of_entry = [&](const PslEntry* e) -> ViewTreeItem* {
        for (const auto& [entry, item] : entry_items)
            if (entry == e) return item;
        return nullptr;
    };
    for (const auto& e : list.entries) {
        ViewTreeItem* group_item = item_of_group(e->group);
        if (e->group && e->group->component_specific() && e->is_group_entry()) {
            if (group_item) entry_items.emplace_back(e.get(), group_item);
            continue;
        }
        ViewTreeItem* parent = e->parent ? item_of_entry(e->parent) : nullptr;
        if (!parent) parent = group_item;
        // An entry whose group is not in the list has no place in the tree.
        if (!parent) continue;
        entry_items.emplace_back(e.get(), tree.addOwnedItem(parent, Numbered_Text(e->order, e->name).c_str(), 0,
                                                            Tree_State_Bits(e->initial_state), 0, nullptr));
    }
    for (const auto& [group, item] : group_items)
        if (Children_Of(item) == 0) tree.remove(item);
    return trees;
}
