// Key files: the environment's stores of named entries.

#include "platform/keyfile.h"


#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

#include "platform/files.h"
#include "platform/log.h"
#include "platform/paths.h"
#include "platform/screen.h"
#include "platform/sheets.h"

namespace {

// Keeps whole key files in memory behind integer handles and writes them back on request. Opening
// parses the file into a list of entries held in one shared table; the other calls turn the handle
// into that list, look an entry up by key and name, and mark the file dirty when they change it.
// Flushing or closing rewrites the complete file if it is dirty. The dialog at the end only lets
// the user choose a name; it neither stores nor loads data itself.
constexpr std::size_t kMaxName = 4096;
constexpr std::size_t kMaxData = 64u * 1024u * 1024u;
constexpr std::size_t kMaxEntries = 100000;
// A whole key file: larger files are refused before they are read.
constexpr std::size_t kMaxKeyFile = 256u * 1024u * 1024u;
const char kMagic[] = "BRTH-KEYFILE 1";

struct Entry {
    int key;
    std::string name;
    std::string data;
};

struct KeyFile {
    std::string path;
    std::vector<Entry> entries;
    // Set by every call that changes the entries and cleared only after a successful write.
    bool dirty = false;
};

// The open key files by handle, and the handle the next one gets.
struct OpenKeyFiles {
    std::map<int, KeyFile> files;
    // Counts up and is not handed back on close, so the handle of a closed file finds nothing
    // instead of another file. Only Reset_Key_Files starts it over.
    int next_handle = 0;
};

OpenKeyFiles& open_files() {
    static OpenKeyFiles o;
    return o;
}

// The pointer leads into a map node, so opening or closing other files leaves it valid; closing
// this handle ends it.
KeyFile* file(int handle) {
    auto& files = open_files().files;
    auto it = files.find(handle);
    return it == files.end() ? nullptr : &it->second;
}

// Linear search; key and name must both match, so one name may exist under several keys. The
// pointer leads into the vector: adding or deleting entries can invalidate it, so callers use it
// at once and don't keep it.
Entry* find(KeyFile& f, int key, std::string_view name) {
    for (auto& e : f.entries)
        if (e.key == key && e.name == name) return &e;
    return nullptr;
}

// An oversized file and one that cannot be read both give nullopt; only the first is logged here.
std::optional<std::string> read_all(const std::string& path, std::size_t limit) {
    std::string text;
    const BoundedRead read = Read_File_Bounded(path, limit, text);
    if (read == BoundedRead::TooLarge) Platform_Log("[keyfile] too large: " + path);
    if (read != BoundedRead::Ok) return std::nullopt;
    return text;
}

// Any deviation from the format rejects the whole text, so a caller never gets a partial list.
// Name and data are cut out by their lengths, not by searching for line ends, and may therefore
// contain newlines themselves.
std::optional<std::vector<Entry>> parse(const std::string& text) {
    std::vector<Entry> entries;
    std::size_t at = 0;
    // Takes the next line and moves `at` past its newline. A last line without a newline counts as
    // missing. A carriage return is dropped here only, never from names or data.
    auto line = [&]() -> std::optional<std::string> {
        const std::size_t end = text.find('\n', at);
        if (end == std::string::npos) return std::nullopt;
        std::string l = text.substr(at, end - at);
        if (!l.empty() && l.back() == '\r') l.pop_back();
        at = end + 1;
        return l;
    };
    const auto head = line();
    if (!head || *head != kMagic) return std::nullopt;
    while (at < text.size()) {
        const auto l = line();
        if (!l) return std::nullopt;
        int key = 0;
        unsigned long long name_len = 0, data_len = 0;
        char tail = 0;
        // The trailing %c catches anything after the third number: "ENTRY 7 3 5" converts three
        // fields and passes, "ENTRY 7 3 5x" converts four and is refused.
        if (std::sscanf(l->c_str(), "ENTRY %d %llu %llu%c", &key, &name_len, &data_len, &tail) != 3) return std::nullopt;
        // Capping both lengths first keeps the sum in the next check from overflowing.
        if (name_len > kMaxName || data_len > kMaxData || entries.size() >= kMaxEntries) return std::nullopt;
        // The 2 stands for the newlines after name and data. "ENTRY 7 3 5" needs 3 + 5 + 2 = 10
        // more bytes; with them present, the cuts and both text[at] checks below stay inside the
        // text.
        if (name_len + data_len + 2 > text.size() - at) return std::nullopt;
        Entry e{key, text.substr(at, name_len), {}};
        at += name_len;
        if (text[at] != '\n') return std::nullopt;
        ++at;
        e.data = text.substr(at, data_len);
        at += data_len;
        if (text[at] != '\n') return std::nullopt;
        ++at;
        entries.push_back(std::move(e));
    }
    return entries;
}

// Writes every entry anew, in list order. A file opened but never changed is not dirty, so no
// empty file appears on disk for it.
bool save(KeyFile& f) {
    if (!f.dirty) return true;
    std::string text = std::string(kMagic) + '\n';
    for (const auto& e : f.entries) {
        text += "ENTRY " + std::to_string(e.key) + ' ' + std::to_string(e.name.size()) + ' ' +
                std::to_string(e.data.size()) + '\n';
        text += e.name + '\n' + e.data + '\n';
    }
    if (!Write_File_Atomically(f.path, text)) return false;
    // Reached only after the write succeeded; after a failure the file stays dirty and a later
    // flush tries again.
    f.dirty = false;
    return true;
}

}  // namespace

