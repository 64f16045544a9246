// The new player's first minute in the browser, tapped with a finger on a phone-sized page:
// the free estate is built and placed, coins rise, the estate is upgraded and moved, and a
// reload finds it all again.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { GamePage, missingPrerequisite, openBrowser, outDir } from './page.mjs';

const floor = '/Canvas/BuildingView/ContentGame/Floors/Floor 0/Houses';
const row = '/Canvas/LowerMenu/Shop/Content/Row 0';
const skip = missingPrerequisite() || false;

test('a new player builds, earns, upgrades and moves an estate, and a reload keeps it', { skip, timeout: 240000 },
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
    await game.until('the construction to end', async () => !(await game.active(`${floor}/Slot1/House/AccBuidling`)),
                     15000);
    await game.until('coins', async () => (await game.coins()) > 0);
    const before = await game.coins();
    await game.tap(`${floor}/Slot1/House/Tap`);
    await game.until('coins to rise', async () => (await game.coins()) > before);

    // Tapping the estate pays at once: enough for the first upgrade sooner.
    for (let i = 0; i < 30 && (await game.coins()) < 85; i++) await game.tap(`${floor}/Slot1/House/Tap`);
    await game.until('85 coins', async () => (await game.coins()) >= 85, 60000);
    if (!(await game.active(`${row}/Upgrade`))) await game.tap('/Canvas/LowerMenu/Tab');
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
    assert.deepEqual(game.errors, []);
  } finally {
    await b.close();
  }
});
