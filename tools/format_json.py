#!/usr/bin/env python3
"""Formats the scene and prefab JSON the one way the project keeps it.

Two-space indent; an array or object that fits on one line within the width is written on one
line, so short vectors, colours and field tables read at a glance. Member order is kept.

    format_json.py [--check] FILE...

--check changes nothing and exits 1 listing the files that would change.
"""
import json
import sys

WIDTH = 100


def _flat(value):
    return json.dumps(value, ensure_ascii=False, separators=(", ", ": "))


def _emit(value, indent):
    flat = _flat(value)
    if not isinstance(value, (list, dict)) or len(flat) + indent <= WIDTH or not value:
        return flat
    pad = " " * (indent + 2)
    if isinstance(value, list):
        items = [pad + _emit(v, indent + 2) for v in value]
        return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"
    items = []
    for key, v in value.items():
        head = json.dumps(key, ensure_ascii=False) + ": "
        items.append(pad + head + _emit(v, indent + 2))
    return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"


def format_text(text):
    return _emit(json.loads(text), 0) + "\n"


def main(argv):
    check = "--check" in argv
    files = [a for a in argv if a != "--check"]
    changed = []
    for path in files:
        with open(path, encoding="utf-8") as f:
            old = f.read()
        new = format_text(old)
        if new != old:
            changed.append(path)
            if not check:
                with open(path, "w", encoding="utf-8") as f:
                    f.write(new)
    if check and changed:
        print("format_json: would change " + " ".join(changed), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
