#pragma once
// The counted allocator of the engineering library: every request gets
// Alloc_Padding extra bytes, live blocks are counted, and running out of
// memory ends the session after "Speicher nicht aussreichend!". Also the
// small report helpers: printing to an optional stream, a switchable log on
// standard output, 100 run-time timers and text replacement in a text file.

#include <cstddef>
#include <cstdio>
#include <ctime>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/traced_alloc.h"

// Module state of the counted allocator and the report helpers.
struct CountedAllocState {
    int Alloc_Padding = 0;       // never negative
    int Live_Alloc_Count = 0;    // live counted blocks
    bool Log_Switch = true;      // Print_Log writes while on
    bool Run_Time_Measurement = false;
    bool Run_Time_Started = false;
    std::clock_t Run_Time_Start[100] = {};
    std::clock_t Run_Time_End[100] = {};
    // Functions the property sheet calls from time to time while it is
    // edited; the top one is active.
    std::vector<void (*)()> Sometimes_Func_Stack;
};
extern CountedAllocState Counted_Alloc;
void Reset_Counted_Alloc();

// A counted block: owns its bytes and counts in Live_Alloc_Count while it
// holds any. Moving hands the block on; it is given back by Free_Counted or
// when its owner goes.
class CountedBlock {
public:
    CountedBlock() = default;
    ~CountedBlock();
    CountedBlock(CountedBlock&& other) noexcept;
    CountedBlock& operator=(CountedBlock&& other) noexcept;
    CountedBlock(const CountedBlock&) = delete;
    CountedBlock& operator=(const CountedBlock&) = delete;

    unsigned char* data() const { return block_.get(); }
    std::size_t size() const { return size_; }
    explicit operator bool() const { return block_ != nullptr; }
    // The block as doubles (as many whole doubles as it holds).
    std::span<double> doubles() const;

private:
    friend unsigned char* Realloc_Counted(CountedBlock&, std::size_t, bool);
    friend void Free_Counted(CountedBlock&);
    TracedBlock block_;
    std::size_t size_ = 0;
};

// Resizes or creates the block to size + Alloc_Padding bytes (cleared when
// zero is set) and returns its bytes. A total of 0 allocates nothing: the
// result is null and an existing block stays as it was. No memory ends the
// session.
unsigned char* Realloc_Counted(CountedBlock& block, std::size_t size, bool zero);
// A new cleared block of size + Alloc_Padding bytes.
CountedBlock Calloc_Counted(std::size_t size);
// Gives the block back; nothing for an empty block.
void Free_Counted(CountedBlock& block);
// A counted copy of the text with its terminator.
CountedBlock Strdup_Counted(std::string_view text);
// Makes `array` a block of n doubles (plus padding) holding the first n
// values of source (0 where source is shorter). A total of 0 bytes leaves
// the array empty.
void Copy_Double_Array(std::size_t n, CountedBlock& array, std::span<const double> source);

// A matrix of doubles stored row after row in one counted block.
struct RowMatrix {
    CountedBlock block;
    std::size_t rows = 0;
    std::size_t cols = 0;
    std::span<double> row(std::size_t i) const;
};
// Creates or resizes the matrix; rows or cols 0 leave it empty. Returns
// false for an empty matrix.
bool Alloc_Row_Matrix(RowMatrix& matrix, std::size_t rows, std::size_t cols);

// Returns p; a null p ends the session as out of memory.
template <class T>
T* Check_Alloc(T* p);
[[noreturn]] void Out_Of_Counted_Memory();
template <class T>
T* Check_Alloc(T* p) {
    if (!p) Out_Of_Counted_Memory();
    return p;
}

void Set_Alloc_Padding(int n);
void Reset_Alloc_Count();
int Get_Alloc_Count();

// printf to the stream; nothing for a null stream. Returns the printf result,
// or -1 when nothing was written.
int Fprintf_If_Open(std::FILE* stream, const char* format, ...) __attribute__((format(printf, 2, 3)));
void Set_Log_Output(bool on);
// printf to standard output (flushed) while the log is on.
int Print_Log(const char* format, ...) __attribute__((format(printf, 1, 2)));

void Set_Run_Time_Measurement(bool on);
void Start_Run_Time(int i);
// Prints ">> Rechenzeit %2d: %10.2f sec (%s)" through Print_Log (without the
// bracket for a null label).
void Stop_Run_Time(int i, const char* label);
// The seconds printed for a timer of `ticks` clock ticks.
double Run_Time_Seconds(std::clock_t ticks);

// Replaces every occurrence of pattern in the text file by text, line by
// line, and returns how many were replaced; 0 and no change when the file
// cannot be read or rewritten.
int Replace_In_Text_File(const char* path, std::string_view pattern, std::string_view text);
// The same on one line.
int Replace_In_Line(std::string& line, std::string_view pattern, std::string_view text);

// The stack of functions the property sheet calls from time to time: each
// operation hands the function that is now active (or none) to the sheet.
void Push_Sometimes_Func(void (*function)());
void Pop_Sometimes_Func();
// Hands on none; the stack is kept.
void Suspend_Sometimes_Func();
// Hands on the top entry again.
void Resume_Sometimes_Func();
void Clear_Sometimes_Funcs();
