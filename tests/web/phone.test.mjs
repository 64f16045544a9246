// The page on a phone: Back and Esc close the top panel, the music stops in a hidden tab, the
// wake lock comes back on return, and the screen is filled in either orientation, inside the
// safe area.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { GamePage, missingPrerequisite, openBrowser, outDir, phoneContext } from './page.mjs';

const skip = missingPrerequisite() || false;

const setHidden = (page, hidden) => page.evaluate((h) => {
  Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
  Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
  document.dispatchEvent(new Event('visibilitychange'));
}, hidden);

test('Back and Esc close the top panel; with nothing open Back leaves the page', { skip, timeout: 90000 },
     async () => {
  const b = await openBrowser();
  try {
    const page = await b.context.newPage();
    await page.goto('about:blank');
    const game = new GamePage(page);
    await game.open(b.url);
    const shopOpen = () => game.active('/Canvas/LowerMenu/Close');
    // The page holds a history entry while a panel is open. A panel still sliding in ignores
    // its close control (as on the desktop), so Back waits for the slide too.
    const held = async (yes = true) => {
      await page.waitForFunction((y) => !!(history.state && history.state.estateblock) === y, yes);
      if (yes) await page.waitForTimeout(500);
    };

    await game.tap('/Canvas/LowerMenu/Tab');
    await game.until('the shop', shopOpen);
    await held();
    await page.goBack();
    await game.until('the shop to close', async () => !(await shopOpen()));
    assert.equal(new URL(page.url()).origin, new URL(b.url).origin);

    // Two panels: the settings over the shop close one Back at a time.
    await game.tap('/Canvas/LowerMenu/Tab');
    await game.until('the shop', shopOpen);
    await game.tap('/Canvas/SettingsButton');
    await game.until('the settings', () => game.active('/Sound/Settings'));
    await held();
    await page.goBack();
    await game.until('the settings to close', async () => !(await game.active('/Sound/Settings')));
    assert.equal(await shopOpen(), true);
    await held();
    await page.keyboard.press('Escape');
    await game.until('the shop to close', async () => !(await shopOpen()));
    await held(false);

    // Closed by a tap: its history entry goes with it, so Back now leaves the game.
    await game.tap('/Canvas/LowerMenu/Tab');
    await game.until('the shop', shopOpen);
    await held();
    await game.tap('/Canvas/LowerMenu/Close');
    await game.until('the shop to close', async () => !(await shopOpen()));
    await held(false);
    await page.goBack();
    await page.waitForURL('about:blank', { timeout: 10000 });
  } finally {
    await b.close();
  }
});

test('a hidden tab pauses the sound, and the wake lock is taken again on return', { skip, timeout: 60000 },
     async () => {
  const b = await openBrowser();
  try {
    const page = await b.context.newPage();
    // A wake lock as a phone's: granted while shown, dropped by the browser when hidden.
    await page.addInitScript(() => {
      window.ebLocks = { asked: 0, held: 0 };
      const sentinel = () => {
        const s = new EventTarget();
        s.released = false;
        s.release = async () => {
          if (s.released) return;
          s.released = true;
          window.ebLocks.held--;
          s.dispatchEvent(new Event('release'));
        };
        return s;
      };
      let current = null;
      Object.defineProperty(navigator, 'wakeLock', { value: { request: async () => {
        window.ebLocks.asked++;
        window.ebLocks.held++;
        current = sentinel();
        return current;
      } } });
      document.addEventListener('visibilitychange', () => { if (document.hidden && current) current.release(); }, true);
    });
    const game = new GamePage(page);
    await game.open(b.url);
    await game.tap('/Canvas/TopBar/Coins');  // sound may start
    await game.until('the music', async () => (await page.evaluate(() => Module.audioState())).musicPlaying);
    await game.until('the wake lock', async () => (await page.evaluate(() => window.ebLocks)).held === 1);

    await setHidden(page, true);
    await game.until('the sound to pause', async () => (await page.evaluate(() => Module.audioState())).context === 'suspended');
    assert.equal((await page.evaluate(() => window.ebLocks)).held, 0);

    await setHidden(page, false);
    await game.until('the sound again', async () => (await page.evaluate(() => Module.audioState())).context === 'running');
    await game.until('the wake lock again', async () => (await page.evaluate(() => window.ebLocks)).held === 1);
    assert.equal((await page.evaluate(() => window.ebLocks)).asked, 2);
  } finally {
    await b.close();
  }
});

