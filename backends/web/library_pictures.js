// The page's pictures: where their bytes come from and when they are decoded. The site packs
// them in two bundles (app/web/site.mjs): the first screen's, fetched with the first load, and
// the rest, fetched once the first load is in. The page hands both over as Module.pictures
// ({ table: path -> [bundle, start, end], bundles: [promise, ...] }); a bundle comes as its bytes
// or, decoded by the page's worker already, as { buffer, bitmaps: path -> picture }. Every
// picture is a file of the page's file system from the start (empty until its bundle is in),
// so the scene's checks and folder listings see them all. A picture not decoded yet is decoded
// when it is first asked for; the first screen's are asked for at start, the rest are decoded in
// idle time once in, so that a panel rarely waits for one. A frame waits
// (eb_web_pictures_pending) while a picture asked for is still coming or being decoded. Without
// Module.pictures the pictures are read from the file system, all decoded before the first frame.

var LibraryEstateBlockPictures = {
  $EBPICS__deps: ['$EBWEB', '$FS', '$MEMFS'],
  $EBPICS: {
    recs: null,      // path -> record; a record is EBWEB.images[record.id]
    nodes: null,     // path -> the picture's file
    table: null,     // path -> [bundle, start, end], from the site
    bundles: [],     // the bytes of each bundle that is in
    askedEarly: [],  // for tests: what the game asked for before its first frame

    // The record of a picture, made on first use; null for a picture that is not there.
    record: function(path) {
      var rec = EBPICS.recs.get(path);
      if (rec !== undefined) return rec;
      var at = EBPICS.table && EBPICS.table[path];
      var bytes = null;
      if (!at) {
        try { bytes = FS.readFile(EBWEB.assetsPrefix + path); } catch (err) { bytes = null; }
        if (!bytes || !bytes.length) {
          EBPICS.recs.set(path, null);
          return null;
        }
      }
      rec = { id: EBWEB.images.length, bitmap: null, width: 0, height: 0, path: path,
              bundle: at ? at[0] : -1, bytes: bytes, state: 'new', asked: false };
      EBWEB.images.push(rec);
      EBPICS.recs.set(path, rec);
      return rec;
    },

    bytesOf: function(rec) {
      if (rec.bytes) return rec.bytes;
      var all = EBPICS.bundles[rec.bundle];
      if (!all) return null;
      var at = EBPICS.table[rec.path];
      return all.subarray(at[1], at[2]);
    },

    // Asked for by the game (or for the first frame): frames wait until it is decoded.
    ask: function(rec) {
      if (!rec.asked) {
        rec.asked = true;
        if (rec.state !== 'ready' && rec.state !== 'failed') EBWEB.pending++;
      }
      EBPICS.decode(rec);
    },

    // Starts decoding once the bytes are in; a picture of a bundle still coming waits for it.
    decode: function(rec) {
      if (rec.state !== 'new') return;
      var bytes = EBPICS.bytesOf(rec);
      if (!bytes) return;
      rec.state = 'decoding';
      createImageBitmap(new Blob([bytes], { type: 'image/png' })).then(function(bitmap) {
        EBPICS.settle(rec, bitmap);
      }, function() {
        EBPICS.settle(rec, null);
      });
    },

    settle: function(rec, bitmap) {
      if (bitmap) {
        rec.bitmap = bitmap;
        rec.width = bitmap.width;
        rec.height = bitmap.height;
      } else {
        EBWEB.imageIds[rec.path] = -1;
      }
      rec.state = bitmap ? 'ready' : 'failed';
      rec.bytes = null;
      if (rec.asked) EBWEB.pending--;
    },

    // A bundle is in (its bytes, or { buffer, bitmaps: path -> picture } when the page decoded
    // it already): its files get their bytes, what waited for it is decoded, and the rest of it
    // in idle time.
    arrived: function(bundle, got) {
      var decoded = got.bitmaps || {};
      var all = new Uint8Array(got.buffer || got);
      EBPICS.bundles[bundle] = all;
      var rest = [];
      Object.keys(EBPICS.table).forEach(function(path) {
        var at = EBPICS.table[path];
        if (at[0] !== bundle) return;
        // The file holds its part of the bundle, not a copy.
        var node = EBPICS.nodes.get(path);
        node.contents = all.subarray(at[1], at[2]);
        node.usedBytes = at[2] - at[1];
        node.timestamp = Date.now();
        var rec = EBPICS.recs.get(path);
        if (decoded[path]) {
          rec = EBPICS.record(path);
          if (rec.state === 'new') EBPICS.settle(rec, decoded[path]);
        } else if (rec && rec.asked) {
          EBPICS.decode(rec);
        } else {
          rest.push(path);
        }
      });
      var idle = window.requestIdleCallback || function(f) { return setTimeout(f, 50); };
      var next = function() {
        for (var n = 0; n < 4 && rest.length; n++) {
          var rec = EBPICS.record(rest.shift());
          if (rec) EBPICS.decode(rec);
        }
        if (rest.length) idle(next);
      };
      if (rest.length) idle(next);
    },
  },

  eb_web_assets__deps: ['$EBWEB', '$EBPICS', '$FS', '$MEMFS'],
  eb_web_assets: function(prefixPtr) {
    EBWEB.assetsPrefix = UTF8ToString(prefixPtr);
    EBPICS.recs = new Map();
    var given = Module['pictures'];
    if (given && given.table) {
      EBPICS.table = given.table;
      // Each picture is a file from the start: the scene names only files that are there. The
      // nodes are made directly, each folder looked up once (a few hundred files).
      EBPICS.nodes = new Map();
      var folders = new Map();
      Object.keys(given.table).forEach(function(path) {
        var file = EBWEB.assetsPrefix + path;
        var cut = file.lastIndexOf('/');
        var dir = file.substring(0, cut);
        var folder = folders.get(dir);
        if (!folder) {
          FS.mkdirTree(dir);
          folder = FS.lookupPath(dir).node;
          folders.set(dir, folder);
        }
        EBPICS.nodes.set(path, MEMFS.createNode(folder, file.substring(cut + 1), 33188 /* file, rw-r--r-- */, 0));
      });
      given.bundles.forEach(function(bytes, bundle) {
        Promise.resolve(bytes).then(function(buffer) { EBPICS.arrived(bundle, buffer); }, function() {});
      });
    }
    // Assets are addressed as in the scene, relative to the assets folder.
    EBWEB.load = function(path) {
      if (EBWEB.imageIds[path] !== undefined) return EBWEB.imageIds[path];
      var rec = EBPICS.record(path);
      var id = rec ? rec.id : -1;
      EBWEB.imageIds[path] = id;
      if (rec) EBPICS.ask(rec);
      return id;
    };
    // For tests: which pictures the game asked for before its first frame, and from which
    // bundle; whether a picture is decoded.
    Module['picturesAskedEarly'] = function() { return EBPICS.askedEarly.slice(); };
    Module['pictureReady'] = function(path) {
      var rec = EBPICS.recs.get(path);
      return !!(rec && rec.bitmap);
    };
  },

  // The first screen's pictures (or, without the site's table, every picture below the folder)
  // are decoded before the first frame.
  eb_web_preload_pictures__deps: ['$EBWEB', '$EBPICS', '$FS'],
  eb_web_preload_pictures: function(folder) {
    var root = UTF8ToString(folder);
    if (EBPICS.table) {
      var under = root.substring(EBWEB.assetsPrefix.length) + '/';
      Object.keys(EBPICS.table).forEach(function(path) {
        if (EBPICS.table[path][0] === 0 && path.indexOf(under) === 0) EBPICS.ask(EBPICS.record(path));
      });
      return;
    }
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
    walk(root);
  },

  eb_web_image__deps: ['$EBWEB', '$EBPICS'],
  eb_web_image: function(pathPtr) {
    var path = UTF8ToString(pathPtr);
    if (!EBWEB.firstFrame) {
      var at = EBPICS.table && EBPICS.table[path];
      EBPICS.askedEarly.push({ path: path, bundle: at ? at[0] : -1 });
    }
    return EBWEB.load(path);
  },

  eb_web_pictures_pending__deps: ['$EBWEB'],
  eb_web_pictures_pending: function() { return EBWEB.pending; },

  // Width and height of a decoded picture; 0 while it is still coming or being decoded.
  eb_web_image_size__deps: ['$EBWEB'],
  eb_web_image_size: function(id, wPtr, hPtr) {
    var img = EBWEB.images[id];
    if (!img || !img.bitmap) return 0;
    HEAP32[wPtr >> 2] = img.width;
    HEAP32[hPtr >> 2] = img.height;
    return 1;
  },
};

mergeInto(LibraryManager.library, LibraryEstateBlockPictures);
