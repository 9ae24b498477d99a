"""Screens as pixels and what is drawn in a region of them: X window dumps (xwd) and PNG
files read into RGB rows, and the ink of a box measured as separate marks and their extent."""

import struct
import zlib


class Picture:
    def __init__(self, width, height, rgb):
        self.width, self.height, self.rgb = width, height, rgb

    def dark(self, x, y, below=140):
        i = (y * self.width + x) * 3
        r, g, b = self.rgb[i], self.rgb[i + 1], self.rgb[i + 2]
        return (r * 299 + g * 587 + b * 114) // 1000 < below


def read_xwd(data):
    """A ZPixmap dump of a 24- or 32-bit TrueColor window, as `xwd -silent` writes it."""
    fields = struct.unpack(">25I", data[:100])
    header, width, height, byte_order, bytes_per_line, colours = (fields[0], fields[4], fields[5], fields[7],
                                                                  fields[12], fields[19])
    if fields[2] != 2 or bytes_per_line < width * 4:
        raise ValueError("not a 32-bit ZPixmap dump")
    start = header + colours * 12
    rgb = bytearray(width * height * 3)
    for y in range(height):
        row = data[start + y * bytes_per_line:start + y * bytes_per_line + width * 4]
        out = rgb[y * width * 3:(y + 1) * width * 3]
        if byte_order == 0:  # least significant byte first: B, G, R, pad
            out[0::3], out[1::3], out[2::3] = row[2::4], row[1::4], row[0::4]
        else:
            out[0::3], out[1::3], out[2::3] = row[1::4], row[2::4], row[3::4]
        rgb[y * width * 3:(y + 1) * width * 3] = out
    return Picture(width, height, bytes(rgb))


def read_png(data):
    """An 8-bit RGB or RGBA PNG without interlacing, as browsers' screenshots are."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    at, idat, width = 8, b"", None
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or colour not in (2, 6) or interlace:
                raise ValueError("unsupported PNG: depth %d colour %d interlace %d" % (depth, colour, interlace))
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 0xFF
        rows.append(bytes(line))
        previous = line
    rgb = bytearray()
    for line in rows:
        if channels == 3:
            rgb += line
        else:
            out = bytearray(width * 3)
            out[0::3], out[1::3], out[2::3] = line[0::4], line[1::4], line[2::4]
            rgb += out
    return Picture(width, height, bytes(rgb))


def marks(picture, box, smallest=4):
    """The ink in box (left, top, right, bottom) as separate marks (8-connected dark pixels,
    specks under `smallest` pixels left out): a letter's dots, a hamza and tanween are marks
    of their own. Answers (number of marks, (left, top, right, bottom) of all the ink)."""
    left, top, right, bottom = box
    seen = set()
    count, extent = 0, None
    for y in range(top, bottom):
        for x in range(left, right):
            if (x, y) in seen or not picture.dark(x, y):
                continue
            todo, size = [(x, y)], 0
            seen.add((x, y))
            lo_x, lo_y, hi_x, hi_y = x, y, x, y
            while todo:
                px, py = todo.pop()
                size += 1
                lo_x, lo_y, hi_x, hi_y = min(lo_x, px), min(lo_y, py), max(hi_x, px), max(hi_y, py)
                for nx in (px - 1, px, px + 1):
                    for ny in (py - 1, py, py + 1):
                        if left <= nx < right and top <= ny < bottom and (nx, ny) not in seen \
                                and picture.dark(nx, ny):
                            seen.add((nx, ny))
                            todo.append((nx, ny))
            if size < smallest:
                continue
            count += 1
            extent = (lo_x, lo_y, hi_x, hi_y) if extent is None else (
                min(extent[0], lo_x), min(extent[1], lo_y), max(extent[2], hi_x), max(extent[3], hi_y))
    return count, extent


def _ink(picture, box):
    left, top, right, bottom = box
    return {(x - left, y - top) for y in range(top, bottom) for x in range(left, right) if picture.dark(x, y)}


def missing_ink(picture, box, reference, reference_box, reach=2, smallest=8):
    """Pieces of the reference's ink that the picture lacks: reference pixels with no ink of
    the picture within `reach` pixels, grouped into 8-connected pieces; pieces under
    `smallest` pixels (edge shading, a pixel's shift) are left out. Answers each piece as
    (pixels, (left, top, right, bottom)) in the box's own coordinates."""
    have, want = _ink(picture, box), _ink(reference, reference_box)
    near = {(x + dx, y + dy) for x, y in have for dx in range(-reach, reach + 1) for dy in range(-reach, reach + 1)}
    lacking = want - near
    pieces = []
    while lacking:
        todo = [lacking.pop()]
        points = list(todo)
        while todo:
            x, y = todo.pop()
            for n in ((x + dx, y + dy) for dx in (-1, 0, 1) for dy in (-1, 0, 1)):
                if n in lacking:
                    lacking.remove(n)
                    todo.append(n)
                    points.append(n)
        if len(points) >= smallest:
            xs, ys = [p[0] for p in points], [p[1] for p in points]
            pieces.append((len(points), (min(xs), min(ys), max(xs), max(ys))))
    return pieces
