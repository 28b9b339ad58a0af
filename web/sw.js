// The page's service worker: every file of one build kept in one cache,
// named from the files' content, so the game plays with no network after
// its first visit. A new build is installed whole (each file checked
// against the hash it was built with, so a server half-way through an
// update can never give a mix) and takes over only once no page of the old
// build is open: a page keeps the build it started with. The lines between
// the markers are written at build time (web/seal-site.mjs).
/* build: begin */
const CACHE = 'hatchpop-unsealed';
const FILES = [];
/* build: end */

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    // cache: 'reload' skips the browser's own copies; integrity refuses a
    // file of another build. One refused file fails the whole install, the
    // old build stays, and nothing of the new one is left behind.
    try {
      await cache.addAll(FILES.map(([name, integrity]) =>
        new Request(name, { cache: 'reload', integrity })));
    } catch (err) {
      await caches.delete(CACHE);
      throw err;
    }
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith('hatchpop-') && name !== CACHE) await caches.delete(name);
    }
  })());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    // The page's address carries options (?level=20): the page is the same.
    const kept = await cache.match(request, { ignoreSearch: request.mode === 'navigate' });
    return kept || fetch(request);
  })());
});
