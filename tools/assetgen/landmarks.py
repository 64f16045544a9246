"""Roofs, fronts and rooftop landmarks of the late estate types (casino to diamond exchange).

By then every wall colour is taken twice, so these types are told apart by their outline:
a bowling pin, a dome, a mast or a crown on the roof reads at shop-icon size where colours
alone would not. estates.draw_estate calls in here for the styles and keys listed below.
"""
from .palette import GLASS, LIGHT_ON, OUTLINE, WHITE, ramp

# keys whose roof landmark stands where the step 2 tank and the flagship's antenna would
FEATURES = {}
# keys whose landmark would tangle with the flagship's corner flags, so it flies none
NO_FLAGS = {"casino", "icerink", "planetarium", "yacht", "golf", "filmstudio", "radio", "science",
            "skygarden", "grandhotel", "royalarcade", "harbour"}
# glass towers that carry their sign on the crown at every step, the roof being taken
SIGN_ON_CROWN = {"skygarden", "crown", "diamond"}


def feature(key):
    def register(fn):
        FEATURES[key] = fn
        return fn
    return register


def detail(s, key, step, x0, x1, top, gy0, trim):
    if key in FEATURES:
        FEATURES[key](s, step, x0, x1, top, gy0, trim)


# --- roofs: fn(s, x0, x1, top, step, wall ramp, trim, fancy) -----------------------------------

def vault(s, x0, x1, top, step, w, trim, fancy):
    """A low barrel roof under snow, for the ice rink."""
    h = 4 + min(step, 2)
    ice = ramp("sky")
    s.draw.pieslice([x0 - 1, top - h, x1 + 1, top - 2 + h], 180, 360, fill=WHITE)
    s.draw.pieslice([x0 + 1, top - h + 2, x1 - 1, top - 2 + h], 180, 360, fill=ice[1])
    for x in range(x0 + 3, x1 - 1, 4):               # ribs down the ice-blue panels
        for y in range(top - h, top - 1):
            if s.get(x, y) == ice[1]:
                s.px(x, y, ice[2])
    s.hline(x0 - 1, x1 + 1, top - 1, ice[3])


def bigdome(s, x0, x1, top, step, w, trim, fancy):
    """The planetarium's wide dark dome, stars painted on it."""
    cx = (x0 + x1) // 2
    rx = (x1 - x0) // 2 - 2
    ry = min(top - 1, 6 + step)
    n = ramp("navy")
    s.draw.pieslice([cx - rx, top - 1 - ry, cx + rx, top - 1 + ry], 180, 360, fill=n[2])
    s.draw.pieslice([cx - rx + 2, top - ry + 1, cx - 2, top - 1 + ry], 190, 260, fill=n[1])
    for i, (dx, dy) in enumerate(((-6, 3), (-2, 5), (3, 2), (7, 4), (1, 7), (-8, 6), (10, 2))):
        x, y = cx + dx * rx // 12, top - 1 - dy * ry // 8
        if s.get(x, y) in (n[1], n[2]):
            s.px(x, y, LIGHT_ON if i % 3 else WHITE)
    s.hline(cx - rx, cx + rx, top - 1, ramp("gold")[2])
    if top - ry >= 6:                                # a ringed planet for a weather vane
        py = top - 2 - ry - 3
        s.vline(cx, py + 2, top - 2 - ry, ramp("grey")[3])
        s.ellipse(cx - 1, py - 1, cx + 1, py + 1, ramp("orange")[1])
        s.hline(cx - 3, cx + 3, py, ramp("yellow")[1])


