// The settings live in the browser's localStorage. One setItem is one whole write: it lands
// completely or not at all, and a closed or killed tab keeps the last one that returned.
// Private modes and full quotas make these calls throw; the messages go back to the game's
// log instead of the console.
mergeInto(LibraryManager.library, {
  $TTStorage: {
    Text: function(text) {
      var n = lengthBytesUTF8(text) + 1;
      var p = _malloc(n);
      if (p) stringToUTF8(text, p, n);
      return p;
    },
    Why: function(e, out) {
      HEAP32[out >> 2] = TTStorage.Text(String(e && e.name ? e.name + ': ' + e.message : e));
    },
  },

  // 0: no storage (why in *error); 1: nothing stored; 2: the stored text in *value.
  ttStorageRead__deps: ['$TTStorage', 'malloc'],
  ttStorageRead: function(key, value, error) {
    try {
      var storage = window.localStorage;
      if (!storage) throw new Error('this browser keeps no local storage');
      // A page that may read but not write (some private modes) must not look usable.
      var probe = UTF8ToString(key) + '.probe';
      storage.setItem(probe, '1');
      storage.removeItem(probe);
      var text = storage.getItem(UTF8ToString(key));
      if (text === null) return 1;
      HEAP32[value >> 2] = TTStorage.Text(text);
      return 2;
    } catch (e) {
      TTStorage.Why(e, error);
      return 0;
    }
  },

  ttStorageWrite__deps: ['$TTStorage', 'malloc'],
  ttStorageWrite: function(key, text, length, error) {
    try {
      var decoded = new TextDecoder('utf-8').decode(HEAPU8.subarray(text, text + length));
      window.localStorage.setItem(UTF8ToString(key), decoded);
      return 1;
    } catch (e) {
      TTStorage.Why(e, error);
      return 0;
    }
  },
});
