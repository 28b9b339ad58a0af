// The page as a phone's app: it installs (manifest and icons), plays with
// the server gone once it has been visited, keeps one copy of the game at
// a time without losing either copy's progress, fits every phone's screen
// (and follows it when it turns), and moves the progress in and out as a
// file. Run by scripts/web-test.sh (node --test), with the page built in
// build-web/site and the desktop game in build/.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { serve } from '../../web/serve.mjs';
import { GamePage, launch, tempFolder } from './phone.mjs';

const site = path.resolve('build-web/site');
const shots = path.resolve(process.env.HATCHPOP_WEB_SHOTS || 'build-web/test-shots');
let server, port = 0, base, browser;

// The same address each time: the service worker belongs to it.
async function start() {
  server = await serve(site, port);
  port = server.address().port;
  base = `http://127.0.0.1:${port}/`;
}
function stop() {
  server.closeAllConnections();
  return new Promise((resolve) => server.close(resolve));
}

const isHome = (e) => e.event === 'scene' && e.name === 'HomeScene';
const policyShown = (e) => e.event === 'popup' && e.name === 'PolicyPopup' && e.open;


// A new player's home with the policy accepted (written to the store).
async function acceptPolicy(game) {
  await game.waitFor(policyShown, 60);
  await game.sleep(1);
  await game.tapCanvas(0, -215);
  await game.waitFor((e) => e.event === 'pref' && e.key === 'Policy');
}

async function overlayState(game) {
  return game.page.evaluate(() => document.getElementById('elsewhere').dataset.state || 'none');
}
async function until(check, seconds, what) {
  const end = Date.now() + seconds * 1000;
  while (!(await check())) {
    if (Date.now() > end) throw new Error('timed out: ' + what);
    await new Promise((r) => setTimeout(r, 100));
  }
}

// Opens home's option menu and its progress popup.
async function openProgressPopup(game) {
  await game.tapCanvas(-170, -320);  // the option button
  await game.sleep(0.8);
  const from = game.events.length;
  await game.tapCanvas(-170, -216);  // the progress button, risen out of it
  await game.waitFor((e) => e.event === 'popup' && e.name === 'ProgressPopup' && e.open, 10, from);
  await game.sleep(2);  // the panel slides in
}

// A progress file the desktop game wrote (the window's own popup, saved
// beside its store), with the coins set as given.
function desktopProgress(coins) {
  const folder = tempFolder('hatchpop-desktop-');
  const store = path.join(folder, 'prefs.sqlite3');
  execFileSync('python3', ['-c', 'import sqlite3,sys;c=sqlite3.connect(sys.argv[1]);' +
    'c.execute("create table prefs(key text primary key not null, value integer not null) strict, without rowid");' +
    'c.executemany("insert into prefs values(?,?)",[("coin",int(sys.argv[2])),("Policy",1),("LevelUnlocked-2",1)]);c.commit()',
    store, String(coins)]);
  const script = path.join(folder, 'save.jsonl');
  fs.writeFileSync(script, '{"press":"BtnSettings"}\n{"press":"BtnProgress"}\n{"press":"BtnProgressSave"}\n');
  execFileSync('build/src/hatchpop', ['--headless', '--data', 'assets/mapdata', '--scene', 'HomeScene',
    '--ads', 'off', '--prefs', store, '--script', script], { stdio: 'ignore' });
  const file = path.join(folder, 'hatchpop-progress.json');
  assert.ok(fs.existsSync(file), 'the desktop game saved no progress file');
  return file;
}

