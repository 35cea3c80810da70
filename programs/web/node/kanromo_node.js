#!/usr/bin/env node
// kanromo.js: the web edition's engine as a command: the same options,
// run log, report file and exit codes as the command-line program kanromo.
//   node kanromo.js [--yes | --answers SEQ] [DATAFILE]
//   node kanromo.js --check [--json] [DATAFILE]
// Required as a module it gives the engine to scripts and tests:
// require('./kanromo.js').createKanromoRun(host).
'use strict';

/*@ENGINE@*/

const kanromoNode = (() => {
  const fs = require('fs');
  const path = require('path');
  const tty = require('tty');

  const kExitUsage = 3;
  const kReportFileName = '出力結果.txt';

  const help = [
    '使い方: node kanromo.js [オプション] [データファイル]',
    '',
    'データファイル (省略時は作業ディレクトリの KGA.DAT) を読んで管路網の水理計算を行い、',
    '実行状況を標準出力に書きます。結果は作業ディレクトリの「出力結果.txt」(CP932, CR LF)',
    'に出力されます。この版にはプリンタがありません (制御レコードの「結果」が 1 でなければ',
    'エラーで終了します)。',
    '',
    'オプション:',
    '  --yes           はい/いいえ の問いにすべて「はい」と答える',
    '  --answers SEQ   はい/いいえ の問いに y/n の列 (yyn, y,y,n) で順に答える',
    '                  (使い切った後は端末で尋ね、端末でなければ「はい」)',
    '  --check         計算せずにデータファイルを調べ、見つけたことを行の順にすべて書く',
    '                  (--json を添えると JSON の配列で。終了コード 0 問題なし, 4 警告, 1 エラー)',
    '  --help          この説明を表示する',
    '  --version       版を表示する',
    '',
    'オプションがなければ問いは端末で尋ねます (標準入力が端末でなければ「はい」)。',
    '終了コード: 0 正常終了, 1 エラーで終了, 2 「いいえ」で終了, 3 使い方の誤り',
    '',
  ].join('\n');

  const usage = (message) => {
    process.stderr.write(`kanromo: ${message}\n`);
    return kExitUsage;
  };

  // The options of the data-file check, as the command line reads them:
  // --check, --json and one data file; a number is an exit code.
  function parseCheckArguments(args) {
    const check = { json: false, dataFile: 'KGA.DAT' };
    let haveFile = false;
    for (const arg of args) {
      if (arg === '--check') continue;
      if (arg === '--json') {
        check.json = true;
      } else if (arg.length > 0 && arg[0] === '-' && arg !== '-') {
        return usage(`--check と一緒に使えるのは --json だけです: ${arg}`);
      } else if (!haveFile) {
        check.dataFile = arg;
        haveFile = true;
      } else {
        return usage('データファイルは一つだけ指定します');
      }
    }
    return { check };
  }

  // The options as the command line reads them; a number is an exit code.
  function parseArguments(args) {
    if (args.includes('--check')) return parseCheckArguments(args);
    const plan = { allYes: false, scripted: [], askTerminal: tty.isatty(0) };
    let dataFile = 'KGA.DAT';
    let haveFile = false;
    for (let i = 0; i < args.length; ++i) {
      const arg = args[i];
      if (arg === '--help' || arg === '-h') return { show: help };
      if (arg === '--version') return { show: 'version' };
      if (arg === '--yes' || arg === '-y') {
        plan.allYes = true;
      } else if (arg === '--answers') {
        if (i + 1 >= args.length) return usage('--answers には y と n の列を続けます');
        const sequence = args[++i];
        for (const c of sequence) {
          if (c === 'y' || c === 'Y') plan.scripted.push(true);
          else if (c === 'n' || c === 'N') plan.scripted.push(false);
          else if (c !== ',' && c !== ' ') return usage(`--answers には y と n だけを書きます: ${sequence}`);
        }
      } else if (arg === '--pdf') {
        return usage('--pdf はこの版では使えません (プリンタへの出力は kanromo か kanromo.html で)');
      } else if (arg.length > 0 && arg[0] === '-' && arg !== '-') {
        return usage(`知らないオプションです: ${arg} (--help で使い方を表示)`);
      } else if (!haveFile) {
        dataFile = arg;
        haveFile = true;
      } else {
        return usage('データファイルは一つだけ指定します');
      }
    }
    return { plan, dataFile };
  }

  // Standard output in large writes from one buffer; flushed before a
  // question on the terminal and at the end. A line arrives as a view of
  // the engine's memory and is copied into the buffer at once.
  function makeOutput() {
    const buffer = Buffer.allocUnsafe(1 << 16);
    let size = 0;
    const writeAll = (bytes) => {
      for (let at = 0; at < bytes.length; ) at += fs.writeSync(1, bytes, at);
    };
    const flush = () => {
      if (size === 0) return;
      writeAll(buffer.subarray(0, size));
      size = 0;
    };
    return {
      line(bytes) {
        if (size + bytes.length + 1 > buffer.length) flush();
        if (bytes.length + 1 > buffer.length) {
          writeAll(bytes);
          writeAll(Buffer.from('\n'));
          return;
        }
        buffer.set(bytes, size);
        size += bytes.length;
        buffer[size++] = 0x0a;
      },
      flush,
    };
  }

  // Reads one line of standard input as the command line's fgets does (up
  // to 63 bytes; the rest of a longer line is read by the next call), or
  // null at its end. Synchronous: the run waits in the middle of the engine.
  const pause = new Int32Array(new SharedArrayBuffer(4));
  function readInputLine() {
    const bytes = [];
    const one = Buffer.alloc(1);
    while (bytes.length < 63) {
      let n;
      try {
        n = fs.readSync(0, one, 0, 1, null);
      } catch (e) {
        // A terminal left non-blocking by another program: wait a little.
        if (e.code === 'EAGAIN') {
          Atomics.wait(pause, 0, 0, 20);
          continue;
        }
        if (e.code === 'EOF') n = 0;
        else return bytes.length > 0 ? Buffer.from(bytes).toString('utf8') : null;
      }
      if (n === 0) return bytes.length > 0 ? Buffer.from(bytes).toString('utf8') : null;
      bytes.push(one[0]);
      if (one[0] === 0x0a) break;
    }
    return Buffer.from(bytes).toString('utf8');
  }

  // Asks on the terminal until the answer starts with y or n; the end of
  // the input goes on (はい).
  function askOnTerminal(question) {
    for (;;) {
      fs.writeSync(2, question);
      const line = readInputLine();
      if (line === null) return true;
      const c = line[0];
      if (c === 'y' || c === 'Y') return true;
      if (c === 'n' || c === 'N') return false;
    }
  }

  // The report file beside the data file's run: written under a temporary
  // name and put in place of the previous report when it is closed.
  function makeReportFile(name) {
    const dir = path.dirname(path.resolve(name));
    const base = path.basename(name);
    const letters = 'ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789';
    for (let attempt = 0; attempt < 100; ++attempt) {
      let suffix = '';
      for (let i = 0; i < 6; ++i) suffix += letters[Math.floor(Math.random() * letters.length)];
      const temporary = path.join(dir, `${base}.書き込み中-${suffix}`);
      let fd;
      try {
        fd = fs.openSync(temporary, 'wx', 0o644);
      } catch (e) {
        if (e.code === 'EEXIST') continue;
        return null;
      }
      let failed = false;
      // The engine hands the report over in large pieces (views of its
      // memory), each written at once; a failure is told at the write that
      // meets it, or at the closing.
      return {
        write(bytes) {
          if (failed) return false;
          try {
            for (let at = 0; at < bytes.length; ) at += fs.writeSync(fd, bytes, at);
            return true;
          } catch (e) {
            failed = true;
            return false;
          }
        },
        close() {
          try {
            fs.closeSync(fd);
            if (failed) throw new Error('write failed');
            fs.renameSync(temporary, path.join(dir, base));
            return true;
          } catch (e) {
            fs.rmSync(temporary, { force: true });
            return false;
          }
        },
      };
    }
    return null;
  }

  function readDataFile(name, limit) {
    let fd;
    try {
      if (fs.statSync(name).isDirectory()) return null;
      fd = fs.openSync(name, 'r');
      const chunks = [];
      let total = 0;
      for (;;) {
        const chunk = Buffer.alloc(Math.min(1 << 20, limit - total));
        if (chunk.length === 0) break;
        const n = fs.readSync(fd, chunk, 0, chunk.length, null);
        if (n === 0) break;
        chunks.push(chunk.subarray(0, n));
        total += n;
      }
      return new Uint8Array(Buffer.concat(chunks));
    } catch (e) {
      return null;
    } finally {
      if (fd !== undefined) fs.closeSync(fd);
    }
  }

  const twoDigits = (n) => String(n).padStart(2, '0');

  async function main(args) {
    const options = parseArguments(args);
    if (typeof options === 'number') return options;
    const output = makeOutput();
    let readLimit = 0;
    let report = null;
    const plan = options.plan;
    const host = {
      logLine: (bytes) => output.line(bytes),
      ask(text, kind, caption) {
        if (kind !== 4) return true;
        if (plan.scripted.length > 0) return plan.scripted.shift();
        if (plan.allYes || !plan.askTerminal) return true;
        output.flush();
        return askOnTerminal(`${caption}: ${text} (y/n)? `);
      },
      timeOfDay() {
        const now = new Date();
        return `${twoDigits(now.getHours())}:${twoDigits(now.getMinutes())}:${twoDigits(now.getSeconds())}`;
      },
      readDataFile: (name) => readDataFile(name, readLimit),
      createReport(name) {
        report = makeReportFile(name);
        return report !== null;
      },
      writeReport: (bytes) => report !== null && report.write(bytes),
      closeReport() {
        const closed = report !== null && report.close();
        report = null;
        return closed;
      },
      openPrinter: () => false,
      printerFont: () => {},
      printLine: () => false,
      newPage: () => false,
      endDocument: () => false,
    };
    const run = await createKanromoRun(host);
    if (options.show) {
      process.stdout.write(options.show === 'version' ? `kanromo ${run.version}\n` : options.show);
      return 0;
    }
    readLimit = run.readLimit;
    if (options.check) {
      const checked = run.check(options.check.dataFile, options.check.json);
      if (checked.fault) process.stderr.write(`kanromo: ${checked.fault}\n`);
      else output.line(Buffer.from(checked.output.replace(/\n$/, '')));
      output.flush();
      return checked.code;
    }
    const code = run.run(options.dataFile);
    output.flush();
    return code;
  }

  return { main, kReportFileName };
})();

module.exports = { createKanromoRun, compileKanromoEngine };

if (require.main === module) {
  kanromoNode.main(process.argv.slice(2)).then(
    (code) => {
      process.exitCode = code;
    },
    (error) => {
      process.stderr.write(`kanromo: ${error && error.stack ? error.stack : error}\n`);
      process.exitCode = 1;
    });
}
