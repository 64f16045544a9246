// The server configuration of docs/deploy/nginx.conf, run on Debian's nginx with the built
// site as its root: each kind of file comes with its type, its caching and its compression,
// and the game plays through it, offline too once visited.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { existsSync, mkdirSync, mkdtempSync, readFileSync, readdirSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { get } from 'node:http';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { GamePage, chromiumArgs, chromiumPath, missingPrerequisite, phoneContext, siteDir } from './page.mjs';

const nginx = process.env.EB_NGINX || '/usr/sbin/nginx';
const example = join(dirname(fileURLToPath(import.meta.url)), '..', '..', 'docs', 'deploy', 'nginx.conf');
const brotli = process.env.EB_NGINX_BROTLI || '/usr/lib/nginx/modules/ngx_http_brotli_static_module.so';
const skip = missingPrerequisite() || (!existsSync(nginx) && `no nginx at ${nginx}`) ||
             (!existsSync(brotli) && `no brotli module at ${brotli} (libnginx-mod-http-brotli-static)`) || false;

const freePort = () => new Promise((resolve) => {
  const s = createServer().listen(0, '127.0.0.1', () => {
    const { port } = s.address();
    s.close(() => resolve(port));
  });
});

// nginx with the example's server block, on the loopback address, in a folder of its own.
async function startNginx() {
  const prefix = mkdtempSync(join(tmpdir(), 'eb-nginx-'));
  mkdirSync(join(prefix, 'tmp'));
  const port = await freePort();
  const block = readFileSync(example, 'utf8')
    .replace(/listen 80;/, `listen 127.0.0.1:${port};`)
    .replace(/\s*listen \[::\]:80;/, '')
    .replace(/root [^;]+;/, `root ${siteDir};`);
  assert.ok(block.includes(`root ${siteDir};`) && block.includes(`listen 127.0.0.1:${port};`));
  writeFileSync(join(prefix, 'site.conf'), block);
  const temp = ['client_body', 'proxy', 'fastcgi', 'uwsgi', 'scgi'].map((t) => `${t}_temp_path ${prefix}/tmp;`).join('\n');
  writeFileSync(join(prefix, 'nginx.conf'), `load_module ${brotli};
pid ${prefix}/nginx.pid;
error_log ${prefix}/error.log;
events {}
http {
  access_log off;
  ${temp}
  include ${prefix}/site.conf;
}
`);
  const proc = spawn(nginx, ['-p', prefix, '-c', join(prefix, 'nginx.conf'), '-g', 'daemon off;'], { stdio: 'pipe' });
  let errors = '';
  proc.stderr.on('data', (d) => { errors += d; });
  const url = `http://127.0.0.1:${port}/`;
  for (let i = 0; ; i++) {
    try {
      await head(url);
      break;
    } catch (e) {
      if (i > 100 || proc.exitCode !== null) throw new Error(`nginx did not start: ${errors}`);
      await new Promise((r) => setTimeout(r, 100));
    }
  }
  return {
    url,
    stop: () => new Promise((resolve) => {
      if (proc.exitCode !== null) return resolve();
      proc.on('exit', resolve);
      proc.kill('SIGTERM');
    }),
    remove: () => rmSync(prefix, { recursive: true, force: true }),
  };
}

// The status and headers of a GET that accepts gzip (or the given codings), the body left unread.
function head(url, codings = 'gzip') {
  return new Promise((resolve, reject) => {
    get(url, { headers: { 'Accept-Encoding': codings } }, (res) => {
      res.resume();
      resolve({ status: res.statusCode, headers: res.headers });
    }).on('error', reject);
  });
}

test('the example nginx configuration serves the site as the page needs it', { skip, timeout: 120000 }, async (t) => {
  const server = await startNginx();
  try {
    await t.test('types, caching and compression of each kind of file', async () => {
      const files = readdirSync(siteDir);
      const named = (re) => files.find((f) => re.test(f));
      const year = 'public, max-age=31536000, immutable';
      const cases = [
        ['', 'text/html', 'no-cache', 'gzip'],
        ['sw.js', 'text/javascript', 'no-cache', 'gzip'],
        [named(/^estateblock\.[0-9a-f]+\.wasm$/), 'application/wasm', year, 'gzip'],
        [named(/^estateblock\.[0-9a-f]+\.js$/), 'text/javascript', year, 'gzip'],
        [named(/^estateblock\.[0-9a-f]+\.data$/), 'application/octet-stream', year, 'gzip'],
        [named(/^manifest\.[0-9a-f]+\.webmanifest$/), 'application/manifest+json', year, undefined],  // too small to pack
        [named(/^music\.[0-9a-f]+\.ogg$/), 'audio/ogg', year, undefined],
        [named(/^estateblock-512\.[0-9a-f]+\.png$/), 'image/png', year, undefined],
      ];
      for (const [file, type, cache, encoding] of cases) {
        assert.ok(file !== undefined, `a file of type ${type} is missing from the site`);
        const r = await head(server.url + file);
        assert.deepEqual({ file, status: r.status, type: r.headers['content-type'], cache: r.headers['cache-control'],
                           encoding: r.headers['content-encoding'] },
                         { file, status: 200, type, cache, encoding });
      }
      assert.equal((await head(`${server.url}estateblock.000000000000.wasm`)).status, 404);
      // A browser that takes brotli gets the site's brotli form of a hashed file; the page, which
      // has none, comes gzip-compressed on the fly.
      const wasm = named(/^estateblock\.[0-9a-f]+\.wasm$/);
      const br = await head(server.url + wasm, 'gzip, deflate, br');
      assert.deepEqual([br.headers['content-encoding'], Number(br.headers['content-length'])],
                       ['br', statSync(join(siteDir, `${wasm}.br`)).size]);
      assert.equal((await head(server.url, 'gzip, deflate, br')).headers['content-encoding'], 'gzip');
    });

    await t.test('the game plays through it, and again once it is stopped', async () => {
      const profile = mkdtempSync(join(tmpdir(), 'eb-profile-'));
      const context = await chromium.launchPersistentContext(profile, { executablePath: chromiumPath,
                                                                        args: chromiumArgs, ...phoneContext });
      try {
        const game = new GamePage(context.pages()[0] || await context.newPage());
        await game.open(server.url);
        await game.page.evaluate(async () => {
          await navigator.serviceWorker.ready;
          if (!navigator.serviceWorker.controller)
            await new Promise((r) => navigator.serviceWorker.addEventListener('controllerchange', r, { once: true }));
        });
        const cdp = await context.newCDPSession(game.page);
        assert.deepEqual((await cdp.send('Page.getInstallabilityErrors')).installabilityErrors, []);
        await server.stop();
        await game.page.reload();
        await game.firstFrame();
        assert.deepEqual(game.errors, []);
      } finally {
        await context.close();
        rmSync(profile, { recursive: true, force: true });
      }
    });
  } finally {
    await server.stop();
    server.remove();
  }
});
