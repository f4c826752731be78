#pragma once
// Norm dispatch and the design-model queries: which code module answers a
// design question, span lengths, which result kinds exist for the component,
// the output control file of variant and code, and the register of the
// connection messages of the bars.

#include <array>
#include <string>
#include <vector>

#include "model/bars.h"

// ---- connection messages of the bars
inline constexpr int CONN_MESSAGE_CAPACITY = 500;
inline constexpr int CONN_A1_TOO_SMALL = 22;
inline constexpr int CONN_A2_TOO_SMALL = 23;
inline constexpr int CONN_A3T_TOO_SMALL = 110;
inline constexpr int CONN_WEB_TOO_NARROW = 124;

struct ConnMessageEntry {
    int code = 0, key = 0, location = 0, component = 0;
    bool operator==(const ConnMessageEntry&) const = default;
};
struct ConnMessageRegister {
    std::vector<ConnMessageEntry> entries;  // at most CONN_MESSAGE_CAPACITY
    bool refused = false;                   // an entry was refused since the last clear
};
ConnMessageRegister& Conn_Message_Register();
void Clear_Conn_Message_Register();
// Adds the entry unless an equal one exists; a full register takes no more.
void Find_Or_Add_Key_Entry(int code, int key, int location, int component);

// ---- the code modules of the design checks
// One code's entries: bearing values, connections, the norm factors (the
// stiffness γM and the steel parts' factors, `NORM_FACTOR_*`) and element
// lengths.
struct NormModule {
    void (*bearing_values)(const void* bar_data, int index, std::array<double, 8>& out) = nullptr;
    void (*bar_connections)(TimberElement& element, double x, int* out, int* out2) = nullptr;
    double (*norm_factor)(int slot) = nullptr;
    void (*init_norm_factors)() = nullptr;
    // Lengths (m) of the element of a result point and of its linked element;
    // false for an unknown point. linked < 0: no linked element.
    bool (*result_element_lengths)(int point, double& length, double& linked) = nullptr;
};
// The entries of DIN EN 1995-1-1 and of DIN 1052; the code in force answers.
// Filled by checks at start-up (`Install_Steel_Part_Checks`,
// `Install_Norm_Dispatch_Entries` with `Install_Bar_Connection_Dispatch`, and
// `Install_Bearing_Dispatch`, from `Install_Design_Check_Hooks`): the entries
// are the checks', and model cannot link checks.
struct NormDispatch {
    NormModule ec5;
    NormModule din1052;
};
NormDispatch& Norm_Dispatch();
void Reset_Norm_Dispatch();

void Nchw_Dispatch_Bearing_Values(const void* bar_data, int index, std::array<double, 8>& out);
void Nchw_Dispatch_Bar_Connections(TimberElement& element, double x, int* out, int* out2);
// The factor slots of the design code's module that `Nchw_Get_Norm_Factor`
// reads: the γM by which the solver divides every stiffness of timber and of
// the connections (and so every deflection it gives is too small by it), the
// steel parts' factor (a fraction; percent in the steel section), the modulus
// of steel (kN/m²), and γM of the steel parts in fire and cold.
inline constexpr int NORM_FACTOR_STIFFNESS_GAMMA_M = 1, NORM_FACTOR_STEEL_FRACTION = 2, NORM_FACTOR_STEEL_MODULUS = 3,
                     NORM_FACTOR_STEEL_GAMMA_M_FIRE = 4, NORM_FACTOR_STEEL_GAMMA_M = 5;
double Nchw_Get_Norm_Factor(int slot);
// γM of the stiffness values given to the solver (slot
// `NORM_FACTOR_STIFFNESS_GAMMA_M`; a factor of 0 or one not finite counts
// as 1). The one place it is formed: the solver's section, spring and load
// definitions divide by it, the deflections are multiplied back by it.
double Stiffness_Partial_Factor();
// The factor from the solver's deflection (m, under design stiffness E/γM)
// to the deflection printed and checked in mm: 1000 / `Stiffness_Partial_Factor`.
double Deflection_Display_Factor();
double Get_Limited_Length_By_Norm(int point, double x_mm);

// ---- spans
double Get_Span_Length(const BeamBar* bar, int* free_end);
double Sum_Span_Lengths();

// ---- design model
// Height of the component: variant 0 the section height (cm); variant 1 the
// overall height of the built-up section (cm); variant 2 by floor kind: -1
// and 2 the section height (cm), 0 the total thickness of the floor's CLT
// product (mm, as the product keeps it), any other kind 0.
double Get_Component_Height();

// ---- result availability
struct ResultAvailability {
    int vibration = 0;
    int reserved = 0;
    int deflection_1 = 0, deflection_2 = 0, deflection_3 = 0;
    int fire = 0;
    int uls = 0;
    int right_steel = 0, left_steel = 0, right_timber = 0, left_timber = 0;
    int built_up = 0, built_up_class_b = 0, built_up_class_a = 0;
    int right_present = 0, left_present = 0;
};
ResultAvailability& Result_Availability();

int Is_Result_Available(int kind);
int Get_Result_Availability_Flags();
void Update_Result_Availability();
int Get_Bar_Result_Flags(const BeamBar* bar);

std::string Get_Output_Control_File_Name();

// ---- data types of the load-combination library's check records
struct TypeOps;
// The component's check-list and check data types (the application set-up
// registers them); while unset the library's own types stand in.
struct ComponentCheckTypes {
    const TypeOps* check_list = nullptr;
    const TypeOps* check = nullptr;
    // Data getter of generation rules (the checks library registers it);
    // while unset the library's own lookup stands in.
    const TypeOps* (*rule_data)(int kind) = nullptr;
};
ComponentCheckTypes& Component_Check_Types();
const TypeOps* Get_Check_Set_Data_Type(int kind);
const TypeOps* Get_Check_Data_Type(int kind);
const TypeOps* Get_Lkom_Gen_Data_Type(int kind);
// Hands the three getters to the load-combination library.
void Install_Check_Data_Types();
