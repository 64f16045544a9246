#!/usr/bin/env python3
"""Spoils a save or a content file in each of the ways players, tools and designers have spoilt
them, starts the game on it and prints a Markdown table of what the game did: its exit code, the
line it said, and what the save holds afterwards. For support and reviews; the behaviour itself is
held by the C++ tests (tests/app/FaultTrialsTest.cpp, the store and saved-kind tests).

usage: tools/fault_cases.py BUILD_DIR   (BUILD_DIR/app/estateblock must exist)
"""
import json
import os
import re
import shutil
import sqlite3
import stat
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SCENE = os.path.join(ROOT, "assets", "scenes", "game.scene.json")


def game(binary, *args, timeout=120):
    try:
        p = subprocess.run([binary, *args], capture_output=True, text=True, timeout=timeout, cwd=ROOT)
        return p.returncode, p.stdout + p.stderr
    except subprocess.TimeoutExpired:
        return "timeout", ""


def said(out, work="", words=("backup", "kept", "repaired", "set aside", "refus", "error", "cannot", "must",
                     "needs", "holds at most", "deeper", "sibling", "moved", "read-only", "in use", "salvag", "limit",
                     "expected", "is taken", "not a file", "nul character", "read as", "estate type")):
    for line in out.splitlines():
        low = line.lower()
        if any(w in low for w in words):
            line = line.replace(work + "/", "").replace(ROOT + "/", "")
            return line.strip()[:150]
    return ""


def sql(data, statement, args=()):
    db = sqlite3.connect(os.path.join(data, "prefs.db"))
    db.execute(statement, args)
    db.commit()
    db.close()


def prefs(binary, data, *args):
    return game(binary, "--data-dir", data, "prefs", *args)


def backups(binary, data):
    code, out = prefs(binary, data, "list")
    return [line.split("\t")[0] for line in out.splitlines() if ".backup-" in line]


