#!/usr/bin/env python3
"""Authors the sample game's low-poly models as glTF 2.0 text (.gltf, buffers embedded).

    python3 tools/modelgen/modelgen.py [--data data]

writes data/Bundles/model/mesh/*.gltf: a body per hero (its class's shape in its
faction's colour, trimmed in its grade's colour, with the rig's socket nodes and the act
clips of its animation catalogue as node animations), a model per weapon template
(coloured by rarity) and a shield, the sample stages' grounds and props, and the
missiles, beams, orbs and hit effects of the effects bundle; and
data/Bundles/realmenv/*.gltf: the map zones' terrain blocks, props and decorations and the
Realm map's objects. The output is committed
and packed with the other bundles, so builds and tests need no Python; run this again
after changing it or the clip timings in data/Bundles/anim/pawn and repack.

Everything here is deterministic: the same inputs write the same bytes.
"""

import argparse
import base64
import glob
import json
import math
import os
import struct

# ---------------------------------------------------------------- colours

FACTION = {  # FactionData: 1 red, 2 green, 3 blue, 4 yellow, 5 purple
    1: (0.78, 0.20, 0.18), 2: (0.22, 0.62, 0.28), 3: (0.20, 0.38, 0.82),
    4: (0.92, 0.74, 0.18), 5: (0.58, 0.28, 0.74),
}
GRADE_TRIM = {1: (0.62, 0.42, 0.24), 2: (0.82, 0.85, 0.90), 3: (1.00, 0.80, 0.22)}  # bronze, silver, gold
RARITY = {1: (0.70, 0.70, 0.70), 2: (0.35, 0.80, 0.35), 3: (0.30, 0.55, 1.00),
          4: (0.72, 0.38, 0.95), 5: (1.00, 0.72, 0.15)}
SKIN = (0.93, 0.76, 0.62)
DARK = (0.16, 0.14, 0.16)
STEEL = (0.78, 0.80, 0.84)
WOOD = (0.50, 0.33, 0.18)

# ---------------------------------------------------------------- geometry


class Mesh:
    """Flat-shaded triangles with a colour per vertex."""

    def __init__(self):
        self.pos, self.nor, self.col, self.idx = [], [], [], []
        self.uv = []  # texture coordinates, only for meshes built wholly with quad_uv

    def quad_uv(self, a, b, c, d, color, uvs):
        """A quad whose corners carry the texture coordinates uvs (no shared vertices with
        other faces, so the mesh gets a coordinate per vertex)."""
        n = norm(cross(sub(b, a), sub(c, a)))
        base = len(self.pos)
        for p, t in zip((a, b, c, d), uvs):
            self.pos.append(p)
            self.nor.append(n)
            self.col.append(color)
            self.uv.append(t)
        self.idx += [base, base + 1, base + 2, base, base + 2, base + 3]

    def tri(self, a, b, c, color, inside=None):
        """Front faces wind so that cross(b - a, c - a) points out (away from `inside`)."""
        if inside is not None:
            centroid = tuple((a[k] + b[k] + c[k]) / 3 for k in range(3))
            if dot(cross(sub(b, a), sub(c, a)), sub(centroid, inside)) < 0:
                b, c = c, b
        n = norm(cross(sub(b, a), sub(c, a)))
        base = len(self.pos)
        for p in (a, b, c):
            self.pos.append(p)
            self.nor.append(n)
            self.col.append(color)
        self.idx += [base, base + 1, base + 2]

    def quad(self, a, b, c, d, color, inside=None):
        self.tri(a, b, c, color, inside)
        self.tri(a, c, d, color, inside)

    def box(self, center, size, color, top=None):
        cx, cy, cz = center
        hx, hy, hz = size[0] / 2, size[1] / 2, size[2] / 2
        v = [(cx + sx * hx, cy + sy * hy, cz + sz * hz) for sx in (-1, 1) for sy in (-1, 1) for sz in (-1, 1)]
        # v index = (sx>0)*4 + (sy>0)*2 + (sz>0)
        faces = [(0, 1, 3, 2), (4, 6, 7, 5), (0, 4, 5, 1), (2, 3, 7, 6), (0, 2, 6, 4), (1, 5, 7, 3)]
        for i, f in enumerate(faces):
            self.quad(v[f[0]], v[f[1]], v[f[2]], v[f[3]], top if (top and i == 3) else color, center)

    def prism(self, center, radius, height, sides, color, top_radius=None, cap=True):
        """A cylinder (or a cone with top_radius 0) standing on +Y around center."""
        tr = radius if top_radius is None else top_radius
        cx, cy, cz = center
        y0, y1 = cy - height / 2, cy + height / 2
        ring = [(math.cos(2 * math.pi * i / sides), math.sin(2 * math.pi * i / sides)) for i in range(sides)]
        for i in range(sides):
            (c0, s0), (c1, s1) = ring[i], ring[(i + 1) % sides]
            a, b = (cx + c0 * radius, y0, cz + s0 * radius), (cx + c1 * radius, y0, cz + s1 * radius)
            c, d = (cx + c1 * tr, y1, cz + s1 * tr), (cx + c0 * tr, y1, cz + s0 * tr)
            if tr > 0:
                self.quad(a, d, c, b, color, center)
            else:
                self.tri(a, d, b, color, center)
            if cap:
                self.tri((cx, y0, cz), a, b, color, center)
                if tr > 0:
                    self.tri((cx, y1, cz), c, d, color, center)

    def gem(self, center, radius, color, stretch=1.0):
        """An octahedron, stretched along Y."""
        cx, cy, cz = center
        top, bottom = (cx, cy + radius * stretch, cz), (cx, cy - radius * stretch, cz)
        ring = [(cx + radius, cy, cz), (cx, cy, cz + radius), (cx - radius, cy, cz), (cx, cy, cz - radius)]
        for i in range(4):
            a, b = ring[i], ring[(i + 1) % 4]
            self.tri(top, b, a, color, center)
            self.tri(bottom, a, b, color, center)

    def transformed(self, fn):
        """Moves every vertex through fn (normals follow by re-deriving per triangle)."""
        out = Mesh()
        for i in range(0, len(self.idx), 3):
            a, b, c = (fn(self.pos[self.idx[i + k]]) for k in range(3))
            out.tri(a, b, c, self.col[self.idx[i]])
        return out

    def extend(self, other):
        for i in range(0, len(other.idx), 3):
            a, b, c = (other.pos[other.idx[i + k]] for k in range(3))
            self.tri(a, b, c, other.col[other.idx[i]])


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def norm(v):
    length = math.sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2])
    return (0.0, 1.0, 0.0) if length == 0 else (v[0] / length, v[1] / length, v[2] / length)


def rot_x(deg):
    r = math.radians(deg)
    return lambda p: (p[0], p[1] * math.cos(r) - p[2] * math.sin(r), p[1] * math.sin(r) + p[2] * math.cos(r))


def quat_axis(axis, deg):
    h = math.radians(deg) / 2
    s = math.sin(h)
    x, y, z = axis
    return [round(x * s, 6), round(y * s, 6), round(z * s, 6), round(math.cos(h), 6)]


def quat_mul(a, b):
    ax, ay, az, aw = a
    bx, by, bz, bw = b
    return [round(aw * bx + ax * bw + ay * bz - az * by, 6), round(aw * by - ax * bz + ay * bw + az * bx, 6),
            round(aw * bz + ax * by - ay * bx + az * bw, 6), round(aw * bw - ax * bx - ay * by - az * bz, 6)]


IDENTITY = [0.0, 0.0, 0.0, 1.0]

# ---------------------------------------------------------------- glTF writer


