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

  // Bit 1: something is stored (the text in *value); bit 2: the storage takes writes. 0 with
  // *error set: no storage at all. A storage that reads but refuses writes (a full quota, some
  // private modes) answers 0 or 1 with *error saying why.
  ttStorageRead__deps: ['$TTStorage', 'malloc'],
  ttStorageRead: function(key, value, error) {
    var storage, text;
    try {
      storage = window.localStorage;
      if (!storage) throw new Error('this browser keeps no local storage');
      text = storage.getItem(UTF8ToString(key));
    } catch (e) {
      TTStorage.Why(e, error);
      return 0;
    }
    var found = text === null ? 0 : 1;
    if (found) HEAP32[value >> 2] = TTStorage.Text(text);
    try {
      var probe = UTF8ToString(key) + '.probe';
      storage.setItem(probe, '1');
      storage.removeItem(probe);
    } catch (e) {
      TTStorage.Why(e, error);
      return found;
    }
    return found | 2;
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
