"""Manager portraits: seven head-and-shoulders busts on rounded cards, 30 x 30 scaled x4.

Roster position 5 (the sixth portrait) is the construction manager, so it wears a hard hat.
"""
from .canvas import Sprite
from .palette import GLASS, HAIR, OUTLINE, SKIN, SKIN_SHADE, WHITE, ramp

N, K = 30, 4

# role, skin, hair, hair style, clothes, card colour, accessory
MANAGERS = [
    ("sales manager", 0, 2, "long", "red", "pink", "none"),
    ("finance manager", 1, 0, "short", "navy", "blue", "tie"),
    ("accountant", 2, 3, "bun", "teal", "mint", "glasses"),
    ("marketing manager", 3, 3, "curly", "purple", "purple", "headset"),
    ("property manager", 1, 1, "short", "brown", "sand", "moustache"),
    ("construction manager", 0, 5, "short", "orange", "yellow", "hardhat"),
    ("chief executive", 1, 4, "bald", "navy", "gold", "tophat"),
]


def draw_manager(look):
    _, skin, hair, style, clothes, card, extra = look
    s = Sprite(N, N)
    c = ramp(card)
    s.round_rect(1, 1, N - 2, N - 2, 4, c[1])
    s.ellipse(3, 3, N - 4, N - 4, c[0])
    sk, sks = SKIN[skin], SKIN_SHADE[skin]
    hr = HAIR[hair]
    cl = ramp(clothes)
    # shoulders
    s.round_rect(5, 21, 24, 29, 3, cl[2])
    s.hline(6, 23, 21, cl[1])
    s.poly([(12, 21), (15, 25), (18, 21)], WHITE if extra != "hardhat" else cl[1])
    if extra == "tie":
        s.rect(14, 22, 15, 27, ramp("red")[2])
    if extra == "hardhat":
        for x in range(7, 23, 4):
            s.vline(x, 23, 28, ramp("yellow")[0])
    # neck and head
    s.rect(13, 18, 16, 21, sks)
    s.round_rect(9, 7, 20, 19, 3, sk)
    s.vline(20, 9, 17, sks)
    s.px(8, 13, sk)
    s.px(21, 13, sks)
    # face
    s.px(12, 13, OUTLINE)
    s.px(17, 13, OUTLINE)
    s.hline(13, 16, 16, ramp("red")[3])
    s.px(12, 15, ramp("red")[3])
    s.px(17, 15, ramp("red")[3])
    s.px(11, 15, ramp("pink")[1])
    s.px(18, 15, ramp("pink")[1])
    # hair
    if style == "long":
        s.rect(8, 6, 21, 9, hr)
        s.rect(7, 8, 9, 20, hr)
        s.rect(20, 8, 22, 20, hr)
    elif style == "short":
        s.rect(9, 6, 20, 9, hr)
        s.px(9, 10, hr)
        s.px(20, 10, hr)
    elif style == "bun":
        s.rect(9, 6, 20, 9, hr)
        s.ellipse(12, 2, 17, 6, hr)
    elif style == "curly":
        for (x, y) in ((9, 6), (12, 4), (15, 4), (18, 6), (8, 9), (20, 9)):
            s.ellipse(x - 2, y - 1, x + 2, y + 3, hr)
    elif style == "bald":
        s.rect(8, 10, 9, 13, hr)
        s.rect(20, 10, 21, 13, hr)
    # accessories
    if extra == "glasses":
        g = ramp("navy")[3]
        s.frame(10, 12, 13, 14, g)
        s.frame(16, 12, 19, 14, g)
        s.hline(14, 15, 13, g)
        s.px(11, 13, GLASS[0])
        s.px(17, 13, GLASS[0])
    elif extra == "headset":
        s.rect(7, 11, 8, 15, OUTLINE)
        s.line(8, 15, 12, 17, OUTLINE)
        s.px(12, 17, ramp("red")[1])
    elif extra == "moustache":
        s.hline(12, 17, 15, HAIR[1])
        s.px(13, 16, HAIR[1])
        s.px(16, 16, HAIR[1])
    elif extra == "hardhat":
        y = ramp("yellow")
        s.ellipse(8, 2, 21, 12, y[2])
        s.rect(6, 8, 23, 9, y[2])
        s.hline(6, 23, 8, y[1])
        s.vline(14, 3, 7, y[0])
        s.vline(15, 3, 7, y[1])
    elif extra == "tophat":
        b = ramp("navy")[3]
        s.rect(10, 0, 19, 6, b)
        s.rect(7, 6, 22, 7, b)
        s.hline(10, 19, 5, ramp("red")[2])
        s.frame(16, 12, 18, 14, ramp("gold")[2])        # monocle
        s.vline(18, 15, 18, ramp("gold")[2])
        s.hline(11, 18, 17, WHITE)                       # white moustache
    s.outline()
    return s


def generate(out):
    for i, look in enumerate(MANAGERS):
        out.picture(f"managers/manager-{i + 1}.png", draw_manager(look).scaled(K),
                    f"manager portrait for roster position {i}: {look[0]}", rosterIndex=i)
