#pragma once
// State of the application shell: staleness and redraw bits, relayout
// request, window limits, the environment's folders.

#include <string>
#include <vector>

#include "model/load_editing.h"  // RECALC_RESULTS, RECALC_SYSTEM_GRAPHICS

// Longest folder value the environment may give.
inline constexpr std::size_t ENV_FOLDER_MAX = 287;

// The DATA folder, the private data path, the TEMP folder and the EXEC
// folder, in this order; filled once by Check_Environment.
struct EnvFolders {
    std::string data, private_data, temp, exec;
};

struct AppState {
    int Recalc_State = RECALC_RESULTS | RECALC_SYSTEM_GRAPHICS;
    int Relayout_Flag = 0;
    int Redraw_Mask = 0;
    int Min_Window_Width = 700;
    int Min_Window_Height = 480;
    int Max_Window_Width = -1;
    int Max_Window_Height = -1;
    EnvFolders Env_Folders;
    // Colour variables shared by graphics and sheets.
    int Colour_Paper = 2, Colour_Light_Grey = 4, Colour_Light_Grey_2 = 4;
    int Colour_Dark_Red = 0, Colour_Cyan = 0, Colour_Green = 0, Colour_Black = 0;
    // Set by a save through the save button; the button bar reads it.
    int Data_Modified = 0;
};
AppState& App_State();
void Reset_App_State();
