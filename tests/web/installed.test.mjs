// The page as a phone's app: Chromium finds it installable, one visit is enough to start it
// without a network, a new version waits for the next launch, the first load stays small, and
// the loading bar and the error screen (with its retry) show what happens. How soon the bar
// and the first frame come on a slow phone is measured by bench/web.mjs.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { cpSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { brotliDecompressSync, gunzipSync } from 'node:zlib';
import { GamePage, missingPrerequisite, openBrowser, outDir, phoneContext, siteDir } from './page.mjs';

const skip = missingPrerequisite() || false;

// Waits until the service worker has cached this version and controls the page.
async function offlineReady(page) {
  await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    if (!navigator.serviceWorker.controller)
      await new Promise((r) => navigator.serviceWorker.addEventListener('controllerchange', r, { once: true }));
  });
}

test('the site names every file by its content and pre-caches the game', { skip }, () => {
  const names = readdirSync(siteDir).sort();
  const plain = names.filter((n) => !/\.[0-9a-f]{12}\.[a-z]+(\.br|\.gz)?$/.test(n));
  assert.deepEqual(plain, ['index.html', 'sw.js']);
  const sw = readFileSync(join(siteDir, 'sw.js'), 'utf8');
  for (const part of ['estateblock', 'music', 'save', 'manifest', 'pictures-first', 'pictures-later'])
    assert.ok(names.some((n) => n.startsWith(part + '.') && sw.includes(`"${n}"`)), `${part} is not pre-cached`);
  // A compressed form is the file's own bytes, and only the file is pre-cached.
  const packed = names.filter((n) => /\.(br|gz)$/.test(n));
  assert.ok(packed.some((n) => /^estateblock\.[0-9a-f]+\.wasm\.br$/.test(n)), packed.join());
  for (const n of packed) {
    const bytes = readFileSync(join(siteDir, n));
    const plainBytes = readFileSync(join(siteDir, n.slice(0, -3)));
    assert.ok((n.endsWith('.br') ? brotliDecompressSync(bytes) : gunzipSync(bytes)).equals(plainBytes), n);
    assert.ok(!sw.includes(`"${n}"`), `${n} is pre-cached`);
  }
});

test('an installable app that starts offline after one visit', { skip, timeout: 120000 }, async (t) => {
  const b = await openBrowser(phoneContext, siteDir, { persistent: true });
  try {
    const game = new GamePage(await b.context.newPage());
    await game.open(b.url);
    await offlineReady(game.page);

    await t.test("Chromium's own check finds nothing against installing it", async () => {
      const cdp = await b.context.newCDPSession(game.page);
      const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
      assert.deepEqual(installabilityErrors, []);
      const manifest = await cdp.send('Page.getAppManifest');
      assert.deepEqual(manifest.errors, []);
      const m = JSON.parse(manifest.data);
      assert.equal(m.display, 'standalone');
      assert.equal(m.orientation, 'portrait');
      assert.ok(m.icons.some((i) => i.purpose === 'maskable' && i.sizes === '512x512'));
      await cdp.detach();
    });

    await t.test('with the server gone, a reload starts the game on its save', async () => {
      await game.tap('/Canvas/LowerMenu/Tab');
      await game.page.evaluate(() => Module._eb_web_flush());
      const keys = async () => game.page.evaluate(() => JSON.parse(localStorage.getItem('estateblock.prefs'))
          .prefs.map((p) => p[0]).sort());
      const before = await keys();
      assert.ok(before.length > 0);
      b.stopServer();
      await game.page.reload();
      await game.firstFrame();
      assert.equal(await game.active('/Canvas/TopBar'), true);
      assert.deepEqual((await keys()).filter((k) => before.includes(k)), before);
      await game.page.screenshot({ path: join(outDir, 'test-offline-reload.png') });
    });
    assert.deepEqual(game.errors, []);
  } finally {
    await b.close();
  }
});

test('a new version is taken at the next launch, not in the middle of a game', { skip, timeout: 120000 },
     async () => {
  // A copy of the site, so that its next version can be put in place while it is played.
  const dir = mkdtempSync(join(tmpdir(), 'eb-site-'));
  cpSync(siteDir, dir, { recursive: true });
  const b = await openBrowser(phoneContext, dir);
  try {
    const page = await b.context.newPage();
    const game = new GamePage(page);
    await game.open(b.url);
    await offlineReady(page);
    const html = readFileSync(join(dir, 'index.html'), 'utf8');
    writeFileSync(join(dir, 'index.html'), html.replace('<title>Estate Block</title>', '<title>Estate Block (next)</title>'));
    const sw = readFileSync(join(dir, 'sw.js'), 'utf8');
    writeFileSync(join(dir, 'sw.js'), sw.replace(/const VERSION = "[0-9a-f]+"/, 'const VERSION = "next"'));
    await page.evaluate(async () => {
      const r = await navigator.serviceWorker.getRegistration();
      await r.update();
      const w = r.installing || r.waiting;
      if (w && w.state !== 'installed')
        await new Promise((done) => w.addEventListener('statechange', () => w.state === 'installed' && done()));
    });
    // A reload is the same launch: the old game again, the new worker waiting.
    await page.reload();
    await game.firstFrame();
    assert.equal(await page.title(), 'Estate Block');
    assert.equal(await page.evaluate(async () => !!(await navigator.serviceWorker.getRegistration()).waiting), true);
    // The player closes the game; the next launch is the new version, and only its cache is left.
    await page.close();
    const next = await b.context.newPage();
    await next.goto(b.url);
    await next.waitForFunction(() => document.title === 'Estate Block (next)', null, { timeout: 20000 });
    await next.waitForFunction(async () => (await caches.keys()).join() === 'estateblock-next', null,
                               { timeout: 20000 });
  } finally {
    await b.close();
    rmSync(dir, { recursive: true, force: true });
  }
});