// The page's pixels in rows at the top and bottom edges, and columns at the left and right.
async function edges(page, size) {
  const shot = await page.screenshot({ scale: 'css' });
  return page.evaluate(async ({ png, w, h }) => {
    const img = await createImageBitmap(await (await fetch(`data:image/png;base64,${png}`)).blob());
    const c = new OffscreenCanvas(w, h);
    const ctx = c.getContext('2d');
    ctx.drawImage(img, 0, 0, w, h);
    const black = (x, y) => {
      const [r, g, b] = ctx.getImageData(x, y, 1, 1).data;
      return r + g + b < 30;
    };
    // The tallest run of rows that are black all along, from each edge.
    const blackRows = (from, step) => {
      let n = 0;
      for (let y = from; y >= 0 && y < h; y += step, n++)
        for (let x = 0; x < w; x += 7) if (!black(x, y)) return n;
      return n;
    };
    const colour = (x, y) => Array.from(ctx.getImageData(x, y, 1, 1).data.slice(0, 3));
    return { top: blackRows(0, 1), bottom: blackRows(h - 1, -1), leftTop: colour(2, 2), leftBottom: colour(2, h - 3) };
  }, { png: shot.toString('base64'), w: size.width, h: size.height });
}

test('the screen is filled: more sky on a tall phone, the bars anchored inside the safe area, landscape centred',
     { skip, timeout: 90000 }, async (t) => {
  const b = await openBrowser();
  try {
    const page = await b.context.newPage();
    const game = new GamePage(page);
    await game.open(b.url);

    await t.test('at 390 x 844 there is no black bar and the canvas is taller than 1280', async () => {
      const box = await page.evaluate(() => Module.box());
      assert.ok(box.height > 1500, `canvas ${box.height} units tall`);
      assert.equal((await game.probe('/Canvas')).rect[3], box.height);
      const e = await edges(page, { width: 390, height: 844 });
      assert.deepEqual([e.top, e.bottom], [0, 0]);
      // The top bar at the top edge, the shop tab at the bottom one.
      const top = await game.probe('/Canvas/TopBar');
      assert.equal(top.rect[1], 0);
      const menu = await game.probe('/Canvas/LowerMenu');
      assert.equal(menu.rect[1], box.height);  // closed: just below the bottom edge, its tab showing
    });

    await t.test('with a notch and a home bar, the bars move inside and the bands take the scene colours', async () => {
      const cdp = await b.context.newCDPSession(page);
      await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: { top: 47, bottom: 34, left: 0, right: 0 } });
      await game.until('the canvas to fit the safe area', async () => {
        const box = await page.evaluate(() => Module.box());
        return Math.abs(box.top - 47) < 1;
      });
      const box = await page.evaluate(() => Module.box());
      const tab = await game.centre('/Canvas/LowerMenu/Tab');
      const bar = await game.probe('/Canvas/TopBar');
      assert.ok(box.top + bar.rect[1] * box.scale >= 47, 'the top bar is under the notch');
      assert.ok(tab.y < 844 - 34, 'the shop tab is under the home bar');
      const e = await edges(page, { width: 390, height: 844 });
      assert.deepEqual([e.top, e.bottom], [0, 0]);
      assert.deepEqual(e.leftTop, [92, 168, 240]);
      assert.deepEqual(e.leftBottom, [40, 70, 156]);
      await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: {} });
      await cdp.detach();
    });

    await t.test('in landscape the canvas is centred on the scene colours and a tap still finds its control', async () => {
      await page.setViewportSize({ width: 844, height: 390 });
      await game.until('the landscape fit', async () => (await page.evaluate(() => Module.box())).height === 1280);
      const box = await page.evaluate(() => Module.box());
      assert.ok(Math.abs(box.left + 360 * box.scale - 422) < 1, 'centred');
      const e = await edges(page, { width: 844, height: 390 });
      assert.deepEqual(e.leftTop, [92, 168, 240]);
      assert.deepEqual(e.leftBottom, [40, 70, 156]);
      await game.tap('/Canvas/LowerMenu/Tab');
      await game.until('the shop', () => game.active('/Canvas/LowerMenu/Close'));
      await page.screenshot({ path: join(outDir, 'test-landscape-shop.png') });
    });
  } finally {
    await b.close();
  }
});
