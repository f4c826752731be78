#pragma once
// The two small sheets of the fire and vibration page: "Brandschutzplatte"
// (the protection board of one side) and "Parameter für Estrichsorte" (the
// screed kind).

// Board kind 0 gypsum type F, 1 rock wool; thickness mm. Either button
// closes the sheet and stores kind, thickness and k2. Returns the button's
// code (8 OK, 9 cancel).
int Edit_Protection_Board_Sheet(int& kind, double& thickness_mm, double& k2);

// Screed kind 0 cement, 1 anhydrite, 2 mastic asphalt; either button closes
// it and sets the dead load per cm and the modulus of the kind chosen.
int Edit_Screed_Kind_Sheet(int& kind, double& weight_per_cm, double& modulus);
