// The browser test: the web build in Debian's headless Chromium, emulating a phone (412 × 915
// CSS pixels, pixel ratio 2.6, touch). The page loads and shows a real picture; a wind turbine
// is bought and placed with taps and its power sold; a two-finger pinch zooms; the back gesture
// and Escape close the building list; the page goes
// to the background (the game saves), is reloaded, and the turbine and the money are still
// there; with the browser's storage full the player is told and kept once, and the game saves
// again once there is room; with the network gone the page starts again from its offline copy;
// a damaged save is refused with a message and left as it was. Prints the
// budgets: the build's gzip size (checked: at most 5 MB), the first frame after load, and
// frame times with the whole map in view.
//
// usage: node phone_test.mjs SITE   (VOLTMERE_WEB_KEEP=1 keeps the screenshots of a passing run)
import { spawn, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import zlib from 'node:zlib';

import puppeteer from 'puppeteer-core';

const kGzipBudget = 5 * 1024 * 1024;
const kPhone = { width: 412, height: 915, deviceScaleFactor: 2.6, isMobile: true, hasTouch: true };
const kUserAgent = 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/156.0 Mobile Safari/537.36';

const site = process.argv[2];
if (!site || !fs.existsSync(path.join(site, 'index.html'))) {
  console.error('usage: node phone_test.mjs SITE (the web build\'s site folder, with index.html)');
  process.exit(2);
}
const here = path.dirname(fileURLToPath(import.meta.url));
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'voltmere-web-'));
const log = (...a) => console.log('web:', ...a);
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// --- the download budget: every file of the site, gzipped ------------------------------------
function gzipSize(dir) {
  let total = 0;
  for (const entry of fs.readdirSync(dir, { withFileTypes: true })) {
    const file = path.join(dir, entry.name);
    total += entry.isDirectory() ? gzipSize(file) : zlib.gzipSync(fs.readFileSync(file), { level: 9 }).length;
  }
  return total;
}

function serve() {
  const server = spawn('python3', [path.join(here, '../../platform/web/serve.py'), site, '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
  return new Promise((resolve, reject) => {
    server.stdout.once('data', (d) => resolve({ server, address: String(d).trim() }));
    server.once('exit', (code) => reject(new Error('the server stopped: ' + code)));
  });
}

class Phone {
  constructor(page) {
    this.page = page;
    this.errors = [];
    page.on('pageerror', (e) => this.errors.push(String(e)));
    page.on('console', (m) => { if (m.type() === 'error') this.errors.push(m.text()); });
    this.shots = 0;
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
  async tap(x, y) {
    const k = await this.ratio();
    await this.page.touchscreen.tap(x / k, y / k);
  }
  async tapControl(id) {
    const e = await this.settled(id);
    await this.tap(e.x, e.y);
    return e;
  }
  // Two fingers about (cx, cy) in CSS pixels, their half-distance going from `from` to `to`.
  async pinch(cdp, cx, cy, from, to) {
    const points = (d) => [{ x: cx - d, y: cy, id: 0 }, { x: cx + d, y: cy, id: 1 }];
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: points(from) });
    for (let i = 1; i <= 10; i++) {
      await sleep(40);
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: points(from + (to - from) * i / 10) });
    }
    await sleep(40);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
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

function turbineAt(p, tile) {
  return (p.buildings || []).some((b) => b.tile[0] === tile[0] && b.tile[1] === tile[1] && b.buildingType === 0);
}

async function main() {
  const gzip = gzipSize(site);
  log(`download size of the build, gzipped: ${(gzip / 1024 / 1024).toFixed(2)} MB (budget 5 MB)`);
  if (gzip > kGzipBudget) throw new Error('the build is over its download budget');

  const { server, address } = await serve();
  const profileDisk = new ProfileDisk(path.join(work, 'profile-disk'));
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    userDataDir: path.join(profileDisk.mounted ? profileDisk.dir : work, 'profile'),
    args: ['--no-sandbox', '--autoplay-policy=no-user-gesture-required'],
  });
  try {
    const page = await browser.newPage();
    await page.emulate({ viewport: kPhone, userAgent: kUserAgent });
    const phone = new Phone(page);
    const cdp = await page.createCDPSession();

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

    // 2. BUILD, the wind turbine's card, a free tile, the confirmation's BUILD.
    const before = await phone.probe();
    const w = page.viewport().width * await phone.ratio(), h = page.viewport().height * await phone.ratio();
    const candidates = (before.free || []).filter(([, , x, y]) => x > 0.15 * w && x < 0.85 * w && y > 0.40 * h && y < 0.72 * h);
    if (!candidates.length) await phone.fail('no free tile in the middle of the view');
    const [tx, ty, x, y] = candidates.sort((a, b) => Math.hypot(a[2] - w / 2, a[3] - 0.55 * h) - Math.hypot(b[2] - w / 2, b[3] - 0.55 * h))[0];
    await phone.tapControl('GUI.BuildMode');
    await phone.tapControl('BuildGUI.ChooseBuilding.0');
    await phone.until('the building list closes', (p) => !p.ui.some((u) => u.id === 'BuildGUI.ChooseBuilding.0'));
    await sleep(400);
    await phone.tap(x, y);
    await phone.shot('framed');
    await phone.tapControl('BuildingSystem.PlaceBuilding');
    await phone.until(`a wind turbine on tile ${tx},${ty}`, (p) => turbineAt(p, [tx, ty]));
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
    await phone.pinch(cdp, kPhone.width / 2, kPhone.height * 0.5, 40, 140);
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

    // 6b. The browser's storage is full (the profile's disk, filled): the save does not land,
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
    const damaged = await page.evaluate(() => new Promise((resolve, reject) => {
      const open = indexedDB.open('voltmere', 1);
      open.onerror = () => reject(open.error);
      open.onsuccess = () => {
        const store = open.result.transaction('saves', 'readwrite').objectStore('saves');
        const get = store.get('store');
        get.onsuccess = () => {
          const cut = get.result.slice(0, Math.floor(get.result.length / 2));
          store.put(cut, 'store').onsuccess = () => resolve(cut);
        };
      };
    }));
    await page.reload({ waitUntil: 'load' });
    await page.waitForFunction(() => typeof Voltmere !== 'undefined' && Voltmere.state.failed, { timeout: 60000 });
    const message = await page.evaluate(() => Voltmere.state.failed);
    const kept = await page.evaluate(() => new Promise((resolve) => {
      indexedDB.open('voltmere', 1).onsuccess = (e) => {
        e.target.result.transaction('saves').objectStore('saves').get('store').onsuccess = (g) => resolve(g.target.result);
      };
    }));
    await phone.shot('damaged');
    if (kept !== damaged) await phone.fail('the damaged save was changed');
    log(`a damaged save is refused with "${message}" and left as it was`);

    if (phone.errors.length) log('page errors (not fatal):', phone.errors.join(' | '));
  } finally {
    await browser.close();
    server.kill();
    profileDisk.unmount();
  }
  if (!process.env.VOLTMERE_WEB_KEEP) fs.rmSync(work, { recursive: true, force: true });
  else log('screenshots in', work);
  log('1 passed, 0 failed');
}

main().catch((e) => {
  console.error('web: FAIL:', e.message);
  console.error('web: screenshots and the browser profile kept in', work);
  process.exit(1);
});
