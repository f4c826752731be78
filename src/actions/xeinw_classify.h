#pragma once
// Classification of the actions of the actions editor: the default
// load-duration class that follows from category and ψ type, and the
// reactions to a change of category, ψ type, automatic switch, fatigue flag
// or duration class of the current action.

#include "actions/xeinw.h"

// The default load-duration class of an action of category c and ψ type p
// (for timber: DIN EN 1995-1-1/NA, Table NA.1). The class of snow depends on
// the site option Snow_Above_1000m of the combination lists.
int Default_Duration_Class(int category, int psi_type);

// The load-duration class of an action as the calculation takes it and the
// action pane shows it: with the automatic flag its default class, else
// the class chosen.
int Effective_Duration_Class(const XEinw& e);

// Every action whose automatic-class flag is set gets its default class.
void Update_Auto_Duration_Classes();

// Reactions of the current action (XEinw_Actions.current) to its pane. Each
// returns 1 when the action changed, 0 when nothing happened (no current
// action, same value).
int Change_XEinw_Category(int category);
int Change_XEinw_Psi_Type(int psi_type);
int Change_XEinw_Auto_Duration(int on);
int Change_XEinw_Fatigue(int on);
int Change_XEinw_Duration(int duration);

// The ψ type that the next new action gets (the last one chosen).
extern int XEinw_Last_Psi_Type;

// The notes behind the pane's information buttons.
void Show_Fatigue_Note();
void Show_Duration_Note();
