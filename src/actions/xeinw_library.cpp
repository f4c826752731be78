// The library of load schemes "Einwirk.def" in the folder named by RUDA, shared
// by all components of the desk.

#include "actions/xeinw_library.h"

#include <algorithm>
#include <cstdio>

#include "actions/xeinw.h"
#include "actions/xeinw_block.h"
#include "actions/xeinw_query.h"
#include "base/textfile.h"
#include "platform/codepage.h"
#include "platform/environment.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/paths.h"

// Manages a text file of named load schemes through an index of byte positions. Saving, renaming
// and deleting read the whole file into memory, write the changed copy with Replace_Library and
// then rebuild the index, because every position behind a change may have moved. Loading seeks to
// the indexed position and leaves the body to the block reader. XEinw_Library_Mode and
// XEinw_Library_Version are globals that steer the block reader and writer, so they are set just
// around those calls and reset afterwards.
std::vector<XEinwLibraryEntry> XEinw_Library_Index;

namespace {

// The whole library file, empty when it does not exist.
bool Read_Library(const std::string& path, std::string& out) {
    out.clear();
    FilePtr f(std::fopen(path.c_str(), "rb"));
    // A library that does not exist yet is no error: the first save then starts from empty bytes.
    if (!f) return true;
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f.get())) > 0) out.append(buf, n);
    // Callers give up on a read error, since rewriting from partial bytes would lose entries.
    return !std::ferror(f.get());
}

// Parses a header line behind its '#': number, version (1 when missing),
// quoted name. False when the number or the name cannot be read or the name
// is empty.
bool Parse_Header(std::string_view line, XEinwLibraryEntry& e) {
    std::size_t i = 0;
    auto skip = [&] {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    };
    // On failure v stays as it was and i has moved past blanks only, so the caller can go on
    // parsing at the same place.
    auto number = [&](int& v) {
        skip();
        std::size_t j = i;
        if (j < line.size() && (line[j] == '-' || line[j] == '+')) ++j;
        const std::size_t digits = j;
        while (j < line.size() && line[j] >= '0' && line[j] <= '9') ++j;
        // At most nine digits, because 999999999 still fits a 32-bit int and std::stoi would throw
        // on overflow.
        if (j == digits || j - digits > 9) return false;
        v = std::stoi(std::string(line.substr(i, j - i)));
        i = j;
        return true;
    };
    if (!number(e.number)) return false;
    // For a header like #3 «Wind» the version read stops at the quote, version becomes 1 and i
    // still stands on the quote for the check below.
    if (!number(e.version)) e.version = 1;
    skip();
    if (i >= line.size() || line[i] != QUOTE_OPEN) return false;
    const std::size_t close = line.find(QUOTE_CLOSE, i + 1);
    // Without a closing quote the rest of the line is the name.
    const std::string_view name = line.substr(i + 1, close == std::string_view::npos ? line.npos : close - i - 1);
    if (name.empty()) return false;
    e.name = std::string(name.substr(0, 31));
    return true;
}

// Start positions of the header lines ('#' at a line start) in the bytes.
std::vector<std::size_t> Header_Starts(const std::string& bytes) {
    // The positions come out ascending; Delete_XEinw_Library_Entry relies on this to find the next
    // header.
    std::vector<std::size_t> out;
    for (std::size_t i = 0; i < bytes.size(); ++i)
        if (bytes[i] == '#' && (i == 0 || bytes[i - 1] == '\n')) out.push_back(i);
    return out;
}

// Returned without a line end, so that renaming can put it before the line end already in the
// file.
std::string Header_Text(int number, int version, std::string_view name) {
    return "#" + std::to_string(number) + " " + std::to_string(version) + " " + QUOTE_OPEN +
           XEinw_Padded(Quotable_Text(name, XEINW_LIBRARY_NAME_FIELD), XEINW_LIBRARY_NAME_FIELD) + QUOTE_CLOSE;
}

std::string Trimmed(std::string_view s) {
    std::string t(s);
    Trim_Blanks(t, TRIM_START | TRIM_END);
    return t;
}

