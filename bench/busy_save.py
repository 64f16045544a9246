#!/usr/bin/env python3
# The busy save as "prefs set" arguments, one "KEY KIND VALUE" per line: every slot of 50 floors
# built, levels spread from 1 to 140 over the 14 estate types, boosters at level 100, both
# tutorials done. The window and soak benchmarks feed it to `estateblock prefs set`.
import json

types = [[] for _ in range(14)]
for i in range(200):
    types[i % 14].append({"CurrentLevel": 1 + (i * 37) % 140, "Position": {"x": i // 4, "y": i % 4}})
rows = [
    ("floorCount", "int", "50"),
    ("currentLevel", "int", "30"),
    ("totalCoins", "text", "1000000000"),
    ("levelBosster", "text", json.dumps({"Items": [100, 100, 100]}, separators=(",", ":"))),
    ("tutorial1", "int", "1"),
    ("tutorial2", "int", "1"),
    ("buildingDatas", "text", json.dumps({"Items": [{"buidingDatas": t} for t in types]}, separators=(",", ":"))),
]
for key, kind, value in rows:
    print(key, kind, value)