describe('the page as a phone app', () => {
  before(async () => {
    assert.ok(fs.existsSync(path.join(site, 'sw.js')), 'no sealed page in build-web/site');
    fs.mkdirSync(shots, { recursive: true });
    await start();
    browser = await launch(tempFolder('hatchpop-app-'));
  });
  after(async () => {
    await browser?.close();
    if (server.listening) await stop();
  });

  it('installs: a manifest for a portrait full-screen app with its icons', async () => {
    const manifest = await (await fetch(base + 'manifest.webmanifest')).json();
    assert.equal(manifest.name, 'Hatchpop');
    assert.equal(manifest.orientation, 'portrait');
    assert.ok(['fullscreen', 'standalone'].includes(manifest.display));
    for (const [size, purpose] of [[192, 'any'], [512, 'any'], [512, 'maskable']]) {
      const icon = manifest.icons.find((i) => i.sizes === `${size}x${size}` && i.purpose === purpose);
      assert.ok(icon, `no ${purpose} icon of ${size}`);
      const png = Buffer.from(await (await fetch(base + icon.src)).arrayBuffer());
      assert.equal(png.toString('latin1', 1, 4), 'PNG');
      assert.deepEqual([png.readUInt32BE(16), png.readUInt32BE(20)], [size, size]);
    }
  });

  it('plays offline after a first visit, from the build it cached whole', async () => {
    const game = await GamePage.open(browser, `${base}?ads=off&events=1`);
    await game.waitFor(policyShown, 60);
    const cached = await game.page.evaluate(async () => {
      await navigator.serviceWorker.ready;
      const names = await caches.keys();
      const cache = await caches.open(names.find((n) => n.startsWith('hatchpop-')));
      return { names, files: (await cache.keys()).map((r) => new URL(r.url).pathname) };
    });
    assert.equal(cached.names.length, 1);
    for (const file of ['/', '/index.html', '/hatchpop.js', '/hatchpop.wasm', '/hatchpop.data'])
      assert.ok(cached.files.includes(file), `${file} not cached: ${cached.files}`);
    await stop();
    const from = game.events.length;
    await game.page.goto(`${base}?ads=off&level=20&events=1`, { waitUntil: 'load' });
    await game.waitFor((e) => e.event === 'start' && e.level === 20, 60, from);
    assert.deepEqual(game.errors, []);
    await game.page.close();
    await start();
  });

  it('replaces a build whole: a mixed server changes nothing, a new build waits for the old pages to close', async () => {
    // Three servers in turn on one address of their own: build A, a server
    // half-way through an update (B's worker, A's files), and build B.
    const folder = tempFolder('hatchpop-builds-');
    const copy = (name, change) => {
      const dir = path.join(folder, name);
      fs.cpSync(site, dir, { recursive: true });
      if (change) {
        const index = path.join(dir, 'index.html');
        fs.writeFileSync(index, fs.readFileSync(index, 'utf8').replace('</body>', '<!-- build B --></body>'));
        execFileSync('node', ['web/seal-site.mjs', dir, 'web/sw.js'], { stdio: 'ignore' });
      }
      return dir;
    };
    const a = copy('a', false), b = copy('b', true), mixed = copy('mixed', false);
    fs.copyFileSync(path.join(b, 'sw.js'), path.join(mixed, 'sw.js'));
    const cacheOf = (dir) => /const CACHE = '([^']+)'/.exec(fs.readFileSync(path.join(dir, 'sw.js'), 'utf8'))[1];
    let own = await serve(a, 0);
    const ownPort = own.address().port, url = `http://127.0.0.1:${ownPort}/?ads=off&events=1`;
    const swap = async (dir) => {
      own.closeAllConnections();
      await new Promise((r) => own.close(r));
      own = await serve(dir, ownPort);
    };
    const state = (p) => p.evaluate(async () => {
      const reg = await navigator.serviceWorker.getRegistration();
      return { caches: (await caches.keys()).sort(), waiting: !!reg?.waiting, installing: !!reg?.installing,
        b: document.documentElement.outerHTML.includes('build B') };
    });
    const settle = async (p) => {
      await p.evaluate(async () => {
        const reg = await navigator.serviceWorker.getRegistration();
        await reg.update().catch(() => {});
      });
      await until(async () => !(await state(p)).installing, 30, 'an install that never ends');
    };
    try {
      const first = await GamePage.open(browser, url);
      await first.page.evaluate(() => navigator.serviceWorker.ready);
      // A first visit is the network's; from the next one on, A's worker serves the page.
      await first.page.reload({ waitUntil: 'load' });
      assert.ok(await first.page.evaluate(() => !!navigator.serviceWorker.controller));
      assert.deepEqual((await state(first.page)).caches, [cacheOf(a)]);

      await swap(mixed);  // a file of A where B's worker wants B's: its install fails
      await settle(first.page);
      assert.deepEqual(await state(first.page), { caches: [cacheOf(a)], waiting: false, installing: false, b: false });

      await swap(b);  // build B installs whole and waits; the open page stays on A
      await settle(first.page);
      assert.deepEqual(await state(first.page), { caches: [cacheOf(a), cacheOf(b)].sort(), waiting: true,
        installing: false, b: false });
      await first.page.reload({ waitUntil: 'load' });
      assert.equal((await state(first.page)).b, false, 'a reload of the only page mixed in the new build');

      await first.page.close();  // no page of A is left: B takes over, A's cache goes
      await new Promise((r) => setTimeout(r, 1000));
      const next = await GamePage.open(browser, url);
      await until(async () => (await state(next.page)).caches.length === 1, 20, "A's cache stays");
      assert.deepEqual(await state(next.page), { caches: [cacheOf(b)], waiting: false, installing: false, b: true });
      await next.page.close();
    } finally {
      own.closeAllConnections();
      own.close();
    }
  });

  it('keeps one copy at a time: a second copy moves the game to itself with its progress', async () => {
    const first = await GamePage.open(browser, `${base}?ads=off&events=1`);
    await acceptPolicy(first);
    await first.sleep(1);
    const second = await GamePage.open(browser, `${base}?ads=off&events=1`);
    await until(async () => (await overlayState(second)) === 'elsewhere', 20, 'the second copy says nothing');
    assert.equal(await overlayState(first), 'playing');
    assert.ok(!second.events.some(isHome), 'the second copy started beside the first');

    await second.page.click('#elsewhere-here');
    await until(async () => (await overlayState(first)) === 'moved', 20, 'the first copy did not give way');
    await second.waitFor(isHome, 60);
    assert.equal(await overlayState(second), 'playing');
    await second.sleep(1);
    assert.ok(!second.events.some(policyShown), 'what the first copy wrote was not read');
    assert.equal((await second.store()).Policy, 1);
    assert.deepEqual(first.errors, []);

    // The first copy's "Play here" takes the game back, in one tap.
    const from = first.events.length;
    await first.page.bringToFront();  // the tab the player looks at
    // (Pressed from the page itself: a puppeteer click that reloads its page
    // loses its page's connection.)
    await first.page.evaluate(() => setTimeout(() => document.getElementById('elsewhere-here').click(), 100));
    await until(async () => (await overlayState(second)) === 'moved', 30, 'the game did not move back');
    await first.waitFor(isHome, 60, from);
    assert.equal(await overlayState(first), 'playing');
    assert.deepEqual(second.errors, []);
    await first.page.close();
    await second.page.close();
  });

  it('moves the progress out as a download and in from a file, refusing a damaged one', async () => {
    const game = await GamePage.open(browser, `${base}?ads=off&events=1`);
    await game.waitFor(isHome, 60);
    await game.sleep(1.5);
    const downloads = tempFolder('hatchpop-downloads-');
    // The download as the page makes it: the link it clicks, read back.
    // (Headless chromium keeps no downloaded file of a phone's page.)
    await game.page.evaluate(() => {
      window.offered = [];
      const click = HTMLAnchorElement.prototype.click;
      HTMLAnchorElement.prototype.click = function () {
        if (this.download) fetch(this.href).then((r) => r.text()).then((text) => window.offered.push({ name: this.download, text }));
        return click.call(this);
      };
    });
    await openProgressPopup(game);
    await game.tapCanvas(-100, -125);  // Save
    await until(() => game.page.evaluate(() => window.offered.length > 0), 10,
      'no download: ' + game.lines.slice(-5).join(' | '));
    const [offered] = await game.page.evaluate(() => window.offered);
    assert.equal(offered.name, 'hatchpop-progress.json');
    const saved = path.join(downloads, offered.name);
    fs.writeFileSync(saved, offered.text);
    const exported = JSON.parse(fs.readFileSync(saved, 'utf8'));
    assert.equal(exported.format, 'hatchpop-progress');
    assert.deepEqual(exported.keys, await game.store());

    // A file the desktop game saved, and a copy of it with coins added by hand.
    const good = desktopProgress(1234);
    const damaged = path.join(downloads, 'damaged.json');
    fs.writeFileSync(damaged, fs.readFileSync(good, 'utf8').replace('1234', '9999'));
    // Load asks the page for its file picker; the test opens that picker
    // itself a moment later (headless chromium shows no picker within about
    // a second of a synthetic touch) and picks the file.
    await game.page.evaluate(() => {
      const files = Module.hatchpopFiles, pick = files.pick;
      window.asked = [];
      files.pick = (accept) => window.asked.push(accept);
      window.openPicker = () => pick.call(files, window.asked.at(-1));
    });
    const load = async (file) => {
      await game.sleep(1);
      const asked = await game.page.evaluate(() => window.asked.length);
      await game.tapCanvas(100, -125);  // Load
      await until(() => game.page.evaluate((n) => window.asked.length > n, asked), 10, 'Load asked for no file');
      await game.sleep(1.5);
      const [chooser] = await Promise.all([game.page.waitForFileChooser({ timeout: 10000 }),
        game.page.evaluate(() => window.openPicker())]);
      await chooser.accept([file]);
    };
    const before = await game.store();
    await load(damaged);
    await until(async () => game.lines.some((l) => /Progress: .*damaged/.test(l)), 10, 'no refusal said');
    assert.deepEqual(await game.store(), before);
    const from = game.events.length;
    await load(good);
    await game.waitFor(isHome, 20, from);  // home built again on the new progress
    await game.sleep(1);
    const store = await game.store();
    assert.equal(store.coin, 1234);
    assert.equal(store['LevelUnlocked-2'], 1);
    assert.deepEqual(game.errors, []);
    await game.page.close();
  });

  it('fits every phone: level 20 in portrait from 9:16 to 9:21, turned to landscape, and clear of a notch', async () => {
    for (const [width, height] of [[360, 640], [390, 844], [412, 915], [768, 1024]]) {
      const game = await GamePage.open(browser, `${base}?ads=off&level=20&events=1`);
      await game.page.setViewport({ width, height, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
      await game.waitFor((e) => e.event === 'start' && e.level === 20, 60);
      await game.sleep(3);  // the camera's pan over the board
      const canvas = await game.page.evaluate(() => {
        const c = Module.canvas, r = c.getBoundingClientRect();
        return { w: c.width, h: c.height, cssW: r.width, cssH: r.height };
      });
      assert.deepEqual(canvas, { w: width * 2, h: height * 2, cssW: width, cssH: height }, `${width}x${height}`);
      await game.page.screenshot({ path: path.join(shots, `phone-${width}x${height}.png`) });
      if (width === 390) {
        // Turned: the canvas follows at once, the game pillar-boxed in it.
        await game.page.setViewport({ width: height, height: width, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
        await until(() => game.page.evaluate((w) => Module.canvas.width === w, height * 2), 10, 'no relayout');
        await game.sleep(1);
        await game.page.screenshot({ path: path.join(shots, `phone-${height}x${width}.png`) });
        // A notched screen: the canvas keeps inside the safe area.
        await game.page.setViewport({ width, height, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
        await game.page.addStyleTag({ content: '#safe-area { padding: 47px 0 34px 0 !important; }' });
        await game.page.evaluate(() => window.dispatchEvent(new Event('resize')));
        await until(() => game.page.evaluate((h) => Module.canvas.height === h, (height - 81) * 2), 10, 'no safe area');
        const top = await game.page.evaluate(() => Module.canvas.getBoundingClientRect().top);
        assert.equal(top, 47);
        await game.sleep(1);
        await game.page.screenshot({ path: path.join(shots, `phone-${width}x${height}-notch.png`) });
      }
      assert.deepEqual(game.errors, []);
      await game.page.close();
    }
  });
});
