// Measures the web edition against the command line: how soon the page is
// ready after it is opened, and the whole run of one data file in the page
// (headless Chromium), in the Node entry and in the native command line,
// each the median of several runs. Every prompt is answered はい.
// Usage: node bench/web_bench.js DATAFILE [RUNS]
// (after scripts/build-web, scripts/build and npm ci in tests/web).
'use strict';
const path = require('path');
const { spawnSync } = require('child_process');
const { pathToFileURL } = require('url');
const paths = require('../tests/web/web_paths');
const { chromium } = require('../tests/web/node_modules/playwright-core');

const flags = ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync'];
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

function timeCommand(command, args, dir) {
  const started = process.hrtime.bigint();
  const r = spawnSync(command, args, { cwd: dir, stdio: ['ignore', 'ignore', 'inherit'] });
  if (r.status !== 0) throw new Error(`${command} ended with ${r.status}`);
  return Number(process.hrtime.bigint() - started) / 1e6;
}

async function pageRuns(dataFile, runs) {
  const context = await chromium.launchPersistentContext(paths.workFolder('bench-profile'), {
    executablePath: '/usr/bin/chromium', headless: true, args: flags });
  const ready = [];
  const run = [];
  try {
    const page = context.pages()[0] || await context.newPage();
    for (let i = 0; i < runs; ++i) {
      const opened = Date.now();
      await page.goto(pathToFileURL(paths.page).href);
      await page.waitForSelector('body[data-ready="true"]');
      ready.push(Date.now() - opened);
      await page.setInputFiles('#data-file', dataFile);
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
      run.push(ms);
    }
  } finally {
    await context.close();
  }
  return { ready: median(ready), run: median(run) };
}

async function main() {
  const dataFile = path.resolve(process.argv[2]);
  const runs = Number(process.argv[3] || 5);
  const dir = paths.workFolder('bench');
  const cli = median(Array.from({ length: runs }, () => timeCommand(paths.cli, ['--yes', dataFile], dir)));
  const node = median(Array.from({ length: runs }, () =>
    timeCommand(process.execPath, [paths.nodeEntry, '--yes', dataFile], dir)));
  const page = await pageRuns(dataFile, runs);
  console.log(`page ready after opening: ${page.ready.toFixed(0)} ms`);
  console.log(`whole run, native command line:  ${cli.toFixed(0)} ms`);
  console.log(`whole run, Node entry (process): ${node.toFixed(0)} ms`);
  console.log(`whole run, page (計算開始 to end): ${page.run.toFixed(0)} ms = ${(page.run / cli).toFixed(2)} × native`);
}

main().catch((e) => {
  console.error(e);
  process.exitCode = 1;
});
