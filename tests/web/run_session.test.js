// The page's run session (programs/web/page/run_session.js) against a
// scripted worker that behaves as the engine does: the same answers and
// clock readings give the same messages. A provisional clock reading that
// cannot stand and an answer other than the provisional one each start a
// new attempt with the answers and readings so far; the lines shown must
// be the run's lines each once, the windows asked each once, and only the
// last attempt's end is taken.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { startRunSession } = require('../../programs/web/page/run_session.js');

// A run: a line, a はい/いいえ window (いいえ ends the run with exit code 2),
// a clock reading logged, an ＯＫ window, a last line. A reading taken after
// a provisional answer is one no waiting run would take (99:99:99), so it
// never stands; a reading after answers only is 12:00:00.
function scriptedRun(job) {
  const out = [];
  let windows = 0;
  let readings = 0;
  let provisional = false;
  const lines = (...texts) => out.push({ type: 'lines', lines: texts });
  const ask = (kind) => {
    const known = windows < job.answers.length;
    const yes = known ? job.answers[windows] : true;
    if (!known) provisional = true;
    windows += 1;
    out.push({ type: 'window', text: `q${windows}`, kind, caption: '水理計算', known, assumed: yes });
    lines(`>>> q${windows} ${yes ? 'はい' : 'いいえ'}`);
    return yes;
  };
  const clock = () => {
    const index = readings++;
    const value = index < job.readings.length ? job.readings[index] : provisional ? '99:99:99' : '12:00:00';
    out.push({ type: 'clock', value, provisional: index >= job.readings.length && provisional, delta: 0 });
    return value;
  };
  lines('start');
  if (ask(4)) {
    lines(`time ${clock()}`);
    ask(0);
    lines('end');
    out.push({ type: 'end', code: 0, printedPages: null, elapsed: 1 });
  } else {
    out.push({ type: 'end', code: 2, printedPages: null, elapsed: 1 });
  }
  return out;
}

// A worker that sends the scripted run's messages one by one, as a worker
// does, until it is terminated; the profile drawings (none) once asked.
function scriptedWorker(jobs) {
  const worker = {
    onmessage: null,
    terminated: false,
    postMessage(job) {
      if (job.type === 'profiles') {
        setImmediate(() => worker.terminated || worker.onmessage({ data: { type: 'profiles', pages: [] } }));
        return;
      }
      jobs.push(job);
      const messages = scriptedRun(job);
      const next = () => {
        if (worker.terminated || messages.length === 0) return;
        worker.onmessage({ data: messages.shift() });
        setImmediate(next);
      };
      setImmediate(next);
    },
    terminate() {
      worker.terminated = true;
    },
  };
  return worker;
}

function runSession(userAnswers) {
  return new Promise((resolve, reject) => {
    const jobs = [];
    const shown = [];
    const asked = [];
    let finished = null;
    const session = startRunSession({
      newWorker: () => scriptedWorker(jobs),
      job: { module: null, dataBytes: new Uint8Array(0), fileName: 'KGA.DAT' },
      showLines: (lines) => shown.push(...lines),
      askWindow(window) {
        asked.push(window.text);
        return Promise.resolve(userAnswers[asked.length - 1]);
      },
      finished(end) {
        if (finished) reject(new Error('finished twice'));
        finished = end;
      },
      profiles: () => resolve({ jobs, shown, asked, finished, attempts: session.attempts }),
      failed: (message) => reject(new Error(message)),
    });
  });
}

test('a new attempt replaces one whose reading or answer cannot stand, no line twice', async () => {
  const cases = [
    // [name, the user's answers, lines shown, exit code, jobs (answers and readings)]
    ['はい: the reading after the provisional answer is taken again', [true, true],
      ['start', '>>> q1 はい', 'time 12:00:00', '>>> q2 はい', 'end'], 0,
      [{ answers: [], readings: [] }, { answers: [true], readings: [] }]],
    ['いいえ: the run goes where the answer leads', [false],
      ['start', '>>> q1 いいえ'], 2,
      [{ answers: [], readings: [] }, { answers: [false], readings: [] }]],
  ];
  for (const [name, answers, lines, code, jobs] of cases) {
    const r = await runSession(answers);
    assert.deepStrictEqual(r.shown, lines, `${name}: lines shown`);
    assert.deepStrictEqual(r.asked, answers.map((_, i) => `q${i + 1}`), `${name}: windows asked`);
    assert.strictEqual(r.finished.code, code, `${name}: exit code`);
    assert.strictEqual(r.attempts, jobs.length, `${name}: attempts`);
    assert.deepStrictEqual(r.jobs.map((j) => ({ answers: j.answers, readings: j.readings })), jobs, `${name}: jobs`);
  }
});