test('the first load stays under 1 MB compressed and draws the first frame', { skip, timeout: 60000 }, async () => {
  const b = await openBrowser();
  try {
    const page = await b.context.newPage();
    // The page's requests and its workers' (the pictures' decoders fetch their bundles), as sent.
    const finished = [];
    page.on('requestfinished', async (r) => {
      if (!/^https?:/.test(r.url())) return;
      const sizes = await r.sizes();
      const t = r.timing();
      finished.push({ name: r.url(), at: t.startTime + t.responseEnd,
                      bytes: sizes.responseBodySize + sizes.responseHeadersSize });
    });
    const game = new GamePage(page);
    await game.open(b.url);
    const firstFrameAt = await page.evaluate(() => performance.timeOrigin + window.ebFirstFrameMs);
    const entries = finished.filter((e) => e.at < firstFrameAt);
    const total = entries.reduce((s, e) => s + e.bytes, 0);
    for (const file of [/\/$/, /\/estateblock\.[0-9a-f]{12}\.wasm$/, /\/estateblock\.[0-9a-f]{12}\.js$/,
                        /\/estateblock\.[0-9a-f]{12}\.data$/, /\/pictures-first\.[0-9a-f]{12}\.data$/])
      assert.ok(entries.some((e) => file.test(e.name)), `${file} before the first frame: ${JSON.stringify(entries)}`);
    assert.ok(total < 1000000, `${total} bytes before the first frame`);
  } finally {
    await b.close();
  }
});

test("the first frame waits for the first screen's pictures only; the others come after it",
     { skip, timeout: 60000 }, async () => {
  const b = await openBrowser({ ...phoneContext, serviceWorkers: 'block' });
  try {
    const page = await b.context.newPage();
    let release;
    const held = new Promise((r) => { release = r; });
    await page.route(/pictures-later\.[0-9a-f]+\.data$/, async (route) => {
      await held;
      await route.continue();
    });
    const game = new GamePage(page);
    await game.open(b.url);
    const early = await page.evaluate(() => Module.picturesAskedEarly());
    assert.ok(early.length > 20, JSON.stringify(early));
    // A picture asked for outside the first bundle would hold the first frame back for the rest.
    assert.deepEqual(early.filter((p) => p.bundle !== 0), [], 'first-screen.txt misses these');
    const shop = 'pictures/estates/01-newsstand-1.png';
    assert.equal(await page.evaluate((p) => Module.pictureReady(p), shop), false);
    release();
    // Decoded once in, before anything asks for it.
    await page.waitForFunction((p) => Module.pictureReady(p), shop, { timeout: 20000 });
    assert.deepEqual(game.errors, []);
  } finally {
    await b.close();
  }
});

test('a bundle of pictures its worker could not fetch is fetched by the page', { skip, timeout: 60000 }, async () => {
  const b = await openBrowser({ ...phoneContext, serviceWorkers: 'block' });
  try {
    const page = await b.context.newPage();
    let asked = 0;
    await page.route(/pictures-first\.[0-9a-f]+\.data$/, (route) => (asked++ === 0 ? route.abort() : route.continue()));
    const game = new GamePage(page);
    await game.open(b.url);
    // The worker's fetch failed, the page's own came through: the first frame is drawn.
    assert.equal(asked, 2);
    assert.equal(await page.isVisible('#error'), false);
    assert.deepEqual(game.errors, []);
  } finally {
    await b.close();
  }
});

test('the loading bar shows at once and moves; a missing file gives an error screen with a retry',
     { skip, timeout: 90000 }, async () => {
  // Without the service worker: it would answer from its cache, past the routes below.
  const b = await openBrowser({ ...phoneContext, serviceWorkers: 'block' });
  try {
    const page = await b.context.newPage();
    // The data comes slowly, so the bar is seen part-way.
    let release;
    const held = new Promise((r) => { release = r; });
    await page.route(/estateblock\.[0-9a-f]+\.data$/, async (route) => {
      await held;
      await route.continue();
    });
    await page.goto(b.url, { waitUntil: 'commit' });
    await page.waitForSelector('#bar', { state: 'visible' });
    await page.waitForFunction(() => parseFloat(document.getElementById('fill').style.width) > 0, null,
                               { timeout: 20000 });
    const part = await page.evaluate(() => parseFloat(document.getElementById('fill').style.width));
    assert.ok(part > 0 && part < 100, `${part}%`);
    release();
    const game = new GamePage(page);
    await game.firstFrame();
    assert.equal(await page.isVisible('#loading'), false);

    // The wasm is missing: the error screen says so; once it is back, the retry starts the game.
    let missing = true;
    await page.unroute(/estateblock\.[0-9a-f]+\.data$/);
    await page.route(/estateblock\.[0-9a-f]+\.wasm$/, (route) => (missing ? route.fulfill({ status: 404 })
                                                                             : route.continue()));
    await page.reload();
    await page.waitForSelector('#error', { state: 'visible', timeout: 20000 });
    assert.match(await page.textContent('#reason'), /estateblock\.wasm: the server answered 404/);
    assert.equal(await page.isVisible('#loading'), false);
    missing = false;
    await page.click('#retry');
    await game.firstFrame();
    assert.equal(await page.isVisible('#error'), false);
  } finally {
    await b.close();
  }
});
