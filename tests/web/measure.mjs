// The page's figures, measured in headless chromium as a phone (360x640 at
// 2x, touch), at normal speed and at 4x CPU slowdown: time from navigation
// to home's first drawn frame, frames while the bot plays level 20, the tab
// idle in a level, its memory, and what the first play downloads (gzipped).
// node tests/web/measure.mjs [--runs N]; printed as lines "figure: value".
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { serve } from '../../web/serve.mjs';
import { launch, phone, tempFolder } from './phone.mjs';

const site = path.resolve('build-web/site');
const runs = Number(process.argv[process.argv.indexOf('--runs') + 1] || 1) || 1;

// Every canvas frame the game draws, and how long each animation frame's
// work took, recorded in the page from its first script on.
const recorder = () => {
  window.__frames = [];
  window.__work = [];
  window.__shown = 0;  // animation frames that drew something
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (...args) {
    window.__frames.push(performance.now());
    return put.apply(this, args);
  };
  const raf = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => raf((t) => {
    const began = performance.now();
    const puts = window.__frames.length;
    callback(t);
    window.__work.push(performance.now() - began);
    window.__workAt.push(began);
    if (window.__frames.length > puts) ++window.__shown;
  });
  // When each shot was taken and how many bubbles it popped and dropped:
  // the frames of the largest cascade are measured apart.
  window.__workAt = [];
  window.__shots = [];
  const log = console.log.bind(console);
  console.log = (text, ...rest) => {
    if (typeof text === 'string' && text.startsWith('{"event":"')) {
      if (text.startsWith('{"event":"shot"')) window.__shots.push({ at: performance.now(), fell: 0 });
      else if (/^\{"event":"(kill|drop)"/.test(text) && window.__shots.length) ++window.__shots.at(-1).fell;
    }
    return log(text, ...rest);
  };
};

function cpuSeconds(pid) {
  const fields = fs.readFileSync(`/proc/${pid}/stat`, 'utf8').split(') ')[1].split(' ');
  return (Number(fields[11]) + Number(fields[12])) / 100;  // utime + stime, in ticks of 1/100 s
}
function rendererPids(browserPid) {
  const out = execFileSync('ps', ['-eo', 'pid,ppid,args']).toString().split('\n');
  const kids = new Map();
  for (const line of out) {
    const m = /^\s*(\d+)\s+(\d+)\s+(.*)$/.exec(line);
    if (m) kids.set(Number(m[1]), { ppid: Number(m[2]), args: m[3] });
  }
  const under = (pid) => { for (let p = pid; p; p = kids.get(p)?.ppid) if (p === browserPid) return true; return false; };
  return [...kids].filter(([pid, k]) => under(pid) && /--type=(renderer|gpu-process)/.test(k.args)).map(([pid]) => pid);
}
// Resident memory of each process, in MB.
function rssMb(pid, field = 'VmRSS') {
  const m = new RegExp(field + ':\\s+(\\d+)').exec(fs.readFileSync(`/proc/${pid}/status`, 'utf8'));
  return m ? Number(m[1]) / 1024 : 0;
}
function percentile(values, p) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted.length ? sorted[Math.min(sorted.length - 1, Math.floor((p / 100) * sorted.length))] : NaN;
}

async function openPage(browser, url, slowdown) {
  const page = await browser.newPage();
  await page.emulate({ viewport: phone, userAgent: 'Mozilla/5.0 (Linux; Android 14; Phone) Mobile' });
  const cdp = await page.createCDPSession();
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: slowdown });
  await page.evaluateOnNewDocument(recorder);
  const events = [];
  page.on('console', (msg) => {
    const t = msg.text();
    if (t.startsWith('{"event":')) events.push(JSON.parse(t));
  });
  await page.goto(url, { waitUntil: 'load' });
  return { page, events };
}
async function until(events, match, seconds) {
  const end = Date.now() + seconds * 1000;
  while (!events.some(match)) {
    if (Date.now() > end) throw new Error('timed out');
    await new Promise((r) => setTimeout(r, 20));
  }
}

async function homeFrame(browser, base, slowdown) {
  const { page, events } = await openPage(browser, `${base}?ads=off&events=1`, slowdown);
  await until(events, (e) => e.event === 'scene' && e.name === 'HomeScene', 90);
  // The first frame drawn once home is up.
  const seen = await page.evaluate(() => performance.now());
  await page.waitForFunction((t) => window.__frames.some((f) => f >= t), { timeout: 30000 }, seen - 50);
  const ms = await page.evaluate((t) => window.__frames.find((f) => f >= t), seen - 50);
  await page.close();
  return ms;
}

