// Keeps one build of the game for offline play. Each build has its own cache, named by the
// build's hash, filled whole at install (every file checked against its hash, so a build that
// changed half-way never gets cached) and served alone. The game's files carry their content's
// hash in their names, so no page can load files of two builds.
//
// The first visit has just downloaded nearly every file when the page starts this worker, so
// the worker takes them from the browser's HTTP cache ('force-cache': whatever it holds, however
// old; the hash says whether it is this build's) and asks the network only for what is not
// there or not this build's.
//
// A language's files (its catalogue, numbers, font cut and voice bank) are kept only for the
// languages this device has played in: the page lists them in the cache "tinytill.languages"
// before it registers the worker, and tells the worker in charge when it plays in another.
//
// A new build installs in the background and takes over only when no open page of the game is
// in the middle of a level (each is asked; a page that does not answer counts as playing); the
// pages keep the game they started with, and the new build is what the next start of the page
// (a reload, or opening it again) gets. A page whose level ends tells the waiting build.
'use strict';
const BUILD = '@BUILD@';
const CACHE = 'tinytill-' + BUILD;
const FILES = /* @FILES@ */ [];
const kAnswerMs = 1000;
const kLanguagesCache = 'tinytill.languages';

// The languages played on this device; English alone when the page has listed none.
async function LanguagesPlayed() {
  try {
    const answer = await (await caches.open(kLanguagesCache)).match('languages');
    const list = answer ? await answer.json() : [];
    return Array.isArray(list) && list.length ? list : ['en'];
  } catch (e) {
    return ['en'];
  }
}

async function Keep(cache, files) {
  for (const file of files) {
    const response = await Fetch(file);
    if (file.url === 'index.html') await cache.put('./', response.clone());
    await cache.put(file.url, response);
  }
}

async function Hash(buffer) {
  const digest = await crypto.subtle.digest('SHA-256', buffer);
  return Array.from(new Uint8Array(digest), (b) => b.toString(16).padStart(2, '0')).join('');
}

async function Windows() {
  return self.clients.matchAll({type: 'window', includeUncontrolled: true});
}

// The page's own address is where its first visit got index.html from.
async function Addresses(file) {
  if (file.url !== 'index.html') return [file.url];
  const scope = new URL(self.registration.scope);
  const pages =
      (await Windows())
          .map((c) => new URL(c.url))
          .filter(
              (u) => u.origin === scope.origin &&
                  (u.pathname === scope.pathname || u.pathname === scope.pathname + 'index.html'))
          .map((u) => u.href);
  return [...new Set(pages), 'index.html'];
}

// This build's copy of a file: from the HTTP cache when it holds this build's, else fresh.
async function Fetch(file) {
  for (const address of await Addresses(file)) {
    try {
      const response = await fetch(address, {cache: 'force-cache'});
      if (response.ok && (await Hash(await response.clone().arrayBuffer())) === file.sha256) {
        return response;
      }
    } catch (ignored) {  // asked again below
    }
  }
  const response = await fetch(new Request(file.url, {cache: 'reload'}));
  if (!response.ok) throw new Error(file.url + ': HTTP ' + response.status);
  if ((await Hash(await response.clone().arrayBuffer())) !== file.sha256) {
    throw new Error(file.url + ' is of another build');
  }
  return response;
}

// Whether any open page of the game is playing a level. Each is asked and answers from the
// game itself; no answer in time counts as a yes, so that nothing changes under a child's level.
async function LevelInProgress() {
  const answers = (await Windows()).map((client) => new Promise((resolve) => {
                                          const channel = new MessageChannel();
                                          const timer = setTimeout(() => resolve(true), kAnswerMs);
                                          channel.port1.onmessage = (e) => {
                                            clearTimeout(timer);
                                            resolve(!(e.data && e.data.inLevel === false));
                                          };
                                          client.postMessage({tinytill: 'level?'}, [channel.port2]);
                                        }));
  return (await Promise.all(answers)).some((playing) => playing);
}

async function TakeOverWhenFree() {
  if (!(await LevelInProgress())) await self.skipWaiting();
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    const played = await LanguagesPlayed();
    try {
      await Keep(cache, FILES.filter((file) => !file.lang || played.includes(file.lang)));
    } catch (e) {
      await caches.delete(CACHE);
      throw e;
    }
    await TakeOverWhenFree();
  })());
});

// A page's level has ended: the waiting build takes over if no other page is playing (the
// page tells the waiting worker; for the active one skipping the wait changes nothing).
self.addEventListener('message', (event) => {
  if (event.data && event.data.tinytill === 'level ended') {
    event.waitUntil(TakeOverWhenFree());
  }
  // A page plays in a language this build's copy does not hold yet: its files join it.
  if (event.data && event.data.tinytill === 'language') {
    const code = String(event.data.code);
    event.waitUntil((async () => {
      const cache = await caches.open(CACHE);
      const missing = [];
      for (const file of FILES) {
        if (file.lang === code && !(await cache.match(file.url))) missing.push(file);
      }
      try {
        await Keep(cache, missing);
      } catch (e) {
        // Kept at the next start that reaches the network; this one plays on.
      }
    })());
  }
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
