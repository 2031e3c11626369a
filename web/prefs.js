// Saves live in IndexedDB: the data directory is an IDBFS mount, loaded before main() runs and
// written back shortly after every write to it, and when the page is hidden or left. Where
// IndexedDB is refused (a private window) or full, the page says so once and the game plays on
// from memory.
(function () {
  var SAVE_DIR = '/save';
  var syncing = false;
  var again = false;
  var timer = 0;
  var refused = false;  // IndexedDB cannot be opened here at all: no point in asking again

  function storageFailed(err) {
    console.warn('neonhockey: IndexedDB keeps no saves here:', err && (err.name || err.message || err));
    if (Module['onSavesOff']) Module['onSavesOff']();
  }

  function persist() {
    timer = 0;
    if (refused) return;
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) storageFailed(err);
      else Module['savesWritten'] = (Module['savesWritten'] || 0) + 1;  // watched by the browser test
      if (again) { again = false; persist(); }
    });
  }
  function persistSoon() { if (!timer) timer = setTimeout(persist, 250); }
  Module['persistSaves'] = persist;

  Module['preRun'] = Module['preRun'] || [];
  Module['preRun'].push(function () {
    FS.mkdir(SAVE_DIR);
    FS.mount(IDBFS, {}, SAVE_DIR);
    ENV['NEONHOCKEY_DATA_DIR'] = SAVE_DIR;
    addRunDependency('neonhockey-saves');
    FS.syncfs(true, function (err) {
      if (err) {
        refused = true;
        storageFailed(err);
      }
      removeRunDependency('neonhockey-saves');
    });
    // Every write into the save directory (SQLite's database and its log) schedules a sync.
    var write = FS.write;
    FS.write = function (stream) {
      var written = write.apply(this, arguments);
      if (stream.path && stream.path.indexOf(SAVE_DIR + '/') === 0) persistSoon();
      return written;
    };
    document.addEventListener('visibilitychange', function () {
      if (document.visibilityState === 'hidden') persist();
    });
    window.addEventListener('pagehide', persist);
  });
})();
