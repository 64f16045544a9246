// The page's service worker: after one visit the game starts without a network. Every file of
// a version is cached at install under that version's name; a new version waits (the browser
// keeps it installed but not active) until no tab plays the old one, so it is taken at the
// next launch and never in the middle of a game. Hashed names never change their bytes, so a
// file in a cache is always right for the page that asks for it.
const VERSION = '%VERSION%';
const PRECACHE = ['%PRECACHE%'];
const CACHE = `estateblock-${VERSION}`;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(PRECACHE)));
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith('estateblock-') && name !== CACHE) await caches.delete(name);
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    // The page itself is this version's page, whatever its address's query says.
    if (request.mode === 'navigate') {
      const page = await cache.match('./');
      if (page) return page;
      return fetch(request);
    }
    const hit = await cache.match(request);
    if (hit) return hit;
    const response = await fetch(request);
    // A file fetched on first use (the SQLite files) is kept for the next time offline.
    if (response.ok && /\.[0-9a-f]{12}\.[a-z]+$/.test(new URL(request.url).pathname))
      await cache.put(request, response.clone());
    return response;
  })());
});
