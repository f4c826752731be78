// The calculation protocol "CMSG.KAV": the solver's messages of the chosen
// classes as lines of a print file, grouped under a header line for each load
// collective being computed.

#include "calc/calc_protocol.h"

#include <cstdio>
#include <memory>
#include <string>

#include "base/component_files.h"
#include "calc/calc_driver.h"
#include "combination/extrinfo.h"
#include "loads/loadmodel.h"
#include "platform/files.h"
#include "printlist/kav_text.h"
#include "solver/solver.h"

namespace {

// Stands for "no header written yet": differs from every collective and
// from the load-case solution (null).
const int COLLECTIVE_SENTINEL = 0;

// State of the one protocol a process can have open. Protocol_Mask says which classes are let in,
// Protocol_Classes which ones have actually been written.
struct ProtocolState {
    // Written through a temporary file that replaces the protocol when it
    // is closed.
    std::unique_ptr<AtomicFileWriter> Protocol_Writer;
    // Borrowed from Protocol_Writer, so it is not closed on its own. Null means that no protocol
    // is open, which the writing functions test first.
    std::FILE* Protocol_File = nullptr;
    int Protocol_Mask = 0;
    // Bits gathered since the last reset. Closing leaves them, so Show_Calc_Protocol can still ask
    // for them once the file is complete.
    int Protocol_Classes = 0;
    const void* Protocol_Collective = &COLLECTIVE_SENTINEL;
    std::string Protocol_Prefix = " ";
    // Made for the first header of a collective and reused for later ones.
    std::unique_ptr<ExtrInfoTable> source_table;
};

ProtocolState& P() {
    static ProtocolState state;
    return state;
}

// Line width of the print file's table form.
constexpr int LINE_WIDTH = 101;

// Text beyond 999 characters is cut off by snprintf.
std::string format(const char* fmt, auto... args) {
    char buffer[1000];
    std::snprintf(buffer, sizeof buffer, fmt, args...);
    return buffer;
}

// The text of one message type; false for a type outside 1 to 10.
bool message_text(const SolverMessage& m, std::string& out) {
    const char* label = m.label.c_str();
    switch (m.type) {
        case 1: out = format("Ergebnisse f\x81r %d Lastf\x84lle initialisieren ...", m.count); return true;
        case 2: out = format("Gleichungssystem mit %d rechten Seiten l\x94sen ...", m.count2); return true;
        // Empty text but still true: a message of this type is recorded as a blank line.
        case 3: out.clear(); return true;
        case 4:
            out = format("Gleichungssystem singul\x84r bei x = %.2f [%s]: Diagonalelement < %.2E", m.x, label, m.value);
            return true;
        case 5:
            out = format("Gleichungssystem instabil bei x = %.2f [%s]: Diagonalelement = %.2E", m.x, label, m.value);
            return true;
        case 6: out = format("Keine ausreichende Konvergenz nach %d Schritten", m.count); return true;
        case 7: {
            const char* kind = m.count == 1 ? "Verformungen" : m.count == 2 ? "Schnittgr\x94sen" : "???";
            // Value and limit are scaled alike, so the printed comparison stays true: 0.002 >
            // 0.001 appears as 2.00E+00 > 1.00E+00.
            const double scale = m.count == 1 ? 1000.0 : 1.0;
            out = format("Max. Abweichung in den %s bei x = %.2f: \xA3%s = %.2E > %.2E", kind, m.x, label,
                         m.value * scale, m.limit * scale);
            return true;
        }
        case 8:
            // The count starts at 0, so the first iteration is printed as 1. In this type limit
            // carries the second relative error, not a bound.
            out = format("Iteration %d: xa = %.2f, xe = %.2f: relerr %s = %.2E, relerr %s = %.2E", m.count + 1, m.x,
                         m.xe, label, m.value, m.label2.c_str(), m.limit);
            return true;
        case 9: out = format("Teilen: xa = %.2f, xe = %.2f: %d", m.x, m.xe, m.count); return true;
        case 10:
            out = format("Abschnitt %d: xa = %.2f, xe = %.2f, %sa = %.2f, %se = %.2f, type = 0x%x", m.count, m.x, m.xe,
                         "\xD1", m.ca, "\xD1", m.ce, static_cast<unsigned>(m.flag));
            return true;
        default: return false;
    }
}

// The header line of the collective the solver works on (null: the load
// cases themselves).
std::string header_text(const void* collective) {
    ProtocolState& s = P();
    std::string out = s.Protocol_Prefix + "\xCE\x5F";
    if (!collective) return out + "Berechnung der Lastf\x84lle\n";
    if (!s.source_table) s.source_table = Create_ExtrInfo_Table(1, 0, 1);
    else Reset_ExtrInfo_Table(s.source_table.get());
    ExtrInfoCell* cell = Get_ExtrInfo_Extra_Cell(s.source_table.get(), 0, 0);
    Set_ExtrInfo_Source(nullptr, nullptr, static_cast<const HeadRecord*>(collective), nullptr, 0, 0, 0x40000000, 1.0f,
                        1.0f, cell);
    out += "Lastkollektiv: ";
    // The source text, wrapped through a memory stream.
    char* buffer = nullptr;
    std::size_t size = 0;
    std::FILE* mem = open_memstream(&buffer, &size);
    if (mem) {
        // "Lastkollektiv: " already takes 15 characters of the first line. With the prefix of one
        // blank the widths are 101 - 1 - 15 = 85 there and 100 for the lines after it.
        const int prefix = static_cast<int>(s.Protocol_Prefix.size());
        Write_ExtrInfo_Source(mem, cell, 0, nullptr, LINE_WIDTH - prefix - 15, s.Protocol_Prefix.c_str(),
                              LINE_WIDTH - prefix, 0);
        // The stream has to be closed before buffer and size are read, since they are brought up
        // to date by a flush or close. The buffer then belongs to this function, hence the free.
        std::fclose(mem);
        if (buffer) out.append(buffer, size);
        std::free(buffer);
    }
    return out + "\n";
}

}  // namespace