template <class W>
bool Replace_Library(const std::string& path, W write) {
    AtomicFileWriter out(path);
    if (!out.stream()) return false;
    // Leaving before Commit keeps the old library, so write must return false as soon as anything
    // fails.
    if (!write(out.stream())) return false;
    return out.Commit();
}

bool Put(std::FILE* f, std::string_view bytes) {
    // Empty bytes count as written; this happens when the last entry is deleted and nothing
    // follows it.
    return bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
}

void Read_Error(const std::string& path) {
    Init_Message();
    Set_Message_Title("Warnung");
    Fill_Message("Lesefehler [" + Path_File(path) + "] !!!");
    Draw_Message();
}

}  // namespace

std::string XEinw_Library_Path() {
    const char* ruda = VURGetEnv("RUDA");
    if (!ruda || !*ruda) return {};
    return Join_Path(ruda, "Einwirk.def");
}

int Read_XEinw_Library_Index() {
    // Cleared first, so that a failure leaves an empty index rather than outdated positions.
    XEinw_Library_Index.clear();
    const std::string path = XEinw_Library_Path();
    if (path.empty()) return 0;
    std::string bytes;
    if (!Read_Library(path, bytes)) return 0;
    for (std::size_t start : Header_Starts(bytes)) {
        if (static_cast<int>(XEinw_Library_Index.size()) >= XEINW_LIBRARY_INDEX_MAX) break;
        const std::size_t end = bytes.find('\n', start);
        XEinwLibraryEntry e;
        e.position = static_cast<long>(start + 1);
        // A header that cannot be parsed ends the index; entries behind it stay in the file but
        // are not listed.
        if (!Parse_Header(std::string_view(bytes).substr(start + 1, end == bytes.npos ? bytes.npos : end - start - 1),
                          e))
            break;
        XEinw_Library_Index.push_back(std::move(e));
    }
    return static_cast<int>(XEinw_Library_Index.size());
}

int Save_XEinw_Library_Entry(std::string_view name) {
    const std::string trimmed = Trimmed(name);
    if (trimmed.empty()) {
        Init_Message();
        Fill_Message(Cp850("Bitte wählen Sie eine lesbare Bezeichnung."));
        Draw_Message();
        return 0;
    }
    const std::string path = XEinw_Library_Path();
    if (path.empty()) return 0;
    std::string old;
    if (!Read_Library(path, old)) return 0;
    // The number is the count of indexed entries: 0 for the first entry, 3 when three are listed.
    const int number = Read_XEinw_Library_Index();
    const bool ok = Replace_Library(path, [&](std::FILE* f) {
        // The line break in front puts the '#' at a line start even if the old file does not end
        // with one; otherwise Header_Starts would miss the entry.
        if (!Put(f, old) || !Put(f, "\n" + Header_Text(number, XEINW_BLOCK_VERSION, trimmed) + "\n")) return false;
        XEinw_Library_Mode = 1;
        const int written = Write_XEinw_Block(f);
        XEinw_Library_Mode = 0;
        return written == 1;
    });
    Read_XEinw_Library_Index();
    return ok ? 1 : 0;
}

