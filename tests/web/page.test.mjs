// The page as a phone plays it: it loads with no console error, the new
// player accepts the policy and plays level 1 by touch to its win, and the
// win is still there after a reload, a closed tab and a restarted browser;
// the browser's back button pauses a level. Run by scripts/web-test.sh
// (node --test), with the page built in build-web/site.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { serve } from '../../web/serve.mjs';
import { GamePage, launch, pictureDifference, tempFolder } from './phone.mjs';

const site = path.resolve('build-web/site');
const shots = path.resolve(process.env.HATCHPOP_WEB_SHOTS || 'build-web/test-shots');
const seed = 7;
let server, base, profile, browser;

// The bot's next aim for the game the page is playing: the desktop runner
// plays the same start (the same seed, the policy taken, Play) with the
// shots the page has fired so far, at the angles the page's touches gave,
// and lets the bot choose the next. The same seed and shots give the same
// board, so the page is aimed by the board's own rules.
function nextAim(fired) {
  const folder = tempFolder('hatchpop-aim-');
  const script = path.join(folder, 'flow.jsonl'), events = path.join(folder, 'events.jsonl');
  const lines = ['{"press":"BtnPolicyAccept"}', '{"press":"BtnPlay"}',
    ...fired.map((a) => JSON.stringify({ shoot: a })), '{"bot":true}'];
  fs.writeFileSync(script, lines.join('\n') + '\n');
  // A game the shots have already won leaves the bot nothing to do (exit 3).
  spawnSync('build/src/hatchpop', ['--headless', '--data', 'assets/mapdata', '--scene', 'HomeScene',
    '--ads', 'off', '--seed', String(seed), '--script', script, '--events', events,
    '--time-limit', '120'], { stdio: 'ignore' });
  const shots = fs.readFileSync(events, 'utf8').split('\n').filter(Boolean).map((l) => JSON.parse(l))
    .filter((e) => e.event === 'shot');
  return shots.length > fired.length ? shots[fired.length].angle : 90;
}


async function playLevelOneByTouch(game) {
  const fired = [];
  for (let attempt = 0; attempt < 40; ++attempt) {
    if (game.events.some((e) => e.event === 'win')) return fired;
    assert.ok(!game.events.some((e) => e.event === 'lose' || (e.event === 'popup' && e.open &&
      e.name === '_10ExtraPopup')), 'level 1 ran out of shots: ' + JSON.stringify(fired));
    const from = game.events.length;
    await game.shoot(nextAim(fired));
    const shot = await game.waitFor((e) => e.event === 'shot' || e.event === 'win', 3, from)
      .catch(() => null);
    if (!shot) continue;  // a lesson took the touch, or the shooter was not ready
    if (shot.event === 'win') return fired;
    fired.push(shot.angle);
    await game.waitFor((e) => e.event === 'settle' || e.event === 'win', 10, from);
    await game.sleep(0.8);
  }
  await game.waitFor((e) => e.event === 'win', 20);
  return fired;
}

// The window's software drawing of a screen at the phone's pixel size.
function windowPicture(name, args) {
  const file = path.join(shots, name + '-window.png');
  execFileSync('build/src/hatchpop', [...args, '--software', '--width', '720', '--height', '1280',
    '--ads', 'off', '--seed', String(seed), '--prefs', path.join(tempFolder('hatchpop-shot-'), 'p.sqlite3'),
    '--screenshot', file], { stdio: 'ignore', env: { ...process.env, SDL_VIDEODRIVER: 'offscreen', SDL_AUDIODRIVER: 'dummy' } });
  return file;
}

