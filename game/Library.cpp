// The game library's version, answered to the host.
extern "C" const char* petsalon_version() { return "0.1"; }
