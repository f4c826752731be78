#pragma once
// Fills the checks manager's hooks with the load-combination side's sorting
// of the editor lists and its collective, table and generation dialogs.
void Install_Nchw_Manager_Hooks();
