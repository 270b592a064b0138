#!/usr/bin/env python3
"""Writes recorded team files (.tmr) for the team tester (scene "TeamTester", developer
builds), by default the two samples in RecordTeams/ beside the sample data folder:

    python3 scripts/make-team-record.py                 # the samples
    python3 scripts/make-team-record.py --out DIR --player 42 --chapter 4001001 \\
        --damage 125000 --heroes 101:3:30,102:3:30,103:4:30,104:4:30 --talents 0:0

A file is named <player>_<mode>_<chapter>[_<note>].tmr and holds, little-endian:
  i32 chapter, i16 battle mode, i32 player id, f32 total damage, i64 time stamp
  (seconds since 1970, UTC), then 4 team members of 1506 bytes (the hero: i32 id, i32
  kind, i16 variant, i16 rarity, i16 level, the rest of its 138 bytes zero; 20 gear
  records of 68 bytes by loadout slot: i32 id, i32 kind, i32 exclusive hero (the hero's
  id for a skill, else 0), i16 quality, i16 level, the rest zero, an empty slot all
  zero; a zero fetter of 6 bytes; i16 strategy index 0), then 32 talents of 6 bytes
  (i32 kind, i16 level; kind 0 is an empty slot): 6238 bytes.
Each hero carries its ultimate (from the tables' PawnData and GearData) and the offline
battle client's sample gear of its kind (data/ServerlessTool/Data/TestSubject.txt and
TestSubjectGear.txt), in that order from the first slot, so a test fights with the
weapons, armour and skills the sample heroes use. The samples' output is fixed, so
running the script again changes nothing."""

import argparse
import functools
import os
import struct

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
MEMBER_SIZE = 1506
HERO_SIZE = 138
TALENTS = 32
FILE_SIZE = 22 + 4 * MEMBER_SIZE + TALENTS * 6
GUILD_CHAPTER = 5

# Noon UTC, so the shown date is the same day in most time zones.
SAMPLE_TIME = 1767268800  # 2026-01-01 12:00 UTC
SAMPLES = [
    dict(player=1234, mode=GUILD_CHAPTER, chapter=4001001, damage=125000.0, time=SAMPLE_TIME, note="",
         heroes=[(101, 3, 30), (102, 3, 30), (103, 4, 30), (104, 4, 30)], talents=[]),
    dict(player=5678, mode=GUILD_CHAPTER, chapter=4001001, damage=250000.0, time=SAMPLE_TIME + 86400, note="night",
         heroes=[(105, 3, 30), (106, 3, 30), (107, 4, 30), (108, 4, 30)], talents=[]),
]


GEAR_SIZE = 68
GEAR_SLOTS = 20
SUBJECTS = os.path.join(ROOT, "data", "ServerlessTool", "Data")


def numbers(path):
    """The leading whole-number fields of each line that starts with one."""
    rows = []
    with open(path, encoding="utf-8") as text:
        for line in text:
            row = []
            for field in line.split():
                try:
                    row.append(int(field))
                except ValueError:
                    break
            if row:
                rows.append(row)
    return rows


TABLES = os.path.join(ROOT, "data", "Bundles", "tables")
SKILL = 0  # the gear type of skills; sub-type 0 is an ultimate


@functools.lru_cache(maxsize=None)
def gear_rows():
    return {fields[0]: fields for fields in numbers(os.path.join(TABLES, "GearData.txt")) if len(fields) > 3}


def is_skill(kind):
    row = gear_rows().get(kind)
    return bool(row) and row[2] == SKILL


def ultra(kind):
    """The hero's ultimate: the first of its default gear (PawnData) that is a skill of
    sub-type 0 (GearData), as the offline battle client gives it; 0 when none is."""
    gear = gear_rows()
    for fields in numbers(os.path.join(TABLES, "PawnData.txt")):
        if fields[0] == kind:
            for gear_kind in fields[9:9 + fields[8]]:
                row = gear.get(gear_kind)
                if row and row[2] == SKILL and row[3] == 0:
                    return gear_kind
    return 0


def sample_gear(kind):
    """(kind, level, quality) of the hero's ultimate and of every sample gear of the first
    test subject of that hero kind, in the offline battle client's order."""
    gears = [(ultra(kind), 1, 1)] if ultra(kind) else []
    subjects = numbers(os.path.join(SUBJECTS, "TestSubject.txt"))
    subject = next((n + 1 for n, fields in enumerate(subjects) if fields[0] == kind), None)
    if subject is not None:
        rows = numbers(os.path.join(SUBJECTS, "TestSubjectGear.txt"))
        gears += [(fields[1], fields[2], fields[3]) for fields in rows if fields[0] == subject]
    return gears[:GEAR_SLOTS]


def member(index, kind, rarity, level):
    hero = struct.pack("<iihhh", index + 1, kind, 0, rarity, level)
    hero += bytes(HERO_SIZE - len(hero))
    gears = b""
    for slot, (gear_kind, gear_level, quality) in enumerate(sample_gear(kind)):
        # A skill is its hero's own, as the offline battle client binds it.
        exclusive = index + 1 if is_skill(gear_kind) else 0
        gear = struct.pack("<iiihhi", (index + 1) * 100 + slot + 1, gear_kind, exclusive, quality, gear_level, 0)
        gears += gear + bytes(GEAR_SIZE - len(gear))
    gears += bytes(GEAR_SLOTS * GEAR_SIZE - len(gears))
    data = hero + gears
    return data + bytes(MEMBER_SIZE - len(data))


def record(player, mode, chapter, damage, time, heroes, talents, **_):
    if len(heroes) > 4 or len(talents) > TALENTS:
        raise SystemExit("at most 4 heroes and 32 talents")
    data = struct.pack("<ihifq", chapter, mode, player, damage, time)
    for i in range(4):
        data += member(i, *heroes[i]) if i < len(heroes) else bytes(MEMBER_SIZE)
    for i in range(TALENTS):
        kind, level = talents[i] if i < len(talents) else (0, 0)
        data += struct.pack("<ih", kind, level)
    assert len(data) == FILE_SIZE
    return data


def write(folder, sample):
    os.makedirs(folder, exist_ok=True)
    name = "{player}_{mode}_{chapter}".format(**sample) + ("_" + sample["note"] if sample["note"] else "")
    path = os.path.join(folder, name + ".tmr")
    with open(path, "wb") as out:
        out.write(record(**sample))
    print(path)


def pairs(text, width):
    items = []
    for piece in filter(None, text.split(",")):
        numbers = [int(n) for n in piece.split(":")]
        if len(numbers) != width:
            raise SystemExit("bad item " + piece)
        items.append(tuple(numbers))
    return items


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(ROOT, "RecordTeams"))
    parser.add_argument("--player", type=int)
    parser.add_argument("--mode", type=int, default=GUILD_CHAPTER)
    parser.add_argument("--chapter", type=int, default=4001001)
    parser.add_argument("--damage", type=float, default=0.0)
    parser.add_argument("--time", type=int, default=SAMPLE_TIME)
    parser.add_argument("--note", default="")
    parser.add_argument("--heroes", default="101:3:30,102:3:30,103:4:30,104:4:30", help="kind:rarity:level,...")
    parser.add_argument("--talents", default="", help="kind:level,...")
    args = parser.parse_args()
    if args.player is None:
        for sample in SAMPLES:
            write(os.path.normpath(args.out), sample)
        return
    write(args.out, dict(player=args.player, mode=args.mode, chapter=args.chapter, damage=args.damage, time=args.time,
                         note=args.note, heroes=pairs(args.heroes, 3), talents=pairs(args.talents, 2)))


if __name__ == "__main__":
    main()