int VURKeyFileOpen(const char* path) {
    if (!path || !*path) return -1;
    KeyFile f;
    f.path = Normalize_Separators(path);
    std::error_code ec;
    if (std::filesystem::exists(f.path, ec)) {
        const auto text = read_all(f.path, kMaxKeyFile);
        auto entries = text ? parse(*text) : std::nullopt;
        if (!entries) {
            Platform_Log("[keyfile] cannot read " + f.path);
            return -1;
        }
        f.entries = std::move(*entries);
    }
    auto& store = open_files();
    const int h = store.next_handle++;
    store.files.emplace(h, std::move(f));
    return h;
}

void VURKeyFileClose(int handle) {
    KeyFile* f = file(handle);
    if (!f) return;
    // Must come before the erase, which destroys the KeyFile that f points to.
    if (!save(*f)) Platform_Log("[keyfile] cannot write " + f->path);
    open_files().files.erase(handle);
}

int VURKeyFileArchive(int handle, int key, const char* name, const char* path) {
    KeyFile* f = file(handle);
    if (!f || !name || !path) return 1;
    std::error_code ec;
    const auto size = std::filesystem::file_size(Normalize_Separators(path), ec);
    // Refuses by size before any content is read; the read below applies the same limit again.
    if (ec || size > kMaxData || std::strlen(name) > kMaxName) return 1;
    const auto text = read_all(Normalize_Separators(path), kMaxData);
    if (!text) return 1;
    // Replacing works even when the file holds kMaxEntries entries, since the limit concerns new
    // ones only.
    if (Entry* e = find(*f, key, name)) e->data = *text;
    else if (f->entries.size() < kMaxEntries) f->entries.push_back({key, name, *text});
    else return 1;
    f->dirty = true;
    return 0;
}

int VURKeyFileExtract(int handle, int key, const char* name, const char* path) {
    KeyFile* f = file(handle);
    if (!f || !name || !path) return 1;
    const Entry* e = find(*f, key, name);
    if (!e) return 1;
    // A new file replaces whatever has the name (a link is not followed).
    return Write_File_Atomically(Normalize_Separators(path), e->data) ? 0 : 1;
}

int VURKeyFileSearch(int handle, int key, const char* name, VURKeyEntry* entry) {
    KeyFile* f = file(handle);
    // The caller's entry is left untouched on failure.
    if (!f || !name || !entry || !find(*f, key, name)) return 1;
    *entry = VURKeyEntry{handle, key, name, 0};
    return 0;
}

// Unlike VURKeyFileArchive, refuses a name that already exists under the key.
int VURKeyFileNew(int handle, int key, const char* name, VURKeyEntry* entry) {
    KeyFile* f = file(handle);
    if (!f || !name || !entry || find(*f, key, name) || std::strlen(name) > kMaxName || f->entries.size() >= kMaxEntries)
        return 1;
    f->entries.push_back({key, name, {}});
    f->dirty = true;
    *entry = VURKeyEntry{handle, key, name, 0};
    return 0;
}

int VURKeyFileRename(int handle, int key, const char* old_name, const char* new_name) {
    KeyFile* f = file(handle);
    if (!f || !old_name || !new_name || std::strlen(new_name) > kMaxName) return 1;
    Entry* e = find(*f, key, old_name);
    // The new name must be free under this key, so renaming an entry to its own name also fails.
    if (!e || find(*f, key, new_name)) return 1;
    e->name = new_name;
    f->dirty = true;
    return 0;
}

int VURKeyFileRead(VURKeyEntry* entry, void* buffer, int size) {
    if (!entry || !buffer || size < 0) return -1;
    KeyFile* f = file(entry->handle);
    // Looked up afresh on each call because VURKeyEntry holds handle, key and name, not a pointer.
    // After a rename or delete the old designation finds nothing and the read gives -1.
    const Entry* e = f ? find(*f, entry->key, entry->name) : nullptr;
    if (!e) return -1;
    // Also keeps the subtraction below from wrapping when the data has become shorter than the
    // position.
    if (entry->pos >= e->data.size()) return 0;
    // With 10 bytes of data, position 8 and size 5, n is min(5, 2) = 2; the position becomes 10
    // and the next read gives 0.
    const std::size_t n = std::min(static_cast<std::size_t>(size), e->data.size() - entry->pos);
    std::memcpy(buffer, e->data.data() + entry->pos, n);
    entry->pos += n;
    return static_cast<int>(n);
}

