"""The host built with the real UI build: it starts, loads the entry document, shows the
window and refuses nothing on the way."""

import os
import shutil
import time
import unittest

import harness

REAL = os.environ.get("QALAMOR_REAL_HOST", "")


@unittest.skipUnless(REAL and os.path.exists(REAL), "host with the real UI not built")
class RealUiTest(unittest.TestCase):
    def test_starts_and_shows_the_window(self):
        display = harness.Display()
        home = harness.temp_home()
        host = harness.Host(REAL, display, home)
        try:
            line = host.wait_line("[timing] page_loaded_ms=")
            self.assertRegex(line, r"^\[timing\] page_loaded_ms=\d+$")
            deadline = time.monotonic() + 5
            while not display.visible_windows(host.proc.pid) and time.monotonic() < deadline:
                time.sleep(0.05)
            self.assertEqual(len(display.visible_windows(host.proc.pid)), 1)
            time.sleep(0.5)
            self.assertEqual([l for l in host.lines if l.startswith("[nav]")], [])
        finally:
            host.close()
            display.close()
            shutil.rmtree(home, ignore_errors=True)


if __name__ == "__main__":
    unittest.main()
