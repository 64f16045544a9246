"""Background strips around the building: sky, distant skyline, grass, pavement, road, water,
and a few props (trees, lamp posts, bushes, bench). Strips are 720 px wide and tile across."""
import random

from .canvas import Sprite
from .palette import LIGHT_ON, WHITE, mix, ramp

K = 4
W = 180          # 720 / 4


def draw_sky():
    """Tall gradient, lighter towards the horizon, with dithered bands between the shades."""
    h = 320
    s = Sprite(W, h)
    top = (92, 168, 240, 255)
    bottom = (206, 238, 255, 255)
    bands = 8
    for b in range(bands):
        c = mix(top, bottom, b / (bands - 1))
        s.rect(0, b * h // bands, W - 1, (b + 1) * h // bands - 1, c)
    for b in range(1, bands):
        c = mix(top, bottom, b / (bands - 1))
        y = b * h // bands
        s.dither(0, y - 6, W - 1, y - 1, c, 6)
    rng = random.Random(7)
    for _ in range(14):                      # a few twinkles high up
        x, y = rng.randrange(W), rng.randrange(h // 3)
        s.px(x, y, mix(top, WHITE, 0.5))
    return s


def draw_skyline():
    """Pale distant towers, drawn on a transparent strip to stand in front of the sky."""
    s = Sprite(W, 60)
    rng = random.Random(11)
    far = (170, 206, 236, 255)
    near = (146, 186, 226, 255)
    for layer, colour in ((0, far), (1, near)):
        x = -rng.randrange(8)
        while x < W:
            w = 8 + rng.randrange(14)
            h = 14 + rng.randrange(30 if layer == 0 else 22)
            s.rect(x, 60 - h, x + w - 1, 59, colour)
            if rng.random() < 0.3:
                s.vline(x + w // 2, 60 - h - 4, 60 - h - 1, colour)
            for wy in range(60 - h + 3, 58, 4):
                for wx in range(x + 2, x + w - 2, 3):
                    if rng.random() < 0.5:
                        s.px(wx, wy, mix(colour, WHITE, 0.35))
            x += w + rng.randrange(3)
    return s


def draw_grass():
    s = Sprite(W, 30)
    g = ramp("green")
    s.rect(0, 0, W - 1, 29, g[2])
    s.rect(0, 0, W - 1, 2, g[1])
    rng = random.Random(3)
    for _ in range(140):
        x, y = rng.randrange(W), 3 + rng.randrange(26)
        s.px(x, y, g[1] if rng.random() < 0.6 else g[3])
    for _ in range(18):
        x, y = rng.randrange(W), 5 + rng.randrange(22)
        c = ramp(rng.choice(["pink", "yellow", "red"]))[1]
        s.px(x, y, c)
        s.px(x, y + 1, g[3])
    for x in range(0, W, 3):
        s.px(x, 0, g[0])
    return s


def draw_pavement():
    s = Sprite(W, 12)
    p = ramp("stone")
    s.rect(0, 0, W - 1, 11, p[1])
    for x in range(0, W, 9):
        s.vline(x, 1, 9, p[2])
    s.hline(0, W - 1, 5, p[2])
    s.hline(0, W - 1, 0, p[0])
    s.rect(0, 10, W - 1, 11, p[3])          # kerb
    return s


def draw_road():
    s = Sprite(W, 36)
    a = ramp("grey")
    asphalt = (92, 96, 122, 255)
    s.rect(0, 0, W - 1, 35, asphalt)
    rng = random.Random(5)
    for _ in range(220):
        s.px(rng.randrange(W), rng.randrange(36), mix(asphalt, a[2], 0.5))
    for x in range(0, W, 20):                # dashed centre line
        s.rect(x + 4, 17, x + 13, 18, ramp("yellow")[1])
    s.hline(0, W - 1, 2, a[0])
    s.hline(0, W - 1, 33, a[0])
    return s


def draw_water():
    s = Sprite(W, 44)
    b = ramp("blue")
    sk = ramp("sky")
    for y in range(44):
        c = mix(sk[2], b[3], y / 43)
        s.hline(0, W - 1, y, c)
    rng = random.Random(9)
    for _ in range(60):                      # wave crests
        x, y = rng.randrange(W), 2 + rng.randrange(40)
        w = 2 + rng.randrange(4)
        s.hline(x, x + w, y, sk[0] if y < 20 else sk[1])
        s.px(x - 1, y + 1, b[2])
    s.hline(0, W - 1, 0, WHITE)
    for x in range(0, W, 4):
        s.px(x + 1, 1, sk[0])
    return s


def draw_tree(kind):
    s = Sprite(24, 36)
    g = ramp("green") if kind != 2 else ramp("mint")
    s.rect(10, 22, 13, 35, ramp("brown")[2])
    s.vline(10, 22, 35, ramp("brown")[1])
    if kind == 1:                            # pointy fir
        for i in range(22):
            hw = 2 + i // 2
            s.hline(12 - hw, 11 + hw, 2 + i, g[2] if i % 5 else g[1])
    else:                                    # round crown
        s.ellipse(2, 2, 21, 24, g[2])
        s.ellipse(4, 3, 15, 14, g[1])
        s.px(8, 6, g[0])
        s.px(9, 6, g[0])
        if kind == 2:
            for (x, y) in ((6, 15), (15, 9), (12, 18), (17, 16)):
                s.px(x, y, ramp("red")[1])
    s.outline()
    return s


def draw_lamp():
    s = Sprite(10, 40)
    m = ramp("navy")
    s.rect(4, 6, 5, 38, m[2])
    s.rect(3, 36, 6, 39, m[3])
    s.rect(1, 2, 8, 5, m[2])
    s.hline(2, 7, 5, LIGHT_ON)
    s.px(4, 1, m[2])
    s.px(5, 1, m[2])
    s.outline()
    return s


def draw_bush():
    s = Sprite(28, 14)
    g = ramp("green")
    s.ellipse(1, 2, 14, 13, g[2])
    s.ellipse(10, 0, 26, 13, g[2])
    s.ellipse(3, 3, 10, 8, g[1])
    s.ellipse(13, 1, 21, 6, g[1])
    s.px(7, 9, ramp("pink")[1])
    s.px(19, 8, ramp("yellow")[1])
    s.outline()
    return s


def draw_bench():
    s = Sprite(26, 14)
    w = ramp("brown")
    s.rect(1, 2, 24, 3, w[1])
    s.rect(1, 5, 24, 6, w[2])
    s.rect(1, 8, 24, 9, w[1])
    for x in (3, 21):
        s.rect(x, 9, x + 1, 13, ramp("navy")[2])
    s.outline()
    return s


def generate(out):
    out.picture("scenery/sky.png", draw_sky().scaled(K), "sky behind everything (720 x 1280)")
    out.picture("scenery/skyline.png", draw_skyline().scaled(K),
                "distant pale towers standing on the horizon; tiles across", anchor="bottom")
    out.picture("scenery/grass.png", draw_grass().scaled(K), "grass strip; tiles across")
    out.picture("scenery/pavement.png", draw_pavement().scaled(K),
                "pavement strip the pedestrians walk on; tiles across")
    out.picture("scenery/road.png", draw_road().scaled(K),
                "road strip with a dashed centre line; tiles across")
    out.picture("scenery/water.png", draw_water().scaled(K),
                "water strip the boats cross; tiles across")
    for i in range(3):
        out.picture(f"scenery/tree-{i + 1}.png", draw_tree(i).scaled(K),
                    "tree prop", anchor="bottom-centre")
    out.picture("scenery/lamp.png", draw_lamp().scaled(K), "street lamp prop",
                anchor="bottom-centre")
    out.picture("scenery/bush.png", draw_bush().scaled(K), "bush prop", anchor="bottom-centre")
    out.picture("scenery/bench.png", draw_bench().scaled(K), "bench prop", anchor="bottom-centre")
