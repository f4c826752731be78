#pragma once
// The floor-vibration verdict of the check view "Schwingnachweis": no curve
// but coloured text lines, first the frequency criterion, then the further
// criteria the check method requires (deflection under a point load, unit
// impulse velocity, heel impact, acceleration at resonance), last the
// overall verdict. Green for a met criterion, red for a failed one. Texts
// are code page 850 bytes with the screen font's symbols: 0xF2 greater or
// equal, 0xF3 less or equal, 0xFD superscript two, 0x88 the arrow between a
// comparison and its conclusion.

struct VibrationState {
    int Vibration_Detail_Drawn = 0;
};
VibrationState& Vibration_Diagram_State();

// Draw callbacks of the detailed (180 pixels) and the short (130) form.
void Draw_Vibration_Detailed(int x0, int y0, int x1, int y1);
void Draw_Vibration_Short(int x0, int y0, int x1, int y1);
// The short form's band height: 130, or 0 while the detailed form is part
// of the view (it holds the short form's lines).
int Vibration_Short_Size();
// The lines into the band; detail 1 draws every criterion line of the
// branch, 0 only those that decide the verdict. Answers 1 when the verdict
// was "met", 0 when "failed", -1 when no verdict was drawn.
int Draw_Frequency_Criterion(int x0, int y0, int x1, int y1, int detail);

// One criterion line each at (x + 20, y): y advances by 25; 1 when met.
int Draw_Stiffness_Criterion(int x, int* y);
int Draw_Unit_Impulse_Criterion(int x, int* y);
int Draw_Heel_Impact_Criterion(int x, int* y);
int Draw_Acceleration_Criterion(int x, int* y);
