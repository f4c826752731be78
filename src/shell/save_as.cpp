// Save as a new component of the environment: the program asks the environment
// through its shared request block to create the component, waits for the
// answer, copies the component's files to the new name, saves there and tells
// the environment that the save is done.

#include "shell/save_as.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <set>
#include <thread>

#include "base/component_files.h"
#include "base/textfile.h"
#include "platform/codepage.h"
#include "platform/environment.h"
#include "platform/files.h"
#include "platform/frame.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include "platform/screen.h"
#include "platform/sheets.h"
#include "platform/winapi.h"
#include "shell/save.h"

namespace {

// Everything the save-as exchange keeps between calls: the hooks, the mapping and the position of
// the sheet. `block` is set for both kinds of mapping; a non-empty `platform_view` tells that
// flushing and releasing must go through the platform's calls.
struct SaveAsState {
    SaveAsHooks hooks;
    unsigned char* block = nullptr;
    std::size_t mapped = 0;
    // The platform's block is mapped (flushed and released through its calls).
    std::span<unsigned char> platform_view;
    // Centre of the "Speichern unter" sheet, kept so that it opens again where it was last left.
    int centre_x = 200, centre_y = 150;
    // Backs the pointer Request_Component_Creation returns, so it has to outlive that call.
    char result[SHARED_TEXT_SIZE] = {};
};

SaveAsState& Save_As_State() {
    static SaveAsState state;
    return state;
}

std::int32_t* word(unsigned char* block, std::size_t offset) {
    return reinterpret_cast<std::int32_t*>(block + offset);
}

// The block is shared with another process, so its words are read and written through atomic_ref;
// the offset must keep the 4-byte alignment this needs.
std::int32_t load(unsigned char* block, std::size_t offset) {
    return std::atomic_ref<std::int32_t>(*word(block, offset)).load();
}

void store(unsigned char* block, std::size_t offset, std::int32_t value) {
    std::atomic_ref<std::int32_t>(*word(block, offset)).store(value);
}

// Takes the block for this program: the owner word goes from 0 to the frame
// handle in one step, so two programs cannot both take it.
bool take_block(unsigned char* block, std::int32_t owner) {
    std::int32_t expected = 0;
    // Fails when the word holds any value but 0, even this program's own handle, so a second
    // exchange cannot start inside the first. The owner must not be 0, or the block would still
    // look free.
    return std::atomic_ref<std::int32_t>(*word(block, SHARED_OFFSET_OWNER)).compare_exchange_strong(expected, owner);
}

void put_text(unsigned char* block, std::size_t offset, const std::string& text) {
    // Longer texts are cut to SHARED_TEXT_SIZE - 1 bytes. The rest of the field is zeroed, which
    // ends the text and wipes what an earlier exchange left there.
    const std::size_t n = std::min(text.size(), SHARED_TEXT_SIZE - 1);
    std::memcpy(block + offset, text.data(), n);
    std::memset(block + offset + n, 0, SHARED_TEXT_SIZE - n);
}

std::string get_text(const unsigned char* block, std::size_t offset) {
    const char* p = reinterpret_cast<const char*>(block + offset);
    // Another program may have filled the field, so the length is bounded by the field size and
    // does not rely on a terminating zero.
    return std::string(p, strnlen(p, SHARED_TEXT_SIZE));
}

// Clock and sleep can both be replaced through the hooks, so that await_answer can run through its
// time limit without real waiting.
std::chrono::steady_clock::time_point now() {
    return Save_As_State().hooks.now ? Save_As_State().hooks.now() : std::chrono::steady_clock::now();
}

void pause(int ms) {
    if (Save_As_State().hooks.sleep)
        Save_As_State().hooks.sleep(ms);
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void save_message_box(const char* title, std::initializer_list<const char*> lines) {
    Init_Message();
    if (title) Set_Message_Title(Cp850(title));
    for (const char* l : lines) Fill_Message(Cp850(l));
    Draw_Message();
}

void communication_error() {
    save_message_box("Kommunikationsfehler", {"Die für die Aktion erforderliche Kommunikation",
                                 "zum VUR-System kann nicht aufgebaut werden.", "Bitte versuchen Sie es später nochmal."});
}
void busy_box() { save_message_box("VUR ist gerade beschäftigt", {"Bitte versuchen Sie es später nochmal."}); }
void no_answer_box() { save_message_box("VUR reagiert nicht", {"Bitte versuchen Sie es später nochmal."}); }
void failed_box() { save_message_box("Fehler", {"Der Versuch, ein neues VUR-Bauteil anzulegen,", "ist fehlgeschlagen."}); }

// Path as the block carries it: root, a backslash, identification. A null part counts as empty, so
// the backslash is there in any case.
std::string current_path_text() {
    const char* root = CurOb_Rootpath();
    const char* id = CurOb_Identification();
    return std::string(root ? root : "") + "\\" + (id ? id : "");
}

// Frees the block after an exchange.
void release(unsigned char* block) {
    // From this store on another program may take the block and overwrite it; callers read the
    // object id or the answered path before releasing.
    store(block, SHARED_OFFSET_OWNER, 0);
    Flush_Shared_Block();
}

// Waits for the environment's answer to the command just posted. A status
// left by an earlier exchange is not an answer: answers count only after
// the status read 0 once, before the command was posted (`free_before`, an
// environment that answers at once) or while waiting. Returns the answer,
// or 0 when none came in time. `working` runs on every pass while the
// environment reports that it works.
int await_answer(unsigned char* block, bool free_before, int working_pause_ms, const std::function<void()>& working) {
    const auto start = now();
    bool reset_seen = free_before;
    int pass = 0;
    for (;;) {
        // Read once per pass, so that all the tests below judge the same value even if the
        // environment changes it meanwhile.
        const int status = load(block, SHARED_OFFSET_STATUS);
        if (status == SHARED_NO_ANSWER) reset_seen = true;
        if (reset_seen && status == SHARED_WORKING) {
            // `continue` skips the time limit: as long as the environment reports that it works,
            // the wait goes on. The clock is not restarted, though, so once that status ends
            // without an answer the time spent working counts too.
            if (working) working();
            pause(working_pause_ms);
            continue;
        }
        if (reset_seen && status >= SHARED_DONE && status <= SHARED_BUSY) return status;
        if (now() - start > std::chrono::milliseconds(Save_As_State().hooks.answer_timeout_ms)) return 0;
        // Polls quickly at first, then more slowly: passes 1 to 9 wait 10 ms each (90 ms
        // together), later ones 50 ms.
        pause(++pass < 10 ? 10 : 50);
    }
}

// The other component base names of the folder (files "<name>-.INP"), to
// tell this component's files from those of a longer name.
std::set<std::string> component_names(const std::string& folder) {
    std::set<std::string> names;
    std::error_code ec;
    // With the error code a folder that cannot be opened gives an empty set instead of an
    // exception.
    for (const auto& e : std::filesystem::directory_iterator(folder.empty() ? "." : folder, ec)) {
        const std::string f = e.path().filename().string();
        // The suffix has 5 characters; demanding more than 5 keeps a file named just "-.INP" from
        // adding an empty name, which would be a prefix of everything.
        if (f.size() > 5 && f.compare(f.size() - 5, 5, "-.INP") == 0) names.insert(f.substr(0, f.size() - 5));
    }
    return names;
}

// Copies every file of the component to the new name in the same folder.
bool copy_component_files(const std::string& old_id, const std::string& new_id) {
    const std::string folder = Path_Folder(old_id);
    const std::string base = Path_File(old_id);
    const std::string new_base = Path_File(new_id);
    const auto others = component_names(folder);
    std::error_code ec;
    bool ok = true;
    for (const auto& e : std::filesystem::directory_iterator(folder.empty() ? "." : folder, ec)) {
        if (!e.is_regular_file()) continue;
        const std::string f = e.path().filename().string();
        if (f.compare(0, base.size(), base) != 0) continue;
        bool other = false;
        // A plain prefix match would also take files of longer names: with base "A1", the file
        // "A10-.INP" starts with "A1" but belongs to "A10", which is in the set, so it is skipped.
        // "A1" itself is in the set too and is passed over by the length test.
        for (const std::string& n : others)
            if (n.size() > base.size() && f.compare(0, n.size(), n) == 0) other = true;
        if (other) continue;
        // Only the base is exchanged, the rest of the name stays: from "A1" to "B7", "A1-.INP"
        // becomes "B7-.INP".
        const std::string target = Join_Path(folder, new_base + f.substr(base.size()));
        // The copy stands before `&& ok`, so the remaining files are still tried after one has
        // failed.
        ok = VURCopyFile(e.path().string().c_str(), target.c_str(), 0) != 0 && ok;
    }
    // When the folder could not be opened the loop never ran and `ok` is still true; `ec` turns
    // that into a failure. A folder without matching files counts as success.
    return ok && !ec;
}

}  // namespace

SaveAsHooks& Save_As_Hooks() { return Save_As_State().hooks; }

void Reset_Save_As() {
    // Must come before the state is replaced, since the pointer and size needed to release the
    // mapping are lost with it. The hooks return to their defaults as well.
    Unmap_Shared_Block();
    Save_As_State() = SaveAsState{};
}

unsigned char* Map_Shared_Block() {
    SaveAsState& s = Save_As_State();
    // The mapping is made once and reused by later exchanges until Unmap_Shared_Block drops it.
    if (s.block) return s.block;
    // An environment running beside the program: its shared-memory object.
    const int fd = shm_open(s.hooks.block_name.c_str(), O_RDWR, 0);
    if (fd >= 0) {
        struct stat st {};
        void* view = MAP_FAILED;
        // An object smaller than the block is refused, because touching pages past its end would
        // raise SIGBUS. `view` then keeps MAP_FAILED and ends in the same branch as a failed mmap;
        // the platform's block is not tried in that case.
        if (fstat(fd, &st) == 0 && static_cast<std::size_t>(st.st_size) >= SHARED_BLOCK_SIZE)
            view = mmap(nullptr, SHARED_BLOCK_SIZE, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
        // The mapping stays valid after its descriptor is closed.
        close(fd);
        if (view == MAP_FAILED) {
            std::printf("Can't address MapFile\n");
            return nullptr;
        }
        s.block = static_cast<unsigned char*>(view);
        s.mapped = SHARED_BLOCK_SIZE;
        return s.block;
    }
    // Otherwise the platform's block, which answers as the environment.
    constexpr int FILE_MAP_ALL_ACCESS = 0xF001F;
    const int handle = OpenFileMappingA(FILE_MAP_ALL_ACCESS, 0, s.hooks.mapping_name.c_str());
    if (!handle) {
        std::printf("Can't access MapFile\n");
        return nullptr;
    }
    const std::span<unsigned char> view = MapViewOfFile(handle, FILE_MAP_ALL_ACCESS, 0, 0, 0);
    if (view.size() < SHARED_BLOCK_SIZE) {
        std::printf("Can't address MapFile\n");
        return nullptr;
    }
    s.platform_view = view;
    s.block = view.data();
    s.mapped = SHARED_BLOCK_SIZE;
    return s.block;
}

void Flush_Shared_Block() {
    SaveAsState& s = Save_As_State();
    if (!s.block) return;
    if (!s.platform_view.empty())
        FlushViewOfFile(s.platform_view, s.mapped);
    else
        msync(s.block, s.mapped, MS_SYNC);
}

void Unmap_Shared_Block() {
    SaveAsState& s = Save_As_State();
    // `block` is set for the platform's view too, so the view is tested first; munmap is only for
    // memory that mmap returned.
    if (!s.platform_view.empty())
        UnmapViewOfFile(s.platform_view);
    else if (s.block)
        munmap(s.block, s.mapped);
    s.block = nullptr;
    s.mapped = 0;
    s.platform_view = {};
}

std::string Save_As_Proposal(const std::string& basic_name) {
    std::string p = "Kopie von " + basic_name;
    // "Kopie von " takes 10 of the 25 bytes, so names up to 15 bytes fit whole. A 16-byte name
    // gives 26: the first 21 bytes stay (11 of the name) and " ..." brings it back to 25.
    if (p.size() > 25) p = p.substr(0, 21) + " ...";
    return Pad_To_Buffer(p, 25);
}

// Returns the trimmed name, or an empty string when it is refused. Separators, colons and ".." are
// refused because the name is joined to the component folder and must not lead out of it.
std::string Checked_Component_Name(const std::string& name) {
    const std::string t = Trim_To_Buffer(name);
    if (t.empty() || t.find("..") != std::string::npos) return {};
    for (unsigned char c : t)
        if (c < 0x20 || c == 0x7F || c == '/' || c == '\\' || c == ':' || c == '"' || c == 0xAE || c == 0xAF)
            return {};
    return t;
}

bool Is_Below_Environment_Root(const std::string& cwd, const std::string& home) {
    if (home.empty()) return false;
    std::string h = home;
    while (h.size() > 1 && (h.back() == '/' || h.back() == '\\')) h.pop_back();
    // The 5 are a separator plus "ROOT"; this length test also covers the index reads that follow.
    // With home "/home/u/" (7 characters once trimmed), "/home/u/ROOT" has 12 and passes.
    if (cwd.compare(0, h.size(), h) != 0 || cwd.size() < h.size() + 5) return false;
    const char sep = cwd[h.size()];
    if (sep != '/' && sep != '\\') return false;
    if (cwd.compare(h.size() + 1, 4, "ROOT") != 0) return false;
    // "ROOT" must be a whole folder name: "/home/u/ROOT/x" passes, "/home/u/ROOTS" does not.
    return cwd.size() == h.size() + 5 || cwd[h.size() + 5] == '/' || cwd[h.size() + 5] == '\\';
}

// Asks for the name, has the environment create the component, then copies the files and makes the
// new component current. Returns 1 only when all of that succeeded; on 0 the old component is
// still the current one. Cancelling is the one way to 0 without a message.
int Request_New_Component(const char* extra_text) {
    SaveAsState& s = Save_As_State();
    int left = s.centre_x - 122, top = s.centre_y - 71, right = s.centre_x + 122, bottom = s.centre_y + 70;
    Check_Prop_Sheet_Frames(&left, &top, &right, &bottom);
    // The frame check gets the corners by pointer and may change them, so the centre is derived
    // again from left and top.
    s.centre_x = left + 122;
    s.centre_y = top + 71;
    Define_Prop_Sheet(left, top, right, bottom, 1, 1, "Speichern unter ...", 3, 1);
    Draw_Funny_Text_to_PS(left + 16, top + 59, "VUR-Bauteil-Bezeichnung:", 0x1000, 2);
    const char* basic = CurOb_Basicname();
    const std::string proposal = Save_As_Proposal(basic ? basic : "");
    // 25 characters and a terminating zero, which the initialisation supplies. The sheet works on
    // this buffer, and the typed name is read from it afterwards.
    char name[26] = {};
    std::memcpy(name, proposal.data(), std::min<std::size_t>(proposal.size(), 25));
    Add_Text_to_PS(left + 16, top + 72, 25, 1, 0, name);
    const int cancel = Add_Single_Button_to_PS(left + 13, top + 113, 1, 2, nullptr, SYMBOLIC_BREAK_RASTER, 0);
    const int ok = Add_Single_Button_to_PS(left + 206, top + 113, 1, 1, nullptr, SYMBOLIC_OK_RASTER, 0);
    Move_Mouse_Cursor_to_Button_of_PS(cancel);
    Activate_Prop_Sheet();
    int dx = 0, dy = 0;
    Prop_Sheet_Displacement(&dx, &dy);
    int answer = 0;
    while (answer != 1 && answer != 2) answer = Edit_Prop_Sheet();
    // Adds the distance the sheet was moved, on cancelling too.
    s.centre_x += dx;
    s.centre_y += dy;
    if (answer == 2) {
        Undefine_Prop_Sheet();
        return 0;
    }
    const std::int32_t owner = VURFrameHandle();
    unsigned char* block = Map_Shared_Block();
    if (!block) {
        communication_error();
        Undefine_Prop_Sheet();
        return 0;
    }
    if (!take_block(block, owner)) {
        busy_box();
        Undefine_Prop_Sheet();
        return 0;
    }
    // Has to be read before the command is posted: a status of 0 here proves that whatever comes
    // later answers this command, even if it comes before the first poll.
    const bool free_before = load(block, SHARED_OFFSET_STATUS) == SHARED_NO_ANSWER;
    put_text(block, SHARED_OFFSET_PATH, current_path_text());
    put_text(block, SHARED_OFFSET_TEXT1, name);
    put_text(block, SHARED_OFFSET_TEXT2, extra_text ? extra_text : "");
    // The command is stored after the texts, so whoever sees it also finds the texts complete.
    store(block, SHARED_OFFSET_COMMAND, SHARED_NEW_COMPONENT);
    Flush_Shared_Block();
    Draw_Funny_Text_to_PS(left + 85, top + 127, "Moment bitte", 0x1000, 2);
    Change_Activity_PS(cancel, 0);
    Change_Activity_PS(ok, 0);
    int k = 0;
    // On each working pass, about every 200 ms, the area is painted over and the text drawn one
    // pixel further right or back, which shows that the program is still alive.
    const int status = await_answer(block, free_before, 200, [&] {
        pxFgc(GetVURColor(-1));
        pxRect(left + 2, top + 112, left + 240, top + 132);
        Draw_Funny_Text_to_PS(left + 35 + k, top + 127, "VUR legt ein neues Bauteil an", 0x1000, 2);
        k = 1 - k;
        pxFlsh();
    });
    int result = 0;
    switch (status) {
        case SHARED_DONE: {
            const std::string new_name = Checked_Component_Name(name);
            if (new_name.empty()) {
                failed_box();
                break;
            }
            // The new component lives beside the old one; the old one stays.
            const std::string old_id = Get_Component_Identification();
            const std::string new_id = Join_Path(Get_Component_Folder(), new_name);
            // Copying comes before the switch, so a failed copy leaves the identification and the
            // current object untouched.
            if (!copy_component_files(old_id, new_id)) {
                failed_box();
                break;
            }
            Set_Component_Identification(new_id.c_str());
            Set_CurOb_Component(Get_Component_Identification());
            Set_CurOb_Basicname(new_name.c_str());
            // The environment's id for the new component is read here, while the block is still
            // held.
            Set_CurOb_Object_Id(load(block, SHARED_OFFSET_OBJECT_ID));
            Update_CurOb_File();
            result = 1;
            break;
        }
        case SHARED_FAILED: failed_box(); break;
        case SHARED_BUSY: busy_box(); break;
        // Reached when await_answer gave 0, that is, when no answer came in time.
        default: no_answer_box();
    }
    Undefine_Prop_Sheet();
    release(block);
    return result;
}

// Works without messages: 1 when the environment confirmed, 0 when the block is missing, taken or
// not answered with SHARED_DONE.
int Notify_Component_Saved() {
    unsigned char* block = Map_Shared_Block();
    if (!block || !take_block(block, VURFrameHandle())) return 0;
    const bool free_before = load(block, SHARED_OFFSET_STATUS) == SHARED_NO_ANSWER;
    put_text(block, SHARED_OFFSET_PATH, current_path_text());
    store(block, SHARED_OFFSET_COMMAND, SHARED_SAVED);
    Flush_Shared_Block();
    const int status = await_answer(block, free_before, 50, nullptr);
    release(block);
    return status == SHARED_DONE ? 1 : 0;
}

// Returns the path the environment answered with, or null after a message. The text lies in the
// shared state, so the next successful request overwrites it; a caller that needs it longer must
// copy it.
const char* Request_Component_Creation(int number, const char* text1, const char* text2, const char* text3,
                                       int unnamed) {
    unsigned char* block = Map_Shared_Block();
    if (!block) {
        communication_error();
        return nullptr;
    }
    if (!take_block(block, VURFrameHandle())) {
        busy_box();
        return nullptr;
    }
    const bool free_before = load(block, SHARED_OFFSET_STATUS) == SHARED_NO_ANSWER;
    const char* root = CurOb_Rootpath();
    const char* id = CurOb_Identification();
    put_text(block, SHARED_OFFSET_PATH, std::string(root ? root : "") + "\\" + (unnamed ? "????" : (id ? id : "")));
    put_text(block, SHARED_OFFSET_TEXT1, text1 ? text1 : "");
    put_text(block, SHARED_OFFSET_TEXT2, text2 ? text2 : "");
    put_text(block, SHARED_OFFSET_TEXT3, text3 ? text3 : "");
    // The object id word is used in both directions: here it carries `number` to the environment,
    // in Request_New_Component it brings back the new id.
    store(block, SHARED_OFFSET_OBJECT_ID, number);
    store(block, SHARED_OFFSET_COMMAND, SHARED_NEW_DESCRIBED);
    Flush_Shared_Block();
    const int status = await_answer(block, free_before, 100, nullptr);
    const char* result = nullptr;
    switch (status) {
        case SHARED_DONE: {
            // The answer arrives in the same field that carried the request's path, so it is
            // copied out before the block is released.
            const std::string path = get_text(block, SHARED_OFFSET_PATH);
            std::memset(Save_As_State().result, 0, sizeof Save_As_State().result);
            std::memcpy(Save_As_State().result, path.data(), std::min(path.size(), sizeof Save_As_State().result - 1));
            result = Save_As_State().result;
            break;
        }
        case SHARED_FAILED: failed_box(); break;
        case SHARED_BUSY: busy_box(); break;
        default: no_answer_box();
    }
    release(block);
    return result;
}

const char* Request_Component_Creation_For_Current(int number, const char* t1, const char* t2, const char* t3) {
    return Request_Component_Creation(number, t1, t2, t3, 0);
}

const char* Request_Component_Creation_Unnamed(int number, const char* t1, const char* t2, const char* t3) {
    return Request_Component_Creation(number, t1, t2, t3, 1);
}

void Save_Component_As() {
    std::error_code ec;
    const std::string cwd = std::filesystem::current_path(ec).string();
    if (ec) return;
    const char* home = VURGetEnv("HOME");
    if (!home) return;
    if (!Is_Below_Environment_Root(cwd, home)) {
        Init_Message();
        Fill_Message("Bei externen Bauteilen ist die Funktion");
        Fill_Message("\"speichern unter\" deaktiviert!");
        Draw_Message();
        return;
    }
    if (!Request_New_Component(nullptr)) return;
    // Read only now, because the request has just set the new name.
    const char* basic = CurOb_Basicname();
    VURSetFrameTitle(basic ? basic : "");
    // The copied files hold the last saved state; this save writes the present input over the
    // copy, under the new identification. The environment is told afterwards.
    Save_Input_File();
    Notify_Component_Saved();
}
