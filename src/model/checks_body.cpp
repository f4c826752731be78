#include "model/checks_body.h"

ChecksBodyHooks& Checks_Body_Hooks() {
    static ChecksBodyHooks hooks;
    return hooks;
}

