"""Promo adverts: full-screen cards (180 x 320 scaled x4 to 720 x 1280) and a banner, shown by
the desktop advert service for the game's own products."""
import math
import random

from PIL import Image

from . import estates
from . import font as fonts
from .canvas import Sprite
from .icons import coin, star_points
from .palette import GLASS, OUTLINE, WHITE, mix, ramp, with_alpha

W, H, K = 180, 320, 4


def big_text(s, cx, y, text, colour, k, shade=None):
    """Text drawn in the 5x7 font, outlined, magnified k times and centred on cx."""
    w = fonts.text_width(fonts.LARGE, text)
    t = Sprite(w + 4, 11)
    if shade:
        t.text(2, 3, text, shade)
    t.text(2, 2, text, colour)
    t.outline()
    img = t.img.resize((t.w * k, t.h * k), Image.NEAREST)
    s.paste(img, cx - img.width // 2, y)


def gradient(s, top, bottom):
    for y in range(s.h):
        s.hline(0, s.w - 1, y, mix(top, bottom, y / (s.h - 1)))


def rays(s, cx, cy, colour, n=16):
    # Drawn on a layer and composited: drawing a translucent colour straight onto the card
    # would replace its pixels and make the card see-through.
    layer = Sprite(s.w, s.h)
    for i in range(n):
        a0 = i * 2 * math.pi / n
        a1 = a0 + math.pi / n
        layer.poly([(cx, cy), (cx + 400 * math.cos(a0), cy + 400 * math.sin(a0)),
                    (cx + 400 * math.cos(a1), cy + 400 * math.sin(a1))], colour)
    s.paste(layer, 0, 0)


def shade_band(s, y0, y1, colour):
    layer = Sprite(s.w, s.h)
    layer.rect(0, y0, s.w - 1, y1, colour)
    s.paste(layer, 0, 0)


def play_button(s, cx, y, colour):
    c = ramp(colour)
    s.round_rect(cx - 46, y, cx + 46, y + 22, 5, OUTLINE)
    s.round_rect(cx - 45, y + 1, cx + 45, y + 21, 4, c[3])
    s.round_rect(cx - 45, y + 1, cx + 45, y + 17, 4, c[2])
    s.round_rect(cx - 43, y + 3, cx + 43, y + 9, 3, c[1])
    big_text(s, cx, y + 4, "PLAY NOW", WHITE, 2)


def rain_coins(s, seed, count, area):
    rng = random.Random(seed)
    x0, y0, x1, y1 = area
    for _ in range(count):
        c = Sprite(16, 16)
        coin(c, 7, 7, 4 + rng.randrange(3), rng.choice([1.0, 0.6, 0.3]))
        c.outline()
        s.paste(c, rng.randrange(x0, x1), rng.randrange(y0, y1))


def draw_deluxe():
    s = Sprite(W, H)
    gradient(s, ramp("purple")[3], ramp("pink")[1])
    rays(s, W // 2, 150, with_alpha(WHITE, 28))
    big_text(s, W // 2, 22, "ESTATE", ramp("gold")[1], 4, ramp("gold")[3])
    big_text(s, W // 2, 66, "BLOCK", ramp("gold")[1], 4, ramp("gold")[3])
    # the ribbon with DELUXE
    r = ramp("red")
    s.rect(20, 112, 159, 134, r[2])
    s.rect(20, 112, 159, 114, r[1])
    s.rect(20, 132, 159, 134, r[3])
    s.poly([(8, 116), (20, 116), (20, 138), (8, 138), (14, 127)], r[3])
    s.poly([(171, 116), (159, 116), (159, 138), (171, 138), (165, 127)], r[3])
    big_text(s, W // 2, 113, "DELUXE", WHITE, 3)
    # golden flagship estates on a hill
    s.ellipse(-40, 250, 220, 380, ramp("green")[2])
    s.ellipse(-30, 256, 210, 380, ramp("green")[1])
    picks = [(9, 3, 18), (10, 3, 64), (7, 3, 110)]
    for idx, step, x in picks:
        e = estates.draw_estate(idx, step)
        s.paste(e.img.resize((e.w * 1, e.h * 1)), x, 214)
    gold = ramp("gold")
    golden = estates.draw_estate(11, 3).recolour({GLASS[0]: gold[0], GLASS[1]: gold[1],
                                                  GLASS[2]: gold[2]})
    tower = golden.img.resize((100, 100), Image.NEAREST)
    s.paste(tower, 40, 150)
    rain_coins(s, 5, 9, (2, 140, 36, 250))
    rain_coins(s, 6, 9, (140, 140, 166, 250))
    for (x, y) in ((20, 150), (150, 160), (30, 200), (160, 220)):
        s.poly(star_points(x, y, 5, 2), ramp("yellow")[0])
    shade_band(s, 284, H - 1, with_alpha(OUTLINE, 120))
    play_button(s, W // 2, 290, "green")
    return s


def draw_city():
    s = Sprite(W, H)
    gradient(s, ramp("teal")[3], ramp("sky")[0])
    rays(s, W // 2, 330, with_alpha(WHITE, 30), 20)
    big_text(s, W // 2, 20, "ESTATE", WHITE, 4, ramp("navy")[2])
    big_text(s, W // 2, 62, "BLOCK", WHITE, 4, ramp("navy")[2])
    big_text(s, W // 2, 104, "CITY", ramp("yellow")[1], 5, ramp("orange")[3])
    big_text(s, W // 2, 152, "BUILD A WHOLE", WHITE, 1)
    big_text(s, W // 2, 164, "TOWN OF SHOPS!", WHITE, 1)
    # a street of many estates
    s.rect(0, 262, W - 1, 283, (92, 96, 122, 255))
    for x in range(0, W, 20):
        s.rect(x + 4, 272, x + 13, 273, ramp("yellow")[1])
    x = -6
    for i, idx in enumerate([0, 2, 6, 10, 3, 7, 12, 1, 8]):
        e = estates.draw_estate(idx, 1 + (i % 3))
        s.paste(e, x, 262 - 48 + (2 if i % 2 else 0) - (i % 3) * 0)
        x += 22 if i % 2 == 0 else 18
        if x > W:
            break
    rain_coins(s, 9, 10, (8, 180, 168, 210))
    shade_band(s, 284, H - 1, with_alpha(OUTLINE, 120))
    play_button(s, W // 2, 290, "orange")
    return s


def draw_banner():
    s = Sprite(180, 28)
    gradient(s, ramp("purple")[2], ramp("pink")[2])
    rays(s, 20, 14, with_alpha(WHITE, 30), 12)
    e = estates.draw_estate(9, 3)
    s.paste(e.img.resize((26, 26), Image.NEAREST), 4, 1)
    big_text(s, 88, 3, "ESTATE BLOCK", ramp("gold")[1], 1, ramp("gold")[3])
    big_text(s, 88, 15, "DELUXE", WHITE, 1)
    s.round_rect(140, 6, 175, 21, 3, OUTLINE)
    s.round_rect(141, 7, 174, 20, 2, ramp("green")[2])
    s.text(145, 10, "PLAY", WHITE)
    return s


def generate(out):
    out.picture("ads/promo-deluxe.png", draw_deluxe().scaled(K),
                "promo advert card: Estate Block Deluxe (full screen, portrait)")
    out.picture("ads/promo-city.png", draw_city().scaled(K),
                "promo advert card: Estate Block City (full screen, portrait)")
    out.picture("ads/banner-promo.png", draw_banner().scaled(K),
                "house banner advert for the bottom of the screen")
