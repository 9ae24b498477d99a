"""Runs a command against a private CUPS scheduler whose printers are loopback listeners.

    python3 with_cups.py <command...>

A cupsd of its own (ServerRoot, StateDir, spool, cache and logs in a temporary directory;
a Unix socket and 127.0.0.1:<free port>; Browsing Off, FileDevice Yes), with raw queues on
socket://127.0.0.1:<port>. Behind each queue a listener thread saves what every connection
sends, one file per job: <captures>/<queue>/<NNN>.bin, written whole before it appears.
(A raw queue on a file: device takes jobs and writes nothing on CUPS 2.4.) Nothing touches
the system's scheduler or the user's printer options. The command's exit status is
returned; everything started here is stopped again, whatever happens.

The command sees:
  CUPS_SERVER                   the private scheduler's socket
  CUPS_SERVERROOT, HOME         private client settings (lpoptions), so no outside default
  QALAMOR_CUPS_CAPTURES         the capture directory
  QALAMOR_CUPS_QUEUES           "Receipt=socket://127.0.0.1:P;Office=…": each queue's device URI
  QALAMOR_CUPS_REFUSING_SERVER  a second scheduler that does not know the raw type, so it
                                refuses every raw document (queue "NoRaw")
  QALAMOR_CUPS_EMPTY_SERVER     a third scheduler with no printers at all
LPDEST and PRINTER are removed. The queues: "Receipt" (the default, with the instance
"Receipt/wide" in the private lpoptions), "Office", and "Closed", which does not accept jobs.

The window tests reuse the set-up:

    with cups_session(queues=["Receipt", "Office"], default="Receipt") as cups:
        subprocess.run([...], env=cups.env)
        data = cups.wait_for_capture("Receipt")        # bytes of the first job
        cups.add_queue("Kitchen"); cups.remove_queue("Office")
        cups.stop_scheduler(); cups.start_scheduler()   # queues are kept

A raw queue passes a document on unchanged whatever its type, so a PDF printed through
GTK arrives at the capture as GTK made it.
"""

import contextlib
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import threading
import time

import harness

CLI_QUEUES = ("Receipt", "Office", "Closed")
CLI_DEFAULT = "Receipt"
CLI_REJECTING = ("Closed",)
CLI_INSTANCES = ("Receipt/wide",)
REFUSING_QUEUE = "NoRaw"
RAW_TYPE = "application/vnd.cups-raw"
_DROPPED = ("CUPS_", "LPDEST", "PRINTER")


def _stop(proc, timeout=10):
    harness.stop_process(proc, timeout)


def _free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def _tail(path, lines=30):
    try:
        with open(path, errors="replace") as f:
            return "".join(f.readlines()[-lines:])
    except OSError:
        return ""


class Capture:
    def __init__(self, path, data, received):
        self.path = path
        self.data = data
        self.received = received  # time.monotonic() when the connection closed


class CaptureListener:
    """Accepts the socket backend's connections on 127.0.0.1 and saves each one's bytes."""

    def __init__(self, queue, directory, scheduler):
        self.queue = queue
        self.scheduler = scheduler
        self.directory = os.path.join(directory, queue)
        self._partial = os.path.join(directory, ".partial")
        os.makedirs(self.directory, exist_ok=True)
        os.makedirs(self._partial, exist_ok=True)
        self._server = socket.socket()
        self._server.bind(("127.0.0.1", 0))
        self._server.listen(8)
        self.port = self._server.getsockname()[1]
        self.captures = []
        self._lock = threading.Lock()
        self._thread = threading.Thread(target=self._run, name="capture-" + queue, daemon=True)
        self._thread.start()

    @property
    def uri(self):
        return "socket://127.0.0.1:%d" % self.port

    def _run(self):
        while True:
            try:
                conn, _ = self._server.accept()
            except OSError:
                return  # closed
            with conn:
                conn.settimeout(60)
                chunks = []
                try:
                    while True:
                        chunk = conn.recv(65536)
                        if not chunk:
                            break
                        chunks.append(chunk)
                except OSError:
                    pass  # what arrived before the failure is still saved
            self._save(b"".join(chunks))

    def _save(self, data):
        with self._lock:
            number = len(self.captures) + 1
            name = "%03d.bin" % number
            partial = os.path.join(self._partial, "%s-%s" % (self.queue, name))
            with open(partial, "wb") as f:
                f.write(data)
            path = os.path.join(self.directory, name)
            os.replace(partial, path)
            self.captures.append(Capture(path, data, time.monotonic()))

    def snapshot(self):
        with self._lock:
            return list(self.captures)

    def close(self):
        # shutdown wakes the accept() of the listener thread on Linux.
        with contextlib.suppress(OSError):
            self._server.shutdown(socket.SHUT_RDWR)
        self._server.close()
        self._thread.join(5)


