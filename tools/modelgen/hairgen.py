#!/usr/bin/env python3
"""Authors the strand hair of sample heroes: a ribbon mesh as glTF and the HairRenderer
data that moves it, both from one description of each strand's rest pose.

    python3 tools/modelgen/hairgen.py [--data data]

writes data/Bundles/model/mesh/hair_<kind>.gltf and puts a "HairStrands" child under the
"Bip01 Head" node of data/Bundles/model/pawn/pawn_<kind>.template.json and of each of the
hero's skin portrait models in data/Bundles/skin (replacing what a previous run wrote): a MeshFilter filled from the glTF, a lit MeshRenderer and a
HairRenderer with the strands (rest positions, directions and lengths, springs, sway,
gravity as the external force), capsule colliders around the head and the shoulders,
and one skin weight per ribbon vertex. Positions are in the head node's space, which is
the hair object's space; the mesh and the data agree vertex for vertex. Deterministic.
Repack the bundles after running it.
"""

import argparse
import glob
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import modelgen  # noqa: E402  (the glTF writer and the palette)

HALF_WIDTH = 0.03  # half the width of a ribbon


def r5(v):
    return tuple(round(x, 5) for x in v)


def knight_plume(colour):
    """A knight's crest plume: three layers of horsehair rising from the crest's top and
    falling over the helmet's side towards the left shoulder. Head-node space: the helmet
    is a prism of radius 0.14 from y -0.10 to 0.16 under a cone to 0.24, its crest a box
    up to y 0.33; the shoulders' pauldrons top out near y -0.03 at x 0.27."""
    strands = []
    for i, z0 in enumerate((0.04, -0.01, -0.06, -0.11)):
        sag = 0.01 * i
        path = [(0.02, 0.33, z0), (0.09, 0.325 - sag, z0 - 0.015), (0.155, 0.28 - sag, z0 - 0.03),
                (0.195, 0.20 - sag, z0 - 0.04), (0.212, 0.12 - sag, z0 - 0.04), (0.222, 0.05 - sag, z0 - 0.035), (0.232, -0.01 - 0.5 * sag, z0 - 0.03)]
        strands.append([r5(p) for p in path])
    colliders = [
        # The helmet and its cone: from the head node up to the crown.
        {"rootA": "Bip01 Head", "rootB": "Bip01 HeadNub", "radiusA": 0.155, "radiusB": 0.10,
         "softRadiusA": 0.2, "softRadiusB": 0.14, "pushForce": [0.0, 0.0, 0.0]},
        # The shoulders and pauldrons, across the chest.
        {"rootA": "Bip01 L UpperArm", "rootB": "Bip01 R UpperArm", "radiusA": 0.15, "radiusB": 0.15,
         "softRadiusA": 0.2, "softRadiusB": 0.2, "pushForce": [0.0, 2.0, 0.0]},
    ]
    return strands, colour, colliders


HEROES = {
    101: lambda: knight_plume((0.72, 0.12, 0.14)),  # a deep red horsehair
    107: lambda: knight_plume((0.95, 0.82, 0.30)),  # gold, over the blue of its faction
}


def joint_settings(index, count):
    """Springs and forces by place along the strand: the root is held, the tip swings most."""
    t = index / max(1, count - 1)
    return {
        "selfMaxOffset": 0.0 if index == 0 else round(0.03 + 0.05 * t, 4),
        "tangentSpring": round(0.6 - 0.4 * t, 4),
        "positionDamp": round(70.0 - 40.0 * t, 3),
        "velocityDamp": 5.0,
        "externalForce": [0.0, -6.0, 0.0],
        "dynamicForce": [round(2.5 * t + 0.8, 3), 0.0, round(1.2 * t + 0.3, 3)],
        "randomForcePeriod": 1.1,
        "dynamicForceCurvature": 2.5,
    }


