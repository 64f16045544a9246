// Pictures of amounts, the shop, the achievements panel, a hint and large text in the browser on
// a 390 x 844 phone, for the documentation: node tests/web/readable-screenshots.mjs [FOLDER]
// (default docs/screenshots).
import { join } from 'node:path';
import { GamePage, missingPrerequisite, openBrowser, phoneContext } from './page.mjs';

const dir = process.argv[2] || 'docs/screenshots';
const missing = missingPrerequisite();
if (missing) {
  console.error(`readable-screenshots: ${missing}`);
  process.exit(1);
}

const paid = ['First Shop', 'Small Street', 'Knock Knock', 'First Hire', 'Team Spirit', 'Mentor', 'Rising', 'Local Name'];
const three = { Items: [0, 1, 2].map((y) => ({ buidingDatas: [{ CurrentLevel: 99, Position: { x: 0, y } }] })) };

// A save with these values, everything else as a fresh game leaves it.
function saveWith(save, values) {
  const prefs = (save && save.prefs) ? save.prefs.filter(([k]) => !(k in values)) : [];
  for (const [k, [kind, v]] of Object.entries(values)) prefs.push([k, kind, v]);
  return { prefs };
}

const b = await openBrowser({ ...phoneContext, serviceWorkers: 'block' });
try {
  const page = await b.context.newPage();
  const game = new GamePage(page);
  await game.open(b.url);
  const shot = async (name) => {
    const file = join(dir, `web-${name}.png`);
    await page.screenshot({ path: file, scale: 'css' });
    console.log(`readable-screenshots: ${file}`);
  };
  const start = async (values) => {
    await game.reloadWithSave(saveWith, {
      tutorial1: ['int', '1'], tutorial2: ['int', '1'],
      achievesDatas: ['text', '{"Items":[]}'], achievesPaid: ['text', JSON.stringify({ Items: paid })],
      hintsShown: ['text', '{"Items":["boosters","managers","profit","move"]}'], ...values });
    await page.waitForTimeout(1200);
  };

  await start({ currentLevel: ['int', '6'], totalCoins: ['text', '1234567'] });
  await shot('amount-thousands');
  await start({ currentLevel: ['int', '6'], totalCoins: ['text', '1234567890123456'] });
  await shot('amount-trillions');

  await start({ currentLevel: ['int', '30'], totalCoins: ['text', '130000'], buildingDatas: ['text', JSON.stringify(three)] });
  await game.tap('/Canvas/LowerMenu/Tab');
  await page.waitForTimeout(800);
  await shot('shop-half');
  await game.tap('/Canvas/LowerMenu/Close');
  await page.waitForTimeout(500);
  await game.tap('/Canvas/TopBar/Achievements');
  await page.waitForTimeout(600);
  await shot('achievements-panel');
  await game.tap('/Canvas/AchievementsPanel/Close');

  await start({ currentLevel: ['int', '3'], hintsShown: ['text', '{"Items":["boosters","managers"]}'],
                buildingDatas: ['text', '{"Items":[{"buidingDatas":[{"CurrentLevel":4,"Position":{"x":0,"y":0}}]}]}'] });
  await page.waitForTimeout(800);
  await shot('hint');

  await start({ currentLevel: ['int', '1348'], totalCoins: ['text', '1234567890123456'], textSize: ['int', '150'] });
  await shot('text-150');
} finally {
  await b.close();
}