def save_cases():
    """(name, how to spoil a played save, key whose value afterwards is shown)"""

    def set_text(key, value):
        return lambda b, d: sql(d, "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?,'text',?)", (key, value))

    def put(key, kind, value):
        return lambda b, d: sql(d, "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?,?,?)", (key, kind, value))

    def edit_list(key, edit):
        def run(b, d):
            db = sqlite3.connect(os.path.join(d, "prefs.db"))
            (text,) = db.execute("SELECT value FROM prefs WHERE key=?", (key,)).fetchone()
            db.execute("UPDATE prefs SET value=? WHERE key=?", (edit(text), key))
            db.commit()
            db.close()
        return run

    def first_number_huge(field):
        return lambda text: re.sub(f'"{field}":-?[0-9.]+', f'"{field}":1e999', text, count=1)

    def one_bad_entry(text):
        # The first manager, or the first placed estate of the first type.
        data = json.loads(text)
        entry = data["Items"][0]
        entry = entry["buidingDatas"][0] if "buidingDatas" in entry else entry
        entry["CurrentLevel"] = "lots"
        return json.dumps(data, separators=(",", ":"))

    def raw(statement):
        return lambda b, d: sql(d, statement)

    def two_writers(b, d):
        # Long enough to outlast the second start on a fast build; stopped after it.
        first = subprocess.Popen([b, "--headless", "--data-dir", d, "--run-for", "10000000"],
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, cwd=ROOT)
        for _ in range(200):
            if os.path.exists(os.path.join(d, "prefs.db.lock")):
                break
            time.sleep(0.05)
        time.sleep(1.0)
        two_writers.first = first

    def wal_only(b, d):
        os.rename(os.path.join(d, "prefs.db"), os.path.join(d, "prefs.db-wal"))
        for extra in ("prefs.db-shm",):
            if os.path.exists(os.path.join(d, extra)):
                os.remove(os.path.join(d, extra))

    def wal_beside_empty(b, d):
        wal_only(b, d)
        open(os.path.join(d, "prefs.db"), "w").close()

    def repeated_achievement(text):
        data = json.loads(text)
        data["Items"].append(dict(data["Items"][0]))
        return json.dumps(data, separators=(",", ":"))

    def header_byte(offset, value):
        def run(b, d):
            with open(os.path.join(d, "prefs.db"), "r+b") as f:
                f.seek(offset)
                f.write(bytes([value]))
        return run

    big = "9" * 60
    return [
        ('"CurrentLevel":1e999 in "buildingDatas"', edit_list("buildingDatas", first_number_huge("CurrentLevel")), "buildingDatas"),
        ('"Price":1e999 in "managerDatas"', edit_list("managerDatas", first_number_huge("Price")), "managerDatas"),
        ('"Quantity":1e999 in "achievesDatas"',
         edit_list("achievesDatas", first_number_huge("Quantity")), "achievesDatas"),
        ('"totalGems" of 100,000 digits', set_text("totalGems", "7" * 100_000), "totalGems"),
        ('"totalGems" of 2,000,000 digits', set_text("totalGems", "7" * 2_000_000), "totalGems"),
        ('"totalGems" of 16,000,000 letters', set_text("totalGems", "x" * 16_000_000), "totalGems"),
        ('"totalCoins" stored as int 500000', put("totalCoins", "int", 500000), "totalCoins"),
        ('"totalCoins" stored as float 1234.5', put("totalCoins", "float", 1234.5), "totalCoins"),
        ('"totalLevelProcess" not digits', set_text("totalLevelProcess", "12ab"), "totalLevelProcess"),
        ('"totalLevelProcess" above 2^64 - 1', set_text("totalLevelProcess", "18446744073709551616"), "totalLevelProcess"),
        ('"currentLevel" stored as text "7"', set_text("currentLevel", "7"), "currentLevel"),
        ('"floorCount" stored as text "five"', put("floorCount", "text", "five"), "floorCount"),
        ('an int row holding text', raw("UPDATE prefs SET value='abc' WHERE key='currentLevel'"), "currentLevel"),
        ('a BLOB row', raw("UPDATE prefs SET value=x'00ff00' WHERE key='totalCoins'"), "totalCoins"),
        ('a kind outside the check',
         lambda b, d: sql_multi(d, ["PRAGMA ignore_check_constraints=1",
                                    "UPDATE prefs SET kind='blob' WHERE key='currentLevel'"]), "currentLevel"),
        ('one bad entry in "buildingDatas"', edit_list("buildingDatas", one_bad_entry), "buildingDatas"),
        ('one bad entry in "managerDatas"', edit_list("managerDatas", one_bad_entry), "managerDatas"),
        ('a wallet of 60 nines, then earning', set_text("totalCoins", big), "totalCoins"),
        ('a second game on a save in use', two_writers, "totalCoins"),
        ('a lone prefs.db-wal', wal_only, "totalCoins"),
        ('a prefs.db-wal beside an empty prefs.db', wal_beside_empty, "totalCoins"),
        ('an achievement saved twice', edit_list("achievesDatas", repeated_achievement), "achievesDatas"),
        ('a trigger deleting every row on an update',
         raw("CREATE TRIGGER wipe AFTER UPDATE ON prefs BEGIN DELETE FROM prefs; END"), "buildingDatas"),
        ('a trigger refusing every update',
         raw("CREATE TRIGGER stop BEFORE UPDATE ON prefs BEGIN SELECT RAISE(ABORT, 'no'); END"), "totalCoins"),
        ('an index of another tool on prefs', raw("CREATE INDEX by_kind ON prefs(kind)"), "totalCoins"),
        ('header byte 18 (write version) set to 122', header_byte(18, 122), "totalCoins"),
        ('"lastTimeEarn" not a date stamp', set_text("lastTimeEarn", "yesterday"), "totalCoins"),
        ('"usingVibarte" stored as text "1"', set_text("usingVibarte", "1"), "usingVibarte"),
        ('"volumeMusic" stored as float inf', put("volumeMusic", "float", float("inf")), "volumeMusic"),
        ('"volumeFX" stored as int 5', put("volumeFX", "int", 5), "volumeFX"),
        ('"pendingBuild" stored as text "0"', set_text("pendingBuild", "0"), "pendingBuild"),
    ]


def sql_multi(data, statements):
    db = sqlite3.connect(os.path.join(data, "prefs.db"))
    for s in statements:
        db.execute(s)
    db.commit()
    db.close()


