#!/usr/bin/env python3
"""Balance simulator for the estate catalogue and the manager roster.

Plays a simple greedy player second by second against the rules of the game (payouts, upgrade
and hire prices, level points, the 60 s level-up wait with its bonus, the floor price) and
prints when the milestones are reached. It reads the catalogue ("buidings") and the roster
("managers") from the game scene, wherever they sit in it, so designers check a change
without building the game:

    python3 tools/balance.py [assets/scenes/game.scene.json] [--taps 1.0] [--hours 6]

The player taps the best estate `--taps` times a second, always saves for the purchase with the
best gain per coin, levels up as soon as the bar is full and buys the third floor as soon as it
may. Boosters, profit periods and offline earnings are left out, so real play is faster.
"""
import argparse
import json
import struct
import sys


def f32(x):
    return struct.unpack("f", struct.pack("f", x))[0]


def trunc_u64(x):
    if x != x or x < 1:
        return 0
    if x >= 2.0 ** 64:
        return 2 ** 64 - 1
    return int(x)


def find_list(node, key):
    if isinstance(node, dict):
        if key in node and isinstance(node[key], list):
            return node[key]
        for v in node.values():
            r = find_list(v, key)
            if r is not None:
                return r
    elif isinstance(node, list):
        for v in node:
            r = find_list(v, key)
            if r is not None:
                return r
    return None


def grown_price(price, level, factor):
    a = price
    for _ in range(max(level, 0)):
        a = trunc_u64(f32(f32(float(a)) * f32(factor)))
    return a


def earn_per_seconds(t, level):
    return trunc_u64(f32(f32(f32(t["RevenueCoefficient"]) * f32(float(level))) + f32(float(t["Revenue"]))))


