// The page's side of the game: the canvas drawing the engine's draw lists, touches, mouse and
// keys, WebAudio, the store in IndexedDB (with its journal in localStorage), visibility as the
// background, leaving after a quit. The game itself is voltmere.js / voltmere.wasm; this
// script runs first and starts it once the store, the sprites and the fonts are ready.
'use strict';

const Voltmere = (() => {
  const canvas = document.getElementById('game');
  const screen = canvas.getContext('2d', { alpha: false });
  let ctx = screen;  // where drawing goes: the screen, or a chunk of the world being kept
  const state = { firstFrameMs: null, commits: 0, commitFailures: 0, commitFailing: false, failed: null, left: false, elsewhere: false };

  // --- the loading screen: inline in the page, up from the first paint to the first frame -----
  // The bar weighs each part (the game, its data, the faces, the sprites) by its size, counted
  // as it arrives: the game and its data byte by byte, the faces file by file, the sprites as
  // they are decoded.
  const loading = (() => {
    const bar = document.getElementById('loading-bar');
    const sizes = JSON.parse(bar.dataset.parts);
    const total = Object.values(sizes).reduce((a, b) => a + b, 0) || 1;
    const arrived = {};
    return {
      progress(part, bytes) {
        arrived[part] = Math.min(bytes, sizes[part] || 0);
        bar.value = Object.values(arrived).reduce((a, b) => a + b, 0) / total;
      },
      done(part) { this.progress(part, sizes[part] || 0); },
      share(part, fraction) { this.progress(part, fraction * (sizes[part] || 0)); },
      close() { document.getElementById('loading')?.remove(); },
    };
  })();
  // The game's download counted through a stream on its way to the compiler.
  function instantiateCounted(imports, receive) {
    fetch('voltmere.wasm', { credentials: 'same-origin' }).then((response) => {
      if (!response.ok) throw new Error('voltmere.wasm: ' + response.status + ' ' + response.statusText);
      let bytes = 0;
      const counted = response.body.pipeThrough(new TransformStream({
        transform(chunk, out) {
          bytes += chunk.length;
          loading.progress('voltmere.wasm', bytes);
          out.enqueue(chunk);
        },
      }));
      return WebAssembly.instantiateStreaming(new Response(counted, { headers: { 'Content-Type': 'application/wasm' } }), imports);
    }).then((made) => receive(made.instance, made.module), (e) => fail('the game could not be loaded: ' + e));
    return {};
  }
  // Emscripten tells the data file's download as "Downloading data... (LOADED/TOTAL)", and
  // "Running..." once everything has arrived.
  function status(text) {
    const m = /\((\d+)\/\d+\)/.exec(text || '');
    if (m) loading.progress('voltmere.data', Number(m[1]));
    else if (/^Running/.test(text || '')) loading.done('voltmere.data');
  }

  // --- canvas size: CSS pixels times the device's pixel ratio ------------------------------
  // The safe area's insets in CSS pixels, read from a probe whose padding is env(safe-area-inset-*);
  // a test may set window.voltmereTestInsets ({top, right, bottom, left}), as a headless browser
  // has no bars of its own.
  const safeArea = document.getElementById('safe-area');
  const insets = { top: 0, right: 0, bottom: 0, left: 0 };
  function readInsets() {
    const emulated = window.voltmereTestInsets;
    const style = emulated ? null : getComputedStyle(safeArea);
    for (const edge of ['top', 'right', 'bottom', 'left']) {
      const css = emulated ? Number(emulated[edge]) : parseFloat(style['padding-' + edge]);
      insets[edge] = Number.isFinite(css) && css > 0 ? css : 0;
    }
  }
  function fit() {
    const dpr = window.devicePixelRatio || 1;
    const w = Math.max(1, Math.round(window.innerWidth * dpr));
    const h = Math.max(1, Math.round(window.innerHeight * dpr));
    if (canvas.width !== w || canvas.height !== h) {
      canvas.width = w;
      canvas.height = h;
    }
  }
  function refit() {
    fit();
    readInsets();
  }
  window.addEventListener('resize', () => {
    refit();
    wake();
  });
  window.addEventListener('orientationchange', refit);
  refit();
  // Canvas pixels per CSS pixel.
  const pixelRatio = () => canvas.width / Math.max(1, window.innerWidth);

  // --- sprites: SVG files rasterized by the browser at the size drawn -----------------------
  // They come in one file (sprites.json: the sprites' manifest and every SVG's text), so a phone
  // waits one round trip for them rather than one per sprite.
  let manifest = { sprites: {}, flags: {} };
  let svgs = {};               // file -> SVG text
  const pictures = new Map();  // file -> {image, ready}
  const named = [];            // sprite id -> picture
  const rasters = new Map();   // "id w h tint" -> canvas, oldest first
  let missedDraw = false;      // something was drawn before its picture or face was ready
  const kRasterBudget = 24 * 1024 * 1024;  // pixels
  let rasterPixels = 0;

  function fileOf(name) {
    if (manifest.sprites && manifest.sprites[name]) return manifest.sprites[name];
    if (name.startsWith('flags/') && manifest.flags && manifest.flags[name.slice(6)]) return manifest.flags[name.slice(6)];
    return name + '.svg';
  }
  function picture(file) {
    let p = pictures.get(file);
    if (!p) {
      const image = new Image();
      p = { image, ready: false };
      image.onload = () => { p.ready = true; };
      image.onerror = () => console.error('sprites: cannot draw ' + file);
      if (file in svgs) image.src = URL.createObjectURL(new Blob([svgs[file]], { type: 'image/svg+xml' }));
      else console.error('sprites: ' + file + ' is not in sprites.json');
      pictures.set(file, p);
    }
    return p;
  }
  async function loadSprites() {
    try {
      ({ manifest, files: svgs } = await (await fetch('sprites.json')).json());
    } catch (e) {
      console.error('sprites: sprites.json unreadable', e);
    }
    const files = new Set([...Object.values(manifest.sprites || {}), ...Object.values(manifest.flags || {})]);
    let decoded = 0;
    const one = () => loading.share('sprites', ++decoded / files.size);
    await Promise.all([...files].map((f) => picture(f).image.decode().then(() => { pictures.get(f).ready = true; }, () => {}).then(one)));
  }
  // Sizes in steps of 2^(1/4) while the zoom moves, so a pinch does not rasterize every size.
  function step(px) {
    if (px <= 8) return 8;
    return Math.ceil(8 * Math.pow(2, Math.ceil(Math.log2(px / 8) * 4 - 1e-9) / 4) - 1e-6);
  }
  function raster(id, w, h, r, g, b) {
    const p = named[id];
    if (!p || !p.ready) {
      missedDraw = true;
      return null;
    }
    w = Math.max(1, Math.ceil(w));
    h = Math.max(1, Math.ceil(h));
    const tinted = r !== 255 || g !== 255 || b !== 255;
    const key = id + ' ' + w + ' ' + h + (tinted ? ' ' + r + ',' + g + ',' + b : '');
    let c = rasters.get(key);
    if (c) {
      rasters.delete(key);  // most recently used goes last
      rasters.set(key, c);
      return c;
    }
    c = document.createElement('canvas');
    c.width = w;
    c.height = h;
    const x = c.getContext('2d');
    x.drawImage(p.image, 0, 0, w, h);
    if (tinted) {  // multiply by the tint, keeping the picture's own alpha
      x.globalCompositeOperation = 'multiply';
      x.fillStyle = `rgb(${r},${g},${b})`;
      x.fillRect(0, 0, w, h);
      x.globalCompositeOperation = 'destination-in';
      x.drawImage(p.image, 0, 0, w, h);
    }
    rasters.set(key, c);
    rasterPixels += w * h;
    for (const [k, old] of rasters) {
      if (rasterPixels <= kRasterBudget || k === key) break;
      rasterPixels -= old.width * old.height;
      rasters.delete(k);
    }
    return c;
  }
  function aspectOf(id) {
    const p = named[id];
    return p && p.ready && p.image.naturalHeight > 0 ? p.image.naturalWidth / p.image.naturalHeight : 1;
  }
  function nine(c, x, y, w, h, corner) {
    const s = Math.max(1, Math.round(Math.min(c.width, c.height) * 0.28));
    const sx = [0, s, c.width - s, c.width], sy = [0, s, c.height - s, c.height];
    const dx = [x, x + corner, x + w - corner, x + w].map(Math.round);
    const dy = [y, y + corner, y + h - corner, y + h].map(Math.round);
    for (let j = 0; j < 3; j++) {
      for (let i = 0; i < 3; i++) {
        const sw = sx[i + 1] - sx[i], sh = sy[j + 1] - sy[j], dw = dx[i + 1] - dx[i], dh = dy[j + 1] - dy[j];
        if (sw > 0 && sh > 0 && dw > 0 && dh > 0) ctx.drawImage(c, sx[i], sy[j], sw, sh, dx[i], dy[j], dw, dh);
      }
    }
  }

  // --- texts: the canvas shapes them (Arabic, CJK) with our faces first ---------------------
  // Each text's own face by the font it asks for, then the Arabic face, then the CJK face of
  // its language's region (the phone's own), as the desktop picks them letter by letter.
  const kCjk = { 'zh-TW': 'Noto Sans CJK TC', ja: 'Noto Sans CJK JP', ko: 'Noto Sans CJK KR' };
  const kRegion = { 'zh-TW': 'zh-TW', ja: 'ja', ko: 'ko' };
  function faces(font, language) {
    const han = kCjk[language] || 'Noto Sans CJK SC';
    const own = font === 'Cyrillic' ? '"Voltmere Cyrillic"'
      : font === 'Korean' ? '"Noto Sans CJK KR"'
        : font === 'Chinese' ? (language === 'zh-TW' ? '"Noto Sans CJK TC"' : '"Noto Sans CJK SC"')
          : '"Voltmere Sans"';
    return `${own}, "Voltmere Sans", "Voltmere Cyrillic", "Voltmere Arabic", "${han}", sans-serif`;
  }
  const kRtl = /[\u0600-\u06FF\u0750-\u077F\uFB50-\uFEFF]/;
  const kSmallestTextShare = 0.6;  // best fit goes down to this share of the designed size
  function wrap(lines, width) {
    const out = [];
    for (const line of lines) {
      // Words by blanks; CJK texts have none, so they break between any two letters.
      const words = /\s/.test(line) ? line.split(' ') : [...line];
      const joint = /\s/.test(line) ? ' ' : '';
      let current = '';
      for (const word of words) {
        const next = current ? current + joint + word : word;
        if (current && ctx.measureText(next).width > width) {
          out.push(current);
          current = word;
        } else {
          current = next;
        }
      }
      out.push(current);
    }
    return out;
  }
  // The size, lines and block of a text that fits the box, or the smallest one when none does.
  function fitText(str, family, px, w, h) {
    const smallest = Math.max(6, Math.round(px * kSmallestTextShare));
    const widest = (ls) => Math.max(...ls.map((l) => ctx.measureText(l).width));
    for (let size = px; ; size = Math.max(smallest, Math.min(size - 1, Math.floor(size * 0.92)))) {
      ctx.font = `bold ${size}px ${family}`;
      const lineHeight = size * 1.17;
      let lines = str.split('\n');
      if (h >= 1.8 * lineHeight && widest(lines) > w) lines = wrap(lines, w);
      const bw = Math.max(1, widest(lines)), bh = lines.length * lineHeight;
      if ((bw <= w + 0.5 && bh <= h + 0.5) || size === smallest) return { lines, lineHeight, bw, bh };
    }
  }

  // --- input -------------------------------------------------------------------------------
  const fingers = new Map();  // touch identifier -> finger number
  // --- the world's chunks: a canvas each, of what has settled --------------------------------
  const chunks = [];  // id -> canvas
  function chunkBegin(id, side) {
    let c = chunks[id];
    if (!c) {
      c = chunks[id] = document.createElement('canvas');
      c.width = c.height = side;
    }
    ctx = c.getContext('2d', { alpha: false });
    ctx.setTransform(1, 0, 0, 1, 0, 0);
  }

  // --- the frame loop: at animation frames while the hand moves, else after the wait the game
  // asks for. Input during a wait brings the next frame at once, at the next animation frame.
  let loopTimer = null;
  function runTick() {
    const wait = Module._voltmere_tick();
    if (wait < 1) {
      requestAnimationFrame(runTick);
      return;
    }
    // Off the animation frames: a page that waits asks the browser for no frames at all.
    loopTimer = setTimeout(() => {
      loopTimer = null;
      runTick();
    }, wait);
  }
  function wake() {
    if (loopTimer === null) return;
    clearTimeout(loopTimer);
    loopTimer = null;
    requestAnimationFrame(runTick);
  }
  // A face arriving changes how texts already drawn would look.
  document.fonts.addEventListener('loadingdone', () => {
    missedDraw = true;
    wake();
  });

  function at(e) {
    const r = canvas.getBoundingClientRect();
    return [(e.clientX - r.left) * canvas.width / r.width, (e.clientY - r.top) * canvas.height / r.height];
  }
  function send(kind, finger, e) {
    const [x, y] = at(e);
    Module._voltmere_pointer(kind, finger, x, y);
    wake();
  }
  function freeFinger() {
    const used = new Set(fingers.values());
    let f = 1;  // 0 is the mouse's
    while (used.has(f)) f++;
    return f;
  }
  function onTouch(kind) {
    return (e) => {
      e.preventDefault();
      unlockAudio();
      if (!Module.calledRun) return;
      for (const t of e.changedTouches) {
        if (kind === 0) fingers.set(t.identifier, freeFinger());
        const f = fingers.get(t.identifier);
        if (f === undefined) continue;
        send(kind, f, t);
        if (kind >= 2) fingers.delete(t.identifier);
      }
    };
  }
  function listenForInput() {
    const opts = { passive: false };
    canvas.addEventListener('touchstart', onTouch(0), opts);
    canvas.addEventListener('touchmove', onTouch(1), opts);
    canvas.addEventListener('touchend', onTouch(2), opts);
    canvas.addEventListener('touchcancel', onTouch(3), opts);
    let mouseDown = false;
    canvas.addEventListener('mousedown', (e) => {
      if (e.button !== 0) return;
      unlockAudio();
      mouseDown = true;
      send(0, 0, e);
    });
    window.addEventListener('mousemove', (e) => { if (mouseDown) send(1, 0, e); });
    window.addEventListener('mouseup', (e) => {
      if (e.button !== 0 || !mouseDown) return;
      mouseDown = false;
      send(2, 0, e);
    });
    canvas.addEventListener('wheel', (e) => {
      e.preventDefault();
      const [x, y] = at(e);
      const notches = e.deltaMode === 0 ? -e.deltaY / 100 : -e.deltaY;
      Module._voltmere_wheel(notches, x, y);
      wake();
    }, opts);
    window.addEventListener('keydown', (e) => {
      unlockAudio();
      if (e.repeat || e.ctrlKey || e.metaKey || e.altKey) return;
      key(e.key);
      if (e.key === 'Escape' || e.key === 'Backspace') e.preventDefault();
    });
    // The phone's back gesture: one history entry of our own above the one the page opened on,
    // taken back each time. A reload lands on ours again and adds none.
    ownEntry();
    window.addEventListener('popstate', () => {
      if (state.left) return;
      key('BrowserBack');
      ownEntry();
    });
    document.addEventListener('visibilitychange', () => {
      wake();
      if (!state.left) Module._voltmere_background(document.hidden ? 1 : 0);
      else if (!document.hidden) offerToPlay();  // back on a page that had quit
    });
    // Closing the tab while the last save did not land: the browser asks once more, as the game
    // asks before its own quit.
    window.addEventListener('beforeunload', (e) => {
      if (!state.commitFailing) return;
      e.preventDefault();
      e.returnValue = '';
    });
    window.addEventListener('pagehide', () => Module._voltmere_background(1));
    window.addEventListener('pageshow', (e) => {
      if (!e.persisted) return;
      if (state.left) resume();  // forward again to a game that had quit: it plays on
      else Module._voltmere_background(0);
    });
    document.getElementById('resume').addEventListener('pointerup', resume);
  }
  function ownEntry() {
    if (!(history.state && history.state.voltmere)) history.pushState({ voltmere: true }, '');
  }

  // --- leaving after a quit ------------------------------------------------------------------
  // Back past our entry and the one the page opened on. A tab opened on the game (an installed
  // app) has nothing behind it and the page stays: the saved game then waits behind "tap to
  // play" instead of standing frozen.
  const kLeaveWaitMs = 1000;
  function leave() {
    state.left = true;
    history.go(history.state && history.state.voltmere ? -2 : -1);
    setTimeout(() => { if (!document.hidden) offerToPlay(); }, kLeaveWaitMs);
  }
  function offerToPlay() {
    if (state.left) document.getElementById('resume').hidden = false;
  }
  function resume() {
    document.getElementById('resume').hidden = true;
    if (!state.left) return;
    state.left = false;
    ownEntry();
    Module._voltmere_resume();
  }
  function key(name) {
    const n = lengthBytesUTF8(name) + 1, p = Module._malloc(n);
    stringToUTF8(name, p, n);
    Module._voltmere_key(p);
    Module._free(p);
    wake();
  }

  // --- sound -------------------------------------------------------------------------------
  let audio = null;
  const clips = [];  // id -> {samples, rate, buffer}
  function unlockAudio() {
    if (!audio && window.AudioContext) audio = new AudioContext();
    if (audio && audio.state === 'suspended') audio.resume();
  }

  // --- the store: one IndexedDB record holding the whole store's text -----------------------
  // An IndexedDB write completes after the page may be gone (a reload, a closed tab), so every
  // save is first journalled in localStorage, which is written before the call returns. Each
  // save has a number, one more than the last; the start takes whichever of the two is newer.
  const kJournal = 'voltmere-journal';  // "<save number> <store text>"
  let db = null, storeText = null, storeError = null, saveNumber = 0;
  function readJournal() {
    try {
      const j = localStorage.getItem(kJournal);
      const space = j ? j.indexOf(' ') : -1;
      const number = space > 0 ? Number(j.slice(0, space)) : NaN;
      const numbered = Number.isInteger(number) && number > 0;
      if (j && !numbered) console.warn('store: the journal has no save number; ignored');
      return numbered ? { number, text: j.slice(space + 1) } : null;
    } catch (e) {
      console.warn('store: the journal cannot be read:', e);
      return null;
    }
  }
  function writeJournal(text) {
    try {
      localStorage.setItem(kJournal, saveNumber + ' ' + text);
    } catch (e) {
      console.warn('store: the save is not journalled (' + e + '); it lands when IndexedDB completes');
    }
  }
  // The newer of the IndexedDB record and the journal; on a tie the record, which is durable.
  function reconcile(recorded, recordedNumber) {
    const journal = readJournal();
    if (journal && journal.number > recordedNumber) {
      storeText = journal.text;
      saveNumber = journal.number;
    } else {
      storeText = recorded === undefined ? null : recorded;
      saveNumber = recordedNumber;
    }
  }
  let reopening = false, latest = null;  // a save waiting for the connection to open again
  // The browser closes a connection whose storage failed (a full disk): later saves open it again.
  function adopt(connection) {
    db = connection;
    connection.onclose = () => { if (db === connection) db = null; };
  }
  function reopen(text) {
    latest = text;
    if (reopening) return;
    reopening = true;
    const open = indexedDB.open('voltmere', 1);
    open.onsuccess = () => {
      reopening = false;
      adopt(open.result);
      const waiting = latest;
      latest = null;
      Voltmere.commitStore(waiting);
    };
    open.onerror = () => {
      reopening = false;
      state.commitFailing = true;
      console.error('store: the storage cannot be opened again (' + open.error + '); the next save tries again');
    };
  }
  function openStore() {
    return new Promise((resolve) => {
      if (!window.indexedDB) {
        storeError = 'this browser has no IndexedDB';
        return resolve();
      }
      const open = indexedDB.open('voltmere', 1);
      open.onupgradeneeded = () => open.result.createObjectStore('saves');
      open.onerror = () => { storeError = String(open.error); resolve(); };
      open.onsuccess = () => {
        adopt(open.result);
        const saves = db.transaction('saves', 'readonly').objectStore('saves');
        const get = saves.get('store'), number = saves.get('number');
        number.onsuccess = () => {
          // Something that is not our text is left as it is: the game refuses to start over it.
          if (get.result !== undefined && typeof get.result !== 'string') storeError = 'the saved game in this browser is not a text';
          else reconcile(get.result, Number.isInteger(number.result) ? number.result : 0);
          resolve();
        };
        get.onerror = number.onerror = (e) => { storeError = String(e.target.error); resolve(); };
      };
    });
  }
  // The data folder (backups) in IndexedDB too: read before the game starts, written back
  // after each save, one write at a time.
  const kDataFolder = '/voltmere';
  let folderSync = null, folderAgain = false;
  function mountDataFolder() {
    Module.FS.mkdir(kDataFolder);
    Module.FS.mount(IDBFS, {}, kDataFolder);
    return new Promise((resolve) => Module.FS.syncfs(true, (e) => {
      if (e) console.warn('data folder: not read from IndexedDB:', e);
      resolve();
    }));
  }
  function syncDataFolder() {
    if (folderSync) {
      folderAgain = true;
      return;
    }
    folderSync = new Promise((resolve) => Module.FS.syncfs(false, (e) => {
      if (e) console.error('data folder: not written to IndexedDB:', e);
      resolve();
    })).then(() => {
      folderSync = null;
      if (folderAgain) {
        folderAgain = false;
        syncDataFolder();
      }
    });
  }
  async function persist() {
    // Asks the browser not to clear the store under storage pressure.
    if (navigator.storage && navigator.storage.persist) {
      try { await navigator.storage.persist(); } catch (e) { /* a hint only */ }
    }
  }

  // --- one game per browser: a second tab waits until the first is closed -----------------
  // Two tabs would each save their own game over the other's. The game is held with a Web Lock
  // for as long as the page lives; a tab that finds it held says so, reads and saves nothing,
  // and starts the game (on the other tab's last save) once the lock comes free. Browsers give
  // Web Locks only to secure pages (HTTPS, localhost); elsewhere the tab plays unguarded.
  const kGameLock = 'voltmere-game';
  const holdForever = () => new Promise(() => {});
  function holdTheGame() {
    if (!navigator.locks) {
      console.warn('this page cannot see other tabs (no Web Locks: not a secure page); a second tab would save over this one');
      return Promise.resolve();
    }
    return new Promise((resolve) => {
      const held = () => {
        if (state.elsewhere) notice(null);
        state.elsewhere = false;
        resolve();
        return holdForever();
      };
      navigator.locks.request(kGameLock, { ifAvailable: true }, (lock) => {
        if (lock) return held();
        state.elsewhere = true;
        notice('Voltmere is open in another tab or window of this browser, and saves there.\n\n' +
          'Close it, and the game goes on here from where it was.');
        navigator.locks.request(kGameLock, held);
        return undefined;
      });
    });
  }
  function notice(message) {
    const box = document.getElementById('notice');
    box.textContent = message || '';
    box.hidden = !message;
  }

  function fail(message) {
    state.failed = message;
    const box = document.getElementById('failure');
    box.textContent = message;
    box.hidden = false;
  }

  // The art and the standard face download from the moment this script runs, beside the game
  // itself (not after it: on a phone's network that would put their round trips after its own).
  // The Cyrillic and Arabic faces follow the first frame, so they do not share the network
  // with the game; until they arrive, those letters are drawn in the phone's own face.
  const art = Promise.all([loadSprites(),
    document.fonts.load('bold 16px "Voltmere Sans"').then(() => loading.done('fonts/VoltmereSans-Bold.ttf'))]);
  function loadOtherFaces() {
    for (const [font, text] of [['bold 16px "Voltmere Cyrillic"', '\u0416'], ['bold 16px "Voltmere Arabic"', '\u0628']]) {
      document.fonts.load(font, text).catch((e) => console.warn('fonts: ' + font + ' not loaded:', e));
    }
  }

  async function prepare() {
    // The store is read only once this tab holds the game: after the other tab's last save.
    const store = holdTheGame().then(() => Promise.all([openStore(), mountDataFolder()]));
    await Promise.all([store, art]);
    persist();
    listenForInput();
  }

  return {
    state,
    prepare,
    canvasWidth: () => canvas.width,
    canvasHeight: () => canvas.height,
    pixelRatio,
    // Canvas pixels the system's bars take at an edge: 0 top, 1 right, 2 bottom, 3 left.
    inset: (edge) => insets[['top', 'right', 'bottom', 'left'][edge]] * pixelRatio(),
    clear(r, g, b) {
      if (ctx === screen) fit();
      ctx.setTransform(1, 0, 0, 1, 0, 0);
      ctx.globalAlpha = 1;
      ctx.fillStyle = `rgb(${r},${g},${b})`;
      ctx.fillRect(0, 0, ctx.canvas.width, ctx.canvas.height);
    },
    chunkBegin,
    chunkEnd() { ctx = screen; },
    chunkCopy(id, x, y, w, h) {
      screen.globalAlpha = 1;
      screen.drawImage(chunks[id], 0, 0, w, h, x, y, w, h);
    },
    screenFit: fit,
    missed() {
      const missed = missedDraw;
      missedDraw = false;
      return missed;
    },
    startLoop: () => requestAnimationFrame(runTick),
    spriteName(id, name) { named[id] = picture(fileOf(name)); },
    sprite(id, x, y, w, h, mode, exact, r, g, b, a, flip, rotation, pivotX, pivotY, corner) {
      if (a <= 0 || w < 0.5 || h < 0.5) return;
      ctx.globalAlpha = a / 255;
      if (mode === 2) {  // stretched: the picture at its own proportions, corners kept
        const side = Math.min(w, h), k = aspectOf(id);
        const c = raster(id, k >= 1 ? side * k : side, k >= 1 ? side : side / k, r, g, b);
        if (c) nine(c, x, y, w, h, corner);
        return;
      }
      if (mode === 1) {  // fitted: the picture's proportions inside the box
        const k = aspectOf(id), fw = Math.min(w, h * k), fh = fw / k;
        x += (w - fw) / 2;
        y += (h - fh) / 2;
        w = fw;
        h = fh;
      }
      const c = exact ? raster(id, w, h, r, g, b) : raster(id, step(w), step(h), r, g, b);
      if (!c) return;
      if (!flip && !rotation) {
        ctx.drawImage(c, x, y, w, h);
        return;
      }
      // Turned about the pivot, mirrored about the pivot's line.
      ctx.save();
      ctx.translate(x + pivotX, y + pivotY);
      if (rotation) ctx.rotate(rotation * Math.PI / 180);
      if (flip) ctx.scale(flip & 1 ? -1 : 1, flip & 2 ? -1 : 1);
      ctx.drawImage(c, flip & 1 ? pivotX - w : -pivotX, flip & 2 ? pivotY - h : -pivotY, w, h);
      ctx.restore();
    },
    rect(x, y, w, h, r, g, b, a) {
      ctx.globalAlpha = 1;
      ctx.fillStyle = `rgba(${r},${g},${b},${a / 255})`;
      ctx.fillRect(x, y, w, h);
    },
    line(x0, y0, x1, y1, width, r, g, b, a) {
      ctx.globalAlpha = 1;
      ctx.fillStyle = ctx.strokeStyle = `rgba(${r},${g},${b},${a / 255})`;
      if (x0 === x1 || y0 === y1) {
        ctx.fillRect(Math.floor(Math.min(x0, x1)), Math.floor(Math.min(y0, y1)), Math.max(width, Math.abs(x1 - x0)),
          Math.max(width, Math.abs(y1 - y0)));
        return;
      }
      ctx.lineWidth = width;
      ctx.beginPath();
      ctx.moveTo(x0, y0);
      ctx.lineTo(x1, y1);
      ctx.stroke();
    },
    clip(x, y, w, h) {
      ctx.save();
      ctx.beginPath();
      ctx.rect(x, y, w, h);
      ctx.clip();
    },
    unclip() { ctx.restore(); },
    text(str, font, language, x, y, w, h, px, column, row, r, g, b, a, shadow) {
      if (a <= 0) return;
      ctx.direction = kRtl.test(str) ? 'rtl' : 'ltr';
      if ('lang' in ctx) ctx.lang = kRegion[language] || (language.startsWith('zh') ? 'zh-CN' : language);
      const { lines, lineHeight, bw, bh } = fitText(str, faces(font, language), px, w, h);
      const k = Math.min(1, w / bw, h / bh);  // what still does not fit is squeezed in
      const bx = column === 0 ? x : column === 1 ? x + (w - bw * k) / 2 : x + w - bw * k;
      const by = row === 0 ? y : row === 1 ? y + (h - bh * k) / 2 : y + h - bh * k;
      ctx.save();
      ctx.translate(bx, by);
      ctx.scale(k, k);
      ctx.textBaseline = 'middle';
      ctx.textAlign = column === 0 ? 'left' : column === 1 ? 'center' : 'right';
      const lx = column === 0 ? 0 : column === 1 ? bw / 2 : bw;
      if (shadow) {
        const off = Math.max(1, lineHeight / 1.17 / 18);
        ctx.fillStyle = `rgba(20,24,40,${0.45 * a / 255})`;
        lines.forEach((l, i) => ctx.fillText(l, lx, (i + 0.5) * lineHeight + off));
      }
      ctx.fillStyle = `rgba(${r},${g},${b},${a / 255})`;
      lines.forEach((l, i) => ctx.fillText(l, lx, (i + 0.5) * lineHeight));
      ctx.restore();
    },
    polyline(points, width, r, g, b, a) {
      ctx.globalAlpha = 1;
      ctx.strokeStyle = `rgba(${r},${g},${b},${a / 255})`;
      ctx.lineWidth = width;
      ctx.lineJoin = 'round';
      ctx.lineCap = 'square';
      ctx.beginPath();
      ctx.moveTo(points[0], points[1]);
      for (let i = 2; i < points.length; i += 2) ctx.lineTo(points[i], points[i + 1]);
      ctx.stroke();
    },
    defineClip(id, samples, rate) { clips[id] = { samples: new Float32Array(samples), rate, buffer: null }; },
    playClip(id, volume) {
      const clip = clips[id];
      if (!audio || audio.state !== 'running' || !clip) return;
      if (!clip.buffer) {
        clip.buffer = audio.createBuffer(1, clip.samples.length, clip.rate);
        clip.buffer.copyToChannel(clip.samples, 0);
      }
      const source = audio.createBufferSource(), gain = audio.createGain();
      source.buffer = clip.buffer;
      gain.gain.value = volume * 0.8;
      source.connect(gain).connect(audio.destination);
      source.start();
    },
    storeText: () => storeText,
    storeError: () => storeError,
    // The cloud save's requests: the answer goes back to the game by id, for its next frame.
    fetch(id, method, url, body, token) {
      const headers = { 'Accept': 'application/json' };
      if (body) headers['Content-Type'] = 'application/json';
      if (token) headers['Authorization'] = 'Bearer ' + token;
      const done = (status, text, retryAfter) => {
        const p = Voltmere.newCString(text);
        Module._voltmere_fetch_done(id, status, p, retryAfter);
        Module._free(p);
      };
      const abort = new AbortController();
      const timer = setTimeout(() => abort.abort(), 30000);
      window.fetch(url, { method, headers, body: body || undefined, cache: 'no-store', signal: abort.signal })
        .then((r) => r.text().then((text) => done(r.status, text, parseInt(r.headers.get('Retry-After'), 10) || 0)))
        .catch((e) => done(0, String(e), 0))
        .finally(() => clearTimeout(timer));
    },
    // A text entry the phone's keyboard types into; null when the player cancels.
    askText(title, initial) {
      const text = window.prompt(title, initial);
      return text === null ? 0 : Voltmere.newCString(text);
    },
    newCString(text) {
      if (text === null || text === undefined) return 0;
      const n = lengthBytesUTF8(text) + 1, p = Module._malloc(n);
      stringToUTF8(text, p, n);
      return p;
    },
    commitStore(text) {
      saveNumber++;
      writeJournal(text);
      if (!db) return reopen(text);
      // One transaction holds the whole store and its number: it lands whole or not at all.
      let tx;
      try {
        tx = db.transaction('saves', 'readwrite', { durability: 'strict' });
      } catch (e) {  // the connection is closing under us
        db = null;
        return reopen(text);
      }
      tx.objectStore('saves').put(text, 'store');
      tx.objectStore('saves').put(saveNumber, 'number');
      // Transactions complete in the order they began: the last answer is the latest save's.
      tx.oncomplete = () => {
        state.commits++;
        state.commitFailing = false;
        syncDataFolder();
      };
      tx.onabort = tx.onerror = () => {
        state.commitFailures++;
        state.commitFailing = true;
        console.error('store: the save did not land (' + tx.error + '); the next save writes it all again');
      };
    },
    firstFrame() {
      state.firstFrameMs = performance.now();
      loading.close();
      loadOtherFaces();
    },
    instantiateCounted,
    status,
    openAddress(address) { window.open(address, '_blank', 'noopener'); },
    leave,
    fail,
    probe: () => JSON.parse(UTF8ToString(Module._voltmere_probe())),
  };
})();

var Module = {
  canvas: document.getElementById('game'),
  preRun: [() => {
    addRunDependency('voltmere-page');
    Voltmere.prepare().then(() => removeRunDependency('voltmere-page'),
      (e) => { Voltmere.fail(String(e)); });
  }],
  instantiateWasm: (imports, receive) => Voltmere.instantiateCounted(imports, receive),
  setStatus: (text) => Voltmere.status(text),
  print: (t) => console.log(t),
  printErr: (t) => console.warn(t),
  onAbort: (what) => Voltmere.fail('the game stopped: ' + what),
};

if ('serviceWorker' in navigator && location.protocol !== 'file:') {
  navigator.serviceWorker.register('sw.js').catch((e) => console.warn('offline copy unavailable:', e));
}
