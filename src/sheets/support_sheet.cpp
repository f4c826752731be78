// The sheet "LAGER/GELENKE": the support and hinge at the start node of a bar.

#include "sheets/support_sheet.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "checks/bearing_support.h"
#include "model/bars.h"
#include "model/load_editing.h"
#include "model/norm.h"
#include "model/settings.h"
#include "model/timber_element.h"
#include "nad/nad_ec5.h"
#include "platform/messages.h"
#include "platform/screen.h"
#include "platform/sheets.h"
#include "sheetdata/input_ranges.h"
#include "sheetdata/settings_rules.h"
#include "sheetdata/steel_profiles.h"
#include "sheets/sheet_common.h"

namespace {

// Codes that the event loop of Edit_Support_Hinge_Sheet acts on. CODE_KC90 serves two check boxes,
// the automatic one and the web reinforcement.
constexpr int CODE_DISPLACEMENT = 1, CODE_ROTATION = 2, CODE_HINGE = 4, CODE_SUPPORT_OK = 5, CODE_SUPPORT_CANCEL = 6,
              CODE_DELETE = 33, CODE_KC90 = 99;
// Codes of the number inputs (scripts address them; the loop ignores them).
constexpr int CODE_CF = 51, CODE_CM = 52, CODE_DEGREE = 53, CODE_WIDTH = 54, CODE_KC90_VALUE = 55;

// The pictures of the fixity buttons, 27 x 26 pixels: a beam on a rigid
// support, on a spring, and free; clamped at a wall, held by a spiral
// spring, and free (the same picture as the displacement's).
enum FixityPicture { RIGID_DISPLACEMENT, SPRING_DISPLACEMENT, FREE, RIGID_ROTATION, SPRING_ROTATION, PICTURES };
constexpr int PICTURE_WIDTH = 27, PICTURE_HEIGHT = 26;
using Rows = std::array<const char*, PICTURE_HEIGHT>;

// Packs a picture into one bit per pixel, the leftmost pixel in the highest bit, with each row
// padded to whole bytes. 27 pixels need (27 + 7) / 8 = 4 bytes, so 26 rows take 104 bytes. The
// last pixel, x = 26, lands in byte 3 with mask 0x80 >> 2 = 0x20. Only '#' sets a bit, and a row
// shorter than 27 characters leaves the rest clear.
Raster Picture_From_Rows(const Rows& rows) {
    Raster r;
    r.width = PICTURE_WIDTH;
    r.height = PICTURE_HEIGHT;
    const int bytes = (PICTURE_WIDTH + 7) / 8;
    r.bits.assign(static_cast<std::size_t>(bytes * PICTURE_HEIGHT), 0);
    for (int y = 0; y < PICTURE_HEIGHT; ++y) {
        const std::string_view row = rows[static_cast<std::size_t>(y)];
        for (int x = 0; x < PICTURE_WIDTH && x < static_cast<int>(row.size()); ++x)
            if (row[static_cast<std::size_t>(x)] == '#')
                r.bits[static_cast<std::size_t>(y * bytes + x / 8)] |= static_cast<std::uint8_t>(0x80u >> (x % 8));
    }
    return r;
}

// Converts the pictures on the first call and keeps them for the program's run. The buttons are
// handed the address of a picture, so the result must be a reference to lasting storage and not a
// temporary.
const Raster& Fixity_Picture(FixityPicture which) {
    // Each picture needs all 26 strings: the array would fill a missing one with a null pointer,
    // which Picture_From_Rows cannot turn into a string view.
    static constexpr Rows RIGID_DISPLACEMENT_ROWS = {
        "...........................",
        "...........................",
        "...........................",
        "...........................",
        ".#########################.",
        ".#########################.",
        ".............#.............",
        "............#.#............",
        "............#.#............",
        "...........#...#...........",
        "..........#.....#..........",
        "..........#.....#..........",
        ".........#.......#.........",
        ".........#.......#.........",
        "........#.........#........",
        ".......#...........#.......",
        ".......#...........#.......",
        "......###############......",
        "...........................",
        "...#####################...",
        "....#...#...#...#...#...#..",
        "...#...#...#...#...#...#...",
        "..#...#...#...#...#...#....",
        ".#...#...#...#...#...#.....",
        "...........................",
        "...........................",
    };
    static constexpr Rows SPRING_DISPLACEMENT_ROWS = {
        "...........................",
        "...........................",
        "...........................",
        "...........................",
        ".#########################.",
        ".#########################.",
        ".............#.............",
        ".............#.............",
        "...........###.............",
        "........###................",
        "...........#####...........",
        "................###........",
        "...........#####...........",
        "........###................",
        "...........#####...........",
        "................###........",
        ".............###...........",
        ".............#.............",
        "........###########........",
        ".....#################.....",
        "......#...#...#...#...#....",
        ".....#...#...#...#...#.....",
        "....#...#...#...#...#......",
        "...#...#...#...#...#.......",
        "...........................",
        "...........................",
    };
    static constexpr Rows FREE_ROWS = {
        "...........................",
        "...........................",
        "...........................",
        "...........................",
        "...........................",
        "...........................",
        "...........................",
        "...........................",
        "...........................",
        "...........#####...........",
        "..........##...##..........",
        "..........#.....#..........",
        ".##########.....##########.",
        ".##########.....##########.",
        "..........#.....#..........",
        "..........##...##..........",
        "...........#####...........",
        "...........................",
        "...........................",
        "...........................",
        "...........................",
        "...........................",
        "...........................",
        "...........................",
        "...........................",
        "...........................",
    };
    static constexpr Rows RIGID_ROTATION_ROWS = {
        "...........................",
        "...........................",
        "......##...................",
        ".....###...................",
        "....#.##...................",
        "...#..##...................",
        "..#...##...................",
        ".....###...................",
        "....#.##...................",
        "...#..##...................",
        "..#...##...................",
        ".....###...................",
        "....#.####################.",
        "...#..####################.",
        "..#...##...................",
        ".....###...................",
        "....#.##...................",
        "...#..##...................",
        "..#...##...................",
        ".....###...................",
        "....#.##...................",
        "...#..##...................",
        "..#...##...................",
        ".....###...................",
        "....#......................",
        "...#.......................",
    };
    static constexpr Rows SPRING_ROTATION_ROWS = {
        "...........................",
        "...........................",
        "...........................",
        "...........................",
        "...........................",
        ".........#######...........",
        ".......##......###.........",
        "......##.........##........",
        ".....##...........#........",
        ".....#............##.......",
        "....#..............#.......",
        "....#..............#.......",
        ".#########################.",
        ".#########################.",
        "...#.......#......#........",
        "...##......##....##........",
        "....#.......##.###.........",
        "....#.........##...........",
        "....##.....................",
        ".....#.....................",
        "......#....................",
        "......##...................",
        ".......###.................",
        ".........###...............",
        "...........#######.........",
        "...........................",
    };
    // The order must match FixityPicture, whose values index this array; a picture added to the
    // enum before PICTURES needs its rows at the same position here.
    static const std::array<Raster, PICTURES> pictures = {
        Picture_From_Rows(RIGID_DISPLACEMENT_ROWS), Picture_From_Rows(SPRING_DISPLACEMENT_ROWS), Picture_From_Rows(FREE_ROWS),
        Picture_From_Rows(RIGID_ROTATION_ROWS),     Picture_From_Rows(SPRING_ROTATION_ROWS),
    };
    return pictures[which];
}

// One place for all uses of the sheet, whatever its mode or width. It is static because
// Place_Sheet keeps its address.
SheetPlace& Place() {
    static SheetPlace place;
    return place;
}

// k_c,90 as the bearing check takes it while "auto" is on: the support's
// bearing record under the design code in force (the rule of DIN EN
// 1995-1-1, 6.1.5 / DIN 1052, 10.2.4 for the section bearing on it, else the
// material's value); the stored value where the code gives none.
double Automatic_Kc90(const BeamBar& bar) {
    const SupportBearing bearing = Evaluate_Support_Bearing(&bar, Design_Code_Is_EC5());
    // A result of 0 or less counts as "no automatic value". The bar must have an element, which
    // Edit_Support_Hinge_Sheet tests before it calls this.
    return bearing.kc90_automatic > 0 ? bearing.kc90_automatic : bar.element->kc90;
}

}  // namespace

