#!/usr/bin/env python3
"""Plots of a balance run of `estateblock simulate`, read from its timeline.csv.

    /usr/bin/python3 tools/plot_balance.py DIR [--title TEXT] [--prefix NAME]
    /usr/bin/python3 tools/plot_balance.py DIR --compare OTHER_DIR [--labels A,B]

Writes four PNGs into DIR (named PREFIX-coins.png etc. with --prefix):
  coins.png           coins and income per second, log scale
  level.png           the player's level, with the floors bought
  purchases.png       time to the next purchase and the payback of the best offer, log scale
  income-by-type.png  income per second by estate type, stacked
  sources.png         where each hour's coins came from: estates, gifts, boosters' lump sums
With --compare, the two runs overlaid instead, into DIR (amounts on log scales):
  compare-income.png    income per second and coins
  compare-level.png     level and floors
  compare-payback.png   payback of the best offer and the time since the last purchase
Needs Debian's python3-matplotlib.
"""
import argparse
import csv
import math
import os
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402


def read(path):
    with open(path, newline="") as f:
        rows = list(csv.DictReader(f))
    if not rows:
        sys.exit(f"plot_balance: {path} has no rows")
    return rows


def num(v):
    return math.inf if v == "inf" else float(v)


def hours(rows):
    return [num(r["game_s"]) / 3600.0 for r in rows]


def next_purchase_waits(rows):
    """Seconds from each minute to the next purchase (None after the last one)."""
    times = []
    for prev, row in zip([None] + rows[:-1], rows):
        bought = int(row["purchases"]) - (int(prev["purchases"]) if prev else 0)
        if bought > 0:
            times.append(num(row["game_s"]) - num(row["since_last_purchase_s"]))
    out, j = [], 0
    for row in rows:
        t = num(row["game_s"])
        while j < len(times) and times[j] <= t:
            j += 1
        out.append(times[j] - t if j < len(times) else None)
    return out


def save(fig, directory, prefix, name):
    path = os.path.join(directory, f"{prefix}-{name}.png" if prefix else f"{name}.png")
    fig.tight_layout()
    fig.savefig(path, dpi=110)
    plt.close(fig)
    return path


def positive(values, floor):
    return [max(v, floor) for v in values]


