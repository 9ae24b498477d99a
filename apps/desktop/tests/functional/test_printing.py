"""Printer queues, the cash drawer and silent driver printing through the real window's
bridge, against a private CUPS scheduler whose raw queues save every job they receive."""

import base64
import contextlib
import os
import re
import shutil
import struct
import subprocess
import tempfile
import unittest
import zlib

import harness
import with_cups
from pdf_checks import page_differences, pages_as_pixels, text_of

FIXTURE = os.environ.get("QALAMOR_FIXTURE_HOST", "")
MM = 72 / 25.4  # PDF points per millimetre


def page_size_mm(pdf):
    with tempfile.NamedTemporaryFile(suffix=".pdf") as f:
        f.write(pdf)
        f.flush()
        info = subprocess.run(["pdfinfo", f.name], capture_output=True, text=True, check=True).stdout
    width, height = re.search(r"Page size:\s+([\d.]+) x ([\d.]+) pts", info).groups()
    pages = int(re.search(r"Pages:\s+(\d+)", info).group(1))
    return float(width) / MM, float(height) / MM, pages


def receipt(lines=3):
    rows = "".join("<p>بند %d — 1.250 د.أ</p>" % i for i in range(lines))
    return ('<!doctype html><html lang="ar" dir="rtl"><head><meta charset="utf-8">'
            "<style>body{margin:0;font:12px sans-serif} img{width:10px}</style></head>"
            '<body><h1>قلمور</h1>%s<img src="https://example.com/x.png"></body></html>' % rows)


def png_data_url(width, height, rgb):
    """A one-colour PNG as a data: URL."""
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)
    rows = b"".join(b"\0" + bytes(rgb) * width for _ in range(height))
    png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
           + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))
    return "data:image/png;base64," + base64.b64encode(png).decode()


FONT_FILE = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"


def web_processes(pid):
    """Process ids of the browser-engine web processes started by `pid`."""
    children, found = {}, []
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                with open("/proc/%s/stat" % entry) as f:
                    parent = int(f.read().rsplit(")", 1)[1].split()[1])
                with open("/proc/%s/comm" % entry) as f:
                    name = f.read().strip()
            except OSError:
                continue
            children.setdefault(parent, []).append((int(entry), name))
    todo = [pid]
    while todo:
        for child, name in children.get(todo.pop(), []):
            todo.append(child)
            if name.startswith("WebKitWebProces"):
                found.append(child)
    return found


def inlined_receipt(lines=20, font_file=FONT_FILE):
    """A receipt the way the UI hands one over: its face and its logo inlined as data: URLs,
    so what is printed depends on both having been decoded."""
    with open(font_file, "rb") as f:
        font = base64.b64encode(f.read()).decode()
    kind = "woff2" if font_file.endswith(".woff2") else "truetype"
    rows = "".join("<p>بند %d — 1.250 د.أ</p>" % i for i in range(lines))
    return ('<!doctype html><html lang="ar" dir="rtl"><head><meta charset="utf-8"><style>'
            "@font-face{font-family:ReceiptFace;src:url(data:font/%s;base64,%s) format('%s')}"
            "body{margin:0;font:13px ReceiptFace} img{display:block;width:120px;height:40px}</style></head>"
            '<body><img src="%s"><h1>قلمور</h1>%s<img src="%s"></body></html>'
            % ("woff2" if kind == "woff2" else "ttf", font, kind, png_data_url(12, 4, (20, 90, 160)), rows,
               png_data_url(6, 2, (200, 40, 40))))


