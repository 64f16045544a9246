// Puts the browser page together: node site.mjs BUILD ASSETS PAGE OUT
//   BUILD   where emscripten wrote estateblock.js, .wasm and .data
//   ASSETS  the game's assets folder (the music and the app icons come from it)
//   PAGE    this folder (index.html, sw.js, manifest.json, node_modules/sql.js)
//   OUT     the site, emptied first
// Every file but index.html and sw.js gets a content hash in its name, so a cache never mixes
// two versions; index.html learns the names (and sizes, for the loading bar) from a table
// written into it, and sw.js pre-caches them under a version made of them all.
import { createHash } from 'node:crypto';
import { existsSync, mkdirSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { basename, extname, join } from 'node:path';
import { brotliCompressSync, constants as zlib, gzipSync } from 'node:zlib';

const [build, assets, page, out] = process.argv.slice(2);
if (!out) {
  console.error('usage: node site.mjs BUILD ASSETS PAGE OUT');
  process.exit(2);
}
const sqljs = join(page, 'node_modules', 'sql.js', 'dist');
if (!existsSync(join(sqljs, 'sql-wasm.wasm'))) {
  console.error(`site: ${sqljs} is missing: run npm ci in ${page} (bash scripts/install-deps does)`);
  process.exit(1);
}

rmSync(out, { recursive: true, force: true });
mkdirSync(out, { recursive: true });

const hash = (bytes) => createHash('sha256').update(bytes).digest('hex').slice(0, 12);
const files = {};  // logical name -> { name, bytes }
const add = (logical, bytes) => {
  const ext = extname(logical);
  const name = `${basename(logical, ext)}.${hash(bytes)}${ext}`;
  writeFileSync(join(out, name), bytes);
  files[logical] = { name, bytes: bytes.length };
  return name;
};

// The first load: the page needs these three before its first frame.
for (const f of ['estateblock.js', 'estateblock.wasm', 'estateblock.data']) add(f, readFileSync(join(build, f)));
// The pictures, in two bundles: the first screen's (first-screen.txt: files, or folders ending
// in '/') come with the first load, the rest once it is in. The table says where each is.
const pictureFiles = (dir) => readdirSync(join(assets, dir), { withFileTypes: true }).flatMap((e) =>
  e.isDirectory() ? pictureFiles(`${dir}/${e.name}`) : e.name.endsWith('.png') ? [`${dir}/${e.name}`] : []);
const pictures = pictureFiles('pictures').sort();
const firstScreen = readFileSync(join(page, 'first-screen.txt'), 'utf8').split('\n').map((l) => l.trim())
  .filter((l) => l && !l.startsWith('#')).map((entry) => {
    const pattern = entry.replace(/[.+?^${}()|[\]\\]/g, '\\$&').replaceAll('*', '[^/]*');
    const re = new RegExp(`^${pattern}${entry.endsWith('/') ? '' : '$'}`);
    if (!pictures.some((p) => re.test(p)))
      throw new Error(`first-screen.txt: ${entry} names no picture in ${join(assets, 'pictures')}`);
    return re;
  });
const isFirst = (p) => firstScreen.some((re) => re.test(p));
const pictureTable = {};
const bundleNames = ['pictures-first.data', 'pictures-later.data'];
bundleNames.forEach((bundleName, bundle) => {
  const parts = [];
  let at = 0;
  for (const p of pictures.filter((q) => isFirst(q) === (bundle === 0))) {
    const bytes = readFileSync(join(assets, p));
    pictureTable[p] = [bundle, at, at + bytes.length];
    parts.push(bytes);
    at += bytes.length;
  }
  add(bundleName, Buffer.concat(parts));
});
add('save.js', readFileSync(join(page, 'save.js')));
// Fetched once sound may start: the effects in name order (their index), and the music.
for (const f of readdirSync(join(assets, 'sounds', 'fx')).filter((n) => n.endsWith('.ogg')).sort())
  add(`sounds/fx/${f}`, readFileSync(join(assets, 'sounds', 'fx', f)));
add('music.ogg', readFileSync(join(assets, 'sounds', 'music.ogg')));
// Fetched when a save is exported or imported.
add('sql-wasm.js', readFileSync(join(sqljs, 'sql-wasm.js')));
add('sql-wasm.wasm', readFileSync(join(sqljs, 'sql-wasm.wasm')));
for (const icon of ['estateblock-192.png', 'estateblock-512.png', 'estateblock-maskable-512.png',
                    'apple-touch-icon-180.png'])
  add(icon, readFileSync(join(assets, 'icons', icon)));

const manifest = JSON.parse(readFileSync(join(page, 'manifest.json'), 'utf8'));
for (const icon of manifest.icons) {
  if (!files[icon.src]) throw new Error(`manifest: no icon ${icon.src}`);
  icon.src = files[icon.src].name;
}
add('manifest.webmanifest', Buffer.from(JSON.stringify(manifest, null, 1) + '\n'));

const table = JSON.stringify(files);
const html = readFileSync(join(page, 'index.html'), 'utf8')
  .replace('/*FILES*/{}', table)
  .replace('/*PICTURES*/{}', JSON.stringify({ bundles: bundleNames, table: pictureTable }))
  .replaceAll('%manifest.webmanifest%', files['manifest.webmanifest'].name)
  .replaceAll('%apple-touch-icon-180.png%', files['apple-touch-icon-180.png'].name)
  .replaceAll('%estateblock-192.png%', files['estateblock-192.png'].name)
  .replaceAll('%save.js%', files['save.js'].name)
  .replaceAll('%estateblock.wasm%', files['estateblock.wasm'].name);
if (/%[a-z0-9.-]+%/.test(html) || !html.includes(table)) throw new Error('index.html: a name was not filled in');
writeFileSync(join(out, 'index.html'), html);

// Everything is cached at install but the SQLite files, which wait for their first use.
const precache = ['./', ...Object.entries(files).filter(([k]) => !k.startsWith('sql-')).map(([, v]) => v.name)];
const version = hash(Buffer.from(html + precache.join('\n')));
const sw = readFileSync(join(page, 'sw.js'), 'utf8')
  .replace("'%VERSION%'", JSON.stringify(version))
  .replace("['%PRECACHE%']", JSON.stringify(precache));
writeFileSync(join(out, 'sw.js'), sw);

// Beside each hashed file a server sends compressed, its brotli and gzip forms, made once here
// at the strongest settings (docs/deploy.md: the server picks one by the browser's
// Accept-Encoding). The page and the service worker change in place, so they are left alone.
for (const name of readdirSync(out)) {
  if (!/\.[0-9a-f]{12}\.(js|wasm|data|webmanifest)$/.test(name)) continue;
  const bytes = readFileSync(join(out, name));
  if (bytes.length < 1024) continue;
  writeFileSync(join(out, `${name}.br`), brotliCompressSync(bytes, { params: {
    [zlib.BROTLI_PARAM_QUALITY]: zlib.BROTLI_MAX_QUALITY, [zlib.BROTLI_PARAM_LGWIN]: 24,
    [zlib.BROTLI_PARAM_SIZE_HINT]: bytes.length } }));
  writeFileSync(join(out, `${name}.gz`), gzipSync(bytes, { level: 9 }));
}

const total = Object.values(files).reduce((s, f) => s + f.bytes, 0);
console.log(`site: version ${version}, ${Object.keys(files).length + 2} files, ${total} bytes in ${out}`);
