// Saving the component, the print-list files and the end of the run.

#include "shell/save.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/component_files.h"
#include "base/textfile.h"
#include "diagrams/selection_files.h"
#include "base/memory_file.h"
#include "calc/calc_driver.h"
#include "diagrams/output_catalogue.h"
#include "diagrams/result_tables.h"
#include "model/input_file.h"
#include "model/settings.h"
#include "platform/codepage.h"
#include "platform/environment.h"
#include "platform/files.h"
#include "platform/input.h"
#include "platform/links.h"
#include "platform/log.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "platform/screen.h"
#include "platform/sheets.h"
#include "platform/window_backend.h"
#include "printlist/kav_layout.h"
#include "printlist/kav_render.h"
#include "printlist/kav_stream.h"
#include "report/print_list.h"
#include "shell/component_lock.h"
#include "shell/display_copies.h"
#include "shell/setup.h"
#include "shell/startup.h"
#include "shell/shell_state.h"

namespace {

// The print list kept from its last production and what it was made from.
struct KeptPrintList {
    bool valid = false;
    std::string key;
    std::string body;
    // Every component file the list includes, with its bytes at production.
    std::vector<std::pair<std::string, std::string>> includes;
};
// The reports this run wrote beside the component from "VIEW.KAV": the
// view's HTML and the print's PDF.
struct RunReports {
    bool html = false, pdf = false;
    // Written whole while the run had not failed: a verdict of the run,
    // until a failure says otherwise.
    bool html_whole = false, pdf_whole = false;
};

// What the saves and print lists of this run keep: the print list last
// produced, how many were produced, how many calculations were started and
// which reports were written.
struct SaveRunState {
    KeptPrintList kept;
    int productions = 0;
    // Every calculation started by the shell, whatever its outcome.
    unsigned long calculations = 0;
    // Whether the last of them failed, and why (UTF-8; empty when it did
    // not say).
    bool last_calculation_failed = false;
    std::string last_failure_reason;
    RunReports reports;
    // The calculation input as it stood when the last calculation failed;
    // empty after one that succeeded.
    std::optional<std::string> failed_input;
};
SaveRunState& Save_Run() {
    static SaveRunState state;
    return state;
}
KeptPrintList& Kept_Print_List() { return Save_Run().kept; }
RunReports& Run_Reports() { return Save_Run().reports; }

}  // namespace

void Forget_Print_List() { Kept_Print_List() = KeptPrintList(); }

int Print_List_Productions() { return Save_Run().productions; }

void Reset_Save_Run() { Save_Run() = SaveRunState(); }

namespace {
// What a calculation takes from the model: its input file without the view
// settings (a view chosen or a splitter moved calculates nothing anew).
std::optional<std::string> calculation_input() {
    return Written_To_Memory([](std::FILE* f) {
        for (int (*section)(std::FILE*) :
             {Write_Version_Line, Write_Component_Settings, Write_Bar_Section, Write_Actions_Section, Write_Checks_Section})
            if (section(f) != 0) return 1;
        return 0;
    });
}
}  // namespace

namespace {
void mark_reports_run_failed();
}  // namespace

int Start_Calculation() {
    ++Save_Run().calculations;
    const int ok = Run_Calculation();
    // Only a calculation that succeeded makes the results current.
    if (ok) App_State().Recalc_State &= ~RECALC_RESULTS;
    // A beam without length or loads gives no results and no reason: that
    // is no failure.
    const std::string& reason = Calc_State().Failure_Reason;
    Save_Run().last_calculation_failed = !ok && !reason.empty();
    Save_Run().last_failure_reason = Save_Run().last_calculation_failed ? reason : std::string();
    if (ok) Save_Run().failed_input.reset();
    else Save_Run().failed_input = calculation_input();
    return ok;
}

void Note_Run_Outcome() {
    // A run whose last calculation failed has no design to show, whatever
    // it wrote: its report holds no results and no verdict, and the run
    // must not end as one that did.
    if (Save_Run().last_calculation_failed)
        Note_Run_Failure(EXIT_NOT_CALCULATED, "das Bauteil ist nicht berechnet: " + Save_Run().last_failure_reason);
    mark_reports_run_failed();
}

