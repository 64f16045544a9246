// The page's drawing: the pictures (library_pictures.js decodes them), the font's measure for the
// draw list (widths, how much fits on a line, line heights), the backdrop around the canvas, and
// the frame's command list replayed on the canvas 2D context, whole or inside the rectangles
// that changed. The commands are written by CanvasRenderer (see DrawCommands.h for their
// layout); a label's lines come broken.

var LibraryEstateBlockDraw = {
  $EBDRAW__deps: ['$EBWEB'],
  $EBDRAW: {
    // The picture multiplied by a colour, greyed first when asked (weights as the desktop's).
    tinted: function(img, r, g, b, grey) {
      if (!grey && r === 255 && g === 255 && b === 255) return img.bitmap;
      var key = img.id + ',' + r + ',' + g + ',' + b + (grey ? ',grey' : '');
      var t = EBWEB.tints.get(key);
      if (t) return t;
      t = document.createElement('canvas');
      t.width = img.width;
      t.height = img.height;
      var c = t.getContext('2d');
      c.drawImage(img.bitmap, 0, 0);
      if (grey) {
        var px = c.getImageData(0, 0, t.width, t.height);
        var d = px.data;
        for (var k = 0; k < d.length; k += 4) {
          var l = Math.floor((299 * d[k] + 587 * d[k + 1] + 114 * d[k + 2] + 500) / 1000);
          d[k] = d[k + 1] = d[k + 2] = l;
        }
        c.putImageData(px, 0, 0);
      }
      if (r !== 255 || g !== 255 || b !== 255) {
        c.globalCompositeOperation = 'multiply';
        c.fillStyle = 'rgb(' + r + ',' + g + ',' + b + ')';
        c.fillRect(0, 0, t.width, t.height);
        c.globalCompositeOperation = 'destination-in';  // the picture's own transparency
        c.drawImage(img.bitmap, 0, 0);
      }
      EBWEB.tints.set(key, t);
      return t;
    },

    // The font of ctx (the page's canvas by default), kept on it to set it only when it changes.
    // The font texts, made once per size and weight.
    fonts: null,
    colours: null,
    setFont: function(px, bold, ctx) {
      var target = ctx || EBWEB.ctx;
      var fonts = EBDRAW.fonts || (EBDRAW.fonts = new Map());
      var key = bold ? -px : px;
      var f = fonts.get(key);
      if (f === undefined) {
        f = (bold ? 'bold ' : '') + px.toFixed(2) + 'px "DejaVu Sans", Verdana, sans-serif';
        fonts.set(key, f);
      }
      if (f !== target.ebFont) {
        target.font = f;
        target.ebFont = f;
      }
    },

    // A label's lines (broken by the draw list: here only at '\n'), their widths and the font's
    // metrics.
    layout: function(text, px, bold) {
      var key = px + '|' + bold + '|' + text;
      var l = EBWEB.layouts.get(key);
      if (l) return l;
      var ctx = EBWEB.ctx;
      EBDRAW.setFont(px, bold);
      var lines = text.split('\n');
      var m = ctx.measureText('Hg');
      var ascent = m.fontBoundingBoxAscent || px * 0.93;
      var descent = m.fontBoundingBoxDescent || px * 0.24;
      var widths = lines.map(function(s) { return ctx.measureText(s).width; });
      l = { lines: lines, widths: widths, width: Math.max.apply(null, widths), ascent: ascent,
            lineHeight: ascent + descent };
      if (EBWEB.layouts.size > 4000) EBWEB.layouts.clear();
      EBWEB.layouts.set(key, l);
      return l;
    },

    // Where the canvas was last painted whole: a change (size, place, backdrop) needs another.
    paintKey: function() {
      var b = EBWEB.box, c = EBWEB.canvas, bd = EBWEB.backdrop;
      return [c.width, c.height, b.scale, b.left, b.top, b.height, bd.top, bd.bottom, bd.horizon].join('|');
    },

    // Replays words commands at ptr on ctx: the whole frame (mode 1) or only inside the rectangles
    // (mode 2: x y w h floats at rects, in canvas units), a group of them per Rects command.
    paint: function(ctx, ptr, words, mode, rects, rectCount) {
      var b = EBWEB.box;
      var c = EBWEB.canvas;
      var bd = EBWEB.backdrop;
      var begun = false;
      // A pass: the canvas cut to rectangles first .. first + count - 1 (count < 0: all of it),
      // the backdrop painted there (unless filled: a picture covers it), then the commands in
      // canvas units.
      var beginPass = function(first, count, filled) {
        ctx.setTransform(1, 0, 0, 1, 0, 0);
        ctx.globalAlpha = 1;
        ctx.save();
        if (count >= 0) {
          // Only the changed rectangles, cut at whole device pixels (no soft edge to blend twice).
          ctx.beginPath();
          for (var r = first; r < first + count; r++) {
            var at = (rects >> 2) + 4 * r;
            var x0 = Math.floor(b.left + HEAPF32[at] * b.scale), y0 = Math.floor(b.top + HEAPF32[at + 1] * b.scale);
            var x1 = Math.ceil(b.left + (HEAPF32[at] + HEAPF32[at + 2]) * b.scale);
            var y1 = Math.ceil(b.top + (HEAPF32[at + 1] + HEAPF32[at + 3]) * b.scale);
            ctx.rect(x0, y0, x1 - x0, y1 - y0);
          }
          ctx.clip();
        }
        // The backdrop: the scene's colours beside and around the canvas, meeting at its horizon.
        if (!filled) {
          var horizonY = Math.round(b.top + (b.height - bd.horizon) * b.scale);
          ctx.fillStyle = bd.top;
          ctx.fillRect(0, 0, c.width, horizonY);
          ctx.fillStyle = bd.bottom;
          ctx.fillRect(0, horizonY, c.width, c.height - horizonY);
        }
        ctx.setTransform(b.scale, 0, 0, b.scale, b.left, b.top);
        ctx.imageSmoothingEnabled = false;
        ctx.save();
        ctx.beginPath();
        ctx.rect(0, 0, 720, b.height);
        ctx.clip();
        ctx.save();
        begun = true;
      };
      var endPass = function() {
        if (!begun) return;
        ctx.restore();
        ctx.restore();
        ctx.restore();
        ctx.ebFont = '';  // restore() brought back an older font
        begun = false;
      };
      if (mode !== 2) beginPass(0, -1, 0);
      var F = HEAPF32, I = HEAP32;
      var i = ptr >> 2, end = i + words;
      // The colour's text (made once per colour), its alpha set on the context.
      var colours = EBDRAW.colours || (EBDRAW.colours = new Map());
      var rgba = function(at) {
        ctx.globalAlpha = F[at + 3] / 255;
        var key = (F[at] * 256 + F[at + 1]) * 256 + F[at + 2];
        var s = colours.get(key);
        if (s === undefined) {
          s = 'rgb(' + F[at] + ',' + F[at + 1] + ',' + F[at + 2] + ')';
          if (colours.size > 4000) colours.clear();  // colours that fade make new ones
          colours.set(key, s);
        }
        return s;
      };
      while (i < end) {
        var op = I[i];
        if (op === 1) {  // fill: x y w h r g b a
          ctx.fillStyle = rgba(i + 5);
          ctx.fillRect(F[i + 1], F[i + 2], F[i + 3], F[i + 4]);
          i += 9;
        } else if (op === 2 || op === 3) {  // picture: id x y w h r g b a u0 v0 u1 v1 flags [amount]
          var id = I[i + 1];
          var img = EBWEB.images[id];
          var x = F[i + 2], y = F[i + 3], w = F[i + 4], h = F[i + 5];
          var flips = I[i + 14];
          var radial = op === 3;
          var ready = img && img.bitmap;
          if (ready || (radial && id === 0)) {
            ctx.globalAlpha = F[i + 9] / 255;
            var src = null, sx = 0, sy = 0, sw = 1, sh = 1;
            if (ready) {
              src = EBDRAW.tinted(img, F[i + 6], F[i + 7], F[i + 8], (flips & 4) !== 0);
              sx = F[i + 10] * img.width;
              sy = F[i + 11] * img.height;
              sw = (F[i + 12] - F[i + 10]) * img.width;
              sh = (F[i + 13] - F[i + 11]) * img.height;
            } else {
              ctx.fillStyle = 'rgb(' + F[i + 6] + ',' + F[i + 7] + ',' + F[i + 8] + ')';
            }
            if ((flips & 3) !== 0 || radial) {
              ctx.save();
              if (radial) {
                var a0 = -Math.PI / 2;
                var cx = x + w / 2, cy = y + h / 2;
                ctx.beginPath();
                ctx.moveTo(cx, cy);
                ctx.arc(cx, cy, w + h, a0, a0 + F[i + 15] * 2 * Math.PI);
                ctx.closePath();
                ctx.clip();
              }
              ctx.translate(x + ((flips & 1) ? w : 0), y + ((flips & 2) ? h : 0));
              ctx.scale((flips & 1) ? -1 : 1, (flips & 2) ? -1 : 1);
              if (!src) ctx.fillRect(0, 0, w, h);
              else if (sw > 0 && sh > 0) ctx.drawImage(src, sx, sy, sw, sh, 0, 0, w, h);
              ctx.restore();
              ctx.ebFont = '';  // restore() brought back an older font
            } else if (sw > 0 && sh > 0) {
              ctx.drawImage(src, sx, sy, sw, sh, x, y, w, h);
            }
          }
          i += radial ? 16 : 15;
        } else if (op === 4) {  // text: ptr len x y w h px bold halign valign r g b a outline r g b a
          var text = UTF8ToString(I[i + 1], I[i + 2]);
          var px = F[i + 7], bold = I[i + 8], ha = I[i + 9], va = I[i + 10];
          var l = EBDRAW.layout(text, px, bold);
          EBDRAW.setFont(px, bold, ctx);
          ctx.fillStyle = rgba(i + 11);
          var bx = F[i + 3], by = F[i + 4], bw = F[i + 5], bh = F[i + 6];
          var th = l.lines.length * l.lineHeight;
          var tx = ha === 1 ? bx + (bw - l.width) / 2 : ha === 2 ? bx + bw - l.width : bx;
          var ty = va === 1 ? by + (bh - th) / 2 : va === 2 ? by + bh - th : by;
          var outline = F[i + 15];
          var fillAlpha = ctx.globalAlpha;
          if (outline > 0) {
            // The stroke is centred on the letters' edge: twice as wide shows the asked width outside.
            ctx.strokeStyle = rgba(i + 16);
            ctx.lineWidth = 2 * outline;
            ctx.lineJoin = 'round';
          }
          for (var k = 0; k < l.lines.length; k++) {
            var lx = ha === 1 ? (l.width - l.widths[k]) / 2 : ha === 2 ? l.width - l.widths[k] : 0;
            var ly = ty + k * l.lineHeight + l.ascent;
            if (outline > 0) {
              ctx.globalAlpha = F[i + 19] / 255;
              ctx.strokeText(l.lines[k], tx + lx, ly);
              ctx.globalAlpha = fillAlpha;
            }
            ctx.fillText(l.lines[k], tx + lx, ly);
          }
          i += 20;
        } else if (op === 5) {  // clip: on x y w h
          ctx.restore();
          ctx.ebFont = '';  // restore() brought back an older font
          ctx.save();
          if (I[i + 1]) {
            ctx.beginPath();
            ctx.rect(F[i + 2], F[i + 3], F[i + 4], F[i + 5]);
            ctx.clip();
          }
          i += 6;
        } else if (op === 6) {  // rects: first count filled
          endPass();
          beginPass(I[i + 1], I[i + 2], I[i + 3]);
          i += 4;
        } else {
          break;
        }
      }
      endPass();
    },
  },

  // Whether a decoded picture has no pixel that shows through: 1 yes, 0 no, -1 not known yet.
  // The first ask starts a look at its pixels, a band of rows per task between frames, so a
  // large picture never holds up a frame; an opaque one is then drawn from an opaque copy.
  eb_web_image_opaque__deps: ['$EBWEB'],
  eb_web_image_opaque: function(id) {
    var img = EBWEB.images[id];
    if (!img || !img.bitmap) return -1;
    if (img.opaque === true) return 1;
    if (img.opaque === false) return 0;
    if (img.opaque === null) return -1;
    if (!(img.width > 0 && img.height > 0)) {
      img.opaque = false;
      return 0;
    }
    img.opaque = null;
    var c = document.createElement('canvas');
    c.width = img.width;
    c.height = img.height;
    var ctx = c.getContext('2d', { willReadFrequently: true });
    ctx.drawImage(img.bitmap, 0, 0);
    var rows = Math.max(1, Math.floor(65536 / img.width)), y = 0;
    var look = function() {
      var h = Math.min(rows, img.height - y);
      var d;
      try {
        d = ctx.getImageData(0, y, img.width, h).data;
      } catch (err) {
        img.opaque = false;  // not readable: drawn as it is
        return;
      }
      for (var k = 3; k < d.length; k += 4) {
        if (d[k] !== 255) {
          img.opaque = false;
          return;
        }
      }
      y += h;
      if (y < img.height) {
        setTimeout(look, 0);
        return;
      }
      // Drawn from a canvas without alpha, the picture is known opaque where it is drawn: what
      // lies under is not read back to blend.
      var solid = document.createElement('canvas');
      solid.width = img.width;
      solid.height = img.height;
      solid.getContext('2d', { alpha: false }).drawImage(img.bitmap, 0, 0);
      img.bitmap = solid;
      img.opaque = true;
    };
    setTimeout(look, 0);
    return -1;
  },

  // The width in canvas units of one line of text (len bytes of UTF-8) at this size, as drawn.
  eb_web_text_width__deps: ['$EBDRAW'],
  eb_web_text_width: function(ptr, len, px, bold) {
    return EBDRAW.layout(UTF8ToString(ptr, len), px, bold).width;
  },

  // How many characters (code points) from the start fit on a line narrower than width; a
  // '\n' after characters that all fit counts as fitting.
  eb_web_text_fit__deps: ['$EBWEB', '$EBDRAW'],
  eb_web_text_fit: function(ptr, len, px, bold, width) {
    var text = UTF8ToString(ptr, len);
    var end = text.indexOf('\n');
    var chars = Array.from(end < 0 ? text : text.substring(0, end));
    EBDRAW.setFont(px, bold);
    var ctx = EBWEB.ctx;
    var fits = function(k) { return ctx.measureText(chars.slice(0, k).join('')).width < width; };
    if (fits(chars.length)) return chars.length + (end < 0 ? 0 : 1);
    var lo = 0, hi = chars.length;  // fits(lo), !fits(hi)
    while (hi - lo > 1) {
      var mid = (lo + hi) >> 1;
      if (fits(mid)) lo = mid; else hi = mid;
    }
    return lo;
  },

  eb_web_text_line_height__deps: ['$EBDRAW'],
  eb_web_text_line_height: function(px, bold) {
    return EBDRAW.layout('Hg', px, bold).lineHeight;
  },

  eb_web_needs_whole__deps: ['$EBWEB', '$EBDRAW'],
  eb_web_needs_whole: function() {
    return EBDRAW.paintKey() !== EBWEB.paintedKey ? 1 : 0;
  },

  eb_web_canvas_scale__deps: ['$EBWEB'],
  eb_web_canvas_scale: function() { return EBWEB.box.scale; },

  eb_web_backdrop__deps: ['$EBWEB'],
  eb_web_backdrop: function(tr, tg, tb, br, bg, bb, horizon) {
    var rgb = function(r, g, b) { return 'rgb(' + Math.round(r) + ',' + Math.round(g) + ',' + Math.round(b) + ')'; };
    EBWEB.backdrop = { top: rgb(tr, tg, tb), bottom: rgb(br, bg, bb), horizon: horizon };
  },

  // ?damage-check=1 (tests): the frame painted whole on a canvas of its own, compared pixel by
  // pixel with the page's canvas as its changed rectangles left it.
  eb_web_check_whole__deps: ['$EBWEB', '$EBDRAW'],
  eb_web_check_whole: function(ptr, words) {
    var k = EBWEB.check;
    var c = EBWEB.canvas;
    if (k.canvas.width !== c.width || k.canvas.height !== c.height) {
      k.canvas.width = c.width;
      k.canvas.height = c.height;
      k.ctx.ebFont = '';
    }
    EBDRAW.paint(k.ctx, ptr, words, 1, 0, 0);
    var a = EBWEB.ctx.getImageData(0, 0, c.width, c.height).data;
    var w = k.ctx.getImageData(0, 0, c.width, c.height).data;
    var n = 0;
    for (var i = 0; i < a.length; i += 4)
      if (a[i] !== w[i] || a[i + 1] !== w[i + 1] || a[i + 2] !== w[i + 2]) n++;
    k.frames++;
    k.mismatched += n;
    if (n > 0) k.framesMismatched++;
    k.worst = Math.max(k.worst, n);
  },

  eb_web_draw__deps: ['$EBWEB', '$EBDRAW'],
  eb_web_draw: function(ptr, words, mode, rects, rectCount) {
    if (mode !== 0) EBDRAW.paint(EBWEB.ctx, ptr, words, mode, rects, rectCount);
    if (mode === 1) EBWEB.paintedKey = EBDRAW.paintKey();
    if (EBWEB.check && mode !== 0) EBWEB.check.partial += mode === 2 ? 1 : 0;
    // ?sync (measurements): wait for the canvas's pixels, so a frame's time includes painting.
    if (EBWEB.sync) EBWEB.ctx.getImageData(0, 0, 1, 1);
    // The first frame is the first one shown with every picture it asked for.
    if (!EBWEB.firstFrame && EBWEB.pending === 0) {
      EBWEB.firstFrame = true;
      window.ebFirstFrameMs = performance.now();
      if (Module['onFirstFrame']) Module['onFirstFrame']();
    }
  },
};

mergeInto(LibraryManager.library, LibraryEstateBlockDraw);
