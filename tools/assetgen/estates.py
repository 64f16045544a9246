"""Estate pictures: every type in three growth steps, and the construction site.

Each estate is drawn on a 50 x 50 canvas standing on its ground line and scaled x3 to 150 x 150.
Step 1 is a one-storey shop, step 2 adds a storey and a bigger sign, step 3 is the flagship:
taller, gold trim, a rooftop feature and decorations.
"""
import random

from .canvas import Sprite
from .glyphs import ESTATE_GLYPHS
from . import font as fonts
from . import landmarks
from .palette import GLASS, LIGHT_ON, OUTLINE, SHADOW, WHITE, ramp

N = 50
SCALE = 3
BASE = 46          # ground line (last row of the building)

# key, display name, wall, trim, sign text, front style, window goods, roof style
TYPES = [
    ("newsstand", "News stand", "blue", "red", "NEWS", "kiosk", "papers", "peak"),
    ("flowers", "Flower shop", "pink", "green", "FLORA", "shop", "flowers", "flat"),
    ("cafe", "Cafe", "sand", "brown", "CAFE", "shop", "cups", "flat"),
    ("bakery", "Bakery", "orange", "brown", "BREAD", "shop", "bread", "peak"),
    ("bookshop", "Bookshop", "green", "navy", "BOOKS", "shop", "books", "flat"),
    ("pharmacy", "Pharmacy", "mint", "green", "MEDS", "shop", "bottles", "flat"),
    ("pizzeria", "Pizzeria", "yellow", "red", "PIZZA", "shop", "pizza", "flat"),
    ("cinema", "Cinema", "purple", "gold", "CINEMA", "marquee", "posters", "flat"),
    ("gym", "Gym", "grey", "orange", "GYM", "shop", "weights", "flat"),
    ("bank", "Bank", "stone", "gold", "BANK", "columns", "gold", "peak"),
    ("hotel", "Hotel", "teal", "red", "HOTEL", "double", "beds", "flat"),
    ("tower", "Office tower", "sky", "navy", "TOWER", "glass", "desks", "flat"),
    ("toys", "Toy shop", "red", "yellow", "TOYS", "shop", "toys", "peak"),
    ("arcade", "Arcade", "navy", "pink", "GAMES", "marquee", "screens", "flat"),
    # the late game: every wall colour once more, with a trim and front its first user lacks
    ("jeweller", "Jeweller", "navy", "teal", "JEWEL", "shop", "gems", "flat"),
    ("gallery", "Art Gallery", "stone", "purple", "ART", "double", "paintings", "flat"),
    ("theatre", "Theatre", "red", "gold", "STAGE", "marquee", "masks", "flat"),
    ("spa", "Spa", "mint", "purple", "SPA", "kiosk", "towels", "peak"),
    ("restaurant", "Restaurant", "brown", "red", "DINE", "shop", "plates", "flat"),
    ("showroom", "Car Showroom", "grey", "blue", "CARS", "double", "cars", "flat"),
    ("store", "Department Store", "orange", "teal", "STORE", "double", "clothes", "flat"),
    ("museum", "Museum", "sand", "navy", "MUSEUM", "columns", "relics", "peak"),
    ("concert", "Concert Hall", "teal", "gold", "MUSIC", "marquee", "instruments", "flat"),
    ("studio", "TV Studio", "blue", "yellow", "TV", "double", "cameras", "flat"),
    ("aquarium", "Aquarium", "sky", "blue", "FISH", "shop", "fish", "flat"),
    ("observatory", "Observatory", "purple", "yellow", "STARS", "double", "telescopes", "flat"),
    ("exchange", "Stock Exchange", "green", "gold", "STOCK", "columns", "charts", "flat"),
    ("lounge", "Sky Lounge", "pink", "purple", "SKY", "glass", "cocktails", "flat"),
    ("ballroom", "Ballroom", "yellow", "purple", "DANCE", "marquee", "gowns", "flat"),
    ("penthouse", "Penthouse", "gold", "navy", "LUXE", "glass", "luxe", "flat"),
    # the long game: each one wears its trade on the roof (landmarks.py), as colours are taken
    ("casino", "Casino", "gold", "red", "CASINO", "marquee", "chips", "flat"),
    ("bowling", "Bowling Alley", "pink", "teal", "BOWL", "double", "pins", "flat"),
    ("icerink", "Ice Rink", "sky", "blue", "SKATE", "shop", "skates", "vault"),
    ("planetarium", "Planetarium", "navy", "purple", "COSMOS", "double", "planets", "bigdome"),
    ("opera", "Opera House", "stone", "red", "OPERA", "columns", "costumes", "cupola"),
    ("yacht", "Yacht Club", "grey", "navy", "YACHT", "double", "sails", "flat"),
    ("golf", "Golf Club", "green", "yellow", "GOLF", "shop", "clubs", "flat"),
    ("filmstudio", "Film Studio", "brown", "yellow", "FILM", "garage", "reels", "sawtooth"),
    ("radio", "Radio Tower", "orange", "navy", "RADIO", "shop", "radios", "flat"),
    ("science", "Science Centre", "teal", "orange", "EUREKA", "double", "flasks", "flat"),
    ("skygarden", "Sky Garden", "mint", "green", "GARDEN", "glass", "plants", "flat"),
    ("grandhotel", "Grand Hotel", "sand", "red", "GRAND", "double", "luggage", "mansard"),
    ("crown", "Crown Tower", "purple", "gold", "CROWN", "glass", "crowns", "flat"),
    ("royalarcade", "Royal Arcade", "red", "gold", "ROYAL", "arches", "bags", "glasspeak"),
    ("harbour", "Harbour Mall", "blue", "red", "MALL", "double", "seaside", "flat"),
    ("diamond", "Diamond Exchange", "grey", "sky", "CARAT", "glass", "diamonds", "flat"),
]

