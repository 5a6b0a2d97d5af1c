// Keeps one build of the game for offline play. Each build has its own cache, named by the
// build's hash, filled whole at install (every file checked against its hash, so a build that
// changed half-way never gets cached) and served alone; the old build's cache is dropped only
// when no page of it is open any more, so no page ever mixes files of two builds.
'use strict';
const BUILD = '@BUILD@';
const CACHE = 'tinytill-' + BUILD;
const FILES = @FILES@;

async function Hash(buffer) {
  const digest = await crypto.subtle.digest('SHA-256', buffer);
  return Array.from(new Uint8Array(digest), (b) => b.toString(16).padStart(2, '0')).join('');
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    try {
      for (const file of FILES) {
        const response = await fetch(new Request(file.url, {cache: 'reload'}));
        if (!response.ok) throw new Error(file.url + ': HTTP ' + response.status);
        const body = await response.clone().arrayBuffer();
        if ((await Hash(body)) !== file.sha256) throw new Error(file.url + ' is of another build');
        await cache.put(file.url, response);
      }
    } catch (e) {
      await caches.delete(CACHE);
      throw e;
    }
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const key of await caches.keys()) {
      if (key.startsWith('tinytill-') && key !== CACHE) await caches.delete(key);
    }
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', (event) => {
  const url = new URL(event.request.url);
  if (event.request.method !== 'GET' || url.origin !== self.location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    // ?seed=7 and the like are for the game, not for a file.
    const hit = await cache.match(event.request, {ignoreSearch: true});
    return hit || fetch(event.request);
  })());
});
