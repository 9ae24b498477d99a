"""Self-update through the real window: a loopback feed answers the checks, scripts/release
signs the next version of the fixture host with the build tree's test key, and an install
replaces a copy of the fixture binary in a temporary folder and restarts into it."""

import base64
import json
import os
import re
import shutil
import stat
import subprocess
import tempfile
import threading
import unittest
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

import harness

FIXTURE = os.environ.get("QALAMOR_FIXTURE_HOST", "")
NEXT = os.environ.get("QALAMOR_FIXTURE_NEXT_HOST", "")
KEY_DIR = os.environ.get("QALAMOR_UPDATE_TEST_KEY_DIR", "")
ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", "..", "..", ".."))
RELEASE = os.path.join(ROOT, "scripts", "release")

FEED_PORT = 47813  # update_endpoint of the fixture settings
FEED = "http://127.0.0.1:%d" % FEED_PORT
CHECK_PATH = "/dl/update/stable/linux/x86_64/0.1.0"
ARTIFACT_PATH = "/dl/qalamor-desktop-0.2.0-linux-x86_64"
NOTES = "تحسينات في الطباعة وإصلاحات"
INSTALL_STEP_ID = 10 ** 6  # its result never comes: the process becomes the new version


class Feed:
    """The update server: a fixed answer per path, "stall" answers nothing until closed."""

    def __init__(self):
        self.answers = {}
        self.requests = []
        self.unstall = threading.Event()
        outer = self

        class Handler(BaseHTTPRequestHandler):
            def log_message(self, *args):
                pass

            def do_GET(self):
                outer.requests.append((self.path, {k.lower(): v for k, v in self.headers.items()}))
                answer = outer.answers.get(self.path, (404, {}, b""))
                if answer == "stall":
                    outer.unstall.wait(60)
                    return
                status, headers, body = answer
                self.send_response(status)
                for name, value in headers.items():
                    self.send_header(name, value)
                self.send_header("Content-Length", str(len(body)))
                self.end_headers()
                try:
                    self.wfile.write(body)
                except OSError:
                    pass  # the host stopped reading (a size limit)

        self.server = ThreadingHTTPServer(("127.0.0.1", FEED_PORT), Handler)
        self.server.daemon_threads = True
        self.server.handle_error = lambda request, address: None
        threading.Thread(target=self.server.serve_forever, daemon=True).start()

    def answer(self, path, status, body=b"", headers=None):
        self.answers[path] = (status, headers or {}, body)

    def manifest(self, doc, path=CHECK_PATH):
        self.answer(path, 200, json.dumps(doc).encode(), {"Content-Type": "application/json"})

    def close(self):
        self.unstall.set()
        self.server.shutdown()
        self.server.server_close()


def with_signature_byte_flipped(signature_b64):
    lines = base64.b64decode(signature_b64).decode().split("\n")
    sig = bytearray(base64.b64decode(lines[1]))
    sig[40] ^= 0x01  # inside the Ed25519 signature itself
    lines[1] = base64.b64encode(bytes(sig)).decode()
    return base64.b64encode("\n".join(lines).encode()).decode()


def prerequisites():
    return (FIXTURE and NEXT and KEY_DIR and os.path.exists(FIXTURE) and os.path.exists(NEXT)
            and os.path.exists(os.path.join(KEY_DIR, "test.key")) and shutil.which("minisign"))


