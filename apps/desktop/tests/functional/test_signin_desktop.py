"""Sign-in in the real desktop window with the embedded UI, against the reference server
and a real (private, unlocked) Secret Service: the session survives a restart, and with
sign_out_on_close set a restart lands signed out.

The embedded UI of the product build talks to the settings' back end, 127.0.0.1:8787; the
test starts the reference server there (and skips when something else already holds it).
Keys are typed with xdotool; the screen is compared as raw X window dumps."""

import contextlib
import json
import os
import shutil
import socket
import subprocess
import tempfile
import time
import unittest

import harness
import with_keyring

REAL = os.environ.get("QALAMOR_REAL_HOST", "")
SERVER = os.environ.get("QALAMOR_SERVER", "")
DATA = os.path.join("data", "com.velmar.qalamor.desktop")
EMAIL = "owner@alnoor.example"


def port_free(port):
    with socket.socket() as s:
        return s.connect_ex(("127.0.0.1", port)) != 0


def same_screen(a, b):
    """Two dumps of the same screen: sizes equal and under 1 % of the bytes differ (text
    may land a pixel apart between two starts)."""
    if len(a) != len(b):
        return False
    differing = sum(1 for x, y in zip(a, b) if x != y)
    return differing < len(a) // 100


def wait_for(check, timeout, what):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        if check():
            return
        time.sleep(0.1)
    raise AssertionError("timed out waiting for " + what)


@unittest.skipUnless(REAL and os.path.exists(REAL) and SERVER and os.path.exists(SERVER),
                     "the host with the real UI or the reference server is not built")
@unittest.skipUnless(port_free(8787), "127.0.0.1:8787 is in use")
class DesktopSignInTest(unittest.TestCase):
    def setUp(self):
        self.stack = contextlib.ExitStack()
        self.display = harness.Display()
        self.stack.callback(self.display.close)
        self.keyring = self.stack.enter_context(with_keyring.keyring_session())
        self.home = harness.temp_home()
        self.stack.callback(shutil.rmtree, self.home, True)
        server_data = tempfile.mkdtemp(prefix="qalamor-server-test-")
        self.stack.callback(shutil.rmtree, server_data, True)
        self.password = "demo-" + os.urandom(6).hex()
        self.server = subprocess.Popen([SERVER, "--listen", "127.0.0.1:8787", "--data", server_data, "--demo"],
                                       env={**os.environ, "QALAMOR_DEMO_PASSWORD": self.password},
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.stack.callback(self.server.wait, 10)
        self.stack.callback(self.server.terminate)
        wait_for(lambda: not port_free(8787), 10, "the reference server")
        self.host = None

    def tearDown(self):
        if self.host:
            self.host.close()
        self.stack.close()

    def path(self, name):
        return os.path.join(self.home, DATA, name)

    def start(self):
        self.host = harness.Host(REAL, self.display, self.home,
                                 {"DBUS_SESSION_BUS_ADDRESS": self.keyring["DBUS_SESSION_BUS_ADDRESS"]})
        self.host.wait_line("[timing] page_loaded_ms=")
        wait_for(lambda: self.display.visible_windows(self.host.proc.pid), 5, "the window")
        time.sleep(2.5)  # the UI boots and settles on its first screen

    def stop(self):
        self.host.close()
        self.assertEqual(self.host.proc.returncode, 0)
        self.host = None

    def screen(self):
        return subprocess.run(["xwd", "-root", "-silent", "-display", self.display.name],
                              capture_output=True, check=True).stdout

    def keys(self, *steps):
        env = {**os.environ, "DISPLAY": self.display.name}
        window = self.display.visible_windows(self.host.proc.pid)[0]
        subprocess.run(["xdotool", "windowfocus", "--sync", window], env=env, check=True)
        for kind, value in steps:
            if kind == "key":
                subprocess.run(["xdotool", "key", value], env=env, check=True)
            else:
                subprocess.run(["xdotool", "type", "--delay", "15", value], env=env, check=True)
            time.sleep(0.15)

    def test_signed_in_across_restarts_and_signed_out_on_close(self):
        self.start()
        signed_out = self.screen()
        self.assertFalse(os.path.exists(self.path("session.bin")))
        # Tab order of the sign-in page: e-mail, the forgotten-password link, password.
        self.keys(("key", "Tab"), ("type", EMAIL), ("key", "Tab"), ("key", "Tab"),
                  ("type", self.password), ("key", "Return"))
        wait_for(lambda: os.path.exists(self.path("session.bin")), 20, "the stored session")
        time.sleep(2)
        self.assertFalse(same_screen(self.screen(), signed_out), "still on the sign-in page after signing in")
        with open(self.path("session.bin"), "rb") as f:
            self.assertNotIn(EMAIL.encode(), f.read())
        self.stop()

        # A new process reads the session back with the key from the keyring.
        self.start()
        self.assertTrue(os.path.exists(self.path("session.bin")), "the session was dropped at restart")
        self.assertFalse(same_screen(self.screen(), signed_out), "signed out after a restart")
        self.stop()

        # With sign_out_on_close set, the next start clears the session before the window.
        with open(self.path("device.json")) as f:
            device = json.load(f)
        device["settings"]["sign_out_on_close"] = True
        with open(self.path("device.json"), "w") as f:
            json.dump(device, f, indent=2)
        self.start()
        self.assertFalse(os.path.exists(self.path("session.bin")))
        self.assertTrue(same_screen(self.screen(), signed_out), "not on the sign-in page after signing out on close")


if __name__ == "__main__":
    unittest.main()
