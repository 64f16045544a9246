// The page's shell: EBWEB, the state every page library shares; the canvas fitted to the page;
// the set-up that wires the page's events; the tab's visibility, the wake lock, the phone's Back
// (a history entry held while a panel is open), vibration, new tabs and the page's settings.

var LibraryEstateBlockShell = {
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
    paintedKey: '',  // the canvas's place and backdrop when it was last painted whole
    check: null,     // ?damage-check=1: the canvas each frame is painted whole on, and the count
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
        EBWEB.ctx.ebFont = '';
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
  },

  eb_web_setup__deps: ['$EBWEB', '$EBINPUT', '$EBAUDIO'],
  eb_web_setup: function() {
    var c = document.getElementById('canvas');
    EBWEB.canvas = c;
    EBWEB.tints = new Map();
    EBWEB.layouts = new Map();
    EBWEB.sync = new URLSearchParams(window.location.search).has('sync');
    if (new URLSearchParams(window.location.search).get('damage-check') === '1') {
      var checkCanvas = document.createElement('canvas');
      EBWEB.check = window.ebDamageCheck = { canvas: checkCanvas, frames: 0, partial: 0, mismatched: 0,
                                             framesMismatched: 0, worst: 0,
                                             ctx: checkCanvas.getContext('2d', { alpha: false, willReadFrequently: true }) };
    }
    // For tests: the state of the page's sound.
    Module['audioState'] = EBAUDIO.state;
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
    // A canvas given back after the browser dropped its pixels is painted whole again.
    c.addEventListener('contextrestored', function() { EBWEB.paintedKey = ''; });
    EBINPUT.listen(c);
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
      EBAUDIO.followTab(document.hidden);
      if (!document.hidden) EBWEB.wake();
      if (!document.hidden) EBWEB.paintedKey = '';  // the first frame back is painted whole
      Module['_eb_web_focus'](document.hidden ? 0 : 1);
    });
    window.addEventListener('pagehide', function() { Module['_eb_web_flush'](); });
  },

  eb_web_canvas_height__deps: ['$EBWEB'],
  eb_web_canvas_height: function() {
    EBWEB.fit();
    return EBWEB.box.height;
  },

  eb_web_back_open__deps: ['$EBWEB'],
  eb_web_back_open: function(open) {
    EBWEB.syncBack(!!open);
  },

  eb_web_failed: function(reasonPtr) {
    if (Module['onGameFailed']) Module['onGameFailed'](UTF8ToString(reasonPtr));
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

mergeInto(LibraryManager.library, LibraryEstateBlockShell);
