// The page's チェック and its profile drawings, in headless Chromium. The
// findings listed must be those of `kanromo --check --json` for the same
// bytes; after a run of examples/KGA.DAT the page shows one drawing per loop
// or route of every case of the final pass and an overview per case (counted
// from the command line's results file of the same run), the drawing of a
// loop names its nodes in walking order, and 縦断図を印刷 prints one drawing
// per landscape page. Screenshots: build-web/page-with-findings.png and
// build-web/page-with-profile.png.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const path = require('path');
const { spawnSync } = require('child_process');
const paths = require('./web_paths');
const dataFiles = require('./data_files');
const view = require('../../programs/web/page/check_findings.js');
const { skip, openPage, runToTheEnd, noRequestsBeyond } = require('./page_driver');

// Runs the command line in `dir` with standard input closed.
function runCli(args, dir) {
  const r = spawnSync(paths.cli, args, { cwd: dir, stdio: ['ignore', 'pipe', 'pipe'], maxBuffer: 1 << 28 });
  if (r.error) throw r.error;
  return { code: r.status, out: r.stdout.toString('utf8'), err: r.stderr.toString('utf8') };
}

// Checks `bytes` in the page and on the command line: the rows and the
// summary shown must be the command line's findings.
async function checkBoth(page, name, bytes) {
  const dir = paths.workFolder(`check-${name}`);
  fs.writeFileSync(path.join(dir, name), bytes);
  const cli = runCli(['--check', '--json', name], dir);
  assert.strictEqual(cli.err, '');
  const expected = JSON.parse(cli.out);

  await page.setInputFiles('#data-file', { name, mimeType: 'text/plain', buffer: bytes });
  await page.click('#check');
  await page.waitForSelector('body[data-checked]', { timeout: 30000 });
  assert.strictEqual(await page.getAttribute('body', 'data-checked'), String(cli.code), `${name}: exit code`);
  assert.ok(await page.isVisible('#findings'));
  const rows = await page.$$eval('#findings-rows tr', (trs) =>
    trs.map((tr) => [...tr.cells].map((td) => td.textContent)));
  assert.deepStrictEqual(rows, expected.map(view.findingCells), `${name}: rows`);
  assert.strictEqual(await page.textContent('#findings-summary'), view.findingsSummary(expected));
  assert.strictEqual(await page.getAttribute('#findings', 'data-worst'), view.worstFindingLevel(expected));
  return { expected, code: cli.code };
}

test('チェック lists the findings of the command line\'s check', { skip }, async (t) => {
  const { page, requests, pageUrl } = await openPage(t);

  const faulty = await checkBoth(page, 'ZERO.DAT', dataFiles.zeroAccuracyFile());
  assert.ok(faulty.expected.length > 0, 'the changed file has no finding');
  assert.strictEqual(faulty.code, 4);
  const accuracy = faulty.expected.find((f) => f.section === '水位レコード');
  assert.ok(accuracy && accuracy.level === 'warning' && accuracy.line === 10 && accuracy.field === 1,
    JSON.stringify(faulty.expected));
  assert.match(await page.textContent('#findings-summary'), /^最も重いもの: 警告 ― /);
  await page.screenshot({ path: path.join(paths.webDir, 'page-with-findings.png'),
    clip: { x: 0, y: 0, width: 1280, height: 300 } });

  const clean = await checkBoth(page, 'KGA.DAT', dataFiles.example());
  assert.deepStrictEqual(clean.expected, []);
  assert.strictEqual(clean.code, 0);
  assert.strictEqual(await page.$$eval('#findings-rows tr', (trs) => trs.length), 0);
  assert.match(await page.textContent('#findings-summary'), /^見つけたことはありません/);
  // The check is no calculation: nothing was logged, no report shown.
  assert.strictEqual(await page.textContent('#log'), '');
  assert.ok(await page.isHidden('#results'));
  assert.deepStrictEqual(noRequestsBeyond(requests, pageUrl), []);
});

