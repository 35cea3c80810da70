// The findings of the data-file check (チェック) as the page lists them:
// one row per finding (severity, line, field, section, element, sentence),
// and the summary line with the worst severity.

const kFindingLevels = ['note', 'warning', 'error'];
const kFindingWords = { note: '注意', warning: '警告', error: 'エラー' };

// The cells of a finding's row; a line or field of 0 (the whole file or
// line) is left empty.
function findingCells(finding) {
  const place = (n) => (n > 0 ? String(n) : '');
  return [finding.severity, place(finding.line), place(finding.field), finding.section, finding.element,
    finding.message];
}

// The worst level among the findings ('note', 'warning', 'error'), or ''
// when there are none.
function worstFindingLevel(findings) {
  let worst = -1;
  for (const f of findings) worst = Math.max(worst, kFindingLevels.indexOf(f.level));
  return worst < 0 ? '' : kFindingLevels[worst];
}

// "エラー n 件、警告 n 件、注意 n 件", led by the worst severity found.
function findingsSummary(findings) {
  const count = (level) => findings.filter((f) => f.level === level).length;
  const counts = `エラー ${count('error')} 件、警告 ${count('warning')} 件、注意 ${count('note')} 件`;
  const worst = worstFindingLevel(findings);
  if (!worst) return `見つけたことはありません (${counts})`;
  return `最も重いもの: ${kFindingWords[worst]} ― ${counts}`;
}

if (typeof module === 'object' && module.exports) {
  module.exports = { findingCells, worstFindingLevel, findingsSummary };
}
