// The counted allocator of the engineering library: every request gets
// Alloc_Padding extra bytes, live blocks are counted, and running out of memory
// ends the session after "Speicher nicht aussreichend!".

#include "base/counted_alloc.h"

#include <cstdarg>
#include <cstring>
#include <limits>
#include <utility>

#include "base/message_sink.h"
#include "platform/files.h"
#include "platform/process.h"
#include "platform/sheets.h"

// Hands out heap blocks enlarged by a common padding and keeps track of how many are live; the
// log, the timers and the property sheet functions share the same global state. Realloc_Counted
// creates and resizes blocks, Free_Counted gives them back, and the copying and matrix functions
// are built on these two. Ownership lies in CountedBlock: a move leaves the count alone,
// destruction lowers it. A failed request does not return to the caller but ends in
// Out_Of_Counted_Memory. Timers print through Print_Log, so their lines appear only while both
// measurement and log are on.
CountedAllocState Counted_Alloc;

void Reset_Counted_Alloc() { Counted_Alloc = CountedAllocState{}; }

namespace {
constexpr const char* Library = "rask";
}

CountedBlock::~CountedBlock() { Free_Counted(*this); }

CountedBlock::CountedBlock(CountedBlock&& other) noexcept
    : block_(std::move(other.block_)), size_(std::exchange(other.size_, 0)) {}

CountedBlock& CountedBlock::operator=(CountedBlock&& other) noexcept {
    // Without this test a self-move would free the very bytes it is meant to keep.
    if (this != &other) {
        Free_Counted(*this);
        block_ = std::move(other.block_);
        size_ = std::exchange(other.size_, 0);
    }
    return *this;
}

// The padding is part of size_ and so of the span: 20 bytes give 2 doubles, with 4 bytes left
// over.
std::span<double> CountedBlock::doubles() const {
    // Heap blocks are aligned for any type.
    return {reinterpret_cast<double*>(block_.get()), block_ ? size_ / sizeof(double) : 0};
}

void Out_Of_Counted_Memory() {
    // The text goes out as it is: formatting it would take a counted block.
    Output_Message_Text("Speicher nicht aussreichend!");
    // Declared noreturn: callers go on to use their memory without another check, so this call
    // must not come back.
    Process_Exit(EXIT_OUT_OF_MEMORY);
}

unsigned char* Realloc_Counted(CountedBlock& block, std::size_t size, bool zero) {
    const std::size_t padding = static_cast<std::size_t>(Counted_Alloc.Alloc_Padding);
    // Tested before the addition, since a wrapped sum would ask for a tiny block and look like
    // success.
    if (size > std::numeric_limits<std::size_t>::max() - padding) Out_Of_Counted_Memory();
    const std::size_t n = size + padding;
    if (n == 0) return nullptr;
    // Read before the call that fills the block; afterwards a new block and a resized one look the
    // same, and a resize must not count twice.
    const bool created = !block;
    if (!Dbg_Realloc(Library, __LINE__, "null", block.block_, n)) Out_Of_Counted_Memory();
    block.size_ = n;
    // Clears the whole block, padding and earlier contents included, not just the bytes gained by
    // growing.
    if (zero) std::memset(block.block_.get(), 0, n);
    if (created) ++Counted_Alloc.Live_Alloc_Count;
    return block.block_.get();
}

CountedBlock Calloc_Counted(std::size_t size) {
    CountedBlock block;
    Realloc_Counted(block, size, true);
    return block;
}

void Free_Counted(CountedBlock& block) {
    // An empty block was never counted, so leaving here keeps the count right when a released
    // block is later destroyed.
    if (!block.block_) return;
    Dbg_Free(Library, __LINE__, "null", block.block_);
    block.size_ = 0;
    --Counted_Alloc.Live_Alloc_Count;
}

CountedBlock Strdup_Counted(std::string_view text) {
    CountedBlock block;
    // The extra byte keeps the total above 0, so p is not null. Clearing supplies the terminator:
    // "abc" asks for 4 bytes, 3 are copied and the last stays 0.
    unsigned char* p = Realloc_Counted(block, text.size() + 1, true);
    std::memcpy(p, text.data(), text.size());
    return block;
}

