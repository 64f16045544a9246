"""The game's palette: a few hue ramps (light, mid, dark) shared by every picture.

Keeping every picture on the same ramps and the same outline colour is what makes the
estates, the traffic and the interface look like one game.
"""

OUTLINE = (46, 32, 62, 255)       # dark plum: every sprite's outline
SHADOW = (46, 32, 62, 90)         # soft drop shadow under sprites
CLEAR = (0, 0, 0, 0)
WHITE = (255, 251, 240, 255)      # warm white
BLACK = (30, 22, 40, 255)


def rgba(r, g, b, a=255):
    return (r, g, b, a)


# Each ramp is [highlight, light, mid, dark].
RAMPS = {
    "red":    [rgba(255, 170, 160), rgba(255, 112, 104), rgba(226, 64, 72), rgba(150, 34, 58)],
    "orange": [rgba(255, 210, 150), rgba(255, 170, 84), rgba(240, 122, 44), rgba(176, 72, 38)],
    "yellow": [rgba(255, 248, 176), rgba(255, 230, 110), rgba(246, 190, 52), rgba(196, 130, 36)],
    "gold":   [rgba(255, 250, 200), rgba(255, 222, 92), rgba(232, 168, 36), rgba(160, 98, 30)],
    "green":  [rgba(200, 246, 150), rgba(138, 218, 96), rgba(70, 172, 82), rgba(36, 112, 72)],
    "teal":   [rgba(170, 246, 228), rgba(96, 218, 200), rgba(36, 168, 164), rgba(22, 104, 118)],
    "blue":   [rgba(176, 222, 255), rgba(110, 176, 250), rgba(62, 118, 220), rgba(40, 70, 156)],
    "navy":   [rgba(120, 140, 210), rgba(78, 92, 170), rgba(52, 60, 126), rgba(34, 36, 84)],
    "purple": [rgba(226, 190, 255), rgba(176, 132, 240), rgba(128, 84, 200), rgba(82, 50, 142)],
    "pink":   [rgba(255, 200, 222), rgba(255, 142, 186), rgba(226, 86, 146), rgba(156, 46, 104)],
    "brown":  [rgba(232, 184, 132), rgba(196, 136, 86), rgba(148, 92, 56), rgba(98, 58, 42)],
    "sand":   [rgba(255, 242, 210), rgba(244, 220, 170), rgba(214, 182, 128), rgba(164, 128, 88)],
    "grey":   [rgba(236, 238, 246), rgba(196, 200, 216), rgba(140, 146, 170), rgba(88, 92, 120)],
    "stone":  [rgba(236, 228, 214), rgba(206, 194, 178), rgba(164, 150, 140), rgba(112, 100, 100)],
    "mint":   [rgba(222, 255, 236), rgba(168, 240, 200), rgba(108, 204, 160), rgba(60, 146, 120)],
    "sky":    [rgba(214, 240, 255), rgba(160, 216, 255), rgba(110, 186, 246), rgba(70, 140, 220)],
}

SKIN = [rgba(255, 220, 180), rgba(238, 182, 134), rgba(188, 122, 80), rgba(120, 76, 50)]
SKIN_SHADE = [rgba(240, 190, 150), rgba(214, 150, 108), rgba(160, 98, 64), rgba(96, 58, 40)]
HAIR = [rgba(70, 44, 34), rgba(150, 92, 48), rgba(246, 196, 90), rgba(40, 34, 48),
        rgba(200, 200, 210), rgba(196, 74, 52)]

GLASS = [rgba(210, 240, 255), rgba(140, 206, 246), rgba(84, 150, 210)]   # windows
LIGHT_ON = rgba(255, 236, 140)    # a lit window at night / lamp light


def ramp(name):
    return RAMPS[name]


def mix(a, b, t):
    """Colour between a and b; t=0 gives a."""
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(4))


def with_alpha(c, alpha):
    return (c[0], c[1], c[2], alpha)
