// Coded internal errors of the class-based parts of the program.

#include "objects/errors.h"

#include <cstdio>
#include <cstring>

#include "platform/process.h"

namespace {

// Turns a numeric error code into a message on standard error and usually the end of the process.
// errReportArgs puts code, severity and arguments into a record and passes it to the installed
// handler under a busy flag; the default handler looks the code up, expands the text and exits
// unless the severity is 1. Lookup sees only facilities linked into a global list, so an acquire
// call has to precede the first report if its text is to appear. List, handler, flag and counters
// are plain globals without locking.
const ErrMessage Toolerr_Messages[] = {
    {3, "[GENERIC] Fehler Nr. %d in Datei %s, Zeile %d; %s"},
    {3, "[GENFCT] Fehler in Funktion %s; %s"},
    {3, "[GENCLASS] Fehler in Klasse %s; %s"},
    {3, "[NOMEM] Nicht genuegend Speicher."},
    {3, "[KINDOF] %s ist keine Subklasse von %s."},
    {3, "[READ] Fehler beim Lesen von Datei %s."},
    {3, "[WRITE] Fehler beim Schreiben auf Datei %s."},
    {3, "[IOORG] Fehler in der Organisation der Datei %s."},
    {3, "[NULL] Unzulaessiger Null-Pointer: %s"},
    {3, "[NOTIMPL] Nicht implementiert: %s"},
};

// The row number is the low 12 bits of the code, so with facility 6 the rows answer to 0x6000 to
// 0x6004. A new row belongs at the end, together with a higher count in PVWERR_Facility.
const ErrMessage Pvwerr_Messages[] = {
    {3, "Fehler bei der Dateieroeffnung (%s)."},
    {3, "Unzulaessige Version der Eingabedateien (%s %.2f)."},
    {3, "Fehler beim Lesen der Eingabedatei (%s)."},
    {3, "Fehler beim Lesen/Schreiben der temporaren Datei."},
    {3, "Es sind keine Ergebnisse vorhanden."},
};

// Clears Err_Report_Busy also when the handler leaves by an exception (the
// intercepted process exit of the tests).
struct BusyGuard {
    BusyGuard() { Err_Report_Busy = 1; }
    ~BusyGuard() { Err_Report_Busy = 0; }
    BusyGuard(const BusyGuard&) = delete;
    BusyGuard& operator=(const BusyGuard&) = delete;
};

long long asSigned(const ErrArg& a) {
    if (auto p = std::get_if<long long>(&a)) return *p;
    if (auto p = std::get_if<unsigned long long>(&a)) return static_cast<long long>(*p);
    if (auto p = std::get_if<double>(&a)) return static_cast<long long>(*p);
    return 0;
}

unsigned long long asUnsigned(const ErrArg& a) {
    if (auto p = std::get_if<unsigned long long>(&a)) return *p;
    if (auto p = std::get_if<long long>(&a)) return static_cast<unsigned long long>(*p);
    if (auto p = std::get_if<double>(&a)) return static_cast<unsigned long long>(*p);
    return 0;
}

double asDouble(const ErrArg& a) {
    if (auto p = std::get_if<double>(&a)) return *p;
    if (auto p = std::get_if<long long>(&a)) return static_cast<double>(*p);
    if (auto p = std::get_if<unsigned long long>(&a)) return static_cast<double>(*p);
    return 0.0;
}

// Runs snprintf twice: the first call only measures, the second writes into a buffer with one
// extra byte for the terminating null, which is then cut off. The value's type has to fit the
// conversion in spec, so callers convert the argument first.
void appendFormatted(std::string& out, const std::string& spec, auto value) {
    int n = std::snprintf(nullptr, 0, spec.c_str(), value);
    if (n <= 0) return;
    std::string buf(static_cast<std::size_t>(n) + 1, '\0');
    std::snprintf(buf.data(), buf.size(), spec.c_str(), value);
    buf.resize(static_cast<std::size_t>(n));
    out += buf;
}

}  // namespace

ErrFacility TOOLERR_Facility{2, "TOOLERR: ", Toolerr_Messages, 10, nullptr};
ErrFacility PVWERR_Facility{6, "PVWERR: ", Pvwerr_Messages, 5, nullptr};
ErrFacility* Err_Facility_List = nullptr;
ErrHandler Err_Handler = errConsoleHandler;
unsigned char Err_Report_Busy = 0;
std::int16_t TOOLERR_Counter = 0;
std::int16_t PVWERR_Counter = 0;

// The counters matter as much as the list: with one still above 0, the next acquire would not
// register its facility again.
void Reset_Error_Facility() {
    Err_Facility_List = nullptr;
    TOOLERR_Facility.next = nullptr;
    PVWERR_Facility.next = nullptr;
    Err_Handler = errConsoleHandler;
    Err_Report_Busy = 0;
    TOOLERR_Counter = 0;
    PVWERR_Counter = 0;
}

// The newest facility goes to the head and is found before an older one with the same number. The
// object is linked, not copied, and must outlive its registration; linking one that is already
// listed would corrupt the chain.
ErrFacility* errRegisterFacility(ErrFacility* facility) {
    if (!facility) return nullptr;
    facility->next = Err_Facility_List;
    Err_Facility_List = facility;
    return facility;
}

ErrFacility* errUnregisterFacility(std::uint16_t number) {
    ErrFacility** link = &Err_Facility_List;
    while (*link) {
        ErrFacility* f = *link;
        if (f->number == number) {
            *link = f->next;
            f->next = nullptr;
            return f;
        }
        link = &f->next;
    }
    return nullptr;
}

