// Assembles the web edition from the build's kanromo_web.js and
// kanromo_web.wasm: kanromo.html (the page with its style, scripts and the
// WebAssembly inline, nothing to fetch) and kanromo.js (the Node entry).
// Usage: node assemble.js BUILD_DIR
'use strict';
const fs = require('fs');
const path = require('path');

const buildDir = process.argv[2];
const here = __dirname;
const read = (file) => fs.readFileSync(path.join(here, file), 'utf8');
// The loader wraps every export to follow the unwinding of a waiting run;
// the dynCall_ exports are only called back by the exception trampolines
// (invoke_) from inside a wrapped export, and unwind through their caller,
// so they are left plain: wrapping them cost a quarter of a run's time.
// So are the stack and exception helpers that every trampoline calls
// (stackSave, stackRestore, setThrew), which never wait.
const exportWrap = 'instrumentWasmExports:function(exports){var ret={};for(var x in exports){' +
  '(function(x){var original=exports[x];if(typeof original=="function"';
const engineLoaderText = fs.readFileSync(path.join(buildDir, 'kanromo_web.js'), 'utf8');
if (!engineLoaderText.includes(exportWrap)) throw new Error('the loader wraps its exports otherwise: see assemble.js');
const plainExports = '!x.startsWith("dynCall_")&&x!=="stackSave"&&x!=="stackRestore"&&x!=="setThrew"';
const engineLoader = engineLoaderText.replace(exportWrap, () => `${exportWrap}&&${plainExports}`);
const wasmBase64 = fs.readFileSync(path.join(buildDir, 'kanromo_web.wasm')).toString('base64');

const engine = [
  `const KANROMO_WASM_BASE64 = '${wasmBase64}';`,
  engineLoader,
  read('page/engine_host.js'),
].join('\n');

// Text put into a <script> element must not close it early.
const inlineScript = (text) => text.replace(/<\/script/gi, '<\\/script');
const scripts = [engine, read('page/printed_sheets.js'), read('page/check_findings.js'),
  read('page/profile_pages.js'), read('page/page.js')].map(inlineScript).join('\n');
let page = read('page/kanromo.html');
for (const [mark, text] of [['/*@STYLE@*/', read('page/page.css')], ['/*@SCRIPT@*/', scripts]]) {
  if (!page.includes(mark)) throw new Error(`page template without ${mark}`);
  page = page.split(mark).join(text);
}
fs.writeFileSync(path.join(buildDir, 'kanromo.html'), page);

const nodeEntry = read('node/kanromo_node.js').replace('/*@ENGINE@*/', () => engine);
fs.writeFileSync(path.join(buildDir, 'kanromo.js'), nodeEntry, { mode: 0o755 });