class Scheduler:
    """One private cupsd. With refuse_raw its MIME database lacks the raw type (a private
    DataDir whose mime.types leaves it out), so every raw document is refused, as on a
    server where raw printing was turned off."""

    def __init__(self, root, refuse_raw=False):
        self.root = root
        self.socket_path = os.path.join(root, "cups.sock")
        self.port = _free_port()
        self.proc = None
        for name in ("etc", "state", "spool", "tmp", "cache", "log"):
            os.makedirs(os.path.join(root, name), exist_ok=True)
        files = [
            "ServerRoot %s/etc" % root,
            "StateDir %s/state" % root,
            "RequestRoot %s/spool" % root,
            "TempDir %s/tmp" % root,
            "CacheDir %s/cache" % root,
            "ErrorLog %s/log/error_log" % root,
            "AccessLog %s/log/access_log" % root,
            "PageLog %s/log/page_log" % root,
            "FileDevice Yes",
        ]
        if refuse_raw:
            files.append("DataDir " + self._data_dir_without_raw())
        self._write("cups-files.conf", files)
        self._write("cupsd.conf", [
            "Listen " + self.socket_path,
            "Listen 127.0.0.1:%d" % self.port,
            "Browsing Off",
            "BrowseLocalProtocols none",
            "WebInterface No",
            "DefaultAuthType None",
            "LogLevel " + os.environ.get("QALAMOR_CUPS_LOG_LEVEL", "warn"),
            # Queue changes reach printers.conf at once, so a restart keeps them.
            "DirtyCleanInterval 0",
            # Reachable only through the private socket and loopback: no authentication.
            "<Location />", "  Order allow,deny", "  Allow all", "</Location>",
            "<Policy default>", "  <Limit All>", "    Order deny,allow", "  </Limit>", "</Policy>",
        ])

    def _write(self, name, lines):
        with open(os.path.join(self.root, name), "w") as f:
            f.write("\n".join(lines) + "\n")

    def _data_dir_without_raw(self):
        system = subprocess.run(["cups-config", "--datadir"], capture_output=True, text=True).stdout.strip()
        system = system or "/usr/share/cups"
        data = os.path.join(self.root, "data")
        os.makedirs(os.path.join(data, "mime"))
        for name in os.listdir(system):
            if name != "mime":
                os.symlink(os.path.join(system, name), os.path.join(data, name))
        for name in os.listdir(os.path.join(system, "mime")):
            with open(os.path.join(system, "mime", name)) as f:
                lines = f.read().split("\n")
            if name.endswith(".types"):
                kept, skipping = [], False
                for line in lines:
                    if line.startswith(RAW_TYPE):
                        skipping = True  # the type's rule may continue on indented lines
                        continue
                    if skipping and line[:1] in (" ", "\t"):
                        continue
                    skipping = False
                    kept.append(line)
                lines = kept
            with open(os.path.join(data, "mime", name), "w") as f:
                f.write("\n".join(lines))
        return data

    @property
    def env(self):
        return {"CUPS_SERVER": self.socket_path}

    def start(self, timeout=20):
        self.spawn()
        self.wait_ready(timeout)

    def spawn(self):
        log = open(os.path.join(self.root, "log", "cupsd.out"), "ab")
        env = {k: v for k, v in os.environ.items() if not k.startswith(_DROPPED)}
        self.proc = subprocess.Popen(
            ["cupsd", "-f", "-c", os.path.join(self.root, "cupsd.conf"), "-s", os.path.join(self.root, "cups-files.conf")],
            env=env, stdin=subprocess.DEVNULL, stdout=log, stderr=subprocess.STDOUT)
        log.close()

    def wait_ready(self, timeout=20):
        deadline = time.monotonic() + timeout
        while not self.answers():
            if self.proc.poll() is not None or time.monotonic() > deadline:
                _stop(self.proc)
                raise RuntimeError("cupsd did not start in %s:\n%s%s" % (
                    self.root, _tail(os.path.join(self.root, "log", "cupsd.out")),
                    _tail(os.path.join(self.root, "log", "error_log"))))
            time.sleep(0.01)

    def answers(self):
        try:
            with socket.socket(socket.AF_UNIX) as s:
                s.settimeout(2)
                s.connect(self.socket_path)
                s.sendall(b"GET / HTTP/1.1\r\nHost: localhost\r\nConnection: close\r\n\r\n")
                return s.recv(16).startswith(b"HTTP/1.")
        except OSError:
            return False

    def stop(self):
        _stop(self.proc)
        self.proc = None

    def run(self, *command):
        env = {k: v for k, v in os.environ.items() if not k.startswith(_DROPPED)}
        out = subprocess.run(command, env={**env, **self.env}, capture_output=True, text=True, timeout=30)
        if out.returncode != 0:
            raise RuntimeError("%s failed: %s%s" % (" ".join(command), out.stdout, out.stderr))
        return out.stdout


