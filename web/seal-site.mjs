// Seals a built site for its service worker: hashes every file of the
// folder, names the cache from those hashes and writes the list (with each
// file's integrity) into the folder's sw.js, from web/sw.js.
//   node web/seal-site.mjs SITE_FOLDER SW_TEMPLATE
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';

const [site, template] = process.argv.slice(2);
if (!site || !template) {
  console.error('usage: node web/seal-site.mjs SITE_FOLDER SW_TEMPLATE');
  process.exit(64);
}
const names = fs.readdirSync(site, { withFileTypes: true })
  .filter((e) => e.isFile() && e.name !== 'sw.js' && !e.name.endsWith('.new'))
  .map((e) => e.name).sort();
const whole = crypto.createHash('sha256');
const files = names.map((name) => {
  const digest = crypto.createHash('sha256').update(fs.readFileSync(path.join(site, name))).digest();
  whole.update(name + '\0').update(digest);
  return [name, 'sha256-' + digest.toString('base64')];
});
// The start address is the page itself.
const index = files.find(([name]) => name === 'index.html');
if (index) files.unshift(['./', index[1]]);
const cache = 'hatchpop-' + whole.digest('hex').slice(0, 16);
const text = fs.readFileSync(template, 'utf8');
const sealed = text.replace(/\/\* build: begin \*\/[\s\S]*\/\* build: end \*\//,
  `/* build: begin */\nconst CACHE = '${cache}';\nconst FILES = ${JSON.stringify(files, null, 1)};\n/* build: end */`);
if (sealed === text) {
  console.error('seal-site: no build markers in ' + template);
  process.exit(1);
}
const out = path.join(site, 'sw.js');
if (!fs.existsSync(out) || fs.readFileSync(out, 'utf8') !== sealed) {
  fs.writeFileSync(out + '.new', sealed);
  fs.renameSync(out + '.new', out);
}
console.log(`seal-site: ${names.length} files in cache ${cache}`);
