/*
 * Keeps two independent generators, a 48-bit linear congruential one and a 64-bit Mersenne
 * Twister, each a shared object without locking.
 */
#include "engine/base/Random.h"

#include <random>

namespace engine {

void Rand48::seed(long seedValue) {
    // Only the low 32 bits of the seed count; seed 1 gives state 0x1330E.
    m_state = ((static_cast<uint64_t>(static_cast<uint32_t>(seedValue)) << 16) | 0x330EULL);
}

void Rand48::advance() { m_state = (m_state * 0x5DEECE66DULL + 0xBULL) & 0xFFFFFFFFFFFFULL; }

long Rand48::next31() {
    advance();
    // Dropping 17 of 48 bits leaves 31, so the result is never negative.
    return static_cast<long>(m_state >> 17);
}

double Rand48::nextUnit() {
    advance();
    return static_cast<double>(m_state) / 281474976710656.0;
}

Rand48& rand48() {
    static Rand48 r;
    return r;
}

void srand48(long seedValue) { rand48().seed(seedValue); }
long lrand48() { return rand48().next31(); }
double drand48() { return rand48().nextUnit(); }

namespace {
constexpr uint64_t kRandom01Seed = 12345;
std::mt19937_64& sharedEngine() {
    static std::mt19937_64 e(kRandom01Seed);
    return e;
}
}  // namespace

double random01() {
    // Keeps 53 bits, as many as a double holds exactly, and divides by 2^53, so 1.0 is never
    // reached.
    return static_cast<double>(sharedEngine()() >> 11) * (1.0 / 9007199254740992.0);
}

void seedRandom01(uint64_t seedValue) { sharedEngine().seed(seedValue); }

void resetRandomState() {
    rand48() = Rand48();
    sharedEngine().seed(kRandom01Seed);
}

}  // namespace engine
