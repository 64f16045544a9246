"""Floor designs (one storey of the building, four slots wide), slot markers, roof and base.

A floor is drawn 170 x 50 and scaled x4 to 680 x 200. The four slots sit at
x = 8 + 168 * column, y = 8 (final pixels), each 160 x 180, which the manifest records.
"""
from .canvas import Sprite
from .palette import GLASS, LIGHT_ON, OUTLINE, WHITE, mix, ramp, with_alpha

W, H, K = 170, 50, 4
SLOT_W, SLOT_H = 40, 45
SLOT_X = [2 + 42 * c for c in range(4)]
SLOT_Y = 2

# name, facade ramp, interior ramp, accent ramp, wall pattern
DESIGNS = [
    ("brick", "red", "sand", "gold", "bricks"),
    ("tile", "teal", "mint", "navy", "tiles"),
    ("stone", "stone", "sky", "purple", "panels"),
]


def interior(s, x0, y0, design):
    _, facade, inner, accent, pattern = design
    r = ramp(inner)
    x1, y1 = x0 + SLOT_W - 1, y0 + SLOT_H - 1
    s.rect(x0, y0, x1, y1, r[1])
    if pattern == "bricks":
        for y in range(y0, y1 + 1, 3):
            s.hline(x0, x1, y, r[2])
            off = 0 if (y - y0) // 3 % 2 == 0 else 3
            for x in range(x0 + off, x1 + 1, 6):
                s.vline(x, y, min(y + 2, y1), r[2])
    elif pattern == "tiles":
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                if (x - x0) % 5 == 0 or (y - y0) % 5 == 0:
                    s.px(x, y, r[2])
                elif (x - x0) % 5 == 1 and (y - y0) % 5 == 1:
                    s.px(x, y, r[0])
    else:
        for x in range(x0 + 4, x1, 8):
            s.vline(x, y0, y1, r[2])
            s.vline(x + 1, y0, y1, r[0])
        s.dither(x0, y0, x1, y0 + 8, r[2], 5)
    # ceiling and side shadows give the bay depth; a floor strip at the bottom
    s.hline(x0, x1, y0, mix(r[3], OUTLINE, 0.3))
    s.hline(x0, x1, y0 + 1, r[3])
    s.dither(x0, y0 + 2, x1, y0 + 4, r[3], 6)
    s.vline(x0, y0, y1, r[3])
    s.dither(x0 + 1, y0, x0 + 2, y1, r[3], 8)
    s.rect(x0, y1 - 2, x1, y1, ramp(accent)[3])
    s.hline(x0, x1, y1 - 2, ramp(accent)[2])
    # a ceiling lamp
    cx = x0 + SLOT_W // 2
    s.vline(cx, y0 + 2, y0 + 3, OUTLINE)
    s.rect(cx - 2, y0 + 4, cx + 2, y0 + 5, ramp(accent)[2])
    s.hline(cx - 1, cx + 1, y0 + 6, LIGHT_ON)


def pillar(s, x0, x1, design):
    f = ramp(design[1])
    s.rect(x0, 0, x1, H - 1, f[2])
    s.vline(x0, 0, H - 1, f[1])
    s.vline(x1, 0, H - 1, f[3])
    for y in range(4, H - 4, 4):
        s.hline(x0, x1, y, f[3] if design[4] == "bricks" else f[1])


def draw_floor(design):
    _, facade, _, accent, _ = design
    f = ramp(facade)
    a = ramp(accent)
    s = Sprite(W, H)
    s.rect(0, 0, W - 1, H - 1, f[2])
    for c, x in enumerate(SLOT_X):
        interior(s, x, SLOT_Y, design)
    # pillars between and beside the bays
    pillar(s, 0, 1, design)
    pillar(s, W - 2, W - 1, design)
    for c in range(3):
        pillar(s, SLOT_X[c] + SLOT_W, SLOT_X[c + 1] - 1, design)
    # cornice at the top and a slab at the bottom
    s.rect(0, 0, W - 1, 1, f[3])
    s.hline(0, W - 1, 0, f[1])
    s.rect(0, H - 3, W - 1, H - 1, a[2])
    s.hline(0, W - 1, H - 3, a[1])
    s.hline(0, W - 1, H - 1, a[3])
    for x in range(3, W, 8):
        s.px(x, H - 2, a[0])
    return s


