/*
 * Turns a label into an editable text field: typed text, keys and pointer events change m_text,
 * and Refresh derives from it the string the label shows. Gaining focus starts an edit through
 * OnSelect and ActivateInputField; OnUpdateSelected then feeds the frame's input to Insert and
 * ProcessKey until EndEdit closes the edit and reports the text. m_caret and m_anchor are the two
 * ends of the selection, counted in characters of m_text, and are converted to byte offsets
 * wherever the string is cut. The m_display members hold byte offsets into the shown string
 * instead, which differs from m_text for passwords and during composition, so the two kinds of
 * position must not be mixed. Code that changes m_text or the positions has to run Refresh,
 * directly or through Changed, before the label is right again.
 */
#include "engine/ui/InputField.h"

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/platform/AppServices.h"
#include "engine/platform/Translation.h"
#include "engine/render/FontFallback.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputFieldCaret.h"
#include "engine/ui/KeyModifiers.h"
#include "engine/ui/ReadAloud.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"

#include <algorithm>
#include <cmath>

namespace engine {

/// While a field is being edited it holds the back key, so Escape (or Android back) ends the edit instead
/// of reaching the game's back-key handling. It lets every pointer event and every other key through.
class InputField::EditCapture final : public IInputCapture {
public:
    explicit EditCapture(InputField& f) : m_field(f) {}
    bool CapturePointer(const PointerEvent&) override { return false; }
    // Ends the edit without submitting. The text typed so far stays, and so does the focus.
    void OnBackKey() override { m_field.EndEdit(false); }
    bool holdsBackKey() const override { return true; }
    bool holdsAllKeys() const override { return false; }

private:
    // The field owns this capture through m_capture, so the reference lives as long as the capture
    // does.
    InputField& m_field;
};

namespace {
constexpr const char* PASSWORD_MASK = "*";

// Code points 0x80 to 0xBF are not letters; from 0xC0 up all pass except the multiplication sign
// (0xD7) and the division sign (0xF7).
bool IsLetter(char32_t c)
{
    if (c < 0x80) return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    return c >= 0xC0 && c != 0xD7 && c != 0xF7;   // letters of the other scripts (and emoji): accepted in names
}
bool IsDigit(char32_t c) { return c >= '0' && c <= '9'; }
} // namespace

// One capture object serves all edits of the field; m_capturePushed tells whether Input currently
// holds a pointer to it.
InputField::InputField() : m_capture(std::make_unique<EditCapture>(*this)) {}

InputField::~InputField()
{
    // Input was given a raw pointer to m_capture, so it must be taken back before the unique_ptr
    // frees it. Find is used because Input may already be gone.
    if (m_capturePushed)
        if (Input* input = Input::Find()) input->RemoveCapture(m_capture.get());
}

void InputField::OnCreate()
{
    Selectable::OnCreate();
    Refresh();
}

void InputField::OnDisable()
{
    // Hidden while editing: the edit ends and is reported. Being destroyed (a scene unloading): it ends
    // quietly, since whoever listens may be going away in the same breath.
    if (m_editing) EndEdit(false, !IsDestroyRequested() && !gameObject()->IsDestroyRequested());
    Selectable::OnDisable();
}

void InputField::OnDestroy()
{
    if (m_capturePushed)
        if (Input* input = Input::Find()) input->RemoveCapture(m_capture.get());
    // Cleared so that the destructor does not remove the capture a second time.
    m_capturePushed = false;
}

// ---- text ----

bool InputField::Accepts(char32_t c, const std::string& textSoFar, size_t atByte) const
{
    // Control characters are settled before the content type is looked at: a line feed passes in a
    // multi-line field, while tab, carriage return and delete are turned away in both kinds.
    if (c < 0x20 || c == 0x7F) return c == '\n' && lineType == LineType::MultiLine;
    switch (contentType) {
    case ContentType::Standard:
    case ContentType::Password: return true;
    // A minus passes at the very start and once, so setting "1-2" yields "12" while "-12" stays
    // whole.
    case ContentType::IntegerNumber: return IsDigit(c) || (c == '-' && atByte == 0 && textSoFar.find('-') == std::string::npos);
    case ContentType::DecimalNumber:
        if (IsDigit(c)) return true;
        if (c == '-') return atByte == 0 && textSoFar.find('-') == std::string::npos;
        // One decimal point per text: setting "1.2.3" gives "1.23".
        return c == '.' && textSoFar.find('.') == std::string::npos;
    // IsLetter also admits letters from 0xC0 up, so the ASCII bound is needed here: "é" passes as
    // a Name but not as Alphanumeric.
    case ContentType::Alphanumeric: return c < 0x80 && (IsLetter(c) || IsDigit(c));
    case ContentType::Name: return IsLetter(c) || c == ' ' || c == '\'' || c == '-' || c == '.';
    }
    return true;
}

// Asked by Insert for typed and pasted text, not by SetText. A password field shows its mask, so
// what the font can draw of the typed character does not matter there.
bool InputField::Drawable(char32_t c) const
{
    const Text* label = textComponent.Get();
    if (contentType == ContentType::Password || !label || c < 0x20) return true;
    const FontPtr font = label->fontInUse();
    if (!font) return true;   // nothing draws at all: nothing to tell apart
    FontFallback* chain = FontFallback::Find();
    return chain ? chain->CanDraw(*font, c) : font->Provides(c) || FontFallback::IsFormatCharacter(c);
}

std::string InputField::RefusedHintText() { return Tr("That character cannot be shown"); }

// Each refusal moves the hint's deadline forward, and OnUpdate hides the hint once it has passed.
// The spoken message and onRefused do not depend on a hint object being set.
void InputField::ShowRefused(const std::string& refused)
{
    const double now = App::Current().time().realtimeSinceStartup();
    if (GameObject* hint = refusedHint.Get()) {
        hint->SetActive(true);
        m_hintUntil = now + REFUSED_HINT_SECONDS;
    }
    ReadAloud::Current().Say(RefusedHintText());
    onRefused.Raise(refused);
}

void InputField::SetText(std::string_view value)
{
    const std::string before = m_text;
    SetTextWithoutNotify(value);
    // Compares the text after filtering, so a value that cleans up to the current text raises
    // nothing.
    if (m_text != before) onValueChanged.Raise(m_text);
}

// Filters the value as typing would, but without the Drawable test. Rejected characters do not
// count towards characterLimit: with a limit of 3 in an integer field, "1a2b34" becomes "123". A
// limit of 0 or less means no limit.
void InputField::SetTextWithoutNotify(std::string_view value)
{
    std::string cleaned;
    size_t count = 0;
    for (size_t i = 0; i < value.size(); i = utf8::Next(value, i)) {
        const size_t n = utf8::Next(value, i) - i;
        const char32_t c = utf8::Decode(value, i);
        if (characterLimit > 0 && count >= static_cast<size_t>(characterLimit)) break;
        if (!Accepts(c, cleaned, cleaned.size())) continue;
        cleaned.append(value.substr(i, n));
        ++count;
    }
    m_text = std::move(cleaned);
    const int len = static_cast<int>(utf8::Count(m_text));
    // The positions are pulled back when the new text is shorter; otherwise they stay where they
    // were and do not jump to the end.
    m_caret = std::min(m_caret, len);
    m_anchor = std::min(m_anchor, len);
    Refresh();
}

void InputField::SetSelection(int anchor, int caret)
{
    const int len = static_cast<int>(utf8::Count(m_text));
    m_anchor = std::clamp(anchor, 0, len);
    m_caret = std::clamp(caret, 0, len);
    // Restarting the blink makes the caret visible at once at its new place.
    m_blinkStart = App::Current().time().realtimeSinceStartup();
    Refresh();
}

std::string InputField::SelectedText() const
{
    // The anchor may lie on either side of the caret, hence min and max before converting to
    // bytes.
    const size_t a = utf8::ByteOffset(m_text, static_cast<size_t>(std::min(m_anchor, m_caret)));
    const size_t b = utf8::ByteOffset(m_text, static_cast<size_t>(std::max(m_anchor, m_caret)));
    return m_text.substr(a, b - a);
}

// Changes m_text and the two positions but neither refreshes the label nor raises onValueChanged;
// that is the work of Changed.
void InputField::DeleteSelection()
{
    if (!HasSelection()) return;
    const int lo = std::min(m_anchor, m_caret), hi = std::max(m_anchor, m_caret);
    const size_t a = utf8::ByteOffset(m_text, static_cast<size_t>(lo));
    const size_t b = utf8::ByteOffset(m_text, static_cast<size_t>(hi));
    m_text.erase(a, b - a);
    m_caret = m_anchor = lo;
}

void InputField::Insert(std::string_view typed)
{
    // Typing nothing but refused characters over a selection leaves the selection as it was.
    const std::string textBefore = m_text;
    const int caretBefore = m_caret, anchorBefore = m_anchor;
    // The selection goes first, so the limit counts the room it frees. With a limit of 4 and "bc"
    // selected in "abcd", typing "xyz" gives "axyd": the count drops to 2, x and y bring it to 4,
    // and z no longer fits.
    DeleteSelection();
    size_t count = utf8::Count(m_text);
    size_t at = utf8::ByteOffset(m_text, static_cast<size_t>(m_caret));
    bool changed = false;
    std::string refused;
    for (size_t i = 0; i < typed.size(); i = utf8::Next(typed, i)) {
        const size_t n = utf8::Next(typed, i) - i;
        char32_t c = utf8::Decode(typed, i);
        // Pasted text with "\r\n" line ends thus brings in one line feed per line.
        if (c == '\r') continue;
        if (c == '\n' && lineType == LineType::SingleLine) continue;
        if (characterLimit > 0 && count >= static_cast<size_t>(characterLimit)) break;
        // Characters the content type rejects are dropped silently; those the font cannot draw are
        // collected and reported to the player.
        if (!Accepts(c, m_text, at)) continue;
        if (!Drawable(c)) {
            refused.append(typed.substr(i, n));
            continue;
        }
        m_text.insert(at, typed.substr(i, n));
        // The byte offset and the character position advance together: for "é", at grows by 2 and
        // m_caret by 1.
        at += n;
        ++count;
        ++m_caret;
        changed = true;
    }
    m_anchor = m_caret;
    if (!changed && !refused.empty()) {
        m_text = textBefore;
        m_caret = caretBefore;
        m_anchor = anchorBefore;
    }
    if (changed) Changed();
    // Reported last, so onRefused listeners find the drawable part of the input already inserted.
    if (!refused.empty()) ShowRefused(refused);
}

void InputField::Changed()
{
    m_blinkStart = App::Current().time().realtimeSinceStartup();
    // The label is brought up to date before listeners run, so they see text and display in
    // agreement.
    Refresh();
    onValueChanged.Raise(m_text);
}

// ---- what the label shows ----

void InputField::Refresh()
{
    // Rebuilds the shown string and its offsets from m_text, the positions and the composition.
    // m_text itself is left untouched.
    std::string shown;
    if (contentType == ContentType::Password) {
        for (size_t i = 0; i < utf8::Count(m_text); ++i) shown += PASSWORD_MASK;
    } else {
        shown = m_text;
    }
    // Measured on the shown string, not on m_text: "é" takes two bytes in the text but its mask
    // takes one.
    const size_t caretByte = utf8::ByteOffset(shown, static_cast<size_t>(m_caret));
    const size_t anchorByte = utf8::ByteOffset(shown, static_cast<size_t>(m_anchor));
    m_display = shown;
    m_displaySelStart = std::min(caretByte, anchorByte);
    m_displaySelEnd = std::max(caretByte, anchorByte);
    m_displayCaret = caretByte;
    // Text still being composed appears at the caret in the display but is not part of m_text
    // until the platform delivers it as typed text. The caret goes behind it, and no selection is
    // shown meanwhile.
    if (m_editing && !m_composition.empty()) {
        m_display.insert(caretByte, m_composition);
        m_displayCaret = caretByte + m_composition.size();
        m_displaySelStart = m_displaySelEnd = m_displayCaret;
    }
    if (Text* label = textComponent.Get()) {
        label->richText = false;   // typed "<b>" is text, not markup
        // A single line must not wrap, since KeepCaretInView scrolls it sideways instead.
        if (lineType == LineType::SingleLine) label->horizontalOverflow = Text::HorizontalOverflow::Overflow;
        label->text = m_display;
    }
    // Tests the display rather than m_text, so the placeholder also gives way to a composition in
    // an empty field.
    if (Graphic* ph = placeholder.Get()) ph->gameObject()->SetActive(m_display.empty());
}

bool InputField::caretVisible() const
{
    if (!m_editing) return false;
    if (caretBlinkRate <= 0.0f) return true;
    // At a rate of 2 the period is 0.5 seconds: shown from 0 to 0.25, hidden from 0.25 to 0.5. A
    // rate of 0 or less gives a steady caret.
    const double period = 1.0 / caretBlinkRate;
    const double t = App::Current().time().realtimeSinceStartup() - m_blinkStart;
    return std::fmod(t, period) < period * 0.5;
}

// Adds the caret's next change to what the base class asks for, so a frame comes at that moment
// even when nothing else needs one.
FrameDemand InputField::NextFrameDemand() const
{
    const FrameDemand own = Selectable::NextFrameDemand();
    if (!m_editing || own.next()) return own;
    if (caretBlinkRate <= 0.0f) return own;
    // The caret shows for the first half of each period and hides for the second: the next change is at
    // the next half period from the blink start.
    const double half = 0.5 / caretBlinkRate;
    const double t = App::Current().time().realtimeSinceStartup() - m_blinkStart;
    // At a rate of 2, half is 0.25; with t = 0.6 the floor is 2, so the next change comes at 0.75.
    // Exactly on a boundary this gives the following one, not the present moment.
    const double next = (std::floor(t / half) + 1.0) * half;
    return own.Earliest(FrameDemand::At(m_blinkStart + next));
}

void InputField::EnsureCaretGraphic()
{
    // Built once, by the first edit that finds a label with a parent. Without one nothing is made,
    // and the next activation tries again.
    if (m_caretGraphic) return;
    Text* label = textComponent.Get();
    if (!label || !label->gameObject()->parent()) return;
    GameObject* go = GameObject::Create("Caret", label->gameObject()->parent());
    // Just before the label: the selection highlight goes behind the letters.
    go->SetSiblingIndex(label->gameObject()->GetSiblingIndex());
    go->AddComponent<RectTransform>();
    auto* caret = go->AddComponent<InputFieldCaret>();
    caret->field = this;
    m_caretGraphic = caret;
}

void InputField::KeepCaretInView()
{
    Text* label = textComponent.Get();
    if (!label || lineType != LineType::SingleLine) return;
    RectTransform& rt = label->rectTransform();
    // The label's own x is read once, before any scroll is applied, because afterwards
    // anchoredPosition.x includes the scroll. An x set on the label later is overwritten by the
    // next update.
    if (!m_labelBaseKnown) {
        m_labelBaseX = rt.anchoredPosition.x;
        m_labelBaseKnown = true;
    }
    float scroll = 0.0f;
    if (m_editing && AnchorFractions(label->alignment).x == 0.0f) {
        const float width = rt.rect().width;
        const float total = label->MeasurePrefix(m_display, m_display.size());
        const float caretX = label->CaretX(m_display, m_displayCaret);
        // Starting from the last scroll keeps the text still while the caret moves within the
        // view. With width 100, caretWidth 2 and the caret at 150, scroll becomes 52, which puts
        // the caret at 98, just inside the right edge.
        scroll = m_scroll;
        if (caretX - scroll > width - caretWidth) scroll = caretX - width + caretWidth;
        if (caretX - scroll < 0.0f) scroll = caretX;
        // After a deletion this draws the text back so that no needless gap stays at the right;
        // text that fits has a scroll of 0.
        scroll = std::clamp(scroll, 0.0f, std::max(0.0f, total - width + caretWidth));
    }
    // Not editing: the start of the text shows.
    m_scroll = scroll;
    rt.anchoredPosition.x = m_labelBaseX - m_scroll;
}

void InputField::OnUpdate()
{
    Selectable::OnUpdate();
    // A negative m_hintUntil means that no hint is waiting to be hidden.
    if (m_hintUntil >= 0.0 && App::Current().time().realtimeSinceStartup() >= m_hintUntil) {
        m_hintUntil = -1.0;
        if (GameObject* hint = refusedHint.Get()) hint->SetActive(false);
    }
    // Must come before the copy below, so that the caret graphic takes over this frame's scrolled
    // position.
    KeepCaretInView();
    // Keep the caret graphic on the label's rectangle (the label may be laid out or moved).
    if (InputFieldCaret* caret = m_caretGraphic.Get())
        if (Text* label = textComponent.Get()) {
            const RectTransform& from = label->rectTransform();
            RectTransform& to = caret->rectTransform();
            to.anchorMin = from.anchorMin;
            to.anchorMax = from.anchorMax;
            to.pivot = from.pivot;
            to.anchoredPosition = from.anchoredPosition;
            to.sizeDelta = from.sizeDelta;
            caret->gameObject()->SetActive(m_editing);
        }
}

// ---- editing ----

void InputField::ActivateInputField()
{
    // Works in two passes when the field lacks the focus: the first call only moves the focus, and
    // the call made from OnSelect finds it in place and starts the edit.
    if (!IsInteractable()) return;
    EventSystem& es = EventSystem::Current();
    if (es.currentSelectedGameObject() != gameObject()) {
        es.SetSelectedGameObject(gameObject(), es.focusVisible());
        return;   // OnSelect comes back here
    }
    if (m_editing) return;
    m_editing = true;
    m_composition.clear();
    if (m_selectAllOnFocus) SetSelection(0, static_cast<int>(utf8::Count(m_text)));
    // Lowering this flag lasts for one activation; OnPointerDown uses that to place the caret
    // without selecting everything.
    m_selectAllOnFocus = true;
    m_blinkStart = App::Current().time().realtimeSinceStartup();
    EnsureCaretGraphic();
    Input& input = Input::Get();
    if (!m_capturePushed) {
        input.PushCapture(m_capture.get());
        m_capturePushed = true;
    }
    input.StartTextInput(GetComponent<RectTransform>() ? GetComponent<RectTransform>()->ComputeScreenRect() : Rect{});
    Refresh();
}

void InputField::DeactivateInputField() { EndEdit(false); }

// Ends the edit and keeps the text, whether submitted or not. The focus is not moved, so OnSubmit
// or a tap can start a new edit on the same field.
void InputField::EndEdit(bool submit, bool notify)
{
    if (!m_editing) return;
    // Cleared before anything is raised, so a listener that moves the focus, and so reaches
    // EndEdit again through OnDeselect, causes no second report.
    m_editing = false;
    m_composition.clear();
    m_anchor = m_caret;
    if (m_capturePushed)
        if (Input* input = Input::Find()) input->RemoveCapture(m_capture.get());
    m_capturePushed = false;
    if (Input* input = Input::Find()) input->StopTextInput();
    Refresh();
    if (!notify) return;
    // A copy, so that onEndEdit still reports the submitted text if an onSubmit listener clears
    // the field.
    const std::string final = m_text;
    if (submit) onSubmit.Raise(final);
    onEndEdit.Raise(final);
}

void InputField::OnSelect()
{
    Selectable::OnSelect();
    ActivateInputField();
}

void InputField::OnDeselect()
{
    // Moving the focus away raises onEndEdit but not onSubmit.
    EndEdit(false);
    Selectable::OnDeselect();
}

void InputField::OnSubmit()
{
    // Return on a focused field that is not being edited starts editing (a keyboard user tabbed to it
    // after ending an edit).
    if (!m_editing) ActivateInputField();
}

// Gives the character position nearest to a screen point. Without a label it is the end of the
// text; when the point cannot be mapped onto the label, the caret stays where it is.
int InputField::CharacterAt(Vec2 screenPoint) const
{
    const Text* label = textComponent.Get();
    if (!label) return static_cast<int>(utf8::Count(m_text));
    Vec2 local;
    if (!label->rectTransform().ScreenToLocal(screenPoint, local)) return m_caret;
    const float width = label->MeasurePrefix(m_display, m_display.size());
    const float x = local.x - label->LineStartX(width);
    // The boundary nearest to x, measured on what is shown (masked text measures its mask).
    int best = 0;
    float bestDistance = std::fabs(label->CaretX(m_display, 0) - x);
    int index = 0;
    const std::string& shown = m_display;
    for (size_t i = 0; i < shown.size();) {
        i = utf8::Next(shown, i);
        ++index;
        const float d = std::fabs(label->CaretX(shown, i) - x);
        // On a tie the earlier boundary wins: with boundaries at 0, 10 and 22, x = 17 gives index
        // 2, while x = 16 is 6 away from both and gives 1.
        if (d < bestDistance) {
            bestDistance = d;
            best = index;
        }
    }
    // The display can hold more characters than m_text while a composition is shown, so the result
    // is capped.
    return std::min(best, static_cast<int>(utf8::Count(m_text)));
}

void InputField::OnPointerDown(PointerEventData& data)
{
    if (data.button != 1 || !IsInteractable()) return;
    const bool wasEditing = m_editing;
    if (!wasEditing && selectAllOnTap) {
        Selectable::OnPointerDown(data);
        if (!m_editing) ActivateInputField();   // selects the whole text
        return;
    }
    // Has to be lowered before the base call, which may focus the field and so start the edit
    // through OnSelect.
    m_selectAllOnFocus = false;   // a tap places the caret instead
    Selectable::OnPointerDown(data);
    if (!m_editing) ActivateInputField();   // focused already (an edit ended with Return): edit again
    m_selectAllOnFocus = true;
    if (!m_editing) return;
    const int at = CharacterAt(data.position);
    const Input& input = Input::Get();
    const bool shift = input.GetKey(Key::LeftShift) || input.GetKey(Key::RightShift);
    // Shift extends the selection if an edit was already running: anchor 2 and a tap at 5 select 2
    // to 5. Otherwise both ends go to the tapped place.
    SetSelection(wasEditing && shift ? m_anchor : at, at);
}

// The press has already focused the field and placed the caret, so nothing is left for the click.
void InputField::OnPointerClick(PointerEventData&) {}

void InputField::OnBeginDrag(PointerEventData& data)
{
    m_dragSelecting = m_editing && data.button == 1;
}

void InputField::OnDrag(PointerEventData& data)
{
    if (!m_dragSelecting) return;
    // The anchor stays where the press left it, and the caret follows the pointer.
    SetSelection(m_anchor, CharacterAt(data.position));
}

void InputField::OnEndDrag(PointerEventData&) { m_dragSelecting = false; }

void InputField::ProcessKey(const KeyPress& k)
{
    const uint16_t mods = ui::EffectiveModifiers(k, Input::Get());
    const bool shift = (mods & KMOD_SHIFT) != 0;
    // The GUI key (Command on a Mac) counts as Ctrl for the shortcuts.
    const bool ctrl = (mods & (KMOD_CTRL | KMOD_GUI)) != 0;
    const int len = static_cast<int>(utf8::Count(m_text));
    auto moveTo = [&](int pos) {
        m_caret = std::clamp(pos, 0, len);
        // With Shift held the anchor stays behind, which is what extends the selection.
        if (!shift) m_anchor = m_caret;
        m_blinkStart = App::Current().time().realtimeSinceStartup();
        Refresh();
    };
    AppServices& services = App::Current().services();
    switch (k.key) {
    case Key::Left:
        // Left collapses a selection to its near end instead of stepping: anchor 2 and caret 5 go
        // to 2. Right goes to 5.
        if (HasSelection() && !shift) moveTo(std::min(m_anchor, m_caret));
        else moveTo(m_caret - 1);
        return;
    case Key::Right:
        if (HasSelection() && !shift) moveTo(std::max(m_anchor, m_caret));
        else moveTo(m_caret + 1);
        return;
    case Key::Home:
    case Key::Up: moveTo(0); return;
    case Key::End:
    case Key::Down: moveTo(len); return;
    case Key::Backspace:
        if (HasSelection()) DeleteSelection();
        else if (m_caret > 0) {
            const size_t b = utf8::ByteOffset(m_text, static_cast<size_t>(m_caret));
            // Steps back over a whole character, so one of several bytes is not cut in half.
            const size_t a = utf8::Prev(m_text, b);
            m_text.erase(a, b - a);
            m_anchor = --m_caret;
        } else return;
        Changed();
        return;
    case Key::Delete:
        if (HasSelection()) DeleteSelection();
        else if (m_caret < len) {
            const size_t a = utf8::ByteOffset(m_text, static_cast<size_t>(m_caret));
            m_text.erase(a, utf8::Next(m_text, a) - a);
        } else return;
        Changed();
        return;
    case Key::Return:
    case Key::KeypadEnter:
        // A held Return must not go on adding lines or submit by itself.
        if (k.repeat) return;
        // Ctrl+Return submits a multi-line field, where plain Return adds a line.
        if (lineType == LineType::MultiLine && !ctrl) Insert("\n");
        else EndEdit(true);
        return;
    case Key::A:
        if (ctrl) SetSelection(0, len);
        return;
    case Key::C:
        // A password is kept off the clipboard, here and when cutting.
        if (ctrl && HasSelection() && contentType != ContentType::Password) services.SetClipboardText(SelectedText());
        return;
    case Key::X:
        if (ctrl && HasSelection() && contentType != ContentType::Password) {
            services.SetClipboardText(SelectedText());
            DeleteSelection();
            Changed();
        }
        return;
    case Key::V:
        // Pasting goes through Insert, so the content type, the limit and the font test apply as
        // for typing.
        if (ctrl) Insert(services.GetClipboardText());
        return;
    default: return;
    }
}

void InputField::OnUpdateSelected()
{
    // Keys are left unconsumed here, so Tab, the arrows and Return keep their navigation meaning
    // on a focused field that is not being edited.
    if (!m_editing) return;
    if (!IsInteractable()) {
        EndEdit(false);
        return;
    }
    Input& input = Input::Get();
    // A frame may hold text and keys together (fast typing, a paste of "name" then Return): each key takes
    // effect after the text typed before it, so "ab", Backspace, "c", Return submits "ac".
    // While Ctrl is held, letters are shortcuts and the platform sends no text for them.
    const std::string& typed = input.inputString();
    size_t typedDone = 0;
    // For typed text "abc" with Backspace at 2 and Return at 3, bytes 0 to 2 go in before
    // Backspace and byte 2 before Return. An end at or before typedDone inserts nothing.
    const auto insertTypedUpTo = [&](size_t end) {
        end = std::min(end, typed.size());
        if (end <= typedDone) return;
        Insert(std::string_view(typed).substr(typedDone, end - typedDone));
        typedDone = end;
    };
    bool tabbed = false;
    for (const KeyPress& k : input.keyPresses()) {
        if (!m_editing) break;   // Return ended the edit: the rest of the frame's keys and text are not ours
        insertTypedUpTo(k.textBefore);
        if (k.key == Key::Tab) {
            tabbed = true;   // left to the event system: the focus moves on and the edit ends
            continue;
        }
        ProcessKey(k);
    }
    if (m_editing) {
        insertTypedUpTo(typed.size());
        // Looked at after the typed text went in, so that a finished composition is replaced by
        // its result within the same frame.
        if (input.compositionString() != m_composition) {
            m_composition = input.compositionString();
            Refresh();
        }
    }
    // Also reached when Return has just ended the edit: consuming the keys keeps that same Return
    // from being sent as a submit, which would start the edit again.
    if (!tabbed) EventSystem::Current().ConsumeKeys();
}

} // namespace engine