void Forget_Failed_Calculation() { Save_Run().failed_input.reset(); }

bool Calculation_Failed_As_It_Stands() {
    const std::optional<std::string>& failed = Save_Run().failed_input;
    if (!failed) return false;
    const std::optional<std::string> now = calculation_input();
    return now && *now == *failed;
}

namespace {
// A changed system: both builders go down, so that the next drawing makes the
// display copies of the bars and loads anew.
void take_system_graphics_down() {
    AppState& s = App_State();
    if (!(s.Recalc_State & RECALC_SYSTEM_GRAPHICS)) return;
    Build_System_Display_Bars(1);
    Build_Load_Graphics(1);
    s.Recalc_State &= ~RECALC_SYSTEM_GRAPHICS;
}
}  // namespace

void Bring_Results_Up_To_Date() {
    if (View_Settings().Auto_Calc && (App_State().Recalc_State & RECALC_RESULTS) && !Calculation_Failed_As_It_Stands()) {
        take_system_graphics_down();
        Start_Calculation();
    }
}

namespace {

std::string component_path(const char* suffix) {
    auto name = Component_Filename(suffix);
    return name ? *name : std::string();
}

// A report without results (the component not calculated) is no design:
// the run that was asked for it does not end as one that made it. A failed
// calculation says so with its own code at the run's end.
void note_results_missing(const std::string& report) {
    if (!(App_State().Recalc_State & RECALC_RESULTS) || Save_Run().last_calculation_failed) return;
    Note_Run_Failure(EXIT_NOTHING_CALCULATED,
                     "Druckliste ohne Ergebnisse, das Bauteil ist nicht berechnet: " + report);
}

// Writes the whole print list into the component file; false when it could
// not be written (nothing is then left half written). `report_suffix` names
// the report the list becomes (its own file when null): a list that is not
// whole says in its text and in the log whether it goes over a report of an
// earlier run.
// `lead` is written before everything else (a page break of a list that
// continues another). `asked` is false for the list a save keeps beside the
// input ("_VUR.KAV"), which the run was not asked for.
bool write_print_list_file(const char* suffix, bool with_layout, const char* report_suffix = nullptr,
                           const char* lead = nullptr, bool asked = true) {
    const std::string path = component_path(suffix);
    if (path.empty()) return false;
    const char* report = report_suffix ? report_suffix : suffix;
    PrintListRun& run = Print_List_Run();
    const bool replaces = Component_File_Exists(report) != 0;
    run.replaces_report = replaces;
    KavStream stream(path);
    if (lead) stream.Write(lead);
    if (with_layout) {
        KAV_setFlags(&stream, 0x380);
        KAV_setLayout(&stream, 0x1013);
    }
    Write_Print_List(stream);
    run.replaces_report = false;
    if (!run.incomplete_reason.empty())
        Platform_Log("Druckliste unvollst\xC3\xA4ndig (" + run.incomplete_reason + "): " + component_path(report) +
                     (replaces ? " ersetzt die Druckliste eines fr\xC3\xBCheren Laufs" : ""));
    if (asked) note_results_missing(component_path(report));
    if (stream.Save()) return true;
    PrintMessage("Die Druckliste\n%s\nkonnte nicht geschrieben werden !!!", path.c_str());
    Note_Write_Failure(path);
    return false;
}

}  // namespace

std::optional<std::string> Model_Text() {
    // The sections one after the other into one memory file.
    return Written_To_Memory([](std::FILE* f) {
        for (int (*section)(std::FILE*) : {Write_Version_Line, Write_Component_Settings, Write_Bar_Section,
                                           Write_Actions_Section, Write_Checks_Section, Write_View_Settings})
            if (section(f) != 0) return 1;
        return 0;
    });
}

