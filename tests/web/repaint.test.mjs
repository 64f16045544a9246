// The page repaints only the rectangles where the frame's drawing changed. With ?damage-check=1
// every frame is also painted whole on a canvas of the page's own and compared pixel by pixel:
// what the rectangles left must be the frame painted whole, while traffic moves, the shop slides
// in and an estate goes up. (Chromium samples a scaled picture cut by a rectangle a column apart
// now and then, at most a few pixels; a missed change leaves thousands.)
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { GamePage, missingPrerequisite, openBrowser } from './page.mjs';

const skip = missingPrerequisite() || false;

test('a frame repainted in its changed rectangles equals the frame painted whole', { skip, timeout: 90000 },
     async () => {
  const b = await openBrowser();
  try {
    const game = new GamePage(await b.context.newPage());
    await game.open(`${b.url}?damage-check=1`);
    const check = () => game.page.evaluate(() => ({ ...window.ebDamageCheck, canvas: undefined, ctx: undefined }));
    await game.page.waitForTimeout(2000);
    await game.tap('/Canvas/LowerMenu/Shop');
    await game.tap('/Canvas/LowerMenu/Shop/Content/Row 0/Upgrade');
    await game.tap('/Canvas/BuildingView/ContentGame/Floors/Floor 0/Houses/Slot2');
    await game.page.waitForTimeout(2000);
    const k = await check();
    assert.ok(k.frames > 100, `${k.frames} frames checked`);
    assert.ok(k.partial > k.frames / 2, `${k.partial} of ${k.frames} frames repainted in parts`);
    assert.ok(k.worst <= 64, `at worst ${k.worst} pixels of a frame differ`);
    assert.deepEqual(game.errors, []);
  } finally {
    await b.close();
  }
});
