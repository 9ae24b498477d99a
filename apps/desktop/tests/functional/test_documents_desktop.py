"""The UI's device settings page and receipt renderer in the real window, against a private
CUPS scheduler whose raw queues save every job they receive.

The host embeds test pages built from the app's own modules (apps/web/host-fixtures): the
real settings page on its device section, and a customer receipt built for the 80 mm roll.
The pages are driven from here through the listener: each step clicks, types or reads one
element, as a user would, and the results are checked where they land — "device.json" in
the host's data directory, and the jobs the scheduler hands to its capture listeners."""

import contextlib
import json
import os
import shutil
import tempfile
import unittest

import harness
import with_cups
from pdf_checks import fonts_of, grey_page, ink_difference, page_size_mm, text_of

DOCS = os.environ.get("QALAMOR_DOCS_FIXTURE_HOST", "")
DATA = os.path.join("data", "com.velmar.qalamor.desktop")

PAGE = '[data-page="SettingsPage"][data-section="device"]'
READY = PAGE + ' [data-device-settings="ready"]'
RECEIPT_PRINTER = "select[name=receipt_printer]"
A4_PRINTER = "select[name=a4_printer]"
DRAWER_PIN = "select[name=drawer_pin]"
CUSTOM_WIDTH = "input[name=custom_width]"
SIGN_OUT = "button[role=switch]"
DIRTY = "[data-dirty]"
TESTS = ("test-drawer", "test-receipt", "test-a4")

CHOOSE_PRINTER = "— اختر الطابعة —"
SAME_AS_RECEIPT = "نفس طابعة الإيصالات"
DEFAULT_SUFFIX = " (الافتراضية)"
MISSING_SUFFIX = " (غير متوفرة)"
LIST_REFRESHED = "حُدّثت قائمة الطابعات."
SAVED = "حُفظت إعدادات هذا الجهاز."
DRAWER_SENT = "أُرسل أمر فتح الدرج."
PRINTER_NOT_FOUND = "لم نجد الطابعة على هذا الجهاز. اختر الطابعة من إعدادات هذا الجهاز."
TEST_SENT = "أُرسلت صفحة التجربة إلى الطابعة."
TEST_A4_SENT = "أُرسلت صفحة تجربة A4 إلى الطابعة."


def action(name):
    return '[data-action="%s"]' % name


def paper_mode(value):
    return 'input[name=paper_mode][value="%s"]' % value


def drawer_kick(value):
    return 'input[name=drawer_kick][value="%s"]' % value


