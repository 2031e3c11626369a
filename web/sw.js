// Offline play: the game's files are cached on first load and served from the cache after,
// refreshed in the background so a new build arrives on the next visit.
var CACHE = 'neonhockey-v1';
var FILES = ['./', './index.html', './neonhockey.js', './neonhockey.wasm', './neonhockey.data',
             './manifest.webmanifest', './icon.svg'];
self.addEventListener('install', function (e) {
  e.waitUntil(caches.open(CACHE).then(function (c) { return c.addAll(FILES); }));
  self.skipWaiting();
});
self.addEventListener('activate', function (e) {
  e.waitUntil(caches.keys().then(function (keys) {
    return Promise.all(keys.filter(function (k) { return k !== CACHE; })
      .map(function (k) { return caches.delete(k); }));
  }));
});
self.addEventListener('fetch', function (e) {
  if (e.request.method !== 'GET') return;
  e.respondWith(caches.open(CACHE).then(function (c) {
    return c.match(e.request, { ignoreSearch: true }).then(function (hit) {
      var fresh = fetch(e.request).then(function (r) {
        if (r.ok && new URL(e.request.url).search === '') c.put(e.request, r.clone());
        return r;
      });
      return hit ? (fresh.catch(function () {}), hit) : fresh;
    });
  }));
});
