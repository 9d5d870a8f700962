#!/usr/bin/env python3
"""The layer check on small trees: one planted include per case, which must
fail the check (or pass it), beside the repository's own docs/design.md."""

import shutil
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

TOOLS = Path(__file__).resolve().parent
CHECK = TOOLS / "check_layers.py"
DESIGN = TOOLS.parent / "docs" / "design.md"

# A tree that passes: every layer includes only itself and lower ones.
CLEAN = {
    "platform/file_system.h": "#include <string>\n",
    "text/wildcard.cpp": '#include "platform/file_system.h"\n#include <cstring>\n',
    "channels/line_reader.h": '#include "text/wildcard.h"\n',
    "settings/settings.cpp": '#include "channels/line_reader.h"\n',
    "run/extraction_run.cpp": '#include "settings/settings.h"\n#include "extraction_run.h"\n',
    "posix/file_system.cpp": '#include <unistd.h>\n#include "run/extraction_run.h"\n',
    "win32/file_system.cpp": "#include <windows.h>\n",
    "console/console_ui.cpp": '#include "posix/file_system.h"\n',
    "qt/form1.cpp": '#include <QDialog>\n#include "console/console_ui.h"\n',
    "main.cpp": '#include "qt/form1.h"\n#include <dlfcn.h>\n',
}

# (name, file, text, what the fault line says); each makes the clean tree fail.
PLANTED = [
    ("CoreIncludesAFrontEnd", "run/texts.cpp", '#include "qt/form3.h"\n',
     'src/run/texts.cpp:1: run/ includes "qt/form3.h" of qt/, a layer above its own'),
    ("TextIncludesTheChannels", "text/x.h", '\n  #  include "channels/line_reader.h"\n',
     'src/text/x.h:2: text/ includes "channels/line_reader.h" of channels/, a layer above'),
    ("ConsoleIncludesQt", "console/x.cpp", '#include "qt/form1.h"\n', "src/console/x.cpp:1:"),
    ("PosixIncludesWin32", "posix/x.cpp", '#include "win32/encoding.h"\n',
     "of win32/, a layer beside its own"),
    ("SettingsIncludeAPosixHeader", "settings/x.cpp", "#include <unistd.h>\n",
     "src/settings/x.cpp:1: the core (settings/) includes <unistd.h>"),
    ("ChannelsIncludeQt", "channels/x.cpp", "#include <QString>\n", "includes <QString>"),
    ("PlatformIncludesWindowsH", "platform/x.h", "#ifdef _WIN32\n#include <windows.h>\n#endif\n",
     "src/platform/x.h:2: the core (platform/) includes <windows.h>"),
    ("CoreIncludesACHeader", "run/x.cpp", "#include <stdlib.h>\n", "includes <stdlib.h>"),
    ("AFolderNoLayerNames", "gui/x.cpp", "\n", "src/gui: no layer"),
    ("AHeaderOutsideSrc", "console/x.cpp", '#include "fakes/fake_file_system.h"\n',
     'src/console/x.cpp:1: includes "fakes/fake_file_system.h", which is no header of src/'),
]


class CheckLayersTest(unittest.TestCase):
    def setUp(self):
        self.root = Path(tempfile.mkdtemp(prefix="check_layers_"))
        self.addCleanup(shutil.rmtree, self.root)
        (self.root / "docs").mkdir()
        shutil.copy(DESIGN, self.root / "docs" / "design.md")
        for name, text in CLEAN.items():
            self.put(name, text)

    def put(self, name, text):
        path = self.root / "src" / name
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text, encoding="utf-8")

    def run_check(self):
        return subprocess.run([sys.executable, str(CHECK), str(self.root)], capture_output=True,
                              text=True)

    def test_the_clean_tree_passes(self):
        result = self.run_check()
        self.assertEqual(result.returncode, 0, result.stdout)

    def test_a_commented_include_is_no_include(self):
        self.put("run/x.cpp", "// #include <unistd.h>\n")
        self.assertEqual(self.run_check().returncode, 0)

    def test_each_planted_include_fails(self):
        for name, file, text, said in PLANTED:
            with self.subTest(name):
                self.setUp()
                self.put(file, text)
                result = self.run_check()
                self.assertEqual(result.returncode, 1, result.stdout)
                self.assertIn(said, result.stdout)

    def test_a_layout_table_out_of_order_fails(self):
        design = (self.root / "docs" / "design.md").read_text(encoding="utf-8")
        text_row = next(l for l in design.splitlines() if l.startswith("| `src/text/`"))
        design = design.replace(text_row + "\n", "")
        design = design.replace("| `src/run/`", text_row + "\n| `src/run/`")
        (self.root / "docs" / "design.md").write_text(design, encoding="utf-8")
        result = self.run_check()
        self.assertEqual(result.returncode, 1)
        self.assertIn("docs/design.md: the Layout table", result.stdout)


if __name__ == "__main__":
    unittest.main()
