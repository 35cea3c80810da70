// The printed sheets of a report, as the printer of the program lays them
// out: A4 landscape, 46 lines of 130 cells in the 12 point report font; a
// sheet ends where the report starts a new page, and the printer starts a
// new sheet by itself when one is full.

const kSheetLines = 46;
const kTopMarginLines = 5;

// Sheets from the pages the run printed (the printer's new page between
// them): a page longer than a sheet runs on to the next sheet.
function sheetsFromPrintedPages(pages) {
  const sheets = [];
  for (const page of pages) {
    if (page.length === 0) continue;
    for (let at = 0; at < page.length; at += kSheetLines) sheets.push(page.slice(at, at + kSheetLines));
  }
  return sheets;
}

// The pages of a report text file, which holds no page breaks: every report
// page begins with its top margin of five empty lines and the page title,
// so a page starts wherever five or more empty lines lead to a line of text
// after some text.
function pagesOfReportText(lines) {
  const pages = [];
  let page = [];
  let empties = 0;
  for (const line of lines) {
    if (line === '') {
      ++empties;
    } else {
      if (empties >= kTopMarginLines && page.some((l) => l !== '')) {
        // The top margin belongs to the new page; empty lines before it
        // end the last one.
        const margin = page.splice(page.length - kTopMarginLines, kTopMarginLines);
        pages.push(page);
        page = margin;
      }
      empties = 0;
    }
    page.push(line);
  }
  if (page.length > 0) pages.push(page);
  return pages;
}

// The lines of a report file's text: its CR LF line ends removed.
function linesOfReportText(text) {
  const lines = text.split('\r\n');
  if (lines.length > 0 && lines[lines.length - 1] === '') lines.pop();
  return lines;
}

if (typeof module === 'object' && module.exports) {
  module.exports = { kSheetLines, sheetsFromPrintedPages, pagesOfReportText, linesOfReportText };
}
