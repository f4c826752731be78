#pragma once
// The material block of the input part: the main beam's timber with its
// strengths (reinforced beams), and the lines of one part of a built-up
// section inside its caller's table. Strengths are held in kN/m² and printed
// in N/mm².

class KavStream;

// The factor of f_m,k for edgewise bending of glulam under the German
// annex's NCI (1.2), else 1.0.
double Nci_Bending_Factor(int part);
// The cracking factor k_cr of part 0 as its shear check takes it.
double Cracking_Factor();

void Dru_Print_Beam_Material(KavStream* stream);
void Dru_Print_Part_Material(KavStream* stream, int part);
// Floors by their kind: the CLT product with its layers and the table of
// layer strengths, the board-stacked floor, or the joists with the sheathing.
void Dru_Print_Floor_Material(KavStream* stream);
