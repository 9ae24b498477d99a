#!/usr/bin/env python3
"""Start-up benchmark of the desktop host with the real UI build.

Starts the host N times on a private Xvfb display with fresh per-user directories, reads
the "[timing] page_loaded_ms=" line, then samples the resident memory of the host and of
its browser-engine child processes once the page has loaded.

In the same run, interleaved start by start, it starts the yardstick: a bare WebKitGTK
window (bench/bare_window.cpp, built into build/bench/ on first use) that loads the same UI
build from a custom scheme and writes the same line, and reports the host's median over the
bare window's. --baseline adds a second host (for example one built from an earlier commit).

    bench/startup.py [--runs N] [--binary build/desktop/qalamor-desktop] [--baseline OTHER_HOST]
                     [--ui apps/web/dist] [--settle 1.0]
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


def bare_window():
    """The yardstick program, built when its source is newer than the build."""
    source = os.path.join(ROOT, "bench/bare_window.cpp")
    target = os.path.join(ROOT, "build/bench/bare-window")
    if not os.path.exists(target) or os.path.getmtime(target) < os.path.getmtime(source):
        os.makedirs(os.path.dirname(target), exist_ok=True)
        flags = subprocess.run(["pkg-config", "--cflags", "--libs", "gtk+-3.0", "webkit2gtk-4.1"],
                               capture_output=True, text=True, check=True).stdout.split()
        subprocess.run(["g++", "-std=c++20", "-O2", source, "-o", target] + flags, check=True)
    return target


def one_run(command, display, settle):
    home = tempfile.mkdtemp(prefix="qalamor-bench-")
    env = {k: v for k, v in os.environ.items() if not k.startswith(("XDG_", "DBUS_"))}
    env.update({"DISPLAY": display, "HOME": home, "XDG_RUNTIME_DIR": os.path.join(home, "run"),
                "XDG_DATA_HOME": os.path.join(home, "data"), "XDG_CONFIG_HOME": os.path.join(home, "config"),
                "XDG_CACHE_HOME": os.path.join(home, "cache"), "NO_AT_BRIDGE": "1", "QALAMOR_TIMING": "1"})
    os.makedirs(env["XDG_RUNTIME_DIR"], mode=0o700)
    proc = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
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
    parser.add_argument("--baseline", help="a second host binary, started in the same rounds")
    parser.add_argument("--ui", default=os.path.join(ROOT, "apps/web/dist"), help="the UI build the bare window loads")
    parser.add_argument("--settle", type=float, default=1.0, help="seconds after load before sampling memory")
    args = parser.parse_args()
    for binary in [args.binary] + ([args.baseline] if args.baseline else []):
        if not os.path.exists(binary):
            sys.exit("no host binary at %s: run scripts/build.sh first" % binary)
    if not os.path.exists(os.path.join(args.ui, "index.html")):
        sys.exit("no UI build at %s: run scripts/build.sh first" % args.ui)
    programs = [("host", [args.binary])]
    if args.baseline:
        programs.append(("baseline", [args.baseline]))
    programs.append(("bare window", [bare_window(), args.ui]))

    xvfb, display = start_display()
    results = {name: [] for name, _ in programs}
    try:
        one_run(programs[0][1], display, 0)  # the first start after a build warms the disk cache
        for i in range(args.runs):
            # Each round in another order, so that no program always follows the same one.
            order = programs[i % len(programs):] + programs[:i % len(programs)]
            for name, command in order:
                results[name].append(one_run(command, display, args.settle))
    finally:
        xvfb.terminate()
        xvfb.wait()
    print("runs: %d of each, interleaved" % args.runs)
    medians = {}
    for name, _ in programs:
        times = [r[0] for r in results[name] if r[0] is not None]
        if len(times) != len(results[name]):
            print("warning: %s: %d runs gave no timing line" % (name, len(results[name]) - len(times)))
        medians[name] = statistics.median(times)
        print("%s: page_loaded_ms median %d, min %d, max %d" % (name, medians[name], min(times), max(times)))
    for name, _ in programs[:-1]:
        # Each round starts every program back to back: the ratio within a round is not
        # moved by what else the machine is doing over the whole run.
        paired = [r[0] / b[0] for r, b in zip(results[name], results["bare window"])
                  if r[0] is not None and b[0] is not None]
        print("%s / bare window: %.3f (medians), %.3f (median of the rounds' ratios), %.3f (fastest over fastest)"
              % (name, medians[name] / medians["bare window"], statistics.median(paired),
                 min(r[0] for r in results[name] if r[0]) / min(b[0] for b in results["bare window"] if b[0])))
    for name, _ in programs[:-1]:
        rows = results[name]
        print("%s rss: host %.1f MiB, web processes %.1f MiB, host and all children %.1f MiB (medians)"
              % (name, statistics.median(r[1] for r in rows) / 1024, statistics.median(r[2] for r in rows) / 1024,
                 statistics.median(r[3] for r in rows) / 1024))


if __name__ == "__main__":
    main()