def cupola(s, x0, x1, top, step, w, trim, fancy):
    """The opera's copper dome on a drum, a gold finial on top."""
    cx = (x0 + x1) // 2
    rx = (x1 - x0) // 4
    ry = min(3 + step, top - 4)
    copper = ramp("mint")
    drum_y = top - 2
    s.rect(cx - rx + 1, drum_y, cx + rx - 1, top - 1, w[1])
    for x in range(cx - rx + 3, cx + rx - 2, 3):
        s.px(x, drum_y, GLASS[2])
    s.draw.pieslice([cx - rx, drum_y - 1 - ry, cx + rx, drum_y - 1 + ry], 180, 360,
                    fill=copper[2])
    s.draw.pieslice([cx - rx + 1, drum_y - ry, cx - 1, drum_y - 2 + ry], 200, 270,
                    fill=copper[1])
    for dx in (-rx // 2, 0, rx // 2):                # gold ribs
        for y in range(drum_y - 1 - ry, drum_y):
            if s.get(cx + dx, y) in (copper[1], copper[2]):
                s.px(cx + dx, y, ramp("gold")[2])
    s.vline(cx, drum_y - 2 - ry, drum_y - 1 - ry, ramp("gold")[1])
    if top >= 12:
        s.px(cx, drum_y - 3 - ry, ramp("gold")[1])
    for ex in (x0 + 2, x1 - 2):                      # urns on the parapet
        s.rect(ex - 1, top - 2, ex + 1, top - 1, w[1])
        s.px(ex, top - 3, w[1])


def sawtooth(s, x0, x1, top, step, w, trim, fancy):
    """North-light sheds over the sound stages."""
    h = min(3 + step, 5)
    tw = 7 if step > 1 else 6
    roof = ramp("grey")
    x = x0 - 1
    while x + tw - 1 <= x1 + 1:
        for dx in range(tw - 1):
            rise = 1 + dx * (h - 1) // (tw - 2)
            s.vline(x + dx, top - rise, top - 1, roof[1] if dx < tw - 3 else roof[2])
        s.vline(x + tw - 1, top - h, top - 1, GLASS[1])
        s.px(x + tw - 1, top - h, GLASS[0])
        x += tw
    s.rect(x, top - 1, x1 + 1, top - 1, roof[2])


def mansard(s, x0, x1, top, step, w, trim, fancy):
    """A slate mansard with dormers, for the grand hotel."""
    h = min(4 + step, top - 2)
    slate = ramp("navy")
    for i in range(h):
        inset = (i * 3) // 2 if i < h - 1 else i * 2
        s.hline(x0 - 1 + inset, x1 + 1 - inset, top - 1 - i, slate[2] if i % 2 else slate[1])
    s.hline(x0 + 2 * h - 3, x1 - 2 * h + 3, top - h, ramp("gold")[2])    # cresting
    for dx in range(x0 + 4, x1 - 3, 7):                                   # dormers
        s.rect(dx, top - 4, dx + 2, top - 2, WHITE)
        s.px(dx + 1, top - 3, GLASS[1] if (dx // 7) % 2 else LIGHT_ON)
        s.hline(dx - 1, dx + 3, top - 5, slate[3])
        s.px(dx + 1, top - 6, slate[3])


def glasspeak(s, x0, x1, top, step, w, trim, fancy):
    """The arcade's pitched glass roof on gold ribs, a crown at its ridge."""
    h = min(4 + 2 * step, top - 1)
    gold = ramp("gold")
    cx = (x0 + x1) // 2
    half = (x1 - x0) // 2 + 1
    for i in range(h):
        span = half - (i * half) // h
        s.hline(cx - span, cx + span, top - 1 - i, GLASS[1])
    for i in range(1, h - 1, 2):                     # glints along the panes
        span = half - (i * half) // h
        s.px(cx - span + 2, top - 1 - i, GLASS[0])
    for dx in range(-half + 4, half - 2, 5):         # rafters
        for y in range(top - h, top):
            if s.get(cx + dx, y) == GLASS[1] or s.get(cx + dx, y) == GLASS[0]:
                s.px(cx + dx, y, gold[2])
    s.hline(cx - half, cx + half, top - 1, gold[3])
    if top - h >= 4:
        y = top - h
        s.pattern(cx - 2, y - 3, ["a.a.a", "aaaaa", "abbba"], {"a": gold[1], "b": gold[2]})


ROOFS = {"vault": vault, "bigdome": bigdome, "cupola": cupola, "sawtooth": sawtooth,
         "mansard": mansard, "glasspeak": glasspeak}


# --- fronts: fn(s, x0, x1, gy0, step, goods, trim, w, rng, window, door, base) -----------------

def arches(s, x0, x1, gy0, step, goods, trim, w, rng, window, door, base):
    """A row of arched shop bays, the middle one the entrance."""
    n = step + 2
    bw = (x1 - x0 + 1 - (n + 1)) // n
    t = ramp(trim)
    for i in range(n):
        bx0 = x0 + 1 + i * (bw + 1)
        bx1 = bx0 + bw - 1
        s.vline(bx0 - 1, gy0 + 1, base - 2, t[2])
        s.px(bx0 - 1, gy0 + 1, t[1])
        if i == n // 2:
            s.rect(bx0, gy0 + 3, bx1, base - 1, t[3])
            s.rect(bx0 + 1, gy0 + 4, bx1 - 1, base - 1, GLASS[2])
            s.vline((bx0 + bx1) // 2, gy0 + 5, base - 1, t[3])
        else:
            window(s, bx0, gy0 + 3, bx1, base - 2, goods, rng)
        for x, y in ((bx0, gy0 + 3), (bx0 + 1, gy0 + 3), (bx1, gy0 + 3), (bx1 - 1, gy0 + 3),
                     (bx0, gy0 + 4), (bx1, gy0 + 4)):
            s.px(x, y, w[2])                         # round the top of the bay
        s.px((bx0 + bx1) // 2, gy0 + 2, ramp("gold")[1])     # keystone
    s.vline(x1, gy0 + 1, base - 2, t[2])
    s.hline(x0, x1, gy0, t[2])


def garage(s, x0, x1, gy0, step, goods, trim, w, rng, window, door, base):
    """A film lot's stage door: one tall roller shutter, a side door and its red light."""
    t = ramp(trim)
    g = ramp("grey")
    dx0 = (x0 + x1) // 2 - 2
    s.rect(dx0 - 1, gy0 + 1, x1 - 1, base - 1, t[3])
    for y in range(gy0 + 2, base):
        s.hline(dx0, x1 - 2, y, g[1] if y % 2 else g[2])
    for x in range(dx0 - 1, x1, 2):                  # hazard stripe over the shutter
        s.px(x, gy0 + 1, t[1])
    door(s, dx0 - 6, base - 1, base - gy0 - 4, trim)
    s.px(dx0 - 5, gy0 + 3, ramp("red")[1])           # the "on air" lamp
    s.px(dx0 - 4, gy0 + 3, ramp("red")[1])
    if dx0 - 8 - (x0 + 2) >= 3:
        window(s, x0 + 2, gy0 + 4, dx0 - 8, base - 2, goods, rng)


FRONTS = {"arches": arches, "garage": garage}


# --- rooftop landmarks: fn(s, step, x0, x1, top, gy0, trim) -------------------------------------

def cube(s, x, yb, d, pips):
    """A die standing at x on row yb, d pixels a side, showing pips (pairs within the face)."""
    g = ramp("grey")
    s.rect(x, yb - d + 1, x + d - 1, yb, WHITE)
    s.hline(x + 1, x + d, yb - d, g[0])
    s.vline(x + d, yb - d + 1, yb, g[1])
    for px, py in pips:
        s.px(x + px, yb - d + 1 + py, ramp("red")[2])


@feature("casino")
def dice(s, step, x0, x1, top, gy0, trim):
    cx = (x0 + x1) // 2
    d = 6
    five = ((1, 1), (d - 2, 1), (d // 2, d // 2), (1, d - 2), (d - 2, d - 2))
    three = ((1, 1), (d // 2, d // 2), (d - 2, d - 2))
    cube(s, cx - d - 2, top - 1, d, five)
    cube(s, cx + 1, top - 2 if step < 3 else top - 1, d, three)
    for y in range(top + 1, gy0, 2):                 # bulbs chasing up both sides
        c = LIGHT_ON if (y // 2) % 2 else ramp("red")[1]
        s.px(x0, y, c)
        s.px(x1, y, c)


@feature("bowling")
def pin(s, step, x0, x1, top, gy0, trim):
    tall = ["..ww...", ".wwwg..", ".wwwg..", ".wwwg..", "..wg...", ".rrrr..", "..wg...",
            ".wwwg..", "wwwwwg.", "wwwwwg.", "wwwwwg.", ".wwwg.."]
    short = ["..ww...", ".wwwg..", "..wg...", ".rrrr..", ".wwwg..", "wwwwwg.", "wwwwwg.",
             ".wwwg.."]
    rows = tall if step < 3 else short
    cx = (x0 + x1) // 2 + 2
    keys = {"w": WHITE, "g": ramp("grey")[1], "r": ramp("red")[2]}
    s.pattern(cx - 3, top - len(rows), rows, keys)
    b = ramp("purple")
    s.ellipse(cx - 8, top - 5, cx - 4, top - 1, b[2])                  # the ball
    s.px(cx - 7, top - 4, b[0])
    s.px(cx - 6, top - 3, OUTLINE)
    s.px(cx - 5, top - 4, OUTLINE)


@feature("icerink")
def icicles(s, step, x0, x1, top, gy0, trim):
    depth = 4 if step < 3 else 5
    for x in range(x0, x1 + 1, 3):
        s.px(x, gy0 + depth, ramp("sky")[0])
        if (x // 3) % 2:
            s.px(x, gy0 + depth + 1, ramp("sky")[0])


@feature("yacht")
def sail(s, step, x0, x1, top, gy0, trim):
    cx = (x0 + x1) // 2 - 2
    yt = max(0, top - 16)
    s.vline(cx, yt, top - 1, ramp("brown")[3])
    s.poly([(cx + 1, yt + 1), (cx + 1, top - 3), (cx + 1 + (top - yt) * 2 // 3, top - 3)], WHITE)
    s.poly([(cx - 1, yt + 3), (cx - 1, top - 3), (cx - 1 - (top - yt) // 3, top - 3)],
           ramp("sky")[0])
    s.hline(cx - 1 - (top - yt) // 3, cx + 1 + (top - yt) * 2 // 3, top - 2, ramp("navy")[2])
    s.px(cx + 1, yt, ramp("red")[1])                 # the club's pennant
    s.px(cx + 2, yt, ramp("red")[1])
    if step >= 2:                                    # a life ring by the door
        r = ramp("red")
        bx, by = x0 - 2, gy0 - 7
        s.ellipse(bx, by, bx + 4, by + 4, WHITE)
        s.px(bx + 2, by, r[2])
        s.px(bx + 2, by + 4, r[2])
        s.px(bx, by + 2, r[2])
        s.px(bx + 4, by + 2, r[2])
        s.px(bx + 2, by + 2, ramp("grey")[3])


@feature("golf")
def putting_green(s, step, x0, x1, top, gy0, trim):
    g = ramp("green")
    s.draw.pieslice([x0, top - 4, x1, top + 2], 180, 360, fill=g[1])
    for x in range(x0 + 2, x1 - 1, 4):               # mown stripes
        for y in range(top - 4, top - 1):
            if s.get(x, y) == g[1]:
                s.px(x, y, g[0])
    fx = x1 - 10
    yt = max(0, top - 12)
    s.vline(fx, yt, top - 3, WHITE)
    s.poly([(fx + 1, yt), (fx + 5, yt + 1), (fx + 1, yt + 3)], ramp("red")[2])
    s.px(fx, top - 2, OUTLINE)                       # the hole
    s.px(x0 + 9, top - 3, WHITE)                     # a ball
    s.px(x0 + 10, top - 3, ramp("grey")[1])


@feature("filmstudio")
def reel(s, step, x0, x1, top, gy0, trim):
    if step < 2:
        return
    r = 3 if step == 3 else 4
    cx, cy = x0 + 8, top - 1 - r
    g = ramp("grey")
    s.ellipse(cx - r, cy - r, cx + r, cy + r, g[3])
    s.ellipse(cx - r + 1, cy - r + 1, cx + r - 1, cy + r - 1, g[2])
    for dx, dy in ((0, -2), (0, 2), (-2, 0), (2, 0)):
        s.px(cx + dx, cy + dy, OUTLINE)
    s.px(cx, cy, g[0])


@feature("radio")
def mast(s, step, x0, x1, top, gy0, trim):
    cx = (x0 + x1) // 2
    yt = max(1, top - 20)
    legs = 2
    for y in range(yt, top):
        half = (y - yt) * legs // max(1, top - 1 - yt)
        c = ramp("red")[2] if ((y - yt) // 2) % 2 else WHITE
        s.px(cx - half, y, c)
        s.px(cx + half, y, c)
        if (y - yt) % 2 == 0:                        # lattice braces
            s.hline(cx - half, cx + half, y, c)
    s.px(cx, yt - 1, ramp("red")[1])
    s.px(cx, yt, LIGHT_ON)
    wave = ramp("yellow")[1]
    for k in (4, 7) if step == 3 else (3, 5, 7):     # broadcast waves
        s.draw.arc([cx - k, yt + 1 - k, cx + k, yt + 1 + k], 145, 215, fill=wave)
        s.draw.arc([cx - k, yt + 1 - k, cx + k, yt + 1 + k], -35, 35, fill=wave)


@feature("science")
def rocket(s, step, x0, x1, top, gy0, trim):
    tall = ["..r..", ".rrr.", ".www.", ".wbw.", ".www.", ".www.", ".www.", "rwwwr", "r.o.r"]
    short = ["..r..", ".rrr.", ".wbw.", ".www.", ".www.", "rwwwr", "r.o.r"]
    rows = tall if step < 3 else short
    keys = {"w": WHITE, "r": ramp("red")[2], "b": GLASS[1], "o": ramp("orange")[1]}
    s.pattern(x0 + 4, top - len(rows), rows, keys)
    r = 3 if step == 3 else 4                        # a geodesic sphere
    cx, cy = x1 - 8, top - 1 - r
    g = ramp("grey")
    s.ellipse(cx - r, cy - r, cx + r, cy + r, g[1])
    for y in range(cy - r, cy + r + 1):
        for x in range(cx - r, cx + r + 1):
            if s.get(x, y) == g[1] and ((x + y) % 3 == 0 or (x - y) % 3 == 0):
                s.px(x, y, g[2])
    s.px(cx - 1, cy - 1, WHITE)


@feature("skygarden")
def trees(s, step, x0, x1, top, gy0, trim):
    g = ramp("green")
    n = 2 + step // 2 + (step == 3)
    span = (x1 - x0 - 4) // n
    for i in range(n):
        cx = x0 + 2 + span // 2 + i * span
        big = i % 2 == 0
        ch = 5 if big else 4
        yb = top - 1
        s.vline(cx, yb - 2, yb, ramp("brown")[2])
        s.ellipse(cx - 3, yb - 2 - ch, cx + 3, yb - 2, g[2] if big else ramp("mint")[2])
        s.px(cx - 1, yb - ch, g[1])
        s.px(cx - 2, yb - ch + 1, g[0])
    for y in range(top + 14, 45, 5):                 # planters spilling down the glass
        for x in range(x0 + 1, x1, 2):
            s.px(x, y, g[2])
            if (x // 2) % 3 == 0:
                s.px(x, y + 1, g[1])


@feature("grandhotel")
def canopy(s, step, x0, x1, top, gy0, trim):
    cx = (x0 + x1) // 2
    s.rect(cx - 4, 44, cx + 4, 46, ramp("red")[2])             # red carpet
    r = ramp(trim)
    s.rect(cx - 5, gy0 + 1, cx + 4, gy0 + 2, r[2])              # the porch canopy
    s.hline(cx - 5, cx + 4, gy0 + 1, ramp("gold")[1])
    for px in (cx - 5, cx + 4):
        s.vline(px, gy0 + 3, 45, ramp("gold")[2])


@feature("crown")
def crown(s, step, x0, x1, top, gy0, trim):
    gold = ramp("gold")
    cx = (x0 + x1) // 2
    half = 10 if step == 3 else 7
    h = 6 if step == 3 else 8
    yb = top - 1
    q = half // 2
    points = [(cx - half, yb - 1), (cx - half, yb - h + 1), (cx - q, yb - 3),
              (cx - q // 2, yb - h + 2), (cx, yb - h), (cx + q // 2, yb - h + 2), (cx + q, yb - 3),
              (cx + half, yb - h + 1), (cx + half, yb - 1)]
    s.poly(points, gold[1])
    s.rect(cx - half, yb - 1, cx + half, yb, gold[2])
    for x, c in ((cx - q, "red"), (cx, "teal"), (cx + q, "red")):
        s.px(x, yb - 1, ramp(c)[1])
    for x, y in ((cx - half, yb - h), (cx, yb - h - 1), (cx + half, yb - h)):
        s.px(x, y, WHITE)                            # pearls on the points


@feature("diamond")
def gem(s, step, x0, x1, top, gy0, trim):
    rows = ["..waabb..", ".wwaabbc.", "abbbbbccc", ".abbbccc.", "..abbcc..", "...bcc...",
            "....c...."]
    sky = ramp("sky")
    keys = {"w": WHITE, "a": sky[0], "b": sky[1], "c": sky[2]}
    cx = (x0 + x1) // 2
    lift = 0 if step == 3 else 3
    y = top - len(rows) - lift
    if lift:
        s.rect(cx - 2, top - lift, cx + 2, top - 1, ramp("grey")[2])    # plinth
    s.pattern(cx - 4, y, rows, keys)
    for sx, sy in ((cx - 7, y + 1), (cx + 7, y + 3)):                   # sparkles
        s.px(sx, sy, WHITE)
        s.px(sx - 1, sy, sky[0])
        s.px(sx + 1, sy, sky[0])
        s.px(sx, sy - 1, sky[0])
        s.px(sx, sy + 1, sky[0])


@feature("harbour")
def lighthouse(s, step, x0, x1, top, gy0, trim):
    r = ramp("red")
    lx = x1 - 8
    h = 8 if step == 3 else 12
    yb = top - 1
    for i in range(h - 3):
        y = yb - i
        half = 2 if i < (h - 3) // 2 else 1
        s.hline(lx - half, lx + half, y, r[2] if (i // 2) % 2 else WHITE)
    s.rect(lx - 1, yb - h + 2, lx + 1, yb - h + 2, LIGHT_ON)     # the lamp room
    s.hline(lx - 2, lx + 2, yb - h + 1, r[3])
    s.px(lx, yb - h, r[3])
    for i in range(3):                                           # its beam
        s.px(lx - 3 - i, yb - h + 2 - (i + 1) // 2, LIGHT_ON)
    sea = ramp("blue")
    for x in range(x0, x1 + 1):                                  # waves along the quay
        s.px(x, 45, sea[1] if x % 4 in (1, 2) else sea[2])
        s.px(x, 46, sea[2] if x % 4 != 3 else WHITE)
