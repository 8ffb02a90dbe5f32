// The browser test: the web build in Debian's headless Chromium, emulating a phone (412 × 915
// CSS pixels, pixel ratio 2.6, touch, a 48-pixel status bar and a 34-pixel gesture bar). The page
// loads and shows a real picture, every control inside the safe area and a finger wide, also with
// the phone turned sideways (915 × 412, the notch on the left, the HUD and the building list), no engine
// info line among the console's warnings, a maskable icon that fills a launcher's shape; a wind turbine
// is bought and placed with taps of a player's length (120 ms) and its power sold; a two-finger pinch zooms; the back gesture
// and Escape close the building list, and taps of 70 to 200 ms open and close it; the page goes
// to the background (the game saves), is reloaded, and the turbine and the money are still
// there; a second tab waits, saving nothing, until the first is closed; a reload right after
// each kind of action (build, research, upgrade, sell) keeps it; back twice in a tab opened on
// the game (an installed app), also after reloads, shows "TAP TO PLAY" and the game plays on;
// with the browser's storage full the player is told and kept once, and the game saves again
// once there is room;
// with the network gone the page starts again from its offline copy; a damaged save
// is refused with a message and left as it was. Then the site as a phone gets it from an HTTPS
// host under a sub-path (a name of its own, not localhost; a certificate made for the test):
// the server sends the precompressed files, the sprites come in one request, the loading screen
// is painted before the game has downloaded, the game is installable and starts again offline.
// Last, a new game on each other shape (360 × 640, 915 × 412, 800 × 1280, each with its bars):
// the HUD and the building list inside the safe area and a finger wide. Prints the budgets: the
// build's gzip size (checked: at most 5 MB), the first frame after load (from localhost, on each
// shape, and from the HTTPS host over a 4G-like network with a phone's slower processor), and
// frame times with the whole map in view.
//
// Last, with the desktop program given, the phone links with a sim through `voltmere server`
// serving the site, typing the address and the code, and takes the sim's game.
//
// usage: node phone_test.mjs SITE [VOLTMERE]   (VOLTMERE_WEB_KEEP=1 keeps the screenshots of a passing run)
import { execFileSync, spawn, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import https from 'node:https';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import zlib from 'node:zlib';

import puppeteer from 'puppeteer-core';

const kGzipBudget = 5 * 1024 * 1024;
const kTapMs = 120;
const kPhone = { width: 412, height: 915, deviceScaleFactor: 2.6, isMobile: true, hasTouch: true };
// DevTools' "Fast 4G": 165 ms round trips, 9 Mbit/s down, 1.5 Mbit/s up.
const k4G = { offline: false, latency: 165, downloadThroughput: 9e6 * 0.9 / 8, uploadThroughput: 1.5e6 * 0.9 / 8 };
const kHost = 'voltmere.test';
const kSubPath = '/games/voltmere/';
// A notch's status bar and a gesture bar, in CSS pixels: headless Chromium has neither, so the
// page takes them from its test hook.
const kInsets = { top: 48, right: 0, bottom: 34, left: 0 };
// The same phone turned sideways: the notch on the left, the gesture bar still at the foot.
const kSideways = { ...kPhone, width: kPhone.height, height: kPhone.width };
const kSidewaysInsets = { top: 0, right: 0, bottom: 21, left: kInsets.top };
const kFingerCss = 44;
// The other phones and tablets, each with the bars it has: a small phone with a status bar, a
// phone on its side with the notch at the left and the gesture bar below, a tablet.
const kShapes = [
  { name: '360x640', viewport: { width: 360, height: 640, deviceScaleFactor: 3, isMobile: true, hasTouch: true }, insets: { top: 24, right: 0, bottom: 0, left: 0 } },
  { name: '915x412', viewport: { width: 915, height: 412, deviceScaleFactor: 2.6, isMobile: true, hasTouch: true, isLandscape: true }, insets: { top: 0, right: 0, bottom: 21, left: 48 } },
  { name: '800x1280', viewport: { width: 800, height: 1280, deviceScaleFactor: 2, isMobile: true, hasTouch: true }, insets: { top: 24, right: 0, bottom: 48, left: 0 } },
];
// Real taps last from a quick 70 ms to a deliberate 200 ms; each must be a tap, not a hold.
const kTapLengthsMs = [70, 100, 150, 200];
// A mid-range phone's processor against the test machine's.
const kCpuSlowdown = 4;
const kUserAgent = 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/156.0 Mobile Safari/537.36';

const site = process.argv[2];
// The game's desktop program: its cloud server and a sim as the phone's other device.
const voltmere = process.argv[3];
if (!site || !fs.existsSync(path.join(site, 'index.html'))) {
  console.error('usage: node phone_test.mjs SITE (the web build\'s site folder, with index.html)');
  process.exit(2);
}
const here = path.dirname(fileURLToPath(import.meta.url));
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'voltmere-web-'));
const log = (...a) => console.log('web:', ...a);
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// --- the download budget: every file of the site, gzipped (not the precompressed copies) ----
function gzipSize(dir) {
  let total = 0;
  for (const entry of fs.readdirSync(dir, { withFileTypes: true })) {
    const file = path.join(dir, entry.name);
    if (/\.(gz|br)$/.test(entry.name)) continue;
    total += entry.isDirectory() ? gzipSize(file) : zlib.gzipSync(fs.readFileSync(file), { level: 9 }).length;
  }
  return total;
}

function serve(root, ...options) {
  const server = spawn('python3', [path.join(here, '../../platform/web/serve.py'), root, ...options], { stdio: ['ignore', 'pipe', 'inherit'] });
  return new Promise((resolve, reject) => {
    server.stdout.once('data', (d) => resolve({ server, address: String(d).trim() }));
    server.once('exit', (code) => reject(new Error('the server stopped: ' + code)));
  });
}

