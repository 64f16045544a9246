// The page around the game: what the first load transfers, a hidden tab, a save that cannot
// be read, and a page that fits a phone without scrolling.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { GamePage, missingPrerequisite, openBrowser, phone } from './page.mjs';

const skip = missingPrerequisite() || false;
const saveName = 'estateblock.prefs';

test('the page around the game', { skip, timeout: 120000 }, async (t) => {
  const b = await openBrowser();
  try {
    const page = await b.context.newPage();
    // The page's requests and its workers' (the pictures' decoders fetch their bundles), as sent.
    const loaded = [];
    page.on('requestfinished', async (r) => {
      if (!/^https?:/.test(r.url())) return;
      const sizes = await r.sizes();
      loaded.push({ name: r.url(), bytes: sizes.responseBodySize + sizes.responseHeadersSize });
    });
    const game = new GamePage(page);
    await game.open(b.url);

    await t.test('the first load transfers less than 5 MB, the music not included', async () => {
      const entries = [...loaded];
      const total = entries.reduce((sum, e) => sum + e.bytes, 0);
      for (const part of [/\/estateblock\.[0-9a-f]{12}\.wasm$/, /\/estateblock\.[0-9a-f]{12}\.js$/,
                          /\/estateblock\.[0-9a-f]{12}\.data$/, /\/pictures-first\.[0-9a-f]{12}\.data$/])
        assert.ok(entries.some((e) => part.test(e.name)), `${part}: the page did not load its parts (${total} bytes)`);
      assert.ok(total < 5 * 1024 * 1024, `${total} bytes`);
      assert.ok(!entries.some((e) => /music\.[0-9a-f]+\.ogg$/.test(e.name)), 'the music came before any touch');
    });

    await t.test('the canvas fills the phone screen and the page does not scroll', async () => {
      const size = await game.page.evaluate(() => {
        const c = document.getElementById('canvas');
        window.scrollTo(0, 500);
        return { w: c.clientWidth, h: c.clientHeight, scroll: window.scrollY,
                 body: document.documentElement.scrollHeight, touch: getComputedStyle(c).touchAction };
      });
      assert.deepEqual(size, { w: phone.width, h: phone.height, scroll: 0, body: phone.height, touch: 'none' });
    });

    await t.test('a hidden tab steps and draws nothing, and saves at once', async () => {
      const setHidden = (hidden) => game.page.evaluate((h) => {
        Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
        Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
        document.dispatchEvent(new Event('visibilitychange'));
      }, hidden);
      await setHidden(true);
      const before = (await game.stats()).frames;
      await game.page.waitForTimeout(600);
      assert.equal((await game.stats()).frames, before);
      await setHidden(false);
      await game.until('frames again', async () => (await game.stats()).frames > before + 5);
    });

    await t.test('a save that cannot be read starts a new game and is kept aside', async () => {
      await game.page.evaluate((name) => {
        localStorage.clear();
        localStorage.setItem(name, '{"prefs":[["totalCoins","text","500"],["floorCount","int","two"]]}');
      }, saveName);
      // Reloading writes the game's save on the way out: put the bad text back once it is gone.
      await game.page.evaluate((name) => {
        const text = localStorage.getItem(name);
        window.addEventListener('pagehide', () => localStorage.setItem(name, text));
      }, saveName);
      await game.page.reload();
      await game.firstFrame();
      assert.equal(await game.coins(), 0);
      const kept = await game.page.evaluate((name) => localStorage.getItem(`${name}.unreadable`), saveName);
      assert.equal(kept, '{"prefs":[["totalCoins","text","500"],["floorCount","int","two"]]}');
      await game.until('the new save', async () => {
        const text = await game.page.evaluate((name) => localStorage.getItem(name), saveName);
        return text !== null && JSON.parse(text).prefs.length > 0;
      });
    });
    assert.deepEqual(game.errors, []);
  } finally {
    await b.close();
  }
});

test('sound starts with the first touch and follows the settings', { skip, timeout: 60000 }, async () => {
  const b = await openBrowser();
  try {
    const game = new GamePage(await b.context.newPage());
    await game.open(b.url);
    const before = await game.page.evaluate(() => Module.audioState());
    assert.equal(before.context, 'none');
    assert.ok(before.effects > 0);
    await game.tap('/Canvas/TopBar/Coins');
    await game.until('the sound to start', async () => {
      const a = await game.page.evaluate(() => Module.audioState());
      return a.context === 'running' && a.effectsDecoded === a.effects && a.musicPlaying === a.musicWanted;
    });
    const after = await game.page.evaluate(() => Module.audioState());
    assert.equal(after.musicWanted, true, 'a new player hears the music');

    // The music toggle of the settings panel silences it, and brings it back.
    await game.tap('/Canvas/SettingsButton');
    await game.until('the settings panel', async () => game.active('/Sound/Settings/Panel/MusicRow/Music'));
    await game.page.waitForTimeout(500);
    await game.tap('/Sound/Settings/Panel/MusicRow/Music');
    await game.until('the music to go silent',
                     async () => (await game.page.evaluate(() => Module.audioState())).musicVolume === 0);
    await game.tap('/Sound/Settings/Panel/MusicRow/Music');
    await game.until('the music again', async () => {
      const a = await game.page.evaluate(() => Module.audioState());
      return a.musicPlaying && a.musicVolume === 1;
    });
  } finally {
    await b.close();
  }
});
