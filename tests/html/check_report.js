#!/usr/bin/env node
// Opens the --html report of each example workspace in Debian's headless
// Chromium (driven by playwright-core, never a downloaded browser) and
// checks what a reader sees: no console error and no request leaving the
// file, the module graph with the expected modules and red cycle ties (one
// of them dashed, the cut), a module chosen shows what it uses and what uses
// it, a circle chosen from its finding, and the lint filter hiding every
// other finding, and on a small workspace of its own, the allow comments that
// suppress nothing listed as text. A screenshot of each page is saved in the
// output folder.
//
//   node tests/html/check_report.js --ordwell build/ordwell --out DIR
//       [--picture docs/graph-report.png]   (the shop page, for the docs)
//       [--measure WORKSPACE [ordwell words...]]
//                                            (prints the page's size and the
//                                             time to open and lay it out)
'use strict';

const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const root = path.resolve(__dirname, '..', '..');
// Pinned in tests/tools/, with the other tools only the tests use.
const { chromium } = require(path.join(root, 'tests', 'tools', 'node_modules', 'playwright-core'));
const chromiumPath = '/usr/bin/chromium';

// Per example: modules drawn, ties drawn red (in a module cycle) and those
// of them dashed (the cut), and packages, as the workspace's code makes them.
const EXAMPLES = {
  orders: { modules: 7, red: 2, cut: 1, packages: 1 },
  shop: { modules: 25, red: 2, cut: 1, packages: 2 },
  storefront: { modules: 33, red: 2, cut: 1, packages: 1 },
  warehouse: { modules: 29, red: 2, cut: 1, packages: 1 },
};

function parseArguments(argv) {
  const options = { measure: null };
  for (let i = 0; i < argv.length; i++) {
    const word = argv[i];
    if (word === '--ordwell') options.ordwell = path.resolve(argv[++i]);
    else if (word === '--out') options.out = path.resolve(argv[++i]);
    else if (word === '--picture') options.picture = path.resolve(argv[++i]);
    else if (word === '--measure') {
      options.measure = { workspace: path.resolve(argv[++i]), words: argv.slice(i + 1) };
      break;
    } else throw new Error('unexpected argument ' + word);
  }
  if (!options.ordwell || !options.out) throw new Error('--ordwell and --out are needed');
  return options;
}

// Writes the report of `workspace` to `page` and returns ordwell's status,
// which is 1 for the examples: they show a finding of every lint.
function writeReport(ordwell, workspace, page, words = []) {
  try {
    execFileSync(ordwell, ['--html', page, ...words], {
      cwd: workspace,
      env: { PATH: '/usr/bin:/bin', HOME: os.tmpdir(), LANG: 'C.UTF-8' },
      stdio: ['ignore', 'ignore', 'inherit'],
      maxBuffer: 1 << 30,
    });
    return 0;
  } catch (error) {
    if (error.status === 1) return 1;
    throw error;
  }
}

// Opens `file` in a fresh page; collects what the page reports as wrong.
async function open(browser, file, problems) {
  const page = await browser.newPage({ viewport: { width: 1400, height: 900 } });
  page.on('console', (message) => {
    if (message.type() === 'error' || message.type() === 'warning') {
      problems.push('console ' + message.type() + ': ' + message.text());
    }
  });
  page.on('pageerror', (error) => problems.push('page error: ' + error.message));
  page.on('request', (request) => {
    if (request.url() !== 'file://' + file) problems.push('request: ' + request.url());
  });
  const started = Date.now();
  await page.goto('file://' + file);
  await page.waitForSelector('body[data-graph="ready"]', { timeout: 120000 });
  return { page, openMs: Date.now() - started };
}

