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
const paths = require('./web_paths');
const sheets = require('../../programs/web/page/printed_sheets.js');

const { skip, openPage, runToTheEnd, noRequestsBeyond } = require('./page_driver');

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

  // The report view holds only the lines near what it shows; scrolled to
  // its top, its middle and its end, the lines there are the report's, at
  // their place in the box.
  const reportLines = sheets.linesOfReportText(new TextDecoder('shift_jis').decode(saved));
  for (const where of ['top', 'middle', 'end', 'top']) {
    const view = await page.evaluate(async (where) => {
      const box = document.getElementById('report');
      box.scrollTop = where === 'top' ? 0 : where === 'end' ? box.scrollHeight : box.scrollHeight / 2;
      await new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
      const held = box.querySelector('.report-lines');
      const lineHeight = box.querySelector('.report-sizer').offsetHeight / Number(box.dataset.lines);
      return {
        text: held.textContent,
        first: Math.round(held.offsetTop / lineHeight),
        seen: Math.floor(Math.max(0, box.scrollTop - parseFloat(getComputedStyle(box).paddingTop)) / lineHeight),
        rows: Math.floor(box.clientHeight / lineHeight),
        atEnd: box.scrollTop + box.clientHeight >= box.scrollHeight - 1,
      };
    }, where);
    const held = view.text.replace(/\n$/, '').split('\n');
    assert.deepStrictEqual(held, reportLines.slice(view.first, view.first + held.length), `${where}: lines held`);
    assert.ok(view.first <= view.seen && view.seen + view.rows <= view.first + held.length, `${where}: the view is held`);
    if (where === 'top') assert.strictEqual(view.first, 0, 'the first line is not held at the top');
    if (where === 'end') {
      assert.ok(view.atEnd, 'the box does not scroll to its end');
      assert.strictEqual(held[held.length - 1], reportLines[reportLines.length - 1], 'the last line is not held at the end');
    }
    assert.ok(held.length < reportLines.length, `${where}: the whole report is held`);
  }
  await page.evaluate(() => { document.getElementById('report').scrollTop = 9000; });
  await page.locator('#results').screenshot({ path: path.join(paths.webDir, 'page-with-report.png') });

  // 印刷: landscape sheets with the report's pages, every line on its sheet.
  await page.evaluate(() => { window.print = () => { document.body.dataset.printed = 'yes'; }; });
  await page.click('#print');
  assert.strictEqual(await page.getAttribute('body', 'data-printed'), 'yes');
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
