#pragma once
// Start-up of the geometry classes: gives every concrete geometric class
// its prototype in the class registry. Runs after the object framework's
// own registration; a second call does nothing.

void Register_Geometry_Classes();