class Game:
    def __init__(self, catalogue, roster, taps):
        self.cat = catalogue
        self.roster = [dict(m, CurrentLevel=0, areHired=False) for m in roster]
        self.taps = taps
        self.coins = 0
        self.level = 1
        self.points = 0
        self.floors = 2
        self.wait = None        # seconds left of a level-up wait
        self.estates = []       # [type, level, construction seconds left]
        self.last = {}          # type -> index of its last estate
        self.t = 0
        self.log = []
        self.purchases = []

    def coefficient(self):
        s = f32(0.0)
        for i, m in enumerate(self.roster[: max(len(self.roster) - 2, 0)]):
            if m["areHired"]:
                s = f32(s + f32(f32(m["Revenue"]) + f32(f32(m["RevenueCoefficient"]) * m["CurrentLevel"])))
        return f32(s + 1.0)

    def build_coefficient(self):
        if len(self.roster) > 5 and self.roster[5]["areHired"]:
            m = self.roster[5]
            return f32(f32(m["Revenue"]) + f32(f32(m["RevenueCoefficient"]) * m["CurrentLevel"]))
        return 0.0

    def tick(self, e):
        base = earn_per_seconds(self.cat[e[0]], e[1])
        return trunc_u64(f32(f32(float(base)) * self.coefficient()))

    def earn(self, amount):
        self.coins += amount
        if self.wait is None:
            self.points += amount

    def income(self):
        return sum(self.tick(e) for e in self.estates if e[2] <= 0)

    def candidates(self):
        out = []
        coef = self.coefficient()
        for i, t in enumerate(self.cat):
            if self.level < t["RequireLevel"]:
                continue
            k = self.last.get(i)
            free_slot = len(self.estates) < self.floors * 4
            if k is None:
                if free_slot:
                    price = 0 if i == 0 else t["Price"]
                    out.append(("build", i, price, earn_per_seconds(t, 1) * coef))
            else:
                lvl = self.estates[k][1]
                if lvl >= 100:
                    if free_slot:
                        out.append(("build", i, grown_price(t["Price"], lvl, 1.1), earn_per_seconds(t, 1) * coef))
                elif lvl >= 1:
                    gain = (earn_per_seconds(t, lvl + 1) - earn_per_seconds(t, lvl)) * coef
                    out.append(("upgrade", i, grown_price(t["Price"], lvl, 1.1), gain))
        base = sum(earn_per_seconds(self.cat[e[0]], e[1]) for e in self.estates if e[2] <= 0)
        for j, m in enumerate(self.roster[: max(len(self.roster) - 2, 0)]):
            if self.level < m["RequireLevel"] or m["CurrentLevel"] >= 200:
                continue
            price = grown_price(m["Price"], m["CurrentLevel"], 1.5)
            gain = base * (m["Revenue"] if m["CurrentLevel"] == 0 else m["RevenueCoefficient"])
            out.append(("manager", j, price, gain))
        return out

    def buy(self, c):
        kind, i, price, _ = c
        self.coins -= price
        if kind == "build":
            t = self.cat[i]
            secs = f32(f32(t["TimeBuilding"]) * f32(1.0 - self.build_coefficient()))
            self.estates.append([i, -1, secs])
            self.last[i] = len(self.estates) - 1
        elif kind == "upgrade":
            e = self.estates[self.last[i]]
            e[1] += 1
            self.earn(self.tick(e))
        else:
            m = self.roster[i]
            m["CurrentLevel"] = 1 if m["CurrentLevel"] == 0 else m["CurrentLevel"] + 1
            m["areHired"] = True
        self.purchases.append((self.t, kind, i))

    def step(self):
        self.t += 1
        for e in self.estates:
            if e[1] < 0:
                e[2] = f32(e[2] - 1.0)
                if e[2] <= 0:
                    e[1] = 1
                    self.earn(2 * self.tick(e))
                    self.log.append((self.t, "built %s" % self.cat[e[0]]["Name"]))
            else:
                self.earn(self.tick(e))
        built = [e for e in self.estates if e[1] >= 0]
        if built and self.taps > 0:
            best = max(built, key=self.tick)
            n = self.taps
            self.earn(int(self.tick(best) * n))
            if self.wait is None:
                self.points += int(n)
        if self.wait is not None:
            self.wait -= 1
            if self.wait <= 0:
                self.wait = None
                self.points = 0
                self.level += 1
                self.coins += self.level * 10000
                self.log.append((self.t, "level %d" % self.level))
        elif self.points >= self.level * self.level * 500:
            self.wait = 60
        if self.level >= self.floors * 20 - 20:
            price = self.level * 50000
            if self.coins >= price:
                self.coins -= price
                self.floors += 1
                self.log.append((self.t, "floor %d bought" % self.floors))
        while True:
            cands = self.candidates()
            if not cands:
                break
            best = max(cands, key=lambda c: (c[3] + 1e-9) / max(c[2], 1))
            if best[2] > self.coins:
                break
            self.buy(best)


def clock(s):
    return "%d:%02d:%02d" % (s // 3600, s % 3600 // 60, s % 60)


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("scene", nargs="?", default="assets/scenes/game.scene.json")
    ap.add_argument("--taps", type=float, default=1.0, help="player taps per second")
    ap.add_argument("--hours", type=float, default=6.0)
    args = ap.parse_args()
    with open(args.scene) as fh:
        scene = json.load(fh)
    cat = find_list(scene, "buidings")
    roster = find_list(scene, "managers") or []
    if not cat:
        sys.exit("balance: no catalogue (\"buidings\") in %s" % args.scene)
    g = Game(cat, roster, args.taps)
    marks = {60, 300, 600, 1800, 3600}
    limit = int(args.hours * 3600)
    while g.t < limit and g.floors < 3:
        g.step()
        if g.t in marks:
            print("%s  level %2d  coins %12d  income %8d/s  estates %d  purchases %d" % (
                clock(g.t), g.level, g.coins, g.income(), len(g.estates), len(g.purchases)))
    for t, what in g.log:
        if what.startswith("level") or what.startswith("floor") or t <= 300:
            print("%s  %s" % (clock(t), what))
    first5 = sum(1 for p in g.purchases if p[0] <= 300)
    print("purchases in the first 5 minutes: %d" % first5)
    if g.floors >= 3:
        print("RESULT third floor (level 20) bought after %s" % clock(g.t))
    else:
        print("RESULT third floor not reached in %.1f h (level %d)" % (args.hours, g.level))


if __name__ == "__main__":
    main()
