// The settings live in the browser's IndexedDB, with a copy in localStorage. Chromium keeps
// localStorage writes in memory and writes them to disk about once a minute, so a browser that
// is killed (swiped away, ended by the phone) loses what was saved in that minute; an IndexedDB
// transaction with durability 'strict' is on disk when it completes, within a few milliseconds.
//
// IndexedDB answers later, the game asks at once: the stored record is read while the game's
// code downloads (the game starts only once it is read, or after kReadWaitMs without an
// answer), and the game's reads are answered from it. A write is put into IndexedDB and copied
// into localStorage at once; whether the IndexedDB write completed comes back later, and the
// game asks for it (ttStorageFailure). Every write carries a serial number, kept in both places,
// so that at the next start the newer of the two is read: IndexedDB after a killed browser,
// localStorage after a session in which IndexedDB could not be opened. A browser with no
// IndexedDB, or one that refuses it, keeps playing on localStorage alone, as before.
//
// Private modes and full quotas make these calls throw; the messages go back to the game's
// log instead of the console.
mergeInto(LibraryManager.library, {
  $TTStorage__postset: 'TTStorage.Start();',
  $TTStorage: {
    kDatabase: 'tinytill',
    kStore: 'settings',
    kReadWaitMs: 3000,
    db: null,         // the open database, or null when IndexedDB is not used
    records: null,    // key -> {text, serial} as IndexedDB held them at the start
    unavailable: '',  // why IndexedDB is not used, or ''
    refused: '',      // why IndexedDB takes no writes (the start's probe failed), or ''
    serial: 0,        // the serial number of the last write
    failure: null,    // why the last completed IndexedDB write failed, or null
    readers: [],      // called once the records are read (then null): the page's language
    Text: function(text) {
      var n = lengthBytesUTF8(text) + 1;
      var p = _malloc(n);
      if (p) stringToUTF8(text, p, n);
      return p;
    },
    Reason: function(e) {
      if (!e) return 'unknown error';
      return String(e.name ? e.name + ': ' + e.message : e);
    },
    Why: function(e, out) { HEAP32[out >> 2] = TTStorage.Text(TTStorage.Reason(e)); },
    // Opens the database and reads every record, then checks that it takes a write; the game
    // waits for this (a run dependency), since its first frame already shows what was saved.
    Start: function() {
      TTStorage.records = new Map();
      var finished = false;
      var finish = function(why) {
        if (finished) return;
        finished = true;
        clearTimeout(timer);
        if (why) {
          TTStorage.unavailable = why;
          if (TTStorage.db) TTStorage.db.close();
          TTStorage.db = null;
          TTStorage.records.clear();
        }
        var readers = TTStorage.readers;
        TTStorage.readers = null;
        readers.forEach(function(f) { f(); });
        removeRunDependency('tinytill-save');
      };
      addRunDependency('tinytill-save');
      var timer = setTimeout(function() {
        finish('IndexedDB did not answer in ' + TTStorage.kReadWaitMs / 1000 + ' s');
      }, TTStorage.kReadWaitMs);
      try {
        // The page asks for the database as it is parsed (index.html), before this code has
        // come; otherwise it is asked for now.
        var open = Module['saveOpen'] || TTStorage.Open();
        var opened = function() {
          var db = open.result;
          if (finished) {
            db.close();
            return;
          }
          TTStorage.db = db;
          TTStorage.Read(db, finish);
        };
        var failed = function() { finish(TTStorage.Reason(open.error)); };
        // A request is done already while its version change (the first visit's new store)
        // still runs, and no other transaction may start until that ends with 'success'.
        if (open.readyState === 'done' && !open.transaction) {
          if (open.error)
            failed();
          else
            opened();
        } else {
          open.addEventListener('success', opened);
          open.addEventListener('error', failed);
          open.addEventListener(
              'blocked', function() { finish('IndexedDB is blocked by another page'); });
        }
      } catch (e) {
        finish(TTStorage.Reason(e));
      }
    },
    Open: function() {
      var open = window.indexedDB.open(TTStorage.kDatabase, 1);
      open.onupgradeneeded = function() { open.result.createObjectStore(TTStorage.kStore); };
      return open;
    },
    // Every record, then a write and its removal, as the old store's probe did (a full quota
    // shows there), in one transaction.
    Read: function(db, finish) {
      try {
        var tx = db.transaction(TTStorage.kStore, 'readwrite');
        var store = tx.objectStore(TTStorage.kStore);
        var cursor = store.openCursor();
        cursor.onsuccess = function() {
          var c = cursor.result;
          if (c) {
            var v = c.value;
            if (v && typeof v.text === 'string' && typeof v.serial === 'number') {
              TTStorage.records.set(String(c.key), v);
            }
            c.continue();
            return;
          }
          try {
            store.put({text: '1', serial: 0}, 'probe');
            store.delete('probe');
          } catch (e) {
            TTStorage.refused = TTStorage.Reason(e);
          }
        };
        tx.oncomplete = function() { finish(''); };
        tx.onabort = function() {
          if (!TTStorage.refused) {
            TTStorage.refused = TTStorage.Reason(tx.error || 'the probe write was aborted');
          }
          finish('');
        };
      } catch (e) {
        finish(TTStorage.Reason(e));
      }
    },
    Copy: function() {
      try {
        return window.localStorage || null;
      } catch (e) {
        return null;
      }
    },
    CopySerial: function(storage, key) {
      try {
        var n = Number(storage.getItem(key + '.serial'));
        return isFinite(n) && n > 0 ? n : 0;
      } catch (e) {
        return 0;
      }
    },
    // One write into IndexedDB, on disk when it completes.
    Put: function(key, text) {
      var tx = TTStorage.db.transaction(TTStorage.kStore, 'readwrite', {durability: 'strict'});
      tx.objectStore(TTStorage.kStore).put({text: text, serial: TTStorage.serial}, key);
      tx.oncomplete = function() { TTStorage.failure = null; };
      tx.onabort =
          function() { TTStorage.failure = TTStorage.Reason(tx.error || 'the write was aborted'); };
    },
  },

  // Bit 1: something is stored (the text in *value); bit 2: the storage takes writes. 0 with
  // *error set: no storage at all. A storage that reads but refuses writes (a full quota, some
  // private modes) answers 0 or 1 with *error saying why. *note: a line for the log about
  // where the settings are kept, or nothing.
  ttStorageRead__deps: ['$TTStorage', 'malloc'],
  ttStorageRead: function(key, value, error, note) {
    var name = UTF8ToString(key);
    var record = TTStorage.records.get(name) || null;
    var storage = TTStorage.Copy();
    var copied = null, copySerial = 0;
    try {
      if (storage) {
        copied = storage.getItem(name);
        copySerial = TTStorage.CopySerial(storage, name);
      }
    } catch (ignored) {
    }
    if (TTStorage.db) {
      var text = record ? record.text : null;
      TTStorage.serial = Math.max(TTStorage.serial, record ? record.serial : 0);
      if (copied !== null && (!record || copySerial > record.serial)) {
        // A save IndexedDB does not have: an older build's, or one made while IndexedDB could
        // not be opened. It is read and moved over.
        text = copied;
        TTStorage.serial = Math.max(TTStorage.serial, copySerial);
        HEAP32[note >> 2] = TTStorage.Text(
            'settings: moved the save from localStorage into IndexedDB (' + name + ')');
        if (!TTStorage.refused) {
          try {
            TTStorage.serial++;
            TTStorage.Put(name, text);
          } catch (ignored) {
          }
        }
      }
      if (text !== null) HEAP32[value >> 2] = TTStorage.Text(text);
      if (TTStorage.refused) {
        HEAP32[error >> 2] = TTStorage.Text(TTStorage.refused);
        return text !== null ? 1 : 0;
      }
      return (text !== null ? 1 : 0) | 2;
    }

    // No IndexedDB: localStorage alone, as it always was.
    HEAP32[note >> 2] = TTStorage.Text(
        'settings: IndexedDB cannot be used (' + TTStorage.unavailable +
        '); saving to localStorage, which the browser may ' +
        'write to disk only a minute later');
    try {
      storage = window.localStorage;
      if (!storage) throw new Error('this browser keeps no local storage');
      copied = storage.getItem(name);
    } catch (e) {
      TTStorage.Why(e, error);
      return 0;
    }
    TTStorage.serial = copySerial;
    var found = copied === null ? 0 : 1;
    if (found) HEAP32[value >> 2] = TTStorage.Text(copied);
    try {
      var probe = name + '.probe';
      storage.setItem(probe, '1');
      storage.removeItem(probe);
    } catch (e) {
      TTStorage.Why(e, error);
      return found;
    }
    return found | 2;
  },

  // 1 when the write was taken: into IndexedDB (whose answer comes later, ttStorageFailure),
  // or into localStorage when IndexedDB is not used. 0 with *error set when it was refused.
  ttStorageWrite__deps: ['$TTStorage', 'malloc'],
  ttStorageWrite: function(key, text, length, error) {
    var name = UTF8ToString(key);
    var decoded;
    try {
      decoded = new TextDecoder('utf-8').decode(HEAPU8.subarray(text, text + length));
    } catch (e) {
      TTStorage.Why(e, error);
      return 0;
    }
    TTStorage.serial++;
    if (TTStorage.db) {
      try {
        TTStorage.Put(name, decoded);
      } catch (e) {
        TTStorage.Why(e, error);
        return 0;
      }
      // The copy, for a later start on which IndexedDB cannot be opened; it may fail alone.
      try {
        var storage = TTStorage.Copy();
        if (storage) {
          storage.setItem(name, decoded);
          storage.setItem(name + '.serial', String(TTStorage.serial));
        }
      } catch (ignored) {
      }
      return 1;
    }
    try {
      window.localStorage.setItem(name, decoded);
      window.localStorage.setItem(name + '.serial', String(TTStorage.serial));
      return 1;
    } catch (e) {
      TTStorage.Why(e, error);
      return 0;
    }
  },

  // Why the last IndexedDB write that completed failed (made with malloc), or 0 when it
  // landed or nothing was written yet.
  ttStorageFailure__deps: ['$TTStorage', 'malloc'],
  ttStorageFailure:
      function() { return TTStorage.failure === null ? 0 : TTStorage.Text(TTStorage.failure); },
});
