#pragma once
// Values that follow from the fastener page's choices: the joint stiffness
// of the joint between the main beam and each reinforcement with the
// rotational stiffness of its rows, and for built-up sections the number of
// fasteners along the marked bars with their end distances.

// Rotational stiffness (N·mm) of n rows at the spacing a (mm), each row of
// joint stiffness s (N/mm): s times twice the squared distances of the rows
// from their centre; 0 for fewer than two rows.
double Calc_Rotational_Stiffness(double s, int n, double a);

// Joint stiffness of one joint: Kser of one fastener times the rows, halved
// for nails and screws driven alternately.
double Calc_Joint_Stiffness(double kser, int n, int kind, int side);

// Fastener count along the marked bars of length_mm at the spacing a1_mm,
// a whole number, with equal end distances that close the length.
struct FastenerCount {
    int count = 0;
    double first = 0, last = 0;  // mm
};
FastenerCount Calc_Built_Up_Fastener_Count(double length_mm, double a1_mm);

// Derives the values above on the segment sheet's working copy: the
// current fastener kind, the stiffnesses of both joints (with a
// reinforcement), and for built-up sections the count and end distances.
void Calc_Fastener_Page_Values();