class CupsSession:
    def __init__(self, root, base_env, private_home):
        self.root = root
        self.capture_dir = os.path.join(root, "captures")
        os.makedirs(self.capture_dir)
        self.scheduler = Scheduler(os.path.join(root, "main"))
        self.refusing = None
        self.empty = None
        self.listeners = {}
        self.client_root = os.path.join(root, "client")
        os.makedirs(self.client_root)
        self._instances = []
        self._base_env = {k: v for k, v in base_env.items() if not k.startswith(_DROPPED)}
        self._home = None
        if private_home:
            self._home = os.path.join(root, "home")
            os.makedirs(self._home, 0o700)

    @property
    def variables(self):
        """What the command under test is given, to merge into another environment."""
        v = dict(self.scheduler.env)
        v["CUPS_SERVERROOT"] = self.client_root
        v["QALAMOR_CUPS_CAPTURES"] = self.capture_dir
        v["QALAMOR_CUPS_QUEUES"] = ";".join("%s=%s" % (q, l.uri) for q, l in self.listeners.items()
                                             if l.scheduler is self.scheduler)
        if self.refusing:
            v["QALAMOR_CUPS_REFUSING_SERVER"] = self.refusing.socket_path
        if self.empty:
            v["QALAMOR_CUPS_EMPTY_SERVER"] = self.empty.socket_path
        if self._home:
            v["HOME"] = self._home
        return v

    @property
    def env(self):
        """The whole environment: the base one without CUPS_*, LPDEST and PRINTER, plus `variables`."""
        return {**self._base_env, **self.variables}

    def add_queue(self, name, accepting=True, default=False, scheduler=None):
        """A raw queue on a new capture listener; returns its device URI."""
        scheduler = scheduler or self.scheduler
        if name in self.listeners:
            raise ValueError("queue %s exists" % name)
        listener = CaptureListener(name, self.capture_dir, scheduler)
        try:
            scheduler.run("lpadmin", "-p", name, "-E", "-v", listener.uri, "-m", "raw")
        except Exception:
            listener.close()
            raise
        self.listeners[name] = listener
        if not accepting:
            scheduler.run("cupsreject", name)
        if default:
            self.set_default(name)
        return listener.uri

    def remove_queue(self, name):
        listener = self.listeners.pop(name)
        listener.scheduler.run("lpadmin", "-x", name)
        listener.close()

    def set_default(self, name):
        self.scheduler.run("lpadmin", "-d", name)

    def add_instance(self, instance):
        """"Queue/instance" in the private lpoptions, as `lpoptions -p` would write it."""
        self._instances.append(instance)
        with open(os.path.join(self.client_root, "lpoptions"), "w") as f:
            f.write("".join("Dest %s\n" % i for i in self._instances))

    def captures(self, queue):
        listener = self.listeners[queue.split("/")[0]]
        return listener.snapshot()

    def wait_for_capture(self, queue, number=1, timeout=30):
        """The bytes of the queue's `number`-th job (counted from 1 over the session)."""
        deadline = time.monotonic() + timeout
        while True:
            got = self.captures(queue)
            if len(got) >= number:
                return got[number - 1].data
            if time.monotonic() > deadline:
                raise TimeoutError("no job %d on %s after %s s" % (number, queue, timeout))
            time.sleep(0.01)

    def stop_scheduler(self):
        self.scheduler.stop()

    def start_scheduler(self):
        self.scheduler.start()

    def close(self):
        for s in (self.scheduler, self.refusing, self.empty):
            if s:
                s.stop()
        for listener in self.listeners.values():
            listener.close()


@contextlib.contextmanager
def cups_session(queues=("Receipt",), default="Receipt", rejecting=(), instances=(), refusing=False, empty=False,
                 private_home=True, base_env=None):
    """Yields a CupsSession whose `env` runs a command against the private scheduler.

    queues: raw queue names on capture listeners; default: the scheduler's default queue
    (None for none); rejecting: those that do not accept jobs; instances: "Queue/name"
    entries for the private lpoptions; refusing / empty: also start the scheduler that
    refuses raw documents (queue "NoRaw") / the one with no printers."""
    root = tempfile.mkdtemp(prefix="qalamor-cups-")
    os.chmod(root, 0o755)  # cupsd's filters run as lp and read the spool below it
    session = None
    try:
        session = CupsSession(root, os.environ if base_env is None else base_env, private_home)
        started = [session.scheduler]
        if refusing:
            session.refusing = Scheduler(os.path.join(root, "refusing"), refuse_raw=True)
            started.append(session.refusing)
        if empty:
            session.empty = Scheduler(os.path.join(root, "empty"))
            started.append(session.empty)
        for s in started:
            s.spawn()
        for s in started:
            s.wait_ready()
        for name in queues:
            session.add_queue(name, accepting=name not in rejecting, default=name == default)
        if session.refusing:
            session.add_queue(REFUSING_QUEUE, scheduler=session.refusing)
        for instance in instances:
            session.add_instance(instance)
        yield session
    finally:
        if session:
            session.close()
        if not os.environ.get("QALAMOR_KEEP_CUPS"):
            shutil.rmtree(root, ignore_errors=True)
        else:
            print("with_cups: kept " + root, file=sys.stderr)


def main(argv):
    return harness.run_inside(
        lambda: cups_session(queues=CLI_QUEUES, default=CLI_DEFAULT, rejecting=CLI_REJECTING,
                             instances=CLI_INSTANCES, refusing=True, empty=True),
        argv, lambda cups: cups.env)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
