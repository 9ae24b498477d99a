"""Device settings, identity and the encrypted session store through the real window's
bridge, with the key in a real (private, unlocked) Secret Service."""

import contextlib
import os
import re
import shutil
import signal
import unittest

import harness
import with_keyring

FIXTURE = os.environ.get("QALAMOR_FIXTURE_HOST", "")
DATA = os.path.join("data", "com.velmar.qalamor.desktop")


@unittest.skipUnless(FIXTURE and os.path.exists(FIXTURE), "fixture host not built")
class DeviceServicesTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.stack = contextlib.ExitStack()
        cls.display = harness.Display()
        cls.stack.callback(cls.display.close)
        cls.keyring = cls.stack.enter_context(with_keyring.keyring_session())

    @classmethod
    def tearDownClass(cls):
        cls.stack.close()

    def setUp(self):
        self.home = harness.temp_home()
        self.sink = harness.Listener(harness.SINK_PORT, mode="agent")
        self.host = None

    def tearDown(self):
        if self.host:
            self.host.close()
        self.sink.close()
        shutil.rmtree(self.home, ignore_errors=True)

    def start(self):
        self.host = harness.Host(FIXTURE, self.display, self.home,
                                 {"DBUS_SESSION_BUS_ADDRESS": self.keyring["DBUS_SESSION_BUS_ADDRESS"]})
        self.sink.next_report(kind="agent-ready")
        return self.host

    def stop(self, sig=signal.SIGTERM):
        self.host.proc.send_signal(sig)
        self.host.proc.wait(20)
        self.host.close()
        self.host = None

    def path(self, name):
        return os.path.join(self.home, DATA, name)

    def ok(self, cmd, args=None):
        outcome = self.sink.invoke(cmd, args)
        self.assertIn("resolved", outcome, "%s %r -> %r" % (cmd, args, outcome))
        return outcome["resolved"]

    def refused(self, cmd, args=None):
        outcome = self.sink.invoke(cmd, args)
        self.assertIn("rejected", outcome, "%s %r -> %r" % (cmd, args, outcome))
        return outcome["rejected"]

    def test_settings_and_identity(self):
        self.start()
        defaults = self.ok("device_settings_get")
        self.assertEqual(list(defaults), ["receipt_printer", "a4_printer", "paper_width_mm", "print_method",
                                          "drawer_pin", "drawer_kick", "sign_out_on_close"])
        self.assertEqual(defaults["drawer_kick"], "cash")
        hash_ = self.ok("device_id_hash")
        self.assertRegex(hash_, r"^[0-9a-f]{64}$")

        for settings, field in [({"receipt_printer": "x" * 257}, "receipt_printer"),
                                ({"a4_printer": "A4\tqueue"}, "a4_printer"),
                                ({"paper_width_mm": 29.9}, "paper_width_mm"),
                                ({"receipt_printer": "", "paper_width_mm": 10}, "receipt_printer")]:
            self.assertEqual(self.refused("device_settings_set", {"settings": settings}), field)
        self.assertTrue(self.refused("device_settings_set", {"settings": {"colour": "red"}}).startswith("invalid_args"))
        self.assertIsNone(self.ok("device_settings_set", {"settings": {"receipt_printer": "Bar 80", "paper_width_mm": 110,
                                                                       "drawer_pin": "pin5"}}))
        with open(self.path("device.json")) as f:
            saved = f.read()
        self.assertTrue(saved.startswith('{\n  "device_id": "'), saved)
        self.stop()

        # The id and the settings survive a restart.
        self.start()
        self.assertEqual(self.ok("device_id_hash"), hash_)
        settings = self.ok("device_settings_get")
        self.assertEqual((settings["receipt_printer"], settings["paper_width_mm"], settings["drawer_pin"]),
                         ("Bar 80", 110, "pin5"))

    def test_session_store_and_sign_out_on_close(self):
        self.start()
        self.assertIsNone(self.ok("secure_session_get"))
        token = '{"access_token":"ey…","user":{"email":"سارة@example.jo"}}'
        self.assertIsNone(self.ok("secure_session_set", {"value": token}))
        self.assertEqual(self.ok("secure_session_get"), token)
        with open(self.path("session.bin"), "rb") as f:
            stored = f.read()
        self.assertEqual(len(stored), 12 + len(token.encode()) + 16)
        self.assertNotIn(b"access_token", stored)
        self.assertEqual(self.refused("secure_session_set", {"value": "x" * 16385}), "too_large")
        self.stop()

        # Another process reads it back with the key from the keyring.
        self.start()
        self.assertEqual(self.ok("secure_session_get"), token)
        self.assertIsNone(self.ok("device_settings_set", {"settings": {"sign_out_on_close": True}}))
        self.stop()
        self.assertFalse(os.path.exists(self.path("session.bin")), "closing did not sign out")

        # Killed instead of closed: the file stays, and the next start removes it before
        # the window opens.
        self.start()
        self.assertIsNone(self.ok("secure_session_set", {"value": token}))
        self.stop(signal.SIGKILL)
        self.assertTrue(os.path.exists(self.path("session.bin")))
        self.start()
        self.assertFalse(os.path.exists(self.path("session.bin")))
        self.assertIsNone(self.ok("secure_session_get"))


if __name__ == "__main__":
    unittest.main()
