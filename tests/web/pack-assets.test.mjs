// The page's preloaded JSON loses only the whitespace between tokens: what is inside a string
// and how a number is written stay byte for byte, and every shipped file means what it meant.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync, readdirSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { withoutWhitespace } from '../../app/web/pack-assets.mjs';

test('whitespace goes between tokens only', () => {
  const cases = [
    ['{ "a" : 1 ,\n\t"b" : [ 1 , 2 ]\r\n}', '{"a":1,"b":[1,2]}'],
    ['{"text": "two  words\\tand a tab"}', '{"text":"two  words\\tand a tab"}'],
    // An escaped quote does not end the string; an escaped backslash before the quote does.
    ['["say \\" hi \\" ", "end\\\\" , 3]', '["say \\" hi \\" ","end\\\\",3]'],
    ['[ 1.0 , 280000000000000000 , -2.5e-3 ]', '[1.0,280000000000000000,-2.5e-3]'],
    ['"  "', '"  "'],
  ];
  for (const [text, packed] of cases) assert.equal(withoutWhitespace(text), packed, text);
});

test('every preloaded JSON file means the same packed', () => {
  const assets = join(dirname(fileURLToPath(import.meta.url)), '..', '..', 'assets');
  let files = 0;
  for (const folder of ['scenes', 'prefabs', 'text']) {
    for (const name of readdirSync(join(assets, folder)).filter((n) => n.endsWith('.json'))) {
      const text = readFileSync(join(assets, folder, name), 'utf8');
      const packed = withoutWhitespace(text);
      assert.deepEqual(JSON.parse(packed), JSON.parse(text), name);
      assert.ok(packed.length < text.length, name);
      files++;
    }
  }
  assert.ok(files > 10, `${files} files`);
});
