/*
 * Keeps a message dialog alive across scene loads and edits its label. AddText joins the new text
 * directly to the old, so callers supply their own separators.
 */
#include "game/components/ErrorDialog.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/components/FunctionHelper.h"

namespace Thimble {

void ErrorDialog::OnStart() { game::FunctionHelper::SetRootThenDontDestroy(gameObject()); }

void ErrorDialog::SetText(std::string_view text)
{
    if (engine::Text* label = errorText.Get()) label->text = std::string(text);
}

void ErrorDialog::AddText(std::string_view text)
{
    if (engine::Text* label = errorText.Get()) label->text += text;
}

void ErrorDialog::Close() { engine::GameObject::Destroy(gameObject()); }

} // namespace Thimble
