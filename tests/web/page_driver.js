// Drives the page in a real browser for the page's tests: Debian's Chromium,
// headless, through playwright-core (KANROMO_CHROMIUM names another
// Chromium). `skip` says why the browser tests cannot run, or is false.
'use strict';
const fs = require('fs');
const { pathToFileURL } = require('url');
const paths = require('./web_paths');

const chromiumPath = process.env.KANROMO_CHROMIUM || '/usr/bin/chromium';
const flags = ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync'];

let chromium = null;
try {
  ({ chromium } = require('playwright-core'));
} catch (e) {
  // reported by the tests below
}

const skip = !chromium ? 'playwright-core is not installed (npm ci in tests/web)'
  : !fs.existsSync(chromiumPath) ? `no Chromium at ${chromiumPath}` : false;

// Opens the page in a fresh browser profile; every request the browser
// makes is recorded.
async function openPage(t) {
  const profile = paths.workFolder('profile');
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath, headless: true, args: flags, acceptDownloads: true,
    viewport: { width: 1280, height: 860 }, locale: 'ja-JP',
  });
  t.after(() => context.close());
  const requests = [];
  context.on('request', (request) => requests.push(request.url()));
  const page = context.pages()[0] || await context.newPage();
  const pageUrl = pathToFileURL(paths.page).href;
  const started = Date.now();
  await page.goto(pageUrl);
  await page.waitForSelector('body[data-ready="true"]', { timeout: 10000 });
  return { page, requests, pageUrl, readyMs: Date.now() - started };
}

// Runs the chosen file to its end, answering every message window: the
// first by the key Y, OK windows by Enter, the others by a click on はい.
// Calls `onPrompt(number)` while each window waits. `answers` (as the
// command line's --answers, y and n) answers the はい/いいえ windows in
// turn instead, いいえ by a click or the key N; after it, はい.
async function runToTheEnd(page, onPrompt, answers = '') {
  await page.click('#start');
  let prompts = 0;
  let yesNo = 0;
  for (;;) {
    // The next window (its number one more) or the end of the run.
    const which = await page.waitForFunction((shown) => {
      const prompt = document.getElementById('prompt');
      if (!prompt.hidden && Number(prompt.dataset.shown) === shown + 1) return 'prompt';
      return document.body.dataset.exitCode !== undefined ? 'end' : false;
    }, prompts, { timeout: 60000 }).then((handle) => handle.jsonValue());
    if (which === 'end') break;
    if (onPrompt) await onPrompt(prompts);
    const right = await page.isVisible('#prompt-right');
    const no = right && answers[yesNo++] === 'n';
    if (no) await (yesNo % 2 === 0 ? page.keyboard.press('n') : page.click('#prompt-right'));
    else if (prompts === 0) await page.keyboard.press('y');
    else if (!right) await page.keyboard.press('Enter');
    else await page.click('#prompt-left');
    ++prompts;
  }
  return { code: await page.getAttribute('body', 'data-exit-code'), prompts };
}

const noRequestsBeyond = (requests, pageUrl) =>
  requests.filter((url) => url !== pageUrl && !url.startsWith('blob:') && !url.startsWith('data:'));

module.exports = { skip, openPage, runToTheEnd, noRequestsBeyond };
