"""What a captured print job holds, read with poppler's tools: page size and count, text."""

import re
import subprocess
import tempfile

MM = 72 / 25.4  # PDF points per millimetre


def _run(tool, pdf, *args):
    with tempfile.NamedTemporaryFile(suffix=".pdf") as f:
        f.write(pdf)
        f.flush()
        return subprocess.run([tool, *args, f.name, *(["-"] if tool == "pdftotext" else [])],
                              capture_output=True, text=True, check=True).stdout


def page_size_mm(pdf):
    """(width, height, pages) of the first page, in millimetres."""
    info = _run("pdfinfo", pdf)
    width, height = re.search(r"Page size:\s+([\d.]+) x ([\d.]+) pts", info).groups()
    pages = int(re.search(r"Pages:\s+(\d+)", info).group(1))
    return float(width) / MM, float(height) / MM, pages


def text_of(pdf):
    return _run("pdftotext", pdf)


def fonts_of(pdf):
    """(name, type, embedded) of every font of the document, from pdffonts."""
    rows = _run("pdffonts", pdf).splitlines()[2:]
    out = []
    for row in rows:
        # The name may be "[none]"; type is one or two words; then encoding and the three flags.
        m = re.match(r"(\S+)\s+(.+?)\s{2,}(\S+)\s+(yes|no)\s+(yes|no)\s+(yes|no)", row)
        if m:
            out.append((m.group(1), m.group(2), m.group(4) == "yes"))
    return out


def grey_page(pdf, dpi=300):
    """(width, height, grey levels) of the first page."""
    with tempfile.TemporaryDirectory() as d:
        src = d + "/in.pdf"
        with open(src, "wb") as f:
            f.write(pdf)
        subprocess.run(["pdftoppm", "-r", str(dpi), "-gray", "-singlefile", "-f", "1", "-l", "1", src, d + "/page"],
                       check=True, capture_output=True)
        with open(d + "/page.pgm", "rb") as f:
            data = f.read()
    m = re.match(rb"P5\s+(\d+)\s+(\d+)\s+(\d+)\s", data)
    return int(m.group(1)), int(m.group(2)), data[m.end():]


def ink_difference(a, b):
    """Pixels that differ strongly, as a share of the pixels inked on either page."""
    inked = differing = 0
    for x, y in zip(a[2], b[2]):
        if x < 128 or y < 128:
            inked += 1
        if abs(x - y) > 96:
            differing += 1
    return differing / max(inked, 1), inked
