// Measures the web edition against the command line: how soon the page is
// ready after it is opened (and its steps: the embedded module decoded and
// compiled, an engine instance made), and the whole run of one data file in
// the page (headless Chromium), in the Node entry and in the native command
// line, each the median of several runs, in elapsed and in processor time
// (the machine may be shared). Every message window is answered at once
// with its left button (はい, ＯＫ); a page run that had to start again says
// how many attempts it made. The page is timed three ways: started as soon
// as it is ready, and after its warm-up runs (page.js) have ended, both in
// one browser, which keeps the engine's optimised code from one opening of
// the page to the next (the first run, in a fresh browser, is the slowest;
// each run's time is listed beside the median); and each run in a browser
// started afresh, the file chosen two seconds after the page is ready, as a
// user first meets the page.
// Usage: node bench/web_bench.js DATAFILE [RUNS]
// (after scripts/build-web, scripts/build and npm ci in tests/web).
'use strict';
const fs = require('fs');
const path = require('path');
const { spawnSync } = require('child_process');
const { pathToFileURL } = require('url');
const paths = require('../tests/web/web_paths');
const { chromium } = require('../tests/web/node_modules/playwright-core');

const flags = ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync'];
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const ticksPerSecond = 100;  // USER_HZ of /proc/PID/stat

// Elapsed and processor time (user + system, of the command and its
// children, as the shell's `times` reports them) of one command.
function timeCommand(command, args, dir) {
  const script = '"$0" "$@" >/dev/null; status=$?; times; exit $status';
  const started = process.hrtime.bigint();
  const r = spawnSync('/bin/sh', ['-c', script, command, ...args], { cwd: dir, stdio: ['ignore', 'pipe', 'inherit'] });
  const ms = Number(process.hrtime.bigint() - started) / 1e6;
  if (r.status !== 0) throw new Error(`${command} ended with ${r.status}`);
  // times: the shell's user and system time, then its children's.
  const children = r.stdout.toString().trim().split('\n').pop();
  const seconds = children.split(/\s+/).map((t) => {
    const m = /^(\d+)m([\d.]+)s$/.exec(t);
    return Number(m[1]) * 60 + Number(m[2]);
  });
  return { ms, cpuMs: (seconds[0] + seconds[1]) * 1000 };
}

// The processor time (ms) so far of every process under `rootPid`.
function treeCpuMs(rootPid) {
  const stats = [];
  for (const entry of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const text = fs.readFileSync(`/proc/${entry}/stat`, 'utf8');
      const fields = text.slice(text.lastIndexOf(')') + 2).split(' ');
      stats.push({ pid: Number(entry), ppid: Number(fields[1]), ticks: Number(fields[11]) + Number(fields[12]) });
    } catch (e) {
      // the process has ended
    }
  }
  const inTree = new Set([rootPid]);
  for (let grew = true; grew;) {
    grew = false;
    for (const s of stats) if (!inTree.has(s.pid) && inTree.has(s.ppid)) grew = inTree.add(s.pid) && true;
  }
  const ticks = stats.filter((s) => inTree.has(s.pid)).reduce((sum, s) => sum + s.ticks, 0);
  return (ticks * 1000) / ticksPerSecond;
}

// The browser's main process: the one started with our profile folder.
function browserPid(profile) {
  for (const entry of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const cmdline = fs.readFileSync(`/proc/${entry}/cmdline`, 'utf8');
      if (cmdline.includes(`--user-data-dir=${profile}`) && !cmdline.includes('--type=')) return Number(entry);
    } catch (e) {
      // the process has ended
    }
  }
  throw new Error('the browser process was not found');
}

// One run of the data file in the open page, from 計算開始 to the report
// shown, every window answered with its left button at once; its times go
// into `into`.
async function timedPageRun(page, pid, dataFile, into) {
  await page.setInputFiles('#data-file', dataFile);
  const cpuBefore = treeCpuMs(pid);
  const ms = await page.evaluate(() => new Promise((resolve) => {
    const started = performance.now();
    const prompt = document.getElementById('prompt');
    // Answer every window as soon as it shows.
    new MutationObserver(() => {
      if (!prompt.hidden) document.getElementById('prompt-left').click();
    }).observe(prompt, { attributes: true });
    new MutationObserver(() => {
      if (document.body.dataset.exitCode !== undefined) resolve(performance.now() - started);
    }).observe(document.body, { attributes: true });
    document.getElementById('start').click();
  }));
  into.cpu.push(treeCpuMs(pid) - cpuBefore);
  into.run.push(ms);
  into.attempts.push(Number(await page.getAttribute('body', 'data-attempts')));
  into.engine.push(Number(await page.getAttribute('body', 'data-engine-ms')));
}

const launch = (profile) => chromium.launchPersistentContext(profile, {
  executablePath: '/usr/bin/chromium', headless: true, args: flags });