# Models are authored in the engine's space (left-handed: +X right, +Y up, +Z forward)
# and written in glTF's (right-handed, front towards +Z): mirrored in X.
def gltf_translation(t):
    return [round(-t[0], 5) + 0.0, round(t[1], 5), round(t[2], 5)]


def gltf_rotation(q):
    return [q[0], -q[1] + 0.0, -q[2] + 0.0, q[3]]


class Gltf:
    def __init__(self):
        self.nodes, self.meshes, self.accessors, self.views, self.anims = [], [], [], [], []
        self.blob = bytearray()

    def _view(self, data, target=None):
        while len(self.blob) % 4:
            self.blob.append(0)
        view = {"buffer": 0, "byteOffset": len(self.blob), "byteLength": len(data)}
        if target:
            view["target"] = target
        self.blob += data
        self.views.append(view)
        return len(self.views) - 1

    def _accessor(self, values, kind, comp=5126, target=None, minmax=False):
        width = {"SCALAR": 1, "VEC2": 2, "VEC3": 3, "VEC4": 4}[kind]
        flat = [x for v in values for x in (v if width > 1 else (v,))]
        fmt = "<%d%s" % (len(flat), "f" if comp == 5126 else "H")
        acc = {"bufferView": self._view(struct.pack(fmt, *flat), target), "componentType": comp,
               "count": len(values), "type": kind}
        if minmax:
            cols = [[v[i] for v in values] for i in range(width)] if width > 1 else [values]
            acc["min"] = [round(min(c), 6) for c in cols]
            acc["max"] = [round(max(c), 6) for c in cols]
        self.accessors.append(acc)
        return len(self.accessors) - 1

    def mesh(self, name, m):
        r = lambda vs: [tuple(round(x, 5) for x in v) for v in vs]
        mirror = lambda vs: [(-v[0], v[1], v[2]) for v in vs]
        # Back to glTF's right-handed, counter-clockwise convention: mirrored in X and
        # each triangle's winding reversed.
        indices = [m.idx[i + k] for i in range(0, len(m.idx), 3) for k in (0, 2, 1)]
        prim = {"attributes": {
            "POSITION": self._accessor(r(mirror(m.pos)), "VEC3", target=34962, minmax=True),
            "NORMAL": self._accessor(r(mirror(m.nor)), "VEC3", target=34962),
            "COLOR_0": self._accessor([tuple(c) + (1.0,) for c in r(m.col)], "VEC4", target=34962)},
            "indices": self._accessor(indices, "SCALAR", comp=5123, target=34963), "mode": 4}
        if m.uv and len(m.uv) == len(m.pos):
            prim["attributes"]["TEXCOORD_0"] = self._accessor(r(m.uv), "VEC2", target=34962)
        self.meshes.append({"name": name, "primitives": [prim]})
        return len(self.meshes) - 1

    def node(self, name, parent=None, t=None, r=None, mesh=None):
        n = {"name": name}
        if t and any(t):
            n["translation"] = gltf_translation(t)
        if r and r != IDENTITY:
            n["rotation"] = gltf_rotation(r)
        if mesh is not None:
            n["mesh"] = mesh
        self.nodes.append(n)
        index = len(self.nodes) - 1
        if parent is not None:
            self.nodes[parent].setdefault("children", []).append(index)
        return index

    def animation(self, name, tracks):
        """tracks: list of (node, path, [(time, value)]), linear."""
        samplers, channels = [], []
        for node, path, keys in tracks:
            times = [round(k[0], 5) for k in keys]
            kind = "VEC4" if path == "rotation" else "VEC3"
            inp = self._accessor(times, "SCALAR", minmax=True)
            convert = gltf_rotation if path == "rotation" else gltf_translation
            out = self._accessor([tuple(convert(k[1])) for k in keys], kind)
            samplers.append({"input": inp, "output": out, "interpolation": "LINEAR"})
            channels.append({"sampler": len(samplers) - 1, "target": {"node": node, "path": path}})
        self.anims.append({"name": name, "samplers": samplers, "channels": channels})

    def text(self):
        roots = [i for i in range(len(self.nodes)) if not any(i in n.get("children", []) for n in self.nodes)]
        doc = {"asset": {"version": "2.0", "generator": "squad modelgen"}, "scene": 0,
               "scenes": [{"nodes": roots}], "nodes": self.nodes, "meshes": self.meshes,
               "accessors": self.accessors, "bufferViews": self.views,
               "buffers": [{"byteLength": len(self.blob),
                            "uri": "data:application/octet-stream;base64," + base64.b64encode(bytes(self.blob)).decode()}]}
        if self.anims:
            doc["animations"] = self.anims
        return json.dumps(doc, separators=(",", ":")) + "\n"


# ---------------------------------------------------------------- hero bodies

# Rig positions, as the pawn templates place their sockets (relative to each parent).
HIPS_Y = 0.95
SHOULDER = 0.22
ARM_Y = 0.57  # shoulders above the hips


def face(head, y, z, skin, hair=None, hair_back=None):
    """A rounded head in skin colour facing +Z: two eyes, brows and a mouth, and hair
    (a cap, and a back piece when given)."""
    head.prism((0, y, 0), 0.125, 0.24, 8, skin)
    head.prism((0, y + 0.15, 0), 0.125, 0.06, 8, hair or skin, top_radius=0.07)
    for x in (-0.045, 0.045):
        head.box((x, y + 0.01, z), (0.035, 0.045, 0.01), DARK)
        head.box((x, y + 0.055, z), (0.05, 0.012, 0.01), hair or DARK)
    head.box((0, y - 0.06, z), (0.05, 0.012, 0.01), (0.62, 0.30, 0.28))
    if hair_back is not None:
        head.box((0, y + 0.02, -0.07), (0.25, 0.22, 0.10), hair_back)


