// Pictures of the browser page on a 390 x 844 phone screen, for the documentation:
// node tests/web/screenshots.mjs [FOLDER] (default docs/screenshots). Plays a fresh game to the
// first estate and move mode, keeping one picture per step.
import { join } from 'node:path';
import { GamePage, missingPrerequisite, openBrowser } from './page.mjs';

const dir = process.argv[2] || 'docs/screenshots';
const missing = missingPrerequisite();
if (missing) {
  console.error(`screenshots: ${missing}`);
  process.exit(1);
}
const floor = '/Canvas/BuildingView/ContentGame/Floors/Floor 0/Houses';
const b = await openBrowser();
try {
  const game = new GamePage(await b.context.newPage());
  const shot = async (name) => {
    await game.page.screenshot({ path: join(dir, `web-${name}.png`), scale: 'css' });
    console.log(`screenshots: ${join(dir, `web-${name}.png`)}`);
  };
  await game.open(b.url);
  await game.page.waitForTimeout(1500);
  await shot('first-screen');
  await game.tap('/Canvas/LowerMenu/Tab');
  await game.page.waitForTimeout(800);
  await shot('shop-open');
  await game.tap('/Canvas/LowerMenu/Shop/Content/Row 0/Upgrade');
  await game.page.waitForTimeout(500);
  await shot('construct-mode');
  await game.tap(`${floor}/Slot1`);
  await game.collectAchievement();
  await game.until('the construction to end', async () => !(await game.active(`${floor}/Slot1/House/AccBuidling`)),
                   15000);
  for (let i = 0; i < 6; i++) await game.tap(`${floor}/Slot1/House/Tap`);
  await shot('estate-earning');
  await game.tap('/Canvas/TopBar/Move');
  await game.page.waitForTimeout(500);
  await shot('move-mode');
} finally {
  await b.close();
}
