#include "engine/core/Random.h"

namespace rc {

namespace {
// xoshiro256** seeded through splitmix64: small, fast and identical on every platform.
uint64_t state[4] = {0x9E3779B97F4A7C15ull, 0xBF58476D1CE4E5B9ull, 0x94D049BB133111EBull, 1};
uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

void Random::InitState(uint64_t seed) {
  for (auto& s : state) {
    seed += 0x9E3779B97F4A7C15ull;
    uint64_t z = seed;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    s = z ^ (z >> 31);
  }
}

uint64_t Random::Next() {
  uint64_t result = Rotl(state[1] * 5, 7) * 9;
  uint64_t t = state[1] << 17;
  state[2] ^= state[0];
  state[3] ^= state[1];
  state[1] ^= state[2];
  state[0] ^= state[3];
  state[2] ^= t;
  state[3] = Rotl(state[3], 45);
  return result;
}

float Random::Range(float a, float b) {
  // 24 random bits over 2^24 - 1 steps makes both ends reachable.
  float u = float(Next() >> 40) / float((1u << 24) - 1);
  float v = a + (b - a) * u;
  // Rounding can land a hair past an end (-2.3 + 3.0 * 1 > 0.7 in float): keep it inside.
  float lo = a < b ? a : b, hi = a < b ? b : a;
  return v < lo ? lo : (v > hi ? hi : v);
}

int Random::Range(int a, int b) {
  if (b <= a) return a;
  uint64_t span = uint64_t(int64_t(b) - int64_t(a));
  return int(int64_t(a) + int64_t(Next() % span));
}

}  // namespace rc
