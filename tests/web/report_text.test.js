// The report file as the page keeps it (programs/web/page/report_text.js):
// its lines, found in the bytes as the pieces come and decoded only when
// asked, must be those of the whole file decoded and split
// (linesOfReportText), however the file is cut into pieces, and the bytes
// kept must be the file's.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const path = require('path');
const paths = require('./web_paths');
const { ReportText } = require('../../programs/web/page/report_text.js');
const { linesOfReportText } = require('../../programs/web/page/printed_sheets.js');

const sjis = new TextDecoder('shift_jis');
const bytesOf = (...parts) => Buffer.concat(parts.map((p) => (typeof p === 'string' ? Buffer.from(p, 'latin1') : p)));
// 「管路」 in CP932, and a lead byte without its second byte.
const kanji = Buffer.from([0x8a, 0xc7, 0x98, 0x48]);
const lead = Buffer.from([0x8a]);

// The file cut into pieces at the given offsets.
function reportOf(bytes, cuts) {
  const report = new ReportText();
  let from = 0;
  for (const cut of [...cuts, bytes.length]) {
    report.add(new Uint8Array(bytes.subarray(from, cut)));
    from = cut;
  }
  report.finish();
  return report;
}

test('the lines of a report file cut into pieces are those of the whole file', () => {
  const cases = [
    // [name, file bytes, the offsets where the pieces are cut]
    ['empty file', bytesOf(), []],
    ['one line without a line end', bytesOf('abc'), []],
    ['lines with their line ends', bytesOf('ab\r\n\r\ncd\r\n'), []],
    ['empty lines at the end', bytesOf('ab\r\n\r\n\r\n'), [3]],
    ['a piece cut between CR and LF', bytesOf('ab\r\ncd\r\nef'), [3, 7]],
    ['a piece ending with CR that is no line end', bytesOf('ab\r', 'cd\r\n'), [3]],
    ['CR alone and LF alone stay in their line', bytesOf('a\rb\nc\r\r\nd'), [2, 6]],
    ['a character cut between pieces', bytesOf(kanji, '\r\n', kanji, kanji, '\r\n'), [1, 7, 9]],
    ['a lead byte without its second byte before the line end', bytesOf('a', lead, '\r\nb'), [2]],
    ['a piece of its own per byte', bytesOf('x\r\n', kanji, '\r\n\r\ny'), Array.from({ length: 11 }, (_, i) => i + 1)],
  ];
  for (const [name, bytes, cuts] of cases) {
    const report = reportOf(bytes, cuts);
    const expected = linesOfReportText(sjis.decode(bytes));
    assert.strictEqual(report.lineCount, expected.length, `${name}: line count`);
    assert.deepStrictEqual(report.allLines(), expected, `${name}: lines`);
    // Every stretch of lines, as the view asks for them.
    for (let first = 0; first <= expected.length; ++first) {
      for (let last = first; last <= expected.length; ++last)
        assert.deepStrictEqual(report.lines(first, last), expected.slice(first, last), `${name}: lines ${first} to ${last}`);
    }
    assert.ok(Buffer.concat(report.pieces).equals(bytes), `${name}: bytes kept`);
  }
});

test('the example report in pieces of the engine\'s size and of odd sizes', () => {
  const golden = fs.readFileSync(path.join(paths.golden, 'KGA.report.txt'));
  const expected = linesOfReportText(sjis.decode(golden));
  for (const size of [1 << 20, 4096, 997]) {
    const cuts = [];
    for (let at = size; at < golden.length; at += size) cuts.push(at);
    const report = reportOf(golden, cuts);
    assert.deepStrictEqual(report.allLines(), expected, `pieces of ${size}`);
    assert.deepStrictEqual(report.lines(100, 160), expected.slice(100, 160), `pieces of ${size}: a stretch`);
    assert.deepStrictEqual(report.lines(expected.length - 5, expected.length + 5), expected.slice(-5),
      `pieces of ${size}: beyond the end`);
    assert.ok(Buffer.concat(report.pieces).equals(golden), `pieces of ${size}: bytes`);
  }
});
