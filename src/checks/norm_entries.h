#pragma once
// The entries of the model's design-code dispatch that the design checks
// answer for both codes: the bar-connection step and the lengths of the
// bars at a support point of the code's result buffer.

// Lengths [m] of the bar the code's result buffer assigns to support point
// `point` and of the bar before it (linked < 0 when there is none); false
// for a point outside the buffer.
bool EC5_Result_Element_Lengths(int point, double& length, double& linked);
bool Din1052_Result_Element_Lengths(int point, double& length, double& linked);

// Fills the entries above and the bar-connection step of both codes.
void Install_Norm_Dispatch_Entries();
