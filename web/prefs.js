// Saves live in IndexedDB: the data directory is an IDBFS mount, loaded before main() runs and
// written back shortly after every write to it, and when the page is hidden or left.
(function () {
  var SAVE_DIR = '/save';
  var syncing = false;
  var again = false;
  var timer = 0;

  function persist() {
    timer = 0;
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) console.warn('neonhockey: saving to IndexedDB failed', err);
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
      if (err) console.warn('neonhockey: reading saves from IndexedDB failed', err);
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
