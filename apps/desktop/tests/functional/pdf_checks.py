"""What a captured print job holds, read with poppler's tools: page size and count, text."""

import os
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


def pages_as_pixels(pdf, dpi=150):
    """Each page rasterised by pdftoppm: a list of (width, height, RGB bytes)."""
    with tempfile.TemporaryDirectory() as work:
        path = os.path.join(work, "job.pdf")
        with open(path, "wb") as f:
            f.write(pdf)
        subprocess.run(["pdftoppm", "-r", str(dpi), path, os.path.join(work, "page")], check=True)
        return [read_ppm(os.path.join(work, name)) for name in sorted(os.listdir(work)) if name.endswith(".ppm")]


def read_ppm(path):
    """(width, height, RGB bytes) of a binary PPM (P6, maxval 255) as pdftoppm writes it."""
    with open(path, "rb") as f:
        data = f.read()
    fields, at = [], 0
    while len(fields) < 4:
        while data[at:at + 1].isspace():
            at += 1
        if data[at:at + 1] == b"#":
            at = data.index(b"\n", at)
            continue
        end = at
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[at:end])
        at = end
    if fields[0] != b"P6" or fields[3] != b"255":
        raise ValueError("not an 8-bit binary PPM: %r" % fields)
    width, height = int(fields[1]), int(fields[2])
    return width, height, data[at + 1:at + 1 + width * height * 3]


def page_differences(a, b):
    """How two rasterised jobs differ: None when every page matches pixel for pixel, else a
    text naming the first page that does not."""
    if len(a) != len(b):
        return "%d pages against %d" % (len(a), len(b))
    for number, (pa, pb) in enumerate(zip(a, b), 1):
        if pa[:2] != pb[:2]:
            return "page %d is %dx%d against %dx%d" % (number, pa[0], pa[1], pb[0], pb[1])
        if pa[2] != pb[2]:
            differing = sum(1 for i in range(0, len(pa[2]), 3) if pa[2][i:i + 3] != pb[2][i:i + 3])
            return "page %d: %d of %d pixels differ" % (number, differing, pa[0] * pa[1])
    return None