def body_parts(cls, main, trim):
    """The meshes of a class's body, each in its node's space (the body faces +Z)."""
    torso, head, arm, leg = Mesh(), Mesh(), Mesh(), Mesh()
    dark_main = tuple(c * 0.7 for c in main)
    if cls == 1:  # Knight: a plated chest, round pauldrons, a crested helmet
        torso.prism((0, 0.32, 0), 0.24, 0.50, 8, main, top_radius=0.28)
        torso.prism((0, 0.08, 0), 0.25, 0.10, 8, trim)
        torso.box((0, 0.34, 0.20), (0.26, 0.24, 0.04), main)
        torso.box((0, 0.34, 0.225), (0.05, 0.20, 0.02), trim)
        head.prism((0, 0.13, 0), 0.14, 0.26, 8, STEEL)
        head.prism((0, 0.30, 0), 0.14, 0.08, 8, STEEL, top_radius=0.06)
        head.box((0, 0.14, 0.135), (0.18, 0.04, 0.02), DARK)
        head.box((0, 0.06, 0.135), (0.03, 0.10, 0.02), DARK)
        head.box((0, 0.38, -0.02), (0.04, 0.10, 0.24), main)
        arm.gem((0, -0.02, 0), 0.13, trim, stretch=0.7)
        arm.prism((0, -0.30, 0), 0.07, 0.42, 6, dark_main, top_radius=0.075)
        arm.gem((0, -0.52, 0), 0.06, STEEL)
        leg.prism((0, -0.40, 0), 0.085, 0.80, 6, STEEL, top_radius=0.095)
        leg.box((0, -0.82, 0.04), (0.17, 0.08, 0.26), DARK)
    elif cls == 2:  # Rogue: slim, hooded, belt and scarf
        torso.prism((0, 0.30, 0), 0.18, 0.46, 8, main, top_radius=0.21)
        torso.prism((0, 0.10, 0), 0.20, 0.06, 8, trim)
        torso.prism((0, 0.52, 0), 0.17, 0.08, 8, DARK)
        face(head, 0.13, 0.125, SKIN, hair=(0.30, 0.20, 0.14))
        head.prism((0, 0.16, -0.03), 0.16, 0.32, 8, main, top_radius=0.05)
        arm.prism((0, -0.26, 0), 0.055, 0.46, 6, main, top_radius=0.065)
        arm.prism((0, -0.46, 0), 0.06, 0.08, 6, trim)
        arm.gem((0, -0.53, 0), 0.05, SKIN)
        leg.prism((0, -0.40, 0), 0.07, 0.80, 6, DARK, top_radius=0.08)
        leg.prism((0, -0.30, 0), 0.085, 0.10, 6, main)
        leg.box((0, -0.82, 0.03), (0.14, 0.07, 0.22), (0.36, 0.24, 0.14))
    else:  # Sage: a long robe, a pointed hat with a trimmed brim, a beard
        torso.prism((0, 0.30, 0), 0.17, 0.46, 8, main, top_radius=0.20)
        torso.prism((0, -0.32, 0), 0.36, 0.80, 8, main, top_radius=0.20)
        torso.prism((0, -0.70, 0), 0.37, 0.05, 8, trim)
        torso.box((0, 0.30, 0.17), (0.05, 0.40, 0.03), trim)
        face(head, 0.13, 0.125, SKIN)
        head.prism((0, 0.02, 0.08), 0.07, 0.12, 6, (0.90, 0.90, 0.88), top_radius=0.02)
        head.prism((0, 0.27, 0), 0.24, 0.03, 8, trim)
        head.prism((0, 0.45, 0), 0.15, 0.36, 8, main, top_radius=0.0)
        arm.prism((0, -0.26, 0), 0.06, 0.46, 6, main, top_radius=0.07)
        arm.gem((0, -0.52, 0), 0.05, SKIN)
        leg.prism((0, -0.45, 0), 0.065, 0.80, 6, DARK)
    return torso, head, arm, leg


def strike_time(clip):
    for e in clip.get("events", []):
        if e["function"] in ("ActTrigger", "ActUnleash"):
            return float(e["time"])
    return clip["length"] * 0.5


def weapon_kind(clip_name):
    for kind in ("1h_Shield", "1h", "2h", "Bow", "Dagger", "Rod", "Orb"):
        if clip_name.endswith("_" + kind) or ("_" + kind + "_") in clip_name:
            return kind
    return ""


def body_animations(name, clip, n):
    """Tracks of one clip, keyed from the clip's own length and events."""
    length = float(clip["length"])
    kind = weapon_kind(name)
    rest = {"hips": [0, HIPS_Y, 0]}
    X, Y = (1, 0, 0), (0, 1, 0)
    tracks = []

    def rot_track(node, keys):
        tracks.append((n[node], "rotation", keys))

    if name.startswith(("Attack", "Special")):
        hit = strike_time(clip)
        wind = hit * 0.55
        back = min(length, hit + (length - hit) * 0.6)
        big = 1.4 if name.startswith("Special") else 1.0
        if kind in ("Bow",):
            rot_track("arm_l", [(0, IDENTITY), (wind, quat_axis(X, -85)), (hit, quat_axis(X, -90)), (length, IDENTITY)])
            rot_track("arm_r", [(0, IDENTITY), (wind, quat_axis(X, -80)), (hit * 0.95, quat_axis(X, -95)),
                                (hit, quat_axis(X, -70)), (length, IDENTITY)])
            rot_track("torso", [(0, IDENTITY), (wind, quat_axis(Y, -25)), (hit, quat_axis(Y, -25)), (length, IDENTITY)])
        elif kind in ("Rod", "Orb"):
            up = quat_axis(X, -150 * min(big, 1.15))
            rot_track("arm_r", [(0, IDENTITY), (wind, up), (hit, quat_axis(X, -80)), (back, quat_axis(X, -70)),
                                (length, IDENTITY)])
            rot_track("arm_l", [(0, IDENTITY), (wind, up), (hit, quat_axis(X, -80)), (back, quat_axis(X, -70)),
                                (length, IDENTITY)])
            rot_track("torso", [(0, IDENTITY), (wind, quat_axis(X, -10)), (hit, quat_axis(X, 12)), (length, IDENTITY)])
        else:  # blades: raise and wind up, cut down at the hit
            rot_track("arm_r", [(0, IDENTITY), (wind, quat_axis(X, -160)), (hit, quat_axis(X, -40)),
                                (back, quat_axis(X, -30)), (length, IDENTITY)])
            if kind in ("2h", "Dagger"):
                rot_track("arm_l", [(0, IDENTITY), (wind, quat_axis(X, -150)), (hit, quat_axis(X, -45)),
                                    (back, quat_axis(X, -30)), (length, IDENTITY)])
            elif kind == "1h_Shield":
                rot_track("arm_l", [(0, IDENTITY), (wind, quat_axis(X, -60)), (length, IDENTITY)])
            rot_track("torso", [(0, IDENTITY), (wind, quat_mul(quat_axis(Y, 25 * big), quat_axis(X, -8))),
                                (hit, quat_mul(quat_axis(Y, -20 * big), quat_axis(X, 15))), (length, IDENTITY)])
            lunge = 0.15 * big
            tracks.append((n["hips"], "translation", [(0, rest["hips"]), (wind, [0, HIPS_Y - 0.03, -0.05]),
                                                      (hit, [0, HIPS_Y - 0.08, lunge]), (length, rest["hips"])]))
    elif name == "Die":
        fall = clip["length"] * 0.66
        tracks.append((n["hips"], "translation", [(0, rest["hips"]), (fall * 0.4, [0, HIPS_Y - 0.2, -0.1]),
                                                  (fall, [0, 0.15, -0.7]), (length, [0, 0.15, -0.7])]))
        tracks.append((n["hips"], "rotation", [(0, IDENTITY), (fall * 0.4, quat_axis(X, -25)),
                                               (fall, quat_axis(X, -88)), (length, quat_axis(X, -88))]))
        rot_track("arm_r", [(0, IDENTITY), (fall, quat_axis(X, -120)), (length, quat_axis(X, -120))])
        rot_track("arm_l", [(0, IDENTITY), (fall, quat_axis(X, -110)), (length, quat_axis(X, -110))])
    elif name.startswith(("Run", "Move")):
        q = length / 4
        swing = 35 if name.startswith("Run") else 20
        leg = [(0, quat_axis(X, swing)), (q, IDENTITY), (2 * q, quat_axis(X, -swing)), (3 * q, IDENTITY),
               (length, quat_axis(X, swing))]
        other = [(t, [v[0], v[1], v[2], v[3]] if v == IDENTITY else [-v[0], -v[1], -v[2], v[3]]) for t, v in leg]
        rot_track("leg_l", leg)
        rot_track("leg_r", other)
        if kind not in ("Bow", "Rod", "Orb"):
            rot_track("arm_l", other)
        rot_track("arm_r", leg if kind in ("Bow", "Rod", "Orb") else [(t, quat_axis(X, -30)) for t, _ in leg])
        tracks.append((n["hips"], "translation", [(0, rest["hips"]), (q, [0, HIPS_Y + 0.05, 0]), (2 * q, rest["hips"]),
                                                  (3 * q, [0, HIPS_Y + 0.05, 0]), (length, rest["hips"])]))
        if name.startswith("Run"):
            rot_track("torso", [(0, quat_axis(X, 12)), (length, quat_axis(X, 12))])
    elif name == "Hit":
        tracks.append((n["hips"], "translation", [(0, rest["hips"]), (length * 0.3, [0, HIPS_Y - 0.04, -0.12]),
                                                  (length, rest["hips"])]))
        rot_track("torso", [(0, IDENTITY), (length * 0.3, quat_axis(X, -22)), (length, IDENTITY)])
        rot_track("head", [(0, IDENTITY), (length * 0.3, quat_axis(X, -18)), (length, IDENTITY)])
    else:  # Standby and idles: breathing, the weapon arm a little forward
        half = length / 2
        ready = quat_axis(X, -25) if name.startswith("Standby") else IDENTITY
        tracks.append((n["hips"], "translation", [(0, rest["hips"]), (half, [0, HIPS_Y - 0.025, 0]),
                                                  (length, rest["hips"])]))
        rot_track("torso", [(0, IDENTITY), (half, quat_axis(X, 3)), (length, IDENTITY)])
        rot_track("arm_r", [(0, ready), (half, quat_mul(ready, quat_axis(X, -4))), (length, ready)])
    return tracks


