#pragma once
// The model of a new component of the current variant: one span of 5.0 m on
// two rigid supports, no actions, the variant's default check set (from its
// check-settings file when present), default view and scales. The program
// folder's templates are this model written by the input-file writer.

#include <string>

inline constexpr double NEW_COMPONENT_SPAN = 5.0;  // m
// The room width of a new floor for its vibration check, that of the
// example floor: the sheet's lower limit of 20 mm is no room.
inline constexpr double NEW_FLOOR_ROOM_WIDTH = 4000.0;  // mm

// Builds the model; the application set-up must have run.
void Make_New_Component_Model();
// Set-up, model and writer: the template's bytes into `path`; 0 on success.
int Write_New_Component_Template(const std::string& path);
// The current model through the writer, read back, calculated as a save
// does and written again until the bytes stay; then into `path` atomically.
// 0 on success.
int Write_Settled_Component(const std::string& path);