@unittest.skipUnless(FIXTURE and os.path.exists(FIXTURE), "fixture host not built")
class PrintingTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.stack = contextlib.ExitStack()
        cls.display = harness.Display()
        cls.stack.callback(cls.display.close)
        cls.cups = cls.stack.enter_context(
            with_cups.cups_session(queues=["Receipt", "Office", "Closed"], default="Receipt", rejecting=["Closed"]))
        cls.home = tempfile.mkdtemp(prefix="qalamor-print-test-")
        cls.stack.callback(shutil.rmtree, cls.home, True)
        cls.sink = harness.Listener(harness.SINK_PORT, mode="agent")
        cls.stack.callback(cls.sink.close)
        env = {k: v for k, v in cls.cups.env.items() if k.startswith(("CUPS_", "QALAMOR_CUPS"))}
        cls.host = harness.Host(FIXTURE, cls.display, cls.home, env)
        cls.stack.callback(cls.host.close)
        cls.sink.next_report(kind="agent-ready")

    @classmethod
    def tearDownClass(cls):
        cls.stack.close()

    def invoke(self, cmd, args=None):
        return self.sink.invoke(cmd, args)

    def print_html(self, html, width, height=None, margin=0, printer="Office"):
        return self.invoke("print_html_driver", {"html": html, "paper": {"width_mm": width, "height_mm": height,
                                                                         "margin_mm": margin}, "printer": printer})

    def test_printer_list_and_the_drawer(self):
        queues = self.invoke("printer_list")["resolved"]
        by_name = {q["name"]: q for q in queues}
        self.assertEqual(set(by_name), {"Receipt", "Office", "Closed"})
        self.assertEqual(list(queues[0]), ["name", "display_name", "port", "is_default"])
        self.assertTrue(by_name["Receipt"]["is_default"])
        self.assertFalse(by_name["Office"]["is_default"])
        self.assertTrue(by_name["Office"]["port"].startswith("socket://127.0.0.1:"))

        before = len(self.cups.captures("Receipt"))
        self.assertEqual(self.invoke("kick_drawer", {"printer": "Receipt", "pin": "pin2"}), {"resolved": None})
        self.assertEqual(self.cups.wait_for_capture("Receipt", before + 1), bytes.fromhex("1b401b700019fa"))
        self.assertEqual(self.invoke("kick_drawer", {"printer": "Receipt", "pin": "pin5"}), {"resolved": None})
        self.assertEqual(self.cups.wait_for_capture("Receipt", before + 2), bytes.fromhex("1b401b700119fa"))

        self.assertEqual(self.invoke("kick_drawer", {"printer": "receipt", "pin": "pin2"}),
                         {"rejected": "printer_not_found"})
        closed = self.invoke("kick_drawer", {"printer": "Closed", "pin": "pin2"})["rejected"]
        self.assertTrue(closed.startswith("raw_refused: "), closed)
        self.assertTrue(self.invoke("kick_drawer", {"printer": "Receipt", "pin": "pin9"})["rejected"]
                        .startswith("invalid_args"))

    def test_silent_print_sizes_the_page_from_the_paper(self):
        cases = [
            (80, None, 0, (80, 297)),  # no height: the A4 height
            (58, 120, 2, (58, 120)),
            (420, 2000, 30, (420, 2000)),
        ]
        for width, height, margin, want in cases:
            before = len(self.cups.captures("Office"))
            self.assertEqual(self.print_html(receipt(), width, height, margin), {"resolved": None}, (width, height))
            pdf = self.cups.wait_for_capture("Office", before + 1)
            self.assertTrue(pdf.startswith(b"%PDF"), pdf[:20])
            got_w, got_h, pages = page_size_mm(pdf)
            self.assertAlmostEqual(got_w, want[0], delta=0.5)
            self.assertAlmostEqual(got_h, want[1], delta=0.5)
            self.assertGreaterEqual(pages, 1)
        # The hidden print views never showed up on the screen.
        self.assertEqual(len(self.display.visible_windows(self.host.proc.pid)), 1)

    def test_refusals_come_before_any_view(self):
        before = len(self.cups.captures("Office"))
        cases = [
            ((420.01, None, 0), "Office", {"code": "bad_paper"}),
            ((80, None, 30.01), "Office", {"code": "bad_paper"}),
            ((80, 29, 0), "Office", {"code": "bad_paper"}),
            ((80, None, 0), "office", {"code": "printer_not_found"}),
        ]
        for (width, height, margin), printer, want in cases:
            self.assertEqual(self.print_html("<p>x</p>", width, height, margin, printer), {"rejected": want})
        big = "<p>" + "x" * (6291456 - 7) + "</p>"
        self.assertEqual(len(big.encode()), 6291456)
        self.assertEqual(self.print_html(big + "y", 80), {"rejected": {"code": "too_large"}})
        self.assertEqual(self.print_html(big, 80), {"resolved": None})
        self.assertTrue(self.cups.wait_for_capture("Office", before + 1).startswith(b"%PDF"))

        # A queue removed after it was chosen is refused before anything is printed.
        self.cups.add_queue("Kitchen")
        self.assertEqual(self.print_html("<p>x</p>", 80, printer="Kitchen"), {"resolved": None})
        self.cups.remove_queue("Kitchen")
        self.assertEqual(self.print_html("<p>x</p>", 80, printer="Kitchen"), {"rejected": {"code": "printer_not_found"}})

    def test_a_kept_view_prints_what_a_new_view_prints(self):
        """Jobs load into one kept view: a document printed after others, at another width
        and margin, comes out pixel for pixel as it did the first time."""
        html = inlined_receipt()
        rasters = []
        for step in ("first", "other", "again", "other", "once more"):
            before = len(self.cups.captures("Office"))
            if step == "other":
                self.assertEqual(self.print_html(receipt(40), 58, 400, 3), {"resolved": None})
                self.cups.wait_for_capture("Office", before + 1)
                continue
            self.assertEqual(self.print_html(html, 80), {"resolved": None}, step)
            rasters.append((step, pages_as_pixels(self.cups.wait_for_capture("Office", before + 1), 100)))
        first = rasters[0][1]
        self.assertGreaterEqual(len(first), 1)
        for step, pages in rasters[1:]:
            self.assertIsNone(page_differences(first, pages), step)
        # The kept view lives in the window's browser process: no second one stays in memory.
        self.assertEqual(len(web_processes(self.host.proc.pid)), 1)

    def test_a_print_document_runs_no_script(self):
        before = len(self.cups.captures("Office"))
        html = ('<!doctype html><html><head><meta charset="utf-8"></head><body><p id="t">printed as written</p>'
                '<script>document.getElementById("t").textContent = "script ran"</script>'
                '<img src="data:," onerror="document.body.textContent = \'handler ran\'"></body></html>')
        self.assertEqual(self.print_html(html, 80, 100), {"resolved": None})
        text = text_of(self.cups.wait_for_capture("Office", before + 1))
        self.assertIn("printed as written", text)
        self.assertNotIn("ran", text)

    def test_concurrent_prints_run_one_after_the_other(self):
        before = len(self.cups.captures("Office"))
        step = {"op": "invoke", "cmd": "print_html_driver",
                "args": {"html": receipt(), "paper": {"width_mm": 80, "height_mm": 100, "margin_mm": 0},
                         "printer": "Office"}}
        outcomes = self.sink.call({"op": "parallel", "steps": [step, step]})["resolved"]
        self.assertEqual([o["outcome"] for o in outcomes], [{"resolved": None}, {"resolved": None}])
        self.cups.wait_for_capture("Office", before + 2)
        first, second = sorted(o["ms"] for o in outcomes)
        # The second job holds the print lock only once the first has printed: it ends a
        # whole job later, where two jobs printing side by side would end together.
        self.assertGreaterEqual(second - first, first / 2, outcomes)

    def test_print_documents_are_not_served_to_the_main_view(self):
        fetched = self.sink.call({"op": "fetch", "url": "qprint://localhost/job/1-1"})
        self.assertNotEqual(fetched.get("resolved", {}).get("status"), 200, fetched)


if __name__ == "__main__":
    unittest.main()