describe('the page on a phone', () => {
  before(async () => {
    assert.ok(fs.existsSync(path.join(site, 'index.html')), 'no page in build-web/site');
    fs.mkdirSync(shots, { recursive: true });
    server = await serve(site, 0);
    base = `http://127.0.0.1:${server.address().port}/`;
    profile = tempFolder('hatchpop-browser-');
    browser = await launch(profile);
  });
  after(async () => {
    await browser?.close();
    server?.close();
  });

  it('loads home with no console error, takes the policy, plays level 1 by touch to a win, keeps it', async () => {
    const game = await GamePage.open(browser, `${base}?ads=off&seed=${seed}&events=1`);
    await game.waitFor((e) => e.event === 'popup' && e.name === 'PolicyPopup' && e.open, 60);
    await game.sleep(1.5);
    await game.page.screenshot({ path: path.join(shots, 'home.png') });
    // Sound waits for the first touch, as browsers ask.
    const audioState = () => game.page.evaluate(() => Module.SDL2?.audioContext?.state ?? 'none');
    assert.equal(await audioState(), 'suspended');
    await game.tapCanvas(0, -215);  // Accept
    await game.waitFor((e) => e.event === 'popup' && e.name === 'PolicyPopup' && e.open === false);
    assert.equal(await audioState(), 'running');
    await game.sleep(0.5);
    await game.tapCanvas(0, -90);   // Play: a new player goes straight into level 1
    await game.waitFor((e) => e.event === 'scene' && e.name === 'GameScene');
    await game.waitFor((e) => e.event === 'start' && e.level === 1);
    await game.sleep(2.5);
    await game.page.screenshot({ path: path.join(shots, 'level1.png') });
    await playLevelOneByTouch(game);
    const win = await game.waitFor((e) => e.event === 'win', 30);
    assert.ok(win.stars >= 1);
    await game.sleep(2);  // the store's copy in IndexedDB follows the commit
    const store = await game.store();
    assert.equal(store.Policy, 1);
    const stars = Object.entries(store).filter(([k]) => /1/.test(k) && /star/i.test(k));
    assert.ok(stars.length > 0, 'no stars of level 1 in the store: ' + JSON.stringify(store));
    assert.deepEqual(game.errors, []);

    // A reload, a closed tab and a restarted browser find the same store.
    await game.reload();
    await game.waitFor((e) => e.event === 'scene' && e.name === 'HomeScene', 60);
    assert.deepEqual(await game.store(), store);
    await game.page.close();
    const again = await GamePage.open(browser, `${base}?ads=off&events=1`);
    await again.waitFor((e) => e.event === 'scene' && e.name === 'HomeScene', 60);
    assert.deepEqual(await again.store(), store);
    await browser.close();
    browser = await launch(profile);
    const restarted = await GamePage.open(browser, `${base}?ads=off&events=1`);
    await restarted.waitFor((e) => e.event === 'scene' && e.name === 'HomeScene', 60);
    assert.deepEqual(await restarted.store(), store);
    assert.ok(!restarted.events.some((e) => e.event === 'popup' && e.name === 'PolicyPopup' && e.open),
      'the policy was asked again');
    await restarted.page.close();
  });

  it('draws home and a level as the window draws them', async () => {
    const pairs = [
      ['home', '?ads=off&events=1', (e) => e.event === 'popup' && e.name === 'PolicyPopup' && e.open,
        1.6, ['--scene', 'HomeScene', '--quit-after', '2']],
      ['level20', `?ads=off&level=20&seed=${seed}&events=1`, (e) => e.event === 'start',
        3.0, ['--level', '20', '--quit-after', '3']],
    ];
    // A store of its own: a new player, as the window's fresh store is.
    const fresh = await browser.createBrowserContext();
    for (const [name, query, ready, after, args] of pairs) {
      const game = await GamePage.open(fresh, base + query);
      await game.waitFor(ready, 60);
      await game.sleep(after);
      const shot = path.join(shots, name + '-page.png');
      await game.page.screenshot({ path: shot });
      await game.page.close();
      const diff = await pictureDifference(browser, shot, windowPicture(name, args));
      console.log(`${name}: page against window, mean ${diff.mean?.toFixed(2)}, ` +
                  `${(100 * diff.off).toFixed(2)} % of pixels off by more than 32`);
      assert.ok(diff.size, name + ': the pictures differ in size');
      // The same pictures, fonts and drawing; what moves (a dragon's sway,
      // a nodding arrow) is caught at slightly different moments.
      assert.ok(diff.mean < 6 && diff.off < 0.05, name + ': ' + JSON.stringify(diff));
    }
    await fresh.close();
  });

  it('rests its sound while the tab is hidden, and pauses a level on the browser\'s back button', async () => {
    const game = await GamePage.open(browser, `${base}?ads=off&level=20&events=1`);
    await game.waitFor((e) => e.event === 'start' && e.level === 20, 60);
    await game.sleep(3.5);  // past Ready...Go, when a level can be paused
    const state = () => game.page.evaluate(() => [document.hidden, Module.SDL2?.audioContext?.state]);
    await game.tapCanvas(0, 330);  // the HUD's strip: a touch that starts the sound, nothing else
    for (let i = 0; i < 50 && (await state())[1] !== 'running'; ++i) await game.sleep(0.1);
    assert.deepEqual(await state(), [false, 'running']);
    const other = await browser.newPage();
    await other.bringToFront();
    await game.sleep(0.5);
    assert.deepEqual(await state(), [true, 'suspended']);
    await game.page.bringToFront();
    await other.close();
    await game.sleep(0.5);
    assert.deepEqual(await state(), [false, 'running']);
    const from = game.events.length;
    await game.page.goBack();
    const paused = await game.waitFor((e) => e.event === 'popup' && e.open && /pause/i.test(e.name), 10, from);
    assert.ok(paused);
    assert.equal(game.page.url(), `${base}?ads=off&level=20&events=1`, 'the back button left the page');
    assert.deepEqual(game.errors, []);
    await game.page.close();
  });
});