namespace {

// What the print list shows besides the model: the serial of the last
// calculation, the plot settings of the print options, both output
// selections and the result tables' settings.
std::optional<std::string> print_settings_key() {
    return Written_To_Memory([](std::FILE* mem) {
        const ComponentSettings& cs = Component_Settings();
        std::fprintf(mem, "%d %.17g %.17g %d\n", Calc_State().Run_Serial, cs.section_plot_width,
                     cs.section_plot_height, cs.plot_reinforced_sections_only);
        const PslLists& lists = Psl_Lists();
        if (lists.Psl_Print_List) Psl_Write_Selection(mem, lists.Psl_Print_List.get(), 0);
        std::fputs("\n#print\n", mem);
        if (lists.Psl_Screen_List) Psl_Write_Selection(mem, lists.Psl_Screen_List.get(), 0);
        std::fputs("\n#screen\n", mem);
        for (int i = 0; i < 3; ++i) {
            const ResultTableRecord& r = Result_Table_Record(i);
            if (r.ops && r.ops->write && r.record) r.ops->write(mem, r.record);
            std::fputs("\n#table\n", mem);
        }
        return 0;
    });
}

// Everything the print list depends on, as one text; nullopt when some part
// could not be formed (the list is then produced anew every time).
std::optional<std::string> print_list_key(int current) {
    std::string key = std::to_string(Save_Run().calculations) + ' ' + std::to_string(current) + ' ' +
                      std::to_string(App_State().Recalc_State) + ' ' +
                      std::to_string(Print_List_Run().input_not_saved) + '\n' + Print_List_Run().run_failed + '\n' +
                      Get_Component_Identification() + '\n';
    const std::optional<std::string> model = Model_Text();
    if (!model) return std::nullopt;
    key += *model;
    key += '\0';
    const std::optional<std::string> settings = print_settings_key();
    if (!settings) return std::nullopt;
    key += *settings;
    return key;
}

std::optional<std::string> read_file(const std::string& path) {
    // Only a regular file (a pipe at the name is not waited for), read in
    // one piece into room for the whole file: a result part is over a
    // megabyte on long beams.
    std::string bytes;
    if (Read_File_Bounded(path, std::size_t{1} << 30, bytes) != BoundedRead::Ok) return std::nullopt;
    return bytes;
}

// The component files the list includes ("#INCLUDE" and "%PROJ%name"), with
// their bytes; false when one cannot be read.
bool read_includes(const std::string& body, std::vector<std::pair<std::string, std::string>>& includes) {
    static const std::string marker = "#INCLUDE\n%PROJ%";
    const std::string folder = Path_Folder(component_path("-.INP"));
    for (std::size_t at = body.find(marker); at != std::string::npos; at = body.find(marker, at)) {
        at += marker.size();
        const std::size_t end = body.find('\n', at);
        const std::string name = body.substr(at, end == std::string::npos ? std::string::npos : end - at);
        const std::string path = Join_Path(folder, name);
        const auto bytes = read_file(path);
        if (!bytes) return false;
        includes.emplace_back(path, std::move(*bytes));
    }
    return true;
}

// Whether the file can be read and holds exactly these bytes; compared
// block by block as it is read.
bool file_holds(const std::string& path, std::string_view bytes) {
    FilePtr in = Open_Regular_File(path, "rb");
    if (!in) return false;
    char block[1 << 16];
    std::size_t at = 0;
    for (std::size_t n; (n = std::fread(block, 1, sizeof block, in.get())) > 0; at += n)
        if (n > bytes.size() - at || std::memcmp(block, bytes.data() + at, n) != 0) return false;
    return !std::ferror(in.get()) && at == bytes.size();
}

bool includes_unchanged(const KeptPrintList& kept) {
    for (const auto& [path, bytes] : kept.includes)
        if (!file_holds(path, bytes)) return false;
    return true;
}

void produce_print_list(KavStream& stream, int current) {
    ++Save_Run().productions;
    Dru_Write_Print_List(&stream, PRINT_LIST_SAVE, current);
}

}  // namespace

