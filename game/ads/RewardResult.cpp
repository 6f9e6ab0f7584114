/*
 * Maps each named outcome to fixed text; a value outside the enum, such as 7, falls past the
 * switch and comes back as "7".
 */
#include "game/ads/RewardResult.h"

namespace Quorvane::AdsMediation {

std::string ToString(RewardResult::Type type)
{
    switch (type) {
    case RewardResult::Type::LoadFailed: return "LoadFailed";
    case RewardResult::Type::Finished: return "Finished";
    case RewardResult::Type::Canceled: return "Canceled";
    }
    return std::to_string(static_cast<int32_t>(type));
}

} // namespace Quorvane::AdsMediation