void Reset_Calc_Protocol_State() {
    // Drops an open writer without the end line and without Commit, unlike Close_Calc_Protocol.
    P() = ProtocolState{};
}

void Reset_Calc_Protocol(int mask) {
    // Closed before the fields change, so a protocol left open still gets its end line and is
    // committed.
    Close_Calc_Protocol();
    ProtocolState& s = P();
    s.Protocol_Classes = 0;
    s.Protocol_Mask = mask;
    s.Protocol_Collective = &COLLECTIVE_SENTINEL;
}

int Open_Calc_Protocol(int mask, const char* file_name) {
    Reset_Calc_Protocol(mask);
    ProtocolState& s = P();
    if (file_name && *file_name) {
        s.Protocol_Writer = std::make_unique<AtomicFileWriter>(file_name);
        s.Protocol_File = s.Protocol_Writer->stream();
    }
    // Reached without a name and after a failed open alike.
    if (!s.Protocol_File) {
        s.Protocol_Writer.reset();
        s.Protocol_Mask = 0;
        return 0;
    }
    std::fputs("#SHOWTABLE\n0 0 0\n0 0 -1 -1\n", s.Protocol_File);
    return 1;
}

int Close_Calc_Protocol() {
    ProtocolState& s = P();
    if (!s.Protocol_File) return 0;
    std::fputs("#END_OF_TEXT\n", s.Protocol_File);
    // The stream goes with the writer, so the pointer is cleared before the writer is committed
    // and destroyed. The end line has to be written before that.
    s.Protocol_File = nullptr;
    const bool committed = s.Protocol_Writer->Commit();
    s.Protocol_Writer.reset();
    return committed ? 0 : EOF;
}

int Show_Calc_Protocol(int classes, const char* file_name, const char* title) {
    if (!file_name) return 0;
    // The answer is 1 even when no recorded class matches and nothing is shown.
    if (classes & P().Protocol_Classes) KavText_Show_Table_File(file_name, title);
    return 1;
}

int Calc_Protocol_Classes() { return P().Protocol_Classes; }

int Format_Calc_Message_Text(std::string& out, const SolverMessage& message) {
    out.clear();
    std::string line;
    if (!message_text(message, line)) return 0;
    const void* collective = Get_Solver_Current_Check();
    // Compares with the collective but does not store it: until Write_Calc_Message records a
    // message of that collective, each formatted text repeats the header.
    if (collective != P().Protocol_Collective) out = header_text(collective);
    out += P().Protocol_Prefix + line + "\n";
    return 1;
}

int Write_Calc_Message(const SolverMessage& message) {
    ProtocolState& s = P();
    if (!s.Protocol_File) return 0;
    if (!(message.cls & s.Protocol_Mask)) return 1;
    std::string line;
    // Tested before the header is written, so an unknown type leaves no header without a message
    // under it.
    if (!message_text(message, line)) return 0;
    const void* collective = Get_Solver_Current_Check();
    std::FILE* f = s.Protocol_File;
    if (collective != s.Protocol_Collective) {
        s.Protocol_Collective = collective;
        const std::string header = header_text(collective);
        std::fwrite(header.data(), 1, header.size(), f);
    }
    std::fprintf(f, "%s%s\n", s.Protocol_Prefix.c_str(), line.c_str());
    s.Protocol_Classes |= message.cls;
    return 1;
}

int Start_Calc_Protocol() {
    Solver_Module.Solver_Message_Hook = [](const SolverMessage& m) { return Write_Calc_Message(m); };
    // No protocol when its name does not fit (never a file elsewhere).
    const auto name = Component_Filename("CMSG.KAV");
    // The mask 6 is 4 + 2: warnings of class 4 are recorded, progress (8) and diagnostics (16) are
    // passed over.
    return Open_Calc_Protocol(PROTOCOL_MASK_CALCULATION, name ? name->c_str() : nullptr);
}

int Write_Calc_Protocol_Line(int cls, const std::string& line) {
    ProtocolState& s = P();
    if (!s.Protocol_File) return 0;
    if (!(cls & s.Protocol_Mask)) return 1;
    // Written under whatever header came last; a line of the calculation starts none of its own.
    std::fprintf(s.Protocol_File, "%s%s\n", s.Protocol_Prefix.c_str(), line.c_str());
    s.Protocol_Classes |= cls;
    return 1;
}