GOODS = {
    "papers": ["grey", "red", "blue"], "flowers": ["pink", "yellow", "red"],
    "cups": ["brown", "sand", "grey"], "bread": ["orange", "sand", "brown"],
    "books": ["red", "blue", "yellow"], "bottles": ["green", "teal", "red"],
    "pizza": ["red", "yellow", "orange"], "posters": ["red", "yellow", "blue"],
    "weights": ["grey", "navy", "orange"], "gold": ["gold", "yellow", "gold"],
    "beds": ["red", "sand", "grey"], "desks": ["brown", "grey", "blue"],
    "toys": ["red", "blue", "yellow"], "screens": ["pink", "teal", "yellow"],
    "gems": ["teal", "pink", "gold"], "paintings": ["orange", "teal", "purple"],
    "masks": ["gold", "red", "sand"], "towels": ["teal", "pink", "mint"],
    "plates": ["grey", "red", "green"], "cars": ["red", "blue", "yellow"],
    "clothes": ["pink", "blue", "purple"], "relics": ["gold", "stone", "brown"],
    "instruments": ["gold", "brown", "red"], "cameras": ["grey", "navy", "red"],
    "fish": ["orange", "yellow", "teal"], "telescopes": ["navy", "grey", "yellow"],
    "charts": ["green", "red", "grey"], "cocktails": ["pink", "purple", "sky"],
    "gowns": ["pink", "purple", "gold"], "luxe": ["gold", "purple", "teal"],
    "chips": ["red", "navy", "gold"], "pins": ["grey", "red", "purple"],
    "skates": ["sky", "grey", "blue"], "planets": ["orange", "sky", "purple"],
    "costumes": ["red", "gold", "purple"], "sails": ["sky", "red", "navy"],
    "clubs": ["grey", "green", "sand"], "reels": ["grey", "navy", "yellow"],
    "radios": ["orange", "brown", "grey"], "flasks": ["green", "purple", "sky"],
    "plants": ["green", "mint", "pink"], "luggage": ["brown", "red", "gold"],
    "crowns": ["gold", "purple", "red"], "bags": ["red", "gold", "purple"],
    "seaside": ["sky", "red", "yellow"], "diamonds": ["sky", "grey", "teal"],
}

