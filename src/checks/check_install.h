#pragma once
// Hands the design checks to the layers below them at start-up: the
// calculation driver's design-check hooks (runs, detail points, rows) and
// the check parameters the synchronisation reads.
void Install_Design_Check_Hooks();
