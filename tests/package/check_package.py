"""Makes the download with CPack into a folder of its own and checks what a user gets from it.

    check_package.py <cpack> <CPackConfig.cmake> <output folder>
"""

import subprocess
import sys
import unittest
import zipfile
from pathlib import Path

CPACK, CONFIG, OUTPUT = sys.argv[1:4]
NAME = "Zelo-2.11-win32"
# The virtual card stands in for a real installation's files; any of them in the download would take the
# place of the user's own.
VIRTUAL_CARD_FILES = {"hwiodrv.dll", "avicap32.dll", "virtualcard.ini"}


class Package(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        subprocess.run([CPACK, "--config", CONFIG, "-B", OUTPUT], check=True, stdout=subprocess.DEVNULL)
        cls.zip = zipfile.ZipFile(Path(OUTPUT) / f"{NAME}.zip")
        cls.names = cls.zip.namelist()

    def test_holds_the_program_the_readme_and_the_first_start_note(self):
        self.assertEqual(sorted(self.names),
                         [f"{NAME}/FIRST-START.txt", f"{NAME}/README.txt", f"{NAME}/Zelo.exe"])
        self.assertEqual(self.zip.read(f"{NAME}/Zelo.exe")[:2], b"MZ")
        readme = self.zip.read(f"{NAME}/README.txt").decode("utf-8")
        self.assertTrue(readme.startswith("# Zelo\r\n"))
        self.assertNotIn("\n", readme.replace("\r\n", ""))  # every line ends as Notepad expects
        note = self.zip.read(f"{NAME}/FIRST-START.txt").decode("ascii")
        for needed in ("HWIODRV.DLL", "capture driver", "Zelo.ini"):
            self.assertIn(needed, note)

    def test_never_holds_the_virtual_card(self):
        shipped = {Path(name).name.lower() for name in self.names}
        self.assertFalse(shipped & VIRTUAL_CARD_FILES)
        self.assertFalse([name for name in self.names if name.lower().endswith(".dll")])


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