# (width, ground storey height, upper storeys, upper storey height, sign height)
STEPS = {1: (28, 15, 0, 9, 9), 2: (36, 15, 1, 9, 9), 3: (44, 14, 2, 8, 9)}


def window(s, x0, y0, x1, y1, goods, rng, lit=False):
    """A shop window with glass, a glint and a row of goods on a shelf."""
    s.rect(x0, y0, x1, y1, GLASS[1] if not lit else LIGHT_ON)
    s.rect(x0, y0, x1, y0, GLASS[0])
    for i in range(x0 + 1, min(x1, x0 + 3)):
        s.px(i, y0 + 1 + (i - x0), GLASS[0])
    shelf = y1 - 2
    if y1 - y0 >= 5:
        s.hline(x0, x1, shelf + 1, GLASS[2])
        colours = [ramp(g) for g in GOODS[goods]]
        x = x0 + 1
        while x <= x1 - 1:
            c = colours[rng.randrange(len(colours))]
            h = 1 + rng.randrange(2)
            s.rect(x, shelf - h + 1, x, shelf, c[1])
            x += 2


def upper_window(s, x0, y0, w, h, lit):
    s.rect(x0, y0, x0 + w - 1, y0 + h - 1, LIGHT_ON if lit else GLASS[1])
    s.hline(x0, x0 + w - 1, y0, GLASS[0] if not lit else WHITE)
    s.px(x0 + w - 1, y0 + h - 1, GLASS[2])
    s.hline(x0 - 1, x0 + w, y0 + h, WHITE)          # sill