async function botLevel(browser, base, slowdown, level = 20) {
  const { page, events } = await openPage(browser, `${base}?ads=off&level=${level}&bot=1&seed=7&events=1`, slowdown);
  await until(events, (e) => e.event === 'start', 90);
  await page.evaluate(() => { window.__work = []; window.__shown = 0; window.__from = performance.now(); });
  await until(events, (e) => e.event === 'win' || e.event === 'lose' || e.event === 'end', 600)
    .catch(() => {});
  const r = await page.evaluate(() => ({ work: window.__work, frames: window.__shown,
    seconds: (performance.now() - window.__from) / 1000, workAt: window.__workAt, shots: window.__shots }));
  const pops = events.filter((e) => e.event === 'kill' || e.event === 'drop').length;
  await page.close();
  // The largest cascade: the frames from its shot to the next one (or 4 s).
  const cascade = r.shots.reduce((best, s, i) => (s.fell > (best?.fell ?? -1) ? { ...s, i } : best), null);
  let cascadeWork = [];
  if (cascade) {
    const end = r.shots[cascade.i + 1]?.at ?? cascade.at + 4000;
    const from = r.workAt.length - r.work.length;  // the work since the start was cleared
    cascadeWork = r.work.filter((_, k) => r.workAt[from + k] >= cascade.at && r.workAt[from + k] < end);
  }
  return { p99: percentile(r.work, 99), longest: Math.max(...r.work), fps: r.frames / r.seconds, pops,
    cascade: cascade?.fell ?? 0, cascadeP99: percentile(cascadeWork, 99), cascadeFrames: cascadeWork.length };
}

// Home is the screen where nothing moves; a level has its idle animations.
async function idleLevel(browser, base, slowdown, where = 'level=20&') {
  const { page, events } = await openPage(browser, `${base}?ads=off&${where}events=1`, slowdown);
  await until(events, where ? (e) => e.event === 'start' : (e) => e.event === 'scene' && e.name === 'HomeScene', 90);
  await new Promise((r) => setTimeout(r, 6000));  // the opening pan and Ready...Go are over
  const pids = rendererPids(browser.process().pid);
  const before = pids.reduce((s, p) => s + cpuSeconds(p), 0);
  const seconds = 10;
  await new Promise((r) => setTimeout(r, seconds * 1000));
  const after = pids.reduce((s, p) => s + cpuSeconds(p), 0);
  // The game's tab is the largest renderer; the GPU process composites.
  const memory = Math.max(...pids.map((p) => rssMb(p)));
  // What the tab holds of its own (a plain page's renderer is some 130 MB
  // of chromium's shared code and fonts resident already).
  const own = Math.max(...pids.map((p) => rssMb(p, 'RssAnon')));
  const heap = await page.evaluate(() => Module.HEAP8.length / 1048576);
  await page.close();
  return { cpu: (100 * (after - before)) / seconds, memory, own, heap };
}

function download() {
  let raw = 0, gz = 0;
  for (const name of ['index.html', 'hatchpop.js', 'hatchpop.wasm', 'hatchpop.data']) {
    const bytes = fs.readFileSync(path.join(site, name));
    raw += bytes.length;
    gz += zlib.gzipSync(bytes, { level: 9 }).length;
  }
  return { raw: raw / 1048576, gz: gz / 1048576 };
}

const server = await serve(site, 0);
const base = `http://127.0.0.1:${server.address().port}/`;
const size = download();
console.log(`first download: ${size.raw.toFixed(2)} MB, ${size.gz.toFixed(2)} MB gzipped`);
for (const slowdown of [1, 4]) {
  for (let run = 0; run < runs; ++run) {
    const browser = await launch(tempFolder('hatchpop-measure-'));
    try {
      const home = await homeFrame(browser, base, slowdown);
      console.log(`home's first frame (${slowdown}x): ${(home / 1000).toFixed(2)} s after navigation`);
      const bot = await botLevel(browser, base, slowdown);
      console.log(`bot on level 20 (${slowdown}x): ${bot.fps.toFixed(1)} frames/s drawn, frame work p99 ` +
        `${bot.p99.toFixed(1)} ms, longest ${bot.longest.toFixed(1)} ms, ${bot.pops} pops and falls`);
      // The bot's level 24 (seed 7) brings down over 40 bubbles with one shot.
      const big = await botLevel(browser, base, slowdown, 24);
      console.log(`largest cascade (${slowdown}x): ${big.cascade} bubbles popped and fallen on level 24, ` +
        `frame work p99 ${big.cascadeP99.toFixed(1)} ms, longest ${big.longest.toFixed(1)} ms of the level, ` +
        `over the cascade's ${big.cascadeFrames} frames`);
      const idle = await idleLevel(browser, base, slowdown);
      console.log(`idle in level 20 (${slowdown}x): ${idle.cpu.toFixed(1)} % of a core, ` +
        `the tab's renderer ${idle.memory.toFixed(0)} MB resident (${idle.own.toFixed(0)} MB its own), ` +
        `wasm memory ${idle.heap.toFixed(0)} MB`);
      // (Chromium's CPU slowdown spends processor time itself: read the idle
      // figures at 1x.)
      const calm = await idleLevel(browser, base, slowdown, '');
      console.log(`idle on home (${slowdown}x): ${calm.cpu.toFixed(1)} % of a core, ` +
        `the tab's renderer ${calm.memory.toFixed(0)} MB resident`);
    } finally {
      await browser.close();
    }
  }
}
server.close();
