/*
 * Turns a banner size in dp into heights and widths for a given display.
 */
#include "game/screenflow/AdSize.h"

#include <cmath>

namespace Kiln::Utils {

int AdSize::GetHeightDp(const DisplayMetrics& display) const
{
    if (!m_smart) return m_height;
    // A density of zero or less counts as 1, which avoids dividing by zero. Example: 1920 pixels
    // at density 3 is 640 dp, so the smart banner is 50 dp high, or 150 pixels.
    const float density = display.density > 0.0f ? display.density : 1.0f;
    const float screenDp = static_cast<float>(display.heightPixels) / density;
    if (screenDp <= SMART_SMALL_MAX_SCREEN_DP) return SMART_SMALL_HEIGHT_DP;
    if (screenDp <= SMART_MEDIUM_MAX_SCREEN_DP) return SMART_MEDIUM_HEIGHT_DP;
    return SMART_LARGE_HEIGHT_DP;
}

int AdSize::GetHeightInPixels(const DisplayMetrics& display) const
{
    return static_cast<int>(std::lround(static_cast<float>(GetHeightDp(display)) * display.density));
}

int AdSize::GetWidthInPixels(const DisplayMetrics& display) const
{
    if (m_width == FULL_WIDTH) return display.widthPixels;
    return static_cast<int>(std::lround(static_cast<float>(m_width) * display.density));
}

} // namespace Kiln::Utils
