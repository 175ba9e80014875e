// Leak checking in the gl and e2e programs (under AddressSanitizer):
// - LeakSanitizer's default options: the suppressions file tests/lsan.supp, which names what the
//   GL driver keeps allocated at exit. Options in LSAN_OPTIONS come after these (a suppressions
//   file given there replaces this one). A program built without a sanitizer never calls it.
// - After the last test the autorelease pool is drained: in the game every frame drains it, but a
//   test that makes objects without stepping a frame leaves them there, and at exit they would
//   be reported as leaks.
#include <gtest/gtest.h>

#include "engine/base/Ref.h"

extern "C" __attribute__((used, visibility("default"))) const char* __lsan_default_options() {
    // intercept_tls_get_addr=0: LeakSanitizer's own record of the main thread's dynamic TLS
    // blocks goes wrong for one of the driver's modules (a block "at 0x2026-0x1800003128"), and
    // its scan of that block crashes the scan ("Tracer caught signal 11"); without the record
    // the blocks of dlopen'ed modules are not scanned, which only the driver's own allocations,
    // already suppressed, could miss.
    return "print_suppressions=0:intercept_tls_get_addr=0:suppressions=" PETSALON_LSAN_SUPPRESSIONS;
}

namespace {

class DrainTheAutoreleasePool : public ::testing::Environment {
public:
    void TearDown() override {
        // Releasing an object may autorelease others: drain until the pool stays empty.
        for (int round = 0; round < 8 && engine::AutoreleasePool::size() > 0; ++round) engine::AutoreleasePool::drain();
    }
};

::testing::Environment* const s_drain = ::testing::AddGlobalTestEnvironment(new DrainTheAutoreleasePool);

}  // namespace