async function checkExample(browser, options, name, expected) {
  const problems = [];
  const file = path.join(options.out, name + '.html');
  const status = writeReport(options.ordwell, path.join(root, 'examples', name), file);
  if (status !== 1) problems.push('ordwell exited with ' + status + ', not 1');
  const { page } = await open(browser, file, problems);

  const counts = await page.evaluate(() => {
    const cy = window.ordwellGraph;
    return {
      modules: cy.nodes('.module').length,
      red: cy.edges('.circle').length,
      cut: cy.edges('.circle.cut').length,
      redColour: cy.edges('.circle').map((edge) => edge.style('line-color')),
      placed: cy.nodes('.module').every((node) => Number.isFinite(node.position('x'))),
    };
  });
  for (const key of ['modules', 'red', 'cut']) {
    if (counts[key] !== expected[key]) {
      problems.push(key + ': expected ' + expected[key] + ', found ' + counts[key]);
    }
  }
  if (!counts.redColour.every((colour) => colour === 'rgb(214,39,40)')) {
    problems.push('cycle ties are not red: ' + counts.redColour.join(', '));
  }
  if (!counts.placed) problems.push('a module has no position');

  // The module-cycle finding shows its circle: members and ties, no more.
  await page.click('.finding[data-lint="module-cycle"] >> text=show in graph');
  const chosen = await page.evaluate(() => {
    const cy = window.ordwellGraph;
    return {
      modules: cy.nodes('.module.chosen').length,
      red: cy.edges('.circle.chosen').length,
      other: cy.edges('.chosen').filter((edge) => !edge.hasClass('circle')).length,
    };
  });
  if (chosen.red !== expected.red || chosen.other !== 0 || chosen.modules < 2) {
    problems.push('the circle shown is wrong: ' + JSON.stringify(chosen));
  }

  // Choosing a module lists its ties both ways.
  const selection = await page.evaluate(() => {
    const cy = window.ordwellGraph;
    const node = cy.nodes('.module.member')[0];
    node.emit('tap');
    return {
      name: document.getElementById('selection-name').textContent,
      hidden: document.getElementById('selection').hidden,
      uses: document.querySelectorAll('#selection-uses button').length,
      usedBy: document.querySelectorAll('#selection-used-by button').length,
      outgoing: node.outgoers('edge').length,
      incoming: node.incomers('edge').length,
    };
  });
  if (selection.hidden || selection.uses !== selection.outgoing ||
      selection.usedBy !== selection.incoming || selection.uses + selection.usedBy === 0) {
    problems.push('the chosen module shows the wrong ties: ' + JSON.stringify(selection));
  }
  await page.click('#selection-close');

  // One lint ticked hides every finding of the others.
  const total = await page.locator('.finding').count();
  if (total !== 6) problems.push('expected a finding of each lint, found ' + total);
  for (const box of await page.locator('#lint-filter input').all()) {
    if ((await box.getAttribute('value')) !== 'field-leak') await box.uncheck();
  }
  const shown = await page.locator('.finding:visible').count();
  const shownLints = await page.locator('.finding:visible').evaluateAll(
    (items) => items.map((item) => item.dataset.lint));
  if (shown !== 1 || shownLints[0] !== 'field-leak') {
    problems.push('filtering by field-leak shows ' + JSON.stringify(shownLints));
  }
  for (const box of await page.locator('#lint-filter input').all()) await box.check();

  // The filter by package keeps only that package's findings.
  const packages = await page.locator('#package-filter option').evaluateAll(
    (list) => list.map((option) => option.value).filter((value) => value !== '*'));
  if (packages.length > 0) {
    await page.selectOption('#package-filter', packages[0]);
    const others = await page.locator('.finding:visible').evaluateAll(
      (items, wanted) => items.filter((item) => item.dataset.package !== wanted).length,
      packages[0]);
    if (others !== 0) problems.push('the package filter shows ' + others + ' other findings');
    await page.selectOption('#package-filter', '*');
  }

  // The packages view, offered from two packages on, draws a node per
  // package; choosing one opens the module view on its modules.
  const offered = await page.isVisible('#view');
  if (offered !== (expected.packages > 1)) problems.push('the packages view offered: ' + offered);
  if (offered) {
    await page.click('#view');
    const view = await page.evaluate(() => ({
      packages: window.ordwellGraph.nodes('.whole-package').length,
      modules: window.ordwellGraph.nodes('.module').length,
      ties: window.ordwellGraph.edges('.between').length,
    }));
    if (view.packages !== expected.packages || view.modules !== 0 || view.ties === 0) {
      problems.push('the packages view is wrong: ' + JSON.stringify(view));
    }
    const back = await page.evaluate(() => {
      const cy = window.ordwellGraph;
      cy.nodes('.whole-package')[0].emit('tap');
      return {
        view: document.body.dataset.view,
        modules: cy.nodes('.module').length,
        chosen: cy.nodes('.module.chosen').length,
      };
    });
    if (back.view !== 'modules' || back.modules !== expected.modules || back.chosen === 0) {
      problems.push('choosing a package shows ' + JSON.stringify(back));
    }
  }

  const picture = path.join(options.out, name + '.png');
  await page.click('#fit');
  await page.waitForTimeout(300);
  await page.screenshot({ path: picture });
  if (options.picture && name === 'shop') fs.copyFileSync(picture, options.picture);
  await page.close();
  return problems;
}

