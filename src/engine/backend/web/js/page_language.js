// The language the page plays in, chosen before the game starts as the desktop chooses it: the
// address's ?lang=CODE for this visit (as --lang), else the saved choice (the settings key
// "Language"), else the first of navigator.languages the game has, by language and region and
// then by language alone, else English (services/languages.cpp does the same on the game's side,
// from the same inputs). Only that language's files are fetched: its catalogue and its font cut
// before the first picture, which shows its texts; its numbers in words and its voice bank after
// it (page_after_start.js). English fetches nothing more: its texts are the game's own.
mergeInto(LibraryManager.library, {
  $TTLanguage__deps: ['$TTStorage', '$TTPage'],
  $TTLanguage__postset: 'TTLanguage.Start();',
  $TTLanguage: {
    // make_page.js writes the languages in here: {codes: [...], files: {code: {cat, numbers,
    // font: {family, range (for a cut of the text font's family), faces: [[weight, url]]},
    // voice: [index, bank] or null}}}.
    table: '@TT_LANGUAGES@',
    kStorageKey: 'tinytill.settings',  // web_main.cpp's
    kWaitMs: 3000,
    code: 'en',
    catalogue: null,  // its bytes, once fetched
    notes: [],        // what went wrong, for the game's log
    Codes: function() {
      var t = TTLanguage.table;
      return t && typeof t === 'object' && Array.isArray(t.codes) ? t.codes : ['en'];
    },
    // "pt_BR.UTF-8", "pt-BR" -> ['pt', 'br'].
    Split: function(name) {
      name = String(name).split(/[.@]/)[0];
      var sep = name.search(/[_-]/);
      return sep < 0 ? [name.toLowerCase(), ''] :
                       [name.slice(0, sep).toLowerCase(), name.slice(sep + 1).toLowerCase()];
    },
    Match: function(preference) {
      var asked = TTLanguage.Split(preference);
      if (!asked[0] || asked[0] === 'c' || asked[0] === 'posix') return null;
      var sameLanguage = null;
      var codes = TTLanguage.Codes();
      for (var i = 0; i < codes.length; i++) {
        var ours = TTLanguage.Split(codes[i]);
        if (ours[0] !== asked[0]) continue;
        if (ours[1] === asked[1]) return codes[i];
        if (!sameLanguage) sameLanguage = codes[i];
      }
      return sameLanguage;
    },
    Pick: function(requested, saved, system) {
      var first = requested || saved;
      if (first && TTLanguage.Codes().indexOf(first) >= 0) return first;
      for (var i = 0; i < system.length; i++) {
        var found = TTLanguage.Match(system[i]);
        if (found) return found;
      }
      return 'en';
    },
    Requested: function() {
      try {
        return new URLSearchParams(window.location.search).get('lang') || '';
      } catch (e) {
        return '';
      }
    },
    System: function() {
      var list = navigator.languages && navigator.languages.length ? navigator.languages :
                                                                     [navigator.language || ''];
      return Array.prototype.filter.call(list, function(l) { return !!l; });
    },
    // The saved choice, from the newer of the two stored copies, as the game will read it
    // (browser_storage.js).
    Saved: function() {
      var name = TTLanguage.kStorageKey;
      var record = TTStorage.db && TTStorage.records ? TTStorage.records.get(name) : null;
      var text = record ? record.text : null;
      try {
        var storage = TTStorage.Copy();
        var copied = storage ? storage.getItem(name) : null;
        if (copied !== null &&
            (!TTStorage.db || !record || TTStorage.CopySerial(storage, name) > record.serial)) {
          text = copied;
        }
        var settings = text ? JSON.parse(text) : null;
        return settings && typeof settings.Language === 'string' ? settings.Language : '';
      } catch (e) {
        return '';  // the game says what is wrong with the store when it reads it
      }
    },
    Start: function() {
      addRunDependency('tinytill-language');
      var go = function() {
        try {
          TTLanguage.Choose();
        } catch (e) {
          TTLanguage.notes.push('languages: the page could not choose a language (' + e + ')');
          removeRunDependency('tinytill-language');
        }
      };
      if (TTStorage.readers) {
        TTStorage.readers.push(go);
      } else {
        go();
      }
    },
    Choose: function() {
      var code = TTLanguage.Pick(TTLanguage.Requested(), TTLanguage.Saved(), TTLanguage.System());
      var files = TTLanguage.table.files && TTLanguage.table.files[code];
      TTLanguage.code = code;
      Module['language'] = {code: code, files: files || null};
      if (code === 'en' || !files) {
        removeRunDependency('tinytill-language');
        return;
      }
      document.documentElement.lang = code;
      var failed = function(what) {
        return function(e) {
          TTLanguage.notes.push(
              'languages: ' + what + ' could not be fetched (' + (e && e.message ? e.message : e) +
              '); its letters are drawn with the device\'s font');
        };
      };
      var catalogue =
          fetch(files.cat)
              .then(function(response) {
                if (!response.ok) throw new Error('HTTP ' + response.status + ' from ' + files.cat);
                return response.arrayBuffer();
              })
              .then(
                  function(buffer) { TTLanguage.catalogue = new Uint8Array(buffer); },
                  // The game says so itself ("no catalogue for ..."): the why goes to the console.
                  function(e) {
                    TTPage.Warn(
                        'the ' + code + ' catalogue could not be fetched (' +
                        (e && e.message ? e.message : e) + ')');
                  });
      var fonts = TTLanguage.Fonts(files.font, failed);
      var done = false;
      var finish = function() {
        if (done) return;
        done = true;
        removeRunDependency('tinytill-language');
      };
      Promise.all([catalogue, fonts]).then(finish, finish);
      // A network that hangs costs the texts, not the game.
      setTimeout(function() {
        if (!done) TTPage.Warn('the ' + code + ' files took over 3 s; the game starts without');
        finish();
      }, TTLanguage.kWaitMs);
    },
    // The language's font cut, in each weight, loaded before the first picture so that no
    // text is measured with one font and drawn with another.
    Fonts: function(font, failed) {
      if (!font || !document.fonts || typeof FontFace !== 'function') return Promise.resolve();
      return Promise.all(font.faces.map(function(f) {
        try {
          var descriptors = {weight: f[0], display: 'block'};
          if (font.range) descriptors.unicodeRange = font.range;
          var face = new FontFace(font.family, 'url(' + f[1] + ') format("woff2")', descriptors);
          document.fonts.add(face);
          return face.load().catch(failed(f[1]));
        } catch (e) {
          failed(f[1])(e);
          return Promise.resolve();
        }
      }));
    },
  },

  // The language chosen (made with malloc); its catalogue's bytes in *bytes (malloc, or 0) and
  // their number in *size; lines for the game's log, one a line, in *notes (malloc, or 0).
  ttPageLanguage__deps: ['$TTLanguage', 'malloc'],
  ttPageLanguage: function(bytes, size, notes) {
    var Text = function(text) {
      var n = lengthBytesUTF8(text) + 1, p = _malloc(n);
      if (p) stringToUTF8(text, p, n);
      return p;
    };
    var catalogue = TTLanguage.catalogue;
    HEAP32[bytes >> 2] = 0;
    HEAP32[size >> 2] = 0;
    if (catalogue) {
      var p = _malloc(catalogue.length + 1);
      if (p) {
        HEAPU8.set(catalogue, p);
        HEAP32[bytes >> 2] = p;
        HEAP32[size >> 2] = catalogue.length;
      }
    }
    HEAP32[notes >> 2] = TTLanguage.notes.length ? Text(TTLanguage.notes.join('\n')) : 0;
    TTLanguage.notes = [];
    return Text(TTLanguage.code);
  },

  // navigator.languages, one a line (made with malloc).
  ttPageSystemLanguages__deps: ['$TTLanguage', 'malloc'],
  ttPageSystemLanguages: function() {
    var text = TTLanguage.System().join('\n');
    var n = lengthBytesUTF8(text) + 1, p = _malloc(n);
    if (p) stringToUTF8(text, p, n);
    return p;
  },
});