def compare(a):
    """The run in a.dir and the one in a.compare, overlaid."""
    runs = []
    labels = a.labels.split(",") if a.labels else [os.path.basename(os.path.normpath(d)) for d in (a.dir, a.compare)]
    if len(labels) != 2:
        sys.exit("plot_balance: --labels takes two names, A,B")
    for directory, label in zip((a.dir, a.compare), labels):
        rows = read(os.path.join(directory, "timeline.csv"))
        runs.append((label, rows, hours(rows)))
    styles = [dict(color="tab:blue"), dict(color="tab:orange", linestyle="--")]
    title = (a.title + ": ") if a.title else ""
    written = []

    fig, (top, bottom) = plt.subplots(2, 1, figsize=(8, 7), sharex=True)
    for (label, rows, h), style in zip(runs, styles):
        top.plot(h, positive([num(r["income_per_s"]) for r in rows], 1e-1), label=label, **style)
        bottom.plot(h, positive([num(r["coins"]) for r in rows], 1), label=label, **style)
    top.set_yscale("log")
    top.set_ylabel("income per second")
    bottom.set_yscale("log")
    bottom.set_ylabel("coins")
    bottom.set_xlabel("game hours")
    top.set_title(title + "income and coins, two runs")
    for ax in (top, bottom):
        ax.grid(True, which="both", alpha=0.3)
        ax.legend()
    written.append(save(fig, a.dir, "", "compare-income"))

    fig, (top, bottom) = plt.subplots(2, 1, figsize=(8, 7), sharex=True)
    for (label, rows, h), style in zip(runs, styles):
        top.plot(h, [int(r["level"]) for r in rows], label=label, **style)
        bottom.plot(h, [int(r["floors"]) for r in rows], label=label, **style)
    top.set_ylabel("level")
    bottom.set_ylabel("floors")
    bottom.set_xlabel("game hours")
    top.set_title(title + "level and floors, two runs")
    for ax in (top, bottom):
        ax.grid(True, alpha=0.3)
        ax.legend()
    written.append(save(fig, a.dir, "", "compare-level"))

    fig, (top, bottom) = plt.subplots(2, 1, figsize=(8, 7), sharex=True)
    for (label, rows, h), style in zip(runs, styles):
        finite = [(t, num(r["best_payback_s"])) for t, r in zip(h, rows) if num(r["best_payback_s"]) != math.inf]
        top.plot([t for t, _ in finite], [max(v, 0.5) for _, v in finite], label=label, **style)
        bottom.plot(h, positive([num(r["since_last_purchase_s"]) for r in rows], 0.5), label=label, **style)
    top.axhline(1800, color="black", linestyle=":", alpha=0.6)
    bottom.axhline(600, color="black", linestyle=":", alpha=0.6)
    top.set_yscale("log")
    top.set_ylabel("best payback (s)")
    bottom.set_yscale("log")
    bottom.set_ylabel("since the last purchase (s)")
    bottom.set_xlabel("game hours")
    top.set_title(title + "paybacks and waits, two runs (dotted: 30 min, 10 min)")
    for ax in (top, bottom):
        ax.grid(True, which="both", alpha=0.3)
        ax.legend()
    written.append(save(fig, a.dir, "", "compare-payback"))
    for w in written:
        print("wrote", w)


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("dir")
    p.add_argument("--title", default="")
    p.add_argument("--prefix", default="")
    p.add_argument("--compare", default="", help="a second run's folder: both overlaid, into DIR")
    p.add_argument("--labels", default="", help="the two runs' names in the legend, A,B (default: folder names)")
    a = p.parse_args()
    if a.compare:
        compare(a)
        return
    rows = read(os.path.join(a.dir, "timeline.csv"))
    h = hours(rows)
    title = (a.title + ": ") if a.title else ""
    written = []

    fig, ax = plt.subplots(figsize=(8, 4.5))
    ax.plot(h, [max(num(r["coins"]), 1) for r in rows], label="coins", color="tab:orange")
    ax.plot(h, [max(num(r["income_per_s"]), 1e-1) for r in rows], label="income per second", color="tab:blue")
    ax.set_yscale("log")
    ax.set_xlabel("game hours")
    ax.set_title(title + "coins and income per second")
    ax.grid(True, which="both", alpha=0.3)
    ax.legend()
    written.append(save(fig, a.dir, a.prefix, "coins"))

    fig, ax = plt.subplots(figsize=(8, 4.5))
    ax.plot(h, [int(r["level"]) for r in rows], color="tab:green", label="level")
    floors = [(t, int(r["floors"])) for t, r, prev in zip(h, rows, [rows[0]] + rows[:-1])
              if int(r["floors"]) > int(prev["floors"])]
    for t, f in floors:
        ax.axvline(t, color="tab:gray", linestyle="--", alpha=0.6)
        ax.annotate(f"floor {f}", (t, 1), rotation=90, va="bottom", ha="right", fontsize=8)
    ax.set_xlabel("game hours")
    ax.set_ylabel("level")
    ax.set_title(title + "level over time (dashed: a floor bought)")
    ax.grid(True, alpha=0.3)
    written.append(save(fig, a.dir, a.prefix, "level"))

    fig, ax = plt.subplots(figsize=(8, 4.5))
    waits = next_purchase_waits(rows)
    ax.plot([t for t, w in zip(h, waits) if w is not None], [max(w, 0.5) for w in waits if w is not None],
            color="tab:red", label="seconds to the next purchase")
    ax.plot([t for t, r in zip(h, rows) if num(r["best_payback_s"]) != math.inf],
            [num(r["best_payback_s"]) for r in rows if num(r["best_payback_s"]) != math.inf],
            color="tab:purple", alpha=0.7, label="payback of the best offer (s)")
    ax.axhline(60, color="tab:red", linestyle=":", alpha=0.6)
    ax.axhline(600, color="tab:purple", linestyle=":", alpha=0.6)
    ax.set_yscale("log")
    ax.set_xlabel("game hours")
    ax.set_title(title + "waiting: next purchase and best payback (dotted: 60 s, 10 min)")
    ax.grid(True, which="both", alpha=0.3)
    ax.legend()
    written.append(save(fig, a.dir, a.prefix, "purchases"))

    fig, ax = plt.subplots(figsize=(8, 4.5))
    types = [k[: -len("_income")] for k in rows[0].keys() if k.endswith("_income")]
    series = [[num(r[t + "_income"]) for r in rows] for t in types]
    keep = [(t, s) for t, s in zip(types, series) if max(s) > 0]
    palette = plt.cm.tab20.colors + plt.cm.tab20b.colors  # a colour of its own for each of 40 types
    if keep:
        ax.stackplot(h, [s for _, s in keep], labels=[t.replace("_", " ") for t, _ in keep],
                     colors=palette[: len(keep)])
        ax.legend(loc="upper left", fontsize=6 if len(keep) > 20 else 7, ncol=3 if len(keep) > 20 else 2)
    ax.set_xlabel("game hours")
    ax.set_ylabel("coins per second")
    ax.set_title(title + "income by estate type")
    ax.grid(True, alpha=0.3)
    written.append(save(fig, a.dir, a.prefix, "income-by-type"))

    fig, ax = plt.subplots(figsize=(8, 4.5))
    hourly = {}
    for r in rows:
        hour = (int(r["minute"]) - 1) // 60 + 1
        e, g, b = hourly.get(hour, (0.0, 0.0, 0.0))
        hourly[hour] = (e + num(r["earned"]), g + num(r["gifts"]), b + num(r.get("boosters", "0") or 0))
    hs = sorted(hourly)
    shares = [[hourly[x][i] / max(sum(hourly[x]), 1e-9) * 100.0 for x in hs] for i in range(3)]
    ax.bar(hs, shares[0], label="estates", color="tab:blue")
    ax.bar(hs, shares[1], bottom=shares[0], label="gifts (level-up, achievements, offline)", color="tab:orange")
    ax.bar(hs, shares[2], bottom=[a + b for a, b in zip(shares[0], shares[1])], label="boosters' lump sums",
           color="tab:green")
    ax.axhline(50, color="black", linestyle=":", alpha=0.6)
    ax.set_xlabel("game hour")
    ax.set_ylabel("% of the hour's coins")
    ax.set_ylim(0, 100)
    ax.set_title(title + "where the coins came from (dotted: half)")
    ax.legend(loc="lower right", fontsize=8)
    written.append(save(fig, a.dir, a.prefix, "sources"))

    for w in written:
        print("wrote", w)


if __name__ == "__main__":
    main()
