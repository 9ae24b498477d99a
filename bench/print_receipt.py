#!/usr/bin/env python3
"""Receipt print benchmark: time from a print_html_driver call in the window to the job's
bytes arriving at the printer, over a private CUPS scheduler with a raw capture queue.

Uses the host built with the test asset set (its page runs the commands it is handed).

    bench/print_receipt.py [--runs 10] [--binary build/desktop/tests/qalamor-desktop-fixture]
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


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--runs", type=int, default=10)
    parser.add_argument("--binary", default=os.path.join(ROOT, "build/desktop/tests/qalamor-desktop-fixture"))
    args = parser.parse_args()
    if not os.path.exists(args.binary):
        sys.exit("no fixture host at %s: run ./test or scripts/build.sh first" % args.binary)

    display = harness.Display()
    home = harness.temp_home()
    try:
        with with_cups.cups_session(queues=["Receipt"], default="Receipt") as cups:
            sink = harness.Listener(harness.SINK_PORT, mode="agent")
            env = {k: v for k, v in cups.env.items() if k.startswith(("CUPS_", "QALAMOR_CUPS"))}
            host = harness.Host(args.binary, display, home, env)
            try:
                sink.next_report(kind="agent-ready")
                html = test_printing.receipt(20)
                paper = {"width_mm": 80, "height_mm": None, "margin_mm": 0}
                to_printer, to_answer = [], []
                for i in range(args.runs):
                    start = time.monotonic()
                    answered = {}

                    def call():
                        answered["outcome"] = sink.invoke("print_html_driver",
                                                          {"html": html, "paper": paper, "printer": "Receipt"})
                        answered["at"] = time.monotonic()

                    t = threading.Thread(target=call)
                    t.start()
                    cups.wait_for_capture("Receipt", i + 1)
                    arrived = cups.captures("Receipt")[i].received
                    t.join()
                    if answered["outcome"] != {"resolved": None}:
                        sys.exit("print failed: %r" % answered["outcome"])
                    to_printer.append((arrived - start) * 1000)
                    to_answer.append((answered["at"] - start) * 1000)
            finally:
                host.close()
                sink.close()
    finally:
        display.close()
    print("runs: %d (80 mm receipt, 20 lines, of which 350 ms is the settle wait)" % args.runs)
    print("call to job at the printer: median %.0f ms, min %.0f, max %.0f" %
          (statistics.median(to_printer), min(to_printer), max(to_printer)))
    print("call to answer in the page: median %.0f ms" % statistics.median(to_answer))


if __name__ == "__main__":
    main()