class Phone {
  constructor(page, cdp) {
    this.page = page;
    this.cdp = cdp;
    this.errors = [];
    page.on('pageerror', (e) => this.errors.push(String(e)));
    this.warnings = [];
    this.said = {};  // console messages by type
    page.on('console', (m) => {
      this.said[m.type()] = (this.said[m.type()] || 0) + 1;
      if (m.type() === 'error') this.errors.push(m.text());
      if (m.type() === 'warn' || m.type() === 'warning') this.warnings.push(m.text());
    });
    this.shots = 0;
    this.viewport = kPhone;
    this.insets = kInsets;
  }
  // Turns the phone: the page gets the new size and bars as a phone's browser gives them.
  async turn(viewport, insets) {
    await this.page.evaluate((i) => { window.voltmereTestInsets = i; }, insets);
    await this.page.setViewport(viewport);
    this.viewport = viewport;
    this.insets = insets;
    await sleep(500);  // the canvas follows the resize, the layout the next frame
  }
  async ready() {
    await this.page.waitForFunction(() => typeof Voltmere !== 'undefined' && Voltmere.state.firstFrameMs !== null, { timeout: 90000 });
    const failed = await this.page.evaluate(() => Voltmere.state.failed);
    if (failed) throw new Error('the page says: ' + failed);
  }
  probe() { return this.page.evaluate(() => Voltmere.probe()); }
  // Canvas pixels per CSS pixel: the probe's positions are canvas pixels.
  ratio() { return this.page.evaluate(() => document.getElementById('game').width / window.innerWidth); }
  async shot(name) {
    const file = path.join(work, `${String(++this.shots).padStart(2, '0')}-${name}.png`);
    await this.page.screenshot({ path: file });
    return file;
  }
  async fail(message) {
    const file = await this.shot('failure').catch(() => '(no screenshot)');
    throw new Error(`${message} (see ${file}; page errors: ${this.errors.join(' | ') || 'none'})`);
  }
  // Polls the probe until `test` gives something truthy; that is returned.
  async until(label, test, timeout = 10000) {
    const end = Date.now() + timeout;
    for (;;) {
      const found = test(await this.probe());
      if (found) return found;
      if (Date.now() > end) return this.fail(`${label}: not seen after ${timeout / 1000} s`);
      await sleep(100);
    }
  }
  // A control once it has stopped moving (panels slide in).
  async settled(id) {
    let last = null;
    return this.until(`${id} shown and at rest`, (p) => {
      const e = p.ui.find((u) => u.id === id);
      const rest = e && last && Math.abs(e.x - last.x) < 0.5 && Math.abs(e.y - last.y) < 0.5;
      last = e || null;
      return rest ? e : null;
    });
  }
  // A finger on the screen for as long as a player's tap lasts (120 ms, several frames), not
  // the instant of a synthetic tap: how long a tap is held must not turn it into something else.
  async tap(x, y, ms = kTapMs) {
    const k = await this.ratio();
    const point = [{ x: x / k, y: y / k, id: 0 }];
    await this.cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: point });
    await sleep(ms);
    await this.cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  }
  async tapControl(id, ms = kTapMs) {
    const e = await this.settled(id);
    await this.tap(e.x, e.y, ms);
    return e;
  }
  // Two fingers about (cx, cy) in CSS pixels, their half-distance going from `from` to `to`.
  async pinch(cx, cy, from, to) {
    const points = (d) => [{ x: cx - d, y: cy, id: 0 }, { x: cx + d, y: cy, id: 1 }];
    await this.cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: points(from) });
    for (let i = 1; i <= 10; i++) {
      await sleep(40);
      await this.cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: points(from + (to - from) * i / 10) });
    }
    await sleep(40);
    await this.cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  }
  // Distinct colours of a screenshot, counted in the page.
  colours(file) {
    const src = 'data:image/png;base64,' + fs.readFileSync(file).toString('base64');
    return this.page.evaluate(async (s) => {
      const image = new Image();
      image.src = s;
      await image.decode();
      const c = document.createElement('canvas');
      c.width = image.width;
      c.height = image.height;
      const x = c.getContext('2d');
      x.drawImage(image, 0, 0);
      const d = x.getImageData(0, 0, c.width, c.height).data;
      const seen = new Set();
      for (let i = 0; i < d.length; i += 4) seen.add((d[i] << 16) | (d[i + 1] << 8) | d[i + 2]);
      return seen.size;
    }, src);
  }
  // BUILD, the wind turbine's card, the tile at canvas pixel (x, y), the confirmation's BUILD.
  // `onList` looks at the building list while it is open.
  async placeTurbine(tile, x, y, onList = async () => {}) {
    await this.tapControl('GUI.BuildMode');
    await this.settled('BuildGUI.ChooseBuilding.0');
    await onList();
    await this.tapControl('BuildGUI.ChooseBuilding.0');
    await this.until('the building list closes', (p) => !p.ui.some((u) => u.id === 'BuildGUI.ChooseBuilding.0'));
    await sleep(400);
    await this.tap(x, y);
    await this.shot('framed');
    await this.tapControl('BuildingSystem.PlaceBuilding');
    await this.until(`a wind turbine on tile ${tile[0]},${tile[1]}`, (p) => turbineAt(p, tile));
  }
  // Every shown control lies inside the safe area, and each button takes a finger (44 × 44 CSS px).
  async expectThumbSized(label, { shape = this.viewport, insets = this.insets } = {}) {
    const p = await this.probe(), k = await this.ratio();
    const s = p.safe;
    const top = insets.top * k, bottom = (shape.height - insets.bottom) * k;
    const left = insets.left * k, right = (shape.width - insets.right) * k;
    if (Math.abs(s.y - top) > 1 || Math.abs(s.y + s.h - bottom) > 1 || Math.abs(s.x - left) > 1 || Math.abs(s.x + s.w - right) > 1) {
      await this.fail(`${label}: the game's safe area is ${JSON.stringify(s)}, not inside ${left}..${right} by ${top}..${bottom}`);
    }
    const faults = [];
    // A list's rows waiting below the screen are no one's to see; a marker on the map moves with
    // the map, which lies under the whole screen.
    for (const e of p.ui.filter((u) => u.w > 0 && u.h > 0 && u.onScreen && !u.onTheMap)) {
      const x0 = e.x - e.w / 2, y0 = e.y - e.h / 2;
      if (x0 < s.x - 1 || y0 < s.y - 1 || x0 + e.w > s.x + s.w + 1 || y0 + e.h > s.y + s.h + 1) faults.push(`${e.id} leaves the safe area`);
      if (e.kind === 'button' && (e.touchW / k < kFingerCss - 0.01 || e.touchH / k < kFingerCss - 0.01)) {
        faults.push(`${e.id} takes a touch over ${(e.touchW / k).toFixed(1)} x ${(e.touchH / k).toFixed(1)} CSS px`);
      }
    }
    if (faults.length) await this.fail(`${label}: ${faults.join('; ')}`);
    const buttons = p.ui.filter((u) => u.kind === 'button');
    const least = Math.min(...buttons.map((b) => Math.min(b.touchW, b.touchH))) / k;
    log(`${label}: every control inside the safe area; of ${buttons.length} buttons, the smallest touch area ${least.toFixed(1)} CSS px`);
  }
  text(p, id) {
    const e = p.ui.find((u) => u.id === id);
    return e ? e.text : null;
  }
}

