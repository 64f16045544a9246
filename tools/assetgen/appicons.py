"""The application's own icons, outside the game's pictures: the desktop menu's icon at 128,
256 and 512 px, and the web app's (192 px, a maskable 512 px, the 180 px touch icon).

Written to assets/icons/ (not assets/pictures/, so they stay out of the picture manifest).
The emblem, a three-storey block and a coin, is drawn once at 48 x 48 art pixels; the plain
icon puts it on a rounded sky tile of 64 x 64 art pixels and is scaled by whole factors. The
maskable icon fills its whole square with the sky and keeps the emblem inside the circle of
40 % radius that every mask shape leaves visible, which generate() checks after drawing.
"""
import os
import shutil

from PIL import Image, ImageDraw

from .canvas import Sprite
from .icons import coin
from .palette import GLASS, LIGHT_ON, OUTLINE, WHITE, mix, ramp

ART = 64                    # the plain icon's art size
EMBLEM = 48                 # the emblem's art size
SKY_TOP = (92, 168, 240, 255)
SKY_BOTTOM = (206, 238, 255, 255)
SAFE_RADIUS = 0.40          # share of a maskable icon's side that any mask keeps, from the centre

# storey colours, bottom first, as the game's three floor designs
STOREYS = [("red", "sand"), ("teal", "mint"), ("stone", "sky")]


def sky(s, x0, y0, x1, y1):
    """Banded sky gradient, lighter towards the bottom, dithered between bands."""
    bands = 6
    h = y1 - y0 + 1
    for b in range(bands):
        c = mix(SKY_TOP, SKY_BOTTOM, b / (bands - 1))
        s.rect(x0, y0 + b * h // bands, x1, y0 + (b + 1) * h // bands - 1, c)
    for b in range(1, bands):
        c = mix(SKY_TOP, SKY_BOTTOM, b / (bands - 1))
        y = y0 + b * h // bands
        s.dither(x0, y - 2, x1, y - 1, c, 6)


def storey(s, x0, y0, w, h, facade, inner, lit):
    f, r = ramp(facade), ramp(inner)
    s.bevel(x0, y0, x0 + w - 1, y0 + h - 1, f)
    # three bays of windows, one lit
    bay = (w - 4) // 3
    for i in range(3):
        bx = x0 + 2 + i * bay
        s.rect(bx + 1, y0 + 2, bx + bay - 2, y0 + h - 3, r[2])
        s.rect(bx + 1, y0 + 2, bx + bay - 2, y0 + 3, GLASS[1])
        s.rect(bx + 1, y0 + 4, bx + bay - 2, y0 + h - 3, LIGHT_ON if i == lit else GLASS[2])
        s.px(bx + 1, y0 + 2, GLASS[0])
    s.hline(x0, x0 + w - 1, y0 + h - 1, f[3])


def draw_emblem():
    """Three storeys under a flat roof with a flag, and a big coin in front at the bottom right."""
    s = Sprite(EMBLEM, EMBLEM)
    x0, w, h = 6, 30, 11
    base = EMBLEM - 4
    for i, (facade, inner) in enumerate(STOREYS):
        storey(s, x0, base - (i + 1) * h, w, h, facade, inner, lit=(i + 1) % 3)
    top = base - len(STOREYS) * h
    roof = ramp("navy")
    s.rect(x0 - 2, top - 3, x0 + w + 1, top - 1, roof[2])
    s.hline(x0 - 2, x0 + w + 1, top - 3, roof[1])
    # a door in the ground storey
    s.rect(x0 + w // 2 - 2, base - 6, x0 + w // 2 + 1, base - 1, ramp("brown")[2])
    s.px(x0 + w // 2 + 1, base - 3, ramp("gold")[1])
    # flag pole and pennant
    s.vline(x0 + 4, top - 10, top - 4, OUTLINE)
    s.poly([(x0 + 5, top - 10), (x0 + 10, top - 8), (x0 + 5, top - 6)], ramp("red")[1])
    # pavement line the block stands on
    s.rect(x0 - 4, base, x0 + w + 3, base + 1, ramp("grey")[2])
    s.outline()
    c = Sprite(EMBLEM, EMBLEM)
    coin(c, 36, 33, 9)
    s.paste(c.outline(), 0, 0)
    return s


def draw_tile():
    """The plain icon: the emblem on a rounded sky tile with a strip of grass."""
    s = Sprite(ART, ART)
    mask = Sprite(ART, ART)
    mask.round_rect(1, 1, ART - 2, ART - 2, 12, WHITE)
    sky(s, 1, 1, ART - 2, ART - 2)
    g = ramp("green")
    s.rect(1, ART - 12, ART - 2, ART - 2, g[2])
    s.hline(1, ART - 2, ART - 12, g[1])
    for x in (8, 20, 44, 56):                       # two small clouds
        s.rect(x - 3, 12 + x % 7, x + 3, 13 + x % 7, mix(SKY_BOTTOM, WHITE, 0.6))
    cut = Image.new("RGBA", (ART, ART), (0, 0, 0, 0))
    cut.paste(s.img, (0, 0), mask.img.getchannel("A"))
    s.img = cut
    s.paste(draw_emblem(), (ART - EMBLEM) // 2, ART - EMBLEM - 6)
    return s.outline()


def full_bleed(size, emblem_px):
    """A square filled to the edges with the sky, the emblem centred at emblem_px pixels."""
    art = 32
    s = Sprite(art, art)
    sky(s, 0, 0, art - 1, art - 1)
    img = s.img.resize((size, size), Image.NEAREST)
    k = emblem_px // EMBLEM
    emb = draw_emblem().scaled(k)
    off = (size - emb.width) // 2
    # grass from just under the pavement line the emblem stands on
    g = ramp("green")
    grass = off + (EMBLEM - 3) * k
    ImageDraw.Draw(img).rectangle([0, grass, size - 1, size - 1], fill=g[2])
    ImageDraw.Draw(img).rectangle([0, grass, size - 1, grass + k - 1], fill=g[1])
    img.alpha_composite(emb, (off, off))
    return img, emb, off


def check_safe_zone(emb, off, size):
    """Every drawn pixel of the emblem lies inside the maskable icon's safe circle."""
    r2 = (SAFE_RADIUS * size) ** 2
    centre = size / 2
    alpha = emb.getchannel("A")
    for y in range(emb.height):
        for x in range(emb.width):
            if alpha.getpixel((x, y)):
                dx, dy = off + x + 0.5 - centre, off + y + 0.5 - centre
                if dx * dx + dy * dy > r2:
                    raise SystemExit(f"maskable icon: pixel {off + x},{off + y} lies outside "
                                     f"the safe circle of {SAFE_RADIUS:.0%} radius")


def save(path, img):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    img.save(path, "PNG", optimize=True)


def generate(root):
    """Writes root/icons/ afresh."""
    folder = os.path.join(root, "icons")
    shutil.rmtree(folder, ignore_errors=True)
    tile = draw_tile()
    for px in (128, 192, 256, 512):
        save(os.path.join(folder, f"estateblock-{px}.png"), tile.scaled(px // ART))
    maskable, emb, off = full_bleed(512, 288)
    check_safe_zone(emb, off, 512)
    save(os.path.join(folder, "estateblock-maskable-512.png"), maskable)
    # The touch icon is opaque and square; the device rounds its corners itself.
    touch, _, _ = full_bleed(180, 144)
    save(os.path.join(folder, "apple-touch-icon-180.png"), touch.convert("RGB"))
