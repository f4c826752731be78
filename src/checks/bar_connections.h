#pragma once
// The connections of a bar: from the bar's fastener data and the component
// settings the connection step forms the input of every joint the bar has
// (each lateral reinforcement to the main beam, or the one or two joints
// between the parts of a built-up section), designs it and keeps input,
// result, message code and hole values in the bar's element. One twin per
// design code; they differ only where noted.

struct TimberElement;
struct ConnectionSlot;

// Designs the bar's connections with the force-to-grain angle `angle` [°]
// for both members of a reinforcement joint. planes_1 and planes_2 (may be
// null) receive the shear planes of the joints of a built-up section.
// Beam with reinforcements: 0 without either reinforcement, else 1.
// Built-up section: 0 for section kind 0, the message code of joint 1 when
// it fails (joint 2 is then not designed), else 1. Other variants: 1.
int Nchw1052_Calc_Bar_Connections(TimberElement& element, double angle, int* planes_1, int* planes_2);
int NchwEC5_Calc_Bar_Connections(TimberElement& element, double angle, int* planes_1, int* planes_2);

// The twin of the active design code (Design_Norm).
int Calc_Bar_Connections(TimberElement& element, double angle, int* planes_1, int* planes_2);

// The reinforcement joint of one side (0 left, 2 right) at `angle` [°],
// formed and designed as the active code's twin does, into `slot` instead of
// the element's own. 0 when the side has no reinforcement.
int Design_Bar_Reinforcement_Joint(const TimberElement& element, int side, double angle, ConnectionSlot& slot);

// Hands both twins to the model's design-code dispatch.
void Install_Bar_Connection_Dispatch();
