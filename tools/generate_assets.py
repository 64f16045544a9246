#!/usr/bin/env python3
"""Writes every picture and sound of the game into assets/, deterministically.

    /usr/bin/python3 tools/generate_assets.py [--out assets] [--sheet build/contact-sheet.png]

Pictures are pixel art drawn in code on small canvases and scaled up with nearest-neighbour;
sounds are synthesised. Fixed seeds everywhere, so two runs give byte-identical files.
assets/pictures/manifest.json lists every picture (path, size, meaning); tools/README.md
describes the folders and the sounds.
"""
import argparse
import os
import shutil
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from assetgen import appicons, registry  # noqa: E402
from assetgen import (ads, estates, floors, icons, managers, preview, scenery,  # noqa: E402
                      sounds, traffic, ui)

GENERATORS = [estates, floors, scenery, traffic, managers, icons, ui, ads, sounds]


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    root = os.path.dirname(here)
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=os.path.join(root, "assets"))
    ap.add_argument("--sheet", default=os.path.join(root, "build", "contact-sheet.png"),
                    help="contact sheet of every picture and, beside it, preview.png, a mock "
                    "game screen (neither is committed); empty to skip")
    args = ap.parse_args()
    # Start from empty folders so that a renamed picture leaves no stale file behind.
    for sub in ("pictures", "sounds"):
        shutil.rmtree(os.path.join(args.out, sub), ignore_errors=True)
    out = registry.Output(args.out)
    for gen in GENERATORS:
        gen.generate(out)
    out.write_manifests()
    appicons.generate(args.out)
    if args.sheet:
        out.contact_sheet(args.sheet)
        preview.build(args.out, os.path.join(os.path.dirname(args.sheet), "preview.png"))
    print(f"wrote {len(out.pictures)} pictures and {len(out.sounds)} sounds to {args.out}")


if __name__ == "__main__":
    main()
