// The report in the page: a scrolled box as tall as all its lines, which
// holds as text only the lines on screen and a margin of lines above and
// below them, decoded from the report's bytes (report_text.js) when the
// view comes near the edge of what it holds. A report of many megabytes is
// then shown at once and scrolls as lightly as a short one.

const kReportMarginLines = 150;
let reportViewResize = null;  // follows the size of the box of the report shown

// Shows `report` (a ReportText) in the box `box` (the #report element).
function showReportView(box, report) {
  const sizer = document.createElement('div');
  sizer.className = 'report-sizer';
  const text = document.createElement('pre');
  text.className = 'report-lines';
  sizer.append(text);
  box.replaceChildren(sizer);
  box.scrollTop = 0;
  box.scrollLeft = 0;

  // The height of a line as the browser lays the lines out, from a
  // hundred of them.
  text.textContent = 'Ｘ\n'.repeat(100);
  const lineHeight = text.getBoundingClientRect().height / 100 || 19.2;
  sizer.style.height = `${report.lineCount * lineHeight}px`;
  box.dataset.lines = String(report.lineCount);

  // The lines held: first to last - 1. They are made again around the view
  // when it comes within a third of the margin of their edge.
  let first = 0;
  let last = -1;
  const slack = kReportMarginLines / 3;
  const inset = parseFloat(getComputedStyle(box).paddingTop) || 0;
  const fill = () => {
    const top = Math.floor(Math.max(0, box.scrollTop - inset) / lineHeight);
    const bottom = Math.ceil((box.scrollTop + box.clientHeight) / lineHeight);
    const nearTop = first > 0 && top < first + slack;
    const nearBottom = last < report.lineCount && bottom > last - slack;
    if (last >= 0 && !nearTop && !nearBottom) return;
    first = Math.max(0, top - kReportMarginLines);
    last = Math.min(report.lineCount, bottom + kReportMarginLines);
    const lines = report.lines(first, last);
    text.textContent = lines.length > 0 ? `${lines.join('\n')}\n` : '';
    text.style.top = `${first * lineHeight}px`;
  };
  let frameAsked = false;
  const askFill = () => {
    if (frameAsked) return;
    frameAsked = true;
    requestAnimationFrame(() => {
      frameAsked = false;
      fill();
    });
  };
  box.onscroll = askFill;
  if (reportViewResize) reportViewResize.disconnect();
  reportViewResize = new ResizeObserver(askFill);
  reportViewResize.observe(box);
  fill();
}
