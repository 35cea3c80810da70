// The page in a real browser: Debian's Chromium, headless, opens
// kanromo.html from file://, runs examples/KGA.DAT answering every message
// window (by click and by key), and the run log, the saved report and the
// printed sheets must be those of the command line; no request may leave
// the page. A screenshot of the page with its log and a message window is
// saved as build-web/page-with-prompt.png.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const path = require('path');
const { pathToFileURL } = require('url');
const paths = require('./web_paths');
const sheets = require('../../programs/web/page/printed_sheets.js');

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
// Calls `onPrompt(number)` while each window waits.
async function runToTheEnd(page, onPrompt) {
  await page.click('#start');
  let prompts = 0;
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
    if (prompts === 0) await page.keyboard.press('y');
    else if (!right) await page.keyboard.press('Enter');
    else await page.click('#prompt-left');
    ++prompts;
  }
  return { code: await page.getAttribute('body', 'data-exit-code'), prompts };
}

const noRequestsBeyond = (requests, pageUrl) =>
  requests.filter((url) => url !== pageUrl && !url.startsWith('blob:') && !url.startsWith('data:'));

test('the example runs in the page as on the command line', { skip }, async (t) => {
  const { page, requests, pageUrl, readyMs } = await openPage(t);
  t.diagnostic(`page ready after ${readyMs} ms`);
  await page.setInputFiles('#data-file', path.join(paths.examples, 'KGA.DAT'));
  const { code, prompts } = await runToTheEnd(page, async (number) => {
    if (number !== 2) return;
    // The log is on the page and can be read and scrolled while the window
    // waits; the screenshot shows its latest lines.
    const log = await page.textContent('#log');
    assert.match(log, /ゼムプログラム/);
    const scrolled = await page.evaluate(() => {
      const element = document.getElementById('log');
      element.scrollTop = 0;
      const top = element.scrollTop;
      element.scrollTop = element.scrollHeight;
      return top === 0 && element.scrollTop > 0;
    });
    assert.ok(scrolled, 'the log cannot be scrolled while a window waits');
    await page.screenshot({ path: path.join(paths.webDir, 'page-with-prompt.png'), clip: { x: 0, y: 0, width: 1280, height: 620 } });
  });
  assert.strictEqual(code, '0');
  const golden = fs.readFileSync(path.join(paths.golden, 'KGA.log'), 'utf8');
  assert.strictEqual(prompts, (golden.match(/^>>> /gm) || []).length);
  const log = await page.textContent('#log');
  const lines = log.split('\n');
  assert.strictEqual(lines[1], '                          ゼムプログラム  ');
  assert.strictEqual(lines[lines.length - 2], '>>> 水理計算: 水理計算を終了します。 [ＯＫ] ＯＫ');
  assert.strictEqual(paths.maskTimes(log), paths.maskTimes(golden));

  const [download] = await Promise.all([page.waitForEvent('download'), page.click('#download')]);
  assert.strictEqual(download.suggestedFilename(), '出力結果.txt');
  const saved = fs.readFileSync(await download.path());
  assert.ok(saved.equals(fs.readFileSync(path.join(paths.golden, 'KGA.report.txt'))), 'saved report differs');

  // 印刷: landscape sheets with the report's pages, every line on its sheet.
  await page.evaluate(() => { window.print = () => { document.body.dataset.printed = 'yes'; }; });
  await page.click('#print');
  assert.strictEqual(await page.getAttribute('body', 'data-printed'), 'yes');
  const reportLines = sheets.linesOfReportText(new TextDecoder('shift_jis').decode(saved));
  const expected = sheets.sheetsFromPrintedPages(sheets.pagesOfReportText(reportLines));
  const printed = await page.$$eval('#print-area .sheet pre', (pres) => pres.map((p) => p.textContent));
  assert.deepStrictEqual(printed, expected.map((s) => s.join('\n')));
  const pdf = await page.pdf({ preferCSSPageSize: true });
  const pdfPages = (pdf.toString('latin1').match(/\/Type\s*\/Page[^s]/g) || []).length;
  assert.strictEqual(pdfPages, expected.length, 'a sheet runs over its printed page');

  assert.deepStrictEqual(noRequestsBeyond(requests, pageUrl), []);
});

test('a report for the printer is shown as its printed sheets', { skip }, async (t) => {
  const { page, requests, pageUrl } = await openPage(t);
  const control = '\r\n3,10,0,0,50,75,1,3,1,1,1,1\r\n';
  const data = fs.readFileSync(path.join(paths.examples, 'KGA.DAT'));
  const at = data.indexOf(control);
  assert.ok(at > 0);
  const printerData = Buffer.concat([data.subarray(0, at), Buffer.from(control.replace(/1,1\r\n$/, '2,1\r\n')),
    data.subarray(at + control.length)]);
  await page.setInputFiles('#data-file', { name: 'KGA.DAT', mimeType: 'text/plain', buffer: printerData });
  const { code } = await runToTheEnd(page);
  assert.strictEqual(code, '0');
  assert.ok(await page.isHidden('#download'));
  const shown = await page.$$eval('#sheets .sheet pre', (pres) => pres.map((p) => p.textContent));
  // The same lines as the report file of the same run, and the file's
  // pages are where the printer broke them.
  const golden = fs.readFileSync(path.join(paths.golden, 'KGA.report.txt'));
  const fileLines = sheets.linesOfReportText(new TextDecoder('shift_jis').decode(golden));
  assert.deepStrictEqual(shown.join('\n').split('\n'), fileLines);
  const fromFile = sheets.sheetsFromPrintedPages(sheets.pagesOfReportText(fileLines));
  assert.deepStrictEqual(shown, fromFile.map((s) => s.join('\n')));
  assert.ok(shown.length > 1);
  assert.deepStrictEqual(noRequestsBeyond(requests, pageUrl), []);
});