def draw_slot_marker(highlight):
    """The empty-slot marker: dashed rounded frame with a plus; highlighted for construct mode."""
    s = Sprite(SLOT_W, SLOT_H)
    if highlight:
        fill = with_alpha(ramp("yellow")[1], 110)
        edge = ramp("yellow")[1]
        edge2 = ramp("orange")[2]
        plus_bg = ramp("green")[2]
    else:
        fill = with_alpha(WHITE, 60)
        edge = with_alpha(WHITE, 200)
        edge2 = with_alpha(ramp("grey")[2], 200)
        plus_bg = with_alpha(ramp("grey")[2], 170)
    s.round_rect(2, 2, SLOT_W - 3, SLOT_H - 3, 3, fill)
    # dashed border
    for x in range(4, SLOT_W - 4):
        if (x // 3) % 2 == 0:
            s.px(x, 1, edge)
            s.px(x, SLOT_H - 2, edge)
            s.px(x, 2, edge2)
            s.px(x, SLOT_H - 3, edge2)
    for y in range(4, SLOT_H - 4):
        if (y // 3) % 2 == 0:
            s.px(1, y, edge)
            s.px(SLOT_W - 2, y, edge)
            s.px(2, y, edge2)
            s.px(SLOT_W - 3, y, edge2)
    cx, cy = SLOT_W // 2, SLOT_H // 2 + 2
    s.ellipse(cx - 7, cy - 7, cx + 7, cy + 7, plus_bg)
    if highlight:
        s.ellipse(cx - 7, cy - 7, cx + 7, cy + 5, ramp("green")[1])
    s.rect(cx - 4, cy - 1, cx + 4, cy + 1, WHITE)
    s.rect(cx - 1, cy - 4, cx + 1, cy + 4, WHITE)
    if highlight:
        # a bouncing-arrow look: arrow above the plus pointing down into the slot
        s.poly([(cx - 4, cy - 15), (cx + 4, cy - 15), (cx, cy - 10)], ramp("orange")[1])
        s.rect(cx - 1, cy - 19, cx + 1, cy - 15, ramp("orange")[1])
        s.outline(OUTLINE)
    return s


def draw_roof():
    """The top of the building above the highest floor: parapet, water tower and antenna."""
    s = Sprite(W, 24)
    f = ramp("navy")
    s.rect(0, 14, W - 1, 23, f[2])
    s.hline(0, W - 1, 14, f[1])
    s.hline(0, W - 1, 23, f[3])
    for x in range(4, W - 4, 6):
        s.rect(x, 17, x + 3, 20, f[3])
    # water tower
    w = ramp("brown")
    s.rect(20, 3, 34, 11, w[2])
    s.hline(20, 34, 3, w[1])
    for x in range(22, 34, 3):
        s.vline(x, 4, 11, w[3])
    s.poly([(19, 3), (27, -1), (35, 3)], ramp("red")[2])
    for x in (21, 33):
        s.vline(x, 12, 13, OUTLINE)
    # antenna with a red light
    s.vline(140, 0, 13, ramp("grey")[3])
    s.hline(136, 144, 5, ramp("grey")[3])
    s.hline(137, 143, 8, ramp("grey")[3])
    s.px(140, 0, ramp("red")[1])
    # solar panels
    for x in (70, 86, 102):
        s.poly([(x, 13), (x + 12, 13), (x + 10, 8), (x + 2, 8)], GLASS[2])
        s.line(x + 2, 10, x + 10, 10, GLASS[1])
    s.outline()
    return s


def draw_base():
    """The street-level plinth below the ground floor: steps and a lobby door."""
    s = Sprite(W, 10)
    st = ramp("stone")
    s.rect(0, 0, W - 1, 9, st[2])
    s.hline(0, W - 1, 0, st[1])
    s.hline(0, W - 1, 9, st[3])
    for x in range(0, W, 10):
        s.vline(x, 1, 8, st[3])
    s.rect(76, 0, 93, 9, ramp("navy")[3])
    s.rect(78, 1, 91, 9, GLASS[2])
    s.vline(84, 1, 9, ramp("navy")[3])
    s.vline(85, 1, 9, ramp("navy")[3])
    s.rect(72, 7, 97, 9, st[1])
    return s


def generate(out):
    slots = [[8 + 168 * c, 8, 160, 180] for c in range(4)]
    for i, d in enumerate(DESIGNS):
        out.picture(f"floors/floor-{i}-{d[0]}.png", draw_floor(d).scaled(K),
                    f"floor design {i} ({d[0]}): one storey, four estate bays",
                    slots=slots)
    out.picture("floors/roof.png", draw_roof().scaled(K),
                "top of the building, placed above the highest floor", anchor="bottom")
    out.picture("floors/base.png", draw_base().scaled(K),
                "street-level plinth below the ground floor", anchor="top")
    out.picture("ui/slot-empty.png", draw_slot_marker(False).scaled(K),
                "empty slot marker (idle)")
    out.picture("ui/slot-highlight.png", draw_slot_marker(True).scaled(K),
                "empty slot marker in construct/move mode: tap here")