// The browser's profile on a small disk of its own (a tmpfs, mounted as root), so the test can
// fill the storage the page saves to; without one the profile stays in the work folder.
class ProfileDisk {
  constructor(dir) {
    this.dir = dir;
    this.filler = path.join(dir, 'filler');
    fs.mkdirSync(dir, { recursive: true });
    const mounted = spawnSync('mount', ['-t', 'tmpfs', '-o', 'size=160m', 'tmpfs', dir], { encoding: 'utf8' });
    this.mounted = mounted.status === 0;
    this.why = this.mounted ? '' : `no tmpfs could be mounted for the profile (${(mounted.stderr || '').trim() || 'it needs root'})`;
  }
  fill() {
    const fd = fs.openSync(this.filler, 'a');
    const block = Buffer.alloc(1 << 16);
    try {
      for (;;) fs.writeSync(fd, block);
    } catch (e) {
      if (e.code !== 'ENOSPC') throw e;
    } finally {
      fs.closeSync(fd);
    }
  }
  free() { fs.rmSync(this.filler, { force: true }); }
  unmount() { if (this.mounted) spawnSync('umount', ['-l', this.dir]); }
}

// "12.5K" → [12.5, "K"]
function amount(text) {
  const m = /^\s*\$?([0-9]+(?:\.[0-9]+)?)\s*([A-Za-z]*)/.exec(text || '');
  return m ? [Number(m[1]), m[2]] : null;
}

// The save as the page keeps it (docs/web.md, "The store"): the IndexedDB record and its
// number, and the journal in localStorage. Run in a page of the site without the game.
function readSave() {
  return new Promise((resolve, reject) => {
    const open = indexedDB.open('voltmere', 1);
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const saves = open.result.transaction('saves').objectStore('saves');
      const record = saves.get('store'), number = saves.get('number');
      number.onsuccess = () => {
        open.result.close();
        resolve({ record: record.result, number: number.result, journal: localStorage.getItem('voltmere-journal') });
      };
    };
  });
}
function writeSave({ text, number }) {
  localStorage.setItem('voltmere-journal', number + ' ' + text);
  return new Promise((resolve, reject) => {
    const open = indexedDB.open('voltmere', 1);
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const tx = open.result.transaction('saves', 'readwrite');
      tx.objectStore('saves').put(text, 'store');
      tx.objectStore('saves').put(number, 'number');
      tx.oncomplete = () => { open.result.close(); resolve(); };
    };
  });
}
// Leaves the game for a page of the site without it (the game saves on the way), runs `fn` there.
async function offTheGame(page, address, fn, arg) {
  await page.goto(new URL('manifest.webmanifest', address).href, { waitUntil: 'load' });
  return page.evaluate(fn, arg);
}
// The newest save's text and number, the journal's or the record's.
function newest(save) {
  const space = save.journal ? save.journal.indexOf(' ') : -1;
  const journalled = space > 0 ? Number(save.journal.slice(0, space)) : 0;
  return journalled > (save.number || 0) ? { text: save.journal.slice(space + 1), number: journalled }
    : { text: save.record, number: save.number || 0 };
}
// A store text with a money entry of `money`, its checksum made again.
function withMoney(text, money) {
  const b64 = (v) => Buffer.from(v).toString('base64');
  const lines = text.trimEnd().split('\n').slice(0, -1);
  const i = lines.findIndex((l) => l.split(' ')[1] === b64('Money'));
  lines[i] = `text ${b64('Money')} ${b64(String(money))}`;
  const body = lines.join('\n') + '\n';
  return body + `crc32 ${zlib.crc32(body).toString(16).padStart(8, '0')}\n`;
}

function turbineAt(p, tile) {
  return (p.buildings || []).some((b) => b.tile[0] === tile[0] && b.tile[1] === tile[1] && b.buildingType === 0);
}

// A certificate for the test's host name, and its key's SPKI digest (Chromium trusts it by that).
function certificate() {
  const cert = path.join(work, 'cert.pem'), key = path.join(work, 'key.pem');
  execFileSync('openssl', ['req', '-x509', '-newkey', 'rsa:2048', '-nodes', '-keyout', key, '-out', cert, '-days', '2',
    '-subj', `/CN=${kHost}`, '-addext', `subjectAltName=DNS:${kHost}`], { stdio: 'ignore' });
  const der = execFileSync('openssl', ['pkey', '-in', key, '-pubout', '-outform', 'der']);
  const spki = execFileSync('openssl', ['dgst', '-sha256', '-binary'], { input: der }).toString('base64');
  return { cert, key, spki };
}

// One file from the HTTPS server as a client accepting `accept` gets it: its encoding and body.
function fetchEncoded(port, file, accept, ca) {
  return new Promise((resolve, reject) => {
    const headers = accept ? { 'Accept-Encoding': accept } : {};
    https.get({ host: '127.0.0.1', port, path: kSubPath + file, servername: kHost, ca, headers }, (res) => {
      const chunks = [];
      res.on('data', (c) => chunks.push(c));
      res.on('end', () => resolve({ status: res.statusCode, encoding: res.headers['content-encoding'] || 'identity', body: Buffer.concat(chunks) }));
    }).on('error', reject);
  });
}
const kDecode = { br: zlib.brotliDecompressSync, gzip: zlib.gunzipSync, identity: (b) => b };

