#include "nad/nad_ec5.h"

NadEC5Params* Design_EC5_Nad_Params = nullptr;

void Nad_Init_EC5_Block(NadEC5Params* block) {
    if (block) *block = NadEC5Params{};
}

void Nad_Set_EC5_Code(NadEC5Params* block, int code) {
    if (block) block->code = code;
}
