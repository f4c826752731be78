#pragma once
// Readers of the fastener data files in the private data path
// (CurOb_Privat_Datapath). One reader per file fills one table of
// Fastener_Tables. Every file has comment lines starting with '#', a version
// line, a count line and one line per entry (two for staples).
//
// Each reader returns 1 when its file has been read completely (now or
// earlier) and 0 when the file is missing, malformed or ends before its
// declared entries. A table then holds only the entries that were read
// completely (its count says how many) and carries a report that is written
// to the log once and can be asked for with Get_Fastener_Catalogue_Problem.
// A file with more than 30 entries, or a line with more than 30 lengths, is
// cut at that limit and reported the same way.

int Read_Nail_File();           // "ec5_nagel.dat"
int Read_Staple_File();         // "ec5_klammer.dat"
int Read_Screw_File();          // "ec5_schraube.dat"
int Read_Assy_Z_File();         // "ec5_assy_plus_vg_z.dat"
int Read_Assy_S_File();         // "ec5_assy_plus_vg_s.dat"
int Read_Spax_S_Vg_File();      // "ec5_spax_s_vg.dat"
int Read_Spax_S_Tg_File();      // "ec5_spax_s_tg.dat"
int Read_Spax_T_Tg_File();      // "ec5_spax_t_tg.dat"
int Read_Special_Nail_File();   // "ec5_sondernagel.dat"
int Read_Simpson_Cna_File();    // "ec5_simpson_cna.dat"
int Read_Simpson_Csa_File();    // "ec5_simpson_csa.dat"
int Read_Ring_Connector_File(); // "ec5_ringduebel_a1.dat"
int Read_Disc_C1_File();        // "ec5_schduebel_c1.dat"
int Read_Disc_C5_File();        // "ec5_schduebel_c5.dat"
int Read_Disc_C10_File();       // "ec5_schduebel_c10.dat"
int Read_Disc_B1_File();        // "ec5_schduebel_B1.dat"
int Read_Disc_C2_File();        // "ec5_schduebel_c2.dat"
int Read_Disc_C11_File();       // "ec5_schduebel_c11.dat"

// The start-up sequence of the application set-up: the nine dowel-type
// files, the built-in dowel and bolt lists, then the seven connector files.
// The two Simpson files are not read. The results are not needed by the
// caller: problems are reported per table.
void Read_Fastener_Files();