void Write_Print_List(KavStream& stream) {
    Bring_Results_Up_To_Date();
    const int current = (App_State().Recalc_State & RECALC_RESULTS) ? 0 : 1;
    KeptPrintList& kept = Kept_Print_List();
    // The key is formed only where there is a kept list to compare it with:
    // the model's text is the dearest part of it.
    const std::optional<std::string> key = kept.valid ? print_list_key(current) : std::nullopt;
    if (key && kept.key == *key && includes_unchanged(kept)) {
        // A kept list is whole.
        Print_List_Run().incomplete_reason.clear();
        stream.Write(kept.body);
        return;
    }
    kept = KeptPrintList();
    KavStream body;
    produce_print_list(body, current);
    stream.Write(body.Text());
    // Formed again: the writers set up the result tables' settings on first
    // use, and the list is what those settings give.
    const std::optional<std::string> made_from = print_list_key(current);
    // A list that is not whole (results not calculated, the result part
    // not written, tables left out) is not kept: the next is made anew.
    const bool complete =
        Print_List_Run().incomplete_reason.empty() && body.Text().find("Ergebnisse fehlen") == std::string::npos;
    if (!made_from || !complete || !read_includes(body.Text(), kept.includes)) {
        kept = KeptPrintList();
        return;
    }
    kept.key = *made_from;
    kept.body = body.Text();
    kept.valid = true;
}

void Write_Print_List_Mode1(KavStream& stream) {
    Bring_Results_Up_To_Date();
    const int current = (App_State().Recalc_State & RECALC_RESULTS) ? 0 : 1;
    Dru_Write_Print_List(&stream, PRINT_LIST_STANDALONE, current);
}

// The print list "_VUR.KAV" of the component as it stands; viewed (1) or
// printed (2) from it. The file stays on disk, whole, beside the report the
// message names, as after a save (which writes it again): the print list of
// the view is never gone or empty while its report stands beside it.
void Show_Print_List_File(int mode) {
    if (!write_print_list_file("_VUR.KAV", false, nullptr, nullptr, mode != 0)) return;
    const std::string path = component_path("_VUR.KAV");
    if (mode == 1)
        Quick_KAV_View(CurOb_Identification(), path.c_str());
    else if (mode == 2)
        Quick_KAV_Print(CurOb_Identification(), path.c_str());
}

namespace {

void write_view_report(bool pdf) {
    // A run that has failed says so at the top of every report it writes.
    PrintListRun& run = Print_List_Run();
    run.run_failed = Noted_Failure_Code() != 0 ? Noted_Failure_Text() : std::string();
    write_print_list_file("VIEW.KAV", true, pdf ? "VIEW.pdf" : "VIEW.html");
    const std::string path = component_path("VIEW.KAV");
    if (pdf)
        Quick_KAV_Print(CurOb_Identification(), path.c_str());
    else
        Quick_KAV_View(CurOb_Identification(), path.c_str());
    Remove_Component_File("VIEW.KAV");
    const bool whole =
        run.incomplete_reason.empty() && !run.input_not_saved && run.run_failed.empty() && Noted_Failure_Code() == 0;
    run.run_failed.clear();
    RunReports& reports = Run_Reports();
    (pdf ? reports.pdf : reports.html) = true;
    (pdf ? reports.pdf_whole : reports.html_whole) = whole;
}

// A run that has failed leaves no report that reads as its whole verdict:
// each report it wrote whole before the failure is written again with the
// failure said at its top. The old one goes first, so that a report that
// cannot be written again (the disk full, the file-size limit) is not left.
void mark_reports_run_failed() {
    if (Noted_Failure_Code() == 0) return;
    for (const bool pdf : {false, true}) {
        bool& whole = pdf ? Run_Reports().pdf_whole : Run_Reports().html_whole;
        if (!whole) continue;
        whole = false;
        const char* suffix = pdf ? "VIEW.pdf" : "VIEW.html";
        Platform_Log("Lauf fehlgeschlagen, die Druckliste sagt es: " + component_path(suffix));
        Remove_Component_File(suffix);
        write_view_report(pdf);
    }
}

// The run's input could not be saved: the reports it wrote stand beside an
// input file they were not computed from. Each is written again with that
// said at its top (and so is every list the run writes until a save).
void mark_reports_input_not_saved() {
    Print_List_Run().input_not_saved = true;
    const RunReports written = Run_Reports();
    for (const bool pdf : {false, true}) {
        if (!(pdf ? written.pdf : written.html)) continue;
        Platform_Log("Eingabedaten nicht gespeichert, die Druckliste sagt es: " +
                     component_path(pdf ? "VIEW.pdf" : "VIEW.html"));
        write_view_report(pdf);
    }
}

}  // namespace

