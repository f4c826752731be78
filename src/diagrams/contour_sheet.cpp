// The contour sheet "Konturflächen": edits one contour property set (range
// shown, equidistant or user levels, automatic or user reference and
// difference, rounding, clipping of peaks, where the reference lies among the
// levels) and stores or loads named settings in the desk key file.

#include "diagrams/contour_sheet.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "checkset/nchw_objects.h"
#include "diagrams/selection_archive.h"
#include "diagrams/view_info.h"
#include "platform/codepage.h"
#include "platform/environment.h"
#include "platform/input.h"
#include "platform/keyfile.h"
#include "platform/messages.h"
#include "platform/numbers.h"
#include "platform/screen.h"
#include "platform/sheets.h"

// Runs a property sheet on one contour set and changes the set in place while the user edits.
// Build_Sheet binds the items to a SheetVars copy, and the event loop carries each edit from there
// into the set and, through Recompute, back into the displayed values. OK keeps the result, Cancel
// restores a copy taken at the start, and loading stored settings closes the sheet and builds it
// anew. The centre outlives the call, so the next sheet opens where the last one stood.
int Contour_Sheet_Centre_X = 0;
int Contour_Sheet_Centre_Y = 0;
// Store_Settings fills it just before turning it into bytes; loading uses a record of its own.
ContourPropsRecord Contour_Transfer_Record;

// The opener can be exchanged. A null one counts as file -1, which storing and loading report as
// an error.
DeskKeyFileOpener Contour_Desk_Key_File = Open_Desk_Key_File;

// A centre of 0, 0 means not placed yet, so the next sheet is centred on the screen again.
void Reset_Contour_Sheet() {
    Contour_Sheet_Centre_X = 0;
    Contour_Sheet_Centre_Y = 0;
    Contour_Transfer_Record = ContourPropsRecord{};
    Contour_Desk_Key_File = Open_Desk_Key_File;
}

namespace {

// The numbers are attached to the items in Build_Sheet and come back from Edit_Prop_Sheet, so they
// must differ from one another.
enum : int {
    Ev_Copy = 1,
    Ev_Ok = 2,
    Ev_Cancel = 4,
    Ev_Rounding = 7,
    Ev_Reference = 8,
    Ev_Division = 9,
    Ev_Clip = 10,
    Ev_Difference = 11,
    Ev_Automatic = 15,
    Ev_Equidistant = 16,
};

// An existing entry is kept under this name while its replacement is written. It consists of
// control characters only, which keeps it apart from ordinary names.
constexpr const char* Parking_Name = "\n\r\t";
constexpr const char* Write_Error = "Fehler\nbeim Schreiben\nder Kontureigenschaften\n";
constexpr const char* Read_Error = "Fehler\nbeim Lesen\nder Kontureigenschaften\n";

// The item calls take 1 for active and -1 for inactive, so a plain bool would not do.
int Active(bool on) { return on ? 1 : -1; }

// What the sheet's items are bound to.
struct SheetVars {
    // The sheet holds the addresses of these members, so the object must live as long as the
    // sheet. Equidistant and automatic are the inverse of the set's flags: a cleared
    // CONTOUR_USER_LEVELS shows as 1.
    int equidistant = 1;
    int automatic = 1;
    int rounding = 0;
    int clip = 0;
    int division = 0;
    double reference = 0;
    double difference = 1;

