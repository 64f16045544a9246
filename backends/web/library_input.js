// The page's input: pointer, touch and wheel events on the canvas turned into canvas units and
// queued for the game (one pointer at a time), Esc as Back, and the page kept from scrolling,
// zooming or selecting while playing. A first press or key lets sound start.

var LibraryEstateBlockInput = {
  $EBINPUT__deps: ['$EBWEB', '$EBAUDIO'],
  $EBINPUT: {
    // A page position in canvas units, y upwards.
    toCanvas: function(e) {
      var r = EBWEB.canvas.getBoundingClientRect();
      var b = EBWEB.box;
      var px = (e.clientX - r.left) * b.dpr;
      var py = (e.clientY - r.top) * b.dpr;
      return [(px - b.left) / b.scale, b.height - (py - b.top) / b.scale];
    },

    push: function(type, e, button) {
      var p = EBINPUT.toCanvas(e);
      EBWEB.events.push([type, p[0], p[1], button]);
    },

    // The listeners on the canvas and the page, added once at set-up.
    listen: function(c) {
      var opts = { passive: false };
      c.addEventListener('pointerdown', function(e) {
        e.preventDefault();
        EBAUDIO.start();
        if (EBWEB.pointerId !== null) return;  // one pointer: later fingers are ignored
        EBWEB.pointerId = e.pointerId;
        try { c.setPointerCapture(e.pointerId); } catch (err) {}
        EBINPUT.push(1, e, e.button === 2 ? 1 : e.button === 1 ? 2 : 0);
      }, opts);
      c.addEventListener('pointermove', function(e) {
        e.preventDefault();
        if (EBWEB.pointerId === null && e.pointerType === 'mouse') EBINPUT.push(2, e, 0);
        else if (e.pointerId === EBWEB.pointerId) EBINPUT.push(2, e, 0);
      }, opts);
      var up = function(e) {
        if (e.pointerId !== EBWEB.pointerId) return;
        e.preventDefault();
        EBWEB.pointerId = null;
        EBINPUT.push(3, e, e.button === 2 ? 1 : e.button === 1 ? 2 : 0);
      };
      c.addEventListener('pointerup', up, opts);
      c.addEventListener('pointercancel', up, opts);
      c.addEventListener('wheel', function(e) {
        e.preventDefault();
        var notches = e.deltaMode === 0 ? e.deltaY / 100 : e.deltaY;
        EBINPUT.push(4, e, 0);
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
        EBAUDIO.start();
        // Esc closes the top panel, as on the desktop (its history entry then goes too).
        if (e.key === 'Escape' && !e.repeat) Module['_eb_web_back']();
      });
    },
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
};

mergeInto(LibraryManager.library, LibraryEstateBlockInput);
