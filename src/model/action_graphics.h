#pragma once
// The beam model's payloads of actions and load cases in the load model: small
// graphic records that tie an action or a load case to its pickable heading in
// the system graphic. Nothing of them goes into the file.

#include <string>

#include "loads/loadmodel.h"
#include "model/bars.h"

struct PickRect;

struct ActionGraphic : TypePayload {
    Einwirkung* action = nullptr;
    int user_word = 0;
    AreaHandle area = 0;
    PickRect* pick = nullptr;
    ActionGraphic();
    ~ActionGraphic() override;
    ActionGraphic(const ActionGraphic&) = delete;
    ActionGraphic& operator=(const ActionGraphic&) = delete;
};
struct LoadCaseGraphic : TypePayload {
    Lastfall* load_case = nullptr;
    int user_word = 0;
    int slot = -1;
    AreaHandle area = 0;
    PickRect* pick = nullptr;
    LoadCaseGraphic();
    ~LoadCaseGraphic() override;
    LoadCaseGraphic(const LoadCaseGraphic&) = delete;
    LoadCaseGraphic& operator=(const LoadCaseGraphic&) = delete;
};
struct GraphicCounts {
    int Action_Graphic_Count = 0;
    int Load_Case_Graphic_Count = 0;
};
GraphicCounts& Graphic_Counts();

extern const TypeOps Action_Graphic_Type;
extern const TypeOps Load_Case_Graphic_Type;
// Hands the beam model's four payload types to the load-case library.
void Install_Beam_Load_Types();

// The pick record slot of an action heading (the object is the ActionGraphic).
PickRect** Action_Graphic_Pick_Slot(void* record);

ActionGraphic* Get_Action_Graphic(const Einwirkung* action);
LoadCaseGraphic* Get_Load_Case_Graphic(const Lastfall* load_case);
int Copy_Picture_To_Load_Case(const Lastbild& picture, Lastfall& load_case);
void Release_Action_Graphics();
void Empty_Load_Model(LoadModel* model);
// Resets the calculation state of every load case of Einw_Action_List: span-wise
// load cases get their per-span auxiliary action anew.
void Reset_All_Load_Cases();
int Action_Type_Flag(const Einwirkung* action);
// The short label of the load case of a load picture.
std::string Format_Load_Case_Label(const Lastbild* picture);
// Palette slot of the paper colour under labels (the application sets it).
int& Label_Paper_Colour();
// Draws the label at the rotated point in font 2, black on paper.
void Draw_Load_Case_Label(int x, int y, const Lastbild* picture, int alignment);
// Screen box of the label centred on the point, turned by the rotation
// (degrees), widened by 4 pixels on every side; the point itself without a
// load case.
void Load_Case_Label_Box(int x, int y, const Lastbild* picture, int rotation, int* left, int* right, int* top,
                         int* bottom);
