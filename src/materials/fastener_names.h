#pragma once
// What the fastener sheet and the print list show of a fastener: the name of
// a kind, the approval suffix of a screw or nail system, its picture, the
// selection lists of families, diameters and lengths, the conversion between
// a position in the family list (with the class of wood screws and special
// nails) and the kind, and two vocabularies describing screws.
//
// Texts are in code page 850 unless a name says otherwise. Names and
// vocabulary texts stay valid for the life of the process; a list returned by
// a list builder stays valid until the next call of the same builder.

#include <functional>
#include <span>
#include <vector>

#include "materials/fastener_catalogue.h"

// One entry of a selection list: a colour index of the palette and its text.
struct ChoiceItem {
    int colour = 0;
    const char* text = nullptr;
};

// Answer of Map_Fastener_List_Index for a position or class that names no
// fastener kind; Get_Fastener_Kind_Name gives "nicht definiert" for it.
inline constexpr FastenerKind kFastenerKindInvalid = -3;

// Family codes of the family list, 0..19.
inline constexpr int kFastenerFamilyCount = 20;

// Family-list mask bits.
inline constexpr int kFastenerFamilyDowelType = 0x01;     // nail .. special nail
inline constexpr int kFastenerFamilyDowelBolt = 0x02;     // dowel, bolt
inline constexpr int kFastenerFamilyDoubleSided = 0x04;   // A1, C1, C5, C10
inline constexpr int kFastenerFamilySingleSided = 0x08;   // B1, C2, C11
inline constexpr int kFastenerFamilyGlued = 0x10;
inline constexpr int kFastenerFamilyNone = 0x20;

// The name of a kind: the plain form (list_form 0) or the form of the family
// list; "nicht definiert" for any code outside -2..46.
const char* Get_Fastener_Kind_Name(FastenerKind kind, int list_form);
// The same names in code page 1252.
const char* Get_Fastener_Kind_Name_Cp1252(FastenerKind kind, int list_form);

// The approval suffix printed after the design method of a connection
// (", ETA-12/0114" ...), by the design code in force; "" for kinds without.
const char* Get_Fastener_Approval_Text(FastenerKind kind);

// The picture file of a kind ("Nagel.bmp" ...), or null for the kinds
// without a picture (staples, no connection, glued, user-defined screws).
const char* Get_Fastener_Picture_File(FastenerKind kind);
// (Drawn into a view area by sheetdata `Draw_Fastener_Picture`.)

// The family list: the families whose mask bit is set, in the order of the
// family table, each item in `colour`. codes_out receives the family code of
// each item.
std::span<const ChoiceItem> Get_Fastener_Family_List(int mask, int colour,
                                                     std::vector<FastenerFamily>& codes_out);
// The kind chosen at `position` of a family list whose codes are `codes`,
// with the class indices of wood screws and special nails. The glued family
// gives -1; an invalid position, family or class gives kFastenerKindInvalid.
FastenerKind Map_Fastener_List_Index(int position, int number_index, int letter_index,
                                     std::span<const FastenerFamily> codes);
// The family of a kind, -1 for kinds outside the family list; for wood
// screws and special nails also the class indices (each out-pointer is
// written only when it is non-null).
FastenerFamily Get_Fastener_List_Position(FastenerKind kind, int* number_index_out,
                                          int* letter_index_out);

// One item "%3.0lf mm" per length of entry `entry`; an empty list for kinds
// and entries without lengths (the stored list then stays as it was).
std::span<const ChoiceItem> Get_Fastener_Length_List(FastenerKind kind, int entry, int colour);
// One item "%6.2lf mm" per catalogue entry of the kind (connectors show dc,
// dowels and bolts the built-in diameters). The second list is independent
// of the first, so a sheet can show two diameter choices at once.
std::span<const ChoiceItem> Get_Fastener_Diameter_List(FastenerKind kind, int colour);
std::span<const ChoiceItem> Get_Fastener_Diameter_List2(FastenerKind kind, int colour);

// Screw-description vocabularies, each set built once on first use.
void Build_Screw_Lists_1();
void Build_Screw_Lists_2();
std::span<const ChoiceItem> Get_Screw_Head_List_1();
std::span<const ChoiceItem> Get_Screw_Thread_List_1();
std::span<const ChoiceItem> Get_Screw_Tip_List_1();
std::span<const ChoiceItem> Get_Screw_Diameter_List_1();
std::span<const ChoiceItem> Get_Screw_Head_List_2();
std::span<const ChoiceItem> Get_Screw_Thread_List_2();
std::span<const ChoiceItem> Get_Screw_Tip_List_2();
std::span<const ChoiceItem> Get_Screw_Diameter_List_2();
// Text i of a list, null outside the list.
const char* Get_Screw_Head_Name_1(int i);
const char* Get_Screw_Thread_Name_1(int i);
const char* Get_Screw_Tip_Name_1(int i);
const char* Get_Screw_Head_Name_2(int i);
const char* Get_Screw_Thread_Name_2(int i);
const char* Get_Screw_Tip_Name_2(int i);

// Head diameter (mm) of set-1 head form `head` for a nominal diameter d
// within 0.1 of 3.0 or 3.5 mm; -1.0 for head forms without a value, -20.0
// when d is near neither, -10.0 for a head form outside 0..10.
double Get_Small_Screw_Head_Diameter(int head, double d);

// One row of a value list: three words, the third being the row's value.
struct ValueListRow {
    int word1 = 0;
    int word2 = 0;
    int value = 0;
};
// (A list choice of a view area by sheetdata `Add_Value_List_Choice`.)

// Thickness (mm) of entry i of the board list "10 mm" .. "25 mm" and of the
// list "S 40 mm", "S 60 mm", "Q 40 mm"; 0 for any other i.
double Get_Board_Thickness(int i);
double Get_SQ_Thickness(int i);
