// The page as a phone's game, run before the game starts, after
// page.pre.js: one copy of the game at a time (the others say it is open
// elsewhere and offer to move it here), the service worker that keeps the
// build for play offline, and the files the player saves progress to or
// loads it from.
var Module = typeof Module !== 'undefined' ? Module : {};

// --- One copy at a time ---------------------------------------------------
// Two tabs, or the installed game and a tab, share one store. Only the copy
// holding the lock "hatchpop-game" reads and writes it. Another copy waits
// and says so; asked to move here (over a BroadcastChannel), the holder
// keeps its store (its last write in IndexedDB), stops and lets the lock go,
// and the waiting copy reads the store and starts. A copy whose holder
// closes starts by itself.
Module.hatchpopOneCopy = {
  lockName: 'hatchpop-game',
  channel: null,
  release: null,   // lets the lock go; set while this copy holds it
  started: false,
  stopped: false,

  // Runs `start` once this copy holds the lock (at once where the browser
  // has no locks: then nothing stands between two copies).
  whenOurs: function (start) {
    var self = Module.hatchpopOneCopy;
    if (!navigator.locks || typeof BroadcastChannel === 'undefined') {
      console.log('Hatchpop: this browser cannot keep two copies of the game apart');
      start();
      return;
    }
    self.channel = new BroadcastChannel('hatchpop');
    self.channel.onmessage = function (e) { self.heard(e.data || {}); };
    var hold = function () {
      return new Promise(function (resolve) { self.release = resolve; });
    };
    var go = function () {
      self.started = true;
      self.show(null);
      start();
    };
    navigator.locks.request(self.lockName, { ifAvailable: true }, function (lock) {
      if (lock) {
        go();
        return hold();
      }
      // Another copy has it: wait in line for it, and offer to move here.
      var taking = self.remembered(false);
      self.show('elsewhere');
      if (taking) self.askToMove();
      navigator.locks.request(self.lockName, function () {
        go();
        return hold();
      });
      return null;
    });
  },

  // Whether the player asked, before this page loaded again, to take the
  // game here (kept for the tab only); `ask` sets it, otherwise it is read
  // once. A browser that keeps no session storage just asks again.
  remembered: function (ask) {
    try {
      if (ask) {
        sessionStorage.setItem('hatchpop-take', '1');
        return true;
      }
      var asked = sessionStorage.getItem('hatchpop-take') === '1';
      sessionStorage.removeItem('hatchpop-take');
      return asked;
    } catch (e) {
      return false;
    }
  },

  askToMove: function () {
    var self = Module.hatchpopOneCopy;
    document.getElementById('elsewhere-text').textContent =
      'Moving the game here…';
    document.getElementById('elsewhere-here').style.visibility = 'hidden';
    self.channel.postMessage({ type: 'give-way' });
  },

  heard: function (message) {
    var self = Module.hatchpopOneCopy;
    if (message.type === 'give-way' && self.started && !self.stopped) self.stop();
  },

  // Gives the game to the copy that asked: the store's last write kept,
  // the frames and the sound stopped, then the lock let go.
  stop: function () {
    var self = Module.hatchpopOneCopy;
    self.stopped = true;
    if (Module.pauseMainLoop) Module.pauseMainLoop();
    var audio = Module.SDL2 && Module.SDL2.audioContext;
    if (audio) audio.suspend();
    self.show('moved');
    var kept = Module.hatchpopStorage;
    kept.lastKeep(function () {
      if (self.release) self.release();
      self.release = null;
    });
  },

  // null: the game; 'elsewhere': another copy has it; 'moved': this one gave it away.
  show: function (what) {
    var box = document.getElementById('elsewhere');
    if (!box) return;
    var text = document.getElementById('elsewhere-text');
    var here = document.getElementById('elsewhere-here');
    box.className = what ? 'shown' : '';
    box.dataset.state = what || 'playing';
    if (!what) return;
    here.style.visibility = 'visible';
    if (what === 'elsewhere') {
      text.textContent = 'Hatchpop is open in another tab or window.';
      here.onclick = function () { Module.hatchpopOneCopy.askToMove(); };
    } else {
      text.textContent = 'Hatchpop moved to another tab or window. Your progress went with it.';
      // A stopped game does not start again: the page loads anew and takes it.
      here.onclick = function () {
        Module.hatchpopOneCopy.remembered(true);
        location.reload();
      };
    }
  },
};

// The store's last copy to the browser's storage before the game moves:
// waits out a copy under way, makes one more, and keeps nothing after.
Module.hatchpopStorage.lastKeep = function (done) {
  var kept = Module.hatchpopStorage;
  if (!kept.mounted) {
    done();
    return;
  }
  if (kept.busy || kept.again) {
    setTimeout(function () { kept.lastKeep(done); }, 20);
    return;
  }
  kept.busy = true;
  FS.syncfs(false, function (err) {
    kept.busy = false;
    kept.mounted = false;  // nothing more of this copy reaches the store
    if (err) console.log('Hatchpop: the browser refused to keep the progress: ' + err);
    done();
  });
};

// --- Offline --------------------------------------------------------------
// The service worker keeps the whole build; it is asked for once the game
// has its files, so that its own download never slows the first start.
(function () {
  if (!('serviceWorker' in navigator) || location.protocol === 'file:') return;
  var before = Module.onRuntimeInitialized;
  Module.onRuntimeInitialized = function () {
    if (before) before();
    // Asked to move while it was still loading: it stops as soon as it runs.
    if (Module.hatchpopOneCopy.stopped) {
      setTimeout(function () { if (Module.pauseMainLoop) Module.pauseMainLoop(); }, 0);
      return;
    }
    setTimeout(function () {
      navigator.serviceWorker.register('sw.js').catch(function (err) {
        console.log('Hatchpop: the page will not play offline: ' + err);
      });
    }, 1000);
  };
})();

// --- Files the player hands over or takes away -----------------------------
Module.hatchpopFiles = {
  picked: null,  // the path in memory of the file last picked, until the game takes it
  maxBytes: 1 << 20,
  offer: function (name, text, type) {
    try {
      var url = URL.createObjectURL(new Blob([text], { type: type }));
      var link = document.createElement('a');
      link.href = url;
      link.download = name;
      document.body.appendChild(link);
      link.click();
      link.remove();
      setTimeout(function () { URL.revokeObjectURL(url); }, 60000);
      return true;
    } catch (e) {
      console.log('Hatchpop: no download: ' + e);
      return false;
    }
  },
  pick: function (accept) {
    if (navigator.userActivation && !navigator.userActivation.isActive)
      console.log('Hatchpop: the file picker may not open (no touch just before)');
    var input = document.createElement('input');
    input.type = 'file';
    input.accept = accept;
    input.style.display = 'none';
    input.onchange = function () {
      var file = input.files && input.files[0];
      input.remove();
      if (!file) return;
      // One byte past the limit is enough for the game to refuse it.
      file.slice(0, Module.hatchpopFiles.maxBytes + 1).arrayBuffer().then(function (bytes) {
        var where = '/tmp/hatchpop-picked.json';
        FS.writeFile(where, new Uint8Array(bytes));
        Module.hatchpopFiles.picked = where;
      });
    };
    document.body.appendChild(input);
    input.click();
  },
};
