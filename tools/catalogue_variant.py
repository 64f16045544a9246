#!/usr/bin/env python3
"""Writes a copy of the game scene whose estate catalogue follows a few parameters, for trying a
catalogue shape with `estateblock simulate --scene` before pricing types by hand.

    tools/catalogue_variant.py docs/balance/catalogues/flat.json flat.scene.json
    build/release/app/estateblock simulate --scene flat.scene.json --hours 200 --no-plots

Parameters (JSON): "R" the required level of every type in catalogue order (types past the
shipped ones are appended under the names in "extra", each showing the pictures of the shipped
type it names); "early" exact [coefficient, revenue, price] for the first types; for the rest a
level is worth c x (1 + R / Rc)^beta a tick, Revenue is rev times that, and the price is
phi x the coefficient x (1 + R / Rphi)^phigamma, times jump x (R / Rjump)^jumpgamma above Rjump
(or, with "p", p x (1 + R / Rp)^gamma whatever the coefficient).
Appending keeps every saved placement on its type; the shipped types keep their names and
pictures, only their numbers change."""
import copy
import json
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
SCENE = ROOT / "assets" / "scenes" / "game.scene.json"


def catalogue_of(scene):
    for obj in scene["objects"]:
        for comp in obj.get("components", []):
            if comp.get("type") == "HouseController":
                return comp["fields"]["buidings"]
    raise SystemExit("catalogue_variant: no HouseController in " + str(SCENE))


def numbers(p, k, r):
    if k < len(p.get("early", [])):
        return p["early"][k]
    c = p["c"] * (1 + r / p["Rc"]) ** p["beta"]
    if "p" in p:  # a price of its own: p x (1 + R / Rp)^gamma
        price = p["p"] * (1 + r / p["Rp"]) ** p["gamma"]
    else:
        price = p["phi"] * c * (1 + r / p.get("Rphi", 1e9)) ** p.get("phigamma", 0)
    if r > p.get("Rjump", float("inf")):
        price *= p["jump"] * (r / p["Rjump"]) ** p.get("jumpgamma", 0)
    return c, p["rev"] * c, price


def main(params_path, out_path):
    p = json.loads(Path(params_path).read_text())
    scene = json.loads(SCENE.read_text())
    types = catalogue_of(scene)
    shipped = {t["Name"]: t for t in types}
    extra = iter(p.get("extra", []))
    while len(types) < len(p["R"]):
        name, pictures = next(extra)
        t = copy.deepcopy(shipped[pictures])
        t["Name"], t["buidingDatas"] = name, []
        types.append(t)
    for k, r in enumerate(p["R"]):
        c, rev, price = numbers(p, k, r)
        t = types[k]
        t["RequireLevel"] = int(r)
        t["RevenueCoefficient"] = float("%.4g" % c)
        t["Revenue"] = max(1, round(rev))
        t["Price"] = max(1, round(price))
    Path(out_path).write_text(json.dumps(scene, indent=2) + "\n")


if __name__ == "__main__":
    if len(sys.argv) != 3:
        raise SystemExit("usage: catalogue_variant.py PARAMS.json OUT.scene.json")
    main(sys.argv[1], sys.argv[2])