HIT_CLIP = {"name": "Hit", "length": 0.3}


# A skin's colours by the skin's number within its hero (the last digit of its kind):
# the summer festival's pink with teal, then a dusk black with gold.
SKIN_COLOURS = {1: ((0.92, 0.42, 0.58), (0.30, 0.78, 0.66)), 2: ((0.26, 0.24, 0.32), (1.00, 0.80, 0.22))}


def hero_body(kind, cls, faction, grade, clip_names, clips, colours=None):
    g = Gltf()
    main, trim = FACTION.get(faction, (0.6, 0.6, 0.6)), GRADE_TRIM.get(grade, GRADE_TRIM[1])
    if colours:
        main, trim = colours
    torso, head, arm, leg = body_parts(cls, main, trim)
    root = g.node("Model_%d" % kind)
    hips = g.node("Mesh_Hips", root, t=[0, HIPS_Y, 0])
    pelvis = Mesh()
    pelvis.box((0, 0.0, 0), (0.34, 0.16, 0.22), DARK if cls != 3 else main)
    g.nodes[hips]["mesh"] = g.mesh("hips", pelvis)
    n = {"hips": hips}
    n["torso"] = g.node("Mesh_Torso", hips, t=[0, 0.05, 0], mesh=g.mesh("torso", torso))
    n["head"] = g.node("Mesh_Head", n["torso"], t=[0, 0.60, 0], mesh=g.mesh("head", head))
    arm_mesh = g.mesh("arm", arm)
    n["arm_l"] = g.node("Mesh_Arm_L", n["torso"], t=[-SHOULDER - 0.05, 0.52, 0], mesh=arm_mesh)
    n["arm_r"] = g.node("Mesh_Arm_R", n["torso"], t=[SHOULDER + 0.05, 0.52, 0], mesh=arm_mesh)
    leg_mesh = g.mesh("leg", leg)
    n["leg_l"] = g.node("Mesh_Leg_L", hips, t=[-0.10, -0.08, 0], mesh=leg_mesh)
    n["leg_r"] = g.node("Mesh_Leg_R", hips, t=[0.10, -0.08, 0], mesh=leg_mesh)
    # The rig's sockets, as the pawn templates name them. A held weapon's +Y points
    # forward and up from the hand.
    grip = quat_axis((1, 0, 0), 70)
    g.node("Socket_Hand_L", n["arm_l"], t=[0, -0.52, 0.04], r=grip)
    g.node("Socket_Hand_R", n["arm_r"], t=[0, -0.52, 0.04], r=grip)
    g.node("Socket_Chest", n["torso"], t=[0, 0.32, 0.14])
    g.node("Socket_Belonging_Back", n["torso"], t=[0, 0.36, -0.18])
    g.node("Socket_Head", n["head"], t=[0, 0.14, 0.05])
    g.node("Socket_Ground", root)
    g.node("Socket_Overhead", root, t=[0, 2.3, 0])
    for name in clip_names + ["Hit"]:
        clip = HIT_CLIP if name == "Hit" else clips[name]
        g.animation(name, body_animations(name, clip, n))
    return g


# ---------------------------------------------------------------- weapons

WEAPON_TYPES = {0: "1h", 1: "2h", 2: "Bow", 3: "Dagger", 4: "Rod", 5: "Orb"}


def weapon_mesh(wtype, color):
    m = Mesh()
    if wtype == 0:  # sword
        m.box((0, 0.05, 0), (0.05, 0.16, 0.05), WOOD)
        m.box((0, 0.14, 0), (0.22, 0.04, 0.06), color)
        m.box((0, 0.52, 0), (0.08, 0.72, 0.02), STEEL)
        m.gem((0, 0.90, 0), 0.04, STEEL, stretch=1.5)
    elif wtype == 1:  # great sword
        m.box((0, 0.0, 0), (0.06, 0.34, 0.06), WOOD)
        m.box((0, 0.19, 0), (0.36, 0.06, 0.08), color)
        m.box((0, 0.78, 0), (0.14, 1.12, 0.03), STEEL)
        m.gem((0, 1.36, 0), 0.07, STEEL, stretch=1.2)
    elif wtype == 2:  # bow: an arc of limbs and a string
        for i in range(6):
            a0, a1 = math.radians(-60 + 20 * i), math.radians(-40 + 20 * i)
            p0 = (0, math.sin(a0) * 0.6, -math.cos(a0) * 0.25 + 0.25)
            p1 = (0, math.sin(a1) * 0.6, -math.cos(a1) * 0.25 + 0.25)
            seg = Mesh()
            seg.box((0, 0, 0), (0.04, math.dist(p0, p1) + 0.02, 0.04), color if i in (2, 3) else WOOD)
            ang = math.degrees(math.atan2(p1[2] - p0[2], p1[1] - p0[1]))
            mid = tuple((p0[k] + p1[k]) / 2 for k in range(3))
            m.extend(seg.transformed(lambda p, ang=ang, mid=mid: tuple(
                a + b for a, b in zip(rot_x(ang)(p), mid))))
        m.box((0, 0, 0.125 - 0.25 * math.cos(math.radians(60)) + 0.1), (0.01, 1.04, 0.01), (0.9, 0.9, 0.85))
    elif wtype == 3:  # dagger
        m.box((0, 0.04, 0), (0.04, 0.12, 0.04), WOOD)
        m.box((0, 0.11, 0), (0.12, 0.03, 0.04), color)
        m.box((0, 0.28, 0), (0.05, 0.30, 0.015), STEEL)
    elif wtype == 4:  # rod with a crystal
        m.prism((0, 0.40, 0), 0.025, 1.10, 6, WOOD)
        m.prism((0, 0.95, 0), 0.06, 0.06, 6, color)
        m.gem((0, 1.08, 0), 0.09, color, stretch=1.6)
    else:  # orb in a small cradle
        m.prism((0, 0.03, 0), 0.05, 0.06, 6, WOOD)
        m.gem((0, 0.18, 0), 0.12, color, stretch=1.0)
        m.gem((0, 0.18, 0), 0.09, (1.0, 1.0, 1.0), stretch=1.3)
    return m


def single_model(name, mesh, t=None):
    g = Gltf()
    root = g.node(name)
    g.node("Mesh_" + name, root, t=t, mesh=g.mesh(name, mesh))
    return g


def shield_mesh():
    m = Mesh()
    m.box((0, 0, 0.05), (0.45, 0.55, 0.05), (0.55, 0.38, 0.22))
    m.box((0, 0, 0.08), (0.12, 0.45, 0.02), STEEL)
    m.box((0, 0, 0.08), (0.38, 0.10, 0.02), STEEL)
    return m


