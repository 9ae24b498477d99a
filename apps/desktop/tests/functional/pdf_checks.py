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
