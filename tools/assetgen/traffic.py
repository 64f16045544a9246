"""Ambient traffic: cars and boats (facing left; the game mirrors them to go right),
the special boat, pedestrians with walking frames (facing right) and clouds."""
import random

from .canvas import Sprite
from .palette import GLASS, LIGHT_ON, OUTLINE, SHADOW, SKIN, HAIR, WHITE, mix, ramp

# key, body ramp, shape
CARS = [
    ("hatchback", "red", "hatch"),
    ("sedan", "blue", "sedan"),
    ("taxi", "yellow", "taxi"),
    ("van", "green", "van"),
    ("truck", "orange", "truck"),
]


def wheel(s, cx, cy):
    s.ellipse(cx - 3, cy - 3, cx + 3, cy + 3, (60, 56, 78, 255))
    s.ellipse(cx - 1, cy - 1, cx + 1, cy + 1, ramp("grey")[1])


def draw_car(body, shape):
    s = Sprite(40, 21)
    b = ramp(body)
    if shape in ("van", "truck"):
        top = 2
        if shape == "van":
            s.round_rect(2, top, 37, 15, 2, b[2])
            s.rect(3, top + 1, 36, top + 1, b[1])
            s.poly([(2, 9), (6, top), (11, top), (11, 9)], b[2])
            s.poly([(4, 8), (7, top + 2), (10, top + 2), (10, 8)], GLASS[1])
            for x in (14, 22, 30):
                s.rect(x, top + 2, x + 5, 7, GLASS[1])
                s.hline(x, x + 5, top + 2, GLASS[0])
        else:
            s.rect(12, top - 1, 37, 14, WHITE)                  # cargo box
            s.hline(12, 37, top - 1, ramp("grey")[0])
            s.vline(37, top - 1, 14, ramp("grey")[2])
            s.rect(15, 5, 34, 9, b[1])
            s.round_rect(2, 5, 11, 15, 2, b[2])
            s.poly([(3, 10), (5, 6), (10, 6), (10, 10)], GLASS[1])
        s.rect(2, 11, 37, 15, b[3] if shape == "van" else b[2])
        s.hline(2, 37, 11, b[1])
    else:
        roof_l, roof_r = (11, 27) if shape == "hatch" else (12, 26)
        s.round_rect(2, 8, 37, 15, 2, b[2])
        s.hline(3, 36, 8, b[1])
        s.poly([(roof_l - 4, 8), (roof_l, 3), (roof_r, 3), (roof_r + (6 if shape == "hatch" else 3), 8)],
               b[2])
        s.hline(roof_l, roof_r, 3, b[1])
        # windows: windscreen at the front (left), side windows behind
        s.poly([(roof_l - 2, 8), (roof_l + 1, 4), (roof_l + 6, 4), (roof_l + 6, 8)], GLASS[1])
        s.rect(roof_l + 8, 4, roof_r - 1, 7, GLASS[1])
        s.hline(roof_l + 8, roof_r - 1, 4, GLASS[0])
        s.px(roof_l + 1, 5, GLASS[0])
        if shape == "sedan":
            s.rect(30, 8, 37, 9, b[1])
        if shape == "taxi":
            s.rect(16, 0, 22, 2, WHITE)
            s.rect(17, 1, 21, 1, ramp("yellow")[1])
            for x in range(3, 37, 2):
                s.px(x, 12, OUTLINE if (x // 2) % 2 else WHITE)
        s.rect(2, 13, 37, 15, b[3])
    if shape in ("hatch", "sedan", "taxi"):
        s.vline(19, 9, 13, b[3])                         # door seam
    s.rect(2, 10, 3, 11, LIGHT_ON)                       # headlight at the front
    s.rect(36, 10, 37, 11, ramp("red")[1])               # tail light
    s.rect(1, 14, 4, 15, ramp("grey")[1])                # bumpers
    s.rect(35, 14, 38, 15, ramp("grey")[1])
    wheel(s, 9, 16)
    wheel(s, 30, 16)
    s.outline()
    s.shadow_below(19, 3, 36, SHADOW)
    return s


BOATS = [
    ("sailboat", "blue"),
    ("speedboat", "red"),
    ("fishing", "green"),
    ("ferry", "navy"),
]


def hull(s, x0, x1, deck, bottom, colour, stripe):
    b = ramp(colour)
    s.poly([(x0, deck), (x1, deck), (x1 - 2, bottom), (x0 + 7, bottom)], b[2])
    s.hline(x0 + 1, x1, deck, b[1])
    s.line(x0 + 2, deck + 2, x1 - 1, deck + 2, ramp(stripe)[1])
    s.poly([(x0 + 6, bottom - 2), (x1 - 1, bottom - 2), (x1 - 2, bottom), (x0 + 7, bottom)], b[3])


def foam(s, x0, x1, y):
    for x in range(x0, x1 + 1):
        if (x * 7) % 5 < 3:
            s.px(x, y, WHITE)
    s.hline(x1 - 2, x1 + 4, y, ramp("sky")[0])


def draw_boat(kind, colour):
    s = Sprite(50, 26)
    if kind == "sailboat":
        s.vline(22, 1, 17, ramp("brown")[3])
        s.poly([(21, 2), (21, 16), (8, 16)], WHITE)
        s.poly([(23, 4), (23, 16), (33, 16)], ramp("sky")[0])
        s.line(21, 5, 12, 15, ramp("grey")[1])
        s.rect(23, 1, 27, 3, ramp("red")[1])
        hull(s, 4, 42, 17, 22, colour, "yellow")
    elif kind == "speedboat":
        s.poly([(14, 14), (20, 9), (24, 9), (24, 14)], GLASS[1])
        s.rect(24, 10, 34, 14, WHITE)
        s.rect(26, 11, 28, 13, GLASS[1])
        s.px(31, 8, SKIN[1])
        s.rect(30, 9, 32, 10, ramp("yellow")[1])
        hull(s, 3, 44, 15, 21, colour, "grey")
    elif kind == "fishing":
        s.rect(22, 6, 36, 15, WHITE)
        s.rect(24, 8, 27, 11, GLASS[1])
        s.rect(30, 8, 33, 11, GLASS[1])
        s.rect(21, 5, 37, 6, ramp("red")[2])
        s.vline(14, 2, 15, ramp("brown")[3])
        s.line(14, 3, 6, 12, ramp("grey")[2])
        s.dither(6, 9, 12, 15, ramp("grey")[1], 6)
        hull(s, 3, 44, 16, 22, colour, "yellow")
    else:
        s.rect(10, 5, 40, 14, WHITE)
        s.rect(14, 2, 34, 5, WHITE)
        for x in range(12, 39, 4):
            s.rect(x, 8, x + 2, 10, GLASS[1])
        for x in range(16, 33, 4):
            s.rect(x, 3, x + 2, 4, GLASS[1])
        s.rect(36, 0, 39, 4, ramp("red")[2])
        s.hline(36, 39, 1, WHITE)
        hull(s, 2, 46, 15, 22, colour, "red")
    s.outline()
    foam(s, 10, 40, 23)
    return s


def draw_special_boat():
    """A golden yacht with a big flag: the boat that offers the five-fold profit period."""
    s = Sprite(60, 36)
    g = ramp("gold")
    # mast and flag with x5
    s.vline(30, 1, 20, ramp("brown")[3])
    s.rect(31, 1, 45, 9, ramp("red")[2])
    s.hline(31, 45, 1, ramp("red")[1])
    for y in range(2, 10):
        s.px(46, y, ramp("red")[2] if y % 3 else ramp("red")[3])
    s.text(33, 2, "x5", WHITE)
    # cabins
    s.rect(18, 14, 46, 23, WHITE)
    s.rect(24, 10, 40, 14, WHITE)
    s.hline(18, 46, 14, g[1])
    for x in range(20, 45, 4):
        s.rect(x, 17, x + 2, 19, GLASS[1])
    for x in range(26, 39, 4):
        s.rect(x, 11, x + 2, 12, GLASS[1])
    # golden hull
    s.poly([(3, 23), (56, 23), (53, 31), (12, 31)], g[2])
    s.hline(4, 56, 23, g[0])
    s.line(6, 25, 55, 25, g[1])
    s.poly([(11, 29), (54, 29), (53, 31), (12, 31)], g[3])
    for x in range(14, 52, 6):
        s.px(x, 27, WHITE)
    s.outline()
    # sparkles around it
    for (x, y) in ((8, 12), (52, 6), (14, 4), (55, 16)):
        s.px(x, y, WHITE)
        for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
            s.px(x + dx, y + dy, g[1])
    foam(s, 12, 50, 33)
    return s


# key, skin, hair, shirt, legs, extra
WALKERS = [
    ("girl", 0, 1, "pink", "blue", "ponytail"),
    ("man", 2, 0, "green", "brown", "cap"),
    ("suit", 1, 3, "navy", "navy", "briefcase"),
    ("kid", 3, 3, "yellow", "red", "none"),
]

# per frame: front foot x, back foot x, lifted foot (0 none, 1 back), hand x offset, body drop
STRIDE = [(4, -3, 0, 3, 1), (1, 0, 1, 0, 0), (-3, 4, 0, -3, 1), (0, 1, 1, 0, 0)]


def leg(s, hip_x, hip_y, foot_x, foot_y, colour, shoe):
    s.draw.line([hip_x, hip_y, foot_x, foot_y - 1], fill=colour, width=2)
    s.hline(foot_x - 1, foot_x + 2, foot_y, shoe)


def draw_walker(look, frame):
    _, skin, hair, shirt, legs, extra = look
    s = Sprite(16, 28)
    sk = SKIN[skin]
    hr = HAIR[hair]
    front, back, lifted, hand_dx, drop = STRIDE[frame]
    y0 = 1 + drop
    lc = ramp(legs)
    sc = ramp(shirt)
    hip_x, hip_y = 7, y0 + 16
    ground = 26
    # far leg first (darker), then near leg
    far_y = ground - (2 if lifted else 0)
    leg(s, hip_x, hip_y, hip_x + back, far_y, lc[3], (60, 40, 50, 255))
    leg(s, hip_x, hip_y, hip_x + front, ground, lc[2], OUTLINE)
    # far arm behind the body
    s.draw.line([7, y0 + 9, 7 - hand_dx, y0 + 14], fill=sc[3], width=2)
    # body
    s.rect(5, y0 + 8, 10, y0 + 16, sc[2])
    s.vline(5, y0 + 8, y0 + 16, sc[1])
    s.hline(5, 10, y0 + 16, lc[2])
    # near arm swings against the near leg
    hx = 8 + hand_dx
    s.draw.line([8, y0 + 9, hx, y0 + 14], fill=sc[1], width=2)
    s.rect(hx, y0 + 15, hx + 1, y0 + 15, sk)
    # head facing right
    s.round_rect(4, y0, 11, y0 + 7, 2, sk)
    s.px(12, y0 + 4, sk)                         # nose
    s.px(10, y0 + 3, OUTLINE)                    # eye
    s.px(10, y0 + 6, (200, 90, 90, 255))         # smile
    s.rect(4, y0, 11, y0 + 1, hr)
    s.rect(4, y0, 6, y0 + 4, hr)
    if extra == "ponytail":
        s.rect(1, y0 + 1, 3, y0 + 5, hr)
        s.px(2, y0 + 6, hr)
    elif extra == "cap":
        s.rect(4, y0 - 1, 11, y0 + 1, ramp("red")[2])
        s.hline(11, 13, y0 + 1, ramp("red")[2])
    elif extra == "briefcase":
        s.rect(hx - 1, y0 + 15, hx + 2, y0 + 18, ramp("brown")[2])
        s.hline(hx - 1, hx + 2, y0 + 15, ramp("brown")[1])
    s.outline()
    return s


def draw_cloud(seed):
    rng = random.Random(seed)
    s = Sprite(52, 24)
    shade = (214, 232, 250, 255)
    puffs = []
    x = 4
    while x < 40:
        r = 5 + rng.randrange(5)
        puffs.append((x + r, 20 - r - rng.randrange(3), r))
        x += r + rng.randrange(4)
    for cx, cy, r in puffs:
        s.ellipse(cx - r, cy - r, cx + r, cy + r, WHITE)
    s.rect(4, 16, 47, 20, WHITE)
    for cx, cy, r in puffs:
        if cy + r > 17:
            s.ellipse(cx - r + 2, cy + r - 3, cx + r - 2, cy + r, shade)
    s.hline(5, 46, 20, shade)
    s.outline(mix(shade, ramp("sky")[2], 0.5))
    return s


def generate(out):
    for i, (key, body, shape) in enumerate(CARS):
        out.picture(f"traffic/car-{i + 1}-{key}.png", draw_car(body, shape).scaled(3),
                    f"car ({key}), facing left; mirrored by the game to drive right",
                    facing="left")
    for i, (key, colour) in enumerate(BOATS):
        out.picture(f"traffic/boat-{i + 1}-{key}.png", draw_boat(key, colour).scaled(3),
                    f"boat ({key}), facing left; mirrored by the game to sail right",
                    facing="left")
    out.picture("traffic/boat-special.png", draw_special_boat().scaled(3),
                "special golden boat with an x5 flag: tap for the five-fold profit offer",
                facing="left")
    for look in WALKERS:
        for f in range(4):
            out.picture(f"traffic/walker-{look[0]}/walk-{f:02d}.png",
                        draw_walker(look, f).scaled(4),
                        f"pedestrian '{look[0]}', walking frame {f} of 4, facing right; "
                        "the folder is one frame animation",
                        facing="right", frame=f)
    for i in range(4):
        out.picture(f"traffic/cloud-{i + 1}.png", draw_cloud(20 + i).scaled(4),
                    "cloud drifting across the sky", facing="left")
