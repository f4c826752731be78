#pragma once
// Fills the checks manager's hooks with the load-combination side's sorting
// of the editor lists and the component's counts of actions and load cases.
void Install_Nchw_Manager_Hooks();
