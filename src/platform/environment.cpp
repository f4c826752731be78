// The environment's variables and the data of the current object (the component
// being edited).

#include "platform/environment.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/window_backend.h"

#include <cstdlib>
#include <cstring>
#include <optional>

#include "platform/codepage.h"
#include "platform/log.h"
#include "platform/paths.h"

namespace {

// State shared by the CurOb functions below: the setters change it and the getters hand out
// pointers into its strings. The base name is optional because unset is reported as null, while
// the identification and root path read as empty texts until set.
struct CurrentObject {
    std::string identification;
    std::string rootpath;
    std::optional<std::string> basicname;
    int object_id = 0;
};

// Built on first use, so a call made during static initialisation elsewhere already finds it
// ready.
CurrentObject& current_object() {
    static CurrentObject c;
    return c;
}

// A variable that is set but empty counts as missing. The text belongs to the process environment
// and is not to be freed.
const char* env_or_null(const char* name) {
    const char* v = std::getenv(name);
    return (v && *v) ? v : nullptr;
}

}  // namespace

const char* VURGetEnv(const char* name) {
    if (!name) return nullptr;
    return env_or_null(name);
}

// When 0 is returned the buffer is left untouched, so a default put there beforehand survives.
int VURGetUserString(const char* name, char* buffer, int size) {
    if (!name || !buffer || size <= 0) return 0;
    const std::string var = std::string("VUR_USER_") + name;
    const char* v = env_or_null(var.c_str());
    if (!v) return 0;
    // One byte is kept for the terminator: with size 4 the value "hello" is stored as "hel", and
    // the call still returns 1.
    const std::size_t n = std::min<std::size_t>(std::strlen(v), static_cast<std::size_t>(size - 1));
    std::memcpy(buffer, v, n);
    buffer[n] = '\0';
    return 1;
}

int CurOb_Application_Number() {
    const char* v = env_or_null("VUR_APPLICATION");
    if (!v) return 171;
    const int n = std::atoi(v);
    // Text that is not a number reads as 0 and so falls back to 171, like any other number outside
    // the three.
    return (n == 171 || n == 172 || n == 173) ? n : 171;
}

const char* CurOb_Basicname() {
    auto& c = current_object();
    return c.basicname ? c.basicname->c_str() : nullptr;
}

const char* CurOb_Programpath() { return env_or_null("VUR_PROGRAM_PATH"); }
const char* CurOb_Privat_Datapath() { return env_or_null("VUR_PRIVATE_DATA"); }

const char* CurOb_Identification() { return current_object().identification.c_str(); }
const char* CurOb_Rootpath() { return current_object().rootpath.c_str(); }
const char* CurOb_Programname() { return "5M-BORTH"; }
const char* CurOb_Suffixname() { return "BRTH"; }
const char* CurOb_Filername() { return nullptr; }
const char* CurOb_Programstring() { return "BRTH"; }
const char* CurOb_Versionstring() { return nullptr; }

// Null clears the name, whereas an empty text is stored as a name and read back as non-null.
void Set_CurOb_Basicname(const char* name) {
    if (name) current_object().basicname = name;
    else current_object().basicname.reset();
}

void Set_CurOb_Object_Id(int id) { current_object().object_id = id; }
int CurOb_Object_Id() { return current_object().object_id; }

void Update_CurOb_File() {
    const auto& c = current_object();
    Platform_Log("[environment] current object: " + To_Utf8(c.basicname.value_or(""), CodePage::CP850) + ", object id " +
                 std::to_string(c.object_id));
}

void Set_CurOb_Component(std::string_view identification) {
    auto& c = current_object();
    // Normalised first, because the folder and the file name are both cut from the stored result.
    // The object id stays as it was.
    c.identification = Normalize_Separators(identification);
    c.rootpath = Path_Folder(c.identification);
    c.basicname = Path_File(c.identification);
}

void Reset_CurOb() { current_object() = CurrentObject{}; }

// Only the window backend waits: scripted runs and tests never do.
void VURSleep(int milliseconds) {
    // Waits are capped at ten seconds: 60000 sleeps for 10000 ms.
    if (milliseconds > 0 && Window_Backend_Active())
        std::this_thread::sleep_for(std::chrono::milliseconds(std::min(milliseconds, 10000)));
}
