// Pictures of the browser page for the documentation: node tests/web/screenshots.mjs [FOLDER]
// (default docs/screenshots). On a 390 x 844 phone: the loading bar, then a fresh game played to
// the first estate and move mode, one picture per step; the same phone turned to 844 x 390: the
// loading bar, the first screen and the shop open.
import { join } from 'node:path';
import { GamePage, missingPrerequisite, openBrowser, phoneContext } from './page.mjs';

const dir = process.argv[2] || 'docs/screenshots';
const missing = missingPrerequisite();
if (missing) {
  console.error(`screenshots: ${missing}`);
  process.exit(1);
}
const floor = '/Canvas/BuildingView/ContentGame/Floors/Floor 0/Houses';

async function shooter(page, prefix) {
  return async (name) => {
    const file = join(dir, `${prefix}${name}.png`);
    await page.screenshot({ path: file, scale: 'css' });
    console.log(`screenshots: ${file}`);
  };
}

// The loading bar part-way: the packed assets are held back until the picture is taken.
async function loading(b, page, shot) {
  let release;
  const held = new Promise((r) => { release = r; });
  await page.route(/estateblock\.[0-9a-f]+\.data$/, async (route) => {
    await held;
    await route.continue();
  });
  await page.goto(b.url, { waitUntil: 'commit' });
  await page.waitForFunction(() => parseFloat(document.getElementById('fill').style.width) > 30);
  await page.waitForTimeout(300);  // the bar's own easing
  await shot('loading');
  release();
  const game = new GamePage(page);
  await game.firstFrame();
  return game;
}

for (const [size, prefix] of [[{ width: 390, height: 844 }, 'web-'], [{ width: 844, height: 390 }, 'web-landscape-']]) {
  const b = await openBrowser({ ...phoneContext, viewport: size, serviceWorkers: 'block' });
  try {
    const page = await b.context.newPage();
    const shot = await shooter(page, prefix);
    const game = await loading(b, page, shot);
    await page.waitForTimeout(1500);
    await shot('first-screen');
    await game.tap('/Canvas/LowerMenu/Tab');
    await page.waitForTimeout(800);
    await shot('shop-open');
    if (prefix !== 'web-') continue;
    await game.tap('/Canvas/LowerMenu/Shop/Content/Row 0/Upgrade');
    await page.waitForTimeout(500);
    await shot('construct-mode');
    await game.tap(`${floor}/Slot1`);
    await game.collectAchievement();
    await game.until('the construction to end', async () => !(await game.active(`${floor}/Slot1/House/AccBuidling`)),
                     15000);
    for (let i = 0; i < 6; i++) await game.tap(`${floor}/Slot1/House/Tap`);
    await shot('estate-earning');
    await game.tap('/Canvas/TopBar/Move');
    await page.waitForTimeout(500);
    await shot('move-mode');
  } finally {
    await b.close();
  }
}
