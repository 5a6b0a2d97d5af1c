// The game's synthesised clips through WebAudio. Browsers let a page make sound only after a
// touch, so the audio context is made at the first tap; a tune that was asked for before then
// starts at that moment, short sounds from before it are let go. While the game is in the
// background (the page hidden) the context is suspended, so a phone in a pocket stays quiet.
// With no WebAudio at all the game plays silently.
//
// The voice is one more channel: a line is a list of encoded clips (Ogg Opus) from the voice
// bank, each decoded by the browser (decodeAudioData) the first time it is said and kept by its
// key. A line starts once its clips are decoded and plays them back to back; a new line cuts
// the one before, and the music (the looping tunes) is turned down under it.
mergeInto(LibraryManager.library, {
  $TTAudio__deps: ['$TTPage', 'malloc', 'free'],
  // Library objects are copied into the output as source text: maps are made at start.
  $TTAudio__postset: 'TTAudio.clips = new Map(); TTAudio.sources = new Map(); ' +
      'TTAudio.decoded = new Map(); TTAudio.said = [];',
  $TTAudio: {
    context: null,
    watching: false,
    failed: false,
    unlocked: false,
    rate: 22050,
    clips: null,    // name -> {samples: Int16Array, buffer: AudioBuffer or null}
    sources: null,  // number -> {main, clip, loop, volume, shots: Set of voices}
    music: null,    // the gain the looping tunes pass through, turned down under the voice
    decoded: null,  // voice clip key -> Promise of its AudioBuffer, or of null if it is damaged
    said: null,     // the clips of the line being put together (ttAudioVoiceClip)
    line: 0,        // the number of the latest line; a line that is not the latest stops
    speaking: [],   // the voices of the line that sounds now
    kDucked: 0.35,  // the music's gain under speech
    // The game is in the background (a hidden page): nothing is heard.
    suspended: false,
    Watch: function() {
      if (TTAudio.watching) return;  // a game started again keeps the page's listeners
      TTAudio.watching = true;
      var unlock = function() { TTAudio.Unlock(); };
      window.addEventListener('pointerdown', unlock, true);
      window.addEventListener('keydown', unlock, true);
    },
    Unlock: function() {
      if (TTAudio.unlocked || TTAudio.failed) return;
      try {
        var Context = window.AudioContext || window.webkitAudioContext;
        if (!Context) throw new Error('no WebAudio');
        TTAudio.context = new Context();
      } catch (e) {
        TTAudio.failed = true;
        TTPage.Warn('no sound (' + e + '); playing silently');
        return;
      }
      TTAudio.unlocked = true;
      if (!TTAudio.suspended) TTAudio.context.resume().catch(function() {});
      // Tunes asked for before the first touch start now, from their beginning.
      TTAudio.sources.forEach(function(s, id) {
        if (s.clip && s.loop && !s.main) TTAudio.Start(id, s.clip, true);
      });
    },
    Buffer: function(name) {
      var clip = TTAudio.clips.get(name);
      if (!clip || !TTAudio.context) return null;
      if (!clip.buffer) {
        var n = clip.samples.length;
        if (n === 0) return null;
        var buffer = TTAudio.context.createBuffer(1, n, TTAudio.rate);
        var out = buffer.getChannelData(0);
        for (var i = 0; i < n; i++) out[i] = clip.samples[i] / 32768;
        clip.buffer = buffer;
      }
      return clip.buffer;
    },
    Source: function(id) {
      var s = TTAudio.sources.get(id);
      if (!s) {
        s = {main: null, clip: '', loop: false, volume: 1, shots: new Set()};
        TTAudio.sources.set(id, s);
      }
      return s;
    },
    // A clip on its own gain, so that a source's volume can be set on everything it plays.
    // Tunes that loop are music, and go through the gain that the voice turns down.
    Voice: function(buffer, loop, volume) {
      var gain = TTAudio.context.createGain();
      gain.gain.value = volume;
      if (loop && !TTAudio.music) {
        TTAudio.music = TTAudio.context.createGain();
        TTAudio.music.connect(TTAudio.context.destination);
      }
      gain.connect(loop ? TTAudio.music : TTAudio.context.destination);
      var node = TTAudio.context.createBufferSource();
      node.buffer = buffer;
      node.loop = loop;
      node.connect(gain);
      return {node: node, gain: gain};
    },
    Start: function(id, name, loop) {
      var s = TTAudio.Source(id);
      var buffer = TTAudio.Buffer(name);
      if (!buffer) return;
      var voice = TTAudio.Voice(buffer, loop, s.volume);
      voice.node.onended = function() {
        if (s.main === voice) s.main = null;
        voice.gain.disconnect();
      };
      s.main = voice;
      voice.node.start();
    },
    // A voice clip as the browser decoded it; one log line for a clip it cannot decode.
    Decode: function(key, bytes) {
      var known = TTAudio.decoded.get(key);
      if (known) return known;
      var made = new Promise(function(resolve) {
        var fail = function(e) {
          TTAudio.Told(
              'voice: the clip "' + key + '" cannot be decoded (' +
              (e && e.message ? e.message : e) + '); it is left out');
          resolve(null);
        };
        try {
          // decodeAudioData takes the bytes over, so it gets a copy of them.
          TTAudio.context.decodeAudioData(bytes.slice().buffer, resolve, fail);
        } catch (e) {
          fail(e);
        }
      });
      TTAudio.decoded.set(key, made);
      return made;
    },
    // A line for the game's log (the dump shows it), or the console once the game has gone.
    Told: function(text) {
      var p = _malloc(lengthBytesUTF8(text) + 1);
      if (p && Module['_tt_web_voice_note']) {
        stringToUTF8(text, p, lengthBytesUTF8(text) + 1);
        Module['_tt_web_voice_note'](p, 1);
        _free(p);
      } else {
        TTPage.Warn(text);
      }
    },
    // The music goes down now and comes back up at `until` (now: at once).
    Duck: function(until) {
      var m = TTAudio.music;
      if (!m) return;
      var now = TTAudio.context.currentTime;
      m.gain.cancelScheduledValues(now);
      m.gain.setValueAtTime(m.gain.value, now);
      if (until > now) m.gain.setTargetAtTime(TTAudio.kDucked, now, 0.03);
      m.gain.setTargetAtTime(1, Math.max(now, until), 0.2);
    },
    StopVoice: function() {
      TTAudio.line++;
      var was = TTAudio.speaking.length > 0;
      TTAudio.speaking.forEach(TTAudio.Halt);
      TTAudio.speaking = [];
      if (was && TTAudio.context) TTAudio.Duck(0);
    },
    Halt: function(voice) {
      try {
        voice.node.onended = null;
        voice.node.stop();
        voice.gain.disconnect();
      } catch (ignored) {
      }
    },
  },

  ttAudioInit__deps: ['$TTAudio'],
  ttAudioInit: function(rate) {
    TTAudio.rate = rate;
    TTAudio.Watch();
  },

  ttAudioLoadClip__deps: ['$TTAudio'],
  ttAudioLoadClip: function(name, samples, count) {
    var copy = new Int16Array(count);
    copy.set(HEAP16.subarray(samples >> 1, (samples >> 1) + count));
    TTAudio.clips.set(UTF8ToString(name), {samples: copy, buffer: null});
  },

  ttAudioPlay__deps: ['$TTAudio'],
  ttAudioPlay: function(id, name, volume, loop) {
    var s = TTAudio.Source(id);
    if (s.main) TTAudio.Halt(s.main);
    s.main = null;
    s.clip = UTF8ToString(name);
    s.loop = loop !== 0;
    s.volume = volume;
    if (TTAudio.unlocked) TTAudio.Start(id, s.clip, s.loop);
  },

  ttAudioOneShot__deps: ['$TTAudio'],
  ttAudioOneShot: function(id, name, volume) {
    if (!TTAudio.unlocked) return;
    var s = TTAudio.Source(id);
    var buffer = TTAudio.Buffer(UTF8ToString(name));
    if (!buffer) return;
    var voice = TTAudio.Voice(buffer, false, volume);
    s.shots.add(voice);
    voice.node.onended = function() {
      s.shots.delete(voice);
      voice.gain.disconnect();
    };
    voice.node.start();
  },

  ttAudioStop__deps: ['$TTAudio'],
  ttAudioStop: function(id) {
    var s = TTAudio.sources.get(id);
    if (!s) return;
    if (s.main) TTAudio.Halt(s.main);
    s.main = null;
    s.clip = '';
    s.loop = false;
    s.shots.forEach(TTAudio.Halt);
    s.shots.clear();
  },

  ttAudioClose__deps: ['$TTAudio', 'ttAudioStop'],
  // The game went into the background (a hidden page) or came back from it: the context is
  // suspended, so a phone in a pocket stays quiet, and resumed where it was.
  ttAudioSuspend__deps: ['$TTAudio'],
  ttAudioSuspend: function(on) {
    TTAudio.suspended = on !== 0;
    var c = TTAudio.context;
    if (!c) return;
    if (TTAudio.suspended) {
      c.suspend().catch(function() {});
    } else if (TTAudio.unlocked) {
      c.resume().catch(function() {});
    }
  },

  ttAudioClose: function() {
    TTAudio.StopVoice();
    TTAudio.sources.forEach(function(s, id) { _ttAudioStop(id); });
    TTAudio.sources.clear();
    TTAudio.clips.clear();
  },

  // A line is handed over clip by clip: ttAudioVoiceClip for each, then ttAudioVoiceSay.
  ttAudioVoiceClip__deps: ['$TTAudio'],
  ttAudioVoiceClip: function(key, data, size) {
    TTAudio.said.push({key: UTF8ToString(key), bytes: HEAPU8.subarray(data, data + size)});
  },

  ttAudioVoiceSay__deps: ['$TTAudio', 'malloc', 'free'],
  ttAudioVoiceSay: function(volume) {
    var clips = TTAudio.said;
    TTAudio.said = [];
    TTAudio.StopVoice();
    // Before the first touch the browser lets nothing sound: the line is let go, as a short
    // sound is.
    if (!TTAudio.unlocked) return;
    var line = TTAudio.line;
    var decoding = clips.map(function(c) { return TTAudio.Decode(c.key, c.bytes); });
    Promise.all(decoding).then(function(buffers) {
      if (line !== TTAudio.line || !TTAudio.context) return;
      var c = TTAudio.context;
      var at = c.currentTime + 0.01;
      buffers.forEach(function(buffer) {
        if (!buffer) return;
        var voice = TTAudio.Voice(buffer, false, volume);
        voice.node.onended = function() {
          voice.gain.disconnect();
          var i = TTAudio.speaking.indexOf(voice);
          if (i >= 0) TTAudio.speaking.splice(i, 1);
        };
        voice.node.start(at);
        TTAudio.speaking.push(voice);
        at += buffer.duration;
      });
      if (TTAudio.speaking.length === 0) return;
      TTAudio.Duck(at);
    });
  },

  ttAudioVoiceStop__deps: ['$TTAudio'],
  ttAudioVoiceStop: function() {
    TTAudio.said = [];
    TTAudio.StopVoice();
  },

  ttAudioSetVolume__deps: ['$TTAudio'],
  ttAudioSetVolume: function(id, volume) {
    var s = TTAudio.Source(id);
    s.volume = volume;
    if (s.main) s.main.gain.gain.value = volume;
    s.shots.forEach(function(voice) { voice.gain.gain.value = volume; });
  },
});