void View_Results() { write_view_report(false); }

void Print_Results(int mode) {
    Bring_Results_Up_To_Date();
    write_view_report(mode > 0);
}

void Print_Print_List() { Print_Results(1); }
void View_Print_List() { Print_Results(-1); }

namespace {
const char* print_list_suffix(int mode) { return mode < 0 ? "VIEW.KAV" : "-.KAV"; }
const char* print_list_lead(int mode) { return mode == 0 ? "#NEWPAGE\n" : nullptr; }
}  // namespace

std::unique_ptr<KavStream> Open_Print_List_File(int mode) {
    const std::string path = component_path(print_list_suffix(mode));
    if (path.empty()) return nullptr;
    auto stream = std::make_unique<KavStream>(path);
    if (const char* lead = print_list_lead(mode)) stream->Write(lead);
    KAV_setFlags(stream.get(), 0x380);
    KAV_setLayout(stream.get(), 0x1013);
    return stream;
}

int Write_Print_List_File(int mode) {
    return write_print_list_file(print_list_suffix(mode), true, nullptr, print_list_lead(mode)) ? 1 : 0;
}

int Write_Component_Print_List() { return Write_Print_List_File(1); }
int Write_View_Print_List() { return Write_Print_List_File(-1); }

void After_Input_Saved() {
    Copy_Default_Mask_File();
    Psl_Write_Selection_Files();
    Show_Print_List_File(0);
}

std::string Write_Failure_Cause(int err) {
    switch (err) {
        case 0: return "Ursache unbekannt";
        case ENOENT:
        case ENOTDIR: return "der Ordner existiert nicht";
        case EACCES:
        case EPERM: return "keine Schreibberechtigung im Ordner";
        case EROFS: return "der Datenträger ist schreibgeschützt";
        case ENOSPC:
        case EDQUOT: return "der Datenträger ist voll";
        default: return std::strerror(err);
    }
}

