#pragma once
#include <cstdint>
#include <random>

namespace game {

/// A seeded pseudo-random generator with the two draws the game's helpers use. Not thread-safe; cheap to
/// make (one Mersenne Twister state, 5 KB).
class Random {
public:
    /// Seeded from the system's entropy source.
    Random();
    explicit Random(uint32_t seed) : m_engine(seed) {}

    /// A whole number from minValue to maxExclusive - 1; minValue when the range is empty.
    int Next(int minValue, int maxExclusive);
    /// A number in [0, 1).
    double NextDouble();
    /// A number in [0, 1], both ends included.
    double NextDoubleInclusive();

    /// The generator every helper uses when it is given none: one per thread, seeded from the system.
    static Random& Shared();

private:
    std::mt19937 m_engine;
};

} // namespace game
