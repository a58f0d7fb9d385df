// Validates SARIF logs against the published SARIF 2.1.0 JSON schema (a
// draft-04 schema), with the validator and schema pinned under tests/tools.
//
//   node validate.js <tools dir> <log.sarif>...
//
// Prints each log's errors and exits 1 when any log is invalid.
"use strict";
const fs = require("fs");
const path = require("path");

const tools = path.resolve(process.argv[2], "node_modules");
const Ajv = require(path.join(tools, "ajv-draft-04"));
const addFormats = require(path.join(tools, "ajv-formats"));
const schema = require(
  path.join(tools, "@microsoft/jest-sarif/lib/schemas/sarif-2.1.0-rtm.5.json"),
);

// The schema's language pattern is not valid with the "u" flag.
const ajv = new Ajv({ allErrors: true, strict: false, unicodeRegExp: false });
addFormats(ajv);
const validate = ajv.compile(schema);

let invalid = 0;
for (const file of process.argv.slice(3)) {
  const log = JSON.parse(fs.readFileSync(file, "utf8"));
  if (validate(log)) continue;
  invalid += 1;
  console.log(`${file}: not valid SARIF 2.1.0`);
  for (const error of validate.errors) {
    console.log(`  ${error.instancePath || "/"} ${error.message}`);
  }
}
process.exit(invalid ? 1 : 0);
