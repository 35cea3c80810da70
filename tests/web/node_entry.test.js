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
const dataFiles = require('./data_files');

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

// The network the page warms the engine up on must run to its normal end
// (the warm-up does not report a failed run), and gives on a larger
// network the command line's run log and report.
test('the page\'s warm-up network ends normally, as on the command line', () => {
  const dataFile = path.join(paths.root, 'programs', 'web', 'page', 'warm_up_grid.DAT');
  const web = run('node', ['--yes', dataFile], paths.workFolder('warm-up-node'));
  const cli = run('cli', ['--yes', dataFile], paths.workFolder('warm-up-cli'));
  assert.strictEqual(web.code, 0, web.err);
  assert.strictEqual(cli.code, 0, cli.err);
  assert.strictEqual(paths.maskTimes(web.out.toString('utf8')), paths.maskTimes(cli.out.toString('utf8')));
  assert.ok(web.report && cli.report && web.report.equals(cli.report), 'report');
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

// Runs `args` in a fresh folder with the Node entry and the command line,
// `files` (name → bytes) written there first; both must answer alike.
function sameInBoth(name, args, files) {
  const [web, cli] = ['node', 'cli'].map((program) => {
    const dir = paths.workFolder(`${name}-${program}`);
    for (const [file, bytes] of Object.entries(files)) fs.writeFileSync(path.join(dir, file), bytes);
    const r = run(program, args, dir);
    fs.rmSync(dir, { recursive: true, force: true });
    return r;
  });
  assert.strictEqual(web.code, cli.code, `${name}: exit code`);
  assert.strictEqual(web.out.toString('utf8'), cli.out.toString('utf8'), `${name}: standard output`);
  assert.strictEqual(web.err, cli.err, `${name}: standard error`);
  assert.strictEqual(web.report, null, `${name}: a report was written`);
  return cli;
}

test('--check gives the findings and exit codes of the command line', () => {
  const kga = { 'KGA.DAT': dataFiles.example() };
  const zero = { 'KGA.DAT': dataFiles.zeroAccuracyFile() };
  const cases = [
    // [name, arguments, files, exit code]
    ['clean example as text', ['--check'], kga, 0],
    ['clean example as JSON', ['--check', '--json', 'KGA.DAT'], kga, 0],
    ['a warning as text', ['--check', 'KGA.DAT'], zero, 4],
    ['a warning as JSON', ['--json', '--check'], zero, 4],
    ['missing data file', ['--check', 'none.DAT'], {}, 1],
    ['an option beside --check', ['--check', '--yes'], kga, 3],
    ['two data files', ['--check', 'a.DAT', 'b.DAT'], {}, 3],
  ];
  for (const [name, args, files, code] of cases) {
    const cli = sameInBoth(name, args, files);
    assert.strictEqual(cli.code, code, `${name}: exit code of the command line`);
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

test('--check finds in every data file of the bad-input table what the command line finds', (t) => {
  const dir = paths.workFolder('bad-inputs-check');
  const written = spawnSync(paths.badInputFiles, [dir], { stdio: ['ignore', 'pipe', 'inherit'] });
  assert.strictEqual(written.status, 0, `${paths.badInputFiles} failed`);
  const cases = fs.readFileSync(path.join(dir, 'cases.tsv'), 'utf8').trimEnd().split('\n').map((l) => l.split('\t'));
  let withErrors = 0;
  for (const [number, name] of cases) {
    const bytes = fs.readFileSync(path.join(dir, `${number}.DAT`));
    const cli = sameInBoth(`check ${name}`, ['--check', '--json'], { 'KGA.DAT': bytes });
    // A file that cannot be read at all (too large) has no findings, only
    // its message, compared above.
    const out = cli.out.toString('utf8');
    if (out !== '' && JSON.parse(out).some((f) => f.level === 'error')) ++withErrors;
  }
  // The table's files are all faulty: the check finds an error in most.
  assert.ok(withErrors * 2 > cases.length, `errors found in only ${withErrors} of ${cases.length} files`);
  t.diagnostic(`errors found in ${withErrors} of ${cases.length} files`);
  fs.rmSync(dir, { recursive: true, force: true });
});
