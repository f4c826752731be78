// The print of the load structure for the component's print list: a table of
// the names of the alternative groups and a strip graphic of the actions with
// their folders and load cases, the load cases without action and the
// imperfections.

#include "actions/xeinw_print.h"

#include <cstdarg>
#include <string_view>

#include "actions/xeinw_classify.h"
#include "actions/xeinw_describe.h"
#include "platform/codepage.h"

namespace {

// At most this many vertical lines stay open.
constexpr std::size_t OPEN_LINES_MAX = 29;

// Writer for the print list that remembers failure: after the first failed write ok stays false
// and further output is dropped, so callers need to check it only once at the end. raw and label
// write bytes as they are and expect code page 850; text converts from UTF-8 first.
struct Printer {
    std::FILE* f;
    bool ok = true;
    void raw(std::string_view s) {
        if (ok && !s.empty() && std::fwrite(s.data(), 1, s.size(), f) != s.size()) ok = false;
    }
    void text(const char* utf8) { raw(Cp850(utf8)); }
    // Only for real formats: a literal percent sign must be doubled here (%%FONT%%), whereas raw
    // takes %FONT% as it is. The attribute counts the hidden this as argument 1.
    void put(const char* format, ...) __attribute__((format(printf, 2, 3))) {
        if (!ok) return;
        std::va_list args;
        va_start(args, format);
        if (std::vfprintf(f, format, args) < 0) ok = false;
        va_end(args);
    }
    // " 2 x y «text»\n"
    void label(int x, int y, std::string_view s) {
        put(" 2 %d %d ", x, y);
        // Written separately because a string_view need not end in a null byte and so cannot go
        // through %s.
        quoted(s);
        raw("\n");
    }
    void quoted(std::string_view s) {
        // 0xAE and 0xAF are the quotes « and » in code page 850.
        raw(std::string(1, '\xAE'));
        raw(s);
        raw(std::string(1, '\xAF'));
    }
    void open_lines(const std::vector<int>& lines) {
        // A 0 marks a line that has ended but keeps its place, so that the positions of the other
        // entries stay the same.
        for (int e : lines)
            if (e != 0) put(" 1 %d 0 %d 58\n", e, e);
    }
    void branch(int x, bool last) {
        // For the last child the line covers only 30 to 58 and stops where the horizontal piece at
        // height 30 joins it; for the others it runs through the whole strip.
        if (last)
            put(" 1 %d 30 %d 58\n", x, x);
        else
            put(" 1 %d  0 %d 58\n", x, x);
    }
};

std::string Numbered_Entry(int number, const std::string& name) { return std::to_string(number) + ": " + name; }

std::string Lf_Superposition(const XEinwLf& lf) {
    switch (lf.kind) {
    case XEINW_LF_ALTERNATIVE: return std::string("alternativ in Gruppe ") + XEinw_Group_Letter(lf.group);
    case XEINW_SPLIT: return "additiv (abschnittsweise aufzuteilen)";
    case XEINW_LF_ADDITIVE: return "additiv";
    default: return "?????";
    }
}

// Prints the folder's own strip, then its sub-folders recursively, then its load cases. Children
// sit at x + 45 and hang on a vertical line at x + 25, which a child sees as its own x - 20. A top
// folder at 45 hangs on the line at 25, and its sub-folders at 90 hang on the one at 70.
int Strip(Printer& p, const XEinwOrdner* folder, int x, bool last, std::vector<int>& open) {
    const XEinwLf* last_lf = nullptr;
    const XEinwOrdner* last_sub = nullptr;
    for (const auto& lf : XEinw_Load_Cases.items)
        if (lf->folder == folder) last_lf = lf.get();
    for (const auto& o : XEinw_Folders.items)
        if (o->parent == folder) last_sub = o.get();
    // Load cases are printed after the sub-folders, so the last load case ends the line if there
    // is one, else the last sub-folder. A void pointer allows comparison with either type.
    const void* last_child = last_lf ? static_cast<const void*>(last_lf) : static_cast<const void*>(last_sub);

    p.raw("58 58\n");
    p.put("27 %d 53 %%FONT%%\\LCSEFOLDER.OCM\n", x);
    p.raw("7 4\n");
    p.label(x + 90, 16, folder->name);
    p.label(x + 91, 16, folder->name);
    // The right column tells how the folder is combined within its parent, hence the parent's text
    // and not its own.
    const std::string parent_text = Get_Superposition_Text(folder->parent);
    p.label(900, 16, parent_text);
    p.label(901, 16, parent_text);
    p.open_lines(open);
    p.branch(x - 20, last);
    p.put(" 1 %d 30 %d 30\n", x - 20, x);
    p.raw("0\n");

    // At the limit nothing is added, and the flag then keeps the code below from clearing or
    // popping an entry that belongs to a folder further up.
    const bool appended = open.size() < OPEN_LINES_MAX;
    if (appended) open.push_back(x + 25);
    // Kept as an index, because push_back in the recursion may move the vector's elements.
    const std::size_t mine = open.size() - 1;
    for (const auto& o : XEinw_Folders.items) {
        if (o->parent != folder) continue;
        const bool is_last = o.get() == last_child;
        // Cleared before the call: the child draws all open lines first, and a full line in this
        // column would cover the shortened one from branch.
        if (is_last && appended) open[mine] = 0;
        Strip(p, o.get(), x + 45, is_last, open);
    }
    // Removed before the load cases, since branch draws the line at x + 25 for each of them.
    if (appended) open.pop_back();

    // Load cases in a folder show the folder's way of combining; their own kind is printed only
    // when they lie directly under an action.
    const std::string own_text = Get_Superposition_Text(folder);
    for (const auto& lf : XEinw_Load_Cases.items) {
        if (lf->folder != folder) continue;
        p.raw("58 58\n");
        p.put("27 %d 53 %%FONT%%\\LOADCASE.OCM\n", x + 45);
        p.raw("7 4\n");
        p.label(x + 135, 16, Numbered_Entry(lf->number, lf->name));
        p.label(900, 16, own_text);
        p.open_lines(open);
        p.branch(x + 25, lf.get() == last_child);
        p.put(" 1 %d 30 %d 30\n", x + 25, x + 45);
        p.raw("0\n");
    }
    return p.ok ? 1 : 0;
}

}  // namespace

