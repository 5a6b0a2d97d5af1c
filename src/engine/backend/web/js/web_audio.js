// The game's synthesised clips through WebAudio. Browsers let a page make sound only after a
// touch, so the audio context is made at the first tap; a tune that was asked for before then
// starts at that moment, short sounds from before it are let go. While the page is hidden
// the context is suspended, so a phone in a pocket stays quiet. With no WebAudio at all the
// game plays silently.
mergeInto(LibraryManager.library, {
  $TTAudio__deps: ['$TTPage'],
  // Library objects are copied into the output as source text: maps are made at start.
  $TTAudio__postset: 'TTAudio.clips = new Map(); TTAudio.sources = new Map();',
  $TTAudio: {
    context: null,
    watching: false,
    failed: false,
    unlocked: false,
    rate: 22050,
    clips: null,    // name -> {samples: Int16Array, buffer: AudioBuffer or null}
    sources: null,  // number -> {main, clip, loop, volume, shots: Set of voices}
    Watch: function() {
      if (TTAudio.watching) return;  // a game started again keeps the page's listeners
      TTAudio.watching = true;
      var unlock = function() { TTAudio.Unlock(); };
      window.addEventListener('pointerdown', unlock, true);
      window.addEventListener('keydown', unlock, true);
      document.addEventListener('visibilitychange', function() {
        var c = TTAudio.context;
        if (!c) return;
        if (document.hidden) {
          c.suspend().catch(function() {});
        } else if (TTAudio.unlocked) {
          c.resume().catch(function() {});
        }
      });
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
      TTAudio.context.resume().catch(function() {});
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
    Voice: function(buffer, loop, volume) {
      var gain = TTAudio.context.createGain();
      gain.gain.value = volume;
      gain.connect(TTAudio.context.destination);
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
  ttAudioClose: function() {
    TTAudio.sources.forEach(function(s, id) { _ttAudioStop(id); });
    TTAudio.sources.clear();
    TTAudio.clips.clear();
  },

  ttAudioSetVolume__deps: ['$TTAudio'],
  ttAudioSetVolume: function(id, volume) {
    var s = TTAudio.Source(id);
    s.volume = volume;
    if (s.main) s.main.gain.gain.value = volume;
    s.shots.forEach(function(voice) { voice.gain.gain.value = volume; });
  },
});