def content_cases():
    def catalogue(scene, edit):
        for o in scene["objects"]:
            if o.get("name") == "Game":
                for c in o["components"]:
                    if c["type"] == "HouseController":
                        edit(c["fields"])
        return scene

    def drop_price(f):
        del f["buidings"][2]["Price"]

    def deep(scene):
        # Written as text below: a nesting this deep is past Python's own recursion limit.
        scene["objects"].append({"name": "DEEP"})
        return scene

    def twins(scene):
        scene["objects"].append({"name": "Twin"})
        scene["objects"].append({"name": "Twin"})
        return scene

    def managers(scene, edit):
        for o in scene["objects"]:
            for c in o.get("components", []):
                if c["type"] == "ManagersController":
                    edit(c["fields"]["managers"])
        return scene

    def first_picture(scene, path):
        text = json.dumps(scene)
        at = text.index('"pictures/')
        end = text.index('"', at + 1)
        return json.loads(text[:at] + json.dumps(path) + text[end + 1:])

    def many(f):
        f["buidings"] = [dict(f["buidings"][0], Name=f"Estate {i}") for i in range(10_000)]

    return [
        ("the estate template removed", lambda s: catalogue(s, lambda f: f.pop("House"))),
        ("the floor designs empty", lambda s: catalogue(s, lambda f: f.__setitem__("Floors", []))),
        ("a catalogue Price removed", lambda s: catalogue(s, drop_price)),
        ("an empty catalogue", lambda s: catalogue(s, lambda f: f.__setitem__("buidings", []))),
        ("a negative TimeBuilding", lambda s: catalogue(s, lambda f: f["buidings"][0].__setitem__("TimeBuilding", -5))),
        ("two siblings of one name", twins),
        ("a missing prefab", lambda s: (s["objects"].append({"prefab": "prefabs/gone.prefab.json", "name": "Gone"}), s)[1]),
        ("objects nested 9,000 deep", deep),
        ("a catalogue of 10,000 entries", lambda s: catalogue(s, many)),
        ("TimeBuilding: null", lambda s: catalogue(s, lambda f: f["buidings"][0].__setitem__("TimeBuilding", None))),
        ("RevenueCoefficient: null",
         lambda s: catalogue(s, lambda f: f["buidings"][0].__setitem__("RevenueCoefficient", None))),
        ("RevenueCoefficient: -5", lambda s: catalogue(s, lambda f: f["buidings"][0].__setitem__("RevenueCoefficient", -5))),
        ("two estate types of one name",
         lambda s: catalogue(s, lambda f: f["buidings"][1].__setitem__("Name", f["buidings"][0]["Name"]))),
        ("two managers of one name", lambda s: managers(s, lambda m: m[1].__setitem__("Name", m[0]["Name"]))),
        ("a picture that does not exist", lambda s: first_picture(s, "pictures/scenery/gone.png")),
        ("a picture path outside the assets", lambda s: first_picture(s, "../../../../etc/passwd")),
        ("a NUL inside an estate name", lambda s: catalogue(s, lambda f: f["buidings"][0].__setitem__("Name", "Ki\0osk"))),
    ]


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    binary = os.path.join(os.path.abspath(sys.argv[1]), "app", "estateblock")
    work = tempfile.mkdtemp(prefix="eb-faults-")
    base = os.path.join(work, "base")
    code, _ = game(binary, "--headless", "--fresh", "--data-dir", base, "--script",
                   os.path.join(ROOT, "tests", "journeys", "third-floor.script"))
    if code != 0:
        sys.exit(f"the base save could not be played (exit {code})")

    print("| spoilt save | exit | the game says | afterwards |")
    print("|---|---|---|---|")
    for name, spoil, key in save_cases():
        data = os.path.join(work, "case")
        shutil.rmtree(data, ignore_errors=True)
        shutil.copytree(base, data)
        spoil(binary, data)
        code, out = game(binary, "--headless", "--data-dir", data, "--run-for", "3")
        first = getattr(spoil, "first", None)
        if first:
            first.terminate()
            first.wait()
        after = ""
        if key:
            _, value = prefs(binary, data, "get", key)
            value = value.strip().replace("|", "\\|")
            after = f'"{key}" = {value[:40]}{"…" if len(value) > 40 else ""}'
        aside = [f for f in os.listdir(data) if "corrupt" in f or "aside" in f or f.endswith(".bad")]
        kept = backups(binary, data)
        if kept:
            after += f"; kept: {kept[0]}"
        if aside:
            after += f"; file kept aside: {aside[0]}"
        print(f"| {name} | {code} | {said(out, work).replace('|', '/')} | {after} |")

    print()
    print("| spoilt content | exit | the game says |")
    print("|---|---|---|")
    with open(SCENE) as f:
        shipped = json.load(f)
    for name, spoil in content_cases():
        scene = spoil(json.loads(json.dumps(shipped)))
        path = os.path.join(ROOT, "assets", "scenes", ".spoilt.scene.json")
        text = json.dumps(scene, separators=(",", ":"))
        text = text.replace('{"name":"DEEP"}', '{"name":"L","children":[' * 9000 + '{"name":"L"}' + "]}" * 9000)
        with open(path, "w") as f:
            f.write(text)
        try:
            code, out = game(binary, "--headless", "--fresh", "--data-dir", os.path.join(work, "content"),
                             "--run-for", "1", "--scene", path)
        finally:
            os.remove(path)
        print(f"| {name} | {code} | {said(out, work).replace('|', '/')} |")

    # Root writes anywhere, so the read-only folder is tried as an unprivileged user where one exists.
    ro = os.path.join(work, "readonly")
    shutil.copytree(base, ro)
    as_user = []
    if os.geteuid() == 0 and shutil.which("setpriv"):
        as_user = ["setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"]
        for folder in (work, ro):
            os.chmod(folder, 0o755)
        for f in os.listdir(ro):
            os.chmod(os.path.join(ro, f), 0o644)
    os.chmod(ro, 0o555)
    p = subprocess.run([*as_user, binary, "--data-dir", ro, "prefs", "get", "currentLevel"],
                       capture_output=True, text=True, cwd=ROOT)
    print()
    print(f"A read-only data folder{' (as an unprivileged user)' if as_user else ''}: "
          f"`prefs get currentLevel` exits {p.returncode} and prints {p.stdout.strip()[:60]!r}"
          f"{' and ' + repr(p.stderr.strip()[:100]) if p.stderr.strip() else ''}.")
    os.chmod(ro, stat.S_IRWXU)
    shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
