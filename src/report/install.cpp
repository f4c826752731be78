#include "report/install.h"

#include "report/bearing_print.h"
#include "report/built_up.h"
#include "report/clt_point.h"
#include "report/fastener_description.h"
#include "report/floor.h"
#include "report/input_data.h"
#include "report/print_list.h"
#include "report/load_lines.h"
#include "report/materials.h"
#include "report/reinforced_beam.h"
#include "report/result_part.h"
#include "report/system_blocks.h"
#include "report/system_graphic.h"
#include "report/vibration.h"
#include "model/norm.h"

void Install_Report_Hooks() {
    InputPartHooks& in = Input_Part_Hooks();
    in.system_graphic = Dru_Print_System_Graphic;
    in.beam_material = Dru_Print_Beam_Material;
    in.part_material = Dru_Print_Part_Material;
    in.system_reinforced_beam = Dru_Print_System_Reinforced_Beam;
    Print_List_Hooks().bearing_pressure = Dru_Print_Bearing_Pressure_If_Enabled;
    in.system_floor = Dru_Print_System_Clt_Floor;
    in.floor_material = Dru_Print_Floor_Material;
    in.system_built_up_section = Dru_Print_System_Built_Up_Section;
    Print_List_Hooks().clt_point = Dru_Print_Clt_Point_Check;
    Print_List_Hooks().built_up_point = Dru_Print_Built_Up_Point_Check;
    // The joint's members and results as the connection design kept them in
    // the element; an undesigned joint shows its input alone.
    Reinforced_Beam_Hooks().fastener_description = [](KavStream* file, const char* text, const TimberElement& e,
                                                      int side) {
        FastenerDescriptionInput in;
        FastenerDescriptionResult result;
        double k_ser = 0;
        Fastener_Joint_Of(e, side, in, result, k_ser);
        Dru_Print_Fastener_Description(file, text, in, result, k_ser);
    };
    System_Block_Hooks().load_picture_lines = Dru_Print_Load_Picture_Lines;
    // The connection and section messages the checks of the last run
    // collected, in the order they were first reported.
    Print_List_Hooks().check_messages = [] {
        std::vector<CheckMessage> messages;
        for (const ConnMessageEntry& e : Conn_Message_Register().entries)
            messages.push_back(CheckMessage{e.code, e.key, e.location, e.component});
        return messages;
    };
    Install_Result_Part_Hooks();
}
