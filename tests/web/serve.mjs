// A static file server for the built page, on the loopback address only, with the headers
// docs/deploy.md asks of a real server: hashed files cached for a year, the page and the
// service worker checked each time, and text, script, wasm and data sent compressed when the
// browser accepts it: the site's brotli or gzip form beside the file, else gzip made here.
// Used by the browser tests (serve(dir) in the same process) and by scripts/web (node
// serve.mjs DIR PORT).
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { extname, join, normalize } from 'node:path';
import { gzipSync } from 'node:zlib';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.ogg': 'audio/ogg',
  '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
};
const compressed = new Set(['.html', '.js', '.wasm', '.data', '.webmanifest']);
const hashed = /\.[0-9a-f]{12}\.[a-z]+$/;

// server.requests counts what was asked for by path, for tests.
export function serve(dir, port = 0) {
  const gz = new Map();
  const server = createServer(async (req, res) => {
    const path = normalize(decodeURIComponent(new URL(req.url, 'http://localhost').pathname));
    if (path.includes('..')) {
      res.writeHead(403).end();
      return;
    }
    server.requests.set(path, (server.requests.get(path) || 0) + 1);
    const file = join(dir, path.endsWith('/') ? path + 'index.html' : path);
    try {
      let body = await readFile(file);
      const ext = extname(file);
      const headers = { 'Content-Type': types[ext] || 'application/octet-stream',
                        'Cache-Control': hashed.test(file) ? 'public, max-age=31536000, immutable' : 'no-cache',
                        'Vary': 'Accept-Encoding' };
      const accepts = (coding) => new RegExp(`\\b${coding}\\b`).test(req.headers['accept-encoding'] || '');
      if (compressed.has(ext)) {
        // The site's own compressed forms first (site.mjs writes FILE.br and FILE.gz).
        for (const [coding, suffix] of [['br', '.br'], ['gzip', '.gz']]) {
          const packed = accepts(coding) ? await readFile(file + suffix).catch(() => null) : null;
          if (packed) {
            body = packed;
            headers['Content-Encoding'] = coding;
            break;
          }
        }
        if (!headers['Content-Encoding'] && accepts('gzip')) {
          const key = `${file}:${body.length}`;
          if (!gz.has(key)) gz.set(key, gzipSync(body, { level: 9 }));
          body = gz.get(key);
          headers['Content-Encoding'] = 'gzip';
        }
      }
      res.writeHead(200, headers);
      res.end(body);
    } catch {
      res.writeHead(404).end();
    }
  });
  server.requests = new Map();
  return new Promise((resolve) => {
    server.listen(port, '127.0.0.1', () => resolve(server));
  });
}

if (process.argv[1] && process.argv[1].endsWith('serve.mjs')) {
  const dir = process.argv[2] || '.';
  const port = Number(process.argv[3] || 8000);
  serve(dir, port).then(() => console.log(`Serving ${dir} on http://127.0.0.1:${port}/ (Ctrl+C stops)`));
}
