// The profile drawings of a run in the page: every drawn page (an SVG
// document from the engine, sized in millimetres) as a sheet, shown scaled
// to the page's width and printed one to a landscape sheet.

// The drawing of one page. The SVG is parsed as a document of its own, so
// that nothing in it is taken as the page's HTML.
function profileDrawing(svgText) {
  const parsed = new DOMParser().parseFromString(svgText, 'image/svg+xml');
  return document.importNode(parsed.documentElement, true);
}

function emptyProfileSheet(number) {
  const sheet = document.createElement('div');
  sheet.className = 'profile-sheet';
  sheet.dataset.page = String(number);
  return sheet;
}

// The sheets with their drawings, all at once (for printing).
function profileSheets(svgTexts) {
  return svgTexts.map((text, i) => {
    const sheet = emptyProfileSheet(i + 1);
    sheet.append(profileDrawing(text));
    return sheet;
  });
}

// The sheets shown in the page: a large network has thousands of drawings,
// so each sheet takes its drawing only when it comes near the view, and
// until then only its shape.
let profileSheetWatch = null;
function profileSheetsShownNearView(svgTexts) {
  if (profileSheetWatch) profileSheetWatch.disconnect();
  const watch = new IntersectionObserver((entries) => {
    for (const entry of entries) {
      if (!entry.isIntersecting) continue;
      const sheet = entry.target;
      watch.unobserve(sheet);
      sheet.append(profileDrawing(svgTexts[Number(sheet.dataset.page) - 1]));
    }
  }, { rootMargin: '100% 0px' });
  profileSheetWatch = watch;
  return svgTexts.map((_, i) => {
    const sheet = emptyProfileSheet(i + 1);
    watch.observe(sheet);
    return sheet;
  });
}
