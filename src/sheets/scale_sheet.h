#pragma once
// The sheet "Skalierungen": one slider per drawing scale factor (section
// depths, point loads, line loads, forces, limit lines), each kept within its
// range.

struct ScaleSettings;

// 1 when confirmed (the record holds the factors, both areas are redrawn),
// 0 when cancelled (the record is unchanged).
int Edit_Scale_Settings(ScaleSettings& record);
