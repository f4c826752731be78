#pragma once
// Sample print-file parts written by the writers: used by the golden tests
// and by the viewer tests.
#include "printlist/kav_stream.h"

void Write_Sample_Text(KavStream* out);
void Write_Sample_Table(KavStream* out);
void Write_Sample_Graphic(KavStream* out);
