#!/usr/bin/env python3
"""Writes the sample game's model rigs: the battle and dialogue animator controllers
(data/Resources/Character), the pawn clips (bundle anim/pawn), the hero and monster
models (bundle model/pawn, one per hero kind: monsters are sample heroes) and the
weapon models (bundle model/weapon, one per weapon row of GearData).

    python3 scripts/make-rig-data.py && \
      build/dev/app/bundlepack/bundlepack --source data/Bundles --out data/StreamingAssets

The numbers (clip lengths, act times, sockets, radii) are the sample game's own; the
output is sorted and stable, so running it again changes nothing."""

import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data")
BUNDLES = os.path.join(ROOT, "Bundles")
RESOURCES = os.path.join(ROOT, "Resources")

# PawnAnimation numbers.
PA = {}
for i, name in enumerate(
    "Nothing Standby_1h Standby_1h_Shield Standby_2h Standby_Rod Standby_Orb Standby_Bow Standby_Dagger "
    "Attack_1h Attack_1h_Shield Attack_2h Attack_Rod Attack_Orb Attack_Bow Attack_Dagger "
    "Special_1h Special_1h_Shield Special_2h Special_Rod Special_Orb Special_Bow Special_Dagger "
    "Run_1h Run_2h Run_Rod Run_Orb Run_Bow Run_Dagger Die Idle_Calm Idle_Upset Idle_Thrilled Run_1h_Shield "
    "Idle_Sit Idle_Sit_Act Idle_Lean Idle_Lean_Act".split()):
    PA[name] = i
for g, group in enumerate(["Move_Forward", "Move_Back", "Move_Left", "Move_Right"]):
    for e, ending in enumerate(["1h", "2h", "1h_Shield", "Rod", "Orb", "Bow", "Dagger"]):
        PA[f"{group}_{ending}"] = 37 + 7 * g + e

# Act clips per weapon ending: (length, hit time) of attacks A and B and the special.
ACTS = {
    "1h": [(1.0, 0.45), (1.1, 0.5), (1.8, 0.9)],
    "1h_Shield": [(1.1, 0.5), (1.2, 0.55), (1.9, 1.0)],
    "2h": [(1.3, 0.65), (1.4, 0.7), (2.2, 1.2)],
    "Rod": [(1.2, 0.6), (1.3, 0.7), (2.0, 1.1)],
    "Orb": [(1.1, 0.55), (1.2, 0.6), (2.0, 1.0)],
    "Bow": [(0.9, 0.5), (1.0, 0.55), (1.6, 0.85)],
    "Dagger": [(0.7, 0.3), (0.75, 0.35), (1.4, 0.7)],
}
MELEE = {"1h", "1h_Shield", "2h", "Dagger"}
# Weapon type (GearData sub type) -> clip endings (the one-hand kind has both).
ENDINGS = {0: ["1h", "1h_Shield"], 1: ["2h"], 2: ["Bow"], 3: ["Dagger"], 4: ["Rod"], 5: ["Orb"]}
# Heroes: kind -> (weapon type, class). Classes: 1 Knight, 2 Rogue, 3 Sage.
HEROES = {101: (0, 1), 102: (2, 2), 103: (4, 3), 104: (1, 1), 105: (3, 2), 106: (5, 3),
          107: (0, 1), 108: (2, 2), 109: (5, 3), 110: (1, 1), 111: (3, 2), 112: (4, 3)}
# Body per class: height, hip height, radius.
BODY = {1: (2.0, 1.0, 0.6), 2: (1.8, 0.9, 0.45), 3: (1.9, 0.95, 0.5)}