# ---------------------------------------------------------------- stages


# Colours of a campaign stage: the floor's top and sides, its rocks and the ground
# around it. Stages without an entry are the grass valley.
STAGE_PALETTE = {
    "stage_arena_1": {"stone": (0.74, 0.62, 0.46), "moss": (0.36, 0.52, 0.26)},
    "stage_campaign_2": {"grass": (0.80, 0.71, 0.50), "dirt": (0.62, 0.52, 0.36), "stone": (0.46, 0.48, 0.52),
                         "around": (0.16, 0.36, 0.52)},
}


def stage_model(name, scene):
    """A mesh for each collider box of the stage (ground, walls, rocks), and trees and
    stones outside the walkable ground as props."""
    g = Gltf()
    root = g.node(name)
    palette = STAGE_PALETTE.get(name, {})
    grass = palette.get("grass", (0.36, 0.55, 0.27))
    dirt = palette.get("dirt", (0.55, 0.43, 0.30))
    stone = palette.get("stone", (0.55, 0.55, 0.58))
    extent = [0, 0, 0, 0]  # min x, max x, min z, max z of the floor

    moss = palette.get("moss", (0.30, 0.50, 0.24))
    hedge = palette.get("hedge", (0.20, 0.44, 0.22))

    def obstacle(m, size):
        """The look of a collider that blocks the way. The camera looks over the field
        from behind and above, so nothing drawn stands taller than a unit's knees: a
        long wall is a flat hedge border, anything else a cluster of mossy
        stones inside its box (the collider keeps its height for the navigation)."""
        sx, sy, sz = size
        floor_y = -sy / 2
        if max(sx, sz) >= 4 * min(sx, sz) and max(sx, sz) >= 8:
            # The camera may stand just inside the wall: a border of low hedge, flat
            # enough that it never fills the lower part of the picture.
            m.box((0, floor_y + 0.04, 0), (sx, 0.08, sz), hedge, top=tuple(min(1.0, c * 1.2) for c in hedge))
            return
        base = min(sx, sz) / 2
        m.prism((0, floor_y + 0.2, 0), base * 0.95, 0.4, 8, tuple(c * 0.85 for c in stone), top_radius=base * 0.85)
        m.gem((0, floor_y + 0.55, 0), base * 0.6, stone, stretch=0.7)
        m.gem((sx * 0.22, floor_y + 0.45, -sz * 0.18), base * 0.4, moss, stretch=0.6)
        m.gem((-sx * 0.2, floor_y + 0.42, sz * 0.2), base * 0.35, tuple(min(1.0, c * 1.1) for c in stone), stretch=0.6)

    def walk(node, offset):
        t = node.get("transform", {}).get("position", [0, 0, 0])
        pos = [offset[i] + t[i] for i in range(3)]
        for comp in node.get("components", []):
            if comp["type"] != "BoxCollider" or comp.get("properties", {}).get("isTrigger"):
                continue
            size = comp["properties"]["size"]
            m = Mesh()
            floor = node.get("layer") == 8
            if floor and size[1] <= 1.01:
                m.box((0, 0, 0), size, dirt, top=grass if size[0] * size[2] > 200 else dirt)
                if size[0] * size[2] > 200:
                    extent[:] = [pos[0] - size[0] / 2, pos[0] + size[0] / 2, pos[2] - size[2] / 2, pos[2] + size[2] / 2]
            else:
                obstacle(m, size)
            g.node("Mesh_" + node["name"], root, t=pos, mesh=g.mesh(node["name"], m))
        for child in node.get("children", []):
            walk(child, pos)

    for r in scene["roots"]:
        if r["name"] not in ("Skirmishes",):
            walk(r, [0, 0, 0])
    # Props on a fixed pattern along both sides of the floor.
    tree, rock = Mesh(), Mesh()
    tree.prism((0, 0.6, 0), 0.18, 1.2, 6, WOOD)
    tree.prism((0, 2.0, 0), 1.1, 1.8, 7, (0.18, 0.42, 0.20), top_radius=0.0)
    tree.prism((0, 2.9, 0), 0.8, 1.4, 7, (0.22, 0.50, 0.24), top_radius=0.0)
    rock.gem((0, 0.2, 0), 0.6, stone, stretch=0.6)
    tree_mesh, rock_mesh = g.mesh("tree", tree), g.mesh("stone", rock)
    x0, x1, z0, z1 = extent
    if x1 > x0:
        ground = Mesh()
        # Wide enough that no framing, the end of a battle's included, looks past it.
        ground.box((0, -0.6, 0), (x1 - x0 + 160, 1.0, z1 - z0 + 160), palette.get("around", (0.30, 0.46, 0.24)))
        g.node("Mesh_Surroundings", root, t=[(x0 + x1) / 2, 0, (z0 + z1) / 2], mesh=g.mesh("surroundings", ground))
        step = 7.0
        z, i = z0 + 2.0, 0
        while z < z1:
            for side, x in ((0, x0 - 3.0 - (i % 3)), (1, x1 + 3.0 + ((i + 1) % 3))):
                prop = rock_mesh if (i + side) % 4 == 3 else tree_mesh
                g.node("Prop_%d_%d" % (i, side), root, t=[x, 0, z], mesh=prop)
            z += step
            i += 1
    return g


# Expedition stages: a ground strip one loop long (the stage doubles it and scrolls the
# copies), and the decorations that cycle past at their own speeds. One palette per
# expedition stage scene.
EXPEDITION_PALETTE = {
    1: {"grass": (0.36, 0.56, 0.28), "road": (0.62, 0.50, 0.34), "leaf": (0.20, 0.46, 0.22),
        "hill": (0.34, 0.46, 0.40), "stone": (0.55, 0.55, 0.58)},
    2: {"grass": (0.80, 0.70, 0.46), "road": (0.66, 0.52, 0.36), "leaf": (0.42, 0.56, 0.26),
        "hill": (0.72, 0.56, 0.40), "stone": (0.62, 0.52, 0.44)},
}


def expedition_models(stage, loop_length):
    p = EXPEDITION_PALETTE[stage]
    out = {}
    ground = Mesh()  # centred on the origin along z, one loop long
    ground.box((0, -0.5, 0), (30, 1.0, loop_length), p["grass"])
    ground.box((0, -0.02, 0), (4.0, 0.06, loop_length), p["road"])
    for i in range(10):  # stones and tufts on a fixed pattern along the road's edges
        z = -loop_length / 2 + 2.0 + i * loop_length / 10
        x = (3.2 + (i % 3) * 0.7) * (1 if i % 2 else -1)
        if i % 3 == 0:
            ground.gem((x, 0.1, z), 0.35, p["stone"], stretch=0.6)
        else:
            ground.prism((x, 0.15, z), 0.25, 0.3, 5, p["leaf"], top_radius=0.0)
    out["stage_expedition_%d_ground" % stage] = single_model("stage_expedition_%d_ground" % stage, ground)
    tree = Mesh()
    tree.prism((0, 0.6, 0), 0.18, 1.2, 6, WOOD)
    tree.prism((0, 2.0, 0), 1.1, 1.8, 7, p["leaf"], top_radius=0.0)
    tree.prism((0, 2.9, 0), 0.8, 1.4, 7, tuple(min(1.0, c * 1.15) for c in p["leaf"]), top_radius=0.0)
    out["prop_expedition_%d_tree" % stage] = single_model("prop_expedition_%d_tree" % stage, tree)
    hill = Mesh()
    hill.prism((0, 3.0, 0), 9.0, 6.0, 9, p["hill"], top_radius=3.0)
    hill.prism((6.0, 2.0, 4.0), 6.0, 4.0, 8, tuple(c * 0.9 for c in p["hill"]), top_radius=1.5)
    out["prop_expedition_%d_hill" % stage] = single_model("prop_expedition_%d_hill" % stage, hill)
    cloud = Mesh()
    for dx, r in ((-1.2, 0.9), (0.0, 1.3), (1.3, 0.8)):
        cloud.gem((dx, 0, 0), r, (0.96, 0.97, 1.0), stretch=0.55)
    out["prop_expedition_cloud"] = single_model("prop_expedition_cloud", cloud)
    return out


