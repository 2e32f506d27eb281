#!/usr/bin/env python3
"""Writes the files of actors3d.bas: walker.md2 (a figure of four boxes
whose legs swing: "walk01" to "walk08", then "stand01" and "stand02"),
crate.3ds (a box with a texture map and its coordinates) and the pictures
crate.bmp, floor.bmp and sky.bmp. Run it in this folder to make them again."""
import math
import struct


def bmp(name, w, h, colour):
    """A 24-bit BMP whose pixel (x, y), y from the top, is colour(x, y)."""
    row = (3 * w + 3) & ~3
    data = bytearray()
    for y in range(h - 1, -1, -1):
        line = bytearray()
        for x in range(w):
            r, g, b = colour(x, y)
            line += bytes((b, g, r))
        data += line + bytes(row - len(line))
    head = b"BM" + struct.pack("<IHHI", 54 + len(data), 0, 0, 54)
    head += struct.pack("<IiiHHIIiiII", 40, w, h, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    open(name, "wb").write(head + data)


def box(a, b):
    """Eight corners and twelve triangles, counter-clockwise from outside."""
    corners = [(b[0] if i & 1 else a[0], b[1] if i & 2 else a[1], b[2] if i & 4 else a[2]) for i in range(8)]
    quads = [(0, 2, 3, 1), (4, 5, 7, 6), (0, 1, 5, 4), (2, 6, 7, 3), (0, 4, 6, 2), (1, 3, 7, 5)]
    tris = []
    for q in quads:
        tris += [(q[0], q[1], q[2]), (q[0], q[2], q[3])]
    return corners, tris


def swing(points, hip_y, angle):
    """Points turned about the x axis through (0, hip_y, 0)."""
    c, s = math.cos(angle), math.sin(angle)
    return [(x, hip_y + (y - hip_y) * c - z * s, (y - hip_y) * s + z * c) for x, y, z in points]


def walker():
    parts = [box((-0.3, 0.6, -0.15), (0.3, 1.6, 0.15)), box((-0.15, 1.65, -0.15), (0.15, 1.95, 0.15)),
             box((-0.28, 0.0, -0.1), (-0.04, 0.6, 0.1)), box((0.04, 0.0, -0.1), (0.28, 0.6, 0.1))]
    tris = []
    for k, (_, t) in enumerate(parts):
        tris += [tuple(8 * k + i for i in tri) for tri in t]
    frames = []
    for k in range(8):
        frames.append(("walk%02d" % (k + 1), math.radians(35) * math.sin(2 * math.pi * k / 8)))
    frames += [("stand01", 0.0), ("stand02", 0.0)]
    scale, origin = (1.2 / 255, 2.0 / 255, 1.6 / 255), (-0.6, 0.0, -0.8)
    vertices = 32
    frame_size = 40 + 4 * vertices
    o_st, o_tri = 68, 68 + 4
    o_frames = o_tri + 12 * len(tris)
    o_end = o_frames + frame_size * len(frames)
    out = b"IDP2" + struct.pack("<16i", 8, 64, 64, frame_size, 0, vertices, 1, len(tris), 0, len(frames),
                                68, o_st, o_tri, o_frames, o_end, o_end)
    out += struct.pack("<hh", 32, 32)
    for a, b, c in tris:
        out += struct.pack("<6h", a, c, b, 0, 0, 0)  # the file's triangles run clockwise
    for name, angle in frames:
        points = parts[0][0] + parts[1][0] + swing(parts[2][0], 0.6, angle) + swing(parts[3][0], 0.6, -angle)
        out += struct.pack("<6f", *scale, *origin) + name.encode().ljust(16, b"\0")
        for p in points:
            out += bytes(max(0, min(255, round((p[i] - origin[i]) / scale[i]))) for i in range(3)) + b"\0"
    open("walker.md2", "wb").write(out)


def chunk(cid, body, *children):
    data = body + b"".join(children)
    return struct.pack("<HI", cid, 6 + len(data)) + data


def crate():
    verts, uvs, faces = [], [], []
    corners, tris = box((-0.5, -0.5, -0.5), (0.5, 0.5, 0.5))
    for q in range(6):  # each side its own four vertices, the picture once
        a, b, c = tris[2 * q]
        d = tris[2 * q + 1][2]
        base = len(verts)
        verts += [corners[i] for i in (a, b, c, d)]
        uvs += [(0, 0), (1, 0), (1, 1), (0, 1)]
        faces += [(base, base + 1, base + 2), (base, base + 2, base + 3)]
    vertlist = chunk(0x4110, struct.pack("<H", len(verts)) + b"".join(struct.pack("<3f", *v) for v in verts))
    maplist = chunk(0x4140, struct.pack("<H", len(uvs)) + b"".join(struct.pack("<2f", *t) for t in uvs))
    facemat = chunk(0x4130, b"WOOD\0" + struct.pack("<H", len(faces)) + b"".join(struct.pack("<H", i) for i in range(len(faces))))
    smooth = chunk(0x4150, b"".join(struct.pack("<I", 1 << (i // 2)) for i in range(len(faces))))
    facelist = chunk(0x4120, struct.pack("<H", len(faces)) + b"".join(struct.pack("<4H", *f, 7) for f in faces), facemat, smooth)
    obj = chunk(0x4000, b"crate\0", chunk(0x4100, b"", vertlist, maplist, facelist))
    colour = lambda cid, rgb: chunk(cid, b"", chunk(0x0011, bytes(rgb)))
    material = chunk(0xAFFF, b"", chunk(0xA000, b"WOOD\0"), colour(0xA010, (40, 30, 20)), colour(0xA020, (200, 160, 110)),
                     chunk(0xA200, b"", chunk(0xA300, b"crate.bmp\0")))
    main = chunk(0x4D4D, b"", chunk(0x0002, struct.pack("<I", 3)), chunk(0x3D3D, b"", material, obj))
    open("crate.3ds", "wb").write(main)


walker()
crate()
bmp("crate.bmp", 64, 64, lambda x, y: (150, 100, 50) if (y % 16 in (0, 1) or x in (0, 1, 62, 63)) else (200, 150, 90))
bmp("floor.bmp", 64, 64, lambda x, y: (90, 140, 90) if (x // 32 + y // 32) % 2 else (160, 200, 160))
bmp("sky.bmp", 64, 64, lambda x, y: (120 + 2 * y, 160 + y, 255))
