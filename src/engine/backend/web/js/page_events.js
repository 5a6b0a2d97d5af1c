// The page around the game: the canvas and its size at the device pixel ratio, one finger's
// pointer events, the browser's back button as the game's back key, and the frame loop that
// sleeps on a still screen. Events wait in a queue until the game takes them at its next frame.
mergeInto(LibraryManager.library, {
  $TTPage: {
    canvas: null,
    context: null,
    shot: null,
    events: [],
    finger: null,  // the pointer id that is down, or null
    presents: 0,
    firstPresentAt: 0,  // performance.now() when the first picture was painted
    cssWidth: 1280,
    cssHeight: 720,
    wake: null,
    step: null,    // the game's turn, as the loop calls it
    ended: false,  // the game has quit; the page shows its picture to start again
    again: null,   // where that picture's button is, in CSS pixels: {x, y, r}
    firstFrameDone: false,
    hidden: false,  // the game was told it is in the background
    turn: null,     // runs one turn of the game at once (set by Loop)
    Warn: function(text) { console.warn('tinytill: ' + text); },
    Push: function(type, x, y) {
      TTPage.events.push(type, x, y);
      if (TTPage.wake) TTPage.wake();
    },
    Context: function() { return TTPage.context; },
    // A 1280x720 canvas of its own, for screenshots at the canvas reference size.
    ScreenshotContext: function() {
      if (!TTPage.shot) {
        var canvas = document.createElement('canvas');
        canvas.width = 1280;
        canvas.height = 720;
        TTPage.shot = canvas.getContext('2d');
      }
      return TTPage.shot;
    },
    // The backing store follows the shown size times the pixel ratio, so lines stay sharp.
    Fit: function() {
      var c = TTPage.canvas;
      var w = Math.max(1, c.clientWidth), h = Math.max(1, c.clientHeight);
      var ratio = window.devicePixelRatio || 1;
      var pw = Math.max(1, Math.round(w * ratio)), ph = Math.max(1, Math.round(h * ratio));
      var changed = w !== TTPage.cssWidth || h !== TTPage.cssHeight;
      if (c.width !== pw || c.height !== ph) {
        c.width = pw;
        c.height = ph;
        changed = true;
      }
      TTPage.cssWidth = w;
      TTPage.cssHeight = h;
      document.documentElement.classList.toggle('portrait', h > w);
      return changed;
    },
    Where: function(e) {
      var r = TTPage.canvas.getBoundingClientRect();
      return [e.clientX - r.left, e.clientY - r.top];
    },
    Attach: function(canvas) {
      TTPage.canvas = canvas;
      TTPage.context = canvas.getContext('2d', {alpha: false});
      TTPage.Fit();
      // One finger plays: a second one is ignored until the first is lifted. Pointer events
      // already merge touch and mouse, so nothing arrives twice.
      canvas.addEventListener('pointerdown', function(e) {
        e.preventDefault();
        if (TTPage.ended) {
          if (TTPage.OnAgain(TTPage.Where(e))) TTPage.Again();
          return;
        }
        if (TTPage.finger !== null) return;
        if (e.pointerType === 'mouse' && e.button !== 0) return;
        TTPage.finger = e.pointerId;
        try {
          canvas.setPointerCapture(e.pointerId);
        } catch (ignored) {
        }
        var p = TTPage.Where(e);
        TTPage.Push(0, p[0], p[1]);
      });
      canvas.addEventListener('pointermove', function(e) {
        if (e.pointerId !== TTPage.finger) return;
        var p = TTPage.Where(e);
        TTPage.Push(1, p[0], p[1]);
      });
      var up = function(e) {
        if (e.pointerId !== TTPage.finger) return;
        TTPage.finger = null;
        var p = TTPage.Where(e);
        TTPage.Push(2, p[0], p[1]);
      };
      canvas.addEventListener('pointerup', up);
      canvas.addEventListener('pointercancel', up);
      canvas.addEventListener('lostpointercapture', up);
      canvas.addEventListener('contextmenu', function(e) { e.preventDefault(); });
      var resized = function() {
        if (TTPage.ended) {
          TTPage.PaintEnded();
        } else if (TTPage.Fit()) {
          TTPage.Push(5, 0, 0);
        }
      };
      // A hidden page is an app gone into the background, and a page shown again one brought
      // back: the game hears what the desktop's hears from its system (will, then did), saves
      // at once, pauses a level in play and goes quiet. A hidden page gets no animation
      // frames, so the turn that does it runs at once. pagehide comes with the page's end
      // (closed, or left for another address), which a hidden page may not see first; pageshow
      // with a page brought back from the browser's back-forward cache.
      var Leave = function() {
        if (TTPage.hidden) return;
        TTPage.hidden = true;
        TTPage.Push(7, 0, 0);
        TTPage.Push(8, 0, 0);
        TTPage.TurnNow();
      };
      var Return = function() {
        if (!TTPage.hidden || document.hidden) return;
        TTPage.hidden = false;
        TTPage.Push(9, 0, 0);
        TTPage.Push(10, 0, 0);
        TTPage.TurnNow();
      };
      document.addEventListener('visibilitychange', function() {
        if (document.hidden) {
          Leave();
        } else {
          Return();
        }
      });
      window.addEventListener('pagehide', Leave);
      window.addEventListener('pageshow', Return);
      window.addEventListener('resize', resized);
      window.addEventListener('orientationchange', resized);
      if (window.visualViewport) window.visualViewport.addEventListener('resize', resized);
      // The back button: the page keeps one history entry of its own above where it was
      // opened; going back to the lower one is the back key, and the entry is put back. Set up
      // just after the first picture: history calls are slow, and nothing goes back before it.
      setTimeout(TTPage.KeepHistory, 0);
      // A keyboard works the till's keypad as on the desktop: digits, Backspace for clear,
      // Enter for add and Space for total; held keys do not repeat.
      var keypad = {'Backspace': 8, 'Enter': 13, ' ': 32};
      document.addEventListener('keydown', function(e) {
        if (TTPage.ended) {
          if (!e.repeat && (e.key === 'Enter' || e.key === ' ')) {
            e.preventDefault();
            TTPage.Again();
          }
          return;
        }
        if (e.key === 'Escape' || e.key === 'GoBack' || e.key === 'BrowserBack') {
          TTPage.Push(3, 0, 0);
        } else if (!e.repeat && !e.ctrlKey && !e.altKey && !e.metaKey) {
          var code = /^[0-9]$/.test(e.key) ? e.key.charCodeAt(0) : keypad[e.key];
          if (code !== undefined) {
            e.preventDefault();
            TTPage.Push(6, code, 0);
          }
        }
      });
    },
    // One turn of the game now, outside the animation frames (which a hidden page does not
    // get); the loop goes on as it was. Not before the game has all its code: the turn the
    // loop takes then hears the news.
    TurnNow: function() {
      if (TTPage.turn && !TTPage.ended && TTPage.firstFrameDone && TTRest.runningAt) {
        TTPage.turn();
      }
    },
    KeepHistory: function() {
      try {
        if (!history.state || history.state.tinytill !== 'game') {
          history.replaceState({tinytill: 'base'}, '');
          history.pushState({tinytill: 'game'}, '');
        }
        // Once the game has ended, the page keeps no entry of its own: back leaves it.
        window.addEventListener('popstate', function(e) {
          if (e.state && e.state.tinytill === 'base' && !TTPage.ended) {
            history.pushState({tinytill: 'game'}, '');
            TTPage.Push(3, 0, 0);
          }
        });
      } catch (e) {
        TTPage.Warn('the back button cannot be used: ' + e);
      }
    },
    // The game has quit. A tab cannot close itself, so the page does what a phone's app does
    // when it is opened again: a still picture without words, the game's ground with one big
    // play button, which starts the game afresh. What was saved stays saved.
    Restarting: function() {
      TTPage.ended = true;
      var url = new URL(window.location.href);
      url.searchParams.delete('lang');
      window.location.replace(url.href);
    },
    End: function() {
      TTPage.ended = true;
      TTPage.events.length = 0;
      TTPage.finger = null;
      TTPage.wake = null;
      TTPage.PaintEnded();
      // The page's own history entry goes, so that the next back leaves the page.
      try {
        if (history.state && history.state.tinytill === 'game') history.back();
      } catch (ignored) {
      }
    },
    PaintEnded: function() {
      TTPage.Fit();
      var ctx = TTPage.context, c = TTPage.canvas;
      if (!ctx) return;
      var w = c.width, h = c.height, ratio = c.width / Math.max(1, TTPage.cssWidth);
      var x = w / 2, y = h / 2, r = Math.min(w, h) * 0.16;
      ctx.setTransform(1, 0, 0, 1, 0, 0);
      ctx.globalAlpha = 1;
      ctx.globalCompositeOperation = 'source-over';
      ctx.fillStyle = '#1e1e28';
      ctx.fillRect(0, 0, w, h);
      ctx.fillStyle = '#3aa876';
      ctx.beginPath();
      ctx.arc(x, y, r, 0, Math.PI * 2);
      ctx.fill();
      ctx.fillStyle = '#ffffff';
      ctx.beginPath();
      ctx.moveTo(x - r * 0.28, y - r * 0.45);
      ctx.lineTo(x + r * 0.5, y);
      ctx.lineTo(x - r * 0.28, y + r * 0.45);
      ctx.closePath();
      ctx.fill();
      TTPage.again = {x: x / ratio, y: y / ratio, r: r / ratio};
    },
    OnAgain: function(p) {
      var a = TTPage.again;
      return !!a && Math.hypot(p[0] - a.x, p[1] - a.y) <= a.r;
    },
    Again: function() {
      if (!TTPage.ended || !TTPage.step) return;
      try {
        if (!Module['_tt_web_restart']()) return;
      } catch (e) {
        TTPage.Warn('the game could not start again: ' + e);
        return;
      }
      TTPage.ended = false;
      TTPage.again = null;
      TTPage.events.length = 0;
      try {
        if (history.state && history.state.tinytill === 'base') {
          history.pushState({tinytill: 'game'}, '');
        }
      } catch (ignored) {
      }
      TTPage.Loop(TTPage.step);
    },
    // Runs step() every animation frame while it says the game is busy; otherwise waits for an
    // event or 100 ms first, so a still screen costs nothing.
    Loop: function(step) {
      TTPage.step = step;
      var last = performance.now();
      var scheduled = false;
      var timer = 0;
      var frame = function(now) {
        scheduled = false;
        TTPage.wake = null;
        clearTimeout(timer);
        var dt = Math.min(0.1, Math.max(0, (now - last) / 1000));
        last = now;
        var busy = false;
        try {
          busy = step(dt);
        } catch (e) {
          TTPage.Warn('the game stopped: ' + e);
          return;
        }
        if (busy === -2) {
          // Another language was picked and saved: the page starts again in it, fetching its
          // files as any visit in it would. A ?lang= of this visit would stand in its way.
          TTPage.Restarting();
          return;
        }
        if (busy < 0) {  // the game has quit
          TTPage.End();
          return;
        }
        // The first picture is up: the game holds on it until the rest of its code has come,
        // and takes its next turn then, as if no time had passed.
        if (!TTPage.firstFrameDone) {
          TTPage.firstFrameDone = true;
          document.dispatchEvent(new Event('tinytill-first-frame'));
          TTRest.Load().then(function() {
            last = performance.now();
            Schedule();
          });
          return;
        }
        if (busy) {
          Schedule();
        } else {
          TTPage.wake = Schedule;
          timer = setTimeout(Schedule, 100);
        }
      };
      var Schedule = function() {
        if (scheduled) return;
        scheduled = true;
        requestAnimationFrame(frame);
      };
      TTPage.turn = function() {
        var now = performance.now();
        var dt = Math.min(0.1, Math.max(0, (now - last) / 1000));
        last = now;
        var busy = 0;
        try {
          busy = step(dt);
        } catch (e) {
          TTPage.Warn('the game stopped: ' + e);
          return;
        }
        if (busy < 0) {
          TTPage.End();
        } else {
          Schedule();
        }
      };
      // The first picture does not wait for the next animation frame: it is painted as soon
      // as the game has started.
      scheduled = true;
      Promise.resolve().then(function() { frame(performance.now()); });
    },
  },

  ttPageAttach__deps: ['$TTPage'],
  ttPageAttach: function() {
    if (TTPage.canvas) return;  // a game started again finds its page set up
    var canvas = document.getElementById('game');
    if (!canvas) {
      canvas = document.createElement('canvas');
      canvas.id = 'game';
      document.body.appendChild(canvas);
    }
    TTPage.Attach(canvas);
  },

  ttPageSize__deps: ['$TTPage'],
  ttPageSize: function(out) {
    TTPage.Fit();
    HEAPF32[out >> 2] = TTPage.cssWidth;
    HEAPF32[(out >> 2) + 1] = TTPage.cssHeight;
    HEAPF32[(out >> 2) + 2] = TTPage.canvas ? TTPage.canvas.width : 1280;
    HEAPF32[(out >> 2) + 3] = TTPage.canvas ? TTPage.canvas.height : 720;
  },

  // Moves up to max events (three floats each) into out; returns how many.
  ttTakeEvents__deps: ['$TTPage'],
  ttTakeEvents: function(out, max) {
    var n = Math.min(max, TTPage.events.length / 3);
    for (var i = 0; i < n * 3; i++) HEAPF32[(out >> 2) + i] = TTPage.events[i];
    TTPage.events.splice(0, n * 3);
    return n;
  },

  // A value from the page's address (?seed=7), or an empty text; made with malloc.
  ttPageQuery__deps: ['malloc'],
  ttPageQuery: function(name) {
    var value = '';
    try {
      value = new URLSearchParams(window.location.search).get(UTF8ToString(name)) || '';
    } catch (ignored) {
    }
    var n = lengthBytesUTF8(value) + 1;
    var p = _malloc(n);
    if (p) stringToUTF8(value, p, n);
    return p;
  },

  // Points a link of the configuration file at path to a file beside the page (by its full
  // address). Done here, where JSON is the browser's own, so that the first picture does not
  // wait for the game's JSON writer. A file that is not a JSON object is left alone: the game
  // reports it when it reads it.
  ttPageSetConfigLink__deps: ['$FS', '$TTPage'],
  ttPageSetConfigLink: function(path, key, relative) {
    try {
      var file = UTF8ToString(path);
      var config = JSON.parse(FS.readFile(file, {encoding: 'utf8'}));
      if (!config || typeof config !== 'object' || Array.isArray(config)) return;
      config[UTF8ToString(key)] = new URL(UTF8ToString(relative), document.baseURI).href;
      FS.writeFile(file, JSON.stringify(config, null, 2));
    } catch (e) {
      TTPage.Warn('the configuration was left as shipped: ' + e);
    }
  },

  // Starts the frame loop and opens the page to scripts and tests from outside: TinyTill.dump()
  // is the --dump JSON text, TinyTill.runScript(text) runs a script as --script does.
  ttPageLoop__deps: ['$TTPage', '$TTAudio', '$TTPaint', '$TTRest', 'malloc', 'free'],
  ttPageLoop: function() {
    TTRest.Running();
    var call = function(name, text) {
      var fn = Module['_' + name];
      if (text === undefined) return UTF8ToString(fn());
      var n = lengthBytesUTF8(text) + 1;
      var p = _malloc(n);
      stringToUTF8(text, p, n);
      try {
        return UTF8ToString(fn(p));
      } finally {
        _free(p);
      }
    };
    // Open once the game has all its code: the tools call into all of it.
    var tools = {
      dump: function() { return call('tt_web_dump'); },
      // A promise of the script's answer. The script runs its frames in one go, and no web
      // answer can come in while it does; so, as a headless run holds its clock while a
      // request is out, it starts once the game's requests are answered (10 s at the most).
      runScript: function(text) {
        var since = Date.now();
        return new Promise(function(resolve) {
          var run = function() {
            if (Module['_tt_web_waiting_for_web']() && Date.now() - since < 10000) {
              setTimeout(run, 10);
              return;
            }
            resolve(JSON.parse(call('tt_web_run_script', String(text))));
          };
          run();
        });
      },
      // The last picture at the canvas size, as a PNG data address.
      screenshot: function() {
        Module['_tt_web_screenshot']();
        return TTPage.ScreenshotContext().canvas.toDataURL('image/png');
      },
      presents: function() { return TTPage.presents; },
      // Whether the game has quit and the page shows its picture to start again.
      ended: function() { return TTPage.ended; },
      // More of the text font has come: what was measured without it is measured again and
      // the picture painted anew.
      fontsChanged: function() {
        TTPaint.Forget();
        Module['_tt_web_fonts_changed']();
      },
      firstPresentAt: function() { return TTPage.firstPresentAt; },
      // The player robot plays levels in the page, as --demo does (for the benchmarks).
      playLevels: function(category, first, last) {
        return JSON.parse(UTF8ToString(Module['_tt_web_play_levels'](category, first, last)));
      },
      progressKept: function() { return Module['_tt_web_progress_kept']() !== 0; },
      audio: function() {
        var playing = 0;
        TTAudio.sources.forEach(function(s) { playing += (s.main ? 1 : 0) + s.shots.size; });
        var state = TTAudio.context ? TTAudio.context.state : (TTAudio.failed ? 'none' : 'locked');
        return {
          state: state,
          playing: playing,
          // The voice: clips of the line now sounding, clips decoded so far, the music's gain.
          speaking: TTAudio.speaking.length,
          decoded: TTAudio.decoded.size,
          music: TTAudio.music ? TTAudio.music.gain.value : 1,
          line: TTAudio.line,
        };
      },
      // The voice bank, as the page fetched it (index text and clips, as bytes), or why not.
      voiceBank: function(index, bank, failure) {
        if (failure !== undefined) {
          var n = lengthBytesUTF8(failure) + 1, p = _malloc(n);
          stringToUTF8(failure, p, n);
          Module['_tt_web_voice_note'](p, 1);
          _free(p);
          return false;
        }
        var i = _malloc(index.length + 1), b = _malloc(bank.length + 1);
        try {
          HEAPU8.set(index, i);
          HEAPU8.set(bank, b);
          return Module['_tt_web_voice_bank'](i, index.length, b, bank.length) !== 0;
        } finally {
          _free(i);
          _free(b);
        }
      },
      voiceReady: function() { return Module['_tt_web_voice_ready']() !== 0; },
      // The language the page plays in, and the numbers in words it fetched for it.
      // A line for the game's log from the page (a file that could not be fetched).
      note: function(text) {
        var n = lengthBytesUTF8(text) + 1, p = _malloc(n);
        stringToUTF8(text, p, n);
        Module['_tt_web_voice_note'](p, 1);
        _free(p);
      },
      language: function() { return Module['language'] ? Module['language'].code : 'en'; },
      languageNumbers: function(bytes) {
        var p = _malloc(bytes.length + 1);
        try {
          HEAPU8.set(bytes, p);
          return Module['_tt_web_language_numbers'](p, bytes.length) !== 0;
        } finally {
          _free(p);
        }
      },
      // Says a line as the game does: clips is a list of the bank's clip keys.
      say: function(key, clips, words) {
        var texts = [key, clips.join(' '), words].map(function(t) {
          var n = lengthBytesUTF8(t) + 1, p = _malloc(n);
          stringToUTF8(t, p, n);
          return p;
        });
        try {
          Module['_tt_web_say'](texts[0], texts[1], texts[2]);
        } finally {
          texts.forEach(_free);
        }
      },
      inLevel: function() { return Module['_tt_web_in_level']() !== 0; },
      // When the game had all its code and could take its next turn (performance.now()).
      runningAt: function() { return TTRest.runningAt; },
    };
    TTRest.Running().then(function() { window.TinyTill = tools; });
    // The device's wish for less motion, now and whenever it changes.
    if (window.matchMedia) {
      var lessMotion = window.matchMedia('(prefers-reduced-motion: reduce)');
      var tellMotion =
          function() { Module['_tt_web_set_reduced_motion'](lessMotion.matches ? 1 : 0); };
      tellMotion();
      if (lessMotion.addEventListener) lessMotion.addEventListener('change', tellMotion);
    }
    TTPage.Loop(function() { return Module['_tt_web_step'](); });
    document.documentElement.classList.add('running');
  },

  // What the voice just said, into the page's live region (aria-live="polite"), so that a
  // screen reader says it too.
  ttPageCaption: function(words) {
    var region = document.getElementById('captions');
    if (region) region.textContent = UTF8ToString(words);
  },

  ttOpenLink: function(url) {
    try {
      // With noopener the browser gives no window back, so only a refusal that throws counts.
      window.open(UTF8ToString(url), '_blank', 'noopener');
      return 1;
    } catch (e) {
      return 0;
    }
  },

  ttOnline: function() { return navigator.onLine === false ? 0 : 1; },

  // The screenshot canvas as PNG bytes in the virtual file system at path.
  ttSaveScreenshot__deps: ['$TTPage', '$FS'],
  ttSaveScreenshot: function(path) {
    try {
      var url = TTPage.ScreenshotContext().canvas.toDataURL('image/png');
      var bytes = atob(url.slice(url.indexOf(',') + 1));
      var data = new Uint8Array(bytes.length);
      for (var i = 0; i < bytes.length; i++) data[i] = bytes.charCodeAt(i);
      FS.writeFile(UTF8ToString(path), data);
      return 1;
    } catch (e) {
      TTPage.Warn('the screenshot could not be written: ' + e);
      return 0;
    }
  },
});
