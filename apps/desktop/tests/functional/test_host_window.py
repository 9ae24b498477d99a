"""The real host binary, built with the fixture asset set, in a real WebKitGTK window."""

import json
import os
import shutil
import time
import unittest

import harness

FIXTURE = os.environ.get("QALAMOR_FIXTURE_HOST", "")


@unittest.skipUnless(FIXTURE and os.path.exists(FIXTURE), "fixture host not built")
class HostWindowTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.display = harness.Display()

    @classmethod
    def tearDownClass(cls):
        cls.display.close()

    def setUp(self):
        self.home = harness.temp_home()
        self.sink = harness.Listener(harness.SINK_PORT)
        self.outside = harness.Listener(harness.OUTSIDE_PORT)
        self.host = None

    def tearDown(self):
        if self.host:
            self.host.close()
        self.sink.close()
        self.outside.close()
        shutil.rmtree(self.home, ignore_errors=True)

    def start(self):
        self.host = harness.Host(FIXTURE, self.display, self.home)
        return self.host

    def test_first_load_reveals_serves_and_guards(self):
        host = self.start()
        # The fixture's first document takes 1.5 s to load; the window stays hidden meanwhile.
        time.sleep(0.9)
        self.assertIsNone(host.proc.poll(), "\n".join(host.lines))
        self.assertEqual(self.display.visible_windows(host.proc.pid), [], "window shown before the load finished")

        first = self.sink.next_report(kind="page")
        line = host.wait_line("[timing] page_loaded_ms=")
        self.assertRegex(line, r"^\[timing\] page_loaded_ms=\d+$")
        self.assertGreaterEqual(int(line.split("=")[1]), 1400)
        deadline = time.monotonic() + 5
        while not self.display.visible_windows(host.proc.pid) and time.monotonic() < deadline:
            time.sleep(0.05)
        self.assertNotEqual(self.display.visible_windows(host.proc.pid), [], "window not shown after load")

        self.assertEqual(first["path"], "/index.html")
        # What the document preloads is kept until the page uses it, not fetched again (the
        # UI's build preloads its modules and the parser fetches its style sheets ahead).
        self.assertEqual(first["preloaded"], {"resolved": '"preloaded"'})
        self.assertEqual(self.sink.hits.count(("GET", "/preloaded")), 1, self.sink.hits)
        self.assertEqual(first["origin"], harness.APP_ORIGIN)
        self.assertEqual(first["themeBoot"], "ran")
        self.assertFalse(first["inlineRan"], "an inline script ran despite the policy")
        self.assertTrue(first["hasBridge"])
        self.assertEqual(first["appInfo"], {"resolved": {
            "shell_version": "0.1.0", "shell_level": 1, "os": "linux", "arch": "x86_64",
            "bundle": "factory", "debug": False}})
        self.assertTrue(first["unknown"]["rejected"].startswith("unknown_command"))
        self.assertTrue(first["badArgs"]["rejected"].startswith("invalid_args"))
        self.assertTrue(first["extraKey"]["rejected"].startswith("invalid_args"))
        self.assertEqual(first["refused"], {"rejected": "url_not_allowed"})
        # Outside the policy: refused in the page, and nothing reached that listener.
        self.assertEqual(first["outside"], "TypeError")
        self.assertIn("connect-src", [v["directive"] for v in first["violations"]])
        self.assertEqual(self.outside.hits, [])

        # A deep route is served the entry document.
        deep = self.sink.next_report(kind="page")
        self.assertEqual(deep["path"], "/settings/device")
        self.assertEqual(deep["themeBoot"], "ran")
        self.assertFalse(deep["inlineRan"])

        # The page then tries to leave for an outside https page: refused, scheme only logged.
        still = self.sink.next_report(kind="still-here")
        self.assertEqual(still["path"], "/settings/device")
        blocked = [l for l in host.lines if l.startswith("[nav]")]
        self.assertEqual(blocked, ["[nav] blocked https"])
        for l in host.lines:
            self.assertNotIn("example.com", l)
            self.assertNotIn("secret-value", l)

    def test_agent_mode_runs_commands_through_the_bridge(self):
        self.sink.mode = "agent"
        self.start()
        self.sink.next_report(kind="agent-ready")
        info = self.sink.invoke("app_info")
        self.assertEqual(info["resolved"]["bundle"], "factory")
        # The print documents are never served to the main view.
        fetched = self.sink.call({"op": "fetch", "url": "qprint://localhost/job/1-1"})
        self.assertNotEqual(fetched.get("resolved", {}).get("status"), 200)

    def test_window_state_restores_geometry_but_never_visibility(self):
        state_dir = os.path.join(self.home, "config", "com.velmar.qalamor.desktop")
        os.makedirs(state_dir)
        state_file = os.path.join(state_dir, ".window-state.json")
        with open(state_file, "w") as f:
            json.dump({"main": {"width": 1100, "height": 700, "visible": False}}, f)
        host = self.start()
        self.sink.next_report(kind="page")
        deadline = time.monotonic() + 5
        while not self.display.visible_windows(host.proc.pid) and time.monotonic() < deadline:
            time.sleep(0.05)
        windows = self.display.visible_windows(host.proc.pid)
        self.assertEqual(len(windows), 1, "a stored hidden state kept the window from showing")
        self.assertIn("1100x700", self.display.geometry(windows[0]))
        host.close()
        self.assertEqual(host.proc.returncode, 0)
        with open(state_file) as f:
            saved = json.load(f)
        self.assertEqual((saved["main"]["width"], saved["main"]["height"]), (1100, 700))
        self.assertNotIn("visible", saved["main"])

    def test_second_start_reveals_the_first_window(self):
        host = self.start()
        time.sleep(0.6)
        self.assertEqual(self.display.visible_windows(host.proc.pid), [])
        # A start while the first window is still hidden brings it up at once and leaves.
        second = host.second_start()
        self.assertEqual(second.returncode, 0, second.stderr)
        deadline = time.monotonic() + 3
        while not self.display.visible_windows(host.proc.pid) and time.monotonic() < deadline:
            time.sleep(0.05)
        self.assertNotEqual(self.display.visible_windows(host.proc.pid), [])
        self.sink.next_report(kind="page")
        # Once visible, another start changes nothing and still leaves at once.
        again = host.second_start()
        self.assertEqual(again.returncode, 0, again.stderr)
        self.assertIsNone(host.proc.poll())
        self.assertEqual(len(self.display.visible_windows(host.proc.pid)), 1)


if __name__ == "__main__":
    unittest.main()
