// One web request for a text with fetch(): the same time limit and size cap as on the
// desktop. The body is read as bytes and stopped as soon as it grows past the cap; the answer
// goes back to the game's main thread through tt_web_fetch_done.
mergeInto(LibraryManager.library, {
  // Library objects are copied into the output as source text: the map is made at start.
  $TTFetch__postset: 'TTFetch.pending = new Map();',
  $TTFetch: {
    pending: null,
    Done: function(id, status, ok, bytes, error) {
      if (!TTFetch.pending.has(id)) return;
      TTFetch.pending.delete(id);
      var n = bytes ? bytes.length : 0;
      var body = n ? _malloc(n) : 0;
      if (n && body) HEAPU8.set(bytes, body);
      var errorLength = lengthBytesUTF8(error) + 1;
      var errorText = _malloc(errorLength);
      stringToUTF8(error, errorText, errorLength);
      // The answer is taken by the part of the game that comes after the first picture.
      TTRest.WhenRunning(function() {
        Module['_tt_web_fetch_done'](id, status, ok ? 1 : 0, body, body ? n : 0, errorText);
        if (body) _free(body);
        _free(errorText);
      });
    },
  },

  $TTFetch__deps: ['$TTRest'],
  ttFetchText__deps: ['$TTFetch', 'malloc', 'free'],
  ttFetchText: function(id, urlPtr, timeoutMs, maxBytes) {
    var url = UTF8ToString(urlPtr);
    var controller = typeof AbortController === 'function' ? new AbortController() : null;
    var timedOut = false;
    var timer = setTimeout(function() {
      timedOut = true;
      if (controller) controller.abort();
      TTFetch.Done(
          id, 0, false, null, 'timed out after ' + (timeoutMs / 1000) + ' s (' + url + ')');
    }, timeoutMs);
    TTFetch.pending.set(id, controller);
    var status = 0;
    var finish = function(ok, bytes, error) {
      clearTimeout(timer);
      TTFetch.Done(id, status, ok, bytes, error);
    };
    var target;
    try {
      target = new URL(url, document.baseURI);
    } catch (e) {
      finish(false, null, 'not an address: ' + url);
      return;
    }
    if (target.protocol !== 'http:' && target.protocol !== 'https:') {
      finish(false, null, 'only http and https addresses are fetched: ' + url);
      return;
    }
    if (target.origin !== location.origin) {
      finish(false, null, 'only the page\'s own origin is asked: ' + url);
      return;
    }
    // Asked for on the next turn of the page's loop: the game asks during its first frame,
    // and the request's set-up need not hold back the first picture.
    setTimeout(function() {
      if (!TTFetch.pending.has(id)) return;  // cancelled or timed out meanwhile
      // The desktop follows at most three redirects. A page can neither see nor count the
      // hops of a redirect it lets the browser follow, so the page follows none: a redirect
      // fails as the fourth does on the desktop, and nothing is asked of another address.
      fetch(target.href, {
        signal: controller ? controller.signal : undefined,
        credentials: 'omit',
        mode: 'same-origin',
        redirect: 'manual',
        cache: 'no-cache',
      })
          .then(function(response) {
            if (response.type === 'opaqueredirect') {
              finish(false, null, 'redirected, and redirects are not followed (' + url + ')');
              return;
            }
            status = response.status;
            var announced = Number(response.headers.get('Content-Length'));
            var tooLarge = 'answer too large (more than ' + maxBytes + ' bytes) from ' + url;
            if (announced > maxBytes) {
              if (controller) controller.abort();
              finish(false, null, tooLarge);
              return;
            }
            if (status >= 400) {
              finish(false, null, 'HTTP status ' + status + ' from ' + url);
              return;
            }
            if (status < 200 || status >= 300) {
              finish(false, null, 'unexpected HTTP status ' + status + ' from ' + url);
              return;
            }
            var chunks = [], size = 0;
            var collect = function() {
              var all = new Uint8Array(size), at = 0;
              chunks.forEach(function(c) {
                all.set(c, at);
                at += c.length;
              });
              finish(true, all, '');
            };
            if (!response.body || !response.body.getReader) {
              return response.arrayBuffer().then(function(buffer) {
                if (buffer.byteLength > maxBytes) return finish(false, null, tooLarge);
                chunks.push(new Uint8Array(buffer));
                size = buffer.byteLength;
                collect();
              });
            }
            var reader = response.body.getReader();
            var pump = function() {
              return reader.read().then(function(part) {
                if (part.done) return collect();
                size += part.value.length;
                if (size > maxBytes) {
                  reader.cancel().catch(function() {});
                  return finish(false, null, tooLarge);
                }
                chunks.push(part.value);
                return pump();
              });
            };
            return pump();
          })
          .catch(function(e) {
            if (timedOut) return;
            finish(false, null, 'fetch: ' + (e && e.message ? e.message : e) + ' (' + url + ')');
          });
    }, 0);
  },

  // The client is going away: what is still in flight is stopped and never answered.
  ttFetchCancelAll__deps: ['$TTFetch'],
  ttFetchCancelAll: function() {
    TTFetch.pending.forEach(function(controller) {
      if (controller) controller.abort();
    });
    TTFetch.pending.clear();
  },
});
