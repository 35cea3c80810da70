// The profile drawings of a run in the page: every drawn page (an SVG
// document from the engine, sized in millimetres) as a sheet, shown scaled
// to the page's width and printed one to a landscape sheet.

// The sheet of one drawing. The SVG is parsed as a document of its own, so
// that nothing in it is taken as the page's HTML.
function profileSheet(svgText, number) {
  const parsed = new DOMParser().parseFromString(svgText, 'image/svg+xml');
  const sheet = document.createElement('div');
  sheet.className = 'profile-sheet';
  sheet.dataset.page = String(number);
  sheet.append(document.importNode(parsed.documentElement, true));
  return sheet;
}

function profileSheets(svgTexts) {
  return svgTexts.map((text, i) => profileSheet(text, i + 1));
}
