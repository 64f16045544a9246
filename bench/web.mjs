// The browser page's figures, measured in headless Chromium (software drawing) on a phone-sized
// page: the time from the start of the page load to its first stepped and drawn frame (the
// median of three fresh loads), and the mean time the page spends in one frame of a fresh game
// over five seconds, two seconds after the start. The frame is measured with ?sync, which waits
// for the canvas's pixels at the end of each frame, so it holds the step, the draw commands,
// their replay and the painting, like the desktop frame it is compared with. Prints
// "FIGURE name value unit" lines as the benchmark binaries do.
import { GamePage, missingPrerequisite, openBrowser } from '../tests/web/page.mjs';

const missing = missingPrerequisite();
if (missing) {
  console.log(`web figures skipped: ${missing}`);
  process.exit(0);
}
const b = await openBrowser();
try {
  const firsts = [];
  let frameMs = NaN;
  for (let load = 0; load < 4; load++) {
    const context = await b.browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 2,
                                                 isMobile: true, hasTouch: true });
    const game = new GamePage(await context.newPage());
    await game.open(load === 0 ? `${b.url}?sync` : b.url);
    if (load > 0) firsts.push((await game.stats()).firstFrameAtMs);
    if (load === 0) {
      await game.page.waitForTimeout(2000);
      const a = await game.stats();
      await game.page.waitForTimeout(5000);
      const z = await game.stats();
      frameMs = (z.totalFrameMs - a.totalFrameMs) / (z.frames - a.frames);
    }
    await context.close();
  }
  firsts.sort((x, y) => x - y);
  console.log(`FIGURE web-first-frame-ms ${firsts[1].toFixed(0)} ms`);
  console.log(`FIGURE web-frame-ms ${frameMs.toFixed(3)} ms`);
} finally {
  await b.close();
}
