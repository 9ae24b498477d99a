#!/usr/bin/env python3
"""Hostile-client probes of the back end, each against a fresh qalamor-server:

  bodies  unauthenticated 30 MiB JSON bodies (one, then eight at once): the server's peak
          resident memory (VmHWM) before and after, and the status each body got;
  slow    70 connections that send one header line every 2 s (and reconnect when dropped):
          how long a normal request waits for its answer meanwhile;
  burst   256 new connections at once, one request each (the listen backlog): the median and
          the slowest answer of each round.

  bench/server_probes.py [path/to/qalamor-server] [bodies|slow|burst ...]
"""
import json
import os
import re
import shutil
import socket
import subprocess
import sys
import tempfile
import threading
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


class server:
    def __init__(self, binary):
        self.dir = tempfile.mkdtemp(prefix="qalamor-probe-")
        env = dict(os.environ)
        env.setdefault("QALAMOR_SETTINGS", os.path.join(ROOT, "config", "settings.json"))
        self.proc = subprocess.Popen(
            [binary, "--listen", "127.0.0.1:0", "--data", os.path.join(self.dir, "data")],
            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, env=env, text=True)
        self.port = None
        deadline = time.time() + 30
        while time.time() < deadline:
            line = self.proc.stdout.readline()
            if not line:
                break
            m = re.search(r"listening on http://127\.0\.0\.1:(\d+)", line)
            if m:
                self.port = int(m.group(1))
                break
        if self.port is None:
            raise SystemExit("server_probes: the server did not start")
        threading.Thread(target=self.proc.stdout.read, daemon=True).start()

    def hwm_mib(self):
        with open(f"/proc/{self.proc.pid}/status") as f:
            for line in f:
                if line.startswith("VmHWM:"):
                    return int(line.split()[1]) / 1024
        return 0.0

    def alive(self):
        return self.proc.poll() is None

    def close(self):
        self.proc.terminate()
        try:
            self.proc.wait(10)
        except subprocess.TimeoutExpired:
            self.proc.kill()
        shutil.rmtree(self.dir, ignore_errors=True)


def status_of(answer):
    m = re.match(rb"HTTP/1\.[01] (\d{3})", answer)
    return int(m.group(1)) if m else 0


def read_answer(sock, timeout):
    sock.settimeout(timeout)
    got = b""
    try:
        while b"\r\n\r\n" not in got:
            part = sock.recv(65536)
            if not part:
                break
            got += part
    except OSError:
        pass
    return got


def send_body(port, body, statuses):
    head = (b"POST /v1/me/session/claim HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
            b"Content-Length: " + str(len(body)).encode() + b"\r\n\r\n")
    s = socket.create_connection(("127.0.0.1", port))
    try:
        s.sendall(head)
        s.sendall(body)
    except OSError:
        pass  # a server that refuses early may stop reading
    statuses.append(status_of(read_answer(s, 60)))
    s.close()


def probe_bodies(binary):
    body = ("[" + ",".join(["0"] * (15 * 1024 * 1024)) + "]").encode()  # 30 MiB of a JSON array
    for count in (1, 8):
        srv = server(binary)
        try:
            at_start = srv.hwm_mib()
            statuses = []
            threads = [threading.Thread(target=send_body, args=(srv.port, body, statuses)) for _ in range(count)]
            began = time.time()
            for t in threads:
                t.start()
            for t in threads:
                t.join()
            took = time.time() - began
            print(f"bodies: {count} x {len(body) >> 20} MiB without a token: statuses {sorted(statuses)}, "
                  f"peak memory {at_start:.0f} MiB at start -> {srv.hwm_mib():.0f} MiB, {took:.2f} s, "
                  f"server {'up' if srv.alive() else 'DOWN'}")
        finally:
            srv.close()


def probe_slow(binary, connections=70, interval=2.0, rounds=5):
    srv = server(binary)
    stop = threading.Event()

    def slow_client(i):
        while not stop.is_set():
            try:
                s = socket.create_connection(("127.0.0.1", srv.port), timeout=5)
                s.sendall(b"GET /v1/meta/app-config HTTP/1.1\r\nHost: 127.0.0.1\r\n")
                n = 0
                while not stop.is_set():
                    if stop.wait(interval):
                        break
                    s.sendall(f"X-Slow-{n}: {i}\r\n".encode())
                    n += 1
            except OSError:
                time.sleep(0.05)  # dropped: come back, as an attacker would
            finally:
                try:
                    s.close()
                except Exception:
                    pass

    clients = [threading.Thread(target=slow_client, args=(i,), daemon=True) for i in range(connections)]
    for t in clients:
        t.start()
    time.sleep(3)
    waits = []
    try:
        for _ in range(rounds):
            began = time.time()
            s = socket.create_connection(("127.0.0.1", srv.port), timeout=20)
            s.sendall(b"GET /v1/meta/app-config HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n")
            status = status_of(read_answer(s, 15))
            s.close()
            waits.append((status, time.time() - began))
            time.sleep(1)
    finally:
        stop.set()
    shown = ", ".join(f"{st or 'none'} in {w * 1000:.0f} ms" for st, w in waits)
    print(f"slow: {connections} connections sending a header line every {interval:g} s; a normal request: {shown}")
    srv.close()


def probe_burst(binary, connections=256, rounds=5):
    srv = server(binary)
    slowest = []
    try:
        for _ in range(rounds):
            waits = []
            start = threading.Barrier(connections)

            def one():
                start.wait()
                began = time.time()
                try:
                    s = socket.create_connection(("127.0.0.1", srv.port), timeout=10)
                    s.sendall(b"GET /v1/meta/app-config HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n")
                    ok = status_of(read_answer(s, 10)) == 200
                    s.close()
                except OSError:
                    ok = False
                waits.append((time.time() - began) if ok else float("inf"))

            threads = [threading.Thread(target=one) for _ in range(connections)]
            for t in threads:
                t.start()
            for t in threads:
                t.join()
            waits.sort()
            slowest.append((waits[len(waits) // 2], waits[-1]))
            time.sleep(0.5)
    finally:
        srv.close()
    shown = ", ".join(f"{m * 1000:.0f}/{w * 1000:.0f}" for m, w in slowest)
    print(f"burst: {connections} new connections at once, one request each; median/slowest ms per round: {shown}")


def main():
    args = sys.argv[1:]
    binary = args.pop(0) if args and os.path.sep in args[0] else os.environ.get(
        "QALAMOR_SERVER_BIN", "/tmp/build-server/qalamor-server")
    probes = args or ["bodies", "slow", "burst"]
    for p in probes:
        {"bodies": probe_bodies, "slow": probe_slow, "burst": probe_burst}[p](binary)


if __name__ == "__main__":
    main()
