#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Draws the About window's picture (a plate between a fork and a knife, seen from
above, on a tablecloth) and writes it as an XPM of 100x96 pixels with exactly 526
colours, two characters per pixel, to standard output.

The program is kept with the picture so that it can be redrawn; the build does not
run it. Usage: scripts/draw-about-picture.py > src/pictures/about_picture.xpm
"""
import math
import sys

WIDTH, HEIGHT, COLOURS = 100, 96, 526
SAMPLES = 4  # per axis, for smooth edges

LIGHT = (-0.45, -0.6, 0.66)  # from the top left, above the table


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def clamp(v):
    return max(0.0, min(255.0, v))


def lit(base, normal, shine=0.0):
    nx, ny, nz = normal
    d = max(0.0, nx * LIGHT[0] + ny * LIGHT[1] + nz * LIGHT[2])
    c = tuple(base[i] * (0.55 + 0.55 * d) for i in range(3))
    if shine:
        # A highlight where the surface mirrors the light towards the eye.
        hx, hy, hz = LIGHT[0], LIGHT[1], LIGHT[2] + 1.0
        n = math.sqrt(hx * hx + hy * hy + hz * hz)
        s = max(0.0, (nx * hx + ny * hy + nz * hz) / n) ** 40 * shine
        c = tuple(c[i] + (255 - c[i]) * s for i in range(3))
    return tuple(clamp(v) for v in c)


def tablecloth(x, y):
    top, bottom = (250, 238, 214), (226, 200, 160)
    c = mix(top, bottom, y / HEIGHT)
    # A faint woven check, as on a kitchen cloth.
    if (int(x // 12) + int(y // 12)) % 2 == 0:
        c = tuple(v * 0.965 for v in c)
    # Darker towards the corners.
    dx, dy = (x - 50) / 60, (y - 48) / 60
    return tuple(v * (1 - 0.25 * (dx * dx + dy * dy)) for v in c)


PLATE_CX, PLATE_CY = 50.0, 49.0
PLATE_R, WELL_R = 31.0, 21.5


def shadow(x, y, cx, cy, r, strength):
    d = math.hypot(x - cx, y - cy) - r
    if d > 4:
        return 0.0
    return strength * min(1.0, (4 - d) / 6)


def plate(x, y):
    dx, dy = x - PLATE_CX, y - PLATE_CY
    r = math.hypot(dx, dy)
    if r > PLATE_R:
        return None
    ux, uy = (dx / r, dy / r) if r > 0 else (0.0, 0.0)
    if r >= WELL_R:
        # The rim rises from the well and falls to the edge.
        t = (r - WELL_R) / (PLATE_R - WELL_R)
        slope = math.cos(math.pi * t) * 0.9
        n = (-ux * slope, -uy * slope, 1.0)
        m = math.sqrt(n[0] ** 2 + n[1] ** 2 + 1)
        base = (184, 200, 232)
        if abs(r - 28.2) < 0.7:  # the rim's blue line
            base = (70, 100, 180)
        return lit(base, (n[0] / m, n[1] / m, n[2] / m), shine=0.7)
    # The well: nearly flat porcelain, slightly hollow.
    t = r / WELL_R
    slope = -0.25 * t
    n = (-ux * slope, -uy * slope, 1.0)
    m = math.sqrt(n[0] ** 2 + n[1] ** 2 + 1)
    c = lit((246, 246, 244), (n[0] / m, n[1] / m, n[2] / m), shine=0.3)
    if WELL_R - r < 1.0:  # the fold between well and rim
        c = mix(c, (150, 156, 170), 0.6 * (1 - (WELL_R - r)))
    return c


def metal(u):
    """Steel across a rounded bar; u runs from -1 (left edge) to 1 (right edge)."""
    nz = math.sqrt(max(0.0, 1 - u * u))
    return lit((190, 196, 208), (u, 0.0, nz), shine=1.0)


def fork(x, y):
    cx = 13.0
    if 5 <= y <= 22:  # four tines, joined at the bottom
        for k in range(4):
            tx = cx - 4.2 + k * 2.8
            top = 5.5 + (0.8 if k in (0, 3) else 0)
            if abs(x - tx) <= 0.8 and y >= top:
                return metal((x - tx) / 0.8)
        if y >= 19 and abs(x - cx) <= 5.0:
            return metal((x - cx) / 5.0)
        return None
    if 22 < y <= 32:  # the head narrows to the neck
        half = 5.0 - (y - 22) / 10 * 3.2
        if abs(x - cx) <= half:
            return metal((x - cx) / half)
        return None
    if 32 < y <= 88:  # the handle widens and ends round
        half = 1.8 + (y - 32) / 56 * 1.6
        if y > 85:
            half *= math.sqrt(max(0.0, 1 - ((y - 85) / 3) ** 2))
        if half > 0 and abs(x - cx) <= half:
            return metal((x - cx) / half)
    return None


def knife(x, y):
    cx = 87.0
    if 6 <= y <= 54:  # the blade: a straight back, a curved edge to the tip
        left = cx - 2.6
        if y < 16:
            right = cx - 2.6 + 5.2 * math.sqrt(max(0.0, 1 - ((16 - y) / 10) ** 2))
        else:
            right = cx + 2.6
        if left <= x <= right and right > left:
            u = 2 * (x - left) / (right - left) - 1
            return metal(u * 0.8)
        return None
    if 54 < y <= 90:  # the wooden handle with two rivets
        half = 3.1
        if y > 87:
            half *= math.sqrt(max(0.0, 1 - ((y - 87) / 3) ** 2))
        if half <= 0 or abs(x - cx) > half:
            return None
        for ry in (62.0, 80.0):
            if math.hypot(x - cx, y - ry) <= 1.1:
                return metal((x - cx) / 1.1)
        u = (x - cx) / half
        grain = 0.92 + 0.08 * math.sin(y * 1.7 + 3 * u)
        wood = tuple(v * grain for v in (158, 94, 48))
        return lit(wood, (u * 0.9, 0.0, math.sqrt(max(0.0, 1 - 0.81 * u * u))), shine=0.4)
    return None


def sample(x, y):
    c = tablecloth(x, y)
    dim = max(shadow(x, y, PLATE_CX + 2.5, PLATE_CY + 3.0, PLATE_R, 0.35),
              shadow(x, y, 14.5, 49.0, 3.0, 0.0))
    # Narrow shadows of the fork and the knife, cast down and to the right.
    if fork(x - 1.2, y - 1.5) is not None or knife(x - 1.2, y - 1.5) is not None:
        dim = max(dim, 0.3)
    c = tuple(v * (1 - dim) for v in c)
    for layer in (plate, fork, knife):
        v = layer(x, y)
        if v is not None:
            c = v
    return c


def render():
    pixels = []
    for py in range(HEIGHT):
        row = []
        for px in range(WIDTH):
            acc = [0.0, 0.0, 0.0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    c = sample(px + (sx + 0.5) / SAMPLES, py + (sy + 0.5) / SAMPLES)
                    for i in range(3):
                        acc[i] += c[i]
            n = SAMPLES * SAMPLES
            row.append(tuple(int(round(clamp(a / n))) for a in acc))
        pixels.append(row)
    return pixels


def median_cut(counts, boxes_wanted):
    """Splits the colours into boxes; each box is represented by one of its own colours."""
    boxes = [list(counts.keys())]
    while len(boxes) < boxes_wanted:
        best, axis, spread = None, 0, -1
        for bi, box in enumerate(boxes):
            if len(box) < 2:
                continue
            for a in range(3):
                vals = [c[a] for c in box]
                s = max(vals) - min(vals)
                w = s * math.log(1 + sum(counts[c] for c in box))
                if w > spread:
                    best, axis, spread = bi, a, w
        if best is None:
            break
        box = sorted(boxes.pop(best), key=lambda c: c[axis])
        half = len(box) // 2
        boxes.append(box[:half])
        boxes.append(box[half:])
    mapping = {}
    for box in boxes:
        total = sum(counts[c] for c in box)
        mean = [sum(c[i] * counts[c] for c in box) / total for i in range(3)]
        rep = min(box, key=lambda c: sum((c[i] - mean[i]) ** 2 for i in range(3)))
        for c in box:
            mapping[c] = rep
    return mapping


def main():
    pixels = render()
    counts = {}
    for row in pixels:
        for c in row:
            counts[c] = counts.get(c, 0) + 1
    if len(counts) < COLOURS:
        sys.exit("only %d colours drawn, %d needed" % (len(counts), COLOURS))
    mapping = median_cut(counts, COLOURS)
    palette = sorted(set(mapping.values()))
    assert len(palette) == COLOURS
    letters = "abcdefghijklmnopqrstuvwxyz"
    keys = {c: letters[i // 26] + letters[i % 26] for i, c in enumerate(palette)}
    out = ['/* XPM */', 'static const char* const about_picture_xpm[] = {',
           '"%d %d %d 2",' % (WIDTH, HEIGHT, COLOURS)]
    for c in palette:
        out.append('"%s c #%02X%02X%02X",' % (keys[c], c[0], c[1], c[2]))
    for y, row in enumerate(pixels):
        line = ''.join(keys[mapping[c]] for c in row)
        out.append('"%s"%s' % (line, ',' if y < HEIGHT - 1 else ''))
    out.append('};')
    print('\n'.join(out))


if __name__ == '__main__':
    main()
