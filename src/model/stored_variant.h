#pragma once
// The variant word of "globale Daten" as the file holds it (0, 1, 2: the
// applications 171, 172, 173), before the run's application number replaces
// it; -1 when the file holds none that counts (no format version, a version
// up to 10, or a value outside 0 to 2). The reader hands it to this hook as
// soon as it is read, before anything else of the file: the program's start
// refuses a component of another application there.

using StoredVariantHook = void (*)(int stored_variant);
StoredVariantHook& Stored_Variant_Hook();