    explicit SheetVars(const ContourProps& set)
        : equidistant(!(set.flags & CONTOUR_USER_LEVELS)), automatic(!(set.flags & CONTOUR_USER_VALUES)),
          rounding((set.flags & CONTOUR_ROUND) != 0), clip((set.flags & CONTOUR_CLIP_PEAKS) != 0),
          division(std::clamp(set.division, 0, 2)), reference(set.referenceValue), difference(set.difference) {}
};

// The handles returned when the items were added; the event loop needs them to switch items and to
// read the table.
struct SheetItems {
    int division = 0, rounding = 0, reference = 0, clip = 0, difference = 0, automatic = 0, equidistant = 0;
    int table = 0, values = 0;
    int rows = 0;  // rows the level table was built with
};

void Set_Flag(ContourProps& set, std::int32_t bit, bool on) {
    if (on)
        set.flags |= bit;
    else
        set.flags &= ~bit;
}

// The levels typed into the table become the set's levels; rows missing at
// the end repeat the last row's value.
void Take_Levels(ContourProps& set, const SheetItems& items) {
    // The smallest of the three bounds keeps the reading inside the table as well as the level
    // array.
    const int n = std::min({Inquire_Tabel_Length(items.table), items.rows, CONTOUR_MAX_LEVELS});
    // An empty table leaves the set's levels as they are.
    if (n <= 0) return;
    // The minimum is taken unsigned before the cast, so a huge count cannot turn into a negative
    // int.
    const int count = static_cast<int>(std::min<std::uint32_t>(set.levelCount, CONTOUR_MAX_LEVELS));
    // With 5 levels and 3 rows the rows read are 0, 1, 2, 2, 2.
    for (int i = 0; i < count; ++i)
        set.levels[static_cast<std::size_t>(i)] =
            static_cast<float>(Get_Doub_Column_of_Tabel(items.values, std::min(i, n - 1)));
}

// The level table shows the levels the set holds.
void Refill_Levels(const ContourProps& set, const SheetItems& items) {
    // The row count was capped at CONTOUR_MAX_LEVELS when the table was built and does not follow
    // a later change of the level count.
    for (int i = 0; i < items.rows; ++i)
        ReSet_Doub_Column_of_Tabel(items.values, i, set.levels[static_cast<std::size_t>(i)]);
}

// The levels are calculated first because this can also change the reference and difference; only
// then are the bound variables and the table brought into line with the set. Flags and values must
// be in the set before the call. Reference and difference end up active, so this suits equidistant
// mode only.
void Recompute(ContourProps& set, SheetVars& vars, const SheetItems& items) {
    set.calcLevels();
    vars.reference = set.referenceValue;
    vars.difference = set.difference;
    Change_Activity_PS(items.reference, 1);
    Change_Activity_PS(items.difference, 1);
    Refill_Levels(set, items);
}

SheetItems Build_Sheet(ContourProps& set, SheetVars& vars, int& left, int& top) {
    SheetItems items;
    // The frame covers 256 by 356 pixels around the centre: a centre of 400, 300 gives 272 to 527
    // and 122 to 477.
    left = Contour_Sheet_Centre_X - 128;
    int right = Contour_Sheet_Centre_X + 127;
    top = Contour_Sheet_Centre_Y - 178;
    int bottom = Contour_Sheet_Centre_Y + 177;
    Check_Prop_Sheet_Frames(&left, &top, &right, &bottom);
    // The frame check can move the corners, so the centre is derived again from them: a left edge
    // moved to 0 gives 128.
    Contour_Sheet_Centre_X = left + 128;
    Contour_Sheet_Centre_Y = top + 178;
    Define_Prop_Sheet(left, top, right, bottom, 1, 1, Cp850("Konturflächen").c_str(), 18, 1);
    // Closing the window cancels.
    Set_Windows_Break_Button(Ev_Cancel);
    // The item positions below are relative to this origin, which lies 28 pixels above the sheet's
    // top edge; an offset of 38 is thus 10 pixels inside the sheet.
    const int ox = left, oy = top - 28;
    auto area = [&](int x0, int y0, int x1, int y1) { Draw_Funny_Area_to_PS(6, ox + x0, oy + y0, ox + x1, oy + y1, 0); };
    area(9, 38, 247, 96);
    area(9, 101, 117, 201);
    area(9, 207, 117, 286);
    area(9, 291, 247, 344);
    area(124, 101, 247, 286);
    const std::string minText = formatNumberFormat(set.formatText.data(), set.min, 0);
    Draw_Info_Box(ox + 51, oy + 74, ox + 120, oy + 91, minText.c_str(), 209, 1, 2, INFO_FG_CI, INFO_BG_CI);
    const std::string maxText = formatNumberFormat(set.formatText.data(), set.max, 0);
    Draw_Info_Box(ox + 166, oy + 74, ox + 235, oy + 91, maxText.c_str(), 209, 1, 2, INFO_FG_CI, INFO_BG_CI);
    Draw_Funny_Text_to_PS(ox + 135, oy + 85, "Max:", 0x1002, 2);
    Draw_Funny_Text_to_PS(ox + 20, oy + 85, "Min:", 0x1002, 2);
    Draw_Funny_Text_to_PS(ox + 25, oy + 311, "Differenzwert", 0x1000, 2);
    Draw_Funny_Text_to_PS(ox + 20, oy + 223, "Bezugswert", 0x1000, 2);
    Draw_Funny_Text_to_PS(ox + 20, oy + 118, "Teilung", 0x1000, 2);
    Draw_Funny_Text_to_PS(ox + 159, oy + 119, "Grenzen", 0x1000, 2);

    Add_Single_Button_to_PS(ox + 77, oy + 355, 1, Ev_Copy, nullptr, SYMBOLIC_COPY_RASTER, 0);
    Add_Single_Button_to_PS(ox + 211, oy + 355, 1, Ev_Ok, nullptr, SYMBOLIC_OK_RASTER, 0);
    Add_Help_to_PS(ox + 147, oy + 355, 1, 0, nullptr, "PVW:ContourSheet");
    Add_Single_Button_to_PS(ox + 19, oy + 355, 1, Ev_Cancel, nullptr, SYMBOLIC_BREAK_RASTER, 0);

    // The initial activity must match what the event loop sets later. Rounding and clipping need
    // equidistant and automatic levels, the other settings need equidistant ones, and the level
    // column is open only for the user's own levels.
    const bool equidistant = vars.equidistant != 0;
    const bool automatic = vars.automatic != 0;
    items.division = Add_Stringlist_to_PS(ox + 19, oy + 257, Active(equidistant), Ev_Division, 7, 5, 10, &vars.division);
    // The order of the entries is the stored value: 0 for the first, 1 for the second, 2 for the
    // third, the range to which division is clamped.
    for (const char* entry : {"unten", "zentr.", "oben"}) Fill_Stringlist_of_PS(items.division, BLACK_CI, entry);
    items.rounding = Add_Logical_Button_to_PS(ox + 18, oy + 163, Active(automatic && equidistant), Ev_Rounding,
                                              &vars.rounding, 0, 0, SYMBOLIC_YES_RASTER, SYMBOLIC_NO_RASTER);
    items.reference = Add_Float_to_PS(ox + 19, oy + 230, 9, "%9.3f", Active(equidistant), Ev_Reference, &vars.reference);
    items.clip = Add_Logical_Button_to_PS(ox + 59, oy + 322, Active(automatic && equidistant), Ev_Clip, &vars.clip, 0,
                                          0, SYMBOLIC_YES_RASTER, SYMBOLIC_NO_RASTER);
    items.difference =
        Add_Float_to_PS(ox + 143, oy + 298, 9, "%9.3f", Active(equidistant), Ev_Difference, &vars.difference);
    items.automatic = Add_Logical_Button_to_PS(ox + 18, oy + 144, Active(equidistant), Ev_Automatic, &vars.automatic,
                                               0, 0, SYMBOLIC_YES_RASTER, SYMBOLIC_NO_RASTER);
    items.equidistant = Add_Logical_Button_to_PS(ox + 18, oy + 125, 1, Ev_Equidistant, &vars.equidistant, 0, 0,
                                                 SYMBOLIC_YES_RASTER, SYMBOLIC_NO_RASTER);
    items.rows = static_cast<int>(std::min<std::uint32_t>(set.levelCount, CONTOUR_MAX_LEVELS));
    items.table = Add_Tabel_to_PS(0, items.rows, 0);
    Add_Count_Column_to_Tabel(ox + 151, oy + 127, 2, items.table);
    items.values = Add_Doub_Column_to_Tabel(ox + 159, oy + 127, Active(!equidistant), items.table, 8, "%8.2f", 0.0);
    for (int i = 0; i < items.rows; ++i) Fill_Doub_Column_of_Tabel(items.values, set.levels[static_cast<std::size_t>(i)]);

    Add_Funny_Text_to_Button_of_PS(items.rounding, ox + 41, oy + 172, "runden", 0x1002, 2);
    Add_Funny_Text_to_Button_of_PS(items.automatic, ox + 41, oy + 153, "automatisch", 0x1002, 2);
    Add_Funny_Text_to_Button_of_PS(items.equidistant, ox + 41, oy + 134, Cp850("äquidistant").c_str(), 0x1002, 2);
    Add_Funny_Text_to_Button_of_PS(items.clip, ox + 82, oy + 331, "Spitzen abschneiden", 0x1002, 2);
    Set_Prop_Sheet_Edit_Float_Auto_Mode();
    msStCu(ox + 27, oy + 363);
    // Comes after all items, labels and table rows have been added.
    Activate_Prop_Sheet();
    return items;
}

// The displacement goes into the stored centre so that the next sheet opens at the moved place: a
// centre of 400 and a dx of 25 give 425.
void Close_Sheet(int dx, int dy) {
    Contour_Sheet_Centre_X += dx;
    Contour_Sheet_Centre_Y += dy;
    Undefine_Prop_Sheet();
}

// Stores the set's settings under the name; false (and reported) when the
// key file was left as it was.
bool Store_Settings(int file, const char* name, const ContourProps& set) {
    if (file < 0) {
        PrintMessage("%s", Write_Error);
        return false;
    }
    VURKeyEntry found;
    bool parked = false;
    // An entry of the same name is renamed instead of overwritten, so that it can be brought back
    // if creating or writing the new one fails.
    if (VURKeyFileSearch(file, CONTOUR_KEY_CLASS, name, &found) == 0) {
        if (VURKeyFileRename(file, CONTOUR_KEY_CLASS, name, Parking_Name) != 0) {
            PrintMessage("%s", Write_Error);
            return false;
        }
        parked = true;
    }
    VURKeyEntry entry;
    bool ok = VURKeyFileNew(file, CONTOUR_KEY_CLASS, name, &entry) == 0;
    if (ok) {
        set.toRecord(&Contour_Transfer_Record);
        const auto bytes = Contour_Record_Bytes(Contour_Transfer_Record);
        // Writing fewer bytes than a full record counts as a failure.
        ok = VURKeyFileWrite(&entry, bytes.data(), static_cast<int>(bytes.size())) ==
             static_cast<int>(CONTOUR_RECORD_SIZE);
    }
    if (ok) {
        // The old entry is given up only once the new one has been written in full. The call is
        // made even when nothing was parked, and its result is ignored.
        VURKeyFileDelete(file, CONTOUR_KEY_CLASS, Parking_Name);
        ok = VURKeyFileFlush(file) == 0;
        if (ok) return true;
        PrintMessage("%s", Write_Error);
        return false;
    }
    // The incomplete new entry has to go first, because the parked one needs its name back.
    VURKeyFileDelete(file, CONTOUR_KEY_CLASS, name);
    if (parked) VURKeyFileRename(file, CONTOUR_KEY_CLASS, Parking_Name, name);
    PrintMessage("%s", Write_Error);
    return false;
}

bool Load_Settings(int file, const char* name, ContourPropsRecord& record) {
    VURKeyEntry entry;
    std::array<unsigned char, CONTOUR_RECORD_SIZE> bytes{};
    // The tests run in this order, so a negative file is neither searched nor read. The record is
    // assigned only after a complete read; on failure the caller's record stays untouched.
    if (file >= 0 && VURKeyFileSearch(file, CONTOUR_KEY_CLASS, name, &entry) == 0 &&
        VURKeyFileRead(&entry, bytes.data(), static_cast<int>(bytes.size())) == static_cast<int>(CONTOUR_RECORD_SIZE)) {
        record = Contour_Record_From_Bytes(bytes.data());
        return true;
    }
    PrintMessage("%s", Read_Error);
    return false;
}

}  // namespace

