// The page answers its message windows as the user does, and the run goes
// where those answers lead: after a いいえ the page runs the calculation
// again from its start with the answers so far, and what the user sees must
// be what the command line gives with the same --answers: the same run log
// (no line shown twice, none missing), the same exit code and the same
// report bytes.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const path = require('path');
const { spawnSync } = require('child_process');
const paths = require('./web_paths');
const { skip, openPage, runToTheEnd, noRequestsBeyond } = require('./page_driver');

const kga = path.join(paths.examples, 'KGA.DAT');

// The command line's run of KGA.DAT with `answers`.
function runCli(answers) {
  const dir = paths.workFolder(`answers-${answers}`);
  fs.copyFileSync(kga, path.join(dir, 'KGA.DAT'));
  const r = spawnSync(paths.cli, ['--answers', answers, 'KGA.DAT'], { cwd: dir, stdio: ['ignore', 'pipe', 'pipe'] });
  if (r.error) throw r.error;
  const reportPath = path.join(dir, '出力結果.txt');
  const report = fs.existsSync(reportPath) ? fs.readFileSync(reportPath) : null;
  fs.rmSync(dir, { recursive: true, force: true });
  return { code: String(r.status), log: r.stdout.toString('utf8'), report };
}

// KGA.DAT asks 「処理を続行しますか。」 eleven times, then 「印刷しますか」 and
// 「処理を続行しますか。」 in turn for each case of the design pass.
const cases = [
  // [name, answers, exit code]
  ['いいえ to the first and third 印刷しますか', 'yyyyyyyyyyynyyyn', '0'],
  ['いいえ to the fifth 処理を続行しますか。', 'yyyyn', '2'],
];

for (const [name, answers, code] of cases) {
  test(`the page answered ${name} gives the command line's run`, { skip }, async (t) => {
    const cli = runCli(answers);
    assert.strictEqual(cli.code, code, 'exit code of the command line');

    const { page, requests, pageUrl } = await openPage(t);
    await page.setInputFiles('#data-file', kga);
    const run = await runToTheEnd(page, null, answers);
    assert.strictEqual(run.code, code, 'exit code');
    assert.strictEqual(run.prompts, (cli.log.match(/^>>> /gm) || []).length, 'message windows shown');
    const log = await page.textContent('#log');
    assert.strictEqual(paths.maskTimes(log), paths.maskTimes(cli.log), 'run log');
    // A いいえ where the run had gone on with はい starts it again.
    assert.ok(Number(await page.getAttribute('body', 'data-attempts')) > 1, 'the run was not started again');

    if (cli.report) {
      const [download] = await Promise.all([page.waitForEvent('download'), page.click('#download')]);
      const saved = fs.readFileSync(await download.path());
      assert.ok(saved.equals(cli.report), 'saved report differs from the command line\'s');
    } else {
      assert.ok(await page.isHidden('#results'), 'a report is shown where the command line wrote none');
    }
    assert.deepStrictEqual(noRequestsBeyond(requests, pageUrl), []);
  });
}
