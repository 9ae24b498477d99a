#!/usr/bin/env python3
"""Start-up benchmark of the desktop host with the real UI build.

Starts the host N times on a private Xvfb display with fresh per-user directories, reads
the "[timing] page_loaded_ms=" line, then samples the resident memory of the host and of
its browser-engine child processes once the page has loaded.

    bench/startup.py [--runs N] [--binary build/desktop/qalamor-desktop] [--settle 1.0]
"""

import argparse
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def start_display():
    read_fd, write_fd = os.pipe()
    proc = subprocess.Popen(["Xvfb", "-displayfd", str(write_fd), "-screen", "0", "1600x1000x24", "-nolisten", "tcp"],
                            pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_fd)
    with os.fdopen(read_fd) as f:
        return proc, ":" + f.readline().strip()


def rss_kib(pid):
    try:
        with open("/proc/%d/status" % pid) as f:
            for line in f:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return 0


def descendants(pid):
    children = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open("/proc/%s/stat" % entry) as f:
                fields = f.read().rsplit(")", 1)[1].split()
            with open("/proc/%s/comm" % entry) as f:
                name = f.read().strip()
        except OSError:
            continue
        children.setdefault(int(fields[1]), []).append((int(entry), name))
    found, todo = [], [pid]
    while todo:
        for child in children.get(todo.pop(), []):
            found.append(child)
            todo.append(child[0])
    return found


def one_run(binary, display, settle):
    home = tempfile.mkdtemp(prefix="qalamor-bench-")
    env = {k: v for k, v in os.environ.items() if not k.startswith(("XDG_", "DBUS_"))}
    env.update({"DISPLAY": display, "HOME": home, "XDG_RUNTIME_DIR": os.path.join(home, "run"),
                "XDG_DATA_HOME": os.path.join(home, "data"), "XDG_CONFIG_HOME": os.path.join(home, "config"),
                "XDG_CACHE_HOME": os.path.join(home, "cache"), "NO_AT_BRIDGE": "1", "QALAMOR_TIMING": "1"})
    os.makedirs(env["XDG_RUNTIME_DIR"], mode=0o700)
    proc = subprocess.Popen([binary], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    ms = None
    deadline = time.monotonic() + 30
    for line in proc.stderr:
        if line.startswith("[timing] page_loaded_ms="):
            ms = int(line.strip().split("=")[1])
            break
        if time.monotonic() > deadline:
            break
    time.sleep(settle)
    host = rss_kib(proc.pid)
    web = sum(rss_kib(pid) for pid, name in descendants(proc.pid) if name.startswith("WebKitWebProc"))
    everything = host + sum(rss_kib(pid) for pid, _ in descendants(proc.pid))
    proc.send_signal(signal.SIGTERM)
    try:
        proc.wait(10)
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.wait()
    shutil.rmtree(home, ignore_errors=True)
    return ms, host, web, everything


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--runs", type=int, default=10)
    parser.add_argument("--binary", default=os.path.join(ROOT, "build/desktop/qalamor-desktop"))
    parser.add_argument("--settle", type=float, default=1.0, help="seconds after load before sampling memory")
    args = parser.parse_args()
    if not os.path.exists(args.binary):
        sys.exit("no host binary at %s: run scripts/build.sh first" % args.binary)

    xvfb, display = start_display()
    try:
        results = [one_run(args.binary, display, args.settle) for _ in range(args.runs)]
    finally:
        xvfb.terminate()
        xvfb.wait()
    times = [r[0] for r in results if r[0] is not None]
    if len(times) != len(results):
        print("warning: %d runs gave no timing line" % (len(results) - len(times)))
    print("runs: %d" % len(results))
    print("page_loaded_ms: median %d, min %d, max %d" % (statistics.median(times), min(times), max(times)))
    print("rss host: median %.1f MiB" % (statistics.median(r[1] for r in results) / 1024))
    print("rss web processes: median %.1f MiB" % (statistics.median(r[2] for r in results) / 1024))
    print("rss host and all children: median %.1f MiB" % (statistics.median(r[3] for r in results) / 1024))


if __name__ == "__main__":
    main()
