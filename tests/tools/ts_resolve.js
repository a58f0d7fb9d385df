// Reads a JSON array of {from, specifier} on stdin and prints a JSON array of
// the files TypeScript's own resolver reaches (real paths), null for none.
// The options follow ordwell's resolver as closely as TypeScript allows; the
// nearest tsconfig.json of each importing file adds its paths and baseUrl.
"use strict";

const fs = require("fs");
const path = require("path");
const ts = require(path.join(__dirname, "node_modules", "typescript"));

const overrides = {
  moduleResolution: ts.ModuleResolutionKind.Bundler,
  module: ts.ModuleKind.ESNext,
  allowJs: true,
  resolveJsonModule: true,
  // Bundler mode always matches "types", "import" and "default".
  customConditions: ["require", "node"],
};

function optionsFor(file) {
  const config = ts.findConfigFile(path.dirname(file), ts.sys.fileExists);
  if (!config) return overrides;
  const host = { ...ts.sys, onUnRecoverableConfigFileDiagnostic: () => {} };
  const parsed = ts.getParsedCommandLineOfConfigFile(config, {}, host);
  return { ...(parsed ? parsed.options : {}), ...overrides };
}

const cases = JSON.parse(fs.readFileSync(0, "utf8"));
const results = cases.map(({ from, specifier }) => {
  const resolved = ts.resolveModuleName(specifier, from, optionsFor(from), ts.sys).resolvedModule;
  return resolved ? fs.realpathSync(resolved.resolvedFileName) : null;
});
process.stdout.write(JSON.stringify(results));