// The manifest's maskable icon, drawn by the browser: a launcher crops it to its own shape, so
// its corners are opaque and its art (whatever differs from the background in a corner) stays
// inside the inner 80 % circle that every shape keeps.
async function maskableIconFillsItsShape(page, address) {
  const found = await page.evaluate(async (base) => {
    const manifest = await (await fetch(new URL('manifest.webmanifest', base))).json();
    const icon = manifest.icons.find((i) => (i.purpose || '').split(' ').includes('maskable'));
    if (!icon) return { missing: true };
    const image = new Image();
    image.src = new URL(icon.src, base).href;
    await image.decode();
    const n = image.naturalWidth;
    const c = document.createElement('canvas');
    c.width = c.height = n;
    const x = c.getContext('2d');
    x.drawImage(image, 0, 0);
    const px = x.getImageData(0, 0, n, n).data;
    const at = (i, j) => px.subarray(4 * (j * n + i), 4 * (j * n + i) + 4);
    const corners = [at(0, 0), at(n - 1, 0), at(0, n - 1), at(n - 1, n - 1)].map((p) => p[3]);
    const ground = at(0, 0);
    let reach = 0;  // the art's farthest pixel from the centre, as a share of the size
    for (let j = 0; j < n; j++) {
      for (let i = 0; i < n; i++) {
        const p = at(i, j);
        if (Math.abs(p[0] - ground[0]) + Math.abs(p[1] - ground[1]) + Math.abs(p[2] - ground[2]) + Math.abs(p[3] - ground[3]) > 24) {
          reach = Math.max(reach, Math.hypot(i + 0.5 - n / 2, j + 0.5 - n / 2) / n);
        }
      }
    }
    return { src: icon.src, size: n, corners, reach };
  }, address);
  if (found.missing) throw new Error('the manifest has no maskable icon');
  log(`the maskable icon ${found.src} (${found.size} px): corners' alpha ${found.corners.join(', ')}, its art reaches ${(found.reach * 100).toFixed(1)} % of the size from the centre`);
  if (found.corners.some((a) => a !== 255)) throw new Error(`the maskable icon's corners are not opaque: ${found.corners.join(', ')}`);
  if (found.reach > 0.4) throw new Error(`the maskable icon's art reaches outside the safe circle (${(found.reach * 100).toFixed(1)} % of the size from the centre, at most 40 %)`);
}

// The site as a phone gets it from an HTTPS host, under a sub-path, over a 4G-like network.
async function fromHttpsHost(browser, tls) {
  const root = path.join(work, 'host');
  fs.mkdirSync(path.join(root, path.dirname(kSubPath.slice(1, -1))), { recursive: true });
  fs.symlinkSync(path.resolve(site), path.join(root, kSubPath.slice(1, -1)));
  const { server, address } = await serve(root, '--cert', tls.cert, '--key', tls.key);
  try {
    const port = Number(new URL(address).port);
    // The precompressed copies, each to the client that accepts it.
    const ca = fs.readFileSync(tls.cert);
    const plain = fs.readFileSync(path.join(site, 'voltmere.wasm'));
    for (const [accept, expected] of [['gzip, deflate, br', 'br'], ['gzip', 'gzip'], ['br;q=0, gzip', 'gzip'], ['', 'identity']]) {
      const got = await fetchEncoded(port, 'voltmere.wasm', accept, ca);
      if (got.status !== 200 || got.encoding !== expected || !kDecode[expected](got.body).equals(plain)) {
        throw new Error(`voltmere.wasm for "Accept-Encoding: ${accept}": ${got.status} ${got.encoding}, expected ${expected}`);
      }
    }
    log('the server sends voltmere.wasm as brotli, gzip or plain, as the browser accepts');

    const page = await browser.newPage();
    await page.emulate({ viewport: kPhone, userAgent: kUserAgent });
    const cdp = await page.createCDPSession();
    const phone = new Phone(page, cdp);
    const url = `https://${kHost}:${port}${kSubPath}`;
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', k4G);
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: kCpuSlowdown });
    await page.goto(url, { waitUntil: 'domcontentloaded' });
    // The loading screen while the game downloads: the name, the art, the bar moving.
    await page.waitForFunction(() => document.getElementById('loading-bar') && document.getElementById('loading-bar').value > 0.25, { timeout: 60000, polling: 50 });
    const loadingShot = await phone.shot('loading');
    await phone.ready();
    await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: 1 });
    const timing = await page.evaluate(() => {
      const paint = performance.getEntriesByName('first-contentful-paint')[0];
      const game = performance.getEntriesByType('resource').find((e) => e.name.endsWith('/voltmere.wasm'));
      return { paint: paint ? paint.startTime : null, gameArrived: game ? game.responseEnd : null,
        firstFrame: Voltmere.state.firstFrameMs, loadingGone: !document.getElementById('loading'), secure: window.isSecureContext };
    });
    log(`over 4G-like network, the processor ${kCpuSlowdown} times slower, from ${url}, compressed: the loading screen at ${timing.paint?.toFixed(0)} ms, ` +
        `the game downloaded at ${timing.gameArrived?.toFixed(0)} ms, the first frame at ${timing.firstFrame.toFixed(0)} ms`);
    if (!timing.secure) await phone.fail('the HTTPS page is not a secure context');
    if (timing.paint === null || timing.gameArrived === null || !(timing.paint < timing.gameArrived)) {
      await phone.fail(`nothing was painted before the game downloaded (${JSON.stringify(timing)}; see ${loadingShot})`);
    }
    if (!timing.loadingGone) await phone.fail('the loading screen is still up after the first frame');
    // The art comes in one request, not one round trip per sprite.
    const artRequests = await page.evaluate(() => performance.getEntriesByType('resource').filter((e) => /\/sprites[./]/.test(e.name)).length);
    if (artRequests !== 1) await phone.fail(`the sprites took ${artRequests} requests, not 1`);

    // Installable, with its offline copy under the sub-path.
    const scope = await page.evaluate(() => navigator.serviceWorker.ready.then((r) => r.scope));
    if (scope !== url) await phone.fail(`the offline copy's scope is ${scope}, not ${url}`);
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    if (installabilityErrors.length) await phone.fail('not installable: ' + JSON.stringify(installabilityErrors));
    log(`installable from ${url}, its offline copy's scope ${scope}`);
    await page.setOfflineMode(true);
    await page.reload({ waitUntil: 'load' });
    await phone.ready();
    await phone.until('the game offline from the HTTPS host', (p) => (p.ui.some((u) => u.id === 'GUI.moneyText') ? p : null));
    await phone.shot('https-offline');
    log('offline: the game started again from the copy it keeps under the sub-path');
    await page.close();
  } finally {
    server.kill();
  }
}

// One `voltmere sim` as the other device: a command line in, its answer out.
function startSim(folder) {
  const sim = spawn(voltmere, ['sim', '--data-dir', folder], { stdio: ['pipe', 'pipe', 'ignore'] });
  let buffered = '';
  const waiting = [];
  sim.stdout.on('data', (d) => {
    buffered += d;
    for (let i; (i = buffered.indexOf('\n')) >= 0;) {
      const line = buffered.slice(0, i);
      buffered = buffered.slice(i + 1);
      waiting.shift()(JSON.parse(line));
    }
  });
  return {
    send(command) {
      return new Promise((resolve, reject) => {
        waiting.push((a) => (a.ok ? resolve(a) : reject(new Error(`sim: ${JSON.stringify(command)} -> ${a.error}`))));
        sim.stdin.write(JSON.stringify(command) + '\n');
      });
    },
    quit() { sim.stdin.end(); return new Promise((r) => sim.once('exit', r)); },
  };
}

