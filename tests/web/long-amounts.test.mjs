// Late-game amounts in the page: a label that shrinks to fit is drawn at a size the page's own
// font fits into its rectangle.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { GamePage, missingPrerequisite, openBrowser } from './page.mjs';

const skip = missingPrerequisite() || false;

test('a coin total of 23 digits is drawn short, inside its place', { skip, timeout: 60000 }, async () => {
  const b = await openBrowser();
  try {
    const game = new GamePage(await b.context.newPage());
    await game.open(b.url);
    await game.reloadWithSave(() => ({ prefs: [['tutorial1', 'int', '1'], ['tutorial2', 'int', '1'],
                                               ['totalCoins', 'text', '98765432109876543210987']] }));
    const path = '/Canvas/TopBar/Coins/Value';
    await game.until('the long total drawn', async () => (await game.probe(path)).drawnSize > 0);
    const label = await game.probe(path);
    // Cut to its leading digits with the letter of their scale (quintillions), so it reads right.
    assert.match(label.text, /^98,765Qi$/);
    assert.ok(label.drawnSize <= label.fontSize, `drawn at ${label.drawnSize}`);
    const widths = await game.page.evaluate(([text, size, bold]) => {
      const ctx = document.createElement('canvas').getContext('2d');
      const at = (px) => {
        ctx.font = (bold ? 'bold ' : '') + px.toFixed(2) + 'px "DejaVu Sans", Verdana, sans-serif';
        return ctx.measureText(text).width;
      };
      return { drawn: at(size), larger: at(size + 1) };
    }, [label.text, label.drawnSize, label.bold]);
    const width = label.rect[2];
    assert.ok(widths.drawn <= width, `${widths.drawn} wide in ${width}`);
    // Shrunk only as far as needed: either its own size, or the largest size that fits.
    assert.ok(label.drawnSize === label.fontSize || widths.larger > width, 'the largest size that fits');
    assert.deepEqual(game.errors, []);
  } finally {
    await b.close();
  }
});
