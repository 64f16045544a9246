// The new player's first minute in the browser, tapped with a finger on a phone-sized page:
// the free estate is built and placed, coins rise, the estate is upgraded and moved, and a
// reload finds it all again; an hour away is offered at the next start and tripled by a promo
// advert.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { GamePage, missingPrerequisite, openBrowser, outDir } from './page.mjs';

const floor = '/Canvas/BuildingView/ContentGame/Floors/Floor 0/Houses';
const row = '/Canvas/LowerMenu/Shop/Content/Row 0';
const skip = missingPrerequisite() || false;

test('a new player builds, earns, upgrades and moves an estate; a reload keeps it, an hour away is offered', { skip, timeout: 240000 },
     async () => {
  const b = await openBrowser();
  try {
    const game = new GamePage(await b.context.newPage());
    await game.open(b.url);
    assert.equal(await game.coins(), 0);

    // The shop opens from its tab; the first estate is free.
    await game.tap('/Canvas/LowerMenu/Tab');
    await game.until('the shop row', async () => (await game.text(`${row}/Upgrade/Label`)) === 'Build');
    await game.tap(`${row}/Upgrade`);
    assert.equal(await game.coins(), 0);

    // An empty slot takes it; it is built in five seconds and then earns.
    await game.tap(`${floor}/Slot1`);
    assert.equal(await game.active(`${floor}/Slot1/House/AccBuidling`), true);
    // Placing it completes the first achievement: its 100 coins are collected in the dialog.
    await game.collectAchievement();
    assert.equal(await game.coins(), 100);
    await game.until('the construction to end', async () => !(await game.active(`${floor}/Slot1/House/AccBuidling`)),
                     15000);
    await game.until('coins', async () => (await game.coins()) > 0);
    const before = await game.coins();
    await game.tap(`${floor}/Slot1/House/Tap`);
    await game.until('coins to rise', async () => (await game.coins()) > before);

    // Tapping the estate pays at once: enough for the first upgrade sooner.
    for (let i = 0; i < 30 && (await game.coins()) < 85; i++) await game.tap(`${floor}/Slot1/House/Tap`);
    await game.until('85 coins', async () => (await game.coins()) >= 85, 60000);
    // Construct mode closed the shop (its close control goes with it): the tab opens it again.
    if (!(await game.active('/Canvas/LowerMenu/Close'))) await game.tap('/Canvas/LowerMenu/Tab');
    await game.until('the upgrade price', async () => (await game.text(`${row}/Upgrade/Label`)) === 'Upgrade\n$85');
    await game.tap(`${row}/Upgrade`);
    assert.equal(await game.text(`${row}/Level`), 'Level 2');

    // Move mode: a finger drags the estate to the next slot.
    await game.tap('/Canvas/TopBar/Move');
    assert.equal(await game.active('/Canvas/MoveUI'), true);
    await game.drag(`${floor}/Slot1`, `${floor}/Slot2`);
    await game.until('the estate in its new slot', async () => (await game.probe(`${floor}/Slot2/House`)).found);
    assert.equal((await game.probe(`${floor}/Slot1/House`)).found, false);
    await game.tap('/Canvas/TopBar/Move');
    assert.equal(await game.active('/Canvas/MoveUI'), false);

    const coins = await game.coins();
    await game.page.screenshot({ path: join(outDir, 'test-new-player.png') });

    // A reload continues the game: the estate, its level and the coins are still there.
    await game.page.reload();
    await game.firstFrame();
    await game.until('the estate after the reload', async () => (await game.probe(`${floor}/Slot2/House`)).found);
    assert.ok((await game.coins()) >= coins, `coins ${await game.coins()} after the reload, ${coins} before`);
    await game.until('the shop rows after the reload',
                     async () => /Level 2/.test((await game.text(`${row}/Level`)) || ''));
    await game.page.screenshot({ path: join(outDir, 'test-after-reload.png') });

    // Closed for an hour: the next start offers what the estate would have earned meanwhile.
    await game.reloadWithSave((save) => {
      const ticks = BigInt(Date.now() - 3600 * 1000) * 10000n + 621355968000000000n;  // from 0001-01-01, UTC
      const stamp = BigInt.asIntN(64, ticks | (1n << 63n));
      save.prefs = save.prefs.filter((row) => row[0] !== 'lastTimeEarn').concat([['lastTimeEarn', 'text', String(stamp)]]);
      return save;
    });
    await game.until('the offer of the hour away',
                     async () => (await game.text('/Canvas/Dialog/Panel/Ribbon/Title')) === 'Earned\nwhile you were away');
    // An hour of 4 coins a second, at 0.14: 2016.
    assert.equal(await game.text('/Canvas/Dialog/Panel/Coins'), '2,016');
    await game.page.screenshot({ path: join(outDir, 'test-offline-offer.png') });

    // Three times the offer through the game's own promo advert, watched to its end.
    const offered = await game.coins();
    await game.until('the dialog to settle', async () => (await game.active('/Canvas/Dialog/Panel/CollectX3')), 5000);
    await game.page.waitForTimeout(1500);
    await game.tap('/Canvas/Dialog/Panel/CollectX3');
    await game.until('the advert offer', async () => game.active('/Ads/AdPanel'));
    await game.tap('/Ads/AdPanel/Panel/Yes');
    await game.until('the promo advert', async () => game.active('/Ads/PromoAdOverlay/Card'));
    await game.page.screenshot({ path: join(outDir, 'test-promo-advert.png') });
    await game.page.waitForTimeout(5500);
    await game.tap('/Ads/PromoAdOverlay/Card/Close');
    await game.until('three times the offer', async () => (await game.coins()) >= offered + 3 * 2016);
    assert.equal(await game.active('/Ads/PromoAdOverlay/Card'), false);
    assert.deepEqual(game.errors, []);
  } finally {
    await b.close();
  }
});
