// Font configuration keeps its caches for the life of the process; the leak
// checker of sanitizer builds is told so. Without sanitizers this is unused.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
