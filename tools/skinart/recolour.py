#!/usr/bin/env python3
"""Sample skin art: every sample skin is a hue-rotated copy of its hero's sample art.

For each skin kind K of hero H (K = 101000 + (H - 100) * 10 + n) this writes, next to the
hero's own files:
  data/Art/Textures/icon/pawn/pawn_H_K.svg, pawn_H_K_Half.svg, pawn_H_K_Icon.svg
  data/Bundles/icon/pawn/pawn_H_K_Info.json
  data/Bundles/model/mesh/body_H_K.gltf           (vertex colours rotated)
  data/Bundles/model/pawn/pawn_H_K.template.json  (the hero's model on that body)
Files that already exist are left alone, so hand-made skin art is never overwritten.
Run from the repository root: python3 tools/skinart/recolour.py
"""
import base64
import colorsys
import json
import os
import re
import struct

SKINS = [101011, 101012, 101021, 101022, 101031, 101032, 101041, 101051, 101061, 101071,
         101081, 101091, 101101, 101111, 101121]
# The hue turn of a hero's first and second skin, in turns.
TURNS = {1: 0.36, 2: 0.62}

ART = "data/Art/Textures/icon/pawn"
ICONS = "data/Bundles/icon/pawn"
MESH = "data/Bundles/model/mesh"
MODELS = "data/Bundles/model/pawn"


def hero_of(kind):
    return 100 + (kind - 101000) // 10


def turn_rgb(r, g, b, turn):
    h, l, s = colorsys.rgb_to_hls(r, g, b)
    return colorsys.hls_to_rgb((h + turn) % 1.0, l, s)


def turn_hex(match, turn):
    text = match.group(1)
    if len(text) == 3:
        text = "".join(c * 2 for c in text)
    r, g, b = (int(text[i:i + 2], 16) / 255.0 for i in (0, 2, 4))
    r, g, b = turn_rgb(r, g, b, turn)
    return "#%02x%02x%02x" % (round(r * 255), round(g * 255), round(b * 255))


def recolour_svg(src, dst, turn):
    if os.path.exists(dst) or not os.path.exists(src):
        return
    with open(src, encoding="utf-8") as f:
        text = f.read()
    text = re.sub(r"#([0-9a-fA-F]{6}|[0-9a-fA-F]{3})\b", lambda m: turn_hex(m, turn), text)
    with open(dst, "w", encoding="utf-8") as f:
        f.write(text)


def recolour_gltf(src, dst, turn):
    if os.path.exists(dst):
        return
    with open(src, encoding="utf-8") as f:
        gltf = json.load(f)
    prefix, payload = gltf["buffers"][0]["uri"].split(",", 1)
    data = bytearray(base64.b64decode(payload))
    for mesh in gltf["meshes"]:
        for prim in mesh["primitives"]:
            index = prim["attributes"].get("COLOR_0")
            if index is None:
                continue
            acc = gltf["accessors"][index]
            view = gltf["bufferViews"][acc["bufferView"]]
            width = 4 if acc["type"] == "VEC4" else 3
            base = view.get("byteOffset", 0) + acc.get("byteOffset", 0)
            for i in range(acc["count"]):
                at = base + i * width * 4
                r, g, b = struct.unpack_from("<3f", data, at)
                struct.pack_into("<3f", data, at, *turn_rgb(r, g, b, turn))
    gltf["buffers"][0]["uri"] = prefix + "," + base64.b64encode(bytes(data)).decode("ascii")
    with open(dst, "w", encoding="utf-8") as f:
        json.dump(gltf, f, separators=(",", ":"))


def write_model(hero, kind):
    dst = f"{MODELS}/pawn_{hero}_{kind}.template.json"
    if os.path.exists(dst):
        return
    with open(f"{MODELS}/pawn_{hero}.template.json", encoding="utf-8") as f:
        text = f.read()
    text = text.replace(f'"name": "pawn_{hero}"', f'"name": "pawn_{hero}_{kind}"', 1)
    text = text.replace(f'"asset": "body_{hero}"', f'"asset": "body_{hero}_{kind}"')
    with open(dst, "w", encoding="utf-8") as f:
        f.write(text)


def write_info(hero, kind):
    dst = f"{ICONS}/pawn_{hero}_{kind}_Info.json"
    if os.path.exists(dst):
        return
    with open(f"{ICONS}/pawn_{hero}_Info.json", encoding="utf-8") as f:
        info = json.load(f)
    info.pop("ultraBackground", None)
    with open(dst, "w", encoding="utf-8") as f:
        json.dump(info, f, indent=2)
        f.write("\n")


def main():
    for kind in SKINS:
        hero = hero_of(kind)
        turn = TURNS[kind % 10]
        base = f"{ART}/pawn_{hero}"
        recolour_svg(f"{base}_Half.svg", f"{base}_{kind}.svg", turn)
        recolour_svg(f"{base}_Half.svg", f"{base}_{kind}_Half.svg", turn)
        recolour_svg(f"{base}_Icon.svg", f"{base}_{kind}_Icon.svg", turn)
        write_info(hero, kind)
        recolour_gltf(f"{MESH}/body_{hero}.gltf", f"{MESH}/body_{hero}_{kind}.gltf", turn)
        write_model(hero, kind)


if __name__ == "__main__":
    main()