@unittest.skipUnless(DOCS and os.path.exists(DOCS), "host with the test pages not built")
class DocumentsDesktopTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.stack = contextlib.ExitStack()
        try:
            cls.display = harness.Display()
            cls.stack.callback(cls.display.close)
            # "Office" is the system default, so an empty receipt printer is pre-filled with it.
            cls.cups = cls.stack.enter_context(
                with_cups.cups_session(queues=["Receipt", "Office", "Kitchen"], default="Office"))
            cls.home = tempfile.mkdtemp(prefix="qalamor-docs-test-")
            cls.stack.callback(shutil.rmtree, cls.home, True)
            cls.sink = harness.Listener(harness.SINK_PORT, mode="agent")
            cls.stack.callback(cls.sink.close)
            env = {k: v for k, v in cls.cups.env.items() if k.startswith(("CUPS_", "QALAMOR_CUPS"))}
            cls.host = harness.Host(DOCS, cls.display, cls.home, env)
            cls.stack.callback(cls.host.close)
            cls.sink.next_report(kind="agent-ready")
            outcome = cls.sink.invoke("device_settings_get")
            cls.defaults = outcome["resolved"]
        except BaseException:
            cls.stack.close()
            raise

    @classmethod
    def tearDownClass(cls):
        cls.stack.close()

    # One step of the page agent; the outcome must be a resolution.
    def step(self, op, timeout=90, **args):
        outcome = self.sink.call(dict(args, op=op), timeout)
        self.assertIn("resolved", outcome, "%s %r -> %r" % (op, args, outcome))
        return outcome["resolved"]

    def refused(self, op, **args):
        outcome = self.sink.call(dict(args, op=op))
        self.assertIn("rejected", outcome, "%s %r -> %r" % (op, args, outcome))
        return outcome["rejected"]

    def read(self, selector):
        return self.step("read", selector=selector)

    def click(self, selector):
        return self.step("click", selector=selector)

    def set(self, selector, value):
        return self.step("set", selector=selector, value=value)

    def wait(self, selector, gone=False):
        return self.step("wait", selector=selector, gone=gone, timeout_ms=15000)

    def toasts(self):
        return [(t["kind"], t["text"]) for t in self.step("toasts", timeout_ms=15000)]

    def store(self, **settings):
        """Stores the defaults with these changes through the host, as a last save would."""
        outcome = self.sink.invoke("device_settings_set", {"settings": dict(self.defaults, **settings)})
        self.assertEqual(outcome, {"resolved": None})

    def open(self, path="/index.html"):
        """Loads the page afresh (a new page life: no cached settings, no toasts)."""
        self.step("goto", path=path)
        ready = self.sink.next_report(kind="agent-ready")
        self.assertEqual(ready["path"], path)
        if path == "/index.html":
            self.wait(READY)

    def save(self):
        self.step("clear_toasts")
        self.click(action("save-device"))
        self.wait(DIRTY, gone=True)
        self.assertIn(("success", SAVED), self.toasts())

    def stored(self):
        with open(os.path.join(self.home, DATA, "device.json")) as f:
            return json.load(f)["settings"]

    def disabled(self, name):
        return self.read(action(name))["disabled"]

    def test_queues_come_from_cups_and_a_save_writes_device_json(self):
        self.store()
        self.open()
        receipt = self.read(RECEIPT_PRINTER)
        self.assertEqual([(o["value"], o["label"]) for o in receipt["options"]],
                         [("", CHOOSE_PRINTER), ("Office", "Office" + DEFAULT_SUFFIX), ("Kitchen", "Kitchen"),
                          ("Receipt", "Receipt")])
        self.assertEqual([o["value"] for o in self.read(A4_PRINTER)["options"]], ["", "Office", "Kitchen", "Receipt"])
        self.assertEqual(self.read(A4_PRINTER)["options"][0]["label"], SAME_AS_RECEIPT)
        # The empty receipt printer is pre-filled with the default queue: unsaved, so nothing
        # can be tried on it yet.
        self.assertEqual(receipt["value"], "Office")
        self.assertIsNotNone(self.read(DIRTY))
        self.assertEqual([self.disabled(a) for a in TESTS], [True, True, True])

        # The list is the scheduler's, read again on request.
        self.cups.add_queue("Bar")
        self.addCleanup(self.cups.remove_queue, "Bar")
        self.step("clear_toasts")
        self.click(action("refresh-printers"))
        self.wait(RECEIPT_PRINTER + ' option[value="Bar"]')
        self.assertIn(("info", LIST_REFRESHED), self.toasts())

        self.set(RECEIPT_PRINTER, "Receipt")
        self.set(A4_PRINTER, "Office")
        self.click(paper_mode("custom"))
        self.assertEqual(self.read(CUSTOM_WIDTH)["value"], "72")
        self.set(CUSTOM_WIDTH, "100")
        self.assertIn("disabled", self.refused("click", selector=drawer_kick("any"))["error"])  # no drawer yet
        self.set(DRAWER_PIN, "pin5")
        self.click(drawer_kick("any"))
        self.click(SIGN_OUT)
        self.assertEqual(self.read(SIGN_OUT)["attrs"]["aria-checked"], "true")
        self.save()
        want = dict(self.defaults, receipt_printer="Receipt", a4_printer="Office", paper_width_mm=100,
                    print_method="driver", drawer_pin="pin5", drawer_kick="any", sign_out_on_close=True)
        self.assertEqual(self.stored(), want)
        self.assertEqual([self.disabled(a) for a in TESTS], [False, False, False])
        self.assertIn("disabled", self.refused("click", selector=action("save-device"))["error"])  # nothing to save

        # A new page life reads back what was stored.
        self.open()
        self.assertEqual((self.read(RECEIPT_PRINTER)["value"], self.read(A4_PRINTER)["value"],
                          self.read(DRAWER_PIN)["value"]), ("Receipt", "Office", "pin5"))
        self.assertTrue(self.read(paper_mode("custom"))["checked"])
        self.assertEqual(self.read(CUSTOM_WIDTH)["value"], "100")
        self.assertTrue(self.read(drawer_kick("any"))["checked"])
        self.assertEqual(self.read(SIGN_OUT)["attrs"]["aria-checked"], "true")
        self.assertIsNone(self.read(DIRTY))

    def test_drawer_test_sends_the_pulse_of_the_saved_pin(self):
        for pin, pulse in (("pin5", "1b401b700119fa"), ("pin2", "1b401b700019fa")):
            with self.subTest(pin=pin):
                self.store(receipt_printer="Receipt")
                self.open()
                self.set(DRAWER_PIN, pin)
                self.assertTrue(self.disabled("test-drawer"))  # not saved yet
                self.save()
                before = len(self.cups.captures("Receipt"))
                self.step("clear_toasts")
                self.click(action("test-drawer"))
                self.assertEqual(self.cups.wait_for_capture("Receipt", before + 1), bytes.fromhex(pulse))
                self.assertEqual(self.toasts(), [("success", DRAWER_SENT)])

        # A saved printer that has since gone is named, and nothing is sent anywhere.
        self.store(receipt_printer="Gone", drawer_pin="pin5")
        self.open()
        gone = self.read(RECEIPT_PRINTER)
        self.assertEqual((gone["value"], gone["options"][-1]["label"]), ("Gone", "Gone" + MISSING_SUFFIX))
        before = {q: len(self.cups.captures(q)) for q in ("Receipt", "Office", "Kitchen")}
        self.step("clear_toasts")
        self.click(action("test-drawer"))
        self.assertEqual(self.toasts(), [("error", PRINTER_NOT_FOUND)])
        self.assertEqual({q: len(self.cups.captures(q)) for q in before}, before)

    def test_calibration_page_prints_at_the_saved_roll_width(self):
        # A custom printable width of 100 mm needs 104 mm paper; the preset 80 mm is itself.
        for mode, width, paper_mm in (("custom", "100", 104), ("80", None, 80)):
            with self.subTest(mode=mode):
                self.store(receipt_printer="Receipt")
                self.open()
                self.click(paper_mode(mode))
                if width:
                    self.set(CUSTOM_WIDTH, width)
                self.assertTrue(self.disabled("test-receipt"))  # not saved yet
                self.save()
                self.assertEqual(self.stored()["paper_width_mm"], float(width or mode))
                before = len(self.cups.captures("Receipt"))
                self.step("clear_toasts")
                self.click(action("test-receipt"))
                pdf = self.cups.wait_for_capture("Receipt", before + 1)
                self.assertTrue(pdf.startswith(b"%PDF"), pdf[:20])
                got_w, got_h, pages = page_size_mm(pdf)
                self.assertAlmostEqual(got_w, paper_mm, delta=1)
                self.assertEqual(pages, 1, "the page is as long as the measured document")
                self.assertGreater(got_h, 30)
                self.assertIn("Thank you", text_of(pdf))
                self.assertEqual(self.toasts(), [("success", TEST_SENT)])

    def test_a4_test_page_prints_on_the_a4_printer(self):
        self.store(receipt_printer="Receipt", a4_printer="Office")
        self.open()
        before = {q: len(self.cups.captures(q)) for q in ("Receipt", "Office")}
        self.step("clear_toasts")
        self.click(action("test-a4"))
        pdf = self.cups.wait_for_capture("Office", before["Office"] + 1)
        got_w, got_h, pages = page_size_mm(pdf)
        self.assertAlmostEqual(got_w, 210, delta=1)
        self.assertAlmostEqual(got_h, 297, delta=1)
        self.assertEqual(pages, 1)
        self.assertEqual(self.toasts(), [("success", TEST_A4_SENT)])
        self.assertEqual(len(self.cups.captures("Receipt")), before["Receipt"])

    def test_receipt_prints_silently_at_80_mm_with_its_measured_height(self):
        # The device's roll width shapes POS receipts only: a customer receipt stays 80 mm.
        self.store(receipt_printer="Receipt", paper_width_mm=58)
        self.open("/receipt.html")
        before = len(self.cups.captures("Receipt"))
        printed = self.step("print_receipt")
        self.assertEqual((printed["widthMm"], printed["thermal"]), (80, True))
        self.assertGreater(printed["heightMm"], 30)  # measured, not the least height
        pdf = self.cups.wait_for_capture("Receipt", before + 1)
        got_w, got_h, pages = page_size_mm(pdf)
        self.assertAlmostEqual(got_w, 80, delta=1)
        self.assertAlmostEqual(got_h, printed["heightMm"], delta=1)
        self.assertEqual(pages, 1)
        self.assertIn("REC-2026-0311", text_of(pdf))
        # The print views never showed up on the screen.
        self.assertEqual(len(self.display.visible_windows(self.host.proc.pid)), 1)

    def test_a_receipt_in_the_ui_family_prints_as_its_static_faces_print_it(self):
        # Noto Sans Arabic comes from the UI's own variable faces, inlined in the document; the
        # same receipt printed with the package's static faces must come out the same.
        self.store(receipt_printer="Receipt")
        self.open("/receipt.html")
        before = len(self.cups.captures("Receipt"))
        self.step("print_receipt", font_family="Noto Sans Arabic")
        variable = self.cups.wait_for_capture("Receipt", before + 1)
        self.step("print_receipt_static_noto")
        fixed = self.cups.wait_for_capture("Receipt", before + 2)
        fonts = fonts_of(variable)
        self.assertTrue(fonts, "no fonts in the printed receipt")
        self.assertTrue(all(embedded for _, _, embedded in fonts), fonts)
        self.assertIn("REC-2026-0311", text_of(variable))
        # The comparison is with the static faces themselves, not with a fallback font.
        self.assertTrue(any("NotoSansArabic" in name for name, _, _ in fonts_of(fixed)), fonts_of(fixed))
        self.assertEqual(page_size_mm(variable), page_size_mm(fixed))
        a, b = grey_page(variable), grey_page(fixed)
        self.assertEqual(a[:2], b[:2])
        # Glyph edges differ (outlines against hinted TrueType); a letter joined, dotted or
        # placed otherwise would differ by far more.
        share, inked = ink_difference(a, b)
        self.assertGreater(inked, 20000)
        self.assertLess(share, 0.08, "%.3f of %d inked pixels differ" % (share, inked))

if __name__ == "__main__":
    unittest.main()