def dump(value, indent=""):
    """JSON with every value that fits in 100 columns on one line."""
    flat = json.dumps(value, ensure_ascii=False)
    if len(indent) + len(flat) <= 100 or not isinstance(value, (dict, list)) or not value:
        return flat
    inner = indent + "  "
    if isinstance(value, dict):
        items = [f"{inner}{json.dumps(k)}: {dump(v, inner)}" for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + indent + "}"
    items = [inner + dump(v, inner) for v in value]
    return "[\n" + ",\n".join(items) + "\n" + indent + "]"


def write(path, document):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    text = dump(document) + "\n"
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def r(x):
    return round(x, 4)


def act_clip(name, length, hit, unleash, melee):
    events = [{"time": 0, "function": "ActBegin"},
              {"time": r(hit * 0.5), "function": "ActTimer", "float": r(hit - hit * 0.5)}]
    if melee:
        events.append({"time": r(hit * 0.5), "function": "TrailBegin", "string": "weapon"})
    events.append({"time": hit, "function": "ActUnleash" if unleash else "ActTrigger"})
    events.append({"time": length, "function": "ActEnd"})
    return {"name": name, "length": length, "events": events}


def loop_clip(name, length, steps=False):
    clip = {"name": name, "length": length, "loop": True}
    if steps:
        clip["events"] = [{"time": r(length * 0.25), "function": "FootTouchGround"},
                          {"time": r(length * 0.75), "function": "FootTouchGround"}]
    return clip


def clips():
    out = {}
    for ending, ((la, ha), (lb, hb), (ls, hs)) in ACTS.items():
        melee = ending in MELEE
        out[f"Attack_{ending}_A"] = ("Attack_" + ending, act_clip(f"Attack_{ending}_A", la, ha, False, melee))
        out[f"Attack_{ending}_B"] = ("Attack_" + ending, act_clip(f"Attack_{ending}_B", lb, hb, False, melee))
        out[f"Special_{ending}"] = ("Special_" + ending, act_clip(f"Special_{ending}", ls, hs, True, melee))
        out[f"Standby_{ending}"] = ("Standby_" + ending, loop_clip(f"Standby_{ending}", 1.2))
        out[f"Run_{ending}"] = ("Run_" + ending, loop_clip(f"Run_{ending}", 0.8, steps=True))
        for group in ["Move_Forward", "Move_Back", "Move_Left", "Move_Right"]:
            out[f"{group}_{ending}"] = (f"{group}_{ending}", loop_clip(f"{group}_{ending}", 0.8, steps=True))
    out["Die"] = ("Die", {"name": "Die", "length": 1.5, "events": [{"time": 1.0, "function": "DeathTrigger"}]})
    for idle, length in [("Idle_Calm", 2.0), ("Idle_Upset", 1.5), ("Idle_Thrilled", 1.5), ("Idle_Sit", 2.0),
                         ("Idle_Sit_Act", 1.5), ("Idle_Lean", 2.0), ("Idle_Lean_Act", 1.5)]:
        out[idle] = (idle, {"name": idle, "length": length, "loop": not idle.endswith(("Act", "Thrilled", "Upset"))})
    return out


def catalogue(weapon_type, all_clips):
    endings = ENDINGS[weapon_type]
    entries = []
    for asset, (kind, _) in sorted(all_clips.items(), key=lambda kv: (PA[kv[1][0]], kv[0])):
        ending_ok = any(kind.endswith("_" + e) for e in endings) and not (
            "1h_Shield" not in endings and kind.endswith("_1h_Shield"))
        if kind.endswith("_1h") and "1h" not in endings:
            ending_ok = False
        if kind in ("Die", "Idle_Calm", "Idle_Upset", "Idle_Thrilled", "Idle_Sit", "Idle_Sit_Act", "Idle_Lean",
                    "Idle_Lean_Act") or ending_ok:
            entries.append({"kind": PA[kind], "asset": asset})
    return entries


def node(name, position=None, children=None, components=None, rotation=None):
    n = {"name": name}
    if position is not None or rotation is not None:
        n["transform"] = {}
        if position is not None:
            n["transform"]["position"] = position
        if rotation is not None:
            n["transform"]["rotation"] = rotation
    if components:
        n["components"] = components
    if children:
        n["children"] = children
    return n


def hero_model(kind, weapon_type, klass, all_clips):
    height, hip, radius = BODY[klass]
    s = height / 2.0  # sockets scale with the body
    p = lambda x, y, z: [r(x * s), r(y * s), r(z * s)]
    left_hand = [node("Socket_Hand_L", p(0, -0.55, 0.1))]
    right_hand = [node("Socket_Hand_R", p(0, -0.55, 0.1))]
    if weapon_type == 2:
        left_hand.append(node("Socket_Bow", p(0, -0.6, 0.15)))
    if weapon_type == 5:
        left_hand.append(node("Socket_Orb", p(0, -0.45, 0.25)))
    if weapon_type == 4:
        right_hand.append(node("Socket_Rod", p(0, -0.6, 0.05)))
    name = f"Pawn{kind}"
    skeleton = node("Bip01", p(0, 0.95, 0), [
        node("Bip01 Pelvis", p(0, 0, 0), [
            node("Bip01 L Thigh", p(-0.12, -0.05, 0), [node("Socket_Foot_L", p(0, -0.85, 0.05))]),
            node("Bip01 R Thigh", p(0.12, -0.05, 0), [node("Socket_Foot_R", p(0, -0.85, 0.05))]),
            node("Bip01 Spine", p(0, 0.15, 0), [
                node("Socket_Chest", p(0, 0.25, 0.12)),
                node("Socket_Belonging_Back", p(0, 0.3, -0.18)),
                node("Bip01 Neck", p(0, 0.5, 0), [
                    node("Bip01 Head", p(0, 0.1, 0), [
                        node("Bip01 HeadNub", p(0, 0.25, 0)),
                        node("Socket_Head", p(0, 0.12, 0.05))])]),
                node("Bip01 L UpperArm", p(-0.22, 0.42, 0), left_hand),
                node("Bip01 R UpperArm", p(0.22, 0.42, 0), right_hand),
                node("O_Variation_0", p(0, 0.3, -0.2)),
                node("O_Variation_1", p(0, 0.3, -0.2)),
                node("O_Variation_2", p(0, 0.3, -0.2))]),
            node("Socket_Belonging_Waist_L", p(-0.2, 0, 0)),
            node("Socket_Belonging_Waist_R", p(0.2, 0, 0))])])
    body = node(f"{name}_Body", components=[{"type": "SkinnedMeshRenderer", "properties": {"materials": [
        {"name": f"M_{name}_Skin", "shader": "Pawn/Body"}, {"name": f"M_{name}_Eye", "shader": "Pawn/Eye"},
        {"name": "M_Variation_0", "shader": "Pawn/Body"}, {"name": "M_Variation_1", "shader": "Pawn/Body"},
        {"name": "M_Variation_2", "shader": "Pawn/Body"}]}}])
    hair = node(f"{name}_Hair", components=[{"type": "MeshRenderer", "properties": {"materials": [
        {"name": f"M_{name}_Hair", "shader": "Pawn/Hair"}, {"name": "M_Variation_1", "shader": "Pawn/Hair"}]}}])
    info = {"height": height, "hipHeight": hip, "radius": radius, "headTwistLimit": 50,
            "clips": {"steps": [{"ground": g, "clips": [{"name": f"step_{surface}_{i}", "length": 0.3}
                                                          for i in (1, 2)]}
                                for g, surface in [(1, "wood"), (4, "grass"), (5, "dirt"), (7, "stone")]],
                      "defaultStep": {"name": "step_dirt_1", "length": 0.3},
                      "whooshes": [{"name": "whoosh_1", "length": 0.4}],
                      "hits": [{"name": f"hit_{klass}_1", "length": 0.5}]}}
    return {"name": f"pawn_{kind}", "components": [
        {"type": "Animator"},
        {"type": "AnimationEventReceiver"},
        {"type": "AnimationHolder", "properties": {"bundleName": "anim/pawn",
                                                   "clipInfos": catalogue(weapon_type, all_clips)}},
        {"type": "PawnGeneralInfo", "properties": info},
        {"type": "AudioSource"}],
        "children": [skeleton, node("Socket_Ground", [0, 0, 0]), node("Socket_Overhead", [0, r(height + 0.3), 0]),
                     body, hair]}


def weapon_model(asset, weapon_type, rarity):
    effect = node("Attack_Effect", [0, 0.6, 0], components=[{"type": "ParticleSystem", "properties": {
        "playOnAwake": False, "looping": False, "duration": 0.5, "rateOverTime": 0, "burstCount": 6,
        "startLifetime": 0.4, "startColor": [1.0, 0.78, 0.38, 0.85]}}])  # the warm spark of a hit
    children = [node("Socket_Handle", [0, -0.1, 0], rotation=[0, 0, 90]), node("Socket_Strap", [0, 0.2, 0]),
                effect]
    if weapon_type in (4, 5):
        children.append(node("Socket_Spell", [0, 0.9 if weapon_type == 4 else 0.15, 0]))
    if weapon_type == 2:
        children.append(node("Arrow_Holster", [0, 0, -0.2], rotation=[0, 0, -30]))
    if weapon_type == 0 and rarity % 2 == 1:  # odd rarities come with a shield
        children.append(node("Shield", [0.1, 0, 0], [node("Socket_Handle_Off", [0, -0.05, 0.02]),
                                                     node("Socket_Strap_Off", [0, 0.1, -0.05])]))
    return {"name": asset, "children": children}


def controllers():
    battle = {
        "parameters": [{"name": "Act", "type": "trigger"}, {"name": "Death", "type": "trigger"},
                       {"name": "ActPlayRate", "type": "float", "default": 1},
                       {"name": "RunPlayRate", "type": "float", "default": 1},
                       {"name": "IsRunning", "type": "bool"}, {"name": "IsStunned", "type": "bool"},
                       {"name": "MoveForward", "type": "float"}, {"name": "MoveRight", "type": "float"}],
        "clips": [loop_clip("Idle", 1.0), loop_clip("Stun", 1.0), loop_clip("Run", 0.8),
                  {"name": "ActOnce", "length": 1.0}, {"name": "Death", "length": 1.5},
                  loop_clip("Standby", 1.0), loop_clip("MoveForward", 0.8), loop_clip("MoveBackward", 0.8),
                  loop_clip("MoveLeft", 0.8), loop_clip("MoveRight", 0.8)],
        "layers": [
            {"name": "Base", "defaultState": "Idle", "states": [
                {"name": "Idle", "clip": "Idle", "transitions": [
                    {"to": "Run", "conditions": [{"parameter": "IsRunning"}], "duration": 0.1},
                    {"to": "Stun", "conditions": [{"parameter": "IsStunned"}], "duration": 0.1}]},
                {"name": "Run", "clip": "Run", "speedParameter": "RunPlayRate", "transitions": [
                    {"to": "Idle", "conditions": [{"parameter": "IsRunning", "equals": False}], "duration": 0.1}]},
                {"name": "Stun", "clip": "Stun", "transitions": [
                    {"to": "Idle", "conditions": [{"parameter": "IsStunned", "equals": False}], "duration": 0.1}]},
                {"name": "Act", "clip": "ActOnce", "speedParameter": "ActPlayRate", "transitions": [
                    {"to": "Idle", "exitTime": 1, "duration": 0.1}]},
                {"name": "Death", "clip": "Death"}],
             "anyState": [{"to": "Death", "conditions": [{"parameter": "Death"}]},
                          {"to": "Act", "conditions": [{"parameter": "Act"}], "duration": 0.05}]},
            {"name": "LowerBody", "weight": 0, "defaultState": "Standby", "states": [
                {"name": "Standby", "clip": "Standby"},
                {"name": "MoveForward", "clip": "MoveForward"}, {"name": "MoveBackward", "clip": "MoveBackward"},
                {"name": "MoveLeft", "clip": "MoveLeft"}, {"name": "MoveRight", "clip": "MoveRight"}],
             "anyState": [
                 {"to": "MoveForward", "conditions": [{"parameter": "MoveForward", "greater": 0.5}], "duration": 0.2},
                 {"to": "MoveBackward", "conditions": [{"parameter": "MoveForward", "less": -0.5}], "duration": 0.2},
                 {"to": "MoveRight", "conditions": [{"parameter": "MoveRight", "greater": 0.5}], "duration": 0.2},
                 {"to": "MoveLeft", "conditions": [{"parameter": "MoveRight", "less": -0.5}], "duration": 0.2}]}]}
    dialogue = {
        "parameters": [{"name": "Act", "type": "trigger"}, {"name": "Thrilled", "type": "trigger"},
                       {"name": "Upset", "type": "trigger"}],
        "clips": [loop_clip("Idle", 2.0), {"name": "Act", "length": 1.5}, {"name": "Thrilled", "length": 1.5},
                  {"name": "Upset", "length": 1.5}],
        "layers": [{"name": "Base", "defaultState": "Idle", "states": [
            {"name": "Idle", "clip": "Idle"},
            {"name": "Act", "clip": "Act", "transitions": [{"to": "Idle", "exitTime": 1, "duration": 0.2}]},
            {"name": "Thrilled", "clip": "Thrilled", "transitions": [{"to": "Idle", "exitTime": 1, "duration": 0.2}]},
            {"name": "Upset", "clip": "Upset", "transitions": [{"to": "Idle", "exitTime": 1, "duration": 0.2}]}],
            "anyState": [{"to": "Act", "conditions": [{"parameter": "Act"}], "duration": 0.1},
                         {"to": "Thrilled", "conditions": [{"parameter": "Thrilled"}], "duration": 0.1},
                         {"to": "Upset", "conditions": [{"parameter": "Upset"}], "duration": 0.1}]}]}
    return battle, dialogue


def weapon_rows():
    rows = []
    with open(os.path.join(BUNDLES, "tables", "GearData.txt"), encoding="utf-8") as f:
        for line in f:
            fields = line.split()
            if "model/weapon" in fields:
                asset = fields[fields.index("model/weapon") + 1]
                kind = int(fields[0])
                rows.append((asset, (kind // 1000) % 10, (kind // 100) % 10))
    return rows


def main():
    all_clips = clips()
    for asset, (_, clip) in sorted(all_clips.items()):
        write(os.path.join(BUNDLES, "anim", "pawn", asset + ".json"), clip)
    for kind, (weapon_type, klass) in sorted(HEROES.items()):
        write(os.path.join(BUNDLES, "model", "pawn", f"pawn_{kind}.template.json"),
              hero_model(kind, weapon_type, klass, all_clips))
    for asset, weapon_type, rarity in weapon_rows():
        write(os.path.join(BUNDLES, "model", "weapon", asset + ".template.json"),
              weapon_model(asset, weapon_type, rarity))
    battle, dialogue = controllers()
    write(os.path.join(RESOURCES, "Character", "BattleAnimController.json"), battle)
    write(os.path.join(RESOURCES, "Character", "DialogueAnimController.json"), dialogue)
    write(os.path.join(RESOURCES, "Prefabs", "Battle", "BlobShadow.json"),
          {"name": "BlobShadow", "transform": {"scale": [1.5, 1.5, 1.5]},
           "components": [{"type": "MeshRenderer", "properties": {"materials": [
               {"name": "M_BlobShadow", "shader": "Effects/BlobShadow"}]}}]})
    write(os.path.join(RESOURCES, "Materials", "M_Invisible.json"), {"shader": "Hidden/Invisible"})


if __name__ == "__main__":
    main()
