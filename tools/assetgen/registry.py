"""Writes the generated files and remembers each picture for the manifest and contact sheet."""
import json
import os

from PIL import Image, ImageDraw


class Output:
    def __init__(self, root):
        self.root = root
        self.pictures = []
        self.sounds = []

    def picture(self, path, img, meaning, **extra):
        full = os.path.join(self.root, "pictures", path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        img.save(full, "PNG", optimize=True)
        entry = {"path": path, "width": img.width, "height": img.height, "meaning": meaning}
        entry.update(extra)
        self.pictures.append(entry)

    def sound(self, path, writer, meaning, **extra):
        full = os.path.join(self.root, "sounds", path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        info = writer(full)
        entry = {"path": path, "meaning": meaning}
        entry.update(info)
        entry.update(extra)
        self.sounds.append(entry)

    def write_manifests(self):
        for sub in ("pictures", "sounds"):
            os.makedirs(os.path.join(self.root, sub), exist_ok=True)
        pics = sorted(self.pictures, key=lambda e: e["path"])
        with open(os.path.join(self.root, "pictures", "manifest.json"), "w") as f:
            json.dump({"pictures": pics}, f, indent=1)
            f.write("\n")
        snds = sorted(self.sounds, key=lambda e: e["path"])
        with open(os.path.join(self.root, "sounds", "manifest.json"), "w") as f:
            json.dump({"sounds": snds}, f, indent=1)
            f.write("\n")

    def contact_sheet(self, path, width=2000):
        """Every picture on one checkered sheet, grouped by folder, for looking at the set."""
        pad = 8
        tiles = []
        for e in sorted(self.pictures, key=lambda e: e["path"]):
            img = Image.open(os.path.join(self.root, "pictures", e["path"])).convert("RGBA")
            if img.width > 720 or img.height > 720:
                k = max(img.width, img.height) / 480
                img = img.resize((int(img.width / k), int(img.height / k)), Image.NEAREST)
            tiles.append(img)
        x = y = pad
        row_h = 0
        places = []
        for img in tiles:
            if x + img.width + pad > width:
                x = pad
                y += row_h + pad
                row_h = 0
            places.append((x, y))
            x += img.width + pad
            row_h = max(row_h, img.height)
        height = y + row_h + pad
        sheet = Image.new("RGBA", (width, height), (200, 200, 210, 255))
        d = ImageDraw.Draw(sheet)
        for yy in range(0, height, 16):
            for xx in range(0, width, 16):
                if (xx // 16 + yy // 16) % 2:
                    d.rectangle([xx, yy, xx + 15, yy + 15], fill=(180, 180, 192, 255))
        for img, (px, py) in zip(tiles, places):
            sheet.alpha_composite(img, (px, py))
        os.makedirs(os.path.dirname(path), exist_ok=True)
        sheet.save(path)
        return path
