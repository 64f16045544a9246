// Copies the folders of the assets the page preloads: node pack-assets.mjs ASSETS OUT FOLDER...
// (OUT emptied first). JSON files lose the whitespace between their tokens: half the bytes the
// page downloads, unpacks and parses at its start. Strings and numbers stay as written (no
// parse and print, which would round large integers and turn 1.0 into 1).
import { mkdirSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';

export function withoutWhitespace(text) {
  let result = '';
  let from = 0;
  let inString = false;
  for (let i = 0; i < text.length; i++) {
    const c = text[i];
    if (inString) {
      if (c === '\\') i++;
      else if (c === '"') inString = false;
    } else if (c === '"') {
      inString = true;
    } else if (c === ' ' || c === '\n' || c === '\r' || c === '\t') {
      result += text.slice(from, i);
      from = i + 1;
    }
  }
  return result + text.slice(from);
}

function copy(from, to) {
  mkdirSync(to, { recursive: true });
  for (const e of readdirSync(from, { withFileTypes: true })) {
    if (e.isDirectory()) {
      copy(join(from, e.name), join(to, e.name));
    } else if (e.name.endsWith('.json')) {
      writeFileSync(join(to, e.name), withoutWhitespace(readFileSync(join(from, e.name), 'utf8')));
    } else {
      writeFileSync(join(to, e.name), readFileSync(join(from, e.name)));
    }
  }
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const [assets, out, ...folders] = process.argv.slice(2);
  if (!folders.length) {
    console.error('usage: node pack-assets.mjs ASSETS OUT FOLDER...');
    process.exit(2);
  }
  rmSync(out, { recursive: true, force: true });
  for (const folder of folders) copy(join(assets, folder), join(out, folder));
}
