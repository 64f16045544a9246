// The browser page's figures, measured in headless Chromium (software drawing) on a phone-sized
// page: the time from the start of the page load to its first stepped and drawn frame (the
// median of three fresh loads), and the mean time the page spends in one frame of a fresh game
// over five seconds, two seconds after the start. The frame is measured with ?sync, which waits
// for the canvas's pixels at the end of each frame, so it holds the step, the draw commands,
// their replay and the painting, like the desktop frame it is compared with.
//
// Then the same on a phone-class profile (the processor slowed 4 times, 1.6 Mbit/s down,
// 750 kbit/s up, 150 ms latency, nothing cached): how long after the page's first byte the
// loading bar is painted (the page's first paint; before that byte the network alone takes two
// round trips, 300 ms), when the first frame is drawn (from the start of the load; medians of
// three loads), and the 99th percentile of the frame time over ten seconds of the busy save
// (bench/busy_save.py: 50 floors, 200 estates), ?sync too.
// Prints "FIGURE name value unit" lines as the benchmark binaries do.
import { execFileSync } from 'node:child_process';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { GamePage, missingPrerequisite, openBrowser, phoneContext } from '../tests/web/page.mjs';

const missing = missingPrerequisite();
if (missing) {
  console.log(`web figures skipped: ${missing}`);
  process.exit(0);
}
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const here = dirname(fileURLToPath(import.meta.url));

// The phone: every request and every frame under it, from the first byte.
async function throttle(page) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: 150,
                                                       downloadThroughput: 1.6e6 / 8, uploadThroughput: 750e3 / 8 });
  return cdp;
}

const busySave = JSON.stringify({ prefs: execFileSync('python3', [join(here, 'busy_save.py')], { encoding: 'utf8' })
                                      .trim().split('\n').map((line) => {
                                        const [key, kind, ...value] = line.split(' ');
                                        return [key, kind, value.join(' ')];
                                      }) });

const b = await openBrowser();
try {
  const firsts = [];
  let frameMs = NaN;
  for (let load = 0; load < 4; load++) {
    const context = await b.browser.newContext(phoneContext);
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
  console.log(`FIGURE web-first-frame-ms ${median(firsts).toFixed(0)} ms`);
  console.log(`FIGURE web-frame-ms ${frameMs.toFixed(3)} ms`);

  const bars = [];
  const throttledFirsts = [];
  for (let load = 0; load < 3; load++) {
    const context = await b.browser.newContext({ ...phoneContext, serviceWorkers: 'block' });
    const page = await context.newPage();
    await throttle(page);
    await page.goto(b.url, { waitUntil: 'commit' });
    const game = new GamePage(page);
    await game.firstFrame();
    const t = await page.evaluate(() => ({
      bar: (performance.getEntriesByName('first-contentful-paint')[0] || {}).startTime -
           performance.getEntriesByType('navigation')[0].responseStart,
      first: window.ebFirstFrameMs,
    }));
    bars.push(t.bar);
    throttledFirsts.push(t.first);
    await context.close();
  }
  console.log(`FIGURE web-loading-bar-after-first-byte-throttled-ms ${median(bars).toFixed(0)} ms`);
  console.log(`FIGURE web-first-frame-throttled-ms ${median(throttledFirsts).toFixed(0)} ms`);

  const context = await b.browser.newContext({ ...phoneContext, serviceWorkers: 'block' });
  const page = await context.newPage();
  await page.addInitScript((text) => {
    if (!sessionStorage.getItem('eb-bench')) {
      sessionStorage.setItem('eb-bench', '1');
      localStorage.setItem('estateblock.prefs', text);
    }
  }, busySave);
  const game = new GamePage(page);
  await game.open(`${b.url}?sync`);
  await throttle(page);
  await page.waitForTimeout(3000);
  const before = (await game.stats()).frames;
  await page.waitForTimeout(10000);
  const s = await game.stats();
  const times = s.recentFrameMs.slice(-Math.min(s.frames - before, s.recentFrameMs.length)).sort((x, y) => x - y);
  const p99 = times[Math.min(times.length - 1, Math.floor(times.length * 0.99))];
  const floors = await game.probe('/Canvas/BuildingView/ContentGame/Floors/Floor 49');
  if (!floors.found) throw new Error('the busy save was not loaded');
  console.log(`FIGURE web-busy-frame-p99-throttled-ms ${p99.toFixed(2)} ms`);
  await context.close();
} finally {
  await b.close();
}