// The run as a user first meets it: each in a browser started afresh (no
// optimised code kept from an earlier opening), the file chosen a moment
// (kChoosingMs) after the page is ready, as a file dialog takes; a warm-up
// still going then is given up, as the page does when a run starts.
const kChoosingMs = 2000;
async function freshPageRuns(dataFile, runs) {
  const results = { run: [], cpu: [], attempts: [], engine: [], warmUpEnded: 0 };
  for (let i = 0; i < runs; ++i) {
    const profile = paths.workFolder(`bench-fresh-profile-${i}`);
    fs.rmSync(profile, { recursive: true, force: true });
    const context = await launch(profile);
    try {
      const page = context.pages()[0] || await context.newPage();
      await page.goto(pathToFileURL(paths.page).href);
      await page.waitForSelector('body[data-ready="true"]');
      await page.waitForTimeout(kChoosingMs);
      if (await page.getAttribute('body', 'data-warm') !== null) results.warmUpEnded += 1;
      await timedPageRun(page, browserPid(profile), dataFile, results);
    } finally {
      await context.close();
    }
  }
  return results;
}

async function pageRuns(dataFile, runs) {
  const profile = paths.workFolder('bench-profile');
  const context = await launch(profile);
  const pid = browserPid(profile);
  const results = { ready: [], steps: [], run: [], cpu: [], attempts: [], engine: [],
    warm: { run: [], cpu: [], attempts: [], engine: [] } };
  try {
    const page = context.pages()[0] || await context.newPage();
    for (let i = 0; i < 2 * runs; ++i) {
      const afterWarmUp = i % 2 === 1;
      const into = afterWarmUp ? results.warm : results;
      const opened = Date.now();
      await page.goto(pathToFileURL(paths.page).href);
      await page.waitForSelector('body[data-ready="true"]');
      if (afterWarmUp) {
        await page.waitForSelector('body[data-warm]', { timeout: 60000 });
      } else {
        results.ready.push(Date.now() - opened);
        results.steps.push(await page.evaluate(() => {
          const at = (name) => performance.getEntriesByName(name)[0].startTime;
          return { decoded: at('kanromo-decoded'), compiled: at('kanromo-compiled'), ready: at('kanromo-ready') };
        }));
      }
      await timedPageRun(page, pid, dataFile, into);
    }
  } finally {
    await context.close();
  }
  return results;
}

async function main() {
  const dataFile = path.resolve(process.argv[2]);
  const runs = Number(process.argv[3] || 5);
  const dir = paths.workFolder('bench');
  const cliRuns = Array.from({ length: runs }, () => timeCommand(paths.cli, ['--yes', dataFile], dir));
  const nodeRuns = Array.from({ length: runs }, () =>
    timeCommand(process.execPath, [paths.nodeEntry, '--yes', dataFile], dir));
  const page = await pageRuns(dataFile, runs);
  const fresh = await freshPageRuns(dataFile, runs);
  const cli = median(cliRuns.map((r) => r.ms));
  const cliCpu = median(cliRuns.map((r) => r.cpuMs));
  const node = median(nodeRuns.map((r) => r.ms));
  const nodeCpu = median(nodeRuns.map((r) => r.cpuMs));
  const step = (name) => median(page.steps.map((s) => s[name])).toFixed(0);
  console.log(`medians of ${runs} runs of ${path.basename(dataFile)} (processor time: user + system)`);
  console.log(`page ready after opening: ${median(page.ready).toFixed(0)} ms ` +
    `(each opening ${page.ready.join(' ')} ms; in the page: decoded at ${step('decoded')} ms, ` +
    `compiled at ${step('compiled')} ms, ready at ${step('ready')} ms)`);
  console.log(`whole run, native command line:   ${cli.toFixed(0)} ms, processor ${cliCpu.toFixed(0)} ms`);
  console.log(`whole run, Node entry (process):  ${node.toFixed(0)} ms = ${(node / cli).toFixed(2)} × native, ` +
    `processor ${nodeCpu.toFixed(0)} ms = ${(nodeCpu / cliCpu).toFixed(2)} × native`);
  for (const [name, r] of [['as soon as ready', page], ['after the warm-up', page.warm],
    [`in a fresh browser, the file chosen ${kChoosingMs / 1000} s after it is ready`, fresh]]) {
    const run = median(r.run);
    const cpu = median(r.cpu);
    console.log(`whole run, page ${name} (計算開始 to the report shown): ${run.toFixed(0)} ms = ` +
      `${(run / cli).toFixed(2)} × native, processor (browser) ${cpu.toFixed(0)} ms = ${(cpu / cliCpu).toFixed(2)} × native; ` +
      `the engine's last attempt ${median(r.engine).toFixed(0)} ms; ` +
      `each run ${r.run.map((ms) => ms.toFixed(0)).join(' ')} ms, attempts ${r.attempts.join(' ')}` +
      (r.warmUpEnded === undefined ? '' : `; the warm-up had ended before ${r.warmUpEnded} of the ${r.run.length} runs`));
  }
}

main().catch((e) => {
  console.error(e);
  process.exitCode = 1;
});
