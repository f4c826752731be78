#pragma once
// Page content of the concrete tools: grade rows choosing a concrete or
// reinforcing-steel grade from the catalogue, the parameter blocks of a
// user-defined grade (in place or on a sheet of its own behind a link), and
// the page of switched-off program notes. Each builder adds items to the
// target of the sheet text style and answers the height it used.

#include <array>

#include "concrete/concrete_grades.h"

// Non-null: the grade rows show a link to the free-definition sheet; null:
// the parameter block in place. The pointed-to variable receives the link's
// click.
void Set_Free_Definition_Mode(long* link);

int Concrete_Grade_Row(int view_area, int x, int y, ConcreteGrade& grade, const GradeChoiceList& list, int* index);
int Concrete_Grade_Row_Labelled(int view_area, int x, int y, ConcreteGrade& grade, const GradeChoiceList& list,
                                int* index);
int Concrete_Grade_Choice(int view_area, int x, int y, const GradeChoiceList& list, int* index);
int Steel_Grade_Choice(int view_area, int x, int y, const GradeChoiceList& list, int* index);
int Steel_Grade_Row(int view_area, int x, int y, ReinforcingSteelGrade& grade, const GradeChoiceList& list, int* index);
int Concrete_Parameter_Block(int view_area, int x, int y, ConcreteGrade& grade);
int Steel_Parameter_Block(int view_area, int x, int y, ReinforcingSteelGrade& grade);
int Edit_Free_Concrete(ConcreteGrade& grade);
int Edit_Free_Steel(ReinforcingSteelGrade& grade);
int Program_Notes_Page(int view_area, std::array<int, 4>& notes, int page_width);
void Reset_Grade_Pages();
