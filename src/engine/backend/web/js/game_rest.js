// The rest of the game. The build splits the game's code in two (page/split_first_picture.js):
// what runs up to the first picture, which the page is sent with, and the rest (the other
// screens, the script driver, the robot, the state dump, the voice), Module.deferred, fetched
// and compiled once that picture is up. Instantiated beside the first module, it puts its
// functions into the shared function table in place of the stand-ins the first module was
// built with. Until it has come the game holds on its first picture (the page's loop takes
// its next turn then, and what the fingers did meanwhile waits in the queue), and nothing else
// calls into the game. Should a stand-in be called all the same, the rest is fetched there and
// then (a synchronous request, which holds the page for its download) and the game goes on.
mergeInto(LibraryManager.library, {
  $TTRest__deps: ['$TTPage'],
  // Emscripten's stand-ins call Module.loadSplitModule (index.html forwards it here).
  $TTRest__postset: 'Module["ttRestNow"] = function(prop) { TTRest.Now(prop); };',
  $TTRest: {
    instance: null,
    loading: null,  // the promise of the rest, once it has been asked for
    resolve: null,  // resolves Module.running
    runningAt: 0,   // performance.now() when the game could take its next turn
    warned: false,
    Imports: function() { return {'primary': Module['asm']}; },
    // A promise that resolves once the game has all its code (Module.running).
    Running: function() {
      if (!Module['running']) {
        Module['running'] = new Promise(function(resolve) { TTRest.resolve = resolve; });
      }
      return Module['running'];
    },
    Done: function() {
      if (!TTRest.runningAt) TTRest.runningAt = performance.now();
      TTRest.Running();
      TTRest.resolve();
    },
    // fn now if the game has all its code, or as soon as it has.
    WhenRunning: function(fn) {
      if (TTRest.runningAt) {
        fn();
      } else {
        TTRest.Running().then(fn);
      }
    },
    Instantiated: function(instance) {
      if (!TTRest.instance) TTRest.instance = instance;
      TTRest.Done();
    },
    Compile: function(response) {
      if (!response.ok) throw new Error('HTTP ' + response.status);
      var type = response.headers.get('Content-Type') || '';
      if (typeof WebAssembly.compileStreaming === 'function' && /^application\/wasm/.test(type)) {
        return WebAssembly.compileStreaming(response);
      }
      return response.arrayBuffer().then(function(bytes) { return WebAssembly.compile(bytes); });
    },
    // Fetched and compiled off the page's thread; tried again, a little later each time, while
    // it cannot be had (a network that dropped in the middle of a first visit). One line says
    // so, once.
    Load: function() {
      if (TTRest.loading) return TTRest.loading;
      TTRest.Running();
      var url = Module['deferred'];
      if (!url || TTRest.instance) {
        TTRest.Done();
        TTRest.loading = Promise.resolve();
        return TTRest.loading;
      }
      var delay = 1000;
      var attempt = function() {
        return fetch(url)
            .then(TTRest.Compile)
            .then(function(module) {
              if (TTRest.instance) return TTRest.instance;
              return WebAssembly.instantiate(module, TTRest.Imports());
            })
            .then(TTRest.Instantiated, function(e) {
              if (TTRest.instance) return;
              if (!TTRest.warned) {
                TTRest.warned = true;
                TTPage.Warn('the rest of the game could not be fetched (' + e + '); trying again');
              }
              return new Promise(function(resolve) {
                var again = function() {
                  window.removeEventListener('online', again);
                  clearTimeout(timer);
                  resolve(attempt());
                };
                var timer = setTimeout(again, delay);
                window.addEventListener('online', again);
                delay = Math.min(delay * 2, 30000);
              });
            });
      };
      TTRest.loading = attempt();
      return TTRest.loading;
    },
    // A stand-in was called before the rest had come.
    Now: function(prop) {
      if (TTRest.instance) return;
      TTPage.Warn(
          'the rest of the game was needed before it came (function ' + prop +
          '): fetched at once');
      var xhr = new XMLHttpRequest();
      xhr.open('GET', Module['deferred'], false);
      xhr.overrideMimeType('text/plain; charset=x-user-defined');
      xhr.send(null);
      if (xhr.status !== 200) throw new Error('the rest of the game: HTTP ' + xhr.status);
      var text = xhr.responseText, bytes = new Uint8Array(text.length);
      for (var i = 0; i < text.length; i++) bytes[i] = text.charCodeAt(i) & 0xff;
      TTRest.Instantiated(
          new WebAssembly.Instance(new WebAssembly.Module(bytes), TTRest.Imports()));
    },
  },
});
