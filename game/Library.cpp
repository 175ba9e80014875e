// The game library's version, answered to the host (exported: see petsalon.exports).
extern "C" __attribute__((visibility("default"))) const char* petsalon_version() { return "0.1"; }
