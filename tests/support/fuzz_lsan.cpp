// Linked into every fuzz target and seed replay: the font configuration
// library keeps its caches for the life of the process, which the leak
// checker is told (the same suppression as tests/lsan.supp).
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
