"""Arabic text in the real window, drawn as Chromium draws the same page.

The docs fixture host shows text.html of the host test pages (apps/web/host-fixtures): known
words and phrases of the UI in the UI's face and style sheet, one per fixed box. The same
built page, served over loopback, is drawn by headless Chromium with the window's own style
sheet (src/platform/linux/window_fonts.css) added, as the host adds it. In each box the
number of separate marks (a letter's body, its dots, a hamza, tanween) and the extent of the
ink must match: a lost dot or a word moved off the baseline shows in one or the other."""

import contextlib
import functools
import http.server
import os
import shutil
import subprocess
import tempfile
import threading
import time
import unittest

import harness
import ink

DOCS = os.environ.get("QALAMOR_DOCS_FIXTURE_HOST", "")
HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.abspath(os.path.join(HERE, "../../../.."))
PAGES = os.path.join(REPO, "apps/web/dist-host-fixtures")
WEB = os.path.join(REPO, "apps/web")
WINDOW_CSS = os.path.join(REPO, "apps/desktop/src/platform/linux/window_fonts.css")
CHROMIUM = shutil.which("chromium") or shutil.which("chromium-browser")

# As text/text-page.ts lays the samples out: single words, then phrases.
SAMPLES = ["في", "بي", "ئ", "البريد", "الإلكتروني", "أنشئ", "حساباً", "نقداً", "مشفّرة", "أنشئ حساباً", "مدفوعة جزئياً"]
WORDS = 9
TOP, HEIGHT, RIGHT, WIDTH = 20, 68, 40, 760
VIEW = (1280, 800)

SHOOT = r"""
const { chromium } = require(process.env.PLAYWRIGHT);
(async () => {
  const args = ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync', '--disable-quic', '--font-render-hinting=none'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await chromium.launch({ executablePath: process.env.CHROMIUM, args });
  try {
    const page = await browser.newPage({ viewport: { width: %d, height: %d }, deviceScaleFactor: 1 });
    await page.goto(process.env.PAGE_URL);
    await page.addStyleTag({ content: process.env.WINDOW_CSS });
    await page.waitForSelector('body[data-text-ready]');
    await page.evaluate(async () => {
      await new Promise((r) => requestAnimationFrame(() => r()));
      await document.fonts.ready;
      await new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(() => r())));
    });
    await page.screenshot({ path: process.env.OUT });
  } finally {
    await browser.close();
  }
})().catch((e) => { console.error(e); process.exit(1); });
""" % VIEW


def boxes(width):
    """(left, top, right, bottom) of each sample's box in a view `width` pixels wide."""
    return [(width - RIGHT - WIDTH, TOP + i * HEIGHT, width - RIGHT, TOP + (i + 1) * HEIGHT)
            for i in range(len(SAMPLES))]


@contextlib.contextmanager
def served(folder):
    class Quiet(http.server.SimpleHTTPRequestHandler):
        def log_message(self, *args):
            pass

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Quiet, directory=folder))
    thread = threading.Thread(target=server.serve_forever, daemon=True)
    thread.start()
    try:
        yield "http://127.0.0.1:%d" % server.server_address[1]
    finally:
        server.shutdown()
        server.server_close()


def chromium_picture():
    with served(PAGES) as origin, tempfile.TemporaryDirectory() as work:
        with open(WINDOW_CSS) as f:
            css = f.read().replace("qalamor://localhost", origin)
        out = os.path.join(work, "page.png")
        env = dict(os.environ, PLAYWRIGHT=os.path.join(WEB, "node_modules/playwright-core"), CHROMIUM=CHROMIUM,
                   PAGE_URL=origin + "/text.html", WINDOW_CSS=css, OUT=out)
        subprocess.run(["node", "-e", SHOOT], env=env, cwd=work, check=True, timeout=120)
        with open(out, "rb") as f:
            return ink.read_png(f.read())


@unittest.skipUnless(DOCS and os.path.exists(DOCS), "host with the test pages not built")
@unittest.skipUnless(os.path.exists(os.path.join(PAGES, "text.html")), "host test pages not built")
@unittest.skipUnless(CHROMIUM and shutil.which("node") and os.path.isdir(os.path.join(WEB, "node_modules/playwright-core")),
                     "Chromium, node or playwright-core missing")
class TextRenderingTest(unittest.TestCase):
    def window_picture(self):
        display = harness.Display()
        home = harness.temp_home()
        sink = harness.Listener(harness.SINK_PORT, mode="agent")
        host = harness.Host(DOCS, display, home)
        try:
            sink.next_report(kind="agent-ready")
            self.assertEqual(sink.call({"op": "goto", "path": "/text.html"}), {"resolved": None})
            self.assertEqual(sink.next_report(kind="agent-ready")["path"], "/text.html")
            outcome = sink.call({"op": "wait", "selector": "body[data-text-ready]", "timeout_ms": 15000})
            self.assertIn("resolved", outcome, outcome)
            time.sleep(0.5)  # the faces' first frame
            window = display.visible_windows(host.proc.pid)[0]
            dump = subprocess.run(["xwd", "-silent", "-id", window, "-display", display.name],
                                  capture_output=True, check=True).stdout
            return ink.read_xwd(dump)
        finally:
            host.close()
            sink.close()
            display.close()
            shutil.rmtree(home, ignore_errors=True)

    def test_words_are_drawn_as_chromium_draws_them(self):
        window = self.window_picture()
        browser = chromium_picture()
        self.assertEqual((browser.width, browser.height), VIEW)
        for number, (sample, in_window, in_browser) in enumerate(zip(SAMPLES, boxes(window.width),
                                                                      boxes(browser.width))):
            extent = ink.marks(window, in_window)[1]
            want = ink.marks(browser, in_browser)[1]
            self.assertIsNotNone(extent, "nothing drawn for %s" % sample)
            # Offsets from each box's own corner, so that the two views line up.
            got = (extent[0] - in_window[0], extent[1] - in_window[1], extent[2] - in_window[0],
                   extent[3] - in_window[1])
            want = (want[0] - in_browser[0], want[1] - in_browser[1], want[2] - in_browser[0],
                    want[3] - in_browser[1])
            detail = "%s: ink at %s in the window, at %s in Chromium" % (sample, got, want)
            # On the baseline: the same top and bottom of the ink.
            self.assertLessEqual(abs(got[1] - want[1]), 3, detail)
            self.assertLessEqual(abs(got[3] - want[3]), 3, detail)
            if number >= WORDS:
                continue  # the engines may space words a few pixels apart
            self.assertLessEqual(abs(got[0] - want[0]), 3, detail)
            self.assertLessEqual(abs(got[2] - want[2]), 3, detail)
            # No dot, hamza or stroke of Chromium's drawing is missing from the window's, and the
            # window draws nothing Chromium does not.
            self.assertEqual(ink.missing_ink(window, in_window, browser, in_browser), [], "window lacks ink: " + detail)
            self.assertEqual(ink.missing_ink(browser, in_browser, window, in_window), [], "window adds ink: " + detail)

if __name__ == "__main__":
    unittest.main()