test('the profile drawings of the run are shown and printed', { skip }, async (t) => {
  // What the command line collects from the same run: the cases of the
  // final pass and their loops and routes.
  const dir = paths.workFolder('profile-json');
  fs.copyFileSync(path.join(paths.examples, 'KGA.DAT'), path.join(dir, 'KGA.DAT'));
  const cli = runCli(['--yes', '--json', 'results.json', 'KGA.DAT'], dir);
  assert.strictEqual(cli.code, 0, cli.err);
  const results = JSON.parse(fs.readFileSync(path.join(dir, 'results.json'), 'utf8'));
  const finalCases = results.cases.filter((c) => c.pass === 'final');
  assert.ok(finalCases.length > 1);
  // Per case its overview, then a page per loop or route with links.
  const expectedPages = [];
  for (const c of finalCases) {
    expectedPages.push({ overview: true });
    for (const loop of c.loops) if (loop.links.length > 0) expectedPages.push({ loop });
  }

  const { page, requests, pageUrl } = await openPage(t);
  await page.setInputFiles('#data-file', path.join(paths.examples, 'KGA.DAT'));
  const { code } = await runToTheEnd(page);
  assert.strictEqual(code, '0');
  // The drawings follow the report.
  await page.waitForSelector('body[data-profiles]', { timeout: 30000 });
  assert.ok(await page.isVisible('#profiles'));
  // A sheet takes its drawing when it comes near the view: scrolled to in
  // turn, every sheet shows its drawing.
  const sheets = page.locator('#profile-sheets .profile-sheet');
  assert.strictEqual(await sheets.count(), expectedPages.length);
  const texts = [];
  for (let i = 0; i < expectedPages.length; ++i) {
    await sheets.nth(i).scrollIntoViewIfNeeded();
    await sheets.nth(i).locator('svg').waitFor({ timeout: 10000 });
    texts.push(await sheets.nth(i).locator('svg text').allTextContents());
  }
  assert.strictEqual(await page.$$eval('#profile-sheets .profile-sheet svg', (svgs) => svgs.length), expectedPages.length);
  assert.strictEqual(await page.textContent('#profiles-title'), `縦断図 (${expectedPages.length} 枚)`);

  // Every loop page names its loop; the page of the longest loop or route
  // names its nodes across the band in walking order.
  let longest = -1;
  expectedPages.forEach((expected, i) => {
    if (expected.overview) return;
    const { loop } = expected;
    const heading = `管網 NO${loop.number}${loop.open ? '（開いた管路）' : '（閉じた管網）'}`;
    assert.ok(texts[i].includes(heading), `page ${i + 1}: no ${heading}`);
    if (longest < 0 || loop.links.length > expectedPages[longest].loop.links.length) longest = i;
  });
  assert.ok(longest >= 0, 'the example has no loop or route');
  const { loop } = expectedPages[longest];
  assert.ok(loop.links.length >= 3, `the longest walk has ${loop.links.length} links`);
  const nodes = [loop.links[0].from, ...loop.links.map((link) => link.to)];
  const named = (at) => nodes.every((node, k) => texts[longest][at + k] === node);
  assert.ok(texts[longest].some((_, at) => named(at)), `page ${longest + 1}: the nodes ${nodes.join(' → ')} are not named in order`);

  const firstLoopPage = expectedPages.findIndex((p) => !p.overview);
  const sheet = page.locator('#profile-sheets .profile-sheet').nth(firstLoopPage);
  await sheet.scrollIntoViewIfNeeded();
  await sheet.screenshot({ path: path.join(paths.webDir, 'page-with-profile.png') });

  // 縦断図を印刷: the drawings alone, one to a landscape page.
  await page.evaluate(() => { window.print = () => { document.body.dataset.printed = 'profiles'; }; });
  await page.click('#print-profiles');
  assert.strictEqual(await page.getAttribute('body', 'data-printed'), 'profiles');
  assert.strictEqual(await page.$$eval('#print-area .profile-sheet', (s) => s.length), expectedPages.length);
  assert.strictEqual(await page.$$eval('#print-area .sheet', (s) => s.length), 0);
  const pdf = await page.pdf({ preferCSSPageSize: true });
  const pdfPages = (pdf.toString('latin1').match(/\/Type\s*\/Page[^s]/g) || []).length;
  assert.strictEqual(pdfPages, expectedPages.length, 'a drawing runs over its printed page');
  assert.deepStrictEqual(noRequestsBeyond(requests, pageUrl), []);
});
