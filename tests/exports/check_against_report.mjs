// Checks kanromo's JSON results (--json) against the report file of the same
// run: every row of the node data and the pipe data of the hydraulic
// calculation report, and every link and end-node line of its calculation
// sheet, must show the JSON's value of the same case, node, pipe or loop
// link, rounded to the report's three decimals (or whole numbers).
//
//   node check_against_report.mjs RESULTS.json REPORT.txt
//
// Prints how many rows and values agreed; exits 1 at the first row that
// disagrees or when the report has no rows to compare.
import fs from "node:fs";

const [jsonPath, reportPath] = process.argv.slice(2);
const results = JSON.parse(fs.readFileSync(jsonPath, "utf8"));
const lines = new TextDecoder("shift_jis").decode(fs.readFileSync(reportPath)).split("\r\n");

const finalCase = (name) => results.cases.find((c) => c.pass === "final" && c.name === name);
const number = (text) => Number(text.replaceAll(",", ""));
const failures = [];
let rows = 0;
let values = 0;

// A printed value agrees when it is the JSON value rounded to `decimals`.
// The report rounds a single-precision value to its 7 significant digits
// first (112.947464 shows as 112.9475, then 112.948), and a difference of
// levels on the sheet shows the same carry through its last digits
// (22.23649 as 22.237): up to 0.56 of the last printed digit, and half a
// unit of the 7th significant digit, are allowed.
function agree(what, printed, value, decimals) {
  values += 1;
  const half = 0.56 * 10 ** -decimals;
  const seventhDigit = value === 0 ? 0 : 0.5 * 10 ** (Math.floor(Math.log10(Math.abs(value))) - 6);
  if (!(Math.abs(number(printed) - value) <= half + seventhDigit + 1e-12))
    failures.push(`${what}: report ${printed}, JSON ${value}`);
}

// The calculation sheet: every link line and the end-node line after it
// against the walk of its loop or route.
let loop = null;
let link = null;
let expectEnd = false;
function sheetLine(line) {
  const label = line.match(/管網 = NO(\d+)/);
  if (label) {
    loop = current.loops.find((l) => l.number === Number(label[1]));
    link = -1;
    if (!loop) failures.push(`case ${current.name}: loop ${label[1]} is not in the JSON`);
    return;
  }
  if (!loop) return;
  const f = line.trim().split(/\s+/);
  const numeric = (from) => f.slice(from).every((x) => /^-?[\d.]+$/.test(x));
  const isLink = f.length === 11 && numeric(3);
  const isDevice = f.length === 6 && f[5] === "m" && f[3] === "=";
  const where = () => `case ${current.name}, loop ${loop.number}, link ${link + 1}`;
  if (f.length === 4 && numeric(0)) {
    if (!expectEnd) return; // the start node's levels
    const w = loop.links[link];
    const closing = !loop.open && link === loop.links.length - 1;
    const grade = closing ? loop.links[0].from_grade_m : w.to_grade_m;
    agree(`${where()} end grade`, f[0], grade, 3);
    agree(`${where()} end ground`, f[1], w.to_ground_m, 3);
    agree(`${where()} end static head`, f[2], w.to_static_level_m - w.to_ground_m, 3);
    agree(`${where()} end effective head`, f[3], grade - w.to_ground_m, 3);
    expectEnd = false;
    rows += 1;
    return;
  }
  if (!isLink && !isDevice) return; // page headers
  link += 1;
  const w = loop.links[link];
  if (!w || w.from !== f[0] || w.to !== f[1]) {
    failures.push(`case ${current.name}, loop ${loop.number}: link ${f[0]}-${f[1]} is not link ${link + 1} of the JSON`);
    loop = null;
    return;
  }
  if (isDevice) {
    agree(`${where()} device head`, f[4], w.device_head_m, 3);
  } else {
    agree(`${where()} diameter`, f[3], w.diameter_mm, 0);
    agree(`${where()} length`, f[4], w.length_m, 0);
    agree(`${where()} flow`, f[6], w.flow_lps, 3);
    agree(`${where()} head loss`, f[9], w.head_loss_m, 3);
    agree(`${where()} cumulative loss`, f[10], w.to_cumulative_loss_m, 3);
  }
  expectEnd = true;
  rows += 1;
}

let section = null;
let current = null;
for (const line of lines) {
  if (line.includes("［節 点 デ - タ］")) section = "nodes";
  else if (line.includes("［管 路 デ - タ］")) section = "pipes";
  else if (line.includes("逓加損失")) section = "sheet";
  else if (line.includes("水　理　計　算　書") || line.includes("口　径　検　討")) section = section && "header";
  // The case name of a page title (the sheet's node lines stand as far right).
  if (/^ {90,}\S/.test(line) && results.case_names.includes(line.trim())) current = finalCase(line.trim());
  if (current && section === "sheet") {
    sheetLine(line);
    continue;
  }
  if (!current || !/^ {9}\S/.test(line)) continue;
  const f = line.trim().split(/\s+/);
  if (section === "nodes" && f.length === 5 && /^-?[\d.]+$/.test(f[1])) {
    const node = current.nodes.find((n) => n.name === f[0]);
    if (!node) {
      failures.push(`case ${current.name}: node ${f[0]} is not in the JSON`);
      continue;
    }
    const where = `case ${current.name}, node ${f[0]}`;
    agree(`${where} grade`, f[1], node.grade_m, 3);
    agree(`${where} ground`, f[2], node.ground_m, 3);
    agree(`${where} effective head`, f[3], node.effective_head_m, 3);
    agree(`${where} static pressure`, f[4], node.static_pressure_m, 3);
    rows += 1;
  } else if (section === "pipes" && f.length === 9 && /^-?[\d.,]+$/.test(f[2])) {
    // The report walks the pipe as its first loop does; the JSON runs it
    // from its record node to its successor.
    const pipe = current.pipes.find((p) => (p.from === f[0] && p.to === f[1]) || (p.from === f[1] && p.to === f[0]));
    if (!pipe) {
      failures.push(`case ${current.name}: pipe ${f[0]}-${f[1]} is not in the JSON`);
      continue;
    }
    const sign = pipe.from === f[0] ? 1 : -1;
    const where = `case ${current.name}, pipe ${pipe.number}`;
    agree(`${where} diameter`, f[2], pipe.diameter_mm, 0);
    agree(`${where} C`, f[3], pipe.c, 0);
    agree(`${where} length`, f[4], pipe.length_m, 0);
    agree(`${where} flow`, f[5], sign * pipe.flow_lps, 3);
    agree(`${where} velocity`, f[6], pipe.velocity_mps, 3);
    agree(`${where} gradient`, f[7], pipe.gradient_per_mille, 3);
    agree(`${where} head loss`, f[8], sign * pipe.head_loss_m, 3);
    rows += 1;
  }
}

console.log(`${reportPath}: ${rows} rows, ${values} values agree with ${jsonPath}` + (failures.length ? `; ${failures.length} do not` : ""));
if (failures.length) console.log("  " + failures.slice(0, 20).join("\n  "));
process.exit(failures.length || rows === 0 ? 1 : 0);
