"""Starts what the host needs for a functional test: a private X display, private XDG
directories, the listener that stands where the back end is in the fixture settings, and
the host process itself with its standard error collected line by line."""

import json
import os
import queue
import shutil
import subprocess
import sys
import tempfile
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

APP_ORIGIN = "qalamor://localhost"
SINK_PORT = 47811
OUTSIDE_PORT = 47812


class Display:
    def __init__(self):
        if not shutil.which("Xvfb"):
            raise RuntimeError("Xvfb is not installed")
        read_fd, write_fd = os.pipe()
        self.proc = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", "1600x1000x24", "-nolisten", "tcp"],
            pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_fd)
        with os.fdopen(read_fd) as f:
            number = f.readline().strip()
        if not number:
            raise RuntimeError("Xvfb did not start")
        self.name = ":" + number

    def close(self):
        self.proc.terminate()
        self.proc.wait(10)

    def visible_windows(self, pid):
        out = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)],
                             env={**os.environ, "DISPLAY": self.name}, capture_output=True, text=True)
        return [w for w in out.stdout.split() if w]


    def geometry(self, window):
        out = subprocess.run(["xdotool", "getwindowgeometry", window],
                             env={**os.environ, "DISPLAY": self.name}, capture_output=True, text=True)
        return out.stdout


class Listener:
    """Answers CORS preflights for the app origin and queues every report posted to it."""

    def __init__(self, port, mode="scenario"):
        self.reports = queue.Queue()
        self.results = {}
        self.results_ready = threading.Condition()
        self.steps = queue.Queue()
        self.mode = mode
        self.hits = []
        self._next_id = 0
        outer = self

        class Handler(BaseHTTPRequestHandler):
            def log_message(self, *args):
                pass

            def _cors(self):
                self.send_header("Access-Control-Allow-Origin", APP_ORIGIN)
                self.send_header("Access-Control-Allow-Methods", "GET, POST, OPTIONS")
                self.send_header("Access-Control-Allow-Headers", "content-type")

            def do_OPTIONS(self):
                outer.hits.append(("OPTIONS", self.path))
                self.send_response(204)
                self._cors()
                self.end_headers()

            def do_POST(self):
                outer.hits.append(("POST", self.path))
                body = self.rfile.read(int(self.headers.get("Content-Length", "0")))
                try:
                    report = json.loads(body)
                except ValueError:
                    report = None
                if isinstance(report, dict) and report.get("kind") == "result":
                    with outer.results_ready:
                        outer.results[report["id"]] = report["outcome"]
                        outer.results_ready.notify_all()
                elif report is not None:
                    outer.reports.put(report)
                self.send_response(204)
                self._cors()
                self.end_headers()

            def _json(self, value):
                data = json.dumps(value).encode()
                self.send_response(200)
                self._cors()
                self.send_header("Content-Type", "application/json")
                self.send_header("Content-Length", str(len(data)))
                self.end_headers()
                self.wfile.write(data)

            def do_GET(self):
                outer.hits.append(("GET", self.path))
                if self.path == "/mode":
                    return self._json({"mode": outer.mode})
                if self.path == "/preloaded":
                    return self._json("preloaded")
                if self.path == "/next":
                    try:
                        step = outer.steps.get(timeout=5)
                    except queue.Empty:
                        return self._json({"id": None})
                    try:
                        return self._json(step)
                    except OSError:
                        # The page that asked is gone (the host was closed): the step waits
                        # for the next page instead of being lost.
                        outer.steps.put(step)
                        raise
                self.send_response(204)
                self._cors()
                self.end_headers()

        self.server = ThreadingHTTPServer(("127.0.0.1", port), Handler)
        # A page that goes away mid-poll is normal here, not an error worth a trace.
        self.server.handle_error = lambda request, address: None
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)
        self.thread.start()

    def next_report(self, timeout=20, kind=None):
        deadline = time.monotonic() + timeout
        while True:
            left = deadline - time.monotonic()
            if left <= 0:
                raise AssertionError("no report from the page within %ss" % timeout)
            report = self.reports.get(timeout=left)
            if kind is None or report.get("kind") == kind:
                return report

    def call(self, step, timeout=90):
        """Hands one step to the page agent and waits for its outcome:
        {"resolved": value} or {"rejected": error value}."""
        self._next_id += 1
        step = dict(step, id=self._next_id)
        self.steps.put(step)
        deadline = time.monotonic() + timeout
        with self.results_ready:
            while step["id"] not in self.results:
                left = deadline - time.monotonic()
                if left <= 0:
                    raise AssertionError("no outcome for %r within %ss" % (step.get("cmd", step), timeout))
                self.results_ready.wait(left)
            return self.results.pop(step["id"])

    def invoke(self, cmd, args=None, timeout=90):
        return self.call({"op": "invoke", "cmd": cmd, "args": args}, timeout)

    def close(self):
        self.server.shutdown()
        self.server.server_close()


