#pragma once
#include "engine/core/ObjRef.h"
#include "engine/core/Signal.h"
#include "engine/input/InputCapture.h"
#include "engine/ui/Selectable.h"

#include <memory>
#include <string>

namespace engine {

class Graphic;
class InputFieldCaret;
struct KeyPress;
class Text;

/// A text field: the player taps it (or tabs to it) and types. Shows its text in `textComponent` (rich
/// text off) and `placeholder` while empty.
///
/// Editing: the caret and selection move by characters (UTF-8 code points, so "é" or "🌸" is one step):
/// Left/Right, Home/End, Shift to select, Ctrl+A all, Backspace/Delete, Ctrl+C/X/V through the App's
/// clipboard. Typed text comes from the platform's text input, input-method composition shown at the caret
/// until committed. characterLimit (0: none) counts characters; pasted text is cut to fit; a single-line
/// field drops line breaks. contentType filters what may be typed. A character that neither the label's
/// font nor any fallback face can draw (FontFallback) is refused as it is typed or pasted, never shown as a
/// box: the field raises onRefused, shows refusedHint for a moment and says it through Read aloud. SetText
/// keeps such characters (a name from a save stays as it was; the label shows a replacement mark).
///
/// The edit ends, raising onEndEdit once with the final text, when the player presses Return (single
/// line; also raises onSubmit first), presses Escape or Android back (which then does NOT reach the game as
/// the back key: the field holds it while editing), taps anywhere else, or tabs away. onValueChanged is
/// raised on every change of the text while editing and by SetText.
class InputField final : public Selectable,
                         public IPointerClickHandler,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler,
                         public IUpdateSelectedHandler,
                         public ISubmitHandler {
public:
    enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric, Name, Password };
    enum class LineType { SingleLine, MultiLine };

    ObjRef<Text> textComponent;
    /// Shown while the text is empty (and nothing is being composed). Weak; may be null.
    ObjRef<Graphic> placeholder;
    ContentType contentType = ContentType::Standard;
    LineType lineType = LineType::SingleLine;
    /// Characters allowed; 0 for no limit.
    int characterLimit = 0;
    Color caretColor{0.2f, 0.2f, 0.25f, 1.0f};
    Color selectionColor{0.66f, 0.81f, 1.0f, 0.75f};
    /// Canvas units.
    float caretWidth = 2.0f;
    /// Blinks per second; 0 keeps the caret on.
    float caretBlinkRate = 0.85f;

    Signal<const std::string&> onValueChanged;
    Signal<const std::string&> onEndEdit;
    Signal<const std::string&> onSubmit;
    /// Raised once per typing or paste that had characters no face can draw, with those characters.
    Signal<const std::string&> onRefused;
    /// Shown for REFUSED_HINT_SECONDS after a refusal: UiFactory makes a tag over the field's top edge
    /// saying RefusedHintText. Weak; may be null.
    ObjRef<GameObject> refusedHint;
    static constexpr float REFUSED_HINT_SECONDS = 2.5f;
    /// What the hint says (translated).
    static std::string RefusedHintText();

    InputField();
    ~InputField() override;

    const std::string& text() const { return m_text; }
    /// Replaces the text (cut to the limit, filtered); raises onValueChanged when it changed.
    void SetText(std::string_view text);
    void SetTextWithoutNotify(std::string_view text);

    /// True while the player is editing.
    /// A tap that starts an edit selects the whole text, so typing replaces it (a name field); taps while
    /// editing place the caret. Off: every tap places the caret.
    bool selectAllOnTap = false;
    bool isFocused() const { return m_editing; }
    /// Starts editing (focusing the field), all text selected.
    void ActivateInputField();
    /// Ends editing now, raising onEndEdit.
    void DeactivateInputField();

    /// Caret and selection ends, in characters.
    int caretPosition() const { return m_caret; }
    int selectionAnchor() const { return m_anchor; }
    void SetSelection(int anchor, int caret);
    /// The characters between anchor and caret.
    std::string SelectedText() const;
    /// What the label shows (masked for passwords, with the composition at the caret), and where the
    /// selection and caret fall in it, in bytes.
    const std::string& displayText() const { return m_display; }
    size_t displayCaretByte() const { return m_displayCaret; }
    size_t displaySelectionStartByte() const { return m_displaySelStart; }
    size_t displaySelectionEndByte() const { return m_displaySelEnd; }
    /// The caret is drawn this frame (blink phase).
    bool caretVisible() const;

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerClick(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void OnUpdateSelected() override;
    void OnSubmit() override;
    void OnSelect() override;
    void OnDeselect() override;

protected:
    void OnCreate() override;
    void OnUpdate() override;
    /// While editing: the next caret blink (the button's own demand first); otherwise the button's.
    FrameDemand NextFrameDemand() const override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    class EditCapture;
    bool Accepts(char32_t c, const std::string& textSoFar, size_t atByte) const;
    /// Some face can draw the character in the label's font (always true for a password: it shows masks).
    bool Drawable(char32_t c) const;
    void ShowRefused(const std::string& refused);
    /// Inserts at the caret (replacing the selection), filtered and cut to the limit.
    void Insert(std::string_view typed);
    void DeleteSelection();
    bool HasSelection() const { return m_anchor != m_caret; }
    void Changed();
    void Refresh();
    void EnsureCaretGraphic();
    /// Single line: slides the label so the caret stays inside the field while the text is wider.
    void KeepCaretInView();
    void EndEdit(bool submit, bool notify = true);
    int CharacterAt(Vec2 screenPoint) const;
    void ProcessKey(const KeyPress& k);

    std::string m_text;
    int m_caret = 0;
    int m_anchor = 0;
    bool m_editing = false;
    bool m_selectAllOnFocus = true;
    std::string m_composition;
    std::string m_display;
    size_t m_displayCaret = 0, m_displaySelStart = 0, m_displaySelEnd = 0;
    double m_blinkStart = 0.0;
    bool m_dragSelecting = false;
    ObjRef<InputFieldCaret> m_caretGraphic;
    float m_scroll = 0.0f;          ///< canvas units the label is slid left by
    float m_labelBaseX = 0.0f;      ///< the label's own anchoredPosition.x
    bool m_labelBaseKnown = false;
    double m_hintUntil = -1.0;      ///< real time the refusal hint hides at; negative: not shown
    std::unique_ptr<EditCapture> m_capture;
    bool m_capturePushed = false;
};

} // namespace engine