def build(strand_paths, colour):
    """The ribbon mesh (engine space, both faces) and the data that skins it."""
    mesh = modelgen.Mesh()
    strands, influences = [], []
    dark = tuple(c * 0.78 for c in colour)
    for s, path in enumerate(strand_paths):
        count = len(path)
        joints = []
        for j, p in enumerate(path):
            nxt = path[j + 1] if j + 1 < count else None
            seg = modelgen.sub(nxt, p) if nxt else modelgen.sub(p, path[j - 1])
            length = math.sqrt(modelgen.dot(seg, seg))
            info = {"position": list(p), "rigidDirection": [round(x, 5) for x in modelgen.norm(seg)],
                    "rigidLength": round(length, 5)}
            info.update(joint_settings(j, count))
            joints.append(info)
        strands.append({"skinPriority": s, "joints": joints})
        # Each joint carries a pair of vertices across each of two ribbons crossed at right
        # angles (one across the strand and the view axis, one across the strand and that
        # width), so the plume has body seen from the front and from the side; each ribbon
        # has a face per side.
        for ribbon, side, normal_sign in ((0, 0, 1.0), (0, 1, -1.0), (1, 0, 1.0), (1, 1, -1.0)):
            base = len(mesh.pos)
            for j, p in enumerate(path):
                d = modelgen.norm(modelgen.sub(path[min(j + 1, count - 1)], path[max(j - 1, 0)]))
                across = modelgen.norm(modelgen.cross(d, (0.0, 0.0, 1.0)))
                if ribbon == 1:
                    across = modelgen.norm(modelgen.cross(d, across))
                width = HALF_WIDTH * (1.0 - 0.45 * j / (count - 1))
                normal = r5(modelgen.norm(modelgen.cross(across, d)))
                normal = tuple(x * normal_sign for x in normal)
                tint = colour if side == 0 else dark
                for k in (-1.0, 1.0):
                    offset = r5(tuple(a * width * k for a in across))
                    mesh.pos.append(r5(tuple(p[c] + offset[c] for c in range(3))))
                    mesh.nor.append(normal)
                    mesh.col.append(tint)
                    influences.append((s, j, offset, normal))
            for j in range(count - 1):
                a, b, c, d = base + 2 * j, base + 2 * j + 1, base + 2 * j + 3, base + 2 * j + 2
                tri = [a, b, c, a, c, d]
                # Front faces wind so that cross(b - a, c - a) points along the face's normal.
                pa, pb, pc = mesh.pos[a], mesh.pos[b], mesh.pos[c]
                if modelgen.dot(modelgen.cross(modelgen.sub(pb, pa), modelgen.sub(pc, pa)), mesh.nor[a]) < 0:
                    tri = [a, c, b, a, d, c]
                mesh.idx += tri
    vertices = {"strand": [], "joint": [], "weight": [], "blend": [], "normal": []}
    for s, j, offset, normal in influences:
        vertices["strand"] += [s, -1, -1, -1]
        vertices["joint"] += [j, 0, 0, 0]
        vertices["weight"] += [1, 0, 0, 0]
        vertices["blend"] += list(offset) + [0, 0, 0] * 3
        vertices["normal"] += list(normal)
    return mesh, strands, vertices


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--data", default=os.path.join(os.path.dirname(__file__), "..", "..", "data"))
    args = parser.parse_args()
    data = os.path.normpath(args.data)
    for kind, describe in sorted(HEROES.items()):
        paths, colour, colliders = describe()
        mesh, strands, vertices = build(paths, colour)
        asset = "hair_%d" % kind
        g = modelgen.Gltf()
        g.node("Hair_%d" % kind, mesh=g.mesh(asset, mesh))
        with open(os.path.join(data, "Bundles/model/mesh", asset + ".gltf"), "w", encoding="utf-8", newline="\n") as f:
            f.write(g.text())
        child = {"name": "HairStrands", "components": [
            {"type": "MeshFilter"},
            {"type": "MeshRenderer", "properties": {"materials": [
                {"name": "M_Pawn%d_HairStrands" % kind, "shader": "Pawn/Hair"}]}},
            {"type": "HairRenderer", "properties": {
                "meshAsset": asset, "strands": strands, "colliders": colliders, "vertices": vertices}}]}
        put_in_rig(os.path.join(data, "Bundles/model/pawn/pawn_%d.template.json" % kind), child)
        for path in sorted(glob.glob(os.path.join(data, "Bundles/skin/pawn_%d_*/*.template.json" % kind))):
            put_in_portrait(path, child)
        print("wrote %s (%d vertices, %d strands) and its hair in the hero's templates" % (asset, len(mesh.pos),
                                                                                        len(strands)))


def put_in_rig(path, child):
    """The hair as the last child of the rig's "Bip01 Head", on one line."""
    with open(path, encoding="utf-8") as f:
        lines = [line for line in f.read().split("\n") if '{"name": "HairStrands"' not in line]
    at = next(i for i, line in enumerate(lines) if '"name": "Socket_Head"' in line)
    indent = lines[at][:len(lines[at]) - len(lines[at].lstrip())]
    if not lines[at].rstrip().endswith(","):
        lines[at] = lines[at].rstrip() + ","
    lines.insert(at + 1, indent + json.dumps(child, separators=(", ", ": ")))
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(lines))


def put_in_portrait(path, child):
    """A skin's portrait model has no rig: the hair comes with the rig nodes its colliders
    name, where the hero's template places them (the head at 1.7 above the feet)."""
    rig = {"name": "HairRig", "children": [
        {"name": "Bip01 Head", "transform": {"position": [0.0, 1.7, 0.0]},
         "children": [{"name": "Bip01 HeadNub", "transform": {"position": [0.0, 0.25, 0.0]}}, child]},
        {"name": "Bip01 L UpperArm", "transform": {"position": [-0.22, 1.52, 0.0]}},
        {"name": "Bip01 R UpperArm", "transform": {"position": [0.22, 1.52, 0.0]}}]}
    with open(path, encoding="utf-8") as f:
        lines = f.read().rstrip("\n").split("\n")
    at = next((i for i, line in enumerate(lines) if '{"name": "HairRig"' in line), None)
    if at is not None:  # a previous run's children block: its three lines and the comma before it
        del lines[at - 1:at + 2]
        lines[at - 2] = lines[at - 2].rstrip().rstrip(",")
    assert lines[-1] == "}" and lines[-2].strip() == "]", path
    lines[-2] = lines[-2].rstrip() + ","
    lines[-1:-1] = ['  "children": [', "    " + json.dumps(rig, separators=(", ", ": ")), "  ]"]
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
