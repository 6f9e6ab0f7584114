"""Finds player-facing string literals in the game's sources that do not go through the translation
catalogue (engine::Tr, or engine::TrLater for a constant translated where it is shown).

A text counts as player-facing where it is handed to a call or a field that puts it on the screen or in
an accessible label: the calls in SINKS, at the argument positions given there, and the fields in FIELDS.
"""
import pathlib
import re

ROOT = pathlib.Path(__file__).resolve().parents[2]
SOURCES = ("game",)

# call name -> the argument indexes that are shown to the player (None: every argument).
SINKS = {
    "Label": (2,),            # DialogLayout::Label(parent, name, text, ...)
    "TextButton": (2,),       # DialogLayout::TextButton(parent, name, label, ...)
    "CreateText": (3,),       # UiFactory::CreateText(parent, name, placement, text, ...)
    "BarButton": (3,),        # the dress room's bar: (bar, name, sprite, caption, index)
    "Arrow": (4,),            # the layer arrows: (holder, name, x, angle, accessible label)
    "ShowNotice": None,
    "Ask": (0,),              # DollDialogs::Ask(question, onYes)
    "ShowMessage": None,
    "PopupData": None,
    "SetOkText": None,
    "SetCancelText": None,
    "TopButton": (3,),        # the showroom's top row: (canvas, name, sprite, caption, x)
    "ActionButton": (3,),     # the picture screen's row: (panel, name, sprite, caption, x)
    "FormField": (2, 3),      # the authoring form: (panel, name, label, placeholder, ...)
    "SoundRow": (2,),         # the settings' sound rows: (panel, name, label, ...)
    "GlyphButton": (3,),      # the inventory's round buttons: (parent, name, glyph, accessible label)
    "SpokenSwitch": (1,),     # a switch's accessible label: (toggle, label)
    "RewardResult": (1,),     # an ad's answer: its message is shown when the ad fails
}
# `<field> = "..."` where the field is shown.
FIELDS = ("text", "showLabel", "showCaption", "okText", "cancelText", "title", "message", "caption")
# Fields shown only in one file: the authoring form's errors go to its dialog (elsewhere an `error` is a
# line of the log or of the command line).
FIELDS_IN = {"game/screens/authoring/AuthoredItemForm.cpp": ("error",)}
# Constants holding a shown text: `constexpr const char* NAME_TEXT = "..."` and the like.
CONSTANT_SUFFIXES = ("_TEXT", "_LABEL", "_TITLE", "_CALLOUT", "_CAPTION", "_MESSAGE", "_QUESTION", "_HINT", "_THANKS")
# ... and constants whose whole name says they are shown.
CONSTANT_NAMES = ("TEXT", "QUESTION")
CONSTANT_PREFIXES = ("COULD_NOT_",)

# Literals that look shown but are not texts, each with why.
ALLOWED = {
    ("game/screenflow/HorizontalScrollSnap.h", "GoToScreen"): "a message between objects, never shown",
    ("game/app/GameSetup.cpp", "Poppet"): "the game's name in the window title, the same in every language",
    # The authoring form's placeholders are sample values of the catalogue's fields, typed as they are.
    ("game/screens/authoring/AuthoringScenes.cpp", "hat"): "a sample category id",
    ("game/screens/authoring/AuthoringScenes.cpp", "hat_new"): "a sample file name",
    ("game/screens/authoring/AuthoringScenes.cpp", "0"): "a sample number",
}

LITERAL = re.compile(r'^\s*(?:u8)?"(?:[^"\\]|\\.)*"')
WRAPPED = re.compile(r"^\s*(?:engine::)?(?:Tr|TrLater|TrPlural)\s*\(")


def _strip_comments(text):
    """Blanks out comments, keeping strings, line numbers and positions."""
    out, i, n = [], 0, len(text)
    while i < n:
        c = text[i]
        if c == '"' or c == "'":
            j = i + 1
            while j < n and text[j] != c:
                j += 2 if text[j] == "\\" else 1
            out.append(text[i:j + 1])
            i = j + 1
        elif text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            out.append(" " * (j - i))
            i = j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append(re.sub(r"[^\n]", " ", text[i:j]))
            i = j
        else:
            out.append(c)
            i += 1
    return "".join(out)


def _arguments(text, open_paren):
    """The top-level arguments of the call whose "(" is at open_paren, as (offset, text) pairs."""
    args, depth, start, i = [], 0, open_paren + 1, open_paren
    while i < len(text):
        c = text[i]
        if c == '"' or c == "'":
            j = i + 1
            while j < len(text) and text[j] != c:
                j += 2 if text[j] == "\\" else 1
            i = j
        elif c in "([{":
            depth += 1
        elif c in ")]}":
            depth -= 1
            if depth == 0:
                args.append((start, text[start:i]))
                return args
        elif c == "," and depth == 1:
            args.append((start, text[start:i]))
            start = i + 1
        i += 1
    return args


def _bare_literal(argument):
    """(offset, literal) of the literal an argument starts with when it is not wrapped; None for none (and
    for an empty text, which is nothing to translate)."""
    if WRAPPED.match(argument):
        return None
    m = LITERAL.match(argument)
    if not m or m.group(0).strip() in ('""', 'u8""'):
        return None
    return len(m.group(0)) - len(m.group(0).lstrip()), m.group(0).strip()


def find_unwrapped(root=ROOT, sources=SOURCES):
    """Every (file, line, literal, offset) of a shown text outside the catalogue."""
    found = []
    for folder in sources:
        for path in sorted((root / folder).rglob("*")):
            if path.suffix not in (".cpp", ".h"):
                continue
            rel = path.relative_to(root).as_posix()
            text = _strip_comments(path.read_text(encoding="utf-8"))

            def report(pos, bare):
                offset, literal = bare
                pos += offset
                if (rel, literal.strip('"')) not in ALLOWED:
                    found.append((rel, text.count("\n", 0, pos) + 1, literal, pos))

            for name, positions in SINKS.items():
                for m in re.finditer(r"\b%s\s*\(" % name, text):
                    if re.search(r"(?:\bvoid|\*|&|\w)\s+$", text[:m.start()][-40:]) and not re.search(
                            r"(?:return|=|\()\s*$", text[:m.start()][-40:]):
                        # a declaration or definition of the function, not a call
                        if re.search(r"\b(?:engine::\w+|\w+)\s*\*?\s*$", text[:m.start()][-40:]):
                            continue
                    args = _arguments(text, m.end() - 1)
                    for index, (start, argument) in enumerate(args):
                        if positions is not None and index not in positions:
                            continue
                        bare = _bare_literal(argument)
                        if bare:
                            report(start, bare)
            fields = FIELDS + FIELDS_IN.get(rel, ())
            for m in re.finditer(r"(?:\.|->|\b)(%s)\s*=(?!=)" % "|".join(fields), text):
                bare = _bare_literal(text[m.end():m.end() + 400])
                if bare:
                    report(m.end(), bare)
            constant = r"\b(?:[A-Z][A-Z0-9_]*(?:%s)|%s|(?:%s)[A-Z0-9_]+)\s*=(?!=)" % (
                "|".join(CONSTANT_SUFFIXES), "|".join(CONSTANT_NAMES), "|".join(CONSTANT_PREFIXES))
            for m in re.finditer(constant, text):
                bare = _bare_literal(text[m.end():m.end() + 400])
                if bare:
                    report(m.end(), bare)
    return found


if __name__ == "__main__":
    for rel, line, literal, _ in find_unwrapped():
        print("%s:%d: %s" % (rel, line, literal))
