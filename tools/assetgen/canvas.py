"""A small pixel canvas over PIL: pixel art is drawn at its own small size, outlined in the
game's outline colour, then scaled up with nearest-neighbour."""
from PIL import Image, ImageChops, ImageDraw

from . import font as fonts
from .palette import CLEAR, OUTLINE

BAYER4 = [[0, 8, 2, 10], [12, 4, 14, 6], [3, 11, 1, 9], [15, 7, 13, 5]]


class Sprite:
    def __init__(self, w, h, fill=CLEAR):
        self.w, self.h = w, h
        self.img = Image.new("RGBA", (w, h), fill)
        self.draw = ImageDraw.Draw(self.img)

    # --- primitives (all coordinates inclusive) ---------------------------------------------
    def px(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.img.putpixel((x, y), c)

    def get(self, x, y):
        if 0 <= x < self.w and 0 <= y < self.h:
            return self.img.getpixel((x, y))
        return CLEAR

    def rect(self, x0, y0, x1, y1, c):
        if x1 < x0 or y1 < y0:
            return
        self.draw.rectangle([x0, y0, x1, y1], fill=c)

    def frame(self, x0, y0, x1, y1, c):
        self.draw.rectangle([x0, y0, x1, y1], outline=c)

    def hline(self, x0, x1, y, c):
        self.rect(min(x0, x1), y, max(x0, x1), y, c)

    def vline(self, x, y0, y1, c):
        self.rect(x, min(y0, y1), x, max(y0, y1), c)

    def line(self, x0, y0, x1, y1, c):
        self.draw.line([x0, y0, x1, y1], fill=c)

    def ellipse(self, x0, y0, x1, y1, c, outline=None):
        self.draw.ellipse([x0, y0, x1, y1], fill=c, outline=outline)

    def poly(self, points, c, outline=None):
        self.draw.polygon(points, fill=c, outline=outline)

    def round_rect(self, x0, y0, x1, y1, r, c):
        """A filled rectangle with stepped corners of radius r."""
        if r <= 0:
            self.rect(x0, y0, x1, y1, c)
            return
        self.draw.rounded_rectangle([x0, y0, x1, y1], radius=r, fill=c)

    def bevel(self, x0, y0, x1, y1, ramp, top=1, bottom=1):
        """A block lit from the top-left: ramp is [highlight, light, mid, dark]."""
        self.rect(x0, y0, x1, y1, ramp[2])
        self.rect(x0, y0, x1, y0 + top - 1, ramp[1])
        self.rect(x0, y1 - bottom + 1, x1, y1, ramp[3])
        self.vline(x0, y0, y1 - bottom, ramp[1])

    def pattern(self, x, y, rows, colours):
        """ASCII art: each character is a key of colours; '.' and ' ' are transparent."""
        for j, row in enumerate(rows):
            for i, ch in enumerate(row):
                if ch in colours:
                    self.px(x + i, y + j, colours[ch])

    def dither(self, x0, y0, x1, y1, c, level):
        """Ordered dither of colour c over a rectangle; level 0..16 is the share of pixels set."""
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                if BAYER4[y % 4][x % 4] < level:
                    self.px(x, y, c)

    def text(self, x, y, text, c, font=fonts.LARGE, spacing=1):
        for ch in text:
            g = fonts.glyph(font, ch)
            self.pattern(x, y, g, {"#": c})
            x += len(g[0]) + spacing
        return x

    def text_centered(self, cx, y, text, c, font=fonts.LARGE, spacing=1):
        w = fonts.text_width(font, text, spacing)
        return self.text(cx - w // 2, y, text, c, font, spacing)

    def paste(self, other, x, y):
        """Alpha-composites another sprite (or PIL image) at x, y; parts outside are clipped."""
        src = other.img if isinstance(other, Sprite) else other
        layer = Image.new("RGBA", (self.w, self.h), CLEAR)
        layer.paste(src, (x, y))
        self.img.alpha_composite(layer)

    # --- whole-sprite passes ----------------------------------------------------------------
    def outline(self, c=OUTLINE, diagonal=False):
        """Adds a one-pixel outline of colour c around every opaque region."""
        alpha = self.img.getchannel("A").point(lambda a: 255 if a > 40 else 0)
        # Pad by one pixel so that offset() wraps only empty border pixels.
        padded = Image.new("L", (self.w + 2, self.h + 2), 0)
        padded.paste(alpha, (1, 1))
        grown = padded.copy()
        shifts = [(1, 0), (-1, 0), (0, 1), (0, -1)]
        if diagonal:
            shifts += [(1, 1), (-1, -1), (1, -1), (-1, 1)]
        for dx, dy in shifts:
            grown = ImageChops.lighter(grown, ImageChops.offset(padded, dx, dy))
        ring = ImageChops.subtract(grown, padded).crop((1, 1, self.w + 1, self.h + 1))
        base = Image.new("RGBA", (self.w, self.h), CLEAR)
        base.paste(Image.new("RGBA", (self.w, self.h), c), (0, 0), ring)
        base.alpha_composite(self.img)
        self.img = base
        self.draw = ImageDraw.Draw(self.img)
        return self

    def recolour(self, mapping):
        """Swaps exact colours (used to make palette variants of one drawing)."""
        data = [mapping.get(p, p) for p in self.img.getdata()]
        self.img.putdata(data)
        return self

    def flipped(self):
        s = Sprite(self.w, self.h)
        s.img = self.img.transpose(Image.FLIP_LEFT_RIGHT)
        s.draw = ImageDraw.Draw(s.img)
        return s

    def copy(self):
        s = Sprite(self.w, self.h)
        s.img = self.img.copy()
        s.draw = ImageDraw.Draw(s.img)
        return s

    def scaled(self, k):
        return self.img.resize((self.w * k, self.h * k), Image.NEAREST)

    def shadow_below(self, y, x0, x1, c):
        """An ellipse shadow on the ground line, drawn behind what is there."""
        under = Sprite(self.w, self.h)
        under.ellipse(x0, y - 1, x1, y + 1, c)
        under.img.alpha_composite(self.img)
        self.img = under.img
        self.draw = ImageDraw.Draw(self.img)