// Lets the user edit a copy of the bar's element and writes back only after OK. Returns 1 when OK
// stored an input, 0 after cancel, after OK without any input or when the bar has no element, and
// -1 when the deletion was confirmed; the deletion itself is left to the caller. Mode 0 edits a
// single support: only then can it be deleted, and only then are the bars renumbered and the model
// marked changed here.
int Edit_Support_Hinge_Sheet(int mode, BeamBar* bar, const char* scope) {
    if (!bar || !bar->element) return 0;
    TimberElement& element = *bar->element;
    const int variant = Component_Settings().Component_Variant;
    const bool parts = variant == VARIANT_REINFORCED_BEAM;
    const bool web = Is_I_Joist_Floor();
    // The controls write straight into this copy through pointers, so it has to outlive the sheet.
    // The element itself stays untouched until the write-back at the end, which is why cancelling
    // needs no undo.
    TimberElement local = element;
    // Compared with the count after OK to tell whether the user entered anything at all.
    const int inputs_at_open = Prop_Sheet_Input_Count();

    // The wider frames make room for the part check boxes at x + 320 and for the web reinforcement
    // box at x + 260.
    const int width = parts ? 560 : (web ? 460 : 400);
    const SheetRect r = Place_Sheet(Place(), width, 330);
    // The sheet names what it edits: the support of the bar's start node
    // ("Lager B"), or the scope its caller gives ("alle Auflager").
    std::string named = scope ? std::string(scope) : std::string();
    // Only a numbered bar in mode 0 gets a support label, and a scope given by the caller takes
    // precedence over it.
    if (!scope && mode == 0 && bar->number >= 1) named = "(Lager " + Support_Label(bar->number) + ")";
    const std::string title = named.empty() ? std::string("LAGER/GELENKE") : T("LAGER/GELENKE " + named);
    Define_Prop_Sheet(r.x1, r.y1, r.x2, r.y2, 0, 0, title.c_str(), 100, 1);
    Set_Windows_Break_Button(CODE_SUPPORT_CANCEL);
    Set_Prop_Sheet_Edit_Float_Auto_Mode();
    const int x = r.x1 + 15, y = r.y1 + 20;

    // Displacement and rotation rows: three fixity pictures, the spring value
    // and, for beams, which parts the support acts on.
    struct Row {
        const char* title;
        const char* spring_text;
        int code;
        int input_code;
        int* fixity;
        double* spring;
        std::array<int, 3>* on;
    };
    // Index 0 is the displacement and index 1 the rotation, in these rows as in the element's
    // fixity and springs. The event loop relies on the same order when it turns a code back into
    // an index.
    const Row rows[2] = {
        {"VERSCHIEBUNG", "Cf in kN/m", CODE_DISPLACEMENT, CODE_CF, &local.fixity[0], &local.springs[0], &local.translation_on},
        {"VERDREHUNG", "Cm in kNm/-", CODE_ROTATION, CODE_CM, &local.fixity[1], &local.springs[1], &local.rotation_on},
    };
    // Handles of the controls that the event loop activates and deactivates later. The part
    // handles are filled only for a reinforced beam, so they may be used only under the same
    // condition.
    std::array<int, 2> spring_items{};
    std::array<std::array<int, 3>, 2> part_items{};
    for (std::size_t k = 0; k < 2; ++k) {
        const Row& row = rows[k];
        const int yy = y + static_cast<int>(k) * 75;
        Sheet_Text(x, yy + 12, row.title);
        // Fixity 1 rigid, 2 spring, 3 free, each shown by its picture.
        const FixityPicture pictures[2][3] = {{RIGID_DISPLACEMENT, SPRING_DISPLACEMENT, FREE},
                                              {RIGID_ROTATION, SPRING_ROTATION, FREE}};
        // Button f stands for the stored value f + 1, so the order of the pictures has to follow
        // the fixity values 1 to 3. The last argument but one, k + 1, keeps the two rows apart as
        // separate groups.
        for (int f = 0; f < 3; ++f)
            Add_Alternativ_Button_to_PS(x + f * 36, yy + 20, 1, row.code, row.fixity, f + 1, static_cast<int>(k) + 1,
                                        &Fixity_Picture(pictures[k][static_cast<std::size_t>(f)]));
        // The spring value can be edited only while the fixity is a spring; otherwise the input is
        // shown inactive but keeps its number. The event loop repeats this condition after each
        // change of the fixity.
        spring_items[k] = Add_Float_to_PS(x + 200, yy + 20, 10, "%10.2f", *row.fixity == FIXITY_SPRING ? 1 : -1,
                                          row.input_code, row.spring);
        // The caption goes with its input: grey while the input is.
        Add_Funny_Text_to_Button_of_PS(spring_items[k], x + 112, yy + 34, row.spring_text, 0x1000, 0);
        if (parts) {
            // Entries in the order main beam, right, left; shown left to right.
            const char* labels[3] = {"Verstärkung links", "Hauptträger", "Verstärkung rechts"};
            // Maps the position on screen to the stored entry: the first box (left reinforcement)
            // writes entry 2, the second (main beam) entry 0 and the third (right reinforcement)
            // entry 1.
            const std::size_t index[3] = {2, 0, 1};
            for (std::size_t p = 0; p < 3; ++p) {
                // A free support acts on no part, so the boxes are inactive then. They carry code
                // 0, for which the loop has no branch: the tick goes directly into the copy and
                // nothing else on the sheet depends on it.
                const int item = Add_Logical_Button_to_PS(x + 320, yy + static_cast<int>(p) * 20,
                                                          *row.fixity != FIXITY_NONE ? 1 : -1, 0,
                                                          &(*row.on)[index[p]], 0, 0, SYMBOLIC_YES_RASTER,
                                                          SYMBOLIC_NO_RASTER);
                Add_Connected_Text_to_Button_of_PS(item, T(labels[p]).c_str());
                part_items[k][p] = item;
            }
        }
    }

    const int yh = y + 160;
    Sheet_Text(x, yh + 12, "GELENK");
    Add_Logical_Button_to_PS(x + 90, yh, 1, CODE_HINGE, &local.hinge, 0, 0, SYMBOLIC_YES_RASTER, SYMBOLIC_NO_RASTER);
    // The degree can be edited only with the hinge ticked, a condition the event loop repeats for
    // CODE_HINGE.
    const int degree = Add_Float_to_PS(x + 130, yh, 3, "%3.0f", local.hinge ? 1 : -1, CODE_DEGREE, &local.hinge_degree);
    Add_SingleStep_to_Float(degree, 0, 5, 100);
    Add_Funny_Text_to_Button_of_PS(degree, x + 200, yh + 14, "%", 0x1000, 0);
    if (parts) Sheet_Text(x + 230, yh + 14, "nur am Hauptträger");

    const int yw = yh + 35;
    // Both inputs start at x + 100; their units stand 6 pixels right of them.
    constexpr int INPUT_X = 100, UNIT_GAP = 6;
    // Caption and unit are one text, with blanks between them that reach over the input: 100 + (8
    // * 4 + 8) + 6 = 146 pixels before the unit. For the stepped input below it is 100 + 54 + 6 =
    // 160. Changing the number of characters of an input means changing it in both places.
    Sheet_Text(x, yw + 14, Pad_Sheet_Text("LAGERBREITE", INPUT_X + Input_Width(4) + UNIT_GAP) + "mm");
    Add_Float_to_PS(x + INPUT_X, yw, 4, "%4.0f", 1, CODE_WIDTH, &local.support_width);
    const int yk = yw + 30;
    // The unit is part of the input's caption, so it greys with the input.
    const std::string kc90_text =
        Pad_Sheet_Text(T("k") + "\xCE\\" + "c,90" + "\xCEr", INPUT_X + Input_Width(4, true) + UNIT_GAP) + "-";
    // The field shows the value the check uses: with "auto" the code's own,
    // which is kept only once the user takes the value over as his.
    const double automatic_kc90 = Automatic_Kc90(*bar);
    // A variable of its own, so that showing the automatic value does not overwrite the stored one
    // in the copy. It reaches the copy on OK, and only with "auto" off.
    double shown_kc90 = local.kc90_auto ? automatic_kc90 : local.kc90;
    const int kc90 =
        Add_Float_to_PS(x + INPUT_X, yk, 4, "%4.2f", local.kc90_auto ? -1 : 1, CODE_KC90_VALUE, &shown_kc90);
    Add_Funny_Text_to_Button_of_PS(kc90, x, yk + 14, kc90_text.c_str(), 0x1000, 0);
    Add_SingleStep_to_Float(kc90, 0.99, 0.05, 1.76);
    const int automatic = Add_Logical_Button_to_PS(x + 190, yk + 2, 1, CODE_KC90, &local.kc90_auto, 0, 0,
                                                   SYMBOLIC_YES_RASTER, SYMBOLIC_NO_RASTER);
    Add_Connected_Text_to_Button_of_PS(automatic, "auto");
    if (web) {
        // Sharing CODE_KC90 with the "auto" box does no harm: the loop's branch looks only at the
        // state of "auto", so a click here sets the same activity again and, with "auto" on, the
        // same automatic value.
        const int w = Add_Logical_Button_to_PS(x + 260, yk + 2, 1, CODE_KC90, &local.web_reinforcement, 0, 0,
                                               SYMBOLIC_YES_RASTER, SYMBOLIC_NO_RASTER);
        Add_Connected_Text_to_Button_of_PS(w, T("STEGVERSTÄRKUNG").c_str());
    }

    const int cancel = Add_Single_Button_to_PS(r.x1 + 10, r.y2 - 40, 1, CODE_SUPPORT_CANCEL, nullptr, SYMBOLIC_BREAK_RASTER, 0);
    // "Löschen" beside the cancel button, "Hilfe" in the middle but clear
    // of it on a narrow sheet.
    const std::string erase = T("Löschen");
    const int erase_end = r.x1 + 90 + Prop_Sheet_Text_Width(erase, 0x1000) + 16;
    // The middle position gives way when the erase button reaches too far. On a frame from 0 to
    // 400 the middle gives 160; an erase text of 60 pixels ends its button at 90 + 60 + 16 = 166,
    // so the help button moves to 182.
    Add_Help_to_PS(std::max((r.x1 + r.x2) / 2 - 40, erase_end + 16), r.y2 - 40, 1, 0, "Hilfe",
                   variant == VARIANT_REINFORCED_BEAM ? "LAG_200" : "LAG_172");
    Add_Single_Button_to_PS(r.x1 + 90, r.y2 - 40, mode == 0 ? 1 : -1, CODE_DELETE, erase.c_str(), nullptr, 0);
    Add_Single_Button_to_PS(r.x2 - 80, r.y2 - 40, 1, CODE_SUPPORT_OK, nullptr, SYMBOLIC_OK_RASTER, 0);
    Activate_Prop_Sheet();
    Move_Mouse_Cursor_to_Button_of_PS(cancel);

    int result = 0;
    // Runs until cancel, an accepted OK or a confirmed deletion. Other codes, among them those of
    // the number inputs, fall through to the next round because their values are already in the
    // variables behind the controls.
    for (;;) {
        const int code = Edit_Prop_Sheet();
        if (code == CODE_DISPLACEMENT || code == CODE_ROTATION) {
            const std::size_t k = code == CODE_DISPLACEMENT ? 0 : 1;
            // Brings the row's other controls in line with the new fixity: the spring input is
            // active only for a spring, the part boxes for anything but a free support.
            Change_Activity_PS(spring_items[k], *rows[k].fixity == FIXITY_SPRING ? 1 : -1);
            if (parts)
                for (int item : part_items[k]) Change_Activity_PS(item, *rows[k].fixity != FIXITY_NONE ? 1 : -1);
        } else if (code == CODE_HINGE) {
            Change_Activity_PS(degree, local.hinge ? 1 : -1);
        } else if (code == CODE_KC90) {
            // Ticking "auto" brings the code's value back into the field. Unticking leaves the
            // number standing, so the user starts from the automatic value and takes it over on OK
            // even without changing it.
            if (local.kc90_auto) shown_kc90 = automatic_kc90;
            Change_Activity_PS(kc90, local.kc90_auto ? -1 : 1);
        } else if (code == CODE_DELETE && mode == 0) {
            Init_Message();
            Set_Message_Symbol(2, 0, 0, 0);
            Fill_Message(T("       Das ausgewählte "));
            Fill_Message(T("       Auflager soll   "));
            Fill_Message(T("       gelöscht werden?"));
            if (Answer_is_Yes(0)) {
                result = -1;
                break;
            }
        } else if (code == CODE_SUPPORT_CANCEL) {
            result = 0;
            break;
        } else if (code == CODE_SUPPORT_OK) {
            // Must come before the range check, so that the check sees the number just typed and
            // not the one the copy held before.
            if (!local.kc90_auto) local.kc90 = shown_kc90;
            // A negative spring is an input error: the sheet stays open.
            const std::string wrong = Support_Input_Out_Of_Range(local);
            if (!wrong.empty()) {
                PrintMessage("%s", T("unzulässige Werte:\n" + wrong).c_str());
                continue;
            }
            result = 1;
            break;
        }
    }
    // Has to run before the sheet is undefined, since it asks the platform how far the open sheet
    // was moved. It runs for every way out of the loop, so the place is remembered after a cancel
    // as well.
    Remember_Sheet_Place(Place());
    Undefine_Prop_Sheet();
    // Cancel and deletion end here with the element unchanged.
    if (result != 1) return result;
    // OK without a change of the user's leaves the support as it was.
    if (Prop_Sheet_Input_Count() == inputs_at_open) return 0;

    // The corrections apply to what the user changed and what follows from
    // it; a value the user left keeps what it held.
    const TimberElement entered = local;
    // Works on the copy after its state was saved in "entered". Three versions are now at hand:
    // the stored element, what the user entered and the corrected copy.
    Apply_Support_Corrections(local, variant);
    // Writes the corrected value when the user's entry differs from the stored one, or when
    // "follows" says that the field depends on another changed one. Otherwise the stored value
    // stays, even if the corrections would have altered it. The comparison needs the target's old
    // value, so each field may be taken only once.
    auto take = [](auto& target, const auto& given, const auto& corrected, bool follows) {
        if (follows || !(given == target)) target = corrected;
    };
    // Has to be worked out before the next line overwrites element.fixity; afterwards the
    // comparison would no longer show the user's change.
    const bool fixity_changed = entered.fixity != element.fixity;
    take(element.fixity, entered.fixity, local.fixity, false);
    // The array is compared as a whole, so a change of one spring takes over the corrected values
    // of both.
    take(element.springs, entered.springs, local.springs, false);
    // The part choices follow the fixity. If the displacement goes from 1 to 3 and no box is
    // touched, fixity_changed is true and both lists still take the corrected choice, the one for
    // the rotation included.
    take(element.translation_on, entered.translation_on, local.translation_on, fixity_changed);
    take(element.rotation_on, entered.rotation_on, local.rotation_on, fixity_changed);
    take(element.hinge, entered.hinge, local.hinge, false);
    take(element.hinge_degree, entered.hinge_degree, local.hinge_degree, entered.hinge != element.hinge);
    take(element.support_width, entered.support_width, local.support_width, false);
    // Saved before the flag itself is written, for the same reason as fixity_changed.
    const bool auto_changed = entered.kc90_auto != element.kc90_auto;
    take(element.kc90_auto, entered.kc90_auto, local.kc90_auto, false);
    // Switching "auto" on or off takes over the copy's k_c,90 even if its number equals the stored
    // one, so that flag and value are written together.
    take(element.kc90, entered.kc90, local.kc90, auto_changed);
    take(element.web_reinforcement, entered.web_reinforcement, local.web_reinforcement, false);
    // In other modes the caller has to renumber and request the recalculation itself, for instance
    // once after several supports. Here the bars are renumbered first, so that the redraw
    // requested next meets the new numbers.
    if (mode == 0) {
        Renumber_Bars();
        Mark_Changed(RECALC_SYSTEM_GRAPHICS);
    }
    return 1;
}