def hall_model(name, scene):
    """The castle hall: a flagstone floor, back and side walls with columns and banners,
    a hearth, and a round pedestal under each "Pedestal_{n}" of the scene."""
    g = Gltf()
    root = g.node(name)
    flag, wall, trim = (0.46, 0.42, 0.38), (0.58, 0.52, 0.44), (0.36, 0.30, 0.26)
    m = Mesh()
    m.box((0, -0.25, 2), (16, 0.5, 14), trim, top=flag)
    m.box((0, 3, 9), (16, 6, 0.6), wall)
    for x in (-8, 8):
        m.box((x, 3, 2), (0.6, 6, 14), wall)
    for x in (-6, -2, 2, 6):
        m.prism((x, 3, 8.4), 0.45, 6, 8, trim)
    for x, color in ((-4, FACTION[1]), (0, FACTION[4]), (4, FACTION[3])):
        m.box((x, 3.6, 8.6), (1.4, 2.6, 0.05), color)
    m.box((0, 0.8, 8.3), (2.4, 1.6, 0.8), DARK)
    m.box((0, 0.5, 7.95), (1.4, 0.6, 0.1), (1.0, 0.55, 0.18))
    hall_root = scene["roots"][0]
    for child in hall_root.get("children", []):
        if child["name"].startswith("Pedestal_"):
            x, y, z = child.get("transform", {}).get("position", [0, 0, 0])
            m.prism((x, y / 2, z), 0.75, y, 12, STEEL if child["name"] != "Pedestal_3" else trim)
    g.node("Mesh_Hall", root, mesh=g.mesh("hall", m))
    return g


def summon_hall_model(name, scene):
    """The summoning sanctum: a slate floor with a glowing rune circle round the
    pedestal the stones fall on, crystal-topped pillars along both sides, braziers
    beside the circle and a portal arch in the back wall."""
    g = Gltf()
    root = g.node(name)
    slate, slate_top, wall = (0.22, 0.22, 0.32), (0.30, 0.31, 0.44), (0.28, 0.26, 0.40)
    pillar, gold, rune = (0.44, 0.43, 0.56), (0.92, 0.72, 0.30), (0.72, 0.52, 1.00)
    crystal, portal, glow = (0.45, 0.85, 1.00), (0.30, 0.16, 0.52), (0.62, 0.42, 0.98)
    m = Mesh()
    m.box((0, -0.25, 4), (26, 0.5, 26), slate, top=slate_top)
    m.box((0, 5, 11.5), (26, 10, 0.6), wall)
    for x in (-12, 12):
        m.box((x, 5, 4), (0.6, 10, 16), wall)
    px, py, pz = 0, 0.3, 2.5
    for child in scene["roots"][0].get("children", []):
        if child["name"] == "Pedestal":
            px, py, pz = child.get("transform", {}).get("position", [px, py, pz])

    def band(r0, r1, y, color, segments=32):
        for i in range(segments):
            a0, a1 = 2 * math.pi * i / segments, 2 * math.pi * (i + 1) / segments
            p = [(px + r * math.cos(a), y, pz + r * math.sin(a)) for r, a in ((r0, a0), (r0, a1), (r1, a1), (r1, a0))]
            m.quad(p[0], p[1], p[2], p[3], color, inside=(px, y - 1, pz))

    band(2.2, 2.45, 0.01, rune)
    band(3.2, 3.32, 0.01, tuple(c * 0.8 for c in rune))
    for i in range(8):  # runes between the two rings
        a = 2 * math.pi * (i + 0.5) / 8
        m.gem((px + 2.8 * math.cos(a), 0.05, pz + 2.8 * math.sin(a)), 0.16, glow, stretch=0.3)
    m.prism((px, py / 2, pz), 1.0, py, 16, pillar)
    m.prism((px, py + 0.04, pz), 1.05, 0.08, 16, gold)
    for x in (-7.5, 7.5):
        for z in (-1.0, 3.5, 8.0):
            m.prism((x, 0.3, z), 0.75, 0.6, 8, tuple(c * 0.85 for c in pillar))
            m.prism((x, 3.8, z), 0.45, 6.4, 8, pillar)
            m.prism((x, 7.1, z), 0.7, 0.3, 8, gold)
            m.gem((x, 7.9, z), 0.4, crystal, stretch=1.6)
    for x in (-3.6, 3.6):  # braziers
        m.prism((x, 0.45, 1.2), 0.18, 0.9, 6, DARK)
        m.prism((x, 1.0, 1.2), 0.28, 0.25, 8, gold, top_radius=0.5)
        m.gem((x, 1.35, 1.2), 0.28, (1.0, 0.62, 0.22), stretch=1.5)
    # The portal arch: gold jambs and lintel round a violet opening, a brighter heart.
    m.box((0, 4.0, 11.15), (6.0, 8.0, 0.1), portal)
    m.box((0, 4.0, 11.1), (3.4, 5.6, 0.05), glow)
    for x in (-3.3, 3.3):
        m.box((x, 4.2, 11.0), (0.6, 8.4, 0.6), gold)
    m.box((0, 8.6, 11.0), (7.2, 0.6, 0.6), gold)
    m.gem((0, 9.4, 10.9), 0.5, crystal, stretch=1.3)
    for x, color in ((-7.5, FACTION[5]), (7.5, FACTION[3])):  # banners on the back wall
        m.box((x, 6.0, 11.15), (1.6, 3.4, 0.05), color)
        m.box((x, 7.75, 11.1), (1.9, 0.15, 0.1), gold)
    g.node("Mesh_SummonHall", root, mesh=g.mesh("summon_hall", m))
    return g


# ---------------------------------------------------------------- effects


def effect_models():
    out = {}
    arrow = Mesh()  # along +Z, the head in front
    arrow.box((0, 0, 0.2), (0.025, 0.025, 0.8), WOOD)
    head = Mesh()
    head.prism((0, 0, 0), 0.05, 0.14, 4, STEEL, top_radius=0.0)
    arrow.extend(head.transformed(lambda p: (p[0], -p[2], p[1] + 0.66)))
    arrow.box((0, 0, -0.15), (0.12, 0.01, 0.12), (0.95, 0.95, 0.95))
    out["fx_arrow"] = single_model("fx_arrow", arrow)
    orb = Mesh()
    orb.gem((0, 0, 0), 0.22, (0.55, 1.0, 0.55))
    orb.gem((0, 0, 0), 0.16, (0.95, 1.0, 0.9), stretch=1.4)
    out["fx_orb"] = single_model("fx_orb", orb)
    bolt = Mesh()
    bolt.gem((0, 0, 0), 0.16, (0.55, 0.75, 1.0))
    out["fx_bolt"] = single_model("fx_bolt", bolt)
    beam = Mesh()  # one unit long along +Z, stretched to its length
    beam.prism((0, 0.5, 0), 0.08, 1.0, 6, (0.80, 0.90, 1.0))
    out["fx_beam"] = single_model("fx_beam", beam.transformed(lambda p: (p[0], -p[2], p[1])))
    burst = Mesh()  # spikes out of a small centre
    for i in range(8):
        spike = Mesh()
        spike.prism((0, 0.25, 0), 0.06, 0.5, 4, (1.0, 0.85, 0.35), top_radius=0.0)
        burst.extend(spike.transformed(lambda p, ang=45 * i: rot_z(ang)(p)))
    burst.gem((0, 0, 0), 0.12, (1.0, 1.0, 0.8))
    out["fx_hit"] = single_model("fx_hit", burst)
    return out


