#pragma once
// The calculation protocol "CMSG.KAV": the solver's messages of the chosen
// classes as lines of a print file, grouped under a header line for each
// load collective being computed.

#include <string>

struct SolverMessage;

// Message classes: 4 warnings, 8 progress, 16 diagnostics.
inline constexpr int PROTOCOL_WARNINGS = 4;
inline constexpr int PROTOCOL_MASK_CALCULATION = 6;

// Opens the protocol (closing one left open) with the classes to record.
// 1 when the file was opened; 0 without a file name or when the open failed
// (messages are then ignored).
int Open_Calc_Protocol(int mask, const char* file_name);
void Reset_Calc_Protocol(int mask);
// Writes the end line and closes; the close result (0 when nothing was open
// or the close succeeded).
int Close_Calc_Protocol();
// Shows the file as a table when a message of the classes was recorded; 0
// for a null file name, else 1.
int Show_Calc_Protocol(int classes, const char* file_name, const char* title);
int Calc_Protocol_Classes();
// The solver's message hook: 1 when recorded or ignored by its class, 0 for
// no open protocol or an unknown type.
int Write_Calc_Message(const SolverMessage& message);
// The header (when the collective changed) and the message line as one text.
int Format_Calc_Message_Text(std::string& out, const SolverMessage& message);

// A line of the calculation itself (not a solver message), recorded like a
// message of its class; 1 when written or ignored by its class.
int Write_Calc_Protocol_Line(int cls, const std::string& line);

// Points the solver's message hook at the protocol and opens "CMSG.KAV" of
// the component with the calculation's mask.
int Start_Calc_Protocol();
// Tests: closed, no classes, the collective forgotten.
void Reset_Calc_Protocol_State();
