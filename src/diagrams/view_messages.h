#pragma once
// Messages of the print view: facility 6 ("PVWERR: ") of the coded errors,
// its counted registration, and two handlers a caller may install with
// errSetHandler: one shows the message in a message box, one writes it into
// the print output.
//
// A report of severity 3 (or an unknown code) does not end the program here:
// the handlers note it in Pvw_Max_Status and raise Pvw_Abandon, and the
// print or operation that caused it is abandoned by its caller and reported.

#include <string>
#include <vector>

#include "objects/errors.h"

class KavStream;

// The print-view codes; the messages are those of PVWERR_Facility.
enum PVWERR_CODE : int {
    PVWERR_OPEN = 0x6000,
    PVWERR_VERSION = 0x6001,
    PVWERR_READ = 0x6002,
    PVWERR_TEMPFILE = 0x6003,
    PVWERR_NORESULTS = 0x6004,
};

// Highest status a report through the two handlers reached (only grows).
extern int Pvw_Max_Status;
// The last formatted message (at most 199 characters).
extern std::string Pvw_Message_Text;
// Set by a report of severity above 1: the running print or operation is to
// be abandoned; its caller clears it when it starts.
extern bool Pvw_Abandon;
// Where Pvw_Report_Message writes (the print output); null writes nothing.
extern KavStream* Pvw_Report_Stream;

// Counts a user of facility 6 in (the first registers it); the user count.
int Pvw_Err_Acquire();
// Counts a user out; the last one unregisters the facility.
void Pvw_Err_Release();

// Message-box handler.
int Pvw_Show_Message(ErrReportRecord* report);
// Print-output handler.
int Pvw_Report_Message(ErrReportRecord* report);
// Reports the framework's out-of-memory code at its default severity; 0.
int Pvw_Report_Out_Of_Memory();

// The text of a message box in lines of at most `width` characters: broken
// at the last blank within the width (the blank dropped), or after `width`
// characters when there is none.
std::vector<std::string> Pvw_Wrap_Text(const std::string& text, std::size_t width = 60);

// Tests: status, text, abandon flag and stream back to their start values.
void Reset_Pvw_Messages();