class Host:
    def __init__(self, binary, display, home, extra_env=None):
        env = {k: v for k, v in os.environ.items() if not k.startswith(("XDG_", "DBUS_"))}
        env.update({
            "DISPLAY": display.name,
            "HOME": home,
            "XDG_DATA_HOME": os.path.join(home, "data"),
            "XDG_CONFIG_HOME": os.path.join(home, "config"),
            "XDG_CACHE_HOME": os.path.join(home, "cache"),
            "XDG_RUNTIME_DIR": os.path.join(home, "runtime"),
            "NO_AT_BRIDGE": "1",
            "QALAMOR_TIMING": "1",
        })
        env.update(extra_env or {})
        os.makedirs(env["XDG_RUNTIME_DIR"], mode=0o700, exist_ok=True)
        self.env = env
        self.binary = binary
        self.lines = []
        self.started = time.monotonic()
        self.proc = subprocess.Popen([binary], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                                     text=True, errors="replace")
        self._reader = threading.Thread(target=self._read, daemon=True)
        self._reader.start()

    def _read(self):
        for line in self.proc.stderr:
            self.lines.append(line.rstrip("\n"))

    def wait_line(self, prefix, timeout=20, after=0):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            for line in self.lines[after:]:
                if line.startswith(prefix):
                    return line
            if self.proc.poll() is not None:
                time.sleep(0.2)
                break
            time.sleep(0.02)
        raise AssertionError("no line starting %r; stderr was:\n%s" % (prefix, "\n".join(self.lines)))

    def second_start(self, timeout=20):
        return subprocess.run([self.binary], env=self.env, capture_output=True, text=True, timeout=timeout)

    def close(self):
        if self.proc.poll() is None:
            self.proc.terminate()
            try:
                self.proc.wait(10)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()
        self._reader.join(5)
        self.proc.stderr.close()


def stop_process(proc, timeout=10):
    """Terminates a child we started, killing it when it does not leave in time."""
    if proc is None or proc.poll() is not None:
        return
    proc.terminate()
    try:
        proc.wait(timeout)
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.wait()


def run_inside(make_session, argv, env_of=lambda session: session):
    """`python3 with_x.py <command...>`: runs the command inside the session that
    make_session() opens, returns its exit status, and always stops what it started."""
    import signal

    if len(argv) < 2:
        print("usage: %s <command...>" % os.path.basename(argv[0]), file=sys.stderr)
        return 2

    # A test runner's timeout sends SIGTERM: leave through the clean-up path.
    def leave(signum, _frame):
        raise SystemExit(128 + signum)

    signal.signal(signal.SIGTERM, leave)
    signal.signal(signal.SIGHUP, leave)
    child = None
    try:
        with make_session() as session:
            child = subprocess.Popen(argv[1:], env=env_of(session))
            return child.wait()
    finally:
        stop_process(child, 5)


def temp_home():
    return tempfile.mkdtemp(prefix="qalamor-host-test-")
