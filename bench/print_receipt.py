#!/usr/bin/env python3
"""Receipt print benchmark: time from a print_html_driver call in the window to the job's
bytes arriving at the printer, over a private CUPS scheduler with a raw capture queue.

Uses the host built with the test asset set (its page runs the commands it is handed). The
receipt carries its face and two images inlined as data: URLs, as the UI sends one.

With --baseline, a second host (for example one built from an earlier commit) prints the
same receipt in the same run, in alternating rounds, and every job of both is rasterised
(pdftoppm) and compared pixel for pixel with the first one.

    bench/print_receipt.py [--runs 15] [--binary build/desktop/tests/qalamor-desktop-fixture]
                           [--baseline OTHER_FIXTURE_HOST] [--rounds 3]
"""

import argparse
import os
import statistics
import sys
import threading
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "apps/desktop/tests/functional"))

import harness  # noqa: E402
import test_printing  # noqa: E402
import with_cups  # noqa: E402
from pdf_checks import page_differences, pages_as_pixels  # noqa: E402

PAPER = {"width_mm": 80, "height_mm": None, "margin_mm": 0}
# The UI inlines its document face's Arabic subset (about 50 KB); the UI build makes it.
UI_FACE = os.path.join(ROOT, "apps/web/public/fonts/noto-sans-arabic-400-arabic.woff2")


def print_jobs(binary, display, cups, html, runs):
    """Starts the host, prints `runs` receipts one after the other and returns, per job,
    (ms to the job at the printer, ms to the answer in the page, the job's bytes)."""
    home = harness.temp_home()
    sink = harness.Listener(harness.SINK_PORT, mode="agent")
    env = {k: v for k, v in cups.env.items() if k.startswith(("CUPS_", "QALAMOR_CUPS"))}
    host = harness.Host(binary, display, home, env)
    results = []
    try:
        sink.next_report(kind="agent-ready")
        time.sleep(1.0)  # a cashier prints well after the window shows
        for _ in range(runs):
            before = len(cups.captures("Receipt"))
            start = time.monotonic()
            answered = {}

            def call():
                answered["outcome"] = sink.invoke("print_html_driver",
                                                  {"html": html, "paper": PAPER, "printer": "Receipt"})
                answered["at"] = time.monotonic()

            t = threading.Thread(target=call)
            t.start()
            data = cups.wait_for_capture("Receipt", before + 1)
            arrived = cups.captures("Receipt")[before].received
            t.join()
            if answered["outcome"] != {"resolved": None}:
                sys.exit("print failed: %r" % answered["outcome"])
            results.append(((arrived - start) * 1000, (answered["at"] - start) * 1000, data))
    finally:
        host.close()
        sink.close()
    return results


def report(name, results):
    to_printer = [r[0] for r in results]
    to_answer = [r[1] for r in results]
    print("%s: call to job at the printer: median %.0f ms, min %.0f, max %.0f; call to answer in the page: "
          "median %.0f ms (%d jobs)" % (name, statistics.median(to_printer), min(to_printer), max(to_printer),
                                       statistics.median(to_answer), len(results)))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--runs", type=int, default=15, help="jobs per host")
    parser.add_argument("--binary", default=os.path.join(ROOT, "build/desktop/tests/qalamor-desktop-fixture"))
    parser.add_argument("--baseline", help="a second fixture host to print the same receipt, compared")
    parser.add_argument("--rounds", type=int, default=3, help="alternating rounds when comparing")
    args = parser.parse_args()
    hosts = [("host", args.binary)] + ([("baseline", args.baseline)] if args.baseline else [])
    for _, binary in hosts:
        if not os.path.exists(binary):
            sys.exit("no fixture host at %s: run ./test or scripts/build.sh first" % binary)

    face = UI_FACE if os.path.exists(UI_FACE) else test_printing.FONT_FILE
    html = test_printing.inlined_receipt(20, face)
    rounds = args.rounds if args.baseline else 1
    results = {name: [] for name, _ in hosts}
    display = harness.Display()
    try:
        with with_cups.cups_session(queues=["Receipt"], default="Receipt") as cups:
            for r in range(rounds):
                order = hosts if r % 2 == 0 else hosts[::-1]
                for name, binary in order:
                    per_round = args.runs // rounds + (1 if r < args.runs % rounds else 0)
                    results[name] += print_jobs(binary, display, cups, html, per_round)
    finally:
        display.close()

    print("80 mm receipt, 20 lines, face (%s, %d KB) and images inlined, %d KB of HTML"
          % (os.path.basename(face), os.path.getsize(face) // 1024, len(html.encode()) // 1024))
    for name, binary in hosts:
        report("%s (%s)" % (name, os.path.relpath(binary, ROOT)), results[name])
    reference = pages_as_pixels(results["host"][0][2])
    mismatches = []
    for name, _ in hosts:
        for number, r in enumerate(results[name], 1):
            differs = page_differences(reference, pages_as_pixels(r[2]))
            if differs:
                mismatches.append("%s job %d: %s" % (name, number, differs))
    jobs = sum(len(v) for v in results.values())
    if mismatches:
        print("printed output differs from the host's first job:\n  " + "\n  ".join(mismatches))
        sys.exit(1)
    print("printed output: all %d jobs rasterise to the same %d page(s), pixel for pixel" % (jobs, len(reference)))


if __name__ == "__main__":
    main()