def awning(s, x0, x1, y, trim, striped=True, depth=4, checker=False):
    t = ramp(trim)
    if checker:
        for x in range(x0, x1 + 1):
            for yy in range(y, y + depth - 1):
                c = t[1] if ((x - x0) // 2 + (yy - y) // 2) % 2 == 0 else WHITE
                s.px(x, yy, c)
            if (x - x0) % 3 != 2:
                s.px(x, y + depth - 1, t[2])
        s.hline(x0, x1, y, t[2])
        return
    for x in range(x0, x1 + 1):
        stripe = ((x - x0) // 2) % 2 == 0
        c = t[1] if (stripe or not striped) else WHITE
        s.vline(x, y, y + depth - 2, c)
        if (x - x0) % 3 != 2:               # scalloped edge
            s.px(x, y + depth - 1, c if stripe or not striped else WHITE)
    s.hline(x0, x1, y, t[0] if not striped else t[2])


def sign(s, x0, x1, y0, h, text, trim, fancy, key=None):
    t = ramp("gold") if fancy else ramp(trim)
    s.rect(x0, y0, x1, y0 + h - 1, t[3])
    s.rect(x0 + 1, y0 + 1, x1 - 1, y0 + h - 2, WHITE if not fancy else ramp(trim)[3])
    if text == "+":
        cx, cy = (x0 + x1) // 2, y0 + h // 2
        g = ramp("green")[2]
        s.rect(cx - 2, cy - 1, cx + 2, cy + 1, g)
        s.rect(cx - 1, cy - 2, cx + 1, cy + 2, g)
        return
    colour = ramp(trim)[3] if not fancy else ramp("gold")[1]
    if key and fancy:
        rows = ESTATE_GLYPHS[key][0][:7]
        gw = max(len(r) for r in rows)
        tw = fonts.text_width(fonts.SMALL, text)
        gx = (x0 + x1 + 1) // 2 - (gw + 2 + tw) // 2
        s.rect(gx - 1, y0 + 1, gx + gw, y0 + h - 2, WHITE)
        sign_glyph(s, gx, y0 + 1 + (h - 2 - len(rows)) // 2, key)
        s.text(gx + gw + 2, y0 + (h - 5 + 1) // 2, text, colour, fonts.SMALL)
        return
    w = fonts.text_width(fonts.SMALL, text)
    if w > x1 - x0 - 1:
        text = text[:4]
        w = fonts.text_width(fonts.SMALL, text)
    s.text((x0 + x1 + 1) // 2 - w // 2, y0 + (h - 5 + 1) // 2, text, colour, fonts.SMALL)


def door(s, x0, y1, h, trim):
    t = ramp(trim)
    s.rect(x0, y1 - h + 1, x0 + 3, y1, t[3])
    s.rect(x0 + 1, y1 - h + 2, x0 + 2, y1 - 1, GLASS[2])
    s.px(x0 + 2, y1 - h // 2, ramp("gold")[1])


def plant(s, x, y):
    s.rect(x, y - 1, x + 2, y, ramp("brown")[2])
    s.rect(x, y - 4, x + 2, y - 2, ramp("green")[2])
    s.px(x + 1, y - 5, ramp("green")[1])
    s.px(x + 1, y - 3, ramp("pink")[1])


def flag(s, x, y, colour):
    s.vline(x, y, y + 6, ramp("grey")[3])
    s.rect(x + 1, y, x + 4, y + 2, ramp(colour)[1])
    s.px(x + 4, y + 2, ramp(colour)[2])


def bulbs(s, x0, x1, y, step=2):
    for x in range(x0, x1 + 1, step):
        s.px(x, y, LIGHT_ON if (x // step) % 2 == 0 else ramp("orange")[1])


def sign_glyph(s, x, y, key):
    """Draws the trade's picture at x, y (at most 7 rows); returns its width."""
    rows, colours = ESTATE_GLYPHS[key]
    rows = rows[:7]
    keys = {"w": WHITE, "k": OUTLINE}
    for letter, name in zip("abcd", colours):
        keys[letter] = ramp(name)[1] if letter == "b" else ramp(name)[2]
    s.pattern(x, y, rows, keys)
    return max(len(r) for r in rows)


def balloon(s, x, y, colour):
    c = ramp(colour)
    s.ellipse(x - 2, y - 3, x + 2, y + 2, c[2])
    s.px(x - 1, y - 2, c[0])
    s.vline(x, y + 3, y + 6, ramp("grey")[2])


def blade_sign(s, x, y, key, colour):
    """A small sign sticking out of the wall, carrying the trade's picture."""
    s.hline(x - 1, x + 1, y, ramp("grey")[3])
    s.rect(x - 5, y + 1, x + 5, y + 9, ramp(colour)[2])
    s.rect(x - 4, y + 2, x + 4, y + 8, WHITE)
    rows = ESTATE_GLYPHS[key][0]
    if key == "pharmacy":
        g = ramp("green")[2]
        s.rect(x - 2, y + 4, x + 2, y + 6, g)
        s.rect(x - 1, y + 3, x + 1, y + 7, g)
    else:
        w = max(len(r) for r in rows)
        sign_glyph(s, x - w // 2, y + 2, key)


def details(s, key, step, x0, x1, top, gy0, trim):
    """What sets each trade apart beyond its colours and sign."""
    if key == "toys" and step >= 2:
        for i, (dx, c) in enumerate(((3, "red"), (7, "blue"), (11, "yellow"))):
            balloon(s, x1 - 14 + dx, max(4, top - 8) + (i % 2) * 2, c)
    if key in ("pharmacy", "cafe", "hotel", "restaurant") and step >= 2:
        blade_sign(s, max(x0, 6), gy0 - 9 if step == 2 else gy0 - 12, key, trim)
    if key == "flowers":
        for y in range(top + 10, gy0, 8):            # flower boxes under the windows
            for x in range(x0 + 2, x1 - 1, 2):
                s.px(x, y, ramp("green")[2])
                if (x // 2) % 2 == 0:
                    s.px(x, y - 1, ramp(("pink", "yellow", "red")[(x // 4) % 3])[1])
        for y in range(gy0 + 2, 46, 2):              # ivy up the left side
            s.px(x0, y, ramp("green")[2])
            s.px(x0 + 1, y - 1, ramp("green")[1])
    if key == "arcade":
        for x in range(x0 + 1, x1, 2):
            s.px(x, gy0 - 1, ramp("pink")[1] if (x // 2) % 2 else ramp("teal")[1])
    if key == "hotel":
        cx = (x0 + x1) // 2
        s.rect(cx - 4, 44, cx + 4, 46, ramp("red")[2])             # red carpet
    if key == "gym" and step >= 2:
        s.rect(x1 - 2, gy0 - 8, x1 + 1, gy0 - 2, ramp("orange")[1])  # banner
        s.vline(x1 - 1, gy0 - 7, gy0 - 3, WHITE)
    if key == "bank":
        cx = (x0 + x1) // 2
        s.ellipse(cx - 2, top - 6, cx + 2, top - 2, WHITE)
        s.ellipse(cx - 1, top - 5, cx + 1, top - 3, ramp("gold")[2])
    if key == "newsstand":
        for i, c in enumerate(("red", "blue", "yellow")):          # magazine rack
            s.rect(x1 + 1, 40 + i * 2, x1 + 3, 41 + i * 2, ramp(c)[1])
        s.vline(x1 + 4, 39, 46, ramp("grey")[3])
    if key == "observatory":
        dome(s, (x0 + x1) // 2, top - 2, 4 + step, 5 if step == 3 else 4 + step)
    if key == "studio" and step >= 2:
        dish(s, x0 + (9 if step == 2 else 12), top - 1)
    if key == "exchange":                            # share prices running over the door
        s.rect(x0 + 1, gy0, x1 - 1, gy0 + 1, ramp("navy")[3])
        for x in range(x0 + 2, x1 - 1, 2):
            s.px(x, gy0 + (x // 2) % 2, ramp("green")[1] if (x // 6) % 3 else ramp("red")[1])
    if key == "museum" and step >= 2:                # exhibition banners
        for bx in (x0 + 1, x1 - 2):
            s.rect(bx, gy0 - 8, bx + 1, gy0 - 3, ramp(trim)[2])
            s.hline(bx, bx + 1, gy0 - 6, ramp("gold")[1])
    if key == "aquarium":                            # bubbles rising in the tank
        wy0 = gy0 + (5 if step < 3 else 6)
        for i, (dx, dy) in enumerate(((3, 3), (5, 1), (4, 5), (9, 2))):
            s.px(x0 + dx + (i % 2), wy0 + dy, WHITE)
    landmarks.detail(s, key, step, x0, x1, top, gy0, trim)


def dome(s, cx, base, rx, ry):
    """The observatory's telescope dome: a half ellipse with its shutter open."""
    g = ramp("grey")
    s.draw.pieslice([cx - rx, base - ry, cx + rx, base + ry], 180, 360, fill=g[1])
    s.draw.pieslice([cx - rx + 1, base - ry + 1, cx - 1, base + ry - 1], 180, 270, fill=g[0])
    s.rect(cx - 1, base - ry + 1, cx + 1, base, ramp("navy")[3])
    s.line(cx, base - 1, cx + 2, base - ry - 1, g[3])             # the telescope
    s.hline(cx - rx, cx + rx, base, g[3])


def dish(s, x, base):
    """A satellite dish on the studio roof."""
    g = ramp("grey")
    s.vline(x, base - 3, base, g[3])
    s.ellipse(x - 3, base - 7, x + 2, base - 3, g[0])
    s.ellipse(x - 2, base - 6, x + 1, base - 4, g[1])
    s.line(x - 1, base - 5, x + 2, base - 8, g[3])
    s.px(x + 2, base - 8, ramp("red")[1])


def draw_estate(index, step):
    key, _, wall, trim, text, front, goods, roof = TYPES[index]
    rng = random.Random(1000 * index + step)
    width, ground, uppers, upper_h, sign_h = STEPS[step]
    fancy = step == 3
    w = ramp(wall)
    s = Sprite(N, N)
    x0 = N // 2 - width // 2
    x1 = x0 + width - 1
    if front == "kiosk" and step == 1:
        x0, x1 = x0 + 3, x1 - 3
    height = ground + uppers * upper_h + sign_h
    top = BASE - height + 1

    # body and base plinth
    s.bevel(x0, top, x1, BASE, w)
    s.rect(x0, BASE - 1, x1, BASE, w[3])
    for y in range(top + 2, BASE - 1, 3):                  # brick/tile texture
        for x in range(x0 + 2 + (y % 2) * 2, x1 - 1, 5):
            s.px(x, y, w[1] if (x + y) % 2 else w[3])

    # ground storey: front
    gy0 = BASE - ground + 1
    if front == "columns":
        s.rect(x0 + 1, gy0, x1 - 1, BASE - 2, w[1])
        for x in range(x0 + 2, x1 - 2, 5):
            s.rect(x, gy0 + 1, x + 2, BASE - 2, WHITE)
            s.vline(x + 2, gy0 + 1, BASE - 2, w[2])
        s.rect(x0, BASE - 2, x1, BASE, w[3])
        door(s, (x0 + x1) // 2 - 1, BASE - 2, 8, "brown")
    elif front == "glass":
        for x in range(x0 + 1, x1):
            for y in range(top + 1, BASE - 1):
                c = GLASS[1] if ((x - x0) // 4 + (y - top) // 3) % 3 else GLASS[0]
                s.px(x, y, c)
        for x in range(x0 + 4, x1, 4):
            s.vline(x, top + 1, BASE - 2, w[3])
        for y in range(top + 4, BASE - 1, 5):
            s.hline(x0 + 1, x1 - 1, y, w[3])
        door(s, (x0 + x1) // 2 - 1, BASE - 1, 7, trim)
    elif front in landmarks.FRONTS:
        landmarks.FRONTS[front](s, x0, x1, gy0, step, goods, trim, w, rng, window, door, BASE)
    else:
        ay = gy0
        striped = front != "double"
        awning(s, x0 - 1, x1 + 1, ay, trim, striped, depth=4 if step < 3 else 5,
               checker=key == "pizzeria")
        wy0 = ay + 5 if step < 3 else ay + 6
        door_x = x1 - 6 if front != "double" else (x0 + x1) // 2 - 1
        if front == "double":
            window(s, x0 + 2, wy0, door_x - 3, BASE - 2, goods, rng)
            window(s, door_x + 5, wy0, x1 - 2, BASE - 2, goods, rng)
        else:
            window(s, x0 + 2, wy0, door_x - 2, BASE - 2, goods, rng)
        door(s, door_x, BASE - 1, BASE - wy0 + 1, trim)
        if front == "marquee":
            bulbs(s, x0 - 1, x1 + 1, ay + 4)

    # upper storeys
    for k in range(uppers):
        y0 = gy0 - (k + 1) * upper_h
        if front != "glass":
            s.hline(x0, x1, y0 + upper_h - 1, w[3])
        n = 3 if step == 2 else 4
        ww = 4 if step == 2 else 5
        gap = (width - n * ww) // (n + 1)
        for i in range(n):
            wx = x0 + gap + i * (ww + gap) + (width - n * ww - (n + 1) * gap) // 2
            if front == "glass":
                continue
            if front == "marquee" and k == 0:
                poster = ramp(GOODS[goods][i % 3])
                s.rect(wx, y0 + 1, wx + ww - 1, y0 + upper_h - 3, poster[2])
                s.rect(wx + 1, y0 + 2, wx + ww - 2, y0 + 3, poster[0])
                s.frame(wx - 1, y0, wx + ww, y0 + upper_h - 2, ramp("gold")[2])
                continue
            upper_window(s, wx, y0 + 2, ww, upper_h - 4, lit=rng.random() < 0.3)
            if key == "hotel":
                s.hline(wx - 1, wx + ww, y0 + upper_h - 2, ramp(trim)[2])
                s.px(wx - 1, y0 + upper_h - 3, ramp(trim)[3])
                s.px(wx + ww, y0 + upper_h - 3, ramp(trim)[3])

    # sign band and cornice
    sy = top + 1
    margin = 2 if step > 1 else 1
    if front == "marquee":
        sign(s, x0 + margin, x1 - margin, sy, sign_h - 1, text, trim, fancy, key)
        bulbs(s, x0 + margin, x1 - margin, sy - 1)
        bulbs(s, x0 + margin, x1 - margin, sy + sign_h - 1)
    elif front != "glass":
        sign(s, x0 + margin, x1 - margin, sy, sign_h - 1, text, trim, fancy, key)
    cornice = ramp("gold") if fancy else ramp(trim)
    s.rect(x0 - 1, top, x1 + 1, top, cornice[2])
    s.hline(x0 - 1, x1 + 1, top - 1, cornice[1])

    # roof
    if roof == "peak":
        h = min(4 + step, top - 3)
        for i in range(h):
            s.hline(x0 - 1 + i * width // (2 * h), x1 + 1 - i * width // (2 * h), top - 2 - i,
                    cornice[2] if i % 2 else cornice[1])
        if key == "bakery":
            s.rect(x1 - 7, top - 2 - h, x1 - 5, top - 3, ramp("brown")[3])
            s.px(x1 - 6, top - 4 - h, ramp("grey")[0])
            s.px(x1 - 5, top - 6 - h, ramp("grey")[1])
    elif roof in landmarks.ROOFS:
        landmarks.ROOFS[roof](s, x0, x1, top, step, w, trim, fancy)
    crowned = step == 3 or key in landmarks.SIGN_ON_CROWN
    if front == "glass" and not crowned:
        s.rect(x0 + 2, top - 3, x1 - 2, top - 2, w[3])
        sign(s, x0 + 2, x1 - 2, top - 11, 9, text, trim, fancy, key)
    elif front == "glass":
        # the flagship tower is too tall for a rooftop sign: it wears it on its crown
        m = 1 if step == 1 else 2
        sign(s, x0 + m, x1 - m, top + 1, 9, text, trim, fancy, key)
        if key not in landmarks.FEATURES:
            cx = (x0 + x1) // 2
            s.vline(cx, top - 7, top - 2, ramp("grey")[3])
            s.hline(cx - 2, cx + 2, top - 4, ramp("grey")[3])
            s.px(cx, top - 8, ramp("red")[1])

    # rooftop: a billboard with the trade's picture on the flagship, clutter on step 2
    if (step == 2 and roof == "flat" and front != "glass" and key not in ("observatory", "studio")
            and key not in landmarks.FEATURES):
        s.rect(x0 + 3, top - 5, x0 + 7, top - 2, ramp("grey")[2])     # water tank
        s.hline(x0 + 3, x0 + 7, top - 5, ramp("grey")[1])
        s.vline(x0 + 4, top - 1, top - 1, ramp("grey")[3])
        s.rect(x1 - 7, top - 3, x1 - 4, top - 2, ramp("grey")[1])     # vent
        s.px(x1 - 6, top - 4, ramp("grey")[3])

    # flagship extras
    if fancy:
        if key not in landmarks.NO_FLAGS:
            flag(s, x0 + 1, top - 8, trim if trim != "gold" else "red")
            flag(s, x1 - 5, top - 8, "blue" if trim != "blue" else "green")
        if front not in ("glass", "columns"):
            plant(s, x0 - 3, BASE)
            plant(s, x1 + 1, BASE)
        bulbs(s, x0, x1, top + sign_h, 3)
        for (sx, sy2) in ((x0 - 3, top + 4), (x1 + 3, top + 10)):
            s.px(sx, sy2, WHITE)
            s.px(sx - 1, sy2, ramp("gold")[1])
            s.px(sx + 1, sy2, ramp("gold")[1])
            s.px(sx, sy2 - 1, ramp("gold")[1])
            s.px(sx, sy2 + 1, ramp("gold")[1])
    elif step == 2 and front not in ("glass", "columns"):
        plant(s, x1 + 1, BASE)

    details(s, key, step, x0, x1, top, gy0, trim)
    s.outline()
    s.shadow_below(BASE + 2, x0 - 4, x1 + 4, SHADOW)
    return s


def draw_construction():
    """The site shown while an estate is being built: fence, scaffold, crane and cones."""
    s = Sprite(N, N)
    wood = ramp("brown")
    steel = ramp("yellow")
    # concrete shell
    s.bevel(12, 26, 36, BASE, ramp("grey"))
    for y in range(29, BASE - 4, 5):
        for x in range(14, 35, 6):
            s.rect(x, y, x + 3, y + 2, ramp("grey")[3])
    # scaffold
    for x in (10, 20, 30, 38):
        s.vline(x, 22, BASE, steel[2])
    for y in (22, 30, 38):
        s.hline(10, 38, y, steel[2])
        s.hline(10, 38, y + 1, wood[2])
    for i in range(8):
        s.px(10 + i, 30 - i, steel[3])
        s.px(30 + i, 38 - i, steel[3])
    # crane
    s.vline(42, 6, BASE, steel[2])
    s.vline(43, 6, BASE, steel[3])
    for y in range(8, BASE, 3):
        s.px(42, y, steel[3])
    s.hline(18, 47, 6, steel[2])
    s.hline(18, 47, 7, steel[3])
    for x in range(20, 46, 3):
        s.px(x, 7, steel[1])
    s.rect(44, 4, 47, 8, ramp("grey")[3])       # counterweight
    s.vline(24, 8, 16, ramp("grey")[3])
    s.rect(21, 17, 27, 19, ramp("red")[2])     # hanging beam
    s.hline(21, 27, 17, ramp("red")[1])
    # fence with hazard stripes
    for x in range(3, 47):
        c = ramp("yellow")[1] if (x // 3) % 2 == 0 else OUTLINE
        s.vline(x, BASE - 5, BASE - 3, c)
    s.hline(3, 46, BASE - 6, WHITE)
    for x in (3, 46):
        s.vline(x, BASE - 6, BASE, wood[3])
    # cones
    for cx in (6, 44):
        s.poly([(cx, BASE - 4), (cx - 2, BASE), (cx + 2, BASE)], ramp("orange")[2])
        s.hline(cx - 1, cx + 1, BASE - 2, WHITE)
    s.outline()
    s.shadow_below(BASE + 2, 2, 47, SHADOW)
    return s


def generate(out):
    for i, t in enumerate(TYPES):
        key, name = t[0], t[1]
        for step in (1, 2, 3):
            img = draw_estate(i, step).scaled(SCALE)
            out.picture(f"estates/{i + 1:02d}-{key}-{step}.png", img,
                        f"{name}, growth step {step} of 3 (step 3 is also the shop icon)",
                        estateType=i, step=step, anchor="bottom-centre")
    out.picture("estates/construction.png", draw_construction().scaled(SCALE),
                "construction site shown while an estate is being built",
                anchor="bottom-centre")