// The phone enters the server's address and the desktop's code (typed into the page's own
// entry, as a phone's keyboard does), and plays the desktop's game from then on.
async function linksWithADesktop(browser) {
  const cloud = spawn(voltmere, ['server', '--listen', '127.0.0.1:0', '--db', `sqlite:${path.join(work, 'cloud.db')}`, '--site', site],
    { stdio: ['ignore', 'pipe', 'inherit'] });
  const listening = await new Promise((resolve, reject) => {
    cloud.stdout.once('data', (d) => resolve(String(d).split('\n')[0].trim()));
    cloud.once('exit', (code) => reject(new Error('the cloud server stopped: ' + code)));
  });
  const url = listening.replace('listening on ', '');
  fs.mkdirSync(path.join(work, 'desktop'));
  const desktop = startSim(path.join(work, 'desktop'));
  const context = await browser.createBrowserContext();
  try {
    await desktop.send({ cmd: 'advance', seconds: 40 });
    await desktop.send({ cmd: 'set', field: 'money', value: 424242 });
    await desktop.send({ cmd: 'advance', seconds: 31 });  // a full save holds it
    await desktop.send({ cmd: 'cloud', server: url });
    const { code } = await desktop.send({ cmd: 'cloud', action: 'code' });
    const synced = await desktop.send({ cmd: 'cloud', action: 'sync' });
    if (!code || synced.pending) throw new Error(`the desktop did not link: ${JSON.stringify(synced)}`);

    const page = await context.newPage();
    await page.emulate({ viewport: kPhone, userAgent: kUserAgent });
    await page.evaluateOnNewDocument((insets) => { window.voltmereTestInsets = insets; }, kInsets);
    const phone = new Phone(page, await page.createCDPSession());
    const typed = [];
    page.on('dialog', (d) => { d.accept(typed.shift() ?? ''); });
    await page.goto(url + '/', { waitUntil: 'load' });
    await phone.ready();
    await phone.settled('GUI.BuildMode');
    await phone.tapControl('GUI.MorePanel');
    await phone.tapControl('SettingsPanel.ShowPanel');
    await phone.tapControl('SettingsPanel.OpenCloudSave');
    await phone.shot('cloud-panel');
    await phone.expectThumbSized('the cloud save panel');
    typed.push(url);
    await phone.tapControl('CloudSavePanel.AskServer');
    await phone.until('the server address on the panel', (p) => (phone.text(p, 'CloudSavePanel.containingText') || '').includes(url));
    const boots = (await phone.probe()).boots;
    typed.push(code.toLowerCase());  // as a thumb types it
    await phone.tapControl('CloudSavePanel.AskCode');
    const taken = await phone.until('the desktop\'s game on the phone', (p) => (p.boots > boots && Math.floor(amount(phone.text(p, 'GUI.moneyText'))?.[0]) === 424 ? p : null), 30000);
    if (amount(phone.text(taken, 'GUI.moneyText'))[1] !== 'k') await phone.fail('the phone shows another purse than the desktop\'s');
    await phone.settled('CloudSaveButton');
    await phone.shot('cloud-linked');
    log('cloud save: the phone typed the address and the desktop\'s code, took its game, and shows the cloud button');
  } finally {
    await context.close();
    await desktop.quit();
    cloud.kill();
  }
}

// One page per shape, each in a browser context of its own (its own storage, so a new game):
// the first frame, the HUD and the building list within the safe area and a finger wide.
async function otherShapes(browser, address) {
  for (const shape of kShapes) {
    const context = await browser.createBrowserContext();
    try {
      const page = await context.newPage();
      await page.emulate({ viewport: shape.viewport, userAgent: kUserAgent });
      await page.evaluateOnNewDocument((insets) => { window.voltmereTestInsets = insets; }, shape.insets);
      const phone = new Phone(page, await page.createCDPSession());
      await page.goto(address, { waitUntil: 'load' });
      await phone.ready();
      await phone.settled('GUI.BuildMode');
      const firstFrame = await page.evaluate(() => Voltmere.state.firstFrameMs);
      log(`${shape.name}: first frame ${firstFrame.toFixed(0)} ms after the navigation started`);
      const options = { shape: shape.viewport, insets: shape.insets };
      await phone.shot(`${shape.name}-start`);
      await phone.expectThumbSized(`${shape.name}: the HUD`, options);
      await phone.tapControl('GUI.BuildMode');
      await phone.settled('BuildGUI.ChooseBuilding.0');
      await phone.shot(`${shape.name}-building-list`);
      await phone.expectThumbSized(`${shape.name}: the building list`, options);
      if (phone.errors.length) await phone.fail(`${shape.name}: page errors`);
    } finally {
      await context.close();
    }
  }
}