namespace {

// Why the input file `target` may not be replaced, or nothing. The save
// renames a new file over it, which the folder's write permission allows
// whatever the file's own permissions are: a file whose owner took its write
// permission away (mode 0444) would lose that protection, and another user's
// file this user may not write would be replaced by one of this user. Both
// are refused. In a folder with the sticky bit only the owner of the file or
// of the folder may replace the file; the cause is the sticky bit, not the
// file's permissions.
std::optional<std::string> replacement_refusal(const std::string& target) {
    struct stat file {};
    if (::stat(target.c_str(), &file) != 0 || !S_ISREG(file.st_mode)) return std::nullopt;
    const uid_t me = ::geteuid();
    struct stat folder {};
    if (me != 0 && me != file.st_uid && ::stat(Path_Folder(target).c_str(), &folder) == 0 &&
        (folder.st_mode & S_ISVTX) && me != folder.st_uid)
        return std::string("der Ordner hat das Sticky-Bit, und die Datei gehört einem anderen Benutzer");
    if (!(file.st_mode & S_IWUSR)) return std::string("die Datei ist schreibgeschützt");
    if (::access(target.c_str(), W_OK) != 0) return std::string("keine Schreibberechtigung für die Datei");
    return std::nullopt;
}

// "-.INP" through a temporary file renamed over it: true when the whole file
// was written and replaced the old one.
bool write_input_file_atomically() {
    const std::string path = component_path("-.INP");
    // Every failure leaves the old file, says so with the file and the
    // cause, and makes the run fail.
    const auto failed = [&path](int err, const std::optional<std::string>& cause = std::nullopt) {
        const std::string detail = Write_Refusal();
        Clear_Write_Refusal();
        Init_Message();
        Fill_Message("Schreibfehler !!!");
        if (!detail.empty()) Fill_Message(detail);
        Fill_Message("Die Eingabedatei");
        Fill_Message(path.empty() ? std::string("-.INP") : path);
        Fill_Message("wurde nicht gespeichert: " + Cp850(cause ? *cause : Write_Failure_Cause(err)));
        Fill_Message(Cp850("Ein anderer Ort ist mit \"speichern unter\" möglich."));
        Draw_Message();
        Note_Write_Failure(path.empty() ? std::string("-.INP") : path);
        return false;
    };
    if (path.empty()) return failed(0);
    // A model read only in part would cut the file.
    if (Input_Read_Incomplete()) {
        const std::string text = "Die Eingabedatei\n" + path + Cp850("\nwurde nicht vollständig gelesen") +
                                 " und wird nicht gespeichert !!!";
        PrintMessage("%s", text.c_str());
        Note_Run_Failure(EXIT_INPUT_UNREADABLE, path + " (nicht vollst\xC3\xA4ndig gelesen)");
        return false;
    }
    // The lock file of this run removed or replaced meanwhile: another run
    // may have started on the component. Taken anew where no other run
    // holds it; otherwise the file is not saved.
    switch (Confirm_Component_Lock()) {
        case LockConfirmation::Held: break;
        case LockConfirmation::Retaken:
            Init_Message();
            Fill_Message("Die Sperrdatei");
            Fill_Message(component_path(COMPONENT_LOCK_SUFFIX));
            Fill_Message(Cp850("wurde während der Bearbeitung gelöscht oder ersetzt;"));
            Fill_Message("sie ist vor dem Speichern neu angelegt worden.");
            Draw_Message();
            break;
        case LockConfirmation::Lost: {
            const std::string lock = component_path(COMPONENT_LOCK_SUFFIX);
            Init_Message();
            Fill_Message("Die Sperrdatei");
            Fill_Message(lock);
            Fill_Message(Cp850("wurde während der Bearbeitung gelöscht oder ersetzt,"));
            Fill_Message("und ein anderer Lauf bearbeitet das Bauteil jetzt.");
            Fill_Message("Die Eingabedatei");
            Fill_Message(path);
            Fill_Message("wird nicht gespeichert !!!");
            Draw_Message();
            Note_Run_Failure(EXIT_COMPONENT_BUSY, lock + " (Sperre verloren, " + path + " nicht gespeichert)");
            return false;
        }
    }
    // Another program wrote into the file since this run read it: not
    // overwritten unless the user says so.
    if (Input_File_Changed_On_Disk()) {
        Init_Message();
        Fill_Message("Die Eingabedatei");
        Fill_Message(path);
        Fill_Message(Cp850("wurde seit dem Lesen von einem anderen Programm geändert."));
        Fill_Message(Cp850("Trotzdem überschreiben?"));
        Set_Message_Symbol(2, 1, 5, 5);
        if (!Answer_is_Yes(0)) {
            Note_Run_Failure(EXIT_COMPONENT_BUSY, path + " (seit dem Lesen ge\xC3\xA4ndert, nicht gespeichert)");
            return false;
        }
        // What the user agreed to overwrite is what the replacement is
        // compared with.
        Remember_Input_File(Input_File_Bytes_Now());
    }
    // What saves killed before their end left of this component's files.
    Remove_Stale_Temporaries_Of_Prefix(Get_Component_Identification());
    errno = 0;
    // A symbolic link at the input file's name stays one: the file it points
    // to is replaced, through a temporary file in that file's folder.
    const std::string target = Save_Target_Through_Link(path);
    if (const std::optional<std::string> refusal = replacement_refusal(target)) return failed(0, refusal);
    AtomicFileWriter writer(target);
    if (!writer.stream()) return failed(errno);
    // Not committed on failure: the old file stays.
    if (Write_Input_File(writer.stream()) != 0) return failed(errno);
    // Compared once more when the new file is on the disk, and replaced only
    // while the file still holds what was read: an edit written while this
    // file was written and synced is kept.
    switch (writer.Commit_If_Unchanged(File_Holds_Input_As_Read)) {
        case AtomicFileWriter::Outcome::Replaced: break;
        case AtomicFileWriter::Outcome::TargetChanged: {
            Init_Message();
            Fill_Message("Die Eingabedatei");
            Fill_Message(path);
            Fill_Message(Cp850("wurde während des Speicherns von einem anderen Programm geändert"));
            Fill_Message(Cp850("und wird nicht überschrieben !!!"));
            Draw_Message();
            Note_Run_Failure(EXIT_COMPONENT_BUSY,
                             path + " (w\xC3\xA4hrend des Speicherns ge\xC3\xA4ndert, nicht gespeichert)");
            return false;
        }
        case AtomicFileWriter::Outcome::Failed: return failed(errno);
    }
    Count_Input_File_Save();
    // What the file now holds is what the next save compares with.
    Remember_Input_File(Input_File_Bytes_Now());
    return true;
}

}  // namespace

