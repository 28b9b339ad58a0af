// A phone for the page's tests: Debian's chromium, headless, driven by
// puppeteer-core (no browser download), emulating a 360x640 screen at 2x
// with touch. The game's event lines come on the console (?events=1); the
// test touches the canvas at the game's own layout points.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { createRequire } from 'node:module';

const require = createRequire(import.meta.url);
const npmFolder = process.env.HATCHPOP_WEB_NPM || path.resolve('build-web/npm/node_modules');
const puppeteer = require(path.join(npmFolder, 'puppeteer-core'));

export const phone = { width: 360, height: 640, deviceScaleFactor: 2, isMobile: true, hasTouch: true };

function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim();
    } catch { /* not this one */ }
  }
  throw new Error('no chromium on PATH (set CHROMIUM)');
}

export async function launch(userDataDir) {
  const args = ['--disable-gpu', '--enable-unsafe-swiftshader', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync'];
  // Chromium will not start as root with its sandbox; a player's is not root.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  return puppeteer.launch({ executablePath: chromiumPath(), headless: true, args, userDataDir });
}

export function tempFolder(prefix) {
  return fs.mkdtempSync(path.join(os.tmpdir(), prefix));
}

// How far apart two PNG pictures of one size are, measured in the browser:
// the mean difference of a channel (0 to 255) and the share of pixels that
// differ by more than 32 in some channel.
export async function pictureDifference(browser, fileA, fileB) {
  const page = await browser.newPage();
  const url = (f) => 'data:image/png;base64,' + fs.readFileSync(f).toString('base64');
  const result = await page.evaluate(async (a, b) => {
    const load = (src) => new Promise((resolve, reject) => {
      const img = new Image();
      img.onload = () => resolve(img);
      img.onerror = reject;
      img.src = src;
    });
    const [ia, ib] = await Promise.all([load(a), load(b)]);
    if (ia.width !== ib.width || ia.height !== ib.height) return { size: false };
    const pixels = (img) => {
      const c = new OffscreenCanvas(img.width, img.height);
      const ctx = c.getContext('2d');
      ctx.drawImage(img, 0, 0);
      return ctx.getImageData(0, 0, img.width, img.height).data;
    };
    const pa = pixels(ia), pb = pixels(ib);
    let sum = 0, off = 0;
    for (let i = 0; i < pa.length; i += 4) {
      let worst = 0;
      for (let k = 0; k < 3; ++k) {
        const d = Math.abs(pa[i + k] - pb[i + k]);
        sum += d;
        worst = Math.max(worst, d);
      }
      if (worst > 32) ++off;
    }
    return { size: true, mean: sum / (3 * (pa.length / 4)), off: off / (pa.length / 4) };
  }, url(fileA), url(fileB));
  await page.close();
  return result;
}

// A page of the game with its console read: events, errors and other lines.
export class GamePage {
  constructor(page) {
    this.page = page;
    this.events = [];
    this.errors = [];
    this.lines = [];
    page.on('console', (msg) => {
      const text = msg.text();
      if (text.startsWith('{"event":')) {
        try { this.events.push(JSON.parse(text)); } catch { this.lines.push(text); }
      } else {
        this.lines.push(text);
        if (msg.type() === 'error') this.errors.push(text);
      }
    });
    page.on('pageerror', (err) => this.errors.push(String(err)));
    page.on('requestfailed', (req) => this.errors.push('request failed: ' + req.url()));
    page.on('response', (res) => {
      if (res.status() >= 400) this.errors.push(`${res.status()} for ${res.url()}`);
    });
  }

  static async open(browser, url) {
    const page = await browser.newPage();
    await page.emulate({ viewport: phone, userAgent: 'Mozilla/5.0 (Linux; Android 14; Phone) Mobile' });
    const game = new GamePage(page);
    await page.goto(url, { waitUntil: 'load' });
    return game;
  }

  // What the page's store holds: its file read from the page, opened by the
  // desktop's SQLite (python's); {} before there is one.
  async store() {
    const bytes = await this.page.evaluate(() => {
      try { return Array.from(Module.FS.readFile('/kept/hatchpop/prefs.sqlite3')); } catch { return null; }
    });
    if (!bytes) return {};
    const file = path.join(tempFolder('hatchpop-store-'), 'prefs.sqlite3');
    fs.writeFileSync(file, Buffer.from(bytes));
    return JSON.parse(execFileSync('python3', ['-c',
      'import sqlite3,sys,json;print(json.dumps(dict(sqlite3.connect(sys.argv[1]).execute("select key,value from prefs"))))',
      file]).toString());
  }

  // The page loaded again: what its console says starts anew.
  async reload() {
    this.events = [];
    await this.page.reload({ waitUntil: 'load' });
  }

  // The first event from `from` on that `match` accepts, within `seconds`.
  async waitFor(match, seconds = 20, from = 0) {
    const until = Date.now() + seconds * 1000;
    for (;;) {
      const found = this.events.slice(from).find(match);
      if (found) return found;
      if (this.errors.length) throw new Error('page error: ' + this.errors.join(' | '));
      if (Date.now() > until) throw new Error('timed out waiting for an event; last: ' +
        JSON.stringify(this.events.slice(-3)));
      await new Promise((r) => setTimeout(r, 50));
    }
  }

  sleep(seconds) { return new Promise((r) => setTimeout(r, seconds * 1000)); }

  // The play area in CSS pixels: portrait 9:16, pillar-boxed in a wide screen.
  playArea() {
    const { width: w, height: h } = this.page.viewport();
    const aspect = 9 / 16;
    if (w / h <= aspect) return { x: 0, y: 0, w, h };
    return { x: (w - h * aspect) / 2, y: 0, w: h * aspect, h };
  }
  // A point of the 480x800 canvas (origin at the centre, y up) on screen.
  canvasPoint(cx, cy) {
    const a = this.playArea(), s = a.h / 800;
    return { x: a.x + a.w / 2 + cx * s, y: a.y + a.h / 2 - cy * s };
  }
  // A world point (the camera at rest, 10 units from top to bottom) on screen.
  worldPoint(wx, wy) {
    const a = this.playArea(), s = a.h / 10;
    return { x: a.x + a.w / 2 + wx * s, y: a.y + a.h / 2 - wy * s };
  }

  async tap(point) {
    await this.page.touchscreen.touchStart(point.x, point.y);
    await this.sleep(0.08);
    await this.page.touchscreen.touchEnd();
  }
  async tapCanvas(cx, cy) { await this.tap(this.canvasPoint(cx, cy)); }

  // Aims from the loaded bubble at `degrees` (90 straight up) and lets go:
  // a press in the aiming area, a drag, a release far along the line.
  async shoot(degrees) {
    const a = this.playArea();
    const halfWidth = (a.w / a.h) * 5 - 0.1;
    const from = { x: 0, y: -3.3 };
    const rad = (degrees * Math.PI) / 180, dx = Math.cos(rad), dy = Math.sin(rad);
    let near = -1, far = -1;
    for (let d = 0.1; d < 12; d += 0.05) {
      const x = from.x + dx * d, y = from.y + dy * d;
      const inside = y > -2.85 && y < 3.0 && Math.abs(x) < halfWidth;
      if (inside && near < 0) near = d;
      if (inside) far = d;
      else if (near >= 0) break;
    }
    if (near < 0) throw new Error('no aim at ' + degrees);
    const at = (f) => this.worldPoint(from.x + dx * (near + (far - near) * f), from.y + dy * (near + (far - near) * f));
    const press = at(0.3), release = at(0.95);
    await this.page.touchscreen.touchStart(press.x, press.y);
    for (let i = 1; i <= 6; ++i) {
      await this.sleep(0.03);
      await this.page.touchscreen.touchMove(press.x + ((release.x - press.x) * i) / 6,
                                            press.y + ((release.y - press.y) * i) / 6);
    }
    await this.sleep(0.05);
    await this.page.touchscreen.touchEnd();
  }
}
