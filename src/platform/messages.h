#pragma once
// Message boxes, questions, one-line notes and help.
//
// Texts are code page 850 bytes; they are decoded to UTF-8 for the log.
// A message box is built line by line (Init_Message, Fill_Message ...) and
// then shown as a notice (Draw_Message) or asked as a question
// (Answer_is_Yes). The box is drawn on the screen while it is open (a
// "screenshot" next in the script catches it). Nothing here waits for a
// person: a notice is logged and confirmed, a question takes the answer
// queued through Queue_Answer, else the script's next entry when that is an
// "answer", else its default.

#include <string>
#include <string_view>
#include <vector>

void Init_Message();
void Fill_Message(std::string_view line);
void Set_Message_Title(std::string_view title);
void Set_Message_Symbol(int symbol, int flag, int a, int b);
void Draw_Message();
// Shows the box as a yes/no question; `preset` is the default answer
// (1 yes, 0 no). Returns non-zero for yes.
int Answer_is_Yes(int preset);
void Show_Message();
void Quit_Message();

// One-line (or multi-line with "\n") notice; printf format, code page 850.
void PrintMessage(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Opens the help at the page of the key: here the request is logged.
void Helpview(const char* key);
// The help files of the variant and further ones (kept; the log names the key).
void Init_Helpview(const char* folder, const char* file);
void Append_Helpfile(const char* file);

// Answers that questions take before their defaults (the script backend and
// tests fill it): front first.
void Queue_Answer(bool yes);
void Clear_Answers();

// The lines of the box currently being built (tests).
const std::vector<std::string>& Current_Message_Lines();
