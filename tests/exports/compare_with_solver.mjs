// Solves kanromo's solver input file (--inp) with EPANET (npm epanet-js) and
// compares the solver's pipe flows and junction heads with kanromo's own,
// read from its JSON results (--json) of the same run.
//
//   node compare_with_solver.mjs RESULTS.json NETWORK.inp CASE FLOW_TOLERANCE HEAD_TOLERANCE_M
//
// FLOW_TOLERANCE is relative (0.05 = 5 %) for flows above 1 L/s and in L/s
// below; HEAD_TOLERANCE_M applies to networks without devices (pass "-" to
// report heads without checking them). Prints the largest differences;
// exits 1 when a tolerance is exceeded.
import fs from "node:fs";
import { Project, Workspace, LinkProperty, NodeProperty, CountType, NodeType } from "epanet-js";

const [jsonPath, inpPath, caseText, flowTolText, headTolText] = process.argv.slice(2);
const results = JSON.parse(fs.readFileSync(jsonPath, "utf8"));
const caseNumber = Number(caseText);
const kanromo = results.cases.find((c) => c.pass === "final" && c.case === caseNumber);
if (!kanromo) throw new Error(`case ${caseNumber} of the final pass is not in ${jsonPath}`);

const ws = new Workspace();
await ws.loadModule();
const model = new Project(ws);
ws.writeFile("network.inp", fs.readFileSync(inpPath));
model.open("network.inp", "network.rpt", "network.out");
model.solveH();

// Pipe flows: the solver's link id is kanromo's pipe number, its direction
// kanromo's pipe direction.
const flowTolerance = Number(flowTolText);
function compareFlows() {
  const worst = { relative: 0, absolute: 0, pipe: null, failures: [] };
  for (const pipe of kanromo.pipes) {
    if (!pipe.on_loop) continue;
    const solver = model.getLinkValue(model.getLinkIndex(String(pipe.number)), LinkProperty.Flow);
    const difference = Math.abs(solver - pipe.flow_lps);
    const relative = difference / Math.max(Math.abs(pipe.flow_lps), 1);
    if (relative > worst.relative) Object.assign(worst, { relative, absolute: difference, pipe: pipe.number });
    if (relative > flowTolerance) worst.failures.push(`pipe ${pipe.number}: kanromo ${pipe.flow_lps} L/s, solver ${solver} L/s`);
  }
  return worst;
}

// Junction heads against kanromo's hydraulic grades; `allowed` gives the
// tolerance of a node.
function compareHeads(allowed) {
  const worst = { difference: 0, node: null, failures: [] };
  for (const node of kanromo.nodes) {
    if (node.grade_m === null) continue;
    let index;
    try {
      index = model.getNodeIndex(node.name);
    } catch {
      continue; // renamed in the input file; its comment says which
    }
    if (model.getNodeType(index) !== NodeType.Junction) continue;
    const solver = model.getNodeValue(index, NodeProperty.Head);
    const difference = Math.abs(solver - node.grade_m);
    if (difference > worst.difference) Object.assign(worst, { difference, node: node.name });
    if (difference > allowed(node)) worst.failures.push(`node ${node.name}: kanromo ${node.grade_m} m, solver ${solver} m`);
  }
  return worst;
}

// The solver's Hazen-Williams relation has the exponents 1.852 and 4.871
// (kanromo's 1.85 and 4.87): at kanromo's flow the solver's loss differs by
// about 2 %. That share of the loss from the source explains the head
// differences of the input file as written.
const headTolerance = headTolText === "-" ? Infinity : Number(headTolText);
const lossFromSource = (node) => results.low_water_level_m - node.grade_m;
const plainFlows = compareFlows();
const plainHeads = compareHeads((node) => headTolerance + 0.03 * Math.abs(lossFromSource(node)));

// Solved again with every pipe's C value set so that the solver's loss at
// kanromo's flow is kanromo's loss: what remains is the loop balance's
// tolerance and the rounding of the cumulative losses.
for (const pipe of kanromo.pipes) {
  const q = Math.abs(pipe.flow_lps) / 1000;
  if (!pipe.on_loop || q === 0) continue;
  const d = pipe.diameter_mm / 1000;
  const same = ((10.666 / 10.667) * pipe.c ** -1.85 * d ** 0.001 * q ** -0.002) ** (-1 / 1.852);
  model.setLinkValue(model.getLinkIndex(String(pipe.number)), LinkProperty.Roughness, same);
}
model.solveH();
const sameHeads = compareHeads(() => headTolerance);
model.close();

const devices = kanromo.devices.length;
console.log(
  `${inpPath} (EPANET ${ws.version}): ${kanromo.pipes.length} pipes, ${kanromo.nodes.length} nodes, ${devices} devices; ` +
    `largest flow difference ${(plainFlows.relative * 100).toFixed(2)} % (${plainFlows.absolute.toFixed(4)} L/s, pipe ${plainFlows.pipe}); ` +
    `largest head difference ${plainHeads.difference.toFixed(4)} m (node ${plainHeads.node}), ` +
    `${sameHeads.difference.toFixed(4)} m with the losses made equal (node ${sameHeads.node})`,
);
const failures = [...plainFlows.failures];
if (devices === 0) failures.push(...plainHeads.failures, ...sameHeads.failures);
if (failures.length) console.log(`beyond the tolerances:\n  ${failures.join("\n  ")}`);
process.exit(failures.length ? 1 : 0);
