// The page's save: one tab plays at a time, the browser is asked to keep the storage, and a
// save moves between the page and the desktop build as the desktop's own save file.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { GamePage, missingPrerequisite, openBrowser } from './page.mjs';

const skip = missingPrerequisite() || false;
const saveName = 'estateblock.prefs';
const root = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
// The desktop build the save goes to: EB_DESKTOP, else the first preset built.
const desktop = process.env.EB_DESKTOP ||
                ['asan', 'debug', 'release'].map((p) => join(root, 'build', p, 'app', 'estateblock')).find(existsSync);

test('a second tab says the game is open elsewhere and writes nothing until the first is closed',
     { skip, timeout: 90000 }, async () => {
  const b = await openBrowser();
  try {
    const first = new GamePage(await b.context.newPage());
    await first.open(b.url);
    const second = await b.context.newPage();
    await second.addInitScript(() => {
      window.ebWrites = 0;
      const set = Storage.prototype.setItem;
      Storage.prototype.setItem = function(...args) {
        window.ebWrites++;
        return set.apply(this, args);
      };
    });
    await second.goto(b.url);
    await second.waitForSelector('#elsewhere', { state: 'visible', timeout: 20000 });
    // The first tab goes on playing and saving meanwhile.
    await first.tap('/Canvas/LowerMenu/Tab');
    await second.waitForTimeout(1500);
    assert.deepEqual(await second.evaluate(() => ({ writes: window.ebWrites, running: !!Module.calledRun })),
                     { writes: 0, running: false });
    await first.page.close();
    const game = new GamePage(second);
    await game.firstFrame();
    assert.equal(await second.isVisible('#elsewhere'), false);
    assert.ok(await second.evaluate(() => window.ebWrites > 0), 'the tab that plays now saves');
  } finally {
    await b.close();
  }
});

test('the page asks the browser to keep its storage', { skip, timeout: 60000 }, async () => {
  const b = await openBrowser();
  try {
    const game = new GamePage(await b.context.newPage());
    await game.open(b.url);
    await game.page.waitForFunction(() => window.ebPersist === 'granted' || window.ebPersist === 'denied');
  } finally {
    await b.close();
  }
});

const floor = '/Canvas/BuildingView/ContentGame/Floors/Floor 0/Houses';

async function openSettings(game) {
  await game.tap('/Canvas/SettingsButton');
  await game.page.waitForSelector('#savebar', { state: 'visible', timeout: 10000 });
}

async function pageSave(game) {
  await game.page.evaluate(() => Module._eb_web_flush());
  const text = await game.page.evaluate((n) => localStorage.getItem(n), saveName);
  return Object.fromEntries(JSON.parse(text).prefs.map((p) => [p[0], p[2]]));
}

test('an exported save imports into the desktop build and back', { skip: skip || (!desktop && 'no desktop build'),
                                                                   timeout: 120000 }, async () => {
  const dir = mkdtempSync(join(tmpdir(), 'eb-move-'));
  const desktopRun = (...args) => execFileSync(desktop, ['--data-dir', join(dir, 'data'), ...args],
                                               { encoding: 'utf8', env: { ...process.env, SDL_VIDEODRIVER: 'dummy' } });
  const b = await openBrowser({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true,
                                hasTouch: true, acceptDownloads: true });
  try {
    const game = new GamePage(await b.context.newPage());
    await game.open(b.url);
    // A game with an estate: the free one, built and placed.
    await game.tap('/Canvas/LowerMenu/Tab');
    await game.until('the shop row', async () => (await game.text('/Canvas/LowerMenu/Shop/Content/Row 0/Upgrade/Label')) === 'Build');
    await game.tap('/Canvas/LowerMenu/Shop/Content/Row 0/Upgrade');
    await game.tap(`${floor}/Slot1`);
    await game.collectAchievement();
    const played = await pageSave(game);
    assert.ok(played.buildingDatas && played.totalCoins, JSON.stringify(played));

    await openSettings(game);
    // A finger's tap, as on the phone: the page's touch handling must leave the button its tap.
    const [download] = await Promise.all([game.page.waitForEvent('download'), game.page.tap('#export')]);
    const exported = join(dir, 'from-page.db');
    await download.saveAs(exported);

    // On the desktop: the same coins, level and estates.
    desktopRun('save', 'import', exported);
    // A key the game has not written yet (the first level) is absent on both sides.
    const get = (key) => {
      try {
        return desktopRun('prefs', 'get', key).trim();
      } catch {
        return undefined;
      }
    };
    assert.deepEqual({ coins: get('totalCoins'), level: get('currentLevel'), estates: get('buildingDatas') },
                     { coins: played.totalCoins, level: played.currentLevel, estates: played.buildingDatas });

    // Played on there (1,090,000 coins, level 3), and brought back to the page.
    desktopRun('prefs', 'set', 'totalCoins', 'text', '1090000');
    desktopRun('prefs', 'set', 'currentLevel', 'int', '3');
    const back = join(dir, 'from-desktop.db');
    desktopRun('save', 'export', back);
    await game.page.setInputFiles('#importFile', back);
    await game.page.waitForEvent('load', { timeout: 20000 });
    await game.firstFrame();
    // What the game writes back once it runs is what it started from.
    const moved = await pageSave(game);
    assert.deepEqual({ coins: moved.totalCoins, level: moved.currentLevel, estates: moved.buildingDatas },
                     { coins: '1090000', level: '3', estates: played.buildingDatas });
    // The save it replaced is kept.
    const kept = await game.page.evaluate((n) => localStorage.getItem(`${n}.before-import`), saveName);
    assert.ok(kept && JSON.parse(kept).prefs.length > 0);

    // A file that is not a save changes nothing.
    const junk = join(dir, 'junk.db');
    writeFileSync(junk, 'not a database at all');
    await openSettings(game);
    await game.page.setInputFiles('#importFile', junk);
    await game.page.waitForSelector('#notice', { state: 'visible' });
    assert.match(await game.page.textContent('#notice'), /Nothing was changed: the file is not a save of this game/);
    assert.equal((await pageSave(game)).totalCoins, '1090000');
  } finally {
    await b.close();
    rmSync(dir, { recursive: true, force: true });
  }
});
