// The page's side of the game, run before it starts: the canvas, the kept
// folder in the browser's storage, sound that rests in a hidden tab, the
// back button, and a page that never scrolls, zooms or opens a menu.
var Module = typeof Module !== 'undefined' ? Module : {};

Module.canvas = document.getElementById('canvas');

// A few of the game's options may come in the page's address, for a link
// to a level or a test: ?level=5&seed=7&ads=off&scene=LevelSelect&events=1
// (events: the game's event lines on the console; bot=1: the playtesting
// bot plays the level). Nothing else is taken.
Module.arguments = (function () {
  var args = [];
  var query = new URLSearchParams(location.search);
  var take = function (name, pattern, option) {
    var value = query.get(name);
    if (value !== null && pattern.test(value)) args.push(option, value);
  };
  take('level', /^[1-9][0-9]{0,3}$/, '--level');
  take('seed', /^[0-9]{1,19}$/, '--seed');
  take('ads', /^(house|off|test)$/, '--ads');
  take('scene', /^[A-Za-z]{1,32}$/, '--scene');
  if (query.get('events') === '1') args.push('--events', '/dev/stdout');
  if (query.get('bot') === '1') args.push('--bot');  // the bot plays, to watch
  return args;
})();
Module.print = function (text) { console.log(text); };
Module.printErr = function (text) { console.log(text); };

(function () {
  var status = document.getElementById('status');
  Module.setStatus = function (text) {
    if (!status) return;
    // "Downloading data... (1200/7300)": the share that has come.
    var m = /\((\d+(\.\d+)?)\/(\d+)\)/.exec(text || '');
    if (m) {
      status.textContent = 'Loading ' + Math.round((100 * m[1]) / m[3]) + ' %';
    } else if (text) {
      status.textContent = text;
    }
  };
  Module.onRuntimeInitialized = function () {
    if (status) status.remove();
  };
})();

// The game's window is the canvas, in the screen's own pixels (CSS pixels
// times the device pixel ratio), shown at the screen's size; when the screen
// changes (a turned phone, a resized window) the game's window follows.
Module.hatchpopCanvas = {
  pixels: function () {
    var ratio = window.devicePixelRatio || 1;
    var safe = Module.hatchpopCanvas.safeArea();
    return {
      width: Math.max(1, Math.round(safe.width * ratio)),
      height: Math.max(1, Math.round(safe.height * ratio)),
    };
  },
  fit: function () {
    var canvas = Module.canvas;
    var safe = Module.hatchpopCanvas.safeArea();
    canvas.style.left = safe.left + 'px';
    canvas.style.top = safe.top + 'px';
    canvas.style.width = safe.width + 'px';
    canvas.style.height = safe.height + 'px';
  },
  // The part of the screen clear of a notch, rounded corners and the
  // system's bars (env(safe-area-inset-*), read through a probe that CSS
  // pads with them), in CSS pixels: the game keeps its buttons there.
  safeArea: function () {
    var probe = document.getElementById('safe-area');
    var inset = { top: 0, right: 0, bottom: 0, left: 0 };
    if (probe) {
      var style = getComputedStyle(probe);
      for (var side in inset) inset[side] = parseFloat(style['padding-' + side]) || 0;
    }
    return {
      left: inset.left, top: inset.top,
      width: Math.max(1, window.innerWidth - inset.left - inset.right),
      height: Math.max(1, window.innerHeight - inset.top - inset.bottom),
    };
  },
  follow: function () {
    var self = Module.hatchpopCanvas;
    self.fit();
    var shown = self.pixels();
    window.addEventListener('resize', function () {
      self.fit();
      var now = self.pixels();
      if (now.width === shown.width && now.height === shown.height) return;
      shown = now;
      Module._HatchpopPageResized(now.width, now.height);
    });
  },
};

