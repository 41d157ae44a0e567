// Writes what Node's WHATWG `URL` makes of every input of url_corpus.json to
// url_expected.json, the reference of whatwg_url_test.cpp. Run it again after
// adding inputs: node make_url_expected.mjs
import { readFileSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
const corpus = JSON.parse(readFileSync(join(here, 'url_corpus.json'), 'utf8'));

const cases = corpus.map((input) => {
  let parsed;
  try {
    parsed = new URL(input);
  } catch {
    return { input, failure: true };
  }
  const { href, protocol, username, password, hostname, port, pathname, search, hash } = parsed;
  return { input, href, protocol, username, password, hostname, port, pathname, search, hash };
});

const reference = { node: process.version, ada: process.versions.ada, cases };
writeFileSync(join(here, 'url_expected.json'), `${JSON.stringify(reference, null, 1)}\n`);
console.log(`wrote ${cases.length} cases (node ${process.version}, ada ${process.versions.ada})`);
