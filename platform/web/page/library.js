// The page's side of the browser platform (platform/web/WebPage.h): the canvas, input, the
// pointer, sound, the tunes' recordings and the records' storage.
mergeInto(LibraryManager.library, {
  $MF: {
    canvas: null,
    context: null,
    image: null,
    width: 0,
    height: 0,
    dirty: null,
    timer: 0,
    lockWanted: false,
    audio: null,
    tunes: [],
    failedTunes: {},
    musicGain: 1,
    clipboard: '',
    noticeShown: false,

    round: function() {
      clearTimeout(MF.timer);
      MF.timer = 0;
      Module['_mf_round']();
      if (MF.audio && MF.audio.feed) MF.audio.feed();
    },

    frame: function() {
      MF.pads();
      MF.round();
      MF.paint();
      requestAnimationFrame(MF.frame);
    },

    paint: function() {
      var d = MF.dirty;
      if (!d) return;
      MF.dirty = null;
      var pixels = new Uint8ClampedArray(HEAPU8.buffer, MF.pixels, MF.width * MF.height * 4);
      if (!MF.image || MF.image.data.buffer !== HEAPU8.buffer) MF.image = new ImageData(pixels, MF.width, MF.height);
      MF.context.putImageData(MF.image, 0, 0, d.x, d.y, d.w, d.h);
      // The first frame is the first picture the game drew, not the blank surface shown before it.
      if (!MF.firstFrame && Module['_mf_ticks']() > 0) {
        MF.firstFrame = performance.now();
        MF.canvas.dispatchEvent(new CustomEvent('marshfire-first-frame', {bubbles: true}));
      }
    },

    // The controllers have no events for their buttons and sticks: each frame looks at them all
    // (WebGamePads.cpp turns the changes into the game's pad events). Only the standard layout's
    // buttons mean what the game expects.
    pads: function() {
      if (!navigator.getGamepads) return;
      var found;
      try {
        found = navigator.getGamepads() || [];
      } catch (e) {
        return;
      }
      var value = function(b) { return b ? (typeof b === 'object' ? b.value : Number(b)) || 0 : 0; };
      Module['_mf_pads_begin']();
      for (var i = 0; i < found.length; ++i) {
        var g = found[i];
        if (!g || g.connected === false || g.mapping !== 'standard') continue;
        var pressed = 0;
        for (var b = 0; b < Math.min(g.buttons.length, 17); ++b) {
          var button = g.buttons[b];
          if (typeof button === 'object' ? button.pressed : button > 0.5) pressed |= 1 << b;
        }
        var a = g.axes;
        Module['_mf_pad'](g.index, pressed, a[0] || 0, a[1] || 0, a[2] || 0, a[3] || 0, value(g.buttons[6]),
                          value(g.buttons[7]));
      }
      Module['_mf_pads_end']();
    },

    // The canvas at the largest size that fits in the page's device pixels (CanvasFit.cpp).
    fit: function() {
      var room = MF.canvas.parentElement.getBoundingClientRect();
      var dpr = window.devicePixelRatio || 1;
      var w = Math.floor(room.width * dpr);
      var h = Math.floor((document.fullscreenElement ? window.innerHeight : window.innerHeight * 0.94) * dpr);
      MF.canvas.style.width = Module['_mf_fit_width'](w, h) / dpr + 'px';
      MF.canvas.style.height = Module['_mf_fit_height'](w, h) / dpr + 'px';
    },

    lock: function() {
      if (!MF.canvas.requestPointerLock) return;
      try {
        var p = MF.canvas.requestPointerLock();
        if (p && p.catch) p.catch(function() {});
      } catch (e) {}
    },

    shown: function() {
      return document.visibilityState === 'visible' && document.hasFocus();
    },

    // Browsers give sound only to a page the player has touched: the first click or key starts it.
    touched: function() {
      if (MF.audio && MF.audio.context.state !== 'running') MF.audio.context.resume();
      for (var i = 0; i < MF.tunes.length; ++i) {
        var t = MF.tunes[i];
        if (t && t.wanted === 'play' && t.element.paused && !t.element.ended) t.element.play().catch(function() {});
      }
    },

    mouse: function(e, type) {
      var r = MF.canvas.getBoundingClientRect();
      Module['_mf_mouse'](type, e.button, e.detail || 1, e.clientX - r.left, e.clientY - r.top, r.width, r.height);
    },

    listen: function() {
      var c = MF.canvas;
      var clipboardKey = function(e) {
        var k = e.code;
        return (e.ctrlKey && (k === 'KeyC' || k === 'KeyV' || k === 'KeyX' || k === 'Insert')) ||
               (e.shiftKey && (k === 'Insert' || k === 'Delete'));
      };
      var pasteKey = function(e) {
        return (e.ctrlKey && e.code === 'KeyV') || (e.shiftKey && e.code === 'Insert');
      };
      // Keys the browser keeps: reloading, its full screen, its tools.
      var browserKey = function(e) {
        return e.code === 'F5' || e.code === 'F11' || e.code === 'F12' || (e.ctrlKey && e.code === 'KeyR');
      };
      var key = function(e, down) {
        MF.touched();
        if (down) Module['_mf_active'](MF.shown() ? 1 : 0);
        if (browserKey(e)) return;
        var numLock = e.getModifierState ? e.getModifierState('NumLock') : true;
        Module['ccall']('mf_key', null, ['number', 'string', 'string', 'number', 'number', 'number'],
                        [down ? 1 : 0, e.code, e.key || '', numLock ? 1 : 0, e.ctrlKey ? 1 : 0, e.metaKey ? 1 : 0]);
        // The clipboard's own events follow these keys: they must not be stopped, and a paste is
        // handed on only once the paste event brought its text.
        if (!clipboardKey(e)) e.preventDefault();
        if (!(down && pasteKey(e))) MF.round();
      };
      window.addEventListener('keydown', function(e) { key(e, true); });
      window.addEventListener('keyup', function(e) { key(e, false); });
      document.addEventListener('paste', function(e) {
        var text = e.clipboardData ? e.clipboardData.getData('text/plain') : '';
        Module['ccall']('mf_paste', null, ['string'], [text.replace(/[^\x09\x0a\x0d\x20-\x7e]/g, '')]);
        e.preventDefault();
        MF.round();
      });
      var copied = function(e) {
        if (!e.clipboardData) return;
        e.clipboardData.setData('text/plain', MF.clipboard);
        e.preventDefault();
      };
      document.addEventListener('copy', copied);
      document.addEventListener('cut', copied);

      c.addEventListener('mousedown', function(e) {
        MF.touched();
        // A lock asked for outside a click (a tick hid the cursor) is refused; this click has one.
        if (MF.lockWanted && document.pointerLockElement !== c) MF.lock();
        Module['_mf_active'](MF.shown() ? 1 : 0);
        MF.mouse(e, 1);
        MF.round();
        e.preventDefault();
      });
      window.addEventListener('mouseup', function(e) { MF.mouse(e, 2); MF.round(); });
      window.addEventListener('mousemove', function(e) {
        if (document.pointerLockElement === c) {
          var r = c.getBoundingClientRect();
          Module['_mf_mouse_motion'](e.movementX, e.movementY, r.width, r.height);
        } else {
          MF.mouse(e, 0);
        }
      });
      c.addEventListener('contextmenu', function(e) { e.preventDefault(); });
      document.addEventListener('pointerlockchange', function() {
        var locked = document.pointerLockElement === c;
        Module['_mf_pointer_locked'](locked ? 1 : 0);
        // The player took the pointer back (Escape): the game stops as when the window loses the focus.
        if (!locked && MF.lockWanted) Module['_mf_active'](0);
        MF.round();
      });
      var activity = function() { Module['_mf_active'](MF.shown() ? 1 : 0); MF.round(); };
      window.addEventListener('focus', activity);
      window.addEventListener('blur', activity);
      document.addEventListener('visibilitychange', activity);
      window.addEventListener('resize', MF.fit);
      document.addEventListener('fullscreenchange', MF.fit);
      // A controller plugged in or pulled out is seen at once, not at the next frame.
      window.addEventListener('gamepadconnected', function() { MF.pads(); MF.round(); });
      window.addEventListener('gamepaddisconnected', function() { MF.pads(); MF.round(); });
      window.addEventListener('pagehide', function() { Module['_mf_leaving'](); });
      // Leaving closed the game; a page the browser kept and shows again starts it anew.
      window.addEventListener('pageshow', function(e) { if (e.persisted) location.reload(); });
    },
  },

  mf_page_init__deps: ['$MF', 'malloc'],
  mf_page_init: function(width, height) {
    MF.width = width;
    MF.height = height;
    MF.canvas = Module['canvas'] || document.getElementById('canvas');
    // For the page's tests and for a look from the browser's console.
    Module['page'] = MF;
    MF.canvas.width = width;
    MF.canvas.height = height;
    MF.context = MF.canvas.getContext('2d', {alpha: false});
    MF.fit();
    MF.listen();
    requestAnimationFrame(MF.frame);
  },

  mf_page_paint__deps: ['$MF'],
  mf_page_paint: function(rgba, x, y, w, h) {
    MF.pixels = rgba;
    var d = MF.dirty;
    if (!d) {
      MF.dirty = {x: x, y: y, w: w, h: h};
      return;
    }
    var right = Math.max(d.x + d.w, x + w), bottom = Math.max(d.y + d.h, y + h);
    d.x = Math.min(d.x, x);
    d.y = Math.min(d.y, y);
    d.w = right - d.x;
    d.h = bottom - d.y;
  },

  mf_page_cursor__deps: ['$MF'],
  mf_page_cursor: function(visible, lock) {
    MF.canvas.style.cursor = visible ? 'default' : 'none';
    MF.lockWanted = !!lock;
    if (lock && document.pointerLockElement !== MF.canvas) {
      MF.lock();
    } else if (!lock && document.pointerLockElement === MF.canvas) {
      document.exitPointerLock();
    }
  },

  mf_page_set_title: function(title) {
    document.title = UTF8ToString(title);
  },

  mf_page_message__deps: ['$MF'],
  mf_page_message: function(caption, text) {
    var c = UTF8ToString(caption), t = UTF8ToString(text);
    console.warn(c + ': ' + t);
    if (Module['showMessage']) Module['showMessage'](c, t);
  },

  mf_page_fullscreen__deps: ['$MF'],
  mf_page_fullscreen: function(on) {
    var box = MF.canvas.parentElement;
    try {
      if (on) {
        if (!document.fullscreenElement && box.requestFullscreen) box.requestFullscreen().catch(function() {});
      } else if (document.fullscreenElement) {
        document.exitFullscreen().catch(function() {});
      }
    } catch (e) {}
    // The picture is the same either way: the page scales it.
    return 1;
  },

  mf_page_clipboard_write__deps: ['$MF'],
  mf_page_clipboard_write: function(text) {
    MF.clipboard = UTF8ToString(text);
    if (navigator.clipboard && navigator.clipboard.writeText)
      navigator.clipboard.writeText(MF.clipboard).catch(function() {});
  },

  mf_page_open_url: function(url) {
    var address = UTF8ToString(url);
    if (!/^https?:\/\//i.test(address)) return;
    window.open(address, '_blank', 'noopener,noreferrer');
  },

  mf_page_wake__deps: ['$MF'],
  mf_page_wake: function(ms) {
    clearTimeout(MF.timer);
    MF.timer = setTimeout(MF.round, ms);
  },

  // The mixer runs on the page's thread. An AudioWorklet plays the blocks the loop mixes ahead of it
  // (a few tens of milliseconds); where there is none, a ScriptProcessor asks for each block.
  mf_audio_open__deps: ['$MF'],
  mf_audio_open: function(device, frequency, channels) {
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context || channels !== 2) return 0;
    var context;
    try {
      context = new Context({sampleRate: frequency});
    } catch (e) {
      return 0;
    }
    var audio = {context: context, node: null, queued: 0, block: 512};
    MF.audio = audio;
    var mix = function(frames) {
      var at = Module['_mf_audio_mix'](frames) >> 1;
      return at ? HEAP16.subarray(at, at + 2 * frames) : null;
    };
    var scriptProcessor = function() {
      if (MF.audio !== audio) return;
      var node = context.createScriptProcessor(2048, 0, 2);
      node.onaudioprocess = function(e) {
        var out = e.outputBuffer, n = out.length;
        var left = out.getChannelData(0), right = out.getChannelData(1);
        var samples = mix(n);
        for (var i = 0; i < n; ++i) {
          left[i] = samples ? samples[2 * i] / 32768 : 0;
          right[i] = samples ? samples[2 * i + 1] / 32768 : 0;
        }
      };
      node.connect(context.destination);
      audio.node = node;
    };
    if (!context.audioWorklet || !window.AudioWorkletNode) {
      scriptProcessor();
      return 2048;
    }
    var processor = 'class MarshfireOutput extends AudioWorkletProcessor {' +
      ' constructor() { super(); this.blocks = []; this.at = 0; this.port.onmessage = e => this.blocks.push(e.data); }' +
      ' process(inputs, outputs) {' +
      '  const left = outputs[0][0], right = outputs[0][1]; let i = 0;' +
      '  while (i < left.length && this.blocks.length) {' +
      '   const b = this.blocks[0], n = Math.min(left.length - i, b.length / 2 - this.at);' +
      '   for (let k = 0; k < n; ++k) { left[i + k] = b[2 * (this.at + k)]; right[i + k] = b[2 * (this.at + k) + 1]; }' +
      '   i += n; this.at += n;' +
      '   if (2 * this.at >= b.length) { this.blocks.shift(); this.at = 0; this.port.postMessage(b.length / 2); }' +
      '  }' +
      '  for (; i < left.length; ++i) { left[i] = 0; right[i] = 0; }' +
      '  return true; } }' +
      "registerProcessor('marshfire-output', MarshfireOutput);";
    var url = URL.createObjectURL(new Blob([processor], {type: 'text/javascript'}));
    context.audioWorklet.addModule(url).then(function() {
      if (MF.audio !== audio) return;
      var node = new AudioWorkletNode(context, 'marshfire-output', {numberOfInputs: 0, outputChannelCount: [2]});
      node.port.onmessage = function(e) { audio.queued -= e.data; };
      node.connect(context.destination);
      audio.node = node;
      audio.feed = function() {
        // About 45 ms ahead, as much as the processor's blocks; mixed only while sound runs.
        if (context.state !== 'running') return;
        while (audio.queued < 4 * audio.block) {
          var samples = mix(audio.block);
          var block = new Float32Array(2 * audio.block);
          if (samples) for (var i = 0; i < block.length; ++i) block[i] = samples[i] / 32768;
          node.port.postMessage(block, [block.buffer]);
          audio.queued += audio.block;
        }
      };
    }, scriptProcessor);
    return audio.block;
  },

  mf_audio_close__deps: ['$MF'],
  mf_audio_close: function() {
    if (!MF.audio) return;
    if (MF.audio.node) MF.audio.node.disconnect();
    MF.audio.context.close();
    MF.audio = null;
  },

  mf_music_open__deps: ['$MF'],
  mf_music_open: function(url) {
    var address = UTF8ToString(url);
    if (MF.failedTunes[address]) return -1;
    var element = new Audio(address);
    element.preload = 'auto';
    element.volume = MF.musicGain;
    var tune = {element: element, wanted: 'stop', failed: false};
    element.addEventListener('error', function() {
      tune.failed = true;
      MF.failedTunes[address] = true;
    });
    MF.tunes.push(tune);
    return MF.tunes.length - 1;
  },

  mf_music_play__deps: ['$MF'],
  mf_music_play: function(id) {
    var t = MF.tunes[id];
    if (!t || t.element.ended) return;
    t.wanted = 'play';
    t.element.play().catch(function() {});
  },

  mf_music_pause__deps: ['$MF'],
  mf_music_pause: function(id) {
    var t = MF.tunes[id];
    if (!t || t.wanted !== 'play') return;
    t.wanted = 'pause';
    t.element.pause();
  },

  mf_music_close__deps: ['$MF'],
  mf_music_close: function(id) {
    var t = MF.tunes[id];
    if (!t) return;
    t.element.pause();
    t.element.removeAttribute('src');
    t.element.load();
    MF.tunes[id] = null;
  },

  // 0 stopped (never played, played to its end, or could not be had), 1 playing, 2 paused.
  mf_music_state__deps: ['$MF'],
  mf_music_state: function(id) {
    var t = MF.tunes[id];
    if (!t || t.failed || t.element.ended) return 0;
    return t.wanted === 'play' ? 1 : t.wanted === 'pause' ? 2 : 0;
  },

  mf_music_volume__deps: ['$MF'],
  mf_music_volume: function(gain) {
    MF.musicGain = Math.max(0, Math.min(1, gain));
    for (var i = 0; i < MF.tunes.length; ++i)
      if (MF.tunes[i]) MF.tunes[i].element.volume = MF.musicGain;
  },

  mf_storage_copy: function() {
    FS.syncfs(false, function(error) { Module['_mf_storage_copied'](error ? 0 : 1); });
  },

  mf_storage_notice__deps: ['$MF'],
  mf_storage_notice: function(text) {
    var t = UTF8ToString(text);
    console.warn(t);
    if (Module['showNotice']) Module['showNotice'](t);
  },
});