void errFindMessage(int code, const ErrFacility** facility, const ErrMessage** message) {
    // The top four bits choose the facility and the low twelve the message: 0x2008 gives facility
    // 2 and index 8, the [NULL] text. An index at or beyond count yields a null message, while the
    // facility is still reported.
    const auto c = static_cast<std::uint16_t>(code);
    const ErrFacility* found = nullptr;
    for (const ErrFacility* f = Err_Facility_List; f; f = f->next) {
        if (f->number == static_cast<std::uint16_t>(c >> 12)) {
            found = f;
            break;
        }
    }
    if (facility) *facility = found;
    if (message) {
        const unsigned index = c & 0xFFFu;
        *message = (found && found->messages && index < found->count) ? &found->messages[index] : nullptr;
    }
}

ErrHandler errSetHandler(ErrHandler handler) {
    ErrHandler old = Err_Handler;
    Err_Handler = handler ? handler : errConsoleHandler;
    return old;
}

// Each conversion is rebuilt to fit its argument: the length modifier is dropped and the one for
// the converted value is put in. "%ld" with 7 becomes "%lld" and prints 7; "%.2f" with 1.5 prints
// 1.50.
std::string Format_Err_Message(const char* format, const std::vector<ErrArg>& args) {
    std::string out;
    if (!format) return out;
    std::size_t next = 0;
    const char* p = format;
    while (*p) {
        if (*p != '%') {
            out += *p++;
            continue;
        }
        if (p[1] == '%') {
            out += '%';
            p += 2;
            continue;
        }
        // Collect flags, width and precision; drop length modifiers.
        std::string spec = "%";
        ++p;
        while (*p && std::strchr("-+ #0", *p)) spec += *p++;
        while (*p >= '0' && *p <= '9') spec += *p++;
        if (*p == '.') {
            spec += *p++;
            while (*p >= '0' && *p <= '9') spec += *p++;
        }
        while (*p && std::strchr("hlLqjzt", *p)) ++p;
        const char conv = *p;
        if (!conv) break;
        ++p;
        // With no argument left the conversion prints nothing, but the text after it still
        // appears.
        if (next >= args.size()) continue;
        const ErrArg& a = args[next++];
        switch (conv) {
        case 'd':
        case 'i':
            appendFormatted(out, spec + "lld", asSigned(a));
            break;
        case 'u':
        case 'x':
        case 'X':
        case 'o':
            appendFormatted(out, spec + "ll" + conv, asUnsigned(a));
            break;
        case 'f':
        case 'F':
        case 'e':
        case 'E':
        case 'g':
        case 'G':
            appendFormatted(out, spec + conv, asDouble(a));
            break;
        case 'c':
            appendFormatted(out, spec + 'c', static_cast<int>(asSigned(a)));
            break;
        case 's':
            // A number given for %s uses up its argument and prints nothing; it is not taken for a
            // pointer.
            if (auto s = std::get_if<std::string>(&a)) appendFormatted(out, spec + 's', s->c_str());
            break;
        default:
            break;
        }
    }
    return out;
}

int errConsoleHandler(ErrReportRecord* record) {
    if (!record || record->code == 0) return 0;
    const ErrFacility* facility = nullptr;
    const ErrMessage* message = nullptr;
    errFindMessage(record->code, &facility, &message);
    // The exit code is 3 here even if severity 1 was reported. With TOOLERR not registered, 0x2008
    // prints as "Fehler 8200." The code below relies on Process_Exit not returning, since it
    // dereferences facility.
    if (!facility) {
        std::fprintf(stderr, "Fehler %u.\n", static_cast<unsigned>(record->code));
        std::fflush(stderr);
        Process_Exit(3);
    }
    if (!message) {
        if (facility->prefix) std::fprintf(stderr, "%s", facility->prefix);
        std::fprintf(stderr, "Fehler %u.\n", static_cast<unsigned>(record->code));
        std::fflush(stderr);
        Process_Exit(3);
    }
    static const std::vector<ErrArg> none;
    std::string line = facility->prefix ? facility->prefix : "";
    line += Format_Err_Message(message->format, record->args ? *record->args : none);
    line += '\n';
    std::fputs(line.c_str(), stderr);
    std::fflush(stderr);
    int severity = record->severity;
    if (severity == 2) severity = message->severity;
    if (severity == 1) return 0;
    Process_Exit(severity);
}

int errReportArgs(int code, int severity, const std::vector<ErrArg>& args) {
    if (Err_Report_Busy) return code;
    // The record only points at args, so a handler must not keep it after it returns.
    ErrReportRecord record{static_cast<std::uint16_t>(code), severity, &args};
    BusyGuard busy;
    return Err_Handler(&record);
}

int toolErrNull(const char* text) { return errReport(TOOLERR_NULL, 2, text); }
int toolErrNoMem() { return errReport(TOOLERR_NOMEM, 2); }
int toolErrNotImpl(const char* text) { return errReport(TOOLERR_NOTIMPL, 2, text); }

void toolErrAcquire() {
    if (TOOLERR_Counter++ == 0) errRegisterFacility(&TOOLERR_Facility);
}

void toolErrRelease() {
    if (TOOLERR_Counter-- == 1) errUnregisterFacility(2);
}

void pvwErrAcquire() {
    if (PVWERR_Counter++ == 0) errRegisterFacility(&PVWERR_Facility);
}

void pvwErrRelease() {
    if (PVWERR_Counter-- == 1) errUnregisterFacility(6);
}
