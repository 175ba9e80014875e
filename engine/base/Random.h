// The POSIX 48-bit generator (lrand48 family) with a readable state, so tests can seed and
// replay it, plus a separate shared engine (random01) for particles and pen sizes, which
// never shifts the game's lrand48 sequence. GL thread only.
#pragma once

#include <cstdint>

namespace engine {

class Rand48 {
public:
    void seed(long seedValue);
    long next31();     // lrand48: the top 31 bits
    double nextUnit();  // drand48: state / 2^48
    uint64_t state() const { return m_state; }
    void setState(uint64_t s) { m_state = s & 0xFFFFFFFFFFFFULL; }

private:
    void advance();
    uint64_t m_state = 0x1234ABCD330EULL;
};

Rand48& rand48();
void srand48(long seedValue);
long lrand48();
double drand48();

// Shared random engine in [0, 1).
double random01();
void seedRandom01(uint64_t seedValue);

// Puts both generators back to the state a new process starts with (the test harness's reset).
void resetRandomState();

}  // namespace engine
