#pragma once
// Coded internal errors of the class-based parts of the program.
//
// A code is facility × 4096 + message index. A report carries the code, a
// severity and the arguments of the message's format; the installed handler
// (by default errConsoleHandler) writes "prefix + message" to standard error
// and, unless the severity is 1, ends the process with the severity as exit
// code (severity 2 takes the message's default, 3 for every message here).

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

// One argument of a report: integers, unsigned integers, floating values and
// texts. The formatter checks every conversion against its argument.
using ErrArg = std::variant<long long, unsigned long long, double, std::string>;

struct ErrMessage {
    std::int32_t severity;
    const char* format;
};

struct ErrFacility {
    std::uint16_t number;
    const char* prefix;            // may be null
    const ErrMessage* messages;
    std::uint32_t count;
    ErrFacility* next = nullptr;   // link of Err_Facility_List; not owned
};

struct ErrReportRecord {
    std::uint16_t code;
    std::int32_t severity;
    const std::vector<ErrArg>* args;
};

using ErrHandler = int (*)(ErrReportRecord*);

// TOOLERR_CODE: facility 2, "TOOLERR: ".
enum TOOLERR_CODE : int {
    TOOLERR_GENERIC = 0x2000,
    TOOLERR_GENFCT = 0x2001,
    TOOLERR_GENCLASS = 0x2002,
    TOOLERR_NOMEM = 0x2003,
    TOOLERR_KINDOF = 0x2004,
    TOOLERR_READ = 0x2005,
    TOOLERR_WRITE = 0x2006,
    TOOLERR_IOORG = 0x2007,
    TOOLERR_NULL = 0x2008,
    TOOLERR_NOTIMPL = 0x2009,
};

// Globals of the error facility.
extern ErrFacility* Err_Facility_List;
extern ErrHandler Err_Handler;
extern unsigned char Err_Report_Busy;
extern ErrFacility TOOLERR_Facility;
extern std::int16_t TOOLERR_Counter;
extern ErrFacility PVWERR_Facility;
extern std::int16_t PVWERR_Counter;

// Back to the state before start-up: no facility registered, console
// handler installed, counters 0. For tests.
void Reset_Error_Facility();

ErrFacility* errRegisterFacility(ErrFacility* facility);
ErrFacility* errUnregisterFacility(std::uint16_t number);
void errFindMessage(int code, const ErrFacility** facility, const ErrMessage** message);
ErrHandler errSetHandler(ErrHandler handler);
int errConsoleHandler(ErrReportRecord* record);

// Hands a report to the installed handler; dropped (code returned) while
// another report is being handled.
int errReportArgs(int code, int severity, const std::vector<ErrArg>& args);

namespace err_detail {
inline ErrArg toArg(const std::string& s) { return s; }
inline ErrArg toArg(const char* s) { return std::string(s ? s : "(null)"); }
inline ErrArg toArg(double v) { return v; }
inline ErrArg toArg(float v) { return static_cast<double>(v); }
template <class T>
    requires std::is_integral_v<T>
ErrArg toArg(T v) {
    if constexpr (std::is_signed_v<T>)
        return static_cast<long long>(v);
    else
        return static_cast<unsigned long long>(v);
}
}  // namespace err_detail

template <class... Args>
int errReport(int code, int severity, const Args&... args) {
    return errReportArgs(code, severity, std::vector<ErrArg>{err_detail::toArg(args)...});
}

// Formats a message format with report arguments, printf style; a conversion
// without a matching argument prints nothing for it.
std::string Format_Err_Message(const char* format, const std::vector<ErrArg>& args);

int toolErrNull(const char* text);
int toolErrNoMem();
int toolErrNotImpl(const char* text);

// Counted registration of TOOLERR (and PVWERR): the first user registers the
// facility, the last one's release unregisters it.
void toolErrAcquire();
void toolErrRelease();
void pvwErrAcquire();
void pvwErrRelease();
