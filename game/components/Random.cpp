/*
 * Turns raw Mersenne Twister output into ranged integers and fractions, with one lazily built
 * generator for each thread.
 */
#include "game/components/Random.h"

namespace game {

Random::Random() : m_engine(std::random_device{}()) {}

int Random::Next(int minValue, int maxExclusive)
{
    if (maxExclusive <= minValue) return minValue;
    // The distribution includes both ends, so Next(0, 3) draws from 0 to 2.
    return std::uniform_int_distribution<int>(minValue, maxExclusive - 1)(m_engine);
}

double Random::NextDouble()
{
    return std::uniform_real_distribution<double>(0.0, 1.0)(m_engine);
}

double Random::NextDoubleInclusive()
{
    // 2^32 steps from 0 to 1 with both ends reachable.
    return static_cast<double>(m_engine()) / static_cast<double>(std::mt19937::max());
}

Random& Random::Shared()
{
    thread_local Random shared;
    return shared;
}

} // namespace game
