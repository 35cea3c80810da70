// Assembles the web edition from the build's kanromo_web.js and
// kanromo_web.wasm: kanromo.html (the page with its style, scripts and the
// WebAssembly inline, nothing to fetch; the run worker's scripts kept as
// text in the page, from which it starts the worker) and kanromo.js (the
// Node entry).
// Usage: node assemble.js BUILD_DIR
'use strict';
const fs = require('fs');
const path = require('path');

const buildDir = process.argv[2];
const here = __dirname;
const read = (file) => fs.readFileSync(path.join(here, file), 'utf8');
const engineLoader = fs.readFileSync(path.join(buildDir, 'kanromo_web.js'), 'utf8');
const wasmBase64 = fs.readFileSync(path.join(buildDir, 'kanromo_web.wasm')).toString('base64');

const engine = [
  `const KANROMO_WASM_BASE64 = '${wasmBase64}';`,
  engineLoader,
  read('page/engine_host.js'),
].join('\n');
// The worker is handed the page's compiled module: it needs no bytes.
const worker = [engineLoader, read('page/engine_host.js'), read('page/run_worker.js')].join('\n');

// Text put into a <script> element must not close it early.
const inlineScript = (text) => text.replace(/<\/script/gi, '<\\/script');
// The data files the page runs to warm the engine up (page.js) and how
// many times each: the bundled example, which reaches most of the
// calculation's paths, and a generated network of 100 nodes
// (bench/kanromo_grid 100), whose longer loops have the browser optimise
// what a large network runs most.
const warmUp = [['KGA.DAT', path.join(here, '..', '..', 'examples', 'KGA.DAT'), 30],
  ['GRID100.DAT', path.join(here, 'page', 'warm_up_grid.DAT'), 10]]
  .map(([name, file, runs]) => ({ name, base64: fs.readFileSync(file).toString('base64'), runs }));
const scripts = [engine, `const KANROMO_WARM_UP = ${JSON.stringify(warmUp)};`, read('page/printed_sheets.js'), read('page/report_text.js'),
  read('page/report_view.js'), read('page/check_findings.js'),
  read('page/profile_pages.js'), read('page/run_session.js'), read('page/page.js')].map(inlineScript).join('\n');
let page = read('page/kanromo.html');
for (const [mark, text] of [['/*@STYLE@*/', read('page/page.css')], ['/*@WORKER@*/', inlineScript(worker)],
  ['/*@SCRIPT@*/', scripts]]) {
  if (!page.includes(mark)) throw new Error(`page template without ${mark}`);
  page = page.split(mark).join(text);
}
fs.writeFileSync(path.join(buildDir, 'kanromo.html'), page);

const nodeEntry = read('node/kanromo_node.js').replace('/*@ENGINE@*/', () => engine);
fs.writeFileSync(path.join(buildDir, 'kanromo.js'), nodeEntry, { mode: 0o755 });