def rot_z(deg):
    r = math.radians(deg)
    return lambda p: (p[0] * math.cos(r) - p[1] * math.sin(r), p[0] * math.sin(r) + p[1] * math.cos(r), p[2])


# ---------------------------------------------------------------- main


def pawn_rows(data):
    """kind -> (class, faction, grade) from PawnData: class is the fifth column; faction
    and grade follow the voice asset name and the three variant weights."""
    rows = {}
    with open(os.path.join(data, "Bundles/tables/PawnData.txt"), encoding="utf-8") as f:
        for line in f:
            cols = line.split()
            if not cols or not cols[0].isdigit():
                continue
            voice = next(i for i, c in enumerate(cols) if c.startswith("voice_"))
            rows[int(cols[0])] = (int(cols[4]), int(cols[voice + 4]), int(cols[voice + 5]))
    return rows


# ---------------------------------------------------------------- map zone terrain

# Terrain blocks are one cell (2 units) wide with their top at 1 unit (the block height):
# the zone lowers the layer by one block height, so a level block's top is the walkable
# floor. Each block is a column reaching four steps further down, so that a raised block
# shows no gap under it. Props and decorations stand on the origin, their shadow a soft
# quad (drawn as a disc by the blob-shadow material) at a node of its own, so that the
# zone can give the shadow its own material and turn only the body.
BLOCK_LENGTH, BLOCK_HEIGHT = 2.0, 1.0
TERRAIN_BLOCKS = {  # top, sides
    "block_grass": ((0.38, 0.62, 0.28), (0.50, 0.38, 0.26)),
    "block_dirt": ((0.60, 0.45, 0.30), (0.48, 0.36, 0.24)),
    "block_stone": ((0.58, 0.58, 0.60), (0.44, 0.44, 0.47)),
    "block_sand": ((0.88, 0.78, 0.54), (0.74, 0.63, 0.42)),
}


def terrain_block(top, side):
    """A column with a chamfered top edge: the chamfer catches the light differently
    from the top, so neighbouring blocks read as tiles."""
    m = Mesh()
    h, c = BLOCK_LENGTH / 2, 0.12  # half side, chamfer
    y0, y1, y2 = -4 * BLOCK_HEIGHT, BLOCK_HEIGHT - c, BLOCK_HEIGHT
    edge = tuple(c_ * 0.92 for c_ in top)
    inside = (0, y0, 0)
    m.quad((-h + c, y2, -h + c), (-h + c, y2, h - c), (h - c, y2, h - c), (h - c, y2, -h + c), top, inside)
    corners = [(-h, -h), (-h, h), (h, h), (h, -h)]
    inner = [(-h + c, -h + c), (-h + c, h - c), (h - c, h - c), (h - c, -h + c)]
    for i in range(4):
        (ax, az), (bx, bz) = corners[i], corners[(i + 1) % 4]
        (ix, iz), (jx, jz) = inner[i], inner[(i + 1) % 4]
        m.quad((ax, y1, az), (ix, y2, iz), (jx, y2, jz), (bx, y1, bz), edge, inside)
        m.quad((ax, y0, az), (ax, y1, az), (bx, y1, bz), (bx, y0, bz), side, inside)
    return m


def shadow_quad(radius):
    m = Mesh()
    r = radius
    m.quad_uv((-r, 0.01, -r), (-r, 0.01, r), (r, 0.01, r), (r, 0.01, -r), (0.0, 0.0, 0.0),
              ((0, 0), (0, 1), (1, 1), (1, 0)))
    return m


def prop_model(name, body, shadow_radius=None):
    g = Gltf()
    g.node("Body", mesh=g.mesh(name, body))
    if shadow_radius:
        g.node("Shadow", mesh=g.mesh(name + "_shadow", shadow_quad(shadow_radius)))
    return g


def terrain_models():
    out = {}
    for name, (top, side) in TERRAIN_BLOCKS.items():
        out[name] = single_model(name, terrain_block(top, side))
    tree = Mesh()
    tree.prism((0, 0.45, 0), 0.14, 0.9, 6, WOOD)
    tree.prism((0, 1.4, 0), 0.75, 1.3, 7, (0.20, 0.46, 0.22), top_radius=0.0)
    tree.prism((0, 2.05, 0), 0.55, 1.0, 7, (0.25, 0.54, 0.26), top_radius=0.0)
    out["prop_realm_tree"] = prop_model("prop_realm_tree", tree, 0.8)
    rock = Mesh()
    rock.gem((0, 0.22, 0), 0.5, (0.56, 0.56, 0.60), stretch=0.6)
    rock.gem((0.32, 0.12, 0.18), 0.28, (0.48, 0.48, 0.52), stretch=0.6)
    out["prop_realm_rock"] = prop_model("prop_realm_rock", rock, 0.6)
    bush = Mesh()
    for dx, dz, r in ((0, 0, 0.42), (0.3, 0.15, 0.3), (-0.28, -0.12, 0.32)):
        bush.gem((dx, r * 0.7, dz), r, (0.24, 0.50, 0.24), stretch=0.8)
    out["prop_realm_bush"] = prop_model("prop_realm_bush", bush, 0.55)
    flowers = Mesh()
    for dx, dz, color in ((0.0, 0.0, (0.95, 0.85, 0.25)), (0.18, 0.1, (0.92, 0.40, 0.55)),
                          (-0.15, 0.14, (0.95, 0.95, 0.95))):
        flowers.prism((dx, 0.09, dz), 0.012, 0.18, 4, (0.25, 0.55, 0.22), cap=False)
        flowers.gem((dx, 0.2, dz), 0.05, color, stretch=0.5)
    out["deco_realm_flowers"] = prop_model("deco_realm_flowers", flowers)
    tuft = Mesh()
    for dx, dz, hgt in ((0, 0, 0.3), (0.08, 0.05, 0.22), (-0.07, 0.06, 0.25), (0.02, -0.08, 0.2)):
        tuft.prism((dx, hgt / 2, dz), 0.04, hgt, 4, (0.30, 0.58, 0.24), top_radius=0.0, cap=False)
    out["deco_realm_tuft"] = prop_model("deco_realm_tuft", tuft)
    return out


