#pragma once
// The settings of the three result tables of the print list and their text
// block. The beam line table carries a line-table record; the support and
// fastener tables carry the empty record. The block is
//   "\n3\n" then per table its record as the kind writes it and "\n#\n";
// reading skips anything between a record and the next "#".
// Each operation creates the table of an index when it is missing; an index
// outside 0..2 gives 0.

#include <cstdio>

// Edits the record of a table; 1 when an edited record came back.
int Edit_Result_Table_Props(int index);
// One table's record and its block end; 1 on success.
int Write_Result_Table_State(std::FILE* stream, int index);
int Read_Result_Table_State(std::FILE* stream, int index);
// The whole block; 1 when every part was written or read.
int Write_Result_Tables_State(std::FILE* stream);
int Read_Result_Tables_State(std::FILE* stream);