std::string Get_Superposition_Text(const XEinwOrdner* folder) {
    // Whatever has no folder above it counts as additive.
    if (!folder) return "additiv";
    switch (folder->kind) {
    case XEINW_FOLDER_ADDITIVE: return "allgemein additiv";
    case XEINW_FOLDER_ALTERNATIVE: return "allgemein alternativ";
    case XEINW_FOLDER_BRIDGE: {
        const std::string name = XEinw_Bridge_Type_Name(folder->bridge_type);
        // Only the prefix is converted; the name is appended as it comes.
        return Cp850("Brückenbau: ") + (name.empty() ? std::string(" ??? ") : name);
    }
    case XEINW_SPLIT: return "additiv (abschnittsweise aufzuteilen)";
    default: return "?????";
    }
}

int Print_XEinwOrdner_Strip(std::FILE* f, const XEinwOrdner* folder, int x, bool last, std::vector<int>& open_lines) {
    if (!f || !folder) return 0;
    Printer p{f};
    // Strip pops what it pushes and clears only its own entry, so the caller's vector comes back
    // unchanged.
    return Strip(p, folder, x, last, open_lines);
}

int Print_XEinw(std::FILE* f) {
    if (!f) return 0;
    Printer p{f};
    Update_Auto_Duration_Classes();

    bool table = false;
    for (int i = 0; i < XEINW_GROUP_COUNT; ++i) {
        const std::string name = Get_XEinw_Group_Name(i);
        if (name.empty()) continue;
        // The heading waits for the first group that has a name, so without names no table is
        // printed at all.
        if (!table) {
            p.raw("#SHOWTABLE\n");
            p.raw(" 0 1 0\n");
            p.raw(" Bezeichnungen der alternativen Gruppen\n");
            p.raw(" 1 0 -1 -1 1\n");
            p.raw(" 7\n");
            p.raw(" Gruppe  Bezeichnung\n");
            table = true;
        }
        // Group 0 becomes A, group 2 becomes C.
        p.put("    %c    ", 'A' + i);
        p.raw(name);
        p.raw("\n");
    }
    if (table) p.raw("#END_OF_TEXT\n\n");

    p.raw("#STRIPEGRAFIC\n");
    p.raw("1 0 4\n");
    p.raw(" Beschreibung der Belastungsstruktur\n");
    p.raw(" \n");
    p.text(" Auf der linken Seite sind die Beziehungen der Einwirkungen, Lastfallordner und Lastfälle zueinander in "
           "einer Baumstruktur dargestellt. Auf der\n");
    p.text(" rechten Seite sind die überlagerungsspezifischen Eigenschaften den links stehenden Objekten zugeordnet "
           "angegeben. Ein Lastfallordner entspricht\n");
    p.text(" überlagerungstechnisch einer Extremierung der in ihm definierten Objekte und kann seinerseits wiederum "
           "additiv oder alternativ überlagert werden.\n");
    p.raw("0 0 0\n");
    p.raw("-2\n");

    p.raw("0 2200 0 85\n");
    p.raw("7 4\n");
    p.label(0, 46, "verwendete Symbole:");
    p.raw("27 500 89 %FONT%\\EINWIRKUNG.OCM\n");
    p.label(590, 46, "Einwirkung");
    p.raw("27 860 87 %FONT%\\LCSEFOLDER.OCM\n");
    p.label(950, 46, "Lastfallordner");
    p.raw("27 1285 87 %FONT%\\LOADCASE.OCM\n");
    p.label(1360, 46, "Lastfall");
    p.raw("27 1550 89 %FONT%\\IMPRFOLDER.OCM\n");
    p.label(1640, 46, Cp850("Imperfektionsfälle"));
    p.raw(" 1 0 15 2200 15\n");
    p.raw("0\n");

    for (const auto& e : XEinw_Actions.items) {
        p.raw("65 260\n");
        p.raw("27 0 59 %FONT%\\EINWIRKUNG.OCM\n");
        p.raw("7 4\n");
        const std::string title = Numbered_Entry(e->number, e->name);
        p.label(90, 16, title);
        p.label(92, 16, title);
        const std::string category = Describe_XEinw_Category(e->category, e->psi_type);
        p.label(900, 16, category);
        p.label(902, 16, category);
        p.raw("0\n");

        // Same rule as in Strip: load cases directly under the action follow its folders, so the
        // last of them ends the line, and only without any does the last top-level folder.
        const void* last_child = nullptr;
        for (const auto& lf : XEinw_Load_Cases.items)
            if (lf->action == e.get() && !lf->folder) last_child = lf.get();
        if (!last_child)
            for (const auto& o : XEinw_Folders.items)
                if (o->action == e.get() && !o->parent) last_child = o.get();
        // Column 25 is the line on which the top-level folders at 45 hang.
        std::vector<int> open{25};
        for (const auto& o : XEinw_Folders.items) {
            if (o->action != e.get() || o->parent) continue;
            const bool is_last = o.get() == last_child;
            // Ends the line for everything printed below the last folder, its sub-folders and load
            // cases included.
            if (is_last) open[0] = 0;
            Strip(p, o.get(), 45, is_last, open);
        }
        for (const auto& lf : XEinw_Load_Cases.items) {
            if (lf->action != e.get() || lf->folder) continue;
            p.raw("58 58\n");
            p.raw("27 45 53 %FONT%\\LOADCASE.OCM\n");
            p.raw("7 4\n");
            p.label(135, 16, Numbered_Entry(lf->number, lf->name));
            p.raw("2 900 16 \xAE");
            p.raw(Lf_Superposition(*lf));
            p.raw("\xAF\n");
            p.branch(25, lf.get() == last_child);
            p.raw(" 1 25 30 45 30\n");
            p.raw("0\n");
        }
    }

    for (const auto& lf : XEinw_Load_Cases.items) {
        if (lf->action) continue;
        p.raw("58 58\n");
        p.raw("27 0 53 %FONT%\\LOADCASE.OCM\n");
        p.raw("7 4\n");
        p.label(90, 16, Numbered_Entry(lf->number, lf->name));
        // The quotes are written as raw bytes because only the text between them is UTF-8 and
        // needs converting.
        p.raw("2 900 16 \xAE");
        p.text("bleibt bei den Nachweisen unberücksichtigt");
        p.raw("\xAF\n");
        p.raw("0\n");
    }

    // Without imperfections the heading is left out too.
    if (!XEinw_Imperfections.empty()) {
        p.raw("58 58\n");
        p.raw("27 0 53 %FONT%\\IMPRFOLDER.OCM\n");
        p.raw("7 4\n");
        p.label(90, 16, Cp850("Imperfektionsfälle"));
        p.label(92, 16, Cp850("Imperfektionsfälle"));
        p.raw("0\n");
        for (const auto& im : XEinw_Imperfections.items) {
            p.raw("58 58\n");
            p.raw("27 45 53 %FONT%\\IMPERFEKTION.OCM\n");
            p.raw("7 4\n");
            p.label(135, 16, Numbered_Entry(im->number, im->name));
            // This loop prints the whole list in order, so the list's tail is the last child.
            p.branch(25, im.get() == XEinw_Imperfections.tail());
            p.raw(" 1 25 30 45 30\n");
            p.raw("0\n");
        }
    }
    // The file stays open and belongs to the caller. Bytes may still wait in the stream's buffer,
    // so a 1 does not cover errors that show up only on flushing or closing.
    return p.ok && !std::ferror(f) ? 1 : 0;
}