@unittest.skipUnless(prerequisites(), "fixture hosts, the test key or minisign missing")
class UpdateTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.display = harness.Display()
        cls.release_dir = tempfile.mkdtemp(prefix="qalamor-release-")
        # The release tool itself makes the artifact, its signature and the manifest.
        subprocess.run([RELEASE, "--binary", NEXT, "--version", "0.2.0", "--notes", NOTES,
                        "--key", os.path.join(KEY_DIR, "test.key"), "--pub", os.path.join(KEY_DIR, "test.pub"),
                        "--url", FEED + ARTIFACT_PATH, "--out", cls.release_dir],
                       check=True, stdout=subprocess.DEVNULL)
        with open(os.path.join(cls.release_dir, "manifest.json"), encoding="utf-8") as f:
            cls.release = json.load(f)
        with open(os.path.join(cls.release_dir, "qalamor-desktop-0.2.0-linux-x86_64"), "rb") as f:
            cls.artifact = f.read()
        with open(FIXTURE, "rb") as f:
            cls.original = f.read()

    @classmethod
    def tearDownClass(cls):
        cls.display.close()
        shutil.rmtree(cls.release_dir, ignore_errors=True)

    def setUp(self):
        self.home = harness.temp_home()
        self.install_dir = os.path.join(self.home, "install")
        os.makedirs(self.install_dir)
        self.program = os.path.join(self.install_dir, "qalamor-desktop")
        shutil.copyfile(FIXTURE, self.program)
        os.chmod(self.program, 0o755)
        self.sink = harness.Listener(harness.SINK_PORT, mode="agent")
        self.feed = Feed()
        self.host = None

    def tearDown(self):
        if self.host:
            self.host.close()
        self.feed.close()
        self.sink.close()
        shutil.rmtree(self.home, ignore_errors=True)

    def start(self):
        self.host = harness.Host(self.program, self.display, self.home,
                                 {"no_proxy": "127.0.0.1,localhost", "NO_PROXY": "127.0.0.1,localhost"})
        self.sink.next_report(kind="agent-ready")

    def ok(self, cmd):
        outcome = self.sink.invoke(cmd)
        self.assertIn("resolved", outcome, "%s -> %r" % (cmd, outcome))
        return outcome["resolved"]

    def refused(self, cmd):
        outcome = self.sink.invoke(cmd)
        self.assertIn("rejected", outcome, "%s -> %r" % (cmd, outcome))
        return outcome["rejected"]

    def manifest(self, version="0.2.0", **entry):
        doc = json.loads(json.dumps(self.release))
        doc["version"] = version
        doc["platforms"]["linux-x86_64"].update(entry)
        return doc

    def assert_untouched(self):
        with open(self.program, "rb") as f:
            self.assertTrue(f.read() == self.original, "the installed program changed")
        self.assertEqual(os.listdir(self.install_dir), ["qalamor-desktop"])
        self.assertEqual(self.ok("app_info")["shell_version"], "0.1.0")

    def test_check_answers(self):
        self.start()
        self.feed.answer(CHECK_PATH, 204)
        self.assertIsNone(self.ok("update_check"))
        path, headers = self.feed.requests[-1]
        self.assertEqual(path, CHECK_PATH)
        self.assertRegex(headers.get("x-qalamor-device", ""), r"^[0-9a-f]{64}$")
        self.assertEqual(headers["x-qalamor-device"], self.ok("device_id_hash"))

        self.feed.manifest(self.release)
        self.assertEqual(self.ok("update_check"), {"version": "0.2.0", "notes": NOTES})
        for version in ("0.1.0", "0.0.9", "v0.1.0"):
            self.feed.manifest(self.manifest(version))
            self.assertIsNone(self.ok("update_check"), version)
        # A redirect within http is followed.
        self.feed.answer(CHECK_PATH, 302, headers={"Location": "/elsewhere"})
        self.feed.answer("/elsewhere", 204)
        self.assertIsNone(self.ok("update_check"))

        no_entry = self.manifest()
        no_entry["platforms"] = {"windows-x86_64": no_entry["platforms"]["linux-x86_64"]}
        huge = self.manifest()
        huge["notes"] = "x" * (2 << 20)
        rows = [
            ("a server error", lambda: self.feed.answer(CHECK_PATH, 500, b"down"),
             "Update check failed with status: 500"),
            ("not JSON", lambda: self.feed.answer(CHECK_PATH, 200, b"<html>"), "manifest: not a JSON object"),
            ("a version that is a path", lambda: self.feed.manifest(self.manifest("../../x")),
             "manifest: version is not major.minor.patch"),
            ("no entry for this build", lambda: self.feed.manifest(no_entry), "manifest: no entry for linux-x86_64"),
            ("a file URL", lambda: self.feed.manifest(self.manifest(url="file:///etc/passwd")),
             "manifest: the url must be http or https"),
            ("a signature that is not one", lambda: self.feed.manifest(self.manifest(signature="c2lnbmVk")),
             "manifest: signature: not a minisign signature file"),
            ("a huge manifest", lambda: self.feed.manifest(huge), "the release manifest is larger than 1048576 bytes"),
            ("a redirect to a file", lambda: self.feed.answer(CHECK_PATH, 302, headers={"Location": "file:///etc/passwd"}),
             "network: "),
            ("a redirect to ftp", lambda: self.feed.answer(CHECK_PATH, 301, headers={"Location": "ftp://127.0.0.1/x"}),
             "network: "),
            ("a stall", lambda: self.feed.answers.__setitem__(CHECK_PATH, "stall"), "network: Timeout was reached"),
        ]
        for what, arrange, detail in rows:
            arrange()
            error = self.refused("update_check")
            self.assertEqual(error.get("code"), "check_failed", what)
            self.assertTrue(error.get("detail", "").startswith(detail), "%s: %r" % (what, error))

        # Nobody at the feed's address.
        self.feed.close()
        error = self.refused("update_check")
        self.assertEqual(error["code"], "check_failed")
        self.assertTrue(error["detail"].startswith("network: Couldn't connect"), error)
        self.feed = Feed()
        self.assertEqual(self.refused("update_install"), {"code": "no_update"})
        self.assert_untouched()

    def test_install_replaces_the_program_and_restarts_into_it(self):
        self.start()
        pid = self.host.proc.pid
        self.feed.manifest(self.release)
        self.feed.answer(ARTIFACT_PATH, 200, self.artifact)
        self.assertEqual(self.ok("update_check")["version"], "0.2.0")
        self.sink.steps.put({"op": "invoke", "cmd": "update_install", "args": None, "id": INSTALL_STEP_ID})

        # The same process, now the new program, loads the page again.
        self.sink.next_report(kind="agent-ready", timeout=60)
        self.assertEqual(self.ok("app_info")["shell_version"], "0.2.0")
        self.assertEqual(self.host.proc.pid, pid)
        self.assertIsNone(self.host.proc.poll())
        with open(self.program, "rb") as f:
            self.assertTrue(f.read() == self.artifact, "the installed program is not the release")
        self.assertEqual(stat.S_IMODE(os.stat(self.program).st_mode), 0o755)
        self.assertEqual(os.listdir(self.install_dir), ["qalamor-desktop"])
        # It holds the single-instance role: another start hands over and leaves.
        self.assertEqual(self.host.second_start().returncode, 0)
        self.assertIsNone(self.host.proc.poll())

        # It asks for updates as 0.2.0, and nothing is kept across the restart.
        self.feed.answer("/dl/update/stable/linux/x86_64/0.2.0", 204)
        self.assertIsNone(self.ok("update_check"))
        self.assertEqual(self.feed.requests[-1][0], "/dl/update/stable/linux/x86_64/0.2.0")
        self.assertEqual(self.refused("update_install"), {"code": "no_update"})
        # It closes on SIGTERM as a freshly started one does.
        self.host.proc.terminate()
        self.assertEqual(self.host.proc.wait(20), 0)

    def test_refused_installs_leave_the_program_alone(self):
        flipped = bytearray(self.artifact)
        flipped[len(flipped) // 2] ^= 0x01
        # A script signed with the right key for the right version is still not a program.
        script = os.path.join(self.home, "script")
        with open(script, "w") as f:
            f.write("#!/bin/sh\ntouch %s/ran\n" % self.home)
        subprocess.run(["minisign", "-S", "-s", os.path.join(KEY_DIR, "test.key"), "-m", script,
                        "-t", "version:0.2.0"], check=True, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL)
        with open(script, "rb") as f:
            script_bytes = f.read()
        with open(script + ".minisig", "rb") as f:
            script_sig = base64.b64encode(f.read()).decode()
        good_sig = self.release["platforms"]["linux-x86_64"]["signature"]

        rows = [
            ("a flipped byte in the artifact", self.manifest(), bytes(flipped),
             "signature: the file does not match its signature"),
            ("a flipped byte in the signature", self.manifest(signature=with_signature_byte_flipped(good_sig)),
             self.artifact, "signature: the file does not match its signature"),
            ("a missing artifact", self.manifest(url=FEED + "/dl/gone"), None,
             "Download request failed with status: 404"),
            ("a path trick in the URL", self.manifest(url=FEED + "/dl/../../../../" + self.program.lstrip("/")), None,
             "Download request failed with status: 404"),
            ("a redirect to the file itself", self.manifest(url=FEED + "/dl/to-file"), None, "network: "),
            ("a signed script", self.manifest(signature=script_sig), script_bytes,
             "the update is not a program for this system"),
        ]
        self.feed.answer("/dl/to-file", 302, headers={"Location": "file://" + self.program})
        self.start()
        for what, manifest, served, detail in rows:
            self.feed.manifest(manifest)
            if served is not None:
                self.feed.answer(ARTIFACT_PATH, 200, served)
            self.assertEqual(self.ok("update_check"), {"version": "0.2.0", "notes": NOTES}, what)
            error = self.refused("update_install")
            self.assertEqual(error.get("code"), "install_failed", what)
            self.assertTrue(error.get("detail", "").startswith(detail), "%s: %r" % (what, error))
            # The attempt used the kept update up.
            self.assertEqual(self.refused("update_install"), {"code": "no_update"}, what)
            self.assert_untouched()
        self.assertFalse(os.path.exists(os.path.join(self.home, "ran")), "the script ran")
        self.assertEqual(self.feed.requests[-1][0], ARTIFACT_PATH)


if __name__ == "__main__":
    unittest.main()
