// The report file of a run in the page, as the run worker hands it over:
// its CP932 bytes in pieces, kept as they are for 出力結果.txt, with the
// start of every line found as the pieces come. The text is decoded only
// where it is needed: the lines on screen (report_view.js) and, for 印刷,
// all of them. The lines are those of linesOfReportText (printed_sheets.js)
// on the decoded file: the text between the CR LF line ends, and the text
// after the last line end when there is any. CR and LF are never the
// second byte of a CP932 character, so the line ends are found in the bytes.
'use strict';

class ReportText {
  constructor() {
    this.pieces = [];
    this.size = 0;
    this.bytes = null;                 // the whole file, joined at finish()
    this.starts = new Uint32Array(1024);
    this.count = 1;                    // lines started (the first at 0)
    this.crBefore = false;             // the last piece ended with CR
    this.decoder = new TextDecoder('shift_jis');
  }

  // A piece of the file, in the order written; the report keeps it.
  add(piece) {
    const base = this.size;
    let from = 0;
    if (this.crBefore && piece.length > 0 && piece[0] === 0x0a) this.startLine(base + 1);
    for (;;) {
      const lf = piece.indexOf(0x0a, from);
      if (lf < 0) break;
      if (lf > 0 && piece[lf - 1] === 0x0d) this.startLine(base + lf + 1);
      from = lf + 1;
    }
    if (piece.length > 0) this.crBefore = piece[piece.length - 1] === 0x0d;
    this.pieces.push(piece);
    this.size += piece.length;
  }

  startLine(at) {
    if (this.count === this.starts.length) {
      const grown = new Uint32Array(this.starts.length * 2);
      grown.set(this.starts);
      this.starts = grown;
    }
    this.starts[this.count++] = at;
  }

  // After the last piece: the file in one array; a line end at the very
  // end starts no line.
  finish() {
    const bytes = new Uint8Array(this.size);
    let at = 0;
    for (const piece of this.pieces) {
      bytes.set(piece, at);
      at += piece.length;
    }
    this.bytes = bytes;
    if (this.starts[this.count - 1] === this.size) this.count -= 1;
    this.starts = this.starts.subarray(0, this.count);
  }

  get lineCount() {
    return this.count;
  }

  // Where line i ends, before its CR LF.
  lineEnd(i) {
    if (i + 1 < this.count) return this.starts[i + 1] - 2;
    const bytes = this.bytes;
    const n = bytes.length;
    return n >= 2 && bytes[n - 2] === 0x0d && bytes[n - 1] === 0x0a ? n - 2 : n;
  }

  // Lines first to last - 1 (within the report) as text.
  lines(first, last) {
    first = Math.max(0, first);
    last = Math.min(this.count, last);
    if (first >= last) return [];
    const text = this.decoder.decode(this.bytes.subarray(this.starts[first], this.lineEnd(last - 1)));
    return text.split('\r\n');
  }

  allLines() {
    return this.lines(0, this.count);
  }
}

if (typeof module === 'object' && module.exports) module.exports = { ReportText };
