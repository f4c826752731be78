#pragma once
// Start-up registration of the object framework: run once, explicitly, at
// the start of the program (and by tests), before any class lookup.
//
// It counts the framework in as a user of TOOLERR (registering the facility),
// links the descriptors of all classes of the class table into
// Class_Desc_List in their fixed order, and gives the concrete collection
// classes and id maps their prototypes. Classes of other subsystems get their
// prototypes from those subsystems' own start-up functions
// (registerClassPrototype with their fixed id).

// Idempotent: a second call does nothing.
void Register_Object_Classes();
