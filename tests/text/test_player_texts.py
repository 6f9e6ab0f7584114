"""The player's texts stay translatable: none bypasses the catalogue, the template is current, and a
translation is compiled and installed where the game reads it."""
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile
import textwrap
import unittest

sys.path.insert(0, os.path.dirname(__file__))
import player_texts  # noqa: E402

ROOT = player_texts.ROOT


class PlayerTextsTest(unittest.TestCase):
    def test_no_shown_text_stands_outside_the_catalogue(self):
        found = player_texts.find_unwrapped()
        self.assertEqual([], ["%s:%d: %s" % f[:3] for f in found],
                         "wrap these in engine::Tr (or engine::TrLater for a constant), then run scripts/update-pot")

    def test_the_scan_tells_shown_texts_from_names(self):
        # (source line, the literals the scan must report)
        cases = [
            ('L::Label(panel, "Title", "Settings", {0.0f, 1.0f});', ['"Settings"']),
            ('L::Label(panel, "Title", engine::Tr("Settings"), {0.0f, 1.0f});', []),
            ('L::TextButton(panel, "OkButton", "OK", L::PRIMARY_BUTTON);', ['"OK"']),
            ('L::Label(panel, "Status", "", {});', []),
            ('x->AddComponent<engine::AccessibleLabel>()->text = "Edit";', ['"Edit"']),
            ('Manager::Add("Popup", PopupData(PopupType::OK, "Saved!"));', ['"Saved!"']),
            ('ShowMessage("Added " + name);', ['"Added "']),
            ('static constexpr const char* EMPTY_TEXT = "Nothing here";', ['"Nothing here"']),
            ('static constexpr const char* EMPTY_TEXT = engine::TrLater("Nothing here");', []),
            ('static constexpr const char* SCENE_NAME = "Setting";', []),
            ('engine::Log::Error("Cannot open {0}", path);', []),
            ('// L::Label(panel, "Title", "Settings");', []),
        ]
        for line, expected in cases:
            with self.subTest(line=line), tempfile.TemporaryDirectory() as tmp:
                source = pathlib.Path(tmp) / "game" / "Screen.cpp"
                source.parent.mkdir()
                source.write_text("void Build()\n{\n    %s\n}\n" % line, encoding="utf-8")
                found = player_texts.find_unwrapped(pathlib.Path(tmp), ("game",))
                self.assertEqual(expected, [f[2] for f in found])

    @unittest.skipUnless(shutil.which("xgettext"), "xgettext (Debian package gettext) is missing")
    def test_the_template_holds_the_texts_of_the_sources(self):
        run = subprocess.run([str(ROOT / "scripts" / "update-pot"), "--check"], capture_output=True, text=True)
        self.assertEqual(0, run.returncode, run.stdout + run.stderr)

    @unittest.skipUnless(shutil.which("msgfmt") and shutil.which("cmake"), "msgfmt or cmake is missing")
    def test_a_translation_is_compiled_and_installed_beside_the_content(self):
        with tempfile.TemporaryDirectory() as tmp:
            tmp = pathlib.Path(tmp)
            (tmp / "po").mkdir()
            (tmp / "po" / "xx.po").write_text(textwrap.dedent('''\
                msgid ""
                msgstr ""
                "Content-Type: text/plain; charset=UTF-8\\n"

                msgid "YES"
                msgstr "JA"
                '''), encoding="utf-8")
            (tmp / "CMakeLists.txt").write_text(textwrap.dedent('''\
                cmake_minimum_required(VERSION 3.20)
                project(translations NONE)
                include(%s)
                poppet_translations(${PROJECT_SOURCE_DIR}/po ${CMAKE_BINARY_DIR}/content/locale share/poppet/content/locale)
                ''' % (ROOT / "cmake" / "PoppetTranslations.cmake").as_posix()), encoding="utf-8")
            build, prefix = tmp / "build", tmp / "prefix"
            for command in (["cmake", "-S", str(tmp), "-B", str(build)], ["cmake", "--build", str(build)],
                            ["cmake", "--install", str(build), "--prefix", str(prefix)]):
                run = subprocess.run(command, capture_output=True, text=True)
                self.assertEqual(0, run.returncode, run.stdout + run.stderr)
            for mo in (build / "content/locale/xx/LC_MESSAGES/poppet.mo",
                       prefix / "share/poppet/content/locale/xx/LC_MESSAGES/poppet.mo"):
                with self.subTest(mo=str(mo)):
                    self.assertTrue(mo.is_file())
                    text = subprocess.run(["msgunfmt", str(mo)], capture_output=True, text=True).stdout
                    self.assertIn('msgstr "JA"', text)


if __name__ == "__main__":
    unittest.main()