int Load_XEinw_Library_Entry(int index) {
    if (index < 0 || index >= static_cast<int>(XEinw_Library_Index.size())) return 0;
    const XEinwLibraryEntry entry = XEinw_Library_Index[static_cast<std::size_t>(index)];
    const std::string path = XEinw_Library_Path();
    if (path.empty()) return 0;
    FilePtr f(std::fopen(path.c_str(), "rb"));
    if (!f || std::fseek(f.get(), entry.position, SEEK_SET) != 0) return 0;
    // The position is just behind the '#', so this skips the rest of the header and the reader
    // starts at the body.
    Skip_Line(f.get());
    // The current definitions are kept aside so that an entry that cannot be
    // read whole does not leave half a structure in the editor.
    FilePtr backup(std::tmpfile());
    // Switched on before the backup is written, so that backup and entry are handled in the same
    // mode.
    XEinw_Library_Mode = 1;
    const bool saved = backup && Write_XEinw_Block(backup.get()) == 1;
    XEinw_Library_Version = entry.version;
    const int result = Read_XEinw_Block(f.get());
    if (result != XEINW_READ_COMPLETE && saved) {
        std::rewind(backup.get());
        // The backup was written just now in the current block version, not in that of the entry,
        // so the version has to change before it is read.
        XEinw_Library_Version = XEINW_BLOCK_VERSION;
        Read_XEinw_Block(backup.get());
    }
    XEinw_Library_Mode = 0;
    XEinw_Library_Version = XEINW_BLOCK_VERSION;
    if (result != XEINW_READ_COMPLETE) {
        Read_Error(path);
        return result;
    }
    // Bit 1 of the view flags keeps manual imperfections, bit 2 those from eigenmodes. With flags
    // 1 the manual ones stay and the eigenmode ones are dropped; other types are not touched.
    std::vector<const XEinwImperf*> dropped;
    for (const auto& im : XEinw_Imperfections.items)
        if ((im->type == XEINW_IMPERF_MANUAL && !(XEinw_View_Flags & 1)) ||
            (im->type == XEINW_IMPERF_EIGENMODE && !(XEinw_View_Flags & 2)))
            dropped.push_back(im.get());
    for (const XEinwImperf* im : dropped) XEinw_Imperfections.unlink(im);
    Sort_XEinw_By_Number();
    return result;
}

int Rename_XEinw_Library_Entry(int index, std::string_view name) {
    const std::string trimmed = Trimmed(name);
    if (trimmed.empty() || index < 0 || index >= static_cast<int>(XEinw_Library_Index.size())) return 0;
    const std::string path = XEinw_Library_Path();
    if (path.empty()) return 0;
    std::string bytes;
    if (!Read_Library(path, bytes)) return 0;
    XEinwLibraryEntry& e = XEinw_Library_Index[static_cast<std::size_t>(index)];
    const auto hash = static_cast<std::size_t>(e.position - 1);
    // If the file has changed since it was indexed and there is no '#' at this place, nothing is
    // written.
    if (e.position < 1 || hash >= bytes.size() || bytes[hash] != '#') return 0;
    std::size_t end = bytes.find('\n', hash);
    if (end == bytes.npos) end = bytes.size();
    const std::string header = Header_Text(e.number, e.version, trimmed);
    const bool ok = Replace_Library(path, [&](std::FILE* f) {
        // With the '#' at byte 100 and its line end at 140, bytes 0 to 99 are kept, the new header
        // follows, and the rest goes on from byte 140 with the old line end.
        return Put(f, std::string_view(bytes).substr(0, hash)) && Put(f, header) &&
               Put(f, std::string_view(bytes).substr(end));
    });
    Read_XEinw_Library_Index();
    return ok ? 1 : 0;
}

int Delete_XEinw_Library_Entry(int index) {
    if (index < 0 || index >= static_cast<int>(XEinw_Library_Index.size())) return 0;
    const std::string path = XEinw_Library_Path();
    if (path.empty()) return 0;
    std::string bytes;
    if (!Read_Library(path, bytes)) return 0;
    const auto hash = static_cast<std::size_t>(XEinw_Library_Index[static_cast<std::size_t>(index)].position - 1);
    if (hash >= bytes.size() || bytes[hash] != '#') return 0;
    // Stays at the end of the file when the entry is the last one.
    std::size_t next = bytes.size();
    // The file is searched instead of the index, because the index may end before the next header,
    // at its maximum or at an unreadable header.
    for (std::size_t start : Header_Starts(bytes))
        if (start > hash) {
            next = start;
            break;
        }
    const bool ok = Replace_Library(path, [&](std::FILE* f) {
        return Put(f, std::string_view(bytes).substr(0, hash)) && Put(f, std::string_view(bytes).substr(next));
    });
    Read_XEinw_Library_Index();
    return ok ? 1 : 0;
}
