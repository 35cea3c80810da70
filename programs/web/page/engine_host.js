// The engine of the web edition: the WebAssembly module (embedded as
// base64 by the build, so that nothing is fetched) compiled once and
// instantiated afresh for every calculation, as every calculation of the
// program starts in a fresh process. Shared by the page, its run worker
// and the Node entry.

let kanromoCompiled = null;

function kanromoWasmBytes() {
  if (typeof Buffer !== 'undefined') return Buffer.from(KANROMO_WASM_BASE64, 'base64');
  const text = atob(KANROMO_WASM_BASE64);
  const bytes = new Uint8Array(text.length);
  for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
  return bytes;
}

// Compiles the module once; later calls return the same compilation. A
// worker, which has no embedded bytes, is handed the page's compiled module
// instead (useCompiledKanromoEngine).
// The marks kanromo-decoded and kanromo-compiled time the steps (see
// bench/web_bench.js).
function compileKanromoEngine() {
  if (!kanromoCompiled) {
    const bytes = kanromoWasmBytes();
    performance.mark('kanromo-decoded');
    kanromoCompiled = WebAssembly.compile(bytes).then((module) => {
      performance.mark('kanromo-compiled');
      return module;
    });
  }
  return kanromoCompiled;
}

function useCompiledKanromoEngine(module) {
  kanromoCompiled = Promise.resolve(module);
}

// A fresh instance of the engine whose services call `host` (see
// programs/web/host_bridge.h for its methods). Resolves to
// { readLimit, version, run(dataFileName, forProfiles) → the exit code
//   (forProfiles: the run keeps what its profile drawings need),
//   profilePages() → the SVG documents of the profile drawings of the
//   finished run, check(dataFileName, asJson) → { code, output, fault },
//   the data-file check of the file host.readDataFile gives }.
async function createKanromoRun(host) {
  const compiled = await compileKanromoEngine();
  const engine = await createKanromoEngine({
    host,
    instantiateWasm(imports, receive) {
      WebAssembly.instantiate(compiled, imports).then((instance) => receive(instance));
      return {};
    },
    print: () => {},
    printErr: () => {},
  });
  return {
    readLimit: engine._kanromo_data_file_read_limit(),
    version: engine.UTF8ToString(engine._kanromo_version()),
    run: (dataFileName, forProfiles) =>
      engine.ccall('kanromo_run', 'number', ['string', 'number'], [dataFileName, forProfiles ? 1 : 0]),
    profilePages() {
      const pages = [];
      const count = engine._kanromo_profile_page_count();
      for (let i = 0; i < count; ++i) pages.push(engine.UTF8ToString(engine._kanromo_profile_page(i)));
      return pages;
    },
    check(dataFileName, asJson) {
      const code = engine.ccall('kanromo_check', 'number', ['string', 'number'], [dataFileName, asJson ? 1 : 0]);
      return {
        code,
        output: engine.UTF8ToString(engine._kanromo_check_output()),
        fault: engine.UTF8ToString(engine._kanromo_check_fault()),
      };
    },
  };
}
