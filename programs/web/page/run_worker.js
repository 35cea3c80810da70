// The run worker of the page: one attempt of a calculation, off the page's
// thread, so that the page stays responsive and its log grows while the run
// goes on. It is started from the text of the engine's loader, the engine
// host (engine_host.js) and this file, and handed the page's compiled module.
//
// The engine cannot wait inside a run for the user to press a button, so an
// attempt never waits: a message window answered in an earlier attempt gets
// that answer again, and a window not answered yet gets the left button
// (はい or ＯＫ) provisionally, and the attempt runs on. A reading of the clock
// is replayed from the earlier attempts in the same way; a new reading is
// taken now, and is provisional when a window before it was answered
// provisionally (the page then knows whether the reading is the one a run
// waiting for that answer would have taken). The page (run_session.js) shows
// the attempt's lines up to the first window not answered yet, and starts a
// new attempt with the answers so far when the user answers otherwise or a
// provisional reading does not hold.
//
// Messages to the page, in the order of the run (a window, a clock reading
// and the end also carry the run-log lines logged before them, `lines`):
//   { type: 'lines', lines }                       run-log lines
//   { type: 'window', text, kind, caption, known, assumed }
//   { type: 'clock', value, provisional, delta }   delta: ms since the
//                                                  provisional window
//   { type: 'report', bytes }                      the report file created
//                                                  (bytes null), a piece of it
//                                                  (its buffer transferred)
//   { type: 'end', code, printedPages, elapsed }   elapsed: ms of the attempt
//   { type: 'profiles', pages }                    SVG documents, drawn when
//                                                  the page sends
//                                                  { type: 'profiles' }
//   { type: 'failed', message }
'use strict';

const kLinesPerMessage = 256;
const kMessageEveryMs = 50;

function timeOfDayText(date) {
  const two = (n) => String(n).padStart(2, '0');
  return `${two(date.getHours())}:${two(date.getMinutes())}:${two(date.getSeconds())}`;
}

// job: { module, dataBytes, fileName, answers: [bool], readings: [text] }
async function runAttempt(job) {
  useCompiledKanromoEngine(job.module);
  // The lines since the last message, as their bytes each followed by LF,
  // decoded together when they go (a log line holds no LF).
  const utf8 = new TextDecoder('utf-8');
  let batch = new Uint8Array(1 << 16);
  let batchBytes = 0;
  let batchLines = 0;
  let lastPost = performance.now();
  const takeLines = () => {
    const lines = batchLines > 0 ? utf8.decode(batch.subarray(0, batchBytes - 1)).split('\n') : [];
    batchBytes = 0;
    batchLines = 0;
    lastPost = performance.now();
    return lines;
  };
  const flush = () => {
    if (batchLines > 0) postMessage({ type: 'lines', lines: takeLines() });
  };
  // A window, a clock reading or the end goes with the lines before it.
  const post = (message) => postMessage({ ...message, lines: takeLines() });
  let windows = 0;
  let readings = 0;
  let provisionalSince = null;  // when the last provisional answer was given
  let printedPages = null;
  let page = null;
  const host = {
    logLine(bytes) {
      if (batchBytes + bytes.length + 1 > batch.length) {
        const grown = new Uint8Array(Math.max(2 * batch.length, batchBytes + bytes.length + 1));
        grown.set(batch.subarray(0, batchBytes));
        batch = grown;
      }
      batch.set(bytes, batchBytes);
      batchBytes += bytes.length;
      batch[batchBytes++] = 0x0a;
      batchLines += 1;
      if (batchLines >= kLinesPerMessage || performance.now() - lastPost >= kMessageEveryMs) flush();
    },
    ask(text, kind, caption) {
      const index = windows++;
      const known = index < job.answers.length;
      const yes = known ? job.answers[index] : true;
      if (!known) provisionalSince = Date.now();
      post({ type: 'window', text, kind, caption, known, assumed: yes });
      return yes;
    },
    timeOfDay() {
      const index = readings++;
      if (index < job.readings.length) {
        post({ type: 'clock', value: job.readings[index], provisional: false, delta: 0 });
        return job.readings[index];
      }
      const now = Date.now();
      const value = timeOfDayText(new Date(now));
      const provisional = provisionalSince !== null;
      post({ type: 'clock', value, provisional, delta: provisional ? now - provisionalSince : 0 });
      return value;
    },
    readDataFile: () => job.dataBytes,
    // The report goes to the page piece by piece as it is written, so that
    // the page reads it while the run goes on.
    createReport() {
      postMessage({ type: 'report', bytes: null });
      return true;
    },
    // The piece is a view of the engine's memory: its copy is handed over.
    writeReport(bytes) {
      const piece = bytes.slice();
      postMessage({ type: 'report', bytes: piece }, [piece.buffer]);
      return true;
    },
    closeReport: () => true,
    openPrinter() {
      printedPages = [];
      page = [];
      return true;
    },
    printerFont: () => {},
    printLine(text) {
      page.push(text);
      return true;
    },
    newPage() {
      printedPages.push(page);
      page = [];
      return true;
    },
    endDocument() {
      printedPages.push(page);
      return true;
    },
  };
  const started = performance.now();
  const run = await createKanromoRun(host);
  const code = run.run(job.fileName, true);
  post({ type: 'end', code, printedPages, elapsed: performance.now() - started });
  drawProfiles = () => postMessage({ type: 'profiles', pages: code === 0 ? run.profilePages() : [] });
}

// The profile drawings of the attempt that ended, once the page asks.
let drawProfiles = null;

// The engine's first run is slow: the browser compiles the module's code
// quickly first and optimises a function only after it has run for a while
// in one instance, and a function called once with a long loop is not
// optimised during that call. Runs of small data files, one after another
// in one instance per file (their output thrown away), after the page is
// ready have the browser optimise what a calculation runs most, on the same
// path as a real run (the results its drawings need kept); every later
// instance of the compiled module runs that code. The drawings are left
// out: a large run's many drawings have their code optimised early on
// their own, and a warm-up that ends sooner leaves a run started early
// less optimising to share the processor with.
// job: { module, warmUp: [{ name, bytes, runs }] }
async function warmUp(job) {
  useCompiledKanromoEngine(job.module);
  const started = performance.now();
  for (const data of job.warmUp) {
    const quiet = {
      logLine: () => {},
      ask: () => true,
      timeOfDay: () => '00:00:00',
      readDataFile: () => data.bytes,
      createReport: () => true,
      writeReport: () => true,
      closeReport: () => true,
      openPrinter: () => false,
      printerFont: () => {},
      printLine: () => false,
      newPage: () => false,
      endDocument: () => false,
    };
    const engine = await createKanromoRun(quiet);
    for (let i = 0; i < data.runs; ++i) engine.run(data.name, true);
  }
  postMessage({ type: 'warm', elapsed: performance.now() - started });
}

self.onmessage = (event) => {
  const job = event.data;
  if (job.type === 'profiles') {
    try {
      if (drawProfiles) drawProfiles();
    } catch (error) {
      postMessage({ type: 'failed', message: String(error) });
    }
    return;
  }
  (job.warmUp ? warmUp(job) : runAttempt(job)).catch((error) => postMessage({ type: 'failed', message: String(error) }));
};