// The allow comments that suppress nothing are listed as the text report
// words them, a name that is markup shown as text.
async function checkUnusedAllows(browser, options) {
  const problems = [];
  const file = path.join(options.out, 'unused-allows.html');
  const status = writeReport(options.ordwell, path.join(__dirname, 'unused-allows'), file);
  if (status !== 0) problems.push('ordwell exited with ' + status + ', not 0');
  const { page } = await open(browser, file, problems);
  const listed = await page.evaluate(() => ({
    hidden: document.getElementById('unused-allows').hidden,
    lines: [...document.querySelectorAll('#unused-allow-list li')].map((li) => li.textContent),
    markup: document.querySelectorAll('#unused-allow-list img').length,
  }));
  const expected = [
    'src/lib.rs:3: allow(field-leak) suppresses nothing',
    'src/lib.rs:3: allow(<img src=x onerror=alert>) suppresses nothing',
  ];
  if (listed.hidden || listed.markup !== 0 ||
      JSON.stringify(listed.lines) !== JSON.stringify(expected)) {
    problems.push('the unused allow comments listed: ' + JSON.stringify(listed));
  }
  await page.screenshot({ path: path.join(options.out, 'unused-allows.png') });
  await page.close();
  return problems;
}

async function measure(browser, options) {
  const file = path.join(options.out, 'measured.html');
  writeReport(options.ordwell, options.measure.workspace, file, options.measure.words);
  const problems = [];
  const { page, openMs } = await open(browser, file, problems);
  const facts = await page.evaluate(() => ({
    modules: window.ordwellGraph.nodes('.module').length,
    ties: window.ordwellGraph.edges().length,
    layoutMs: Number(document.body.dataset.layoutMs),
    buildMs: Number(document.body.dataset.buildMs),
    scriptStartMs: Number(document.body.dataset.scriptStartMs),
    scriptMs: Number(document.body.dataset.scriptMs),
  }));
  await page.screenshot({ path: path.join(options.out, 'measured.png') });
  const bytes = fs.statSync(file).size;
  console.log(`${options.measure.workspace}: ${facts.modules} modules, ${facts.ties} ties, ` +
              `page ${(bytes / 1048576).toFixed(1)} MiB, opened and laid out in ${openMs} ms ` +
              `(script from ${facts.scriptStartMs} ms for ${facts.scriptMs} ms: graph built in ` +
              `${facts.buildMs} ms, laid out in ${facts.layoutMs} ms)`);
  problems.forEach((problem) => console.log('  ' + problem));
  return problems.length === 0;
}

async function main() {
  const options = parseArguments(process.argv.slice(2));
  fs.mkdirSync(options.out, { recursive: true });
  if (!fs.existsSync(chromiumPath)) throw new Error(chromiumPath + ' is missing: apt-get install chromium');
  const browser = await chromium.launch({ executablePath: chromiumPath });
  let failed = 0;
  try {
    if (options.measure) {
      failed = (await measure(browser, options)) ? 0 : 1;
    } else {
      const checks = Object.entries(EXAMPLES).map(([name, expected]) => [
        name,
        () => checkExample(browser, options, name, expected),
      ]);
      checks.push(['unused-allows', () => checkUnusedAllows(browser, options)]);
      for (const [name, check] of checks) {
        const problems = await check();
        console.log((problems.length === 0 ? 'ok   ' : 'FAIL ') + name);
        problems.forEach((problem) => console.log('  ' + problem));
        if (problems.length > 0) failed += 1;
      }
      console.log(`${checks.length - failed} passed, ${failed} failed`);
    }
  } finally {
    await browser.close();
  }
  process.exit(failed === 0 ? 0 : 1);
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
