#!/usr/bin/env python3
"""Writes a system of traverses for the network benchmark into a folder.

Nodal points stand on a ROWS x COLUMNS grid; neighbouring nodes are joined
by sheets of STATIONS stations each (legs of about 100 m with a small zigzag),
and LINKS sheets join corner nodes to catalogue points oriented to a second
catalogue point. At every nodal point all sheets orient to one target with
no coordinates, so the classic method applies too. The observations are the
true ones plus normal errors of 3" and 3 mm (fixed seed).

Usage: generate_network.py FOLDER ROWS COLUMNS SHEETS STATIONS
Prints the sheet names, one per line.
"""
import math
import os
import random
import sys

folder, rows, columns, sheets, stations = sys.argv[1], *map(int, sys.argv[2:])
random.seed(26)
LEG = 100.0
spacing = (stations + 1) * LEG
node = {(r, c): (f"N{r}_{c}", 5_000_000 + r * spacing, 300_000 + c * spacing)
        for r in range(rows) for c in range(columns)}
target = {name: random.uniform(0, 2 * math.pi) for name, _, _ in node.values()}

# Every node keeps two sheets at least: the verticals dropped to reach the
# number of sheets are spread over the inner columns, whose nodes have two
# horizontal sheets each.
edges = []
for r in range(rows):
    edges += [((r, c), (r, c + 1)) for c in range(columns - 1)]
edges += [((r, c), (r + 1, c)) for r in range(rows - 1) for c in (0, columns - 1)]
inner = [((r, c), (r + 1, c)) for r in range(rows - 1) for c in range(1, columns - 1)]
corners = [(0, 0), (rows - 1, columns - 1), (0, columns - 1), (rows - 1, 0)]
links = 4 if sheets < 300 else 8
drop = len(edges) + len(inner) - (sheets - links)
if drop > 0:
    step = len(inner) / drop
    dropped = {int(k * step) for k in range(drop)}
    inner = [edge for i, edge in enumerate(inner) if i not in dropped]
edges += inner
edges = edges[: sheets - links]

catalogue = []
points = {}
for name, x, y in node.values():
    points[name] = (x, y)
link_ends = []
for i in range(links):
    r, c = corners[i % 4]
    name, x, y = node[(r, c)]
    side = 1 + i // 4
    kx, ky = x - side * spacing / 2 * (1 if r == 0 else -1), y - (i // 4) * LEG * 3
    catalogue.append((f"K{i}", kx, ky))
    catalogue.append((f"O{i}", kx - 500.0, ky - 300.0))
    link_ends.append(((f"K{i}", kx, ky), f"O{i}", name))
for name, x, y in catalogue:
    points[name] = (x, y)


def azimuth(a, b):
    return math.atan2(b[1] - a[1], b[0] - a[0])


def direction(at, to):
    if to in points:
        return azimuth(points[at], points[to])
    return target[at]


def angle_text(radians):
    degrees = math.degrees(radians) % 360.0
    d = int(degrees)
    m = int((degrees - d) * 60)
    s = round(((degrees - d) * 60 - m) * 60, 1)
    return f"{d:4d} {m:2d} {s:4.1f}"


counter = 0
names = []


def write_sheet(start_orientation, start, end, end_orientation):
    global counter
    counter += 1
    (sx, sy), (ex, ey) = points[start], points[end]
    inner = []
    for k in range(1, stations + 1):
        t = k / (stations + 1)
        offset = 8.0 if k % 2 else -8.0
        length = math.hypot(ex - sx, ey - sy)
        nx, ny = -(ey - sy) / length, (ex - sx) / length
        name = f"S{counter}_{k}"
        points[name] = (sx + t * (ex - sx) + offset * nx, sy + t * (ey - sy) + offset * ny)
        inner.append(name)
    path = [start] + inner + [end]

    def angle(at, back, forward):
        return direction(at, forward) - direction(at, back) + random.gauss(0, 3) / 206264.806

    lines = [start_orientation, f"{start} {angle_text(angle(start, start_orientation, path[1]))}"]
    for i in range(1, len(path)):
        a, b = points[path[i - 1]], points[path[i]]
        lines.append(f"{math.hypot(b[0] - a[0], b[1] - a[1]) + random.gauss(0, 0.003):.3f}")
        if i < len(path) - 1:
            lines.append(f"{path[i]} {angle_text(angle(path[i], path[i - 1], path[i + 1]))}")
    lines.append(f"{end} {angle_text(angle(end, path[-2], end_orientation))}")
    lines.append(end_orientation)
    name = f"Thdat_{counter:03d}.txt"
    with open(os.path.join(folder, name), "w", newline="\r\n") as f:
        f.write("\n".join(lines) + "\n")
    names.append(name)


for a, b in edges:
    na, nb = node[a][0], node[b][0]
    write_sheet(f"M_{na}", na, nb, f"M_{nb}")
for (k, _, _), o, n in link_ends:
    write_sheet(o, k, n, f"M_{n}")

with open(os.path.join(folder, "Obcat.txt"), "w", newline="\r\n") as f:
    f.write(f"{len(catalogue)}\n")
    for name, x, y in catalogue:
        f.write(f"{name:<8}{x:14.3f}{y:14.3f}{0:10.3f}\n")
print("\n".join(names))
