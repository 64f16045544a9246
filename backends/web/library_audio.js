// The page's sound: Web Audio started by the first press or key, the effect clips and the music
// fetched from the site and decoded, the music's volume, and no sound from a hidden tab.

var LibraryEstateBlockAudio = {
  $EBAUDIO__deps: ['$EBWEB'],
  $EBAUDIO: {
    start: function() {
      if (EBWEB.audio) {
        if (EBWEB.audio.state === 'suspended') EBWEB.audio.resume();
        return;
      }
      var Ctx = window.AudioContext || window.webkitAudioContext;
      if (!Ctx) return;
      var a = new Ctx();
      EBWEB.audio = a;
      EBWEB.effects = EBWEB.effectPaths.map(function(name) {
        var slot = { buffer: null };
        EBAUDIO.fetchSound(name).then(function(buffer) { slot.buffer = buffer; }, function() {});
        return slot;
      });
      EBAUDIO.applyMusic();
    },

    // A sound of the site by its plain name, decoded.
    fetchSound: function(name) {
      var a = EBWEB.audio;
      return fetch(Module['locateFile'] ? Module['locateFile'](name, '') : name).then(function(r) {
        if (!r.ok) throw new Error(name + ': ' + r.status);
        return r.arrayBuffer();
      }).then(function(data) { return a.decodeAudioData(data); });
    },

    applyMusic: function() {
      var a = EBWEB.audio;
      var m = EBWEB.music;
      if (!a) return;
      if (!m.gain) {
        m.gain = a.createGain();
        m.gain.connect(a.destination);
      }
      m.gain.gain.value = m.volume;
      if (m.wanted && !m.buffer && !m.loading) {
        // The music is not part of the first load: it is fetched once sound may start.
        m.loading = true;
        EBAUDIO.fetchSound('music.ogg')
            .then(function(buffer) { m.buffer = buffer; EBAUDIO.applyMusic(); })
            .catch(function() { m.loading = false; });
      }
      if (m.wanted && m.buffer && !m.source) {
        m.source = a.createBufferSource();
        m.source.buffer = m.buffer;
        m.source.loop = true;
        m.source.connect(m.gain);
        m.source.start();
      } else if (!m.wanted && m.source) {
        m.source.stop();
        m.source.disconnect();
        m.source = null;
      }
    },

    // No music from a hidden tab; it goes on where it was.
    followTab: function(hidden) {
      var a = EBWEB.audio;
      if (hidden) {
        EBWEB.audioWasRunning = !!a && a.state === 'running';
        if (EBWEB.audioWasRunning) a.suspend();
      } else if (a && EBWEB.audioWasRunning) {
        a.resume();
      }
    },

    // For tests: the state of the page's sound.
    state: function() {
      var m = EBWEB.music;
      return { context: EBWEB.audio ? EBWEB.audio.state : 'none', musicWanted: m.wanted, musicPlaying: !!m.source,
               musicVolume: m.gain ? m.gain.gain.value : m.volume,
               effects: EBWEB.effectPaths.length,
               effectsDecoded: (EBWEB.effects || []).filter(function(e) { return e.buffer; }).length };
    },
  },

  eb_web_audio_effects__deps: ['$EBWEB'],
  eb_web_audio_effects: function() {
    var files = window['EB_FILES'] || {};
    EBWEB.effectPaths = Object.keys(files).filter(function(k) { return k.indexOf('sounds/fx/') === 0; }).sort();
    return EBWEB.effectPaths.length;
  },

  eb_web_audio_music__deps: ['$EBWEB', '$EBAUDIO'],
  eb_web_audio_music: function(wanted, volume) {
    EBWEB.music.wanted = !!wanted;
    EBWEB.music.volume = volume;
    EBAUDIO.applyMusic();
  },

  eb_web_audio_play__deps: ['$EBWEB'],
  eb_web_audio_play: function(index, volume) {
    var a = EBWEB.audio;
    if (!a || !EBWEB.effects || !EBWEB.effects[index] || !EBWEB.effects[index].buffer) return 0;
    var s = a.createBufferSource();
    s.buffer = EBWEB.effects[index].buffer;
    var g = a.createGain();
    g.gain.value = volume;
    s.connect(g);
    g.connect(a.destination);
    s.start();
    return 1;
  },
};

mergeInto(LibraryManager.library, LibraryEstateBlockAudio);
