#!/usr/bin/env bash
# One network through the exports: kanromo computes it with --json, --csv
# and --inp, then Node checks the JSON against the run's report and against
# its schema, and EPANET (npm epanet-js) solves the input file, whose flows
# and heads must agree with kanromo's (compare_with_solver.mjs).
#
#   solver_agreement.sh KANROMO KANROMO_GRID SOURCE_DIR CASE example FILE
#   solver_agreement.sh KANROMO KANROMO_GRID SOURCE_DIR CASE grid NODES [GRID OPTIONS...]
#
# Exit 77 (skipped) when the npm packages are not installed: scripts/test
# installs them (npm ci in tests/exports).
set -euo pipefail
kanromo=$1 grid=$2 source=$3 case=$4 kind=$5
shift 5
here=$source/tests/exports
if [ ! -d "$here/node_modules/epanet-js" ] || [ ! -d "$here/node_modules/ajv" ]; then
  echo "solver_agreement: the npm packages are missing; run 'npm ci' in tests/exports (scripts/test does)"
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
if [ "$kind" = example ]; then
  cp "$source/examples/$1" network.DAT
else
  "$grid" "$1" network.DAT "${@:2}"
fi
"$kanromo" --yes --json results.json --csv tables --inp network.inp --case "$case" network.DAT >run.log
node "$here/check_against_report.mjs" results.json 出力結果.txt
node "$here/check_schema.mjs" "$source/docs/results-schema.json" results.json
# Flows within 5 % (the exponents 1.852/4.871 against 1.85/4.87 explain
# about 2 %), heads within 0.05 m once the losses are made equal.
node "$here/compare_with_solver.mjs" results.json network.inp "$case" 0.05 0.05
