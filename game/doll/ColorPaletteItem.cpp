/*
 * Stores the colour even when no icon is set, so taps still report it.
 */
#include "game/doll/ColorPaletteItem.h"

namespace game {

void ColorPaletteItem::Setup(engine::Color color)
{
    m_Color = color;
    if (engine::Image* image = icon.Get()) image->color = color;
}

void ColorPaletteItem::OnClick() { onClick.Raise(this, m_Color); }

} // namespace game
