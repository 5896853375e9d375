// SPDX-License-Identifier: MIT
// The page's key table (web/page/keys.js) against the program's key names and codes
// (src/platform/keys.h): every key the page sends is the code the program knows by that name, and
// every extended key the program knows is either sent by the page or left out on purpose.
//   node tests/web/keys_table.mjs
import fs from 'node:fs';
import path from 'node:path';
import vm from 'node:vm';

const root = path.resolve(path.dirname(new URL(import.meta.url).pathname), '../..');
const header = fs.readFileSync(path.join(root, 'src/platform/keys.h'), 'utf8');
const program = new Map();
for (const [, name, value] of header.matchAll(/inline constexpr int (Key\w+) = (\d+);/g)) {
  program.set(name, Number(value));
}
const extendedStart = header.indexOf('// Extended codes');
const extendedNames = new Set([...header.slice(extendedStart).matchAll(/inline constexpr int (Key\w+) =/g)]
  .map((m) => m[1]));

const context = { window: {} };
vm.runInNewContext(fs.readFileSync(path.join(root, 'web/page/keys.js'), 'utf8'), context);
const keys = context.window.kmoduliKeys;

const problems = [];
function expect(where, [name, code], extended) {
  if (!program.has(name)) problems.push(`${where}: the program has no key ${name}`);
  else if (program.get(name) !== code) problems.push(`${where}: ${name} is ${program.get(name)} in the program, ${code} in the page`);
  if (extended !== undefined && extendedNames.has(name) !== extended) {
    problems.push(`${where}: ${name} is ${extended ? '' : 'not '}sent as an extended key, unlike the program's`);
  }
}
for (const [key, entry] of Object.entries(keys.extended)) expect(`extended ${key}`, entry, true);
for (const [key, entry] of Object.entries(keys.plain)) expect(`plain ${key}`, entry, false);
expect('Shift+Tab', keys.shiftTab, true);
expect('Ctrl+Enter', keys.ctrlEnter, false);
for (const [label, [name, code, extended]] of Object.entries(keys.named)) expect(`named ${label}`, [name, code], extended);

// Extended keys the page leaves out on purpose: F2 is the page's own, F11 and F12 the browser's,
// and the second code of Ctrl+Enter is one the terminal sends for some keyboards only.
const leftOut = new Set(['KeyF2', 'KeyF11', 'KeyF12', 'KeyCtrlEnterExt']);
const sent = new Set([...Object.values(keys.extended), keys.shiftTab].map(([name]) => name));
for (const name of extendedNames) {
  if (!sent.has(name) && !leftOut.has(name)) problems.push(`the program's ${name} cannot be sent from the page`);
  if (sent.has(name) && leftOut.has(name)) problems.push(`${name} is sent though it is left out on purpose`);
}
if (keys.pageKey !== 'F2' || 'F2' in keys.extended) problems.push('F2 is not kept for the page');

if (problems.length) {
  for (const p of problems) console.error('FAIL keys:', p);
  process.exit(1);
}
console.log(`web keys: ${program.size} program keys, ${Object.keys(keys.extended).length + Object.keys(keys.plain).length + 2} page keys agree`);
