// Fills the hook tables through which the result part of the print list
// (written by diagrams) reaches this library's writers; the application
// calls it once at start-up.

#include "report/install.h"

#include "report/result_part.h"

void Install_Report_Hooks() {
    Install_Result_Part_Hooks();
}