int VURKeyFileWrite(VURKeyEntry* entry, const void* data, int size) {
    if (!entry || !data || size < 0) return -1;
    KeyFile* f = file(entry->handle);
    Entry* e = f ? find(*f, entry->key, entry->name) : nullptr;
    if (!e || entry->pos + static_cast<std::size_t>(size) > kMaxData) return -1;
    // Grows only, so bytes behind the written range survive. Writing 5 bytes at position 8 of 10
    // gives 13; a gap before the position is filled with zeros.
    if (e->data.size() < entry->pos + static_cast<std::size_t>(size)) e->data.resize(entry->pos + static_cast<std::size_t>(size));
    std::memcpy(e->data.data() + entry->pos, data, static_cast<std::size_t>(size));
    entry->pos += static_cast<std::size_t>(size);
    f->dirty = true;
    return size;
}

int VURKeyFileDelete(int handle, int key, const char* name) {
    KeyFile* f = file(handle);
    if (!f || !name) return 1;
    const auto before = f->entries.size();
    std::erase_if(f->entries, [&](const Entry& e) { return e.key == key && e.name == name; });
    // An unchanged count means nothing matched, and the file is not marked dirty.
    if (f->entries.size() == before) return 1;
    f->dirty = true;
    return 0;
}

int VURKeyFileFlush(int handle) {
    KeyFile* f = file(handle);
    if (!f) return 1;
    return save(*f) ? 0 : 1;
}

std::vector<std::string> VURKeyFile_Names(int handle, int key) {
    std::vector<std::string> names;
    if (KeyFile* f = file(handle))
        for (const auto& e : f->entries)
            if (e.key == key) names.push_back(e.name);
    return names;
}

int Edit_CopyAction_of_PS(int handle, int key, char* name, const char* title, int name_size) {
    if (!name || name_size <= 1) return 0;
    const auto names = VURKeyFile_Names(handle, key);
    const int width = 320, height = 260;
    int x1 = NPIXEL_X / 2 - width / 2, y1 = NPIXEL_Y / 2 - height / 2, x2 = x1 + width - 1, y2 = y1 + height - 1;
    // May move the frame, so the controls below are placed relative to the coordinates it leaves.
    Check_Prop_Sheet_Frames(&x1, &y1, &x2, &y2);
    std::string heading = "SPEICHERN / LADEN";
    if (title && *title) heading += std::string(" - ") + title;
    Define_Prop_Sheet(x1, y1, x2, y2, 1, 1, heading.c_str(), 10, 1);
    Set_Windows_Break_Button(3);
    // The sheet edits this buffer in place. It is never resized afterwards, so the pointer handed
    // over stays valid, and its last byte remains zero for the copies below.
    std::vector<char> text(static_cast<std::size_t>(std::min(name_size, 256)), '\0');
    const std::size_t start = strnlen(name, static_cast<std::size_t>(name_size - 1));
    std::memcpy(text.data(), name, std::min(start, text.size() - 1));
    // Index into names, shared with the list control; -1 when there is nothing to pick.
    int picked = names.empty() ? -1 : 0;
    Draw_Funny_Text_to_PS(x1 + 12, y1 + 22, "Name:", 0x1000, 2);
    Add_Text_to_PS(x1 + 60, y1 + 8, static_cast<int>(text.size()) - 1 > 30 ? 30 : static_cast<int>(text.size()) - 1, 1, 0,
                   text.data());
    const int list = Add_Stringlist_to_PS(x1 + 12, y1 + 40, names.empty() ? -1 : 1, 4, 30, 8, static_cast<int>(names.size()), &picked);
    for (const auto& n : names) Fill_Stringlist_of_PS(list, 0, n.c_str());
    Add_Single_Button_to_PS(x1 + 12, y2 - 36, 1, 3, nullptr, SYMBOLIC_BREAK_RASTER, 0);
    Add_Single_Button_to_PS(x1 + 110, y2 - 36, handle >= 0 && !names.empty() ? 1 : -1, 2, "laden", nullptr, 0);
    Add_Single_Button_to_PS(x1 + 200, y2 - 36, handle >= 0 ? 1 : -1, 1, "speichern", nullptr, 0);
    Activate_Prop_Sheet();
    int result = 0;
    while (true) {
        const int code = Edit_Prop_Sheet();
        // Code 4 comes from the list: the picked name is copied into the text field, so storing
        // and loading need to look at the text alone.
        if (code == 4 && picked >= 0 && picked < static_cast<int>(names.size())) {
            const std::string& n = names[static_cast<std::size_t>(picked)];
            std::fill(text.begin(), text.end(), '\0');
            std::memcpy(text.data(), n.data(), std::min(n.size(), text.size() - 1));
            continue;
        }
        if (code == 1 || code == 2) {
            if (text[0] == '\0') continue;
            // Loading needs a name that exists under the key; storing accepts a new one.
            if (code == 2 && std::find(names.begin(), names.end(), text.data()) == names.end()) continue;
            // Cut to the caller's buffer with room for the terminating zero.
            const std::size_t n = std::min(std::strlen(text.data()), static_cast<std::size_t>(name_size - 1));
            std::memcpy(name, text.data(), n);
            name[n] = '\0';
            result = code;
            break;
        }
        if (code == 3) break;
    }
    Undefine_Prop_Sheet();
    return result;
}

void Reset_Key_Files() { open_files() = OpenKeyFiles{}; }
