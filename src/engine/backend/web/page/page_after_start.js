// What the page does once its first picture is up, so that none of it shares the line with
// the first visit's downloads: the rest of the text font, the voice bank, and then the service
// worker that keeps the build for offline play (it takes the files the page already has from
// the browser's cache, so it starts only when they are all here). make_page.js writes the
// files' hashed names in.
'use strict';
(function() {
var Warn = function(text) {
  console.warn('tinytill: ' + text);
};

// The rest of the text font, for a later text that uses it (the fetched policy text). A text
// measured before it came is measured again once it is here (TinyTill.fontsChanged).
function MoreFont() {
  if (!document.fonts || typeof FontFace !== 'function') return Promise.resolve();
  var more = 'U+00A0-00B0, U+00B2-017F, U+2010-2025, U+2027, U+2030-203A, U+20AC, U+2122, ' +
      'U+2190-21A8, U+21AA-21B6, U+21B8-21FF, U+25A0-25B5, U+25B7-25BF, U+25C1-25FF, ' +
      'U+2601-2605, U+2607-2698, U+269A-2704, U+2706-2727, U+2729-274B, U+274D-2752, ' +
      'U+2754-2756, U+2758-27BF';
  var faces =
      [['normal', 'fonts/DejaVuSans-More.woff2'], ['bold', 'fonts/DejaVuSans-Bold-More.woff2']];
  var loads = faces.map(function(f) {
    try {
      var face = new FontFace(
          'TT DejaVu Sans', 'url(' + f[1] + ') format("woff2")',
          {weight: f[0], display: 'block', unicodeRange: more});
      document.fonts.add(face);
      return face.load().then(
          function() { return true; },
          function(e) {
            Warn('no ' + f[1] + ' (' + e + ')');
            return false;
          });
    } catch (e) {
      Warn('no ' + f[1] + ' (' + e + ')');
      return Promise.resolve(false);
    }
  });
  return Promise.all(loads).then(function(loaded) {
    if (loaded.indexOf(true) >= 0 && window.TinyTill) TinyTill.fontsChanged();
  });
}

function Bytes(url) {
  return fetch(url)
      .then(function(response) {
        if (!response.ok) throw new Error('HTTP ' + response.status + ' from ' + url);
        return response.arrayBuffer();
      })
      .then(function(buffer) { return new Uint8Array(buffer); });
}

// The language the page plays in (js/page_language.js chose it) and its files, or null for
// English, whose voice is Module.voice.
var language = window.Module && Module.language && Module.language.code !== 'en' ?
    Module.language :
    null;

// The language's numbers in words, which no first picture shows.
function Numbers() {
  if (!language || !language.files || !language.files.numbers) return Promise.resolve();
  return Bytes(language.files.numbers)
      // numbersIn says they are the game's now (the browser test waits for it).
      .then(function(bytes) { language.numbersIn = TinyTill.languageNumbers(bytes); })
      .catch(function(e) {
        // The game's log says it at the first number it cannot say; the why goes here.
        Warn('the ' + language.code + ' numbers in words could not be fetched (' +
             (e && e.message ? e.message : e) + ')');
      });
}

// The voice bank: its index and its clips, handed to the game, which checks them. Whatever
// goes wrong, the game plays on without the voice and its log says why, in one line.
function VoiceBank() {
  var files = window.Module && Module.voice;
  if (language) {
    files = language.files && language.files.voice;
    if (!files) {
      TinyTill.note('voice: no voice bank for ' + language.code + '; playing without a voice');
      return Promise.resolve();
    }
  }
  if (!files) return Promise.resolve();
  return Promise.all(files.map(Bytes))
      .then(
          function(got) { TinyTill.voiceBank(got[0], got[1]); },
          function(e) {
            TinyTill.voiceBank(
                null, null,
                'voice: the voice bank could not be fetched (' + (e && e.message ? e.message : e) +
                    '); playing on without the voice');
          });
}

// A new build waits for the end of a level before it takes over (sw.js asks every page).
function AnswerWorkers() {
  var container = navigator.serviceWorker;
  var watching = false;
  var Playing = function() {
    try {
      return !!window.TinyTill && TinyTill.inLevel();
    } catch (e) {
      return false;
    }
  };
  // Once the level that held the new build back has ended, the new build is told.
  var WatchLevel = function() {
    if (watching) return;
    watching = true;
    var timer = setInterval(function() {
      if (Playing()) return;
      clearInterval(timer);
      watching = false;
      navigator.serviceWorker.getRegistration().then(function(registration) {
        if (registration && registration.waiting) {
          registration.waiting.postMessage({tinytill: 'level ended'});
        }
      });
    }, 1000);
  };
  container.addEventListener('message', function(e) {
    if (!e.data || e.data.tinytill !== 'level?' || !e.ports[0]) return;
    var playing = Playing();
    e.ports[0].postMessage({inLevel: playing});
    if (playing) WatchLevel();
  });
  container.startMessages();
}

// The languages whose files the offline copy keeps (sw.js reads the list when a build
// installs): those this device has played in, not all seven.
var kLanguagesCache = 'tinytill.languages';
function KeepLanguage() {
  var code = language ? language.code : 'en';
  if (!window.caches) return Promise.resolve(code);
  return caches.open(kLanguagesCache)
      .then(function(cache) {
        return cache.match('languages')
            .then(function(r) { return r ? r.json() : []; })
            .catch(function() { return []; })
            .then(function(list) {
              if (!Array.isArray(list)) list = [];
              if (list.indexOf(code) >= 0) return code;
              list.push(code);
              return cache.put('languages', new Response(JSON.stringify(list))).then(function() {
                return code;
              });
            });
      })
      .catch(function(e) {
        Warn('the offline copy may lack this language (' + e + ')');
        return code;
      });
}

function Worker() {
  if (!('serviceWorker' in navigator) || location.protocol === 'file:') return;
  AnswerWorkers();
  KeepLanguage().then(function(code) {
    navigator.serviceWorker.register('sw.js').catch(function(
        e) { Warn('no offline copy (' + e + ')'); });
    // A worker already in charge (of this build, installed while playing another language)
    // adds this language's files to its copy.
    navigator.serviceWorker.ready.then(function(registration) {
      if (registration.active) registration.active.postMessage({tinytill: 'language', code: code});
    });
  });
}

// For "add to home screen" and the tab: the manifest and the icons.
[['manifest', 'manifest.webmanifest'], ['icon', 'icon.svg', 'image/svg+xml'],
 ['apple-touch-icon', 'icon-192.png']]
    .forEach(function(l) {
      var old = document.getElementById(l[0]);
      if (old) old.remove();
      var link = document.createElement('link');
      link.rel = l[0];
      link.href = l[1];
      if (l[2]) link.type = l[2];
      document.head.appendChild(link);
    });
Promise.all([MoreFont(), Numbers(), VoiceBank()]).then(Worker, Worker);
})();