bool Save_Input_File() {
    AppState& s = App_State();
    const bool calculated = View_Settings().Auto_Calc && (s.Recalc_State & RECALC_RESULTS);
    if (calculated) {
        take_system_graphics_down();
        if (!Calculation_Failed_As_It_Stands()) Start_Calculation();
    }
    const bool saved = write_input_file_atomically();
    if (saved) {
        Print_List_Run().input_not_saved = false;
        Append_History_Line("Eingabedaten gespeichert.");
        After_Input_Saved();
    } else {
        mark_reports_input_not_saved();
    }
    // The component's print list belongs to the saved state.
    if (calculated && saved) write_print_list_file("-.KAV", true, nullptr, nullptr, false);
    return saved;
}

int Save_Input_Only() { return write_input_file_atomically() ? 1 : 0; }

int End_Dialog() {
    const int cx = NPIXEL_X / 2, cy = NPIXEL_Y / 2;
    // Its buttons (48 x 30 pixels from cy + 29, OK from cx + 70) end inside
    // its frame.
    Define_Prop_Sheet(cx - 115, cy - 57, cx + 121, cy + 60, 1, 1, "BEARBEITUNG BEENDEN", 4, 1);
    Draw_Funny_Text_to_PS(cx - 15, cy + 9, "speichern", 0x1000, 2);
    Draw_Funny_Text_to_PS(cx - 82, cy - 7, "Bearbeitungszustand", 0x1000, 2);
    int save = 1;
    Add_Single_Button_to_PS(cx + 70, cy + 29, 1, 1, nullptr, SYMBOLIC_OK_RASTER, 0);
    Add_Help_to_PS(cx - 11, cy + 30, 1, 0, nullptr, "FINISH_000");
    Add_Single_Button_to_PS(cx - 94, cy + 29, 1, 2, nullptr, SYMBOLIC_BREAK_RASTER, 0);
    Add_Logical_Button_to_PS(cx + 63, cy - 10, 1, 0, &save, 0, 0, SYMBOLIC_YES_RASTER, SYMBOLIC_NO_RASTER);
    msStCu(cx + 78, cy + 37);
    Activate_Prop_Sheet();
    const int r = Edit_Prop_Sheet();
    Undefine_Prop_Sheet();
    return r == 1 ? save : -1;
}

void End_Process() {
    Note_Run_Outcome();
    Exit_Prop_Sheets();
    Exit_Grafik_Mode();
    Process_Exit(0);
}

int End_Program() {
    const int answer = End_Dialog();
    if (answer == -1) return -1;
    // Ending without saving is asked as the window's close asks it.
    if (answer == 0 && !Ask_End_Without_Saving()) return -1;
    // Work that could not be saved is not thrown away while a person can
    // still save it elsewhere.
    if (answer == 1 && !Save_Input_File() && Window_Backend_Active()) return -1;
    End_Process();
}
