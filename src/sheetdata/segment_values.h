#pragma once
// The segment sheet's working copy of a bar's timber data: the main beam,
// both reinforcements, the fastener with all its options, the spacings and
// the bar's check options, in the units and list positions the sheet shows
// (lengths of sections in mm, spacings and distances in mm). The sheet and
// its pictures edit this copy; it reaches the bars only when stored.
// Support and hinge data, the connection results and the computed layout
// are not part of it.

#include <array>
#include <vector>

#include "model/timber_element.h"

inline constexpr std::size_t FREE_POSITION_CAPACITY = 1000;

struct SegmentSheetValues {
    // Every element-backed field, as the element holds it; the fields below
    // in working units take the place of their element counterparts.
    TimberElement element;
    double main_height = 0;             // mm
    double left_h = 0, left_b = 0;      // mm
    double right_h = 0, right_b = 0;    // mm
    std::array<double, 5> distances{};  // a1, two further spacings, first and last distance, mm
    double count = 0, second_count = 0;
    // Not in the element: the fastener's list position and the kind it
    // stands for, and the positions of the arrangement "Frei" (m from the
    // bar's start).
    int list_position = 0;
    int current_kind = 0;
    std::vector<double> free_positions = std::vector<double>(FREE_POSITION_CAPACITY, 0.0);
    // Message code of the last spacing check.
    int connection_message = 0;
    // The governing minimum spacings of the last spacing check (mm, 0 before
    // any): a1,min of built-up sections and a2,min. The fastener page takes
    // them for a1 and the row spacing a while their boxes are cleared.
    double minimum_a1 = 0, minimum_a2 = 0;
    // The kind as loaded and the choice it was shown with; a kind the list
    // cannot show is stored again as long as that choice stays.
    int loaded_kind = 0;
    int loaded_position = 0;
    std::array<int, 2> loaded_sub_choice{};
    bool loaded_kind_unshowable = false;
    // Derived on the fastener page: joint and rotational stiffness of the
    // left and right joint (N/mm, N·mm), and for built-up sections the count
    // and end distances (mm) along the marked bars.
    std::array<double, 2> joint_stiffness{};
    std::array<double, 2> rotational_stiffness{};
    double built_up_count = 0, built_up_first = 0, built_up_last = 0;
    // Length of the marked bars (m), set by the segment sheet.
    double marked_length = 0;
};

SegmentSheetValues& Segment_Sheet_Values();
void Reset_Segment_Sheet_Values();

// The two sub-choices of the fastener list (screw class and special-nail
// class with head form) as the element holds them.
int& Fastener_Sub_Choice(TimberElement& element, int which);

// Fills the working copy from an element; returns the bar's section kind.
int Load_Segment_Sheet_Values(const TimberElement& element);
// Writes the working copy into an element; the spacings and positions only
// with `with_spacings`. Returns the bar's section kind.
int Store_Segment_Sheet_Values(TimberElement& element, int with_spacings);

// The fastener kind of a list position with its two sub-choices, or -1 for
// a combination that does not exist (by Component_Variant; one position by
// the reinforcement kinds of the working copy).
int Map_Fastener_List_Position(int position, int sub_a, int sub_b);
// The kind the working copy's fastener choice stands for: the mapped kind,
// or the kind as loaded while a choice that cannot show it stays unchanged.
int Current_Fastener_Kind();
// The list position at which a kind is shown.
int Fastener_List_Position_Of(int kind);

// The bar's element after OK from three states of it: as it was before the
// sheet opened, as the sheet's rules alone make it (every page's rules
// applied to the unedited copy, stored as OK stores it) and as the sheet
// stores it after the user's edits. A value the edits left as the rules
// alone make it keeps what the bar held; only what the user changed, and
// what the rules derive from that change, goes into the bar.
TimberElement Merge_Segment_Edit(const TimberElement& before, const TimberElement& unedited,
                                 const TimberElement& edited);
