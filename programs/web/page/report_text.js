// The report file of a run in the page, as the run worker hands it over:
// its CP932 bytes in pieces, kept as they are for 出力結果.txt (never joined:
// copying megabytes costs the page more than it seems), with the start of
// every line found as the pieces come. The text is decoded only
// where it is needed: the lines on screen (report_view.js) and, for 印刷,
// all of them. The lines are those of linesOfReportText (printed_sheets.js)
// on the decoded file: the text between the CR LF line ends, and the text
// after the last line end when there is any. CR and LF are never the
// second byte of a CP932 character, so the line ends are found in the bytes.
'use strict';

class ReportText {
  constructor() {
    this.pieces = [];
    this.pieceStarts = [];             // where each piece starts in the file
    this.size = 0;
    this.starts = new Uint32Array(1024);
    this.count = 1;                    // lines started (the first at 0)
    this.crBefore = false;             // the last piece ended with CR
    this.decoder = new TextDecoder('shift_jis');
  }

  // A piece of the file, in the order written; the report keeps it.
  add(piece) {
    if (piece.length === 0) return;
    const base = this.size;
    let from = 0;
    if (this.crBefore && piece[0] === 0x0a) this.startLine(base + 1);
    for (;;) {
      const lf = piece.indexOf(0x0a, from);
      if (lf < 0) break;
      if (lf > 0 && piece[lf - 1] === 0x0d) this.startLine(base + lf + 1);
      from = lf + 1;
    }
    this.crBefore = piece[piece.length - 1] === 0x0d;
    this.pieces.push(piece);
    this.pieceStarts.push(base);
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

  // After the last piece: a line end at the very end starts no line.
  finish() {
    if (this.starts[this.count - 1] === this.size) this.count -= 1;
    this.starts = this.starts.subarray(0, this.count);
    const n = this.size;
    this.endsWithLineEnd = n >= 2 && this.byteAt(n - 2) === 0x0d && this.byteAt(n - 1) === 0x0a;
  }

  get lineCount() {
    return this.count;
  }

  // The piece that holds byte `at` of the file.
  pieceAt(at) {
    let low = 0;
    let high = this.pieces.length - 1;
    while (low < high) {
      const middle = (low + high + 1) >> 1;
      if (this.pieceStarts[middle] <= at) low = middle;
      else high = middle - 1;
    }
    return low;
  }

  byteAt(at) {
    const i = this.pieceAt(at);
    return this.pieces[i][at - this.pieceStarts[i]];
  }

  // Where line i ends, before its CR LF.
  lineEnd(i) {
    if (i + 1 < this.count) return this.starts[i + 1] - 2;
    return this.endsWithLineEnd ? this.size - 2 : this.size;
  }

  // Bytes from to end - 1 of the file as text, decoded across the pieces
  // they lie in as one stretch.
  decode(from, end) {
    if (from >= end) return '';
    let i = this.pieceAt(from);
    let text = '';
    for (;;) {
      const start = this.pieceStarts[i];
      const piece = this.pieces[i];
      const last = end <= start + piece.length;
      const part = piece.subarray(Math.max(0, from - start), last ? end - start : piece.length);
      text += this.decoder.decode(part, { stream: !last });
      if (last) return text;
      i += 1;
    }
  }

  // Lines first to last - 1 (within the report) as text.
  lines(first, last) {
    first = Math.max(0, first);
    last = Math.min(this.count, last);
    if (first >= last) return [];
    return this.decode(this.starts[first], this.lineEnd(last - 1)).split('\r\n');
  }

  allLines() {
    return this.lines(0, this.count);
  }
}

if (typeof module === 'object' && module.exports) module.exports = { ReportText };