bool Contour_Props_Sheet(ContourProps& set) {
    if (Contour_Sheet_Centre_X == 0 && Contour_Sheet_Centre_Y == 0) {
        Contour_Sheet_Centre_X = NPIXEL_X / 2;
        Contour_Sheet_Centre_Y = NPIXEL_Y / 2;
    }
    // Calculated before the copy is taken, so Cancel returns to the levels as calculated on entry.
    set.calcLevels();
    const ContourProps working(set);
    const std::int32_t serialOnEntry = set.serial;

    // A further pass happens only after settings were loaded. Each pass takes fresh variables from
    // the set and builds new items bound to them.
    for (;;) {
        SheetVars vars(set);
        int left = 0, top = 0;
        const SheetItems items = Build_Sheet(set, vars, left, top);
        int dx = 0, dy = 0;
        Prop_Sheet_Displacement(&dx, &dy);
        bool rebuild = false;
        while (!rebuild) {
            // Remembered before each edit, both to detect a real change and to restore a rejected
            // difference.
            const double previousReference = vars.reference;
            const double previousDifference = vars.difference;
            const int event = Edit_Prop_Sheet();
            switch (event) {
            case Ev_Rounding:
                Set_Flag(set, CONTOUR_ROUND, vars.rounding != 0);
                Recompute(set, vars, items);
                break;
            case Ev_Reference:
            case Ev_Difference:
                // Tested for both events, because either one takes over both values. A difference
                // of 0 typed over 2.5 brings back 2.5, and the set is left unchanged.
                if (vars.difference <= 0) {
                    Init_Message();
                    Fill_Message(Cp850("Der Differenzwert muß"));
                    Fill_Message(Cp850("größer als 0 sein."));
                    Draw_Message();
                    vars.difference = previousDifference;
                    Change_Activity_PS(items.difference, 1);
                    break;
                }
                set.referenceValue = static_cast<float>(vars.reference);
                set.difference = static_cast<float>(vars.difference);
                // Entering a different value switches from automatic to user values; confirming a
                // field without a change keeps automatic on. The flag has to be set before
                // Recompute, which calculates from the set.
                if (vars.automatic && (vars.reference != previousReference || vars.difference != previousDifference)) {
                    set.flags |= CONTOUR_USER_VALUES;
                    vars.automatic = 0;
                    Change_Activity_PS(items.automatic, 1);
                    Change_Activity_PS(items.clip, -1);
                    Change_Activity_PS(items.rounding, -1);
                }
                Recompute(set, vars, items);
                break;
            case Ev_Division:
                set.division = std::clamp(vars.division, 0, 2);
                Recompute(set, vars, items);
                break;
            case Ev_Clip:
                Set_Flag(set, CONTOUR_CLIP_PEAKS, vars.clip != 0);
                Recompute(set, vars, items);
                break;
            case Ev_Automatic:
                // The item shows automatic while the flag means user values, hence the inversion.
                Set_Flag(set, CONTOUR_USER_VALUES, vars.automatic == 0);
                Change_Activity_PS(items.clip, Active(vars.automatic != 0));
                Change_Activity_PS(items.rounding, Active(vars.automatic != 0));
                Recompute(set, vars, items);
                break;
            case Ev_Equidistant:
                // Going back to equidistant calculates the levels anew and refills the table, so
                // levels typed by hand are replaced.
                if (vars.equidistant) {
                    set.flags &= ~CONTOUR_USER_LEVELS;
                    Change_Activity_PS(items.division, 1);
                    Change_Activity_PS(items.automatic, 1);
                    Change_Activity_PS(items.values, -1);
                    Change_Activity_PS(items.clip, Active(vars.automatic != 0));
                    Change_Activity_PS(items.rounding, Active(vars.automatic != 0));
                    Recompute(set, vars, items);
                } else {
                    // Nothing is recalculated here: the table keeps the current levels as the
                    // starting point for the user's own, which are read back on OK or when
                    // storing.
                    set.flags |= CONTOUR_USER_LEVELS;
                    for (int item : {items.division, items.rounding, items.automatic, items.clip, items.reference,
                                     items.difference})
                        Change_Activity_PS(item, -1);
                    Change_Activity_PS(items.values, 1);
                }
                break;
            case Ev_Copy: {
                std::array<char, 64> name{};
                // The array starts zeroed and one byte less than its size is copied, so the name
                // always ends in a zero; longer names are cut to 63 bytes.
                std::strncpy(name.data(), set.name.c_str(), name.size() - 1);
                const int file = Contour_Desk_Key_File ? Contour_Desk_Key_File() : -1;
                const int action =
                    Edit_CopyAction_of_PS(file, CONTOUR_KEY_CLASS, name.data(), CurOb_Programname(),
                                          static_cast<int>(name.size()));
                // Typed levels are still only in the table, so they are taken into the set before
                // it is stored. The set takes the new name only if storing succeeded.
                if (action == 1) {
                    if (set.flags & CONTOUR_USER_LEVELS) Take_Levels(set, items);
                    if (Store_Settings(file, name.data(), set)) set.setName(name.data());
                } else if (action == 2) {
                    ContourPropsRecord record;
                    if (Load_Settings(file, name.data(), record)) {
                        // The loaded values replace the set's, and the sheet is closed and rebuilt
                        // because item activity and table rows depend on them. If loading fails,
                        // the open sheet and the set stay as they were.
                        set.fromRecord(&record);
                        set.setName(name.data());
                        Close_Sheet(dx, dy);
                        rebuild = true;
                    }
                }
                break;
            }
            case Ev_Ok:
                // Equidistant levels are the computed ones; the table holds
                // the user's own.
                if (set.flags & CONTOUR_USER_LEVELS) Take_Levels(set, items);
                Close_Sheet(dx, dy);
                // Reached on OK only; Cancel puts the serial back instead.
                set.renumber();
                return true;
            case Ev_Cancel:
                Close_Sheet(dx, dy);
                // This undoes every edit made in the sheet, including loaded settings. The serial
                // is then set explicitly to its value on entry, whatever number the copy carries.
                // Settings already stored in the key file stay there.
                static_cast<ContourPropsData&>(set) = working;
                set.serial = serialOnEntry;
                return false;
            default:
                break;
            }
        }
    }
}
