// The page's side of the browser backend: a canvas 2D context that draws the frame's command
// list, pointer and touch input, Web Audio, vibration, local storage, the tab's visibility, the
// wake lock and the phone's Back (a history entry held while a panel is open).
// The commands are written by CanvasRenderer (see DrawCommands.h for their layout).

var LibraryEstateBlock = {
  $EBWEB__deps: ['$FS'],
  $EBWEB: {
    canvas: null,
    ctx: null,
    box: { scale: 1, left: 0, top: 0, dpr: 1, height: 1280 },
    backdrop: { top: '#000', bottom: '#000', horizon: 0 },
    wakeWanted: false,
    wakeLock: null,
    backHeld: false,      // a history entry of ours is on top
    backDropping: false,  // our own history.back() has not arrived yet
    audioWasRunning: false,
    events: [],
    pointerId: null,
    images: [null],  // by id; 0 is none
    imageIds: {},
    pending: 0,
    tints: null,  // Maps are made in eb_web_setup: the library's objects are copied as text
    layouts: null,
    font: '',
    audio: null,
    effectPaths: [],
    music: { wanted: false, volume: 1, source: null, gain: null, buffer: null, loading: false },
    firstFrame: false,

    fit: function() {
      var c = EBWEB.canvas;
      var dpr = Math.min(window.devicePixelRatio || 1, 3);
      var w = Math.max(1, Math.round(c.clientWidth * dpr));
      var h = Math.max(1, Math.round(c.clientHeight * dpr));
      if (c.width !== w || c.height !== h) {
        c.width = w;
        c.height = h;
        EBWEB.font = '';
      }
      // The safe area (inside a notch, a rounded corner, a home bar) takes the canvas: 720 units
      // wide and as tall as its shape asks, up to a limit; what is left around is the backdrop.
      var cs = getComputedStyle(EBWEB.safe);
      var il = parseFloat(cs.paddingLeft) * dpr || 0, it = parseFloat(cs.paddingTop) * dpr || 0;
      var sw = Math.max(1, w - il - (parseFloat(cs.paddingRight) * dpr || 0));
      var sh = Math.max(1, h - it - (parseFloat(cs.paddingBottom) * dpr || 0));
      var ch = Math.round(Math.min(1800, Math.max(1280, 720 * sh / sw)));
      var s = Math.min(sw / 720, sh / ch);
      EBWEB.box = { scale: s, left: il + (sw - 720 * s) / 2, top: it + (sh - ch * s) / 2, dpr: dpr, height: ch };
    },

    // The page's history entry for Back follows whether a back request would close something
    // (told every frame). One change at a time: history.back() arrives later, as a popstate.
    syncBack: function(open) {
      if (EBWEB.backDropping) return;
      if (open && !EBWEB.backHeld) {
        history.pushState({ estateblock: 'panel' }, '');
        EBWEB.backHeld = true;
      } else if (!open && EBWEB.backHeld) {
        // Closed in the game (a tap, Esc): the entry goes, so the next Back leaves the page as usual.
        EBWEB.backHeld = false;
        EBWEB.backDropping = true;
        history.back();
      }
    },

    wake: function() {
      if (!navigator.wakeLock || !EBWEB.wakeWanted || EBWEB.wakeLock || document.hidden) return;
      EBWEB.wakeLock = 'asking';
      navigator.wakeLock.request('screen').then(function(l) {
        EBWEB.wakeLock = l;
        // The browser drops it when the tab is hidden; it is asked for again on return.
        l.addEventListener('release', function() { if (EBWEB.wakeLock === l) EBWEB.wakeLock = null; });
        if (!EBWEB.wakeWanted) EBWEB.unwake();
      }, function() { EBWEB.wakeLock = null; });
    },

    unwake: function() {
      var l = EBWEB.wakeLock;
      if (l && l !== 'asking') {
        EBWEB.wakeLock = null;
        l.release();
      }
    },

    // A page position in canvas units, y upwards.
    toCanvas: function(e) {
      var r = EBWEB.canvas.getBoundingClientRect();
      var b = EBWEB.box;
      var px = (e.clientX - r.left) * b.dpr;
      var py = (e.clientY - r.top) * b.dpr;
      return [(px - b.left) / b.scale, b.height - (py - b.top) / b.scale];
    },

    push: function(type, e, button) {
      var p = EBWEB.toCanvas(e);
      EBWEB.events.push([type, p[0], p[1], button]);
    },

    startAudio: function() {
      if (EBWEB.audio) {
        if (EBWEB.audio.state === 'suspended') EBWEB.audio.resume();
        return;
      }
      var Ctx = window.AudioContext || window.webkitAudioContext;
      if (!Ctx) return;
      var a = new Ctx();
      EBWEB.audio = a;
      EBWEB.effects = EBWEB.effectPaths.map(function(name) {
        var slot = { buffer: null };
        EBWEB.fetchSound(name).then(function(buffer) { slot.buffer = buffer; }, function() {});
        return slot;
      });
      EBWEB.applyMusic();
    },

    // A sound of the site by its plain name, decoded.
    fetchSound: function(name) {
      var a = EBWEB.audio;
      return fetch(Module['locateFile'] ? Module['locateFile'](name, '') : name).then(function(r) {
        if (!r.ok) throw new Error(name + ': ' + r.status);
        return r.arrayBuffer();
      }).then(function(data) { return a.decodeAudioData(data); });
    },

    applyMusic: function() {
      var a = EBWEB.audio;
      var m = EBWEB.music;
      if (!a) return;
      if (!m.gain) {
        m.gain = a.createGain();
        m.gain.connect(a.destination);
      }
      m.gain.gain.value = m.volume;
      if (m.wanted && !m.buffer && !m.loading) {
        // The music is not part of the first load: it is fetched once sound may start.
        m.loading = true;
        EBWEB.fetchSound('music.ogg')
            .then(function(buffer) { m.buffer = buffer; EBWEB.applyMusic(); })
            .catch(function() { m.loading = false; });
      }
      if (m.wanted && m.buffer && !m.source) {
        m.source = a.createBufferSource();
        m.source.buffer = m.buffer;
        m.source.loop = true;
        m.source.connect(m.gain);
        m.source.start();
      } else if (!m.wanted && m.source) {
        m.source.stop();
        m.source.disconnect();
        m.source = null;
      }
    },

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

    setFont: function(px, bold) {
      var f = (bold ? 'bold ' : '') + px.toFixed(2) + 'px "DejaVu Sans", Verdana, sans-serif';
      if (f !== EBWEB.font) {
        EBWEB.ctx.font = f;
        EBWEB.font = f;
      }
    },

    // Lines of a label, broken at '\n' and, with a wrap width, between words.
    layout: function(text, px, bold, wrap) {
      var key = px + '|' + bold + '|' + wrap + '|' + text;
      var l = EBWEB.layouts.get(key);
      if (l) return l;
      var ctx = EBWEB.ctx;
      EBWEB.setFont(px, bold);
      var lines = [];
      text.split('\n').forEach(function(para) {
        if (!wrap) {
          lines.push(para);
          return;
        }
        var words = para.split(' ');
        var line = '';
        words.forEach(function(word) {
          var next = line === '' ? word : line + ' ' + word;
          if (line !== '' && ctx.measureText(next).width > wrap) {
            lines.push(line);
            line = word;
          } else {
            line = next;
          }
        });
        lines.push(line);
      });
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
  },

  eb_web_setup__deps: ['$EBWEB'],
  eb_web_setup: function() {
    var c = document.getElementById('canvas');
    EBWEB.canvas = c;
    EBWEB.tints = new Map();
    EBWEB.layouts = new Map();
    EBWEB.sync = new URLSearchParams(window.location.search).has('sync');
    // For tests: the state of the page's sound.
    Module['audioState'] = function() {
      var m = EBWEB.music;
      return { context: EBWEB.audio ? EBWEB.audio.state : 'none', musicWanted: m.wanted, musicPlaying: !!m.source,
               musicVolume: m.gain ? m.gain.gain.value : m.volume,
               effects: EBWEB.effectPaths.length,
               effectsDecoded: (EBWEB.effects || []).filter(function(e) { return e.buffer; }).length };
    };
    // For tests: where the canvas is in the page (CSS pixels) and its height in canvas units.
    Module['box'] = function() {
      var b = EBWEB.box;
      return { left: b.left / b.dpr, top: b.top / b.dpr, scale: b.scale / b.dpr, height: b.height };
    };
    Module['wakeState'] = function() { return { wanted: EBWEB.wakeWanted, held: !!EBWEB.wakeLock && EBWEB.wakeLock !== 'asking' }; };
    EBWEB.safe = document.createElement('div');
    EBWEB.safe.style.cssText = 'position:fixed;left:0;top:0;visibility:hidden;pointer-events:none;' +
        'padding:env(safe-area-inset-top) env(safe-area-inset-right) env(safe-area-inset-bottom) env(safe-area-inset-left)';
    document.body.appendChild(EBWEB.safe);
    EBWEB.ctx = c.getContext('2d', { alpha: false });
    EBWEB.fit();
    window.addEventListener('resize', EBWEB.fit);
    var opts = { passive: false };
    c.addEventListener('pointerdown', function(e) {
      e.preventDefault();
      EBWEB.startAudio();
      if (EBWEB.pointerId !== null) return;  // one pointer: later fingers are ignored
      EBWEB.pointerId = e.pointerId;
      try { c.setPointerCapture(e.pointerId); } catch (err) {}
      EBWEB.push(1, e, e.button === 2 ? 1 : e.button === 1 ? 2 : 0);
    }, opts);
    c.addEventListener('pointermove', function(e) {
      e.preventDefault();
      if (EBWEB.pointerId === null && e.pointerType === 'mouse') EBWEB.push(2, e, 0);
      else if (e.pointerId === EBWEB.pointerId) EBWEB.push(2, e, 0);
    }, opts);
    var up = function(e) {
      if (e.pointerId !== EBWEB.pointerId) return;
      e.preventDefault();
      EBWEB.pointerId = null;
      EBWEB.push(3, e, e.button === 2 ? 1 : e.button === 1 ? 2 : 0);
    };
    c.addEventListener('pointerup', up, opts);
    c.addEventListener('pointercancel', up, opts);
    c.addEventListener('wheel', function(e) {
      e.preventDefault();
      var notches = e.deltaMode === 0 ? e.deltaY / 100 : e.deltaY;
      EBWEB.push(4, e, 0);
      EBWEB.events[EBWEB.events.length - 1][3] = notches;
    }, opts);
    c.addEventListener('contextmenu', function(e) { e.preventDefault(); });
    // No page scrolling, zooming or text selection while playing.
    ['touchstart', 'touchmove', 'gesturestart'].forEach(function(name) {
      document.addEventListener(name, function(e) {
        // The page's own buttons (the save's export and import, a retry) still get their taps.
        if (e.target && e.target.closest && e.target.closest('button, input')) return;
        e.preventDefault();
      }, opts);
    });
    window.addEventListener('keydown', function(e) {
      EBWEB.startAudio();
      // Esc closes the top panel, as on the desktop (its history entry then goes too).
      if (e.key === 'Escape' && !e.repeat) Module['_eb_web_back']();
    });
    window.addEventListener('popstate', function() {
      if (EBWEB.backDropping) {
        EBWEB.backDropping = false;
        return;
      }
      if (!EBWEB.backHeld) return;
      // Back took our entry: close the top panel; the next frame holds a new entry if more is open.
      EBWEB.backHeld = false;
      Module['_eb_web_back']();
    });
    document.addEventListener('visibilitychange', function() {
      var a = EBWEB.audio;
      if (document.hidden) {
        // No music from a hidden tab; it goes on where it was.
        EBWEB.audioWasRunning = !!a && a.state === 'running';
        if (EBWEB.audioWasRunning) a.suspend();
      } else {
        if (a && EBWEB.audioWasRunning) a.resume();
        EBWEB.wake();
      }
      Module['_eb_web_focus'](document.hidden ? 0 : 1);
    });
    window.addEventListener('pagehide', function() { Module['_eb_web_flush'](); });
  },

  // Every picture below the folder is decoded before the first frame.
  eb_web_preload_pictures__deps: ['$EBWEB'],
  eb_web_preload_pictures: function(folder) {
    var walk = function(dir) {
      var names;
      try { names = FS.readdir(dir); } catch (err) { return; }
      names.forEach(function(name) {
        if (name === '.' || name === '..') return;
        var path = dir + '/' + name;
        var st = FS.stat(path);
        if (FS.isDir(st.mode)) walk(path);
        else if (/\.png$/i.test(name)) EBWEB.load(path.substring(EBWEB.assetsPrefix.length));
      });
    };
    walk(UTF8ToString(folder));
  },

  eb_web_image__deps: ['$EBWEB'],
  eb_web_image: function(pathPtr) {
    return EBWEB.load(UTF8ToString(pathPtr));
  },

  eb_web_assets__deps: ['$EBWEB'],
  eb_web_assets: function(prefixPtr) {
    EBWEB.assetsPrefix = UTF8ToString(prefixPtr);
    // Assets are addressed as in the scene, relative to the assets folder.
    EBWEB.load = function(path) {
      if (EBWEB.imageIds[path] !== undefined) return EBWEB.imageIds[path];
      var bytes;
      try { bytes = FS.readFile(EBWEB.assetsPrefix + path); } catch (err) { bytes = null; }
      if (!bytes) {
        EBWEB.imageIds[path] = -1;
        return -1;
      }
      var id = EBWEB.images.length;
      var img = { id: id, bitmap: null, width: 0, height: 0 };
      EBWEB.images.push(img);
      EBWEB.imageIds[path] = id;
      EBWEB.pending++;
      createImageBitmap(new Blob([bytes], { type: 'image/png' })).then(function(bitmap) {
        img.bitmap = bitmap;
        img.width = bitmap.width;
        img.height = bitmap.height;
        EBWEB.pending--;
      }, function() {
        EBWEB.pending--;
        EBWEB.imageIds[path] = -1;
      });
      return id;
    };
  },

  eb_web_pictures_pending__deps: ['$EBWEB'],
  eb_web_pictures_pending: function() { return EBWEB.pending; },

  // Width and height of a decoded picture; 0 while it is still being decoded.
  eb_web_image_size__deps: ['$EBWEB'],
  eb_web_image_size: function(id, wPtr, hPtr) {
    var img = EBWEB.images[id];
    if (!img || !img.bitmap) return 0;
    HEAP32[wPtr >> 2] = img.width;
    HEAP32[hPtr >> 2] = img.height;
    return 1;
  },

  // The width in canvas units of one line of text (len bytes of UTF-8) at this size, as drawn.
  eb_web_text_width__deps: ['$EBWEB'],
  eb_web_text_width: function(ptr, len, px, bold) {
    return EBWEB.layout(UTF8ToString(ptr, len), px, bold, 0).width;
  },

  // Copies up to max input events (4 words each: kind, x, y, button or notches); returns the count.
  eb_web_poll__deps: ['$EBWEB'],
  eb_web_poll: function(ptr, max) {
    var n = Math.min(max, EBWEB.events.length);
    for (var i = 0; i < n; i++) {
      var e = EBWEB.events[i];
      var at = (ptr >> 2) + i * 4;
      HEAP32[at] = e[0];
      HEAPF32[at + 1] = e[1];
      HEAPF32[at + 2] = e[2];
      HEAPF32[at + 3] = e[3];
    }
    EBWEB.events.splice(0, n);
    return n;
  },

  eb_web_canvas_height__deps: ['$EBWEB'],
  eb_web_canvas_height: function() {
    EBWEB.fit();
    return EBWEB.box.height;
  },

  eb_web_backdrop__deps: ['$EBWEB'],
  eb_web_backdrop: function(tr, tg, tb, br, bg, bb, horizon) {
    var rgb = function(r, g, b) { return 'rgb(' + Math.round(r) + ',' + Math.round(g) + ',' + Math.round(b) + ')'; };
    EBWEB.backdrop = { top: rgb(tr, tg, tb), bottom: rgb(br, bg, bb), horizon: horizon };
  },

  eb_web_back_open__deps: ['$EBWEB'],
  eb_web_back_open: function(open) {
    EBWEB.syncBack(!!open);
  },

  eb_web_failed: function(reasonPtr) {
    if (Module['onGameFailed']) Module['onGameFailed'](UTF8ToString(reasonPtr));
  },

  eb_web_draw__deps: ['$EBWEB'],
  eb_web_draw: function(ptr, words) {
    var ctx = EBWEB.ctx;
    var b = EBWEB.box;
    var c = EBWEB.canvas;
    var bd = EBWEB.backdrop;
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.globalAlpha = 1;
    // The backdrop: the scene's colours beside and around the canvas, meeting at its horizon.
    var horizonY = Math.round(b.top + (b.height - bd.horizon) * b.scale);
    ctx.fillStyle = bd.top;
    ctx.fillRect(0, 0, c.width, horizonY);
    ctx.fillStyle = bd.bottom;
    ctx.fillRect(0, horizonY, c.width, c.height - horizonY);
    ctx.setTransform(b.scale, 0, 0, b.scale, b.left, b.top);
    ctx.imageSmoothingEnabled = false;
    ctx.save();
    ctx.beginPath();
    ctx.rect(0, 0, 720, b.height);
    ctx.clip();
    ctx.save();
    var F = HEAPF32, I = HEAP32;
    var i = ptr >> 2, end = i + words;
    var rgba = function(at) {
      ctx.globalAlpha = F[at + 3] / 255;
      return 'rgb(' + F[at] + ',' + F[at + 1] + ',' + F[at + 2] + ')';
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
            src = EBWEB.tinted(img, F[i + 6], F[i + 7], F[i + 8], (flips & 4) !== 0);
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
            EBWEB.font = '';  // restore() brought back an older font
          } else if (sw > 0 && sh > 0) {
            ctx.drawImage(src, sx, sy, sw, sh, x, y, w, h);
          }
        }
        i += radial ? 16 : 15;
      } else if (op === 4) {  // text: ptr len x y w h px bold halign valign wrap r g b a outline r g b a
        var text = UTF8ToString(I[i + 1], I[i + 2]);
        var px = F[i + 7], bold = I[i + 8], ha = I[i + 9], va = I[i + 10], wrap = F[i + 11];
        var l = EBWEB.layout(text, px, bold, wrap);
        EBWEB.setFont(px, bold);
        ctx.fillStyle = rgba(i + 12);
        var bx = F[i + 3], by = F[i + 4], bw = F[i + 5], bh = F[i + 6];
        var th = l.lines.length * l.lineHeight;
        var tx = ha === 1 ? bx + (bw - l.width) / 2 : ha === 2 ? bx + bw - l.width : bx;
        var ty = va === 1 ? by + (bh - th) / 2 : va === 2 ? by + bh - th : by;
        var outline = F[i + 16];
        var fillAlpha = ctx.globalAlpha;
        if (outline > 0) {
          // The stroke is centred on the letters' edge: twice as wide shows the asked width outside.
          ctx.strokeStyle = rgba(i + 17);
          ctx.lineWidth = 2 * outline;
          ctx.lineJoin = 'round';
        }
        for (var k = 0; k < l.lines.length; k++) {
          var lx = ha === 1 ? (l.width - l.widths[k]) / 2 : ha === 2 ? l.width - l.widths[k] : 0;
          var ly = ty + k * l.lineHeight + l.ascent;
          if (outline > 0) {
            ctx.globalAlpha = F[i + 20] / 255;
            ctx.strokeText(l.lines[k], tx + lx, ly);
            ctx.globalAlpha = fillAlpha;
          }
          ctx.fillText(l.lines[k], tx + lx, ly);
        }
        i += 21;
      } else if (op === 5) {  // clip: on x y w h
        ctx.restore();
        EBWEB.font = '';  // restore() brought back an older font
        ctx.save();
        if (I[i + 1]) {
          ctx.beginPath();
          ctx.rect(F[i + 2], F[i + 3], F[i + 4], F[i + 5]);
          ctx.clip();
        }
        i += 6;
      } else {
        break;
      }
    }
    ctx.restore();
    EBWEB.font = '';  // restore() brought back an older font
    ctx.restore();
    EBWEB.font = '';  // restore() brought back an older font
    // ?sync (measurements): wait for the canvas's pixels, so a frame's time includes painting.
    if (EBWEB.sync) ctx.getImageData(0, 0, 1, 1);
    if (!EBWEB.firstFrame) {
      EBWEB.firstFrame = true;
      window.ebFirstFrameMs = performance.now();
      if (Module['onFirstFrame']) Module['onFirstFrame']();
    }
  },

  eb_web_audio_effects__deps: ['$EBWEB'],
  eb_web_audio_effects: function() {
    var files = window['EB_FILES'] || {};
    EBWEB.effectPaths = Object.keys(files).filter(function(k) { return k.indexOf('sounds/fx/') === 0; }).sort();
    return EBWEB.effectPaths.length;
  },

  eb_web_audio_music__deps: ['$EBWEB'],
  eb_web_audio_music: function(wanted, volume) {
    EBWEB.music.wanted = !!wanted;
    EBWEB.music.volume = volume;
    EBWEB.applyMusic();
  },

  eb_web_audio_play__deps: ['$EBWEB'],
  eb_web_audio_play: function(index, volume) {
    var a = EBWEB.audio;
    if (!a || !EBWEB.effects || !EBWEB.effects[index] || !EBWEB.effects[index].buffer) return 0;
    var s = a.createBufferSource();
    s.buffer = EBWEB.effects[index].buffer;
    var g = a.createGain();
    g.gain.value = volume;
    s.connect(g);
    g.connect(a.destination);
    s.start();
    return 1;
  },

  eb_web_vibrate: function(ms) {
    if (navigator.vibrate) navigator.vibrate(ms);
  },

  eb_web_open_url: function(urlPtr) {
    // With noopener the new tab is not handed back, so a blocked one cannot be told apart.
    window.open(UTF8ToString(urlPtr), '_blank', 'noopener');
    return 1;
  },

  eb_web_wake_lock__deps: ['$EBWEB'],
  eb_web_wake_lock: function(on) {
    EBWEB.wakeWanted = !!on;
    if (on) EBWEB.wake();
    else EBWEB.unwake();
  },

  // A text from the page's local storage (the caller frees it), or 0 when there is none.
  eb_web_storage_get: function(namePtr) {
    var text = null;
    try { text = window.localStorage.getItem(UTF8ToString(namePtr)); } catch (err) {}
    if (text === null) return 0;
    return allocateUTF8(text);
  },

  eb_web_storage_set: function(namePtr, textPtr) {
    try {
      window.localStorage.setItem(UTF8ToString(namePtr), UTF8ToString(textPtr));
      return 1;
    } catch (err) {
      return 0;
    }
  },

  // A parameter of the page's address (?store=...&package=...), or of the page's own settings.
  eb_web_setting: function(namePtr) {
    var name = UTF8ToString(namePtr);
    var v = new URLSearchParams(window.location.search).get(name);
    if (v === null) {
      var c = document.getElementById('canvas');
      v = (c && c.dataset && c.dataset[name]) || '';
    }
    return allocateUTF8(v);
  },
};

mergeInto(LibraryManager.library, LibraryEstateBlock);