// source is read after the resize, so it should not view the old bytes of array. With n = 5 and 3
// source values, 3 are copied and 2 become 0.
void Copy_Double_Array(std::size_t n, CountedBlock& array, std::span<const double> source) {
    if (n > std::numeric_limits<std::size_t>::max() / sizeof(double)) Out_Of_Counted_Memory();
    if (!Realloc_Counted(array, n * sizeof(double), false)) {
        Free_Counted(array);   // nothing to hold: the array is empty
        return;
    }
    if (n == 0) return;
    const auto target = array.doubles();
    const std::size_t copied = std::min(n, source.size());
    std::copy_n(source.begin(), copied, target.begin());
    // Ends at n rather than at the end of target, which can be longer because padding may add
    // whole doubles.
    std::fill(target.begin() + static_cast<std::ptrdiff_t>(copied), target.begin() + static_cast<std::ptrdiff_t>(n), 0.0);
}

std::span<double> RowMatrix::row(std::size_t i) const {
    if (i >= rows) return {};
    return block.doubles().subspan(i * cols, cols);
}

bool Alloc_Row_Matrix(RowMatrix& matrix, std::size_t rows, std::size_t cols) {
    if (rows == 0 || cols == 0) {
        Free_Counted(matrix.block);
        matrix.rows = matrix.cols = 0;
        return false;
    }
    // Dividing instead of multiplying keeps the test itself from overflowing; rows is not 0 here
    // because of the return above.
    if (cols > std::numeric_limits<std::size_t>::max() / sizeof(double) / rows) Out_Of_Counted_Memory();
    // Nothing is cleared or rearranged: after a change of cols, old values no longer belong to the
    // same row and column.
    Realloc_Counted(matrix.block, rows * cols * sizeof(double), false);
    matrix.rows = rows;
    matrix.cols = cols;
    return true;
}

// Clamping at 0 is what allows Realloc_Counted to cast the padding to an unsigned size.
void Set_Alloc_Padding(int n) { Counted_Alloc.Alloc_Padding = n > 0 ? n : 0; }
void Reset_Alloc_Count() { Counted_Alloc.Live_Alloc_Count = 0; }
int Get_Alloc_Count() { return Counted_Alloc.Live_Alloc_Count; }

int Fprintf_If_Open(std::FILE* stream, const char* format, ...) {
    if (!stream || !format) return -1;
    va_list args;
    va_start(args, format);
    const int n = std::vfprintf(stream, format, args);
    va_end(args);
    return n;
}

void Set_Log_Output(bool on) { Counted_Alloc.Log_Switch = on; }

int Print_Log(const char* format, ...) {
    if (!Counted_Alloc.Log_Switch || !format) return -1;
    va_list args;
    va_start(args, format);
    const int n = std::vprintf(format, args);
    va_end(args);
    std::fflush(stdout);
    return n;
}

void Set_Run_Time_Measurement(bool on) {
    auto& s = Counted_Alloc;
    if (on) {
        Print_Log("\n>> Rechenzeitmessung aktiviert\n");
    } else if (s.Run_Time_Measurement) {
        Print_Log("\n>> Rechenzeitmessung deaktiviert\n");
    }
    s.Run_Time_Measurement = on;
}

void Start_Run_Time(int i) {
    auto& s = Counted_Alloc;
    if (!s.Run_Time_Measurement || i < 0 || i > 99) return;
    // The first start clears the start times once; later starts must not, or they would wipe
    // timers still running.
    if (!s.Run_Time_Started) {
        std::fill(std::begin(s.Run_Time_Start), std::end(s.Run_Time_Start), std::clock_t{});
        s.Run_Time_Started = true;
    }
    s.Run_Time_Start[i] = std::clock();
}

double Run_Time_Seconds(std::clock_t ticks) { return static_cast<double>(ticks) / CLOCKS_PER_SEC; }

