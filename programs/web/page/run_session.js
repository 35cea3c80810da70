// One calculation in the page, as attempts of the run in a worker
// (run_worker.js). The page shows the run as a run that waits at every
// message window would show it: the lines up to the first window the user
// has not answered, then that window; the next lines once it is answered.
//
// An attempt answers windows not answered yet provisionally with the left
// button and runs on, so that after the user's はい the next lines are
// usually there already. A new attempt, from the start of the run with the
// answers and clock readings so far, replaces it when
//   - the user answers a window otherwise than the attempt did (いいえ), or
//   - a clock reading it took after a provisional answer is not the one a
//     waiting run would have taken: that run would have read the clock the
//     attempt's delay after the user's answer; a different second means the
//     reading cannot stand, and the new attempt takes it afresh.
// The run is the same given the same answers and readings, so the lines a
// new attempt writes again are not shown twice: the page counts the lines
// shown. Only the attempt that reaches the end gives the report.
//
// startRunSession(options) with
//   newWorker()           a fresh run worker
//   job                   { module, dataBytes, fileName }
//   showLines(lines)      appends lines to the run log
//   askWindow(window)     shows { text, kind, caption }, resolves to the
//                         answer (true for the left button)
//   finished(end)         { code, report, printedPages } of the run: the
//                         report file as a ReportText (report_text.js),
//                         or null when the run wrote none
//   afterShown(then)      optional: calls `then` once the page shows the
//                         run's end; the profile drawings are asked for
//                         only then, so that drawing them does not hold up
//                         showing the report (at once without it)
//   profiles(pages)       the profile drawings, after finished
//   failed(message)       the run could not go on
// returns { stop() }, and `attempts` counts the attempts started.
'use strict';

function timeOfDayMatches(time, text) {
  const date = new Date(time);
  const two = (n) => String(n).padStart(2, '0');
  return `${two(date.getHours())}:${two(date.getMinutes())}:${two(date.getSeconds())}` === text;
}

// The page has ReportText among its scripts; Node's tests load it.
function newReportText() {
  return typeof ReportText === 'function' ? new ReportText() : new (require('./report_text.js').ReportText)();
}

function startRunSession(options) {
  const answers = [];   // { yes, at }: every window answered, in order
  const readings = [];  // every clock reading shown, in order
  let shownLines = 0;
  let attempt = null;
  let stopped = false;
  const session = { attempts: 0, stop };

  function stop() {
    stopped = true;
    if (attempt) attempt.worker.terminate();
    attempt = null;
  }

  function launch() {
    if (attempt) attempt.worker.terminate();
    const worker = options.newWorker();
    const current = {
      worker,
      events: [],
      cursor: 0,
      lines: 0,      // lines of this attempt passed
      windows: 0,    // windows of this attempt passed
      readings: 0,   // clock readings of this attempt passed
      waiting: false,
      answeredAt: null,  // when the user answered this attempt's last provisional window
      report: null,      // the ReportText the attempt writes
    };
    attempt = current;
    session.attempts += 1;
    worker.onmessage = (event) => {
      if (attempt !== current) return;
      const message = event.data;
      if (message.type === 'lines') {
        for (const text of message.lines) current.events.push({ type: 'line', text });
      } else if (message.type === 'report') {
        // Taken at once, whether the attempt stands or not: the page is
        // mostly idle while the run goes on.
        if (!message.bytes) current.report = newReportText();
        else current.report.add(message.bytes);
        return;
      } else {
        if (message.lines) for (const text of message.lines) current.events.push({ type: 'line', text });
        current.events.push(message);
      }
      pump();
    };
    worker.onerror = (event) => {
      if (attempt !== current) return;
      event.preventDefault();
      fail(event.message || 'worker error');
    };
    worker.postMessage({ ...options.job, answers: answers.map((a) => a.yes), readings: [...readings] });
  }

  function fail(message) {
    stop();
    options.failed(message);
  }

  // Shows what the attempt has written, up to the first window not
  // answered yet.
  function pump() {
    const current = attempt;
    const out = [];
    const show = () => {
      if (out.length > 0) options.showLines(out.splice(0));
    };
    while (current === attempt && !current.waiting && current.cursor < current.events.length) {
      const event = current.events[current.cursor];
      if (event.type === 'line') {
        if (current.lines >= shownLines) {
          out.push(event.text);
          shownLines += 1;
        }
        current.lines += 1;
      } else if (event.type === 'window') {
        if (current.windows >= answers.length) {
          show();
          current.waiting = true;
          options.askWindow(event).then((yes) => answered(current, event, yes));
          return;
        }
        current.windows += 1;
      } else if (event.type === 'clock') {
        if (current.readings >= readings.length) {
          if (event.provisional && !timeOfDayMatches(current.answeredAt + event.delta, event.value)) {
            show();
            launch();
            return;
          }
          readings.push(event.value);
        }
        current.readings += 1;
      } else if (event.type === 'end') {
        show();
        const report = current.report;
        if (report) report.finish();
        options.finished({ code: event.code, printedPages: event.printedPages, elapsed: event.elapsed, report });
        const ask = () => {
          if (current === attempt) current.worker.postMessage({ type: 'profiles' });
        };
        if (options.afterShown) options.afterShown(ask);
        else ask();
      } else if (event.type === 'profiles') {
        options.profiles(event.pages);
        stop();
        return;
      } else if (event.type === 'failed') {
        show();
        fail(event.message);
        return;
      }
      current.cursor += 1;
    }
    show();
  }

  function answered(current, event, yes) {
    if (stopped || current !== attempt) return;
    const at = Date.now();
    answers.push({ yes, at });
    current.waiting = false;
    if (yes !== event.assumed) {
      launch();
      return;
    }
    current.answeredAt = at;
    current.windows += 1;
    current.cursor += 1;
    pump();
  }

  launch();
  return session;
}

if (typeof module !== 'undefined') module.exports = { startRunSession };
