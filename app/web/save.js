// Moving a save between the page and a desktop. Export writes the page's save as one SQLite
// file, the format the desktop's `save export` writes and its `save import` reads (the prefs
// table of key, kind and value, the save format in user_version); import reads such a file,
// checks every row, and hands the save to the game, which keeps the one it replaces and
// starts again with the new one. SQLite (sql.js) is fetched on first use only. The two buttons
// show under the settings panel while it is open.
(function() {
  var SCHEMA = "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL CHECK (kind IN " +
               "('text','int','float')), value NOT NULL)";
  var FORMAT = 1;  // the save format this game writes
  var SAVE = 'estateblock.prefs';
  var sqlReady = null;

  function sqlite() {
    if (!sqlReady) {
      sqlReady = new Promise(function(resolve, reject) {
        var s = document.createElement('script');
        s.src = ebFile('sql-wasm.js');
        s.onload = function() { initSqlJs({ locateFile: function(f) { return ebFile(f); } }).then(resolve, reject); };
        s.onerror = function() { reject(new Error('SQLite could not be loaded; check the connection')); };
        document.head.appendChild(s);
      });
      sqlReady.catch(function() { sqlReady = null; });
    }
    return sqlReady;
  }

  function notice(text) {
    var n = $('notice');
    n.textContent = text;
    n.hidden = false;
    clearTimeout(notice.timer);
    notice.timer = setTimeout(function() { n.hidden = true; }, 5000);
  }

  // The page's save (as its JSON snapshot) as the bytes of a SQLite file.
  function toFile(SQL, snapshot) {
    var db = new SQL.Database();
    try {
      db.run(SCHEMA);
      db.run('PRAGMA user_version = ' + FORMAT);
      var insert = db.prepare('INSERT INTO prefs(key, kind, value) VALUES (?, ?, ?)');
      db.run('BEGIN');
      snapshot.prefs.forEach(function(row) {
        var kind = row[1], text = row[2];
        insert.run([row[0], kind, kind === 'text' ? text : Number(text)]);
      });
      db.run('COMMIT');
      insert.free();
      return db.export();
    } finally {
      db.close();
    }
  }

  // The rows of a save file as the page's snapshot; throws, saying why, at a file or row that
  // is not a save of this game.
  function fromFile(SQL, bytes) {
    var db;
    try {
      db = new SQL.Database(bytes);
      db.exec('PRAGMA quick_check');
    } catch (e) {
      if (db) db.close();
      throw new Error('the file is not a save of this game (not a SQLite database)');
    }
    try {
      var columns = db.exec("SELECT name FROM pragma_table_info('prefs')");
      var names = columns.length ? columns[0].values.map(function(v) { return v[0]; }) : [];
      if (names.indexOf('kind') < 0 || names.indexOf('key') < 0 || names.indexOf('value') < 0)
        throw new Error('the file is not a save of this game (no prefs table with a kind column)');
      var version = db.exec('PRAGMA user_version')[0].values[0][0];
      if (version > FORMAT) throw new Error('the save was made by a newer version of the game (format ' + version + ')');
      var rows = db.exec('SELECT key, kind, value, typeof(key), typeof(value) FROM prefs');
      var prefs = (rows.length ? rows[0].values : []).map(function(r) {
        var key = r[0], kind = r[1], value = r[2], type = r[4];
        var fits = r[3] === 'text' &&
                   ((kind === 'text' && type === 'text') ||
                    (kind === 'int' && type === 'integer' && value >= -2147483648 && value <= 2147483647) ||
                    (kind === 'float' && (type === 'real' || type === 'integer') && isFinite(value) &&
                     Math.abs(value) <= 3.4028234663852886e38));
        if (!fits) throw new Error('the save\'s value of "' + key + '" cannot be read');
        return [key, kind, String(value)];
      });
      return { prefs: prefs };
    } finally {
      db.close();
    }
  }

  function exportSave() {
    Module._eb_web_flush();
    var text = localStorage.getItem(SAVE);
    if (!text) {
      notice('There is no save yet.');
      return;
    }
    sqlite().then(function(SQL) {
      var bytes = toFile(SQL, JSON.parse(text));
      var a = document.createElement('a');
      a.href = URL.createObjectURL(new Blob([bytes], { type: 'application/vnd.sqlite3' }));
      a.download = 'estateblock-save-' + new Date().toISOString().slice(0, 10) + '.db';
      document.body.appendChild(a);
      a.click();
      a.remove();
      setTimeout(function() { URL.revokeObjectURL(a.href); }, 10000);
      notice('The save is in ' + a.download + '.');
    }).catch(function(e) { notice('The save could not be exported: ' + e.message + '.'); });
  }

  function importSave(file) {
    Promise.all([sqlite(), file.arrayBuffer()]).then(function(got) {
      var snapshot = fromFile(got[0], new Uint8Array(got[1]));
      var why = Module.call('_eb_web_import', JSON.stringify(snapshot));
      if (why !== '') throw new Error(why);
      notice('The save is imported; the game starts again with it.');
      setTimeout(function() { location.reload(); }, 800);
    }).catch(function(e) { notice('Nothing was changed: ' + e.message + '.'); });
  }

  $('export').addEventListener('click', exportSave);
  $('import').addEventListener('click', function() { $('importFile').click(); });
  $('importFile').addEventListener('change', function(e) {
    var f = e.target.files && e.target.files[0];
    e.target.value = '';
    if (f) importSave(f);
  });

  // The buttons sit under the settings panel while it is open.
  setInterval(function() {
    if (!window.Module || !Module.calledRun || !Module.box) return;
    var panel = Module.probe('/Sound/Settings/Panel');
    var bar = $('savebar');
    if (!panel.found || !panel.active) {
      bar.hidden = true;
      return;
    }
    var b = Module.box();
    bar.style.left = (b.left + (panel.rect[0] + panel.rect[2] / 2) * b.scale) + 'px';
    bar.style.top = (b.top + (panel.rect[1] + panel.rect[3]) * b.scale + 8) + 'px';
    bar.hidden = false;
  }, 250);
})();
