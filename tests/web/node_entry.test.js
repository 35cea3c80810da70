// The Node entry kanromo.js runs as the command-line program kanromo does:
// the examples give the golden run logs and reports to the byte, the
// options and exit codes are the command line's, and every data file of
// the bad-input table ends the same way in both.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const path = require('path');
const { spawnSync } = require('child_process');
const paths = require('./web_paths');

const kReport = '出力結果.txt';

// Runs `program` (the Node entry, or the command line) in `dir` with
// standard input closed.
function run(program, args, dir) {
  const [command, prefix] = program === 'node' ? [process.execPath, [paths.nodeEntry]] : [paths.cli, []];
  const r = spawnSync(command, [...prefix, ...args], { cwd: dir, stdio: ['ignore', 'pipe', 'pipe'], maxBuffer: 1 << 28 });
  if (r.error) throw r.error;
  const reportPath = path.join(dir, kReport);
  return {
    code: r.status,
    out: r.stdout,
    err: r.stderr.toString('utf8'),
    report: fs.existsSync(reportPath) ? fs.readFileSync(reportPath) : null,
    leftovers: fs.readdirSync(dir).filter((f) => f.includes('書き込み中')),
  };
}

test('the examples give the golden run logs and reports to the byte', () => {
  for (const name of ['KGA', 'given_flows', 'no_echo']) {
    const dir = paths.workFolder(name);
    const r = run('node', ['--yes', path.join(paths.examples, `${name}.DAT`)], dir);
    assert.strictEqual(r.code, 0, `${name}: ${r.err}`);
    const golden = fs.readFileSync(path.join(paths.golden, `${name}.log`), 'utf8');
    assert.strictEqual(paths.maskTimes(r.out.toString('utf8')), paths.maskTimes(golden), `${name}: run log`);
    assert.ok(r.report, `${name}: no report`);
    assert.ok(r.report.equals(fs.readFileSync(path.join(paths.golden, `${name}.report.txt`))), `${name}: report`);
    assert.deepStrictEqual(r.leftovers, [], `${name}: temporary files left`);
  }
});

test('options, answers and exit codes are those of the command line', () => {
  const kga = path.join(paths.examples, 'KGA.DAT');
  const cases = [
    // [name, arguments, the data file copied in as KGA.DAT]
    ['missing data file', ['--yes'], null],
    ['いいえ at the first prompt', ['--answers', 'n'], kga],
    ['いいえ at the second prompt', ['--answers', 'y,n'], kga],
    ['answers separated by blanks', ['--answers', 'y n'], kga],
    ['answers run out to はい without a terminal', ['--answers', 'yy'], kga],
    ['no options without a terminal', [], kga],
    ['unknown option', ['--bogus'], null],
    ['answers other than y and n', ['--answers', 'yx'], null],
    ['answers missing', ['--answers'], null],
    ['two data files', ['a.DAT', 'b.DAT'], null],
    ['a folder as the data file', ['--yes', '.'], null],
    ['version', ['--version'], null],
  ];
  for (const [name, args, data] of cases) {
    const results = ['node', 'cli'].map((program) => {
      const dir = paths.workFolder(name);
      if (data) fs.copyFileSync(data, path.join(dir, 'KGA.DAT'));
      return run(program, args, dir);
    });
    const [web, cli] = results;
    assert.strictEqual(web.code, cli.code, `${name}: exit code`);
    assert.strictEqual(paths.maskTimes(web.out.toString('utf8')), paths.maskTimes(cli.out.toString('utf8')), `${name}: run log`);
    assert.strictEqual(web.err, cli.err, `${name}: standard error`);
    assert.deepStrictEqual(web.report, cli.report, `${name}: report`);
  }
});

test('every data file of the bad-input table ends as on the command line', () => {
  const dir = paths.workFolder('bad-inputs');
  const written = spawnSync(paths.badInputFiles, [dir], { stdio: ['ignore', 'pipe', 'inherit'] });
  assert.strictEqual(written.status, 0, `${paths.badInputFiles} failed`);
  const cases = fs.readFileSync(path.join(dir, 'cases.tsv'), 'utf8').trimEnd().split('\n').map((l) => l.split('\t'));
  assert.ok(cases.length >= 80, `only ${cases.length} cases`);
  for (const [number, name, code, detail] of cases) {
    const [web, cli] = ['node', 'cli'].map((program) => {
      const work = paths.workFolder(`${number}-${program}`);
      fs.copyFileSync(path.join(dir, `${number}.DAT`), path.join(work, 'KGA.DAT'));
      const r = run(program, ['--yes'], work);
      fs.rmSync(work, { recursive: true, force: true });
      return r;
    });
    assert.strictEqual(web.code, Number(code), `${name}: exit code`);
    assert.strictEqual(cli.code, Number(code), `${name}: exit code of the command line`);
    const log = paths.maskTimes(web.out.toString('utf8'));
    assert.strictEqual(log, paths.maskTimes(cli.out.toString('utf8')), `${name}: run log`);
    if (detail) assert.ok(log.includes(`   エラー内容: ${detail}\n`), `${name}: detail`);
    assert.deepStrictEqual(web.report, cli.report, `${name}: report`);
  }
  fs.rmSync(dir, { recursive: true, force: true });
});
