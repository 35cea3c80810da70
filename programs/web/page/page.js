// The page of the web edition: choose a data file (picker or drop), check it
// with チェック or run the calculation with 計算開始, watch the run log grow,
// answer the message windows in the page, then read, save and print the
// report and the profile drawings. Everything stays in the browser: the
// data file is read here and never sent.
(() => {
  'use strict';

  const $ = (id) => document.getElementById(id);
  const kReportFileName = '出力結果.txt';
  const state = {
    file: null,       // the chosen File
    running: false,
    engineReady: false,
    probe: null,      // an engine instance: its version and read limit
  };

  // The run log: the lines the run worker sends are put on the page once a
  // frame, each time as a block of their own, so that the browser lays out
  // only the new lines (and blocks out of sight not at all) however long
  // the log grows. Before a message window the lines so far are put at once.
  const kLogLineHeightPt = 14.25 * 1.25;
  const runLog = {
    pending: [],
    frameAsked: false,
    // The height of the log when it was last scrolled to its end: the log
    // follows its newest lines while the view stays at that end.
    followedHeight: 0,
    clear() {
      this.pending = [];
      this.followedHeight = 0;
      $('log').textContent = '';
    },
    show(lines) {
      this.pending.push(...lines);
      this.askFrame();
    },
    // Once a frame: the new lines go in and the view follows them.
    askFrame() {
      if (this.frameAsked) return;
      this.frameAsked = true;
      requestAnimationFrame(() => {
        this.frameAsked = false;
        this.flush();
        const log = $('log');
        if (log.scrollTop + log.clientHeight >= this.followedHeight - 4) {
          log.scrollTop = log.scrollHeight;
          this.followedHeight = log.scrollHeight;
        }
      });
    },
    // Puts the lines so far on the page at once (before a message window).
    flush() {
      if (this.pending.length === 0) return;
      $('log').append(textBlock('log-block', this.pending, kLogLineHeightPt));
      this.pending = [];
      this.askFrame();
    },
  };

  // Lines of the log as one block: its text ends with a line end, so that
  // the text of the blocks together is the lines' text. Out of sight a
  // block takes its height without being laid out.
  function textBlock(className, lines, lineHeightPt) {
    const block = document.createElement('span');
    block.className = className;
    block.style.containIntrinsicBlockSize = `auto ${(lines.length * lineHeightPt).toFixed(1)}pt`;
    block.textContent = lines.join('\n') + '\n';
    return block;
  }

  // An answered window goes a tenth of a second later, unless the next
  // window has come by then: windows that follow one another at once (the
  // run has gone on to the next one already) are shown in the same box,
  // which keeps the focus, and the page is not laid out again for each.
  const kPromptLingerMs = 100;
  const promptHide = {
    timer: null,
    ask() {
      if (this.timer === null) this.timer = setTimeout(() => {
        this.timer = null;
        $('prompt').hidden = true;
      }, kPromptLingerMs);
    },
    cancel() {
      if (this.timer !== null) clearTimeout(this.timer);
      this.timer = null;
    },
  };

  // The message window in the page: the left button (はい or ＯＫ) and the
  // right one (いいえ); Enter presses the left button, Y and N answer a
  // はい/いいえ window. The run waits for the answer; the page and the log
  // stay usable meanwhile.
  function askInPage(text, kind, caption) {
    return new Promise((resolve) => {
      const prompt = $('prompt');
      const left = $('prompt-left');
      const right = $('prompt-right');
      const yesNo = kind === 4;
      $('prompt-caption').textContent = caption;
      $('prompt-text').textContent = text;
      left.textContent = yesNo ? 'はい' : 'ＯＫ';
      right.textContent = 'いいえ';
      right.hidden = !yesNo;
      // Each window shown has its own number, for whoever waits for the next.
      prompt.dataset.shown = String(Number(prompt.dataset.shown || 0) + 1);
      promptHide.cancel();
      prompt.hidden = false;
      // The window is fixed in place: nothing needs scrolling to it. A
      // window that follows at once keeps the focus where it is.
      if (document.activeElement !== left) left.focus({ preventScroll: true });
      const finish = (yes) => {
        promptHide.ask();
        left.onclick = right.onclick = null;
        document.removeEventListener('keydown', onKey, true);
        resolve(yes);
      };
      const onKey = (event) => {
        if (event.isComposing || event.altKey || event.ctrlKey || event.metaKey) return;
        const key = event.key;
        let yes = null;
        if (key === 'Enter') yes = document.activeElement === right ? false : true;
        else if (yesNo && (key === 'y' || key === 'Y')) yes = true;
        else if (yesNo && (key === 'n' || key === 'N')) yes = false;
        if (yes === null) return;
        event.preventDefault();
        finish(yes);
      };
      left.onclick = () => finish(true);
      right.onclick = () => finish(false);
      document.addEventListener('keydown', onKey, true);
    });
  }

  function sheetElement(lines) {
    const sheet = document.createElement('div');
    sheet.className = 'sheet';
    const pre = document.createElement('pre');
    pre.textContent = lines.join('\n');
    sheet.append(pre);
    return sheet;
  }

  function fillSheets(container, sheets) {
    container.replaceChildren(...sheets.map(sheetElement));
  }

  let report = null;       // the ReportText of the run's report file
  let printSheets = null;  // the printed sheets, or null until 印刷 needs them

  function showResults(result) {
    report = result.report;
    printSheets = null;
    $('report').hidden = true;
    $('sheets').replaceChildren();
    $('download').hidden = !report;
    if (report) {
      $('results-title').textContent = `出力結果 (${kReportFileName})`;
      $('print').disabled = report.lineCount === 0;
      $('results').hidden = false;
      $('report').hidden = false;
      showReportView($('report'), report);
    } else if (result.printedPages) {
      printSheets = sheetsFromPrintedPages(result.printedPages);
      $('results-title').textContent = `プリンタへの出力 (${printSheets.length} 枚)`;
      fillSheets($('sheets'), printSheets);
      $('print').disabled = printSheets.length === 0;
      $('results').hidden = false;
    }
  }

  // The sheets of a report file are laid out when it is first printed.
  function printReport() {
    if (!printSheets) printSheets = sheetsFromPrintedPages(pagesOfReportText(report.allLines()));
    fillSheets($('print-area'), printSheets);
    window.print();
  }

  let profileTexts = [];

  // The profile drawings of a finished run, one sheet each.
  function showProfiles(svgTexts) {
    profileTexts = svgTexts;
    $('profile-sheets').replaceChildren(...profileSheetsShownNearView(svgTexts));
    $('profiles-title').textContent = `縦断図 (${svgTexts.length} 枚)`;
    $('profiles').hidden = svgTexts.length === 0;
  }

  function printProfiles() {
    $('print-area').replaceChildren(...profileSheets(profileTexts));
    window.print();
  }

  // The findings of チェック in the table under the commands.
  function showFindings(findings) {
    const rows = findings.map((finding) => {
      const row = document.createElement('tr');
      row.className = finding.level;
      for (const text of findingCells(finding)) {
        const cell = document.createElement('td');
        cell.textContent = text;
        row.append(cell);
      }
      return row;
    });
    $('findings-rows').replaceChildren(...rows);
    $('findings').dataset.worst = worstFindingLevel(findings);
    $('findings-summary').textContent = findingsSummary(findings);
    $('findings').hidden = false;
  }

  function setBusy(busy) {
    state.running = busy;
    $('start').disabled = busy;
    $('check').disabled = busy;
    $('data-file').disabled = busy;
  }

  // The bytes of the chosen file the engine reads: one beyond its limit
  // tells it that the file is too large.
  async function chosenBytes(run) {
    return new Uint8Array(await state.file.slice(0, run.readLimit).arrayBuffer());
  }

  async function runCheck() {
    if (state.running || !state.file) return;
    setBusy(true);
    delete document.body.dataset.checked;
    $('findings').hidden = true;
    $('status').textContent = 'チェック中…';
    try {
      const host = {};
      const run = await createKanromoRun(host);
      const bytes = await chosenBytes(run);
      host.readDataFile = () => bytes;
      const checked = run.check(state.file.name, true);
      if (checked.fault) {
        $('status').textContent = checked.fault;
      } else {
        const findings = JSON.parse(checked.output);
        showFindings(findings);
        $('status').textContent = `チェックが終わりました (${findings.length} 件)`;
      }
      document.body.dataset.checked = String(checked.code);
    } catch (error) {
      $('status').textContent = `チェックを続けられませんでした (${error})`;
      document.body.dataset.checked = 'failed';
    }
    setBusy(false);
  }

  function download() {
    if (!report) return;
    const reportBlob = new Blob(report.pieces, { type: 'text/plain;charset=shift_jis' });
    const url = URL.createObjectURL(reportBlob);
    const link = document.createElement('a');
    link.href = url;
    link.download = kReportFileName;
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 60000);
  }

  const kOutcomes = ['計算が終わりました', 'エラーで終了しました', '「いいえ」で終了しました'];

  // The run worker is started from the text of its scripts, kept in the
  // page (nothing is fetched); every attempt of a run has a fresh one. One
  // is started ahead, when the page is ready and after each run, so that
  // 計算開始 finds it ready.
  let workerUrl = null;
  let spareWorker = null;
  function startWorker() {
    if (!workerUrl) {
      const source = $('run-worker-source').textContent;
      workerUrl = URL.createObjectURL(new Blob([source], { type: 'text/javascript' }));
    }
    return new Worker(workerUrl);
  }
  function newRunWorker() {
    const worker = spareWorker || startWorker();
    spareWorker = null;
    return worker;
  }
  function keepWorkerReady() {
    if (!spareWorker) spareWorker = startWorker();
  }

  // After the page is ready: the warm-up runs of the built-in data files
  // (run_worker.js), given up when a run starts before they end.
  let warmUpWorker = null;
  function warmUp(module) {
    const warmUpData = KANROMO_WARM_UP.map(({ name, base64, runs }) => ({
      name,
      runs,
      bytes: Uint8Array.from(atob(base64), (c) => c.charCodeAt(0)),
    }));
    warmUpWorker = startWorker();
    warmUpWorker.onmessage = (event) => {
      if (event.data.type === 'warm') document.body.dataset.warm = event.data.elapsed.toFixed(0);
      endWarmUp();
    };
    warmUpWorker.onerror = endWarmUp;
    warmUpWorker.postMessage({ module, warmUp: warmUpData });
  }
  function endWarmUp() {
    if (warmUpWorker) warmUpWorker.terminate();
    warmUpWorker = null;
  }

  // The calculation shown; a new one ends it (its drawings may still come).
  let session = null;

  async function startRun() {
    if (state.running || !state.file) return;
    endWarmUp();
    if (session) session.stop();
    setBusy(true);
    $('results').hidden = true;
    $('profiles').hidden = true;
    runLog.clear();
    delete document.body.dataset.exitCode;
    delete document.body.dataset.profiles;
    $('status').textContent = '計算中…';
    const ended = (code) => {
      $('status').textContent = kOutcomes[code] || `終了 (${code})`;
      document.body.dataset.exitCode = String(code);
      setBusy(false);
      setTimeout(keepWorkerReady, 0);
    };
    try {
      const bytes = await chosenBytes(state.probe);
      session = startRunSession({
        newWorker: newRunWorker,
        job: { module: await compileKanromoEngine(), dataBytes: bytes, fileName: state.file.name },
        showLines: (lines) => runLog.show(lines),
        askWindow(window) {
          runLog.flush();
          return askInPage(window.text, window.kind, window.caption);
        },
        finished(end) {
          runLog.flush();
          showResults(end);
          document.body.dataset.attempts = String(session.attempts);
          document.body.dataset.engineMs = end.elapsed.toFixed(0);
          ended(end.code);
        },
        // After the frame that shows the run's end.
        afterShown: (then) => requestAnimationFrame(() => setTimeout(then, 0)),
        profiles(pages) {
          showProfiles(pages);
          document.body.dataset.profiles = String(pages.length);
        },
        failed(message) {
          runLog.show([`(計算を続けられませんでした: ${message})`]);
          runLog.flush();
          ended(1);
        },
      });
    } catch (error) {
      runLog.show([`(計算を続けられませんでした: ${error})`]);
      runLog.flush();
      ended(1);
    }
  }

  function choose(file) {
    if (!file || state.running) return;
    state.file = file;
    $('file-name').textContent = file.name;
    $('log-file-name').textContent = `― ${file.name}`;
    $('start').disabled = !state.engineReady;
    $('check').disabled = !state.engineReady;
    $('findings').hidden = true;
  }

  function setUp() {
    $('data-file').addEventListener('change', (event) => choose(event.target.files[0]));
    $('start').addEventListener('click', startRun);
    $('check').addEventListener('click', runCheck);
    $('print-profiles').addEventListener('click', printProfiles);
    $('download').addEventListener('click', download);
    $('print').addEventListener('click', printReport);
    // A file dropped anywhere on the page is the data file; nothing else
    // happens to it (the browser would otherwise open it).
    document.addEventListener('dragover', (event) => {
      event.preventDefault();
      $('commands').classList.add('drop-target');
    });
    document.addEventListener('dragleave', () => $('commands').classList.remove('drop-target'));
    document.addEventListener('drop', (event) => {
      event.preventDefault();
      $('commands').classList.remove('drop-target');
      if (event.dataTransfer.files.length > 0) choose(event.dataTransfer.files[0]);
    });
    compileKanromoEngine().then(
      async (module) => {
        const probe = await createKanromoRun({});
        state.probe = probe;
        $('version').textContent = `版 ${probe.version}`;
        state.engineReady = true;
        $('status').textContent = state.file ? '' : 'データファイルを選んでください';
        $('start').disabled = !state.file;
        $('check').disabled = !state.file;
        document.body.dataset.ready = 'true';
        performance.mark('kanromo-ready');
        warmUp(module);
        keepWorkerReady();
      },
      (error) => {
        $('status').textContent = `このブラウザでは動きません (${error})`;
      });
  }

  setUp();
})();