async function main() {
  const gzip = gzipSize(site);
  log(`download size of the build, gzipped: ${(gzip / 1024 / 1024).toFixed(2)} MB (budget 5 MB)`);
  if (gzip > kGzipBudget) throw new Error('the build is over its download budget');

  const { server, address } = await serve(site, '--port', '0');
  const tls = certificate();
  const profileDisk = new ProfileDisk(path.join(work, 'profile-disk'));
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    userDataDir: path.join(profileDisk.mounted ? profileDisk.dir : work, 'profile'),
    args: ['--no-sandbox', '--autoplay-policy=no-user-gesture-required',
      // The test's HTTPS host: its name on this machine, its certificate trusted.
      `--host-resolver-rules=MAP ${kHost} 127.0.0.1`, `--ignore-certificate-errors-spki-list=${tls.spki}`],
  });
  try {
    let page = await browser.newPage();
    await page.emulate({ viewport: kPhone, userAgent: kUserAgent });
    await page.evaluateOnNewDocument((insets) => { window.voltmereTestInsets = insets; }, kInsets);
    const cdp = await page.createCDPSession();
    let phone = new Phone(page, cdp);

    // 1. The page loads and shows a real picture.
    await page.goto(address, { waitUntil: 'load' });
    await phone.ready();
    await phone.settled('GUI.BuildMode');
    const firstFrame = await page.evaluate(() => Voltmere.state.firstFrameMs);
    log(`first frame ${firstFrame.toFixed(0)} ms after the navigation started`);
    const start = await phone.shot('start');
    const colours = await phone.colours(start);
    log(`the first screenshot has ${colours} colours`);
    if (colours < 200) await phone.fail(`the screenshot has only ${colours} colours`);
    await phone.expectThumbSized('the HUD under a status bar and over a gesture bar');
    // The console shows warnings and errors; the engine's info lines are below its default level.
    log(`the console during the start: ${JSON.stringify(phone.said)}`);
    const infoWarnings = phone.warnings.filter((t) => t.startsWith('[info]'));
    if (infoWarnings.length) await phone.fail(`${infoWarnings.length} info lines reach the console as warnings, e.g. "${infoWarnings[0]}"`);
    await maskableIconFillsItsShape(page, address);

    // 1b. Turned sideways, the HUD and the building list stand along the edges, in the safe area.
    await phone.turn(kSideways, kSidewaysInsets);
    await phone.settled('GUI.BuildMode');
    await phone.shot('sideways');
    await phone.expectThumbSized('the HUD turned sideways, the notch on the left');
    await phone.tapControl('GUI.BuildMode');
    await phone.settled('BuildGUI.ChooseBuilding.0');
    await sleep(400);  // the list slides in
    await phone.shot('sideways-building-list');
    await phone.expectThumbSized('the building list turned sideways');
    await page.keyboard.press('Escape');
    await phone.until('Escape closes the building list turned sideways', (p) => !p.ui.some((u) => u.id === 'BuildGUI.ChooseBuilding.0'));
    await sleep(600);
    await phone.turn(kPhone, kInsets);
    await phone.settled('GUI.BuildMode');

    // 2. BUILD, the wind turbine's card, a free tile, the confirmation's BUILD.
    const before = await phone.probe();
    const w = page.viewport().width * await phone.ratio(), h = page.viewport().height * await phone.ratio();
    const candidates = (before.free || []).filter(([, , x, y]) => x > 0.15 * w && x < 0.85 * w && y > 0.40 * h && y < 0.72 * h);
    if (!candidates.length) await phone.fail('no free tile in the middle of the view');
    const [tx, ty, x, y] = candidates.sort((a, b) => Math.hypot(a[2] - w / 2, a[3] - 0.55 * h) - Math.hypot(b[2] - w / 2, b[3] - 0.55 * h))[0];
    await phone.placeTurbine([tx, ty], x, y, async () => {
      await phone.expectThumbSized('the building list');
      await phone.shot('building-list');
    });
    log(`a wind turbine stands on tile ${tx},${ty}, placed with taps`);
    await sleep(1500);  // it makes power meanwhile
    await phone.shot('built');

    // 3. SELL changes the money.
    const unsold = phone.text(await phone.probe(), 'GUI.moneyText');
    await phone.tapControl('GUI.SellPower');
    const sold = await phone.until('SELL changes the money', (p) => {
      const t = phone.text(p, 'GUI.moneyText');
      return t !== unsold ? t : null;
    });
    log(`power sold: the money went from ${unsold} to ${sold}`);

    // 4. A two-finger pinch (fingers spreading) zooms in.
    const zoomBefore = (await phone.probe()).zoom;
    await phone.pinch(kPhone.width / 2, kPhone.height * 0.5, 40, 140);
    const zoomAfter = await phone.until('the pinch changes the zoom', (p) => (Math.abs(p.zoom - zoomBefore) > 1e-3 ? p.zoom : null));
    log(`the pinch zoomed from ${zoomBefore.toFixed(1)} to ${zoomAfter.toFixed(1)} (half the height in world units)`);
    if (!(zoomAfter < zoomBefore)) await phone.fail('spreading the fingers zoomed out');
    await phone.shot('pinched');

    // 4b. Back closes the building list: the phone's back gesture, and Escape.
    for (const [how, press] of [['the back gesture', () => page.evaluate(() => history.back())],
      ['Escape', () => page.keyboard.press('Escape')]]) {
      await phone.tapControl('GUI.BuildMode');
      await phone.settled('BuildGUI.ChooseBuilding.0');
      await press();
      await phone.until(`${how} closes the building list`, (p) => !p.ui.some((u) => u.id === 'BuildGUI.ChooseBuilding.0'));
      log(`${how} closes the building list`);
      await sleep(600);
    }

    // 4c. Taps of every real length open the building list and close it, none taken for a hold.
    for (const ms of kTapLengthsMs) {
      await phone.tapControl('GUI.BuildMode', ms);
      await phone.until(`a ${ms} ms tap on BUILD opens the building list`, (p) => p.ui.some((u) => u.id === 'BuildGUI.ChooseBuilding.0'));
      await phone.tapControl('GUI.buildingsList_Panel.Close', ms);
      await phone.until(`a ${ms} ms tap on its close control closes the building list`, (p) => !p.ui.some((u) => u.id === 'BuildGUI.ChooseBuilding.0'));
      await sleep(600);
    }
    log(`taps of ${kTapLengthsMs.join(', ')} ms open and close the building list`);

    // 5. The whole map in view: frame times.
    for (let i = 0; i < 12; i++) {
      await page.mouse.move(kPhone.width / 2, kPhone.height / 2);
      await page.mouse.wheel({ deltaY: 400 });
      await sleep(60);
    }
    await sleep(2500);
    const wide = await phone.probe();
    const rate = await page.evaluate(() => new Promise((resolve) => {
      let n = 0;
      const t0 = performance.now();
      const tick = () => (++n, performance.now() - t0 < 2000 ? requestAnimationFrame(tick) : resolve(n / ((performance.now() - t0) / 1000)));
      requestAnimationFrame(tick);
    }));
    await phone.shot('whole-map');
    log(`whole map in view (zoom ${wide.zoom.toFixed(0)}): a frame takes ${wide.frameMs.mean.toFixed(2)} ms on average, ` +
        `${wide.frameMs.worst.toFixed(2)} ms at worst (game and drawing calls); ${rate.toFixed(0)} frames a second shown`);

    // 6. To the background (the game saves), reload: the turbine and the money are still there.
    const commits = await page.evaluate(() => Voltmere.state.commits);
    await page.evaluate(() => {
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
      document.dispatchEvent(new Event('visibilitychange'));
    });
    await page.waitForFunction((c) => Voltmere.state.commits > c, { timeout: 10000 }, commits);
    const savedMoney = phone.text(await phone.probe(), 'GUI.moneyText');
    await page.reload({ waitUntil: 'load' });
    await phone.ready();
    const back = await phone.until('the game is back', (p) => (p.ui.some((u) => u.id === 'GUI.moneyText') && p.buildings ? p : null));
    await sleep(500);
    await phone.shot('reloaded');
    if (!turbineAt(back, [tx, ty])) await phone.fail(`after the reload no wind turbine stands on tile ${tx},${ty}`);
    const was = amount(savedMoney), now = amount(phone.text(await phone.probe(), 'GUI.moneyText'));
    if (!was || !now || (now[1] === was[1] && now[0] < was[0])) {
      await phone.fail(`the money was ${savedMoney} when saved, and is ${now} after the reload`);
    }
    log(`after the reload: the turbine on ${tx},${ty}, the money ${now.join('')} (saved: ${savedMoney})`);

    // 6b. A second tab of the site while the game plays in the first: it says the game is open
    //     elsewhere, starts nothing and saves nothing; once the first tab is closed it plays on
    //     the first tab's save. The rest of the test plays in it.
    const tab = await browser.newPage();
    await tab.emulate({ viewport: kPhone, userAgent: kUserAgent });
    const second = new Phone(tab, await tab.createCDPSession());
    await tab.goto(address, { waitUntil: 'load' });
    await tab.waitForFunction(() => typeof Voltmere !== 'undefined' && Voltmere.state.elsewhere, { timeout: 60000 });
    await sleep(1500);
    const waiting = await tab.evaluate(() => {
      const box = document.getElementById('notice');
      return { started: Voltmere.state.firstFrameMs !== null, commits: Voltmere.state.commits, shown: !box.hidden, says: box.textContent };
    });
    await tab.bringToFront();
    await second.shot('second-tab');
    if (waiting.started || waiting.commits || !waiting.shown || !/open in another tab/.test(waiting.says)) {
      await second.fail(`a second tab did not wait for the first: ${JSON.stringify(waiting)}`);
    }
    log(`a second tab says "${waiting.says.split('\n')[0]}" and starts nothing`);
    await page.close();
    await second.ready();
    const taken = await second.until('the second tab plays', (p) => (p.buildings ? p : null));
    if (!turbineAt(taken, [tx, ty])) await second.fail(`the second tab plays without the turbine on ${tx},${ty}`);
    await sleep(500);
    await second.shot('second-tab-plays');
    log('the first tab closed, the second plays its save');
    page = tab;
    phone = second;

    // 6c. A reload right after any action keeps it: build, then (with money written into the
    //     save while no game runs) research, upgrade, sell.
    const reloadedAt = async () => {
      await page.reload({ waitUntil: 'load' });
      await phone.ready();
      return phone.until('the game after the reload', (p) => (p.buildings && p.ui.some((u) => u.id === 'GUI.moneyText') ? p : null));
    };
    const openPanel = async (button, shows) => {
      await phone.tapControl(button);
      await phone.settled(shows);
    };
    const build = ['build', async () => {
        const p = await phone.probe();
        const [bx, by, sx, sy] = p.free.filter(([, , fx, fy]) => fx > 0.15 * w && fx < 0.85 * w && fy > 0.3 * h && fy < 0.72 * h)[0];
        await phone.placeTurbine([bx, by], sx, sy);
        return async (q) => turbineAt(q, [bx, by]) || `no wind turbine on ${bx},${by}`;
      }];
    const bought = [
      ['research', async () => {
        await openPanel('GUI.ResearchPanel', 'ResearchGUI.UnlockTech.1');
        await phone.tapControl('ResearchGUI.UnlockTech.1');
        await phone.until('technology 1 researched', (q) => !q.ui.some((u) => u.id === 'ResearchGUI.UnlockTech.1'));
        return async () => {
          await openPanel('GUI.ResearchPanel', 'ResearchGUI.UnlockTech.2');
          const q = await phone.probe();
          await phone.tapControl('GUI.researchPanel.Close');
          return !q.ui.some((u) => u.id === 'ResearchGUI.UnlockTech.1') || 'technology 1 is to research again';
        };
      }],
      ['upgrade', async () => {
        await openPanel('GUI.UpgradePanel', 'UpgradeGUI.WindTurbineProduction');
        const level = await phone.until('the level shown', (q) => phone.text(q, 'UpgradeGUI.turbinelvl1Text'));
        await phone.tapControl('UpgradeGUI.WindTurbineProduction');
        const raised = await phone.until('the upgrade', (q) => {
          const t = phone.text(q, 'UpgradeGUI.turbinelvl1Text');
          return t !== level ? t : null;
        });
        return async () => {
          await openPanel('GUI.UpgradePanel', 'UpgradeGUI.WindTurbineProduction');
          const t = await phone.until('the level shown', (q) => phone.text(q, 'UpgradeGUI.turbinelvl1Text'));
          await phone.tapControl('GUI.upgradePanel.Close');
          return t === raised || `the wind turbine's production is ${t}, not ${raised}`;
        };
      }],
      ['sell', async () => {
        await sleep(3000);  // power to sell
        const power = phone.text(await phone.probe(), 'GUI.powerText');
        await phone.tapControl('GUI.SellPower');
        // Production moves the figure every second: only a drop shows the sale was made.
        await phone.until('SELL empties the power', (q) => amount(phone.text(q, 'GUI.powerText'))[0] < amount(power)[0]);
        const sold = amount(phone.text(await phone.probe(), 'GUI.powerText'))[0];
        return async (q) => amount(phone.text(q, 'GUI.powerText'))[0] < amount(power)[0] ||
          `the power is ${phone.text(q, 'GUI.powerText')} again (${power} before selling, ${sold} after)`;
      }],
    ];
    const keptOverAReload = async ([name, act]) => {
      const check = await act();
      const verdict = await check(await reloadedAt());
      if (verdict !== true) await phone.fail(`a reload right after the ${name} lost it: ${verdict}`);
      log(`a reload right after the ${name} keeps it`);
    };
    await keptOverAReload(build);
    const rich = newest(await offTheGame(page, address, readSave));
    await offTheGame(page, address, writeSave, { text: withMoney(rich.text, 1e6), number: rich.number + 1 });
    await page.goto(address, { waitUntil: 'load' });
    await phone.ready();
    await phone.until('the money written into the save', (p) => (amount(phone.text(p, 'GUI.moneyText')) || [0, ''])[1] === 'M');
    for (const action of bought) await keptOverAReload(action);

    // 6d. Quitting (back twice) as an installed app, in a tab opened on the game: nothing to go
    //     back to, so the game waits behind "tap to play" and plays on when tapped; the same
    //     after reloads. The rest of the test plays in that tab.
    await page.close();
    const created = await browser.target().createCDPSession();
    await created.send('Target.createTarget', { url: address });
    const app = await (await browser.waitForTarget((t) => t.type() === 'page' && t.url().startsWith(address))).page();
    await created.detach();
    await app.emulate({ viewport: kPhone, userAgent: kUserAgent });
    page = app;
    phone = new Phone(app, await app.createCDPSession());
    for (const reloads of [0, 2]) {
      for (let i = 0; i < reloads; i++) await page.reload({ waitUntil: 'load' });
      await phone.ready();
      await phone.settled('GUI.BuildMode');
      await page.evaluate(() => history.back());
      await sleep(300);
      await page.evaluate(() => history.back());
      await page.waitForFunction(() => !document.getElementById('resume').hidden, { timeout: 10000 })
        .catch(() => phone.fail(`quitting in a tab opened on the game (${reloads} reloads) left the game frozen`));
      await phone.shot(`quit-${reloads}`);
      const resume = await page.evaluate(() => {
        const r = document.getElementById('resume').getBoundingClientRect();
        return [(r.left + r.width / 2) * document.getElementById('game').width / window.innerWidth, (r.top + r.height / 2) * document.getElementById('game').width / window.innerWidth];
      });
      await phone.tap(...resume);
      await phone.tapControl('GUI.BuildMode');
      await phone.settled('BuildGUI.ChooseBuilding.0');
      await page.keyboard.press('Escape');
      await phone.until('the building list closes', (p) => !p.ui.some((u) => u.id === 'BuildGUI.ChooseBuilding.0'));
      log(`quitting in a tab opened on the game (${reloads} reloads) shows "tap to play", and the game plays on`);
      await sleep(600);
    }

    // 6e. The browser's storage is full (the profile's disk, filled): the save does not land,
    // the warning mark and the message line say so, the tab asks before it closes and back
    // twice does not leave; with room again the game saves by itself and the mark goes.
    if (profileDisk.mounted) {
      const texts = JSON.parse(fs.readFileSync(path.join(here, '../../assets/lang/en.json'), 'utf8'));
      const failures = await page.evaluate(() => Voltmere.state.commitFailures);
      profileDisk.fill();
      const setHidden = (hidden) => page.evaluate((h) => {
        Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
        document.dispatchEvent(new Event('visibilitychange'));
      }, hidden);
      await setHidden(true);  // the game saves on going to the background
      await page.waitForFunction((f) => Voltmere.state.commitFailures > f, { timeout: 10000 }, failures);
      await setHidden(false);
      await phone.until('the warning mark after a save that did not land', (p) => p.ui.some((u) => u.id === 'SaveWarning.SaveNow'));
      const failedText = phone.text(await phone.probe(), 'GUI.messageText');
      if (failedText !== texts.STRING_MESSAGES_SAVE_FAILED.toUpperCase()) await phone.fail(`a save that did not land: the message line reads "${failedText}"`);
      await phone.shot('storage-full');
      const asks = await page.evaluate(() => {
        const e = new Event('beforeunload', { cancelable: true });
        window.dispatchEvent(e);
        return e.defaultPrevented;
      });
      if (!asks) await phone.fail('with the storage full the tab closes without asking');
      for (let i = 0; i < 2; i++) {
        await page.keyboard.press('Escape');
        await sleep(300);
      }
      const leaveText = phone.text(await phone.probe(), 'GUI.messageText');
      if (await page.evaluate(() => Voltmere.state.left)) await phone.fail('back twice left the game while its saves did not land');
      if (leaveText !== texts.STRING_MESSAGES_LEAVE_UNSAVED.toUpperCase()) await phone.fail(`leaving with the storage full: the message line reads "${leaveText}"`);
      log('with the storage full: the mark and the message line say so, the tab asks before closing, back twice does not leave');
      profileDisk.free();
      await phone.until('the mark gone once the game saves again', (p) => !p.ui.some((u) => u.id === 'SaveWarning.SaveNow'), 20000);
      log('with room again the game saved by itself and the mark went');
    } else {
      log(`storage full: SKIPPED (${profileDisk.why})`);
    }

    // 7. No network: the service worker's copy starts the game.
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.setOfflineMode(true);
    await page.reload({ waitUntil: 'load' });
    await phone.ready();
    const offline = await phone.until('the game offline', (p) => (p.buildings ? p : null));
    await phone.shot('offline');
    if (!turbineAt(offline, [tx, ty])) await phone.fail('offline, the saved turbine is missing');
    log('offline: the game started from the cached build, with the saved turbine');
    await page.setOfflineMode(false);

    // 8. A damaged save in the browser: the page says so and leaves it as it is.
    //    Both copies of the newest save are cut, while no game runs.
    const whole = newest(await offTheGame(page, address, readSave));
    const cut = { text: whole.text.slice(0, Math.floor(whole.text.length / 2)), number: whole.number + 1 };
    await offTheGame(page, address, writeSave, cut);
    await page.goto(address, { waitUntil: 'load' });
    await page.waitForFunction(() => typeof Voltmere !== 'undefined' && Voltmere.state.failed, { timeout: 60000 });
    const message = await page.evaluate(() => Voltmere.state.failed);
    await phone.shot('damaged');
    const kept = await offTheGame(page, address, readSave);
    if (kept.record !== cut.text || kept.journal !== cut.number + ' ' + cut.text) await phone.fail('the damaged save was changed');
    log(`a damaged save is refused with "${message}" and left as it was`);

    // 9. From an HTTPS host under a sub-path.
    await fromHttpsHost(browser, tls);

    // 10. The other shapes.
    await otherShapes(browser, address);

    // 11. The cloud save: a phone links with a desktop (a sim) through a server that also serves the site.
    if (voltmere) await linksWithADesktop(browser);
    else log('cloud save: SKIPPED (no voltmere program given)');

    if (phone.errors.length) log('page errors (not fatal):', phone.errors.join(' | '));
  } finally {
    await browser.close();
    server.kill();
    profileDisk.unmount();
  }
  // Only once the browser is closed: it writes its profile until then.
  if (!process.env.VOLTMERE_WEB_KEEP) fs.rmSync(work, { recursive: true, force: true });
  else log('screenshots in', work);
  log('1 passed, 0 failed');
}

main().catch((e) => {
  console.error('web: FAIL:', e.message);
  console.error('web: screenshots and the browser profile kept in', work);
  process.exit(1);
});
