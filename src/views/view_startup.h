#pragma once
// Start-up of the result view classes: gives every concrete view class its
// prototype in the class registry (in the order of the class table) and
// counts the view model in as a user of the TOOLERR and PVWERR facilities.
// Call it once at start-up after Register_Geometry_Classes (it calls that
// itself); a second call does nothing.

void Register_View_Classes();
