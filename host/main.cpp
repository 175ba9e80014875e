// The desktop program: runs the game in a window on Linux.
#include <cstdio>

extern "C" const char* petsalon_version();

int main() {
    std::printf("petsalon-desktop %s\n", petsalon_version());
    return 0;
}
