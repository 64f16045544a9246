// Drives the built page in the machine's Chromium: serves build/web/site on the loopback
// address, opens a phone-sized page with touch, and reaches the scene through the page's probe.
import { chromium } from 'playwright-core';
import { existsSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { serve } from './serve.mjs';

const here = dirname(fileURLToPath(import.meta.url));
export const siteDir = process.env.EB_WEB_SITE || join(here, '..', '..', 'build', 'web', 'site');
export const outDir = process.env.EB_WEB_OUT || join(here, '..', '..', 'build', 'web');
export const chromiumPath = process.env.EB_CHROMIUM || '/usr/bin/chromium';
export const phone = { width: 390, height: 844 };

export function missingPrerequisite() {
  if (!existsSync(chromiumPath)) return `no Chromium at ${chromiumPath}`;
  if (!existsSync(join(siteDir, 'index.html'))) return `no page built in ${siteDir}`;
  return null;
}

export const phoneContext = { viewport: phone, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
// Root cannot use Chromium's sandbox; the page is our own.
export const chromiumArgs = ['--no-sandbox', '--mute-audio'];

// A browser on a server of the site (or of another copy of it, in dir). persistent: a profile
// on disk instead of an incognito one (Chromium installs no app from an incognito window).
export async function openBrowser(contextOptions = phoneContext, dir = siteDir, { persistent = false } = {}) {
  const server = await serve(dir);
  const url = `http://127.0.0.1:${server.address().port}/`;
  let browser = null;
  let context;
  let profile = null;
  if (persistent) {
    profile = mkdtempSync(join(tmpdir(), 'eb-profile-'));
    context = await chromium.launchPersistentContext(profile, { executablePath: chromiumPath, args: chromiumArgs,
                                                               ...contextOptions });
  } else {
    browser = await chromium.launch({ executablePath: chromiumPath, args: chromiumArgs });
    context = await browser.newContext(contextOptions);
  }
  return {
    url, browser, context, server,
    // The server goes away, as a train goes into a tunnel.
    stopServer() {
      server.close();
      server.closeAllConnections();
    },
    async close() {
      if (browser) await browser.close();
      else await context.close();
      if (profile) rmSync(profile, { recursive: true, force: true });
      this.stopServer();
    },
  };
}

export class GamePage {
  constructor(page) {
    this.page = page;
    this.errors = [];
    page.on('pageerror', (e) => this.errors.push(e.message));
  }

  async open(url) {
    await this.page.goto(url);
    await this.firstFrame();
  }

  async firstFrame() {
    // Module exists before its runtime does: ask only once main() has run.
    await this.page.waitForFunction(() => window.Module && Module.calledRun && Module.stats().frames > 2, null,
                                    { timeout: 30000 });
  }

  // Reloads with the save edited as a new start finds it: `edit(save, arg)` gets the parsed save
  // (null when there is none) and returns the one to start from. It runs in the new page before
  // the game does, so whatever the closing page still writes (its hidden tab and its last
  // flush) comes first and is edited too.
  async reloadWithSave(edit, arg = null) {
    const token = `eb-edit-${Math.random()}`;
    await this.page.addInitScript({
      content: `(() => {
        if (sessionStorage.getItem(${JSON.stringify(token)}) !== 'armed') return;
        sessionStorage.setItem(${JSON.stringify(token)}, 'done');
        const text = localStorage.getItem('estateblock.prefs');
        const edit = (${edit.toString()});
        const save = edit(text === null ? null : JSON.parse(text), ${JSON.stringify(arg)});
        localStorage.setItem('estateblock.prefs', JSON.stringify(save));
      })();`,
    });
    await this.page.evaluate((t) => sessionStorage.setItem(t, 'armed'), token);
    await this.page.reload();
    await this.firstFrame();
  }

  probe(path) {
    return this.page.evaluate((p) => Module.probe(p), path);
  }

  stats() {
    return this.page.evaluate(() => Module.stats());
  }

  // The centre of an object in page pixels, where the page shows the canvas.
  async centre(path) {
    const o = await this.probe(path);
    if (!o.found) throw new Error(`no object ${path}`);
    const b = await this.page.evaluate(() => Module.box());
    const [x, y, w, h] = o.rect;
    return { x: b.left + (x + w / 2) * b.scale, y: b.top + (y + h / 2) * b.scale };
  }

  async tap(path) {
    // Panels slide in: the finger goes where the object has come to rest.
    let p = await this.centre(path);
    for (let i = 0; i < 40; i++) {
      await this.page.waitForTimeout(50);
      const q = await this.centre(path);
      if (Math.abs(q.x - p.x) < 0.5 && Math.abs(q.y - p.y) < 0.5) break;
      p = q;
    }
    await this.page.touchscreen.tap(p.x, p.y);
    await this.page.waitForTimeout(100);
  }

  // A finger pressed on one object, moved in steps and lifted on another.
  async drag(fromPath, toPath) {
    const a = await this.centre(fromPath);
    const b = await this.centre(toPath);
    const cdp = await this.page.context().newCDPSession(this.page);
    const touch = (type, p) => cdp.send('Input.dispatchTouchEvent',
                                         { type, touchPoints: p ? [{ x: p.x, y: p.y, id: 1 }] : [] });
    await touch('touchStart', a);
    for (let i = 1; i <= 10; i++) {
      await touch('touchMove', { x: a.x + (b.x - a.x) * i / 10, y: a.y + (b.y - a.y) * i / 10 });
      await this.page.waitForTimeout(30);
    }
    await touch('touchEnd', null);
    await cdp.detach();
    await this.page.waitForTimeout(100);
  }

  async text(path) {
    const o = await this.probe(path);
    return o.found ? o.text : undefined;
  }

  async active(path) {
    const o = await this.probe(path);
    return o.found && o.active;
  }

  async coins() {
    return Number((await this.text('/Canvas/TopBar/Coins/Value')).replace(/,/g, ''));
  }

  // The reward dialog of the first achievement, opened by the first placement: collected.
  async collectAchievement() {
    await this.until('the achievement dialog',
                     async () => /^Achievement Completed/.test((await this.text('/Canvas/Dialog/Panel/Ribbon/Title')) || '') &&
                                 (await this.active('/Canvas/Dialog/Panel/Collect')));
    await this.page.waitForTimeout(800);  // the dialog's opening animation
    await this.tap('/Canvas/Dialog/Panel/Collect');
    await this.until('the dialog to close', async () => !(await this.active('/Canvas/Dialog/Panel/Collect')));
  }

  // Polls until test() holds (or fails after timeout ms, saying what was waited for).
  async until(what, test, timeout = 20000) {
    const end = Date.now() + timeout;
    for (;;) {
      if (await test()) return;
      if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
      await this.page.waitForTimeout(100);
    }
  }
}
