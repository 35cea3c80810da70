// Validates kanromo's JSON results (--json) against the documented schema,
// docs/results-schema.json.
//
//   node check_schema.mjs SCHEMA.json RESULTS.json...
import fs from "node:fs";
import Ajv from "ajv";

const [schemaPath, ...documents] = process.argv.slice(2);
const validate = new Ajv({ allErrors: true }).compile(JSON.parse(fs.readFileSync(schemaPath, "utf8")));
let failed = false;
for (const path of documents) {
  if (validate(JSON.parse(fs.readFileSync(path, "utf8")))) {
    console.log(`${path}: valid`);
  } else {
    failed = true;
    console.log(`${path}: not valid\n  ` + validate.errors.slice(0, 20).map((e) => `${e.instancePath} ${e.message}`).join("\n  "));
  }
}
process.exit(failed || documents.length === 0 ? 1 : 0);
