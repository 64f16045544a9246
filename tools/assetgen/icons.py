"""Icons: menu and settings icons (16 x 16 scaled x4), coin and gem, booster icons and the
x3 / x5 profit badges (24 x 24 scaled x4), the coin spin frames."""
import math

from .canvas import Sprite
from .palette import GLASS, OUTLINE, WHITE, ramp

K = 4


def icon(n=16):
    return Sprite(n, n)


def coin(s, cx, cy, r, squash=1.0):
    g = ramp("gold")
    rx = max(1, int(round(r * squash)))
    s.ellipse(cx - rx, cy - r, cx + rx, cy + r, g[3])
    s.ellipse(cx - rx, cy - r, cx + rx - (1 if rx > 2 else 0), cy + r - 1, g[2])
    if rx > 2:
        s.ellipse(cx - rx + 2, cy - r + 2, cx + rx - 2, cy + r - 2, g[1])
        ix = max(1, rx // 2)
        s.rect(cx - ix // 2, cy - r // 2, cx + ix // 2, cy + r // 2, g[2])
        s.px(cx - rx + 2, cy - r + 3, g[0])
        s.px(cx - rx + 3, cy - r + 2, g[0])


def draw_coin():
    s = icon()
    coin(s, 7, 7, 6)
    return s.outline()


def draw_coin_big():
    s = Sprite(32, 32)
    coin(s, 15, 19, 9)
    coin(s, 11, 13, 9)
    coin(s, 19, 11, 9)
    return s.outline()


def draw_gem():
    s = icon()
    p = ramp("teal")
    s.poly([(2, 6), (5, 2), (10, 2), (13, 6), (7, 13)], p[2])
    s.poly([(2, 6), (13, 6), (7, 13)], p[3])
    s.poly([(4, 6), (11, 6), (7, 12)], p[2])
    s.poly([(5, 2), (10, 2), (9, 5), (6, 5)], p[0])
    s.px(4, 4, WHITE)
    return s.outline()


def draw_shop():
    s = icon()
    s.rect(2, 6, 13, 14, ramp("sand")[1])
    for x in range(1, 15):
        c = ramp("red")[2] if (x // 2) % 2 == 0 else WHITE
        s.vline(x, 2, 5, c)
    s.hline(1, 14, 2, ramp("red")[3])
    s.rect(4, 8, 7, 14, ramp("brown")[2])
    s.rect(9, 8, 12, 11, GLASS[1])
    return s.outline()


def draw_managers():
    s = icon()
    n = ramp("navy")
    s.round_rect(2, 9, 13, 15, 2, n[2])
    s.poly([(6, 9), (7, 12), (8, 12), (9, 9)], WHITE)
    s.rect(7, 10, 8, 13, ramp("red")[2])
    s.ellipse(4, 1, 11, 8, (255, 214, 170, 255))
    s.rect(4, 1, 11, 3, ramp("brown")[3])
    s.px(6, 5, OUTLINE)
    s.px(9, 5, OUTLINE)
    return s.outline()


def draw_boosters():
    s = icon()
    y = ramp("yellow")
    s.poly([(9, 0), (2, 9), (7, 9), (5, 15), (13, 5), (8, 5)], y[2])
    s.poly([(9, 0), (4, 8), (7, 8), (8, 5)], y[1])
    return s.outline()


def draw_settings():
    s = icon()
    g = ramp("grey")
    cx = cy = 7.5
    for i in range(8):
        a = i * math.pi / 4
        x, y = cx + 5.5 * math.cos(a), cy + 5.5 * math.sin(a)
        s.rect(int(x) - 1, int(y) - 1, int(x) + 1, int(y) + 1, g[2])
    s.ellipse(2, 2, 13, 13, g[2])
    s.ellipse(3, 3, 11, 11, g[1])
    s.ellipse(5, 5, 10, 10, g[3])
    s.ellipse(6, 6, 9, 9, WHITE)
    return s.outline()


def arrow_head(s, x, y, d, c):
    for i in range(3):
        if d == "up":
            s.hline(x - i, x + i, y + i, c)
        elif d == "down":
            s.hline(x - i, x + i, y - i, c)
        elif d == "left":
            s.vline(x + i, y - i, y + i, c)
        else:
            s.vline(x - i, y - i, y + i, c)


def draw_move():
    s = icon()
    c = ramp("blue")[2]
    s.rect(7, 2, 8, 13, c)
    s.rect(2, 7, 13, 8, c)
    arrow_head(s, 7, 0, "up", c)
    arrow_head(s, 8, 0, "up", c)
    arrow_head(s, 7, 15, "down", c)
    arrow_head(s, 8, 15, "down", c)
    arrow_head(s, 0, 7, "left", c)
    arrow_head(s, 0, 8, "left", c)
    arrow_head(s, 15, 7, "right", c)
    arrow_head(s, 15, 8, "right", c)
    s.rect(6, 6, 9, 9, ramp("blue")[1])
    return s.outline()


def draw_music():
    s = icon()
    p = ramp("purple")
    s.rect(5, 2, 6, 11, p[2])
    s.rect(12, 1, 13, 9, p[2])
    s.poly([(5, 2), (13, 0), (13, 3), (5, 5)], p[2])
    s.ellipse(1, 10, 6, 14, p[2])
    s.ellipse(8, 8, 13, 12, p[2])
    s.px(2, 11, p[0])
    s.px(9, 9, p[0])
    return s.outline()


def draw_fx():
    s = icon()
    o = ramp("orange")
    s.rect(1, 5, 4, 10, o[2])
    s.poly([(4, 5), (9, 1), (9, 14), (4, 10)], o[2])
    s.px(2, 6, o[0])
    s.outline()
    s.draw.arc([6, 4, 12, 11], -50, 50, fill=o[1], width=1)
    s.draw.arc([5, 1, 15, 14], -50, 50, fill=o[1], width=1)
    return s


def draw_vibration():
    s = icon()
    t = ramp("teal")
    s.round_rect(4, 1, 11, 14, 1, t[3])
    s.rect(5, 3, 10, 11, GLASS[1])
    s.px(7, 12, WHITE)
    s.px(8, 12, WHITE)
    for x in (1, 14):
        for y in (4, 8):
            s.vline(x, y, y + 2, t[1])
    return s.outline()


def draw_close():
    s = icon()
    r = ramp("red")
    s.ellipse(0, 0, 15, 15, r[2])
    s.ellipse(1, 1, 13, 12, r[1])
    for i in range(7):
        s.rect(4 + i, 4 + i, 5 + i, 5 + i, WHITE)
        s.rect(10 - i, 4 + i, 11 - i, 5 + i, WHITE)
    return s.outline()


def draw_check():
    s = icon()
    g = ramp("green")
    s.ellipse(0, 0, 15, 15, g[2])
    s.ellipse(1, 1, 13, 12, g[1])
    for i in range(3):
        s.rect(3 + i, 7 + i, 4 + i, 8 + i, WHITE)
    for i in range(6):
        s.rect(6 + i, 9 - i, 7 + i, 10 - i, WHITE)
    return s.outline()


def draw_lock():
    s = icon()
    s.rect(4, 2, 11, 9, ramp("grey")[2])
    s.rect(6, 4, 9, 9, (0, 0, 0, 0))
    s.round_rect(2, 7, 13, 14, 1, ramp("gold")[2])
    s.hline(3, 12, 7, ramp("gold")[1])
    s.rect(7, 9, 8, 12, ramp("gold")[3])
    return s.outline()


def star_points(cx, cy, r_out, r_in, n=5, rot=-math.pi / 2):
    pts = []
    for i in range(n * 2):
        r = r_out if i % 2 == 0 else r_in
        a = rot + i * math.pi / n
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def draw_star(filled=True):
    s = icon()
    y = ramp("yellow") if filled else ramp("grey")
    s.poly(star_points(7.5, 8, 7.5, 3.2), y[2])
    s.poly(star_points(7.5, 7.5, 5, 2), y[1])
    if filled:
        s.px(6, 5, y[0])
    return s.outline()


def draw_trophy():
    s = icon()
    g = ramp("gold")
    s.rect(3, 1, 12, 2, g[1])
    s.poly([(3, 2), (12, 2), (11, 7), (8, 9), (7, 9), (4, 7)], g[2])
    s.rect(5, 3, 6, 6, g[0])
    s.frame(0, 2, 3, 6, g[2])
    s.frame(12, 2, 15, 6, g[2])
    s.rect(7, 9, 8, 11, g[3])
    s.rect(4, 12, 11, 14, ramp("brown")[2])
    s.hline(4, 11, 12, ramp("brown")[1])
    return s.outline()


def draw_clock():
    s = icon()
    s.ellipse(0, 0, 15, 15, ramp("blue")[2])
    s.ellipse(2, 2, 13, 13, WHITE)
    s.vline(7, 4, 8, OUTLINE)
    s.hline(8, 10, 8, OUTLINE)
    for (x, y) in ((7, 2), (13, 7), (7, 13), (2, 7)):
        s.px(x, y, ramp("blue")[3])
    return s.outline()


def draw_video():
    s = icon()
    p = ramp("pink")
    s.round_rect(0, 3, 15, 12, 2, p[2])
    s.hline(1, 14, 3, p[1])
    s.pattern(6, 4, ["#...", "##..", "###.", "####", "###.", "##..", "#..."], {"#": WHITE})
    return s.outline()


def draw_plus():
    s = icon()
    g = ramp("green")
    s.ellipse(0, 0, 15, 15, g[2])
    s.ellipse(1, 1, 13, 12, g[1])
    s.rect(3, 7, 12, 8, WHITE)
    s.rect(7, 3, 8, 12, WHITE)
    return s.outline()


def draw_upgrade():
    s = icon()
    g = ramp("green")
    s.poly([(7.5, 0), (15, 8), (11, 8), (11, 15), (4, 15), (4, 8), (0, 8)], g[2])
    s.poly([(7.5, 1), (13, 7), (10, 7), (10, 9), (5, 9), (5, 7), (2, 7)], g[1])
    return s.outline()


def draw_hammer():
    s = icon()
    s.line(3, 13, 10, 6, ramp("brown")[2])
    s.line(4, 13, 11, 6, ramp("brown")[1])
    s.poly([(7, 3), (10, 0), (15, 5), (12, 8)], ramp("grey")[2])
    s.line(8, 3, 11, 0, ramp("grey")[0])
    return s.outline()


def draw_booster_bills():
    """Utility bills booster: a bill with a big x3 stamp (payouts tripled for a while)."""
    s = icon(24)
    g = ramp("green")
    s.rect(3, 2, 17, 21, WHITE)
    s.poly([(13, 2), (17, 2), (17, 6)], ramp("grey")[1])
    for y in range(5, 14, 3):
        s.hline(5, 14, y, ramp("grey")[1])
    s.round_rect(9, 12, 22, 22, 3, g[2])
    s.hline(10, 21, 12, g[1])
    s.text(11, 14, "x3", WHITE)
    return s.outline()


def draw_booster_manager():
    """Manager booster: a hand tapping by itself (estates tap themselves)."""
    s = icon(24)
    hand(s, 3, 3)
    o = ramp("orange")[1]
    s.line(2, 1, 3, 2, o)
    s.line(14, 1, 13, 2, o)
    s.hline(0, 1, 5, o)
    s.hline(15, 16, 5, o)
    return s.outline()


def draw_booster_tv():
    """TV advert booster: a television with a coin on screen (a lump sum paid at once)."""
    s = icon(24)
    p = ramp("purple")
    s.line(8, 1, 11, 4, ramp("grey")[3])
    s.line(16, 1, 13, 4, ramp("grey")[3])
    s.round_rect(1, 4, 22, 20, 3, p[2])
    s.hline(2, 21, 4, p[1])
    s.rect(4, 7, 16, 17, GLASS[1])
    s.hline(4, 16, 7, GLASS[0])
    coin(s, 10, 12, 4)
    s.rect(18, 8, 20, 9, ramp("gold")[1])
    s.rect(18, 12, 20, 13, ramp("red")[1])
    s.rect(6, 21, 8, 22, p[3])
    s.rect(15, 21, 17, 22, p[3])
    return s.outline()


def draw_booster_reload():
    """Reload-all: two circling arrows around a play mark (watch a video, all boosters ready)."""
    s = icon(24)
    t = ramp("teal")
    s.draw.arc([2, 2, 21, 21], 200, 340, fill=t[2], width=4)
    s.draw.arc([2, 2, 21, 21], 20, 160, fill=t[2], width=4)
    s.poly([(16, 1), (23, 7), (15, 9)], t[2])
    s.poly([(7, 22), (0, 16), (8, 14)], t[2])
    s.poly([(9, 7), (9, 16), (16, 11.5)], ramp("pink")[2])
    return s.outline()


HAND = [
    ".....ww.........",
    "....wwws........",
    "....wwws........",
    "....wwws........",
    "....wwwswws.....",
    "....wwwswwswws..",
    "ww..wwwswwswwws.",
    "wws.wwwwwwwwwws.",
    "wwwswwwwwwwwwws.",
    ".wwwwwwwwwwwwws.",
    "..wwwwwwwwwwwws.",
    "..wwwwwwwwwwws..",
    "...wwwwwwwwwws..",
    "...wwwwwwwwws...",
    "....bbbbbbbbb...",
    "....bbbbbbbbb...",
    "....ccccccccc...",
]


def hand(s, x, y):
    """A pointing hand (index finger up) with its fingertip at x + 5, y."""
    s.pattern(x, y, HAND, {"w": (255, 228, 196, 255), "s": (232, 184, 146, 255),
                           "b": ramp("blue")[1], "c": ramp("blue")[3]})


def draw_badge(text, colour):
    s = icon(24)
    c = ramp(colour)
    s.poly(star_points(11.5, 11.5, 11.5, 9, n=12, rot=0), c[2])
    s.ellipse(3, 3, 20, 20, c[1])
    s.ellipse(4, 4, 19, 17, c[0])
    s.text(6, 8, text, c[3])
    s.text(5, 8, text, ramp("red")[2] if colour != "red" else WHITE)
    return s.outline()


def draw_coin_frame(i, n):
    s = icon()
    squash = abs(math.cos(math.pi * i / n))
    coin(s, 7, 7, 6, max(0.15, squash))
    return s.outline()


MENU = [
    ("shop", draw_shop, "estate shop"), ("managers", draw_managers, "manager shop"),
    ("boosters", draw_boosters, "booster list"), ("settings", draw_settings, "settings"),
    ("move", draw_move, "move mode toggle"), ("music", draw_music, "music setting"),
    ("fx", draw_fx, "sound effects setting"), ("vibration", draw_vibration, "vibration setting"),
    ("close", draw_close, "close a panel or dialog"), ("check", draw_check, "toggle mark: on"),
    ("lock", draw_lock, "locked row"), ("star", lambda: draw_star(True), "rating star"),
    ("star-empty", lambda: draw_star(False), "rating star, not yet given"),
    ("trophy", draw_trophy, "achievement"), ("clock", draw_clock, "waiting / reload time"),
    ("video", draw_video, "watch a video advert"), ("plus", draw_plus, "add / build"),
    ("upgrade", draw_upgrade, "upgrade arrow"), ("hammer", draw_hammer, "build / accelerate"),
    ("coin", draw_coin, "coin"), ("gem", draw_gem, "gem"),
]


def generate(out):
    for key, fn, meaning in MENU:
        out.picture(f"icons/{key}.png", fn().scaled(K), f"icon: {meaning}")
    out.picture("icons/coin-pile.png", draw_coin_big().scaled(K),
                "pile of coins for the reward dialog")
    for key, fn, meaning in (
            ("utilitiesbills", draw_booster_bills, "booster UtilitiesBills: payouts x3"),
            ("manager", draw_booster_manager, "booster Manager: estates tap themselves"),
            ("tvadvertisement", draw_booster_tv, "booster TVAdvertisement: a lump sum of coins"),
            ("reloadall", draw_booster_reload, "ReloadAll: every booster ready after a video")):
        out.picture(f"icons/booster-{key}.png", fn().scaled(K), meaning)
    out.picture("icons/badge-x3.png", draw_badge("x3", "yellow").scaled(K),
                "three-fold profit period badge")
    out.picture("icons/badge-x5.png", draw_badge("x5", "pink").scaled(K),
                "five-fold profit period badge")
    n = 8
    for i in range(n):
        out.picture(f"icons/coin-spin/{i:02d}.png", draw_coin_frame(i, n).scaled(K),
                    f"spinning coin, frame {i} of {n} (frame animation folder)", frame=i)