def map_object_models():
    """The Realm map's objects: the portal's arch and its gate, the large treasure, the
    revive spring with its glow, the camp and the coin."""
    out = {}
    stone, moss = (0.56, 0.54, 0.58), (0.34, 0.50, 0.30)
    arch = Mesh()
    for x in (-1.1, 1.1):
        arch.box((x, 1.2, 0), (0.5, 2.4, 0.5), stone, top=moss)
    arch.box((0, 2.6, 0), (2.9, 0.45, 0.6), stone, top=moss)
    arch.box((0, 0.08, 0), (3.2, 0.16, 1.2), (0.44, 0.42, 0.46))
    out["prop_realm_portal"] = prop_model("prop_realm_portal", arch, 1.6)
    gate = Mesh()
    for i in range(16):  # a flat disc between the pillars, facing the party
        a0, a1 = 2 * math.pi * i / 16, 2 * math.pi * (i + 1) / 16
        c = (0.62, 0.34, 0.95) if i % 2 else (0.76, 0.52, 1.0)
        gate.tri((0, 1.3, 0), (0.85 * math.cos(a0), 1.3 + 1.05 * math.sin(a0), 0),
                 (0.85 * math.cos(a1), 1.3 + 1.05 * math.sin(a1), 0), c)
        gate.tri((0, 1.3, 0), (0.85 * math.cos(a1), 1.3 + 1.05 * math.sin(a1), 0),
                 (0.85 * math.cos(a0), 1.3 + 1.05 * math.sin(a0), 0), c)
    out["fx_realm_portal_gate"] = single_model("fx_realm_portal_gate", gate)
    gold, purple = (0.95, 0.76, 0.22), (0.46, 0.24, 0.66)
    chest = Mesh()
    chest.box((0, 0.4, 0), (1.4, 0.8, 0.9), purple)
    chest.box((0, 0.95, 0), (1.46, 0.3, 0.96), purple, top=gold)
    for x in (-0.5, 0.5):
        chest.box((x, 0.62, 0), (0.14, 1.3, 0.98), gold)
    chest.gem((0, 0.62, 0.5), 0.14, (0.36, 0.86, 1.0))
    out["prop_realm_treasure"] = prop_model("prop_realm_treasure", chest, 0.9)
    glow = Mesh()
    glow.gem((0, 1.0, 0), 0.7, (1.0, 0.92, 0.55), stretch=1.6)
    out["fx_realm_glow"] = single_model("fx_realm_glow", glow)
    spring = Mesh()
    spring.prism((0, 0.25, 0), 1.1, 0.5, 10, stone)
    spring.prism((0, 0.52, 0), 0.9, 0.06, 10, (0.30, 0.70, 0.90))
    spring.prism((0, 0.9, 0), 0.18, 0.8, 6, stone)
    spring.gem((0, 1.45, 0), 0.28, (0.45, 0.95, 0.80), stretch=1.4)
    out["prop_realm_spring"] = prop_model("prop_realm_spring", spring, 1.2)
    burst = Mesh()
    for dx, dz in ((0, 0), (0.4, 0.2), (-0.35, 0.25), (0.1, -0.4)):
        burst.gem((dx, 1.2, dz), 0.22, (0.60, 1.0, 0.85), stretch=2.0)
    out["fx_realm_revive"] = single_model("fx_realm_revive", burst)
    camp = Mesh()
    camp.prism((-0.5, 0.7, 0), 0.9, 1.4, 4, (0.25, 0.56, 0.40), top_radius=0.0)
    camp.prism((0.9, 0.08, 0.5), 0.35, 0.16, 6, WOOD)
    camp.prism((0.9, 0.4, 0.5), 0.22, 0.5, 5, (1.0, 0.58, 0.16), top_radius=0.0)
    camp.box((0.2, 0.15, -0.7), (0.9, 0.3, 0.5), WOOD)
    out["prop_realm_camp"] = prop_model("prop_realm_camp", camp, 1.1)
    coin = Mesh()
    coin.prism((0, 0.0, 0), 0.32, 0.08, 12, gold)
    out["prop_realm_coin"] = single_model(
        "prop_realm_coin", coin.transformed(lambda p: (p[0], 0.55 + p[2], p[1])))
    return out


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--data", default=os.path.join(os.path.dirname(__file__), "..", "..", "data"))
    args = parser.parse_args()
    data = os.path.normpath(args.data)
    out_dir = os.path.join(data, "Bundles/model/mesh")
    os.makedirs(out_dir, exist_ok=True)
    clips = {}
    for path in sorted(glob.glob(os.path.join(data, "Bundles/anim/pawn/*.json"))):
        with open(path, encoding="utf-8") as f:
            clip = json.load(f)
        clips[clip["name"]] = clip
    models = {}
    rows = pawn_rows(data)
    for path in sorted(glob.glob(os.path.join(data, "Bundles/model/pawn/pawn_*.template.json"))):
        with open(path, encoding="utf-8") as f:
            template = json.load(f)
        parts = template["name"].split("_")
        kind = int(parts[1])
        holder = next(c for c in template["components"] if c["type"] == "AnimationHolder")
        names = sorted({c["asset"] for c in holder["properties"]["clipInfos"] if c["asset"] in clips})
        cls, faction, grade = rows.get(kind, (1, 0, 1))
        if len(parts) > 2:  # a skin: the hero's body in the skin's colours
            skin = int(parts[2])
            colours = SKIN_COLOURS.get(skin % 10, SKIN_COLOURS[1])
            models["body_%d_%d" % (kind, skin)] = hero_body(kind, cls, faction, grade, names, clips, colours)
        else:
            models["body_%d" % kind] = hero_body(kind, cls, faction, grade, names, clips)
    for path in sorted(glob.glob(os.path.join(data, "Bundles/model/weapon/weapon_*.template.json"))):
        name = os.path.basename(path).split(".")[0]
        parts = name.split("_")
        wtype, rarity = int(parts[-2]), int(parts[-1])
        models[name] = single_model(name, weapon_mesh(wtype, RARITY.get(rarity, RARITY[1])))
    models["shield"] = single_model("shield", shield_mesh())
    for path in sorted(glob.glob(os.path.join(data, "Bundles/stages/*/*.scene.json"))):
        name = os.path.basename(path).split(".")[0]
        with open(path, encoding="utf-8") as f:
            scene = json.load(f)
        if name == "Stage_Hall":
            models["stage_hall"] = hall_model("stage_hall", scene)
        elif name == "Stage_SummonHall":
            models["stage_summon_hall"] = summon_hall_model("stage_summon_hall", scene)
        elif name.startswith("Expedition_"):
            stage_root = scene["roots"][0]
            stage = next(c for c in stage_root["components"] if c["type"] == "ExpeditionStage")
            models.update(expedition_models(int(name.split("_")[1]), stage["properties"]["loopLength"]))
        else:
            models["stage_" + name] = stage_model("stage_" + name, scene)
    models.update(effect_models())
    for team, color in ((1, (0.25, 0.55, 1.0)), (2, (1.0, 0.28, 0.22))):
        ring = Mesh()  # a flat band round the feet, just above the ground, facing up
        for i in range(20):
            a0, a1 = 2 * math.pi * i / 20, 2 * math.pi * (i + 1) / 20
            inner0, inner1 = (0.42 * math.cos(a0), 0.03, 0.42 * math.sin(a0)), (0.42 * math.cos(a1), 0.03, 0.42 * math.sin(a1))
            outer0, outer1 = (0.62 * math.cos(a0), 0.03, 0.62 * math.sin(a0)), (0.62 * math.cos(a1), 0.03, 0.62 * math.sin(a1))
            ring.quad(inner0, inner1, outer1, outer0, color, inside=(0, -1, 0))
        models["ring_team_%d" % team] = single_model("ring_team_%d" % team, ring)
    for name, g in sorted(models.items()):
        with open(os.path.join(out_dir, name + ".gltf"), "w", encoding="utf-8", newline="\n") as f:
            f.write(g.text())
    print("wrote %d models to %s" % (len(models), out_dir))
    terrain_dir = os.path.join(data, "Bundles/realmenv")
    os.makedirs(terrain_dir, exist_ok=True)
    terrain = terrain_models()
    terrain.update(map_object_models())
    for name, g in sorted(terrain.items()):
        with open(os.path.join(terrain_dir, name + ".gltf"), "w", encoding="utf-8", newline="\n") as f:
            f.write(g.text())
    print("wrote %d models to %s" % (len(terrain), terrain_dir))


if __name__ == "__main__":
    main()
