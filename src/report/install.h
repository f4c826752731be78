#pragma once
// Fills the hook tables through which the result part of the print list
// (written by diagrams) reaches this library's writers; the application
// calls it once at start-up.
void Install_Report_Hooks();