// The folder the game keeps (its store) lives in IndexedDB: read back before
// the game starts, written back whole after each commit, one write at a time.
Module.hatchpopStorage = {
  mounted: false,
  busy: false,
  again: false,
  keep: function () {
    var kept = Module.hatchpopStorage;
    if (!kept.mounted) return;
    if (kept.busy) {
      kept.again = true;
      return;
    }
    kept.busy = true;
    FS.syncfs(false, function (err) {
      kept.busy = false;
      if (err) console.log('Hatchpop: the browser refused to keep the progress: ' + err);
      if (kept.again) {
        kept.again = false;
        kept.keep();
      }
    });
  },
};

Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var kept = Module.hatchpopStorage;
  FS.mkdir('/kept');
  var refused = function (why) {
    console.log('Hatchpop: this browser keeps no storage for the page (' + why +
                '): progress lasts only until the page closes');
  };
  if (typeof indexedDB === 'undefined') {
    refused('no IndexedDB');
    return;
  }
  try {
    FS.mount(IDBFS, {}, '/kept');
  } catch (e) {
    refused(String(e));
    return;
  }
  addRunDependency('kept-folder');
  // Read once this copy of the game is the only one (page.phone.js), so
  // that it reads what the last one wrote.
  var read = function () {
    FS.syncfs(true, function (err) {
      if (err) {
        try { FS.unmount('/kept'); } catch (e) { /* nothing mounted */ }
        refused(String(err));
      } else {
        kept.mounted = true;
      }
      removeRunDependency('kept-folder');
    });
  };
  if (Module.hatchpopOneCopy) Module.hatchpopOneCopy.whenOurs(read); else read();
});

// Sound starts at the first touch: browsers let it only from an event that
// counts as the player's act (a touch's end, a click, a key), not from the
// touch's start alone, which is all SDL waits for.
['touchend', 'pointerup', 'click', 'keydown'].forEach(function (name) {
  window.addEventListener(name, function () {
    var audio = Module.SDL2 && Module.SDL2.audioContext;
    if (audio && audio.state === 'suspended' && !document.hidden) audio.resume();
  }, true);
});

// Sound and music rest while the tab is hidden (no frame runs then, so the
// game cannot tell its mixer in time) and go on where they were.
document.addEventListener('visibilitychange', function () {
  var audio = Module.SDL2 && Module.SDL2.audioContext;
  if (!audio) return;
  if (document.hidden) audio.suspend(); else audio.resume();
});

// The back button is the game's back key: the page keeps a step of history
// of its own and takes it again each time the player goes back.
history.pushState({ hatchpop: true }, '');
window.addEventListener('popstate', function () {
  history.pushState({ hatchpop: true }, '');
  if (Module._HatchpopBrowserBack) Module._HatchpopBrowserBack();
});

// A finger is the game's as a finger only: the mouse events a browser makes
// of a touch (before or after it) never reach the game as a second pointer.
(function () {
  var lastTouch = -1e9;
  var touched = function () { lastTouch = performance.now(); };
  window.addEventListener('pointerdown', function (e) { if (e.pointerType === 'touch') touched(); }, true);
  window.addEventListener('touchstart', touched, true);
  window.addEventListener('touchend', touched, true);
  ['mousedown', 'mouseup', 'mousemove', 'click'].forEach(function (name) {
    window.addEventListener(name, function (e) {
      var fromTouch = (e.sourceCapabilities && e.sourceCapabilities.firesTouchEvents) ||
                      performance.now() - lastTouch < 1000;
      if (fromTouch) {
        e.stopImmediatePropagation();
        e.preventDefault();
      }
    }, true);
  });
})();

// No menu on a long press, no zoom on a double tap or a pinch.
['contextmenu', 'dblclick', 'gesturestart', 'selectstart'].forEach(function (name) {
  document.addEventListener(name, function (e) { e.preventDefault(); }, { passive: false });
});
document.addEventListener('touchmove', function (e) { e.preventDefault(); }, { passive: false });
