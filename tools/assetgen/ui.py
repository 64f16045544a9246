"""Interface pictures: buttons and panels (9-slice friendly), shop row card, title ribbon,
level bar, lower menu and tabs, tutorial hand and arrow, reward burst, sparkle frames.

"slice" in the manifest is [left, top, right, bottom] in final pixels: the borders that must
not stretch when the picture is drawn nine-sliced.
"""
import math

from .canvas import Sprite
from .icons import hand, star_points
from .palette import CLEAR, OUTLINE, WHITE, mix, ramp, with_alpha

K = 4
BUTTONS = ["green", "blue", "orange", "red", "purple", "yellow", "teal", "grey", "white"]


def draw_button(colour, w=60, h=24, r=4):
    s = Sprite(w, h)
    if colour == "white":
        c = [WHITE, (246, 246, 250, 255), (226, 228, 238, 255), (176, 180, 200, 255)]
    else:
        c = ramp(colour)
    s.round_rect(0, 0, w - 1, h - 1, r, OUTLINE)
    s.round_rect(1, 1, w - 2, h - 2, r - 1, c[3])
    s.round_rect(1, 1, w - 2, h - 5, r - 1, c[2])
    s.round_rect(2, 2, w - 3, (h - 5) // 2 + 1, r - 2, c[1])
    s.hline(r + 1, w - r - 6, 2, c[0])
    s.px(3, 4, c[0])
    s.px(3, 5, c[0])
    return s


def draw_round_button(colour, n=20):
    s = Sprite(n, n)
    c = ramp(colour)
    s.ellipse(0, 0, n - 1, n - 1, OUTLINE)
    s.ellipse(1, 1, n - 2, n - 2, c[3])
    s.ellipse(1, 1, n - 2, n - 4, c[2])
    s.ellipse(3, 2, n - 4, n // 2, c[1])
    s.px(5, 4, c[0])
    return s


def draw_panel(fill, border, w=40, h=40, r=5):
    s = Sprite(w, h)
    s.round_rect(0, 0, w - 1, h - 1, r, OUTLINE)
    s.round_rect(1, 1, w - 2, h - 2, r - 1, border[2])
    s.round_rect(1, 1, w - 2, h - 3, r - 1, border[1])
    s.round_rect(3, 3, w - 4, h - 5, r - 2, fill[2])
    s.round_rect(3, 3, w - 4, h - 6, r - 2, fill[1])
    s.hline(r + 1, w - r - 2, 3, fill[0])
    return s


PANELS = [
    ("cream", ["sand", "brown"]),
    ("white", ["grey", "blue"]),
    ("blue", ["navy", "navy"]),
    ("green", ["mint", "green"]),
]


def panel_colours(name, pair):
    fill, border = ramp(pair[0]), ramp(pair[1])
    if name == "white":
        fill = [WHITE, WHITE, (230, 234, 244, 255), (200, 206, 222, 255)]
    if name == "cream":
        fill = [WHITE, (255, 246, 222, 255), (244, 226, 190, 255), (214, 190, 150, 255)]
    if name == "blue":
        fill = [fill[1], fill[2], fill[3], OUTLINE]
        border = ramp("blue")
    return fill, border


def draw_row():
    """A shop row card: light card with a darker icon well on the left."""
    s = draw_panel([WHITE, (255, 250, 236, 255), (238, 226, 200, 255), (210, 190, 160, 255)],
                   ramp("brown"), 160, 36, 5)
    s.round_rect(5, 5, 33, 30, 3, (230, 212, 180, 255))
    s.round_rect(6, 6, 32, 28, 3, (246, 234, 210, 255))
    return s


def draw_ribbon():
    s = Sprite(120, 28)
    r = ramp("red")
    # swallow-tailed ends, set lower than the band and folded behind it
    s.poly([(1, 8), (16, 8), (16, 25), (1, 25), (6, 16.5)], r[3])
    s.poly([(118, 8), (103, 8), (103, 25), (118, 25), (113, 16.5)], r[3])
    s.poly([(10, 21), (16, 21), (16, 25)], mix(r[3], OUTLINE, 0.5))
    s.poly([(109, 21), (103, 21), (103, 25)], mix(r[3], OUTLINE, 0.5))
    s.rect(10, 2, 109, 21, r[2])
    s.rect(10, 2, 109, 4, r[1])
    s.hline(12, 107, 3, r[0])
    s.rect(10, 19, 109, 21, r[3])
    s.outline()
    return s


def draw_bar_bg():
    s = Sprite(100, 12)
    s.round_rect(0, 0, 99, 11, 5, OUTLINE)
    s.round_rect(1, 1, 98, 10, 4, ramp("navy")[3])
    s.hline(4, 95, 2, mix(ramp("navy")[3], OUTLINE, 0.6))
    return s


def draw_bar_fill(colour="green"):
    """Same size as the bar background; the fill covers exactly its inner track."""
    s = Sprite(100, 12)
    c = ramp(colour)
    s.round_rect(2, 2, 97, 9, 3, c[2])
    s.rect(3, 3, 96, 4, c[1])
    s.hline(4, 95, 3, c[0])
    s.rect(3, 8, 96, 8, c[3])
    for x in range(4, 96, 8):                   # diagonal stripes
        for i in range(3):
            s.px(x + i, 7 - i, c[1])
            s.px(x + i + 1, 7 - i, c[1])
    return s


def draw_level_star():
    s = Sprite(24, 24)
    b = ramp("blue")
    s.poly(star_points(11.5, 12.5, 11.5, 6.5), b[2])
    s.poly(star_points(11.5, 12, 9, 5), b[1])
    s.ellipse(6, 7, 17, 18, b[2])
    s.outline()
    return s


def draw_lower_menu():
    s = Sprite(180, 36)
    n = ramp("navy")
    s.round_rect(0, 0, 179, 40, 6, OUTLINE)
    s.round_rect(1, 1, 178, 40, 5, n[1])
    s.round_rect(2, 3, 177, 40, 4, n[2])
    s.hline(7, 172, 2, n[0])
    return s


def draw_tab(on):
    s = Sprite(40, 24)
    c = ramp("yellow") if on else ramp("navy")
    s.round_rect(0, 0, 39, 23, 5, OUTLINE)
    s.round_rect(1, 1, 38, 22, 4, c[3])
    s.round_rect(1, 1, 38, 20, 4, c[2])
    s.round_rect(3, 3, 36, 11, 3, c[1])
    return s


def draw_tap_hand():
    s = Sprite(24, 24)
    hand(s, 4, 3)
    s.outline()
    return s


def draw_tap_ring():
    s = Sprite(24, 24)
    s.ellipse(0, 0, 23, 23, with_alpha(WHITE, 230))
    s.ellipse(3, 3, 20, 20, CLEAR)
    s.ellipse(6, 6, 17, 17, with_alpha(WHITE, 120))
    return s


def draw_arrow():
    s = Sprite(16, 24)
    o = ramp("orange")
    s.rect(5, 0, 10, 13, o[2])
    s.rect(5, 0, 6, 13, o[1])
    s.poly([(0, 13), (15, 13), (7.5, 22)], o[2])
    s.poly([(2, 13), (7, 13), (7, 19)], o[1])
    s.outline()
    return s


def draw_burst():
    """Sun rays behind the reward dialog's coins; meant to spin slowly."""
    n = 80
    s = Sprite(n, n)
    c = n / 2 - 0.5
    for i in range(12):
        a0 = i * math.pi / 6
        a1 = a0 + math.pi / 12
        s.poly([(c, c), (c + 45 * math.cos(a0), c + 45 * math.sin(a0)),
                (c + 45 * math.cos(a1), c + 45 * math.sin(a1))], with_alpha(ramp("yellow")[1], 150))
    # fade the ends: clear outside a circle
    mask = Sprite(n, n)
    mask.ellipse(0, 0, n - 1, n - 1, WHITE)
    s.img.putalpha(min_alpha(s.img.getchannel("A"), mask.img.getchannel("A")))
    s.ellipse(28, 28, 51, 51, with_alpha(WHITE, 140))
    return s


def min_alpha(a, b):
    from PIL import ImageChops
    return ImageChops.darker(a, b)


def draw_sparkle(i, n):
    s = Sprite(16, 16)
    t = math.sin(math.pi * (i + 0.5) / n)
    r = max(1, int(round(7 * t)))
    y = ramp("yellow")
    s.poly([(7.5, 7.5 - r), (8.5, 6.5), (7.5 + r, 7.5), (8.5, 8.5), (7.5, 7.5 + r),
            (6.5, 8.5), (7.5 - r, 7.5), (6.5, 6.5)], y[1])
    s.px(7, 7, WHITE)
    s.px(8, 8, WHITE)
    return s


def draw_dim():
    return Sprite(4, 4, (30, 22, 40, 150))


def generate(out):
    for c in BUTTONS:
        meaning = "button, " + ("neutral white to be tinted by the game" if c == "white" else c)
        out.picture(f"ui/button-{c}.png", draw_button(c).scaled(K), meaning, slice=[24, 24, 24, 24])
    for c in ("green", "blue", "red", "yellow"):
        out.picture(f"ui/button-round-{c}.png", draw_round_button(c).scaled(K),
                    f"round icon button, {c}")
    for name, pair in PANELS:
        fill, border = panel_colours(name, pair)
        out.picture(f"ui/panel-{name}.png", draw_panel(fill, border).scaled(K),
                    f"panel, {name}", slice=[32, 32, 32, 32])
    out.picture("ui/row.png", draw_row().scaled(K),
                "shop row card with an icon well on the left (well at 20,20 to 132,120); "
                "the left border keeps the well unstretched", slice=[144, 40, 40, 40])
    out.picture("ui/ribbon.png", draw_ribbon().scaled(K), "title ribbon for dialogs",
                slice=[72, 16, 72, 24])
    out.picture("ui/bar-bg.png", draw_bar_bg().scaled(K), "level bar background (track)",
                slice=[24, 20, 24, 20])
    out.picture("ui/bar-fill.png", draw_bar_fill("green").scaled(K),
                "level bar fill; same size as the background, filled left to right",
                slice=[24, 20, 24, 20])
    out.picture("ui/bar-fill-gold.png", draw_bar_fill("yellow").scaled(K),
                "level-up wait fill / booster reload fill, same size as the bar background",
                slice=[24, 20, 24, 20])
    out.picture("ui/level-star.png", draw_level_star().scaled(K), "level badge behind the number")
    out.picture("ui/lower-menu.png", draw_lower_menu().scaled(K),
                "lower menu background bar (bottom of the screen)", slice=[32, 32, 32, 8])
    out.picture("ui/tab-on.png", draw_tab(True).scaled(K), "menu tab, selected",
                slice=[24, 24, 24, 24])
    out.picture("ui/tab-off.png", draw_tab(False).scaled(K), "menu tab, not selected",
                slice=[24, 24, 24, 24])
    out.picture("ui/tap-hand.png", draw_tap_hand().scaled(K),
                "tutorial hand; the fingertip is at (36, 12)")
    out.picture("ui/tap-ring.png", draw_tap_ring().scaled(K), "tutorial tap ripple under the hand")
    out.picture("ui/tutorial-arrow.png", draw_arrow().scaled(K), "tutorial arrow pointing down")
    out.picture("ui/burst.png", draw_burst().scaled(K), "sun rays behind a reward")
    out.picture("ui/dim.png", draw_dim().img, "translucent dark overlay behind dialogs; stretch it")
    n = 8
    for i in range(n):
        out.picture(f"ui/sparkle/{i:02d}.png", draw_sparkle(i, n).scaled(K),
                    f"sparkle, frame {i} of {n} (frame animation folder)", frame=i)
