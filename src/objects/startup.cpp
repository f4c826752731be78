// Start-up registration of the object framework: run once, explicitly, at the
// start of the program (and by tests), before any class lookup.

#include "objects/startup.h"

#include <cstddef>

#include "objects/errors.h"
#include "objects/hash.h"
#include "objects/parr.h"
#include "objects/pool.h"
#include "objects/shared.h"
#include "objects/tree.h"

void Register_Object_Classes() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    toolErrAcquire();
    std::size_t n = 0;
    const ClassTableEntry* rows = Class_Table(&n);
    for (std::size_t i = 0; i < n; ++i) {
        switch (rows[i].id) {
        case 18: registerClassPrototype(18, std::make_unique<HashBase>()); break;
        case 17: registerClassPrototype(17, std::make_unique<TreeBase>()); break;
        case 34: registerClassPrototype(34, std::make_unique<ThingObjIDHash>()); break;
        case 54: registerClassPrototype(54, std::make_unique<RefObjIDHash>()); break;
        case 15: registerClassPrototype(15, std::make_unique<PArrBase>()); break;
        case 33: registerClassPrototype(33, std::make_unique<ObjIDThingHash>()); break;
        case 53: registerClassPrototype(53, std::make_unique<ObjIDRefHash>()); break;
        default: registerClass(rows[i].id, rows[i].name); break;
        }
    }
    // The string maps' entry pool exists from start-up on.
    StrMap_Entry_Pool();
}
