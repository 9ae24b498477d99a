#!/usr/bin/env python3
"""Memory of the back end under many different searches: resident memory (VmRSS) of
qalamor-server on the demo company after start, then after each of two rounds of N distinct
customer searches sent over 64 connections. The searches differ in their words and in how
many words they have (1 to 40), so the list statements take many shapes, as typed searches
do; with a cache of prepared statements that only grows, every shape stays on every pooled
connection and the second round keeps growing.

    bench/server_memory.py [build-dir]        (default /tmp/build-server: qalamor-server in it)
    SEARCHES=8000 CONNECTIONS=64 bench/server_memory.py build/server
"""
import http.client
import json
import os
import random
import re
import subprocess
import sys
import tempfile
import threading
import time
import urllib.parse

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BUILD = sys.argv[1] if len(sys.argv) > 1 else os.environ.get("QALAMOR_SERVER_BUILD", "/tmp/build-server")
BIN = os.path.join(BUILD, "qalamor-server")
SETTINGS = os.environ.get("QALAMOR_SETTINGS", os.path.join(ROOT, "config", "settings.json"))
SEARCHES = int(os.environ.get("SEARCHES", "8000"))
CONNECTIONS = int(os.environ.get("CONNECTIONS", "64"))
PASSWORD = "bench pass %d 1" % random.randrange(10**6)


def rss_mib(pid):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) / 1024
    return 0.0


def start(data):
    env = dict(os.environ, QALAMOR_DEMO_PASSWORD=PASSWORD, QALAMOR_SETTINGS=SETTINGS)
    log = open(os.path.join(data, "server.log"), "w+")
    proc = subprocess.Popen([BIN, "--listen", "127.0.0.1:0", "--data", os.path.join(data, "d"), "--demo"],
                            env=env, stdout=log, stderr=subprocess.STDOUT)
    for _ in range(600):
        log.seek(0)
        m = re.search(r"listening on http://127\.0\.0\.1:(\d+)", log.read())
        if m:
            return proc, int(m.group(1))
        if proc.poll() is not None:
            break
        time.sleep(0.05)
    log.seek(0)
    sys.exit("server_memory: the server did not start\n" + log.read())


def call(conn, method, path, body=None, headers=None):
    conn.request(method, path, body=json.dumps(body) if body is not None else None, headers=headers or {})
    res = conn.getresponse()
    data = res.read()
    return res.status, (json.loads(data) if data else None)


def main():
    if not os.access(BIN, os.X_OK):
        sys.exit("server_memory: no server at %s (build apps/server first)" % BIN)
    key = json.load(open(SETTINGS))["identity_publishable_key"]
    with tempfile.TemporaryDirectory() as work:
        proc, port = start(work)
        try:
            conn = http.client.HTTPConnection("127.0.0.1", port)
            status, grant = call(conn, "POST", "/auth/v1/token?grant_type=password",
                                 {"email": "owner@alnoor.example", "password": PASSWORD},
                                 {"apikey": key, "content-type": "application/json"})
            assert status == 200, grant
            auth = {"authorization": "Bearer " + grant["access_token"]}
            company = call(conn, "GET", "/v1/me", headers=auth)[1]["companies"][0]["id"]
            base = "/v1/companies/%s/customers?limit=20&include=stats&q=" % company
            print("after start: %.0f MiB" % rss_mib(proc.pid))

            def round_of(n, seed):
                rng = random.Random(seed)
                queries = []
                for i in range(n):
                    words = ["w%d%d" % (seed, i)] + ["x%d" % rng.randrange(100) for _ in range(rng.randrange(int(os.environ.get("MAX_WORDS", "40"))))]
                    queries.append(base + urllib.parse.quote(" ".join(words)))
                failures = []
                lock = threading.Lock()

                def worker(part):
                    c = http.client.HTTPConnection("127.0.0.1", port)
                    for q in part:
                        s, _ = call(c, "GET", q, headers=auth)
                        if s != 200:
                            with lock:
                                failures.append(s)
                    c.close()

                threads = [threading.Thread(target=worker, args=(queries[k::CONNECTIONS],)) for k in range(CONNECTIONS)]
                started = time.monotonic()
                for t in threads:
                    t.start()
                for t in threads:
                    t.join()
                if failures:
                    sys.exit("server_memory: %d searches failed (%s)" % (len(failures), sorted(set(failures))))
                return time.monotonic() - started

            for r in (1, 2):
                took = round_of(SEARCHES, r)
                print("after round %d of %d searches (%.1f s): %.0f MiB" % (r, SEARCHES, took, rss_mib(proc.pid)))
        finally:
            proc.terminate()
            proc.wait()


if __name__ == "__main__":
    main()