void Stop_Run_Time(int i, const char* label) {
    auto& s = Counted_Alloc;
    if (!s.Run_Time_Measurement || i < 0 || i > 99) return;
    s.Run_Time_End[i] = std::clock();
    // std::clock counts processor time, not elapsed time. The start value is kept, so stopping
    // again gives a longer reading from the same start.
    const double seconds = Run_Time_Seconds(s.Run_Time_End[i] - s.Run_Time_Start[i]);
    if (label)
        Print_Log(">> Rechenzeit %2d: %10.2f sec (%s)\n", i, seconds, label);
    else
        Print_Log(">> Rechenzeit %2d: %10.2f sec\n", i, seconds);
}

int Replace_In_Line(std::string& line, std::string_view pattern, std::string_view text) {
    if (pattern.empty()) return 0;
    int count = 0;
    // A replacement that itself holds the pattern would be replaced without
    // end: the search then goes on behind each inserted text.
    const bool self = text.find(pattern) != std::string_view::npos;
    // Otherwise the first occurrence is replaced again and again, so that an
    // occurrence a replacement creates with its neighbours is replaced too.
    // It can only begin pattern.size() - 1 characters before the inserted
    // text; a rewriting that keeps the line growing stops at a bound.
    const std::size_t bound = 4 * line.size() + 4096;
    for (std::size_t pos = line.find(pattern); pos != std::string::npos;) {
        line.replace(pos, pattern.size(), text);
        ++count;
        if (self) {
            // For "a" replaced by "aa", "aba" becomes "aaba", the search resumes at 2, and the
            // result is "aabaa" with a count of 2.
            pos = line.find(pattern, pos + text.size());
        } else {
            if (line.size() > bound) break;
            // Removing "ab" from "aabb" at position 1 leaves "ab"; stepping back 1 finds it at 0,
            // so the line ends empty with a count of 2.
            pos = line.find(pattern, pos >= pattern.size() - 1 ? pos - (pattern.size() - 1) : 0);
        }
    }
    return count;
}

int Replace_In_Text_File(const char* path, std::string_view pattern, std::string_view text) {
    if (!path) return 0;
    FilePtr in(std::fopen(path, "rb"));
    if (!in) return 0;
    AtomicFileWriter out(path);
    if (!out.stream()) return 0;
    int count = 0;
    std::string line;
    for (int c = std::fgetc(in.get());; c = std::fgetc(in.get())) {
        if (c != EOF) line.push_back(static_cast<char>(c));
        // The newline stays in the line, so a pattern may include it but cannot reach into the
        // next line. The second half catches a last line without a newline.
        if (c == '\n' || (c == EOF && !line.empty())) {
            count += Replace_In_Line(line, pattern, text);
            if (std::fwrite(line.data(), 1, line.size(), out.stream()) != line.size()) return 0;
            line.clear();
        }
        if (c == EOF) break;
    }
    // fgetc returns EOF for a read error too; without this test a file read halfway would be
    // committed.
    if (std::ferror(in.get())) return 0;
    in.reset();
    return out.Commit() ? count : 0;
}

// ---------------------------------------------------------------------------
// Functions called from time to time by the property sheet

namespace {

void Hand_On_Top() {
    const auto& stack = Counted_Alloc.Sometimes_Func_Stack;
    Set_CallSometimesFunc_to_PS(stack.empty() ? nullptr : stack.back());
}

}  // namespace

void Push_Sometimes_Func(void (*function)()) {
    Counted_Alloc.Sometimes_Func_Stack.push_back(function);
    Hand_On_Top();
}

void Pop_Sometimes_Func() {
    // A surplus pop is harmless to the stack: it stays empty and the sheet is handed null.
    if (!Counted_Alloc.Sometimes_Func_Stack.empty()) Counted_Alloc.Sometimes_Func_Stack.pop_back();
    Hand_On_Top();
}

void Suspend_Sometimes_Func() { Set_CallSometimesFunc_to_PS(nullptr); }

void Resume_Sometimes_Func() { Hand_On_Top(); }

void Clear_Sometimes_Funcs() {
    Counted_Alloc.Sometimes_Func_Stack.clear();
    Set_CallSometimesFunc_to_PS(nullptr);
}
