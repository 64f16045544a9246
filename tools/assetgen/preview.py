"""A mock game screen (720 x 1280) put together from the generated pictures, to judge whether
they work together: sizes, palette, outlines. Written next to the contact sheet, not committed."""
import os

from PIL import Image


def load(root, path):
    return Image.open(os.path.join(root, "pictures", path)).convert("RGBA")


def tile_x(screen, img, y):
    for x in range(0, screen.width, img.width):
        screen.alpha_composite(img, (x, y))


def mirrored(img):
    return img.transpose(Image.FLIP_LEFT_RIGHT)


def build(root, path):
    W, H = 720, 1280
    scr = Image.new("RGBA", (W, H))
    scr.alpha_composite(load(root, "scenery/sky.png"))
    for i, (x, y) in enumerate(((40, 170), (430, 110), (250, 300))):
        scr.alpha_composite(load(root, f"traffic/cloud-{i + 1}.png"), (x, y))
    skyline = load(root, "scenery/skyline.png")
    tile_x(scr, skyline, 886 - skyline.height)
    for (x, kind) in ((2, 1), (650, 3)):
        t = load(root, f"scenery/tree-{kind}.png")
        scr.alpha_composite(t, (x, 886 - t.height))

    # the building: roof, three floors (row 2 at the top), base
    bx = 20
    roof = load(root, "floors/roof.png")
    top = 246
    scr.alpha_composite(roof, (bx, top - roof.height))
    designs = sorted(p for p in os.listdir(os.path.join(root, "pictures", "floors"))
                     if p.startswith("floor-"))
    placed = {(0, 0): "estates/03-cafe-3.png", (0, 1): "estates/08-cinema-2.png",
              (0, 2): "estates/construction.png", (0, 3): "estates/10-bank-3.png",
              (1, 0): "estates/02-flowers-1.png", (1, 1): "estates/11-hotel-3.png",
              (1, 2): "estates/12-tower-2.png", (2, 0): "estates/07-pizzeria-2.png",
              (2, 1): "estates/01-newsstand-1.png"}
    rows = 3
    for i in range(rows):
        row = rows - 1 - i
        floor = load(root, "floors/" + designs[row % len(designs)])
        fy = top + i * floor.height
        scr.alpha_composite(floor, (bx, fy))
        for col in range(4):
            sx, sy = bx + 8 + 168 * col, fy + 8
            if (row, col) in placed:
                e = load(root, placed[(row, col)])
                scr.alpha_composite(e, (sx + 5, sy + 180 - e.height - 6))
            else:
                marker = "ui/slot-highlight.png" if col == 2 else "ui/slot-empty.png"
                scr.alpha_composite(load(root, marker), (sx, sy))
    base_y = top + rows * 200
    scr.alpha_composite(load(root, "floors/base.png"), (bx, base_y))

    # street, road and water with traffic
    pav = load(root, "scenery/pavement.png")
    tile_x(scr, pav, 886)
    lamp = load(root, "scenery/lamp.png")
    scr.alpha_composite(lamp, (8, 900 - lamp.height))
    walker = load(root, "traffic/walker-girl/walk-00.png")
    scr.alpha_composite(walker, (200, 912 - walker.height))
    scr.alpha_composite(mirrored(load(root, "traffic/walker-suit/walk-02.png")),
                        (480, 912 - walker.height))
    road = load(root, "scenery/road.png")
    tile_x(scr, road, 934)
    car = load(root, "traffic/car-3-taxi.png")
    scr.alpha_composite(car, (90, 1000 - car.height))
    scr.alpha_composite(mirrored(load(root, "traffic/car-2-sedan.png")), (430, 1060 - car.height))
    water = load(root, "scenery/water.png")
    tile_x(scr, water, 1078)
    boat = load(root, "traffic/boat-special.png")
    scr.alpha_composite(boat, (420, 1120 - boat.height // 2))
    scr.alpha_composite(load(root, "traffic/boat-1-sailboat.png"), (60, 1090))

    # interface: top bar, level bar, lower menu
    panel = load(root, "ui/panel-blue.png").resize((700, 104), Image.NEAREST)
    scr.alpha_composite(panel, (10, 10))
    scr.alpha_composite(load(root, "icons/coin.png"), (28, 30))
    scr.alpha_composite(load(root, "icons/gem.png"), (250, 30))
    scr.alpha_composite(load(root, "ui/level-star.png"), (400, 14))
    bar = load(root, "ui/bar-bg.png").resize((200, 48), Image.NEAREST)
    fill = load(root, "ui/bar-fill.png").resize((200, 48), Image.NEAREST)
    scr.alpha_composite(bar, (496, 36))
    scr.alpha_composite(fill.crop((0, 0, 130, 48)), (496, 36))
    scr.alpha_composite(load(root, "icons/badge-x3.png"), (10, 124))
    menu = load(root, "ui/lower-menu.png")
    scr.alpha_composite(menu, (0, H - menu.height))
    for i, name in enumerate(("shop", "managers", "boosters", "move", "settings")):
        tab = load(root, "ui/tab-on.png" if i == 0 else "ui/tab-off.png")
        tab = tab.resize((120, 96), Image.NEAREST)
        x = 16 + i * 140
        scr.alpha_composite(tab, (x, H - 116))
        scr.alpha_composite(load(root, f"icons/{name}.png"), (x + 28, H - 104))
    hand = load(root, "ui/tap-hand.png")
    scr.alpha_composite(load(root, "ui/tap-ring.png"), (bx + 8 + 168 * 2 + 30, 246 + 400 + 40))
    scr.alpha_composite(hand, (bx + 8 + 168 * 2 + 40, 246 + 400 + 60))
    os.makedirs(os.path.dirname(path), exist_ok=True)
    scr.save(path)
    return path
