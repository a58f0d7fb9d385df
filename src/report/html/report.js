// The page's own script: fills the findings list and its filters from the
// report's data, draws the module graph with cytoscape and lays it out with
// fcose. Every text from the data goes in as text (textContent), never as
// markup, since names and notes come from the workspace.
(function () {
  'use strict';

  const begun = performance.now();
  const data = JSON.parse(document.getElementById('ordwell-data').textContent);
  const graph = data.graph;

  function element(tag, className, text) {
    const node = document.createElement(tag);
    if (className) node.className = className;
    if (text !== undefined) node.textContent = text;
    return node;
  }

  document.getElementById('title').textContent = 'ordwell: ' + data.workspace;
  document.getElementById('summary').textContent = data.summary;

  // The lint pages open in a dialog, so the page needs nothing outside it.
  const dialog = document.getElementById('page-dialog');
  function showPage(lint) {
    document.getElementById('page-text').textContent = lint.page;
    dialog.showModal();
  }
  document.getElementById('page-close').addEventListener('click', () => dialog.close());

  // Findings and their filters.
  const lintByName = new Map(data.lints.map((lint) => [lint.name, lint]));
  const findingsList = document.getElementById('findings');
  const items = [];
  data.findings.forEach((finding) => {
    const item = element('li', 'finding');
    item.dataset.lint = finding.lint;
    item.dataset.package = finding.package;
    const title = element('h2');
    title.append(element('span', 'lint', 'error[' + finding.lint + ']'), ': ' + finding.message);
    item.append(title);
    if (finding.file !== null) {
      item.append(element('div', 'location', finding.file + ':' + finding.line));
    }
    if (finding.notes.length > 0) {
      const notes = element('ul');
      finding.notes.forEach((note) => notes.append(element('li', '', note)));
      item.append(notes);
    }
    if (finding.drawing) item.append(element('pre', 'drawing', finding.drawing));
    const actions = element('div', 'actions');
    const lint = lintByName.get(finding.lint);
    const about = element('button', 'link-button', 'about ' + finding.lint);
    about.type = 'button';
    about.addEventListener('click', () => showPage(lint));
    actions.append(about);
    if (lint.url) {
      const link = element('a', '', 'page');
      link.href = lint.url;
      link.rel = 'noreferrer';
      actions.append(link);
    }
    const circle = graph.circles.findIndex((c) => c.key === finding.key);
    if (finding.lint === 'module-cycle' && circle >= 0) {
      const show = element('button', 'link-button', 'show in graph');
      show.type = 'button';
      show.addEventListener('click', () => showCircle(circle));
      actions.append(show);
    }
    item.append(actions);
    findingsList.append(item);
    items.push(item);
  });

  // The allow comments that accept nothing where they stand, worded as the
  // text report words them.
  const unusedList = document.getElementById('unused-allow-list');
  data.unused_allows.forEach((unused) => {
    unusedList.append(element('li', 'unused-allow', unused.file + ':' + unused.line + ': allow(' +
                                                        unused.lint + ') suppresses nothing'));
  });
  document.getElementById('unused-allows').hidden = data.unused_allows.length === 0;

  const lintFilter = document.getElementById('lint-filter');
  const lintBoxes = [];
  data.lints.forEach((lint) => {
    const count = data.findings.filter((f) => f.lint === lint.name).length;
    const label = element('label');
    label.title = lint.meaning;
    const box = element('input');
    box.type = 'checkbox';
    box.checked = true;
    box.value = lint.name;
    box.addEventListener('change', applyFilters);
    label.append(box, ' ' + lint.name + ' (' + count + ')');
    lintFilter.append(label);
    lintBoxes.push(box);
  });
  const packageFilter = document.getElementById('package-filter');
  [...new Set(data.findings.map((f) => f.package))].sort().forEach((name) => {
    const option = element('option', '', name === '' ? '(outside every package)' : name);
    option.value = name;
    packageFilter.append(option);
  });
  packageFilter.addEventListener('change', applyFilters);

  function applyFilters() {
    const lints = new Set(lintBoxes.filter((box) => box.checked).map((box) => box.value));
    const wanted = packageFilter.value;
    let shown = 0;
    items.forEach((item) => {
      const visible =
        lints.has(item.dataset.lint) && (wanted === '*' || item.dataset.package === wanted);
      item.hidden = !visible;
      if (visible) shown += 1;
    });
    document.getElementById('shown-count').textContent =
      shown + ' of ' + items.length + ' findings shown';
  }
  applyFilters();

  // The module graph.
  function shortName(module) {
    if (module.package === null) return module.name;
    const prefix = graph.packages[module.package];
    const rest = module.name.slice(prefix.length);
    if (module.name.startsWith(prefix) && rest !== '') {
      const separator = rest.match(/^(::|\/|\.)/);
      if (separator) return rest.slice(separator[0].length);
    }
    return module.name;
  }

  // Package boxes cost the graph library much of its time: past a thousand
  // modules they are left out, and a chosen module names its package.
  const large = graph.ties.length > 2000 || graph.modules.length > 1000;
  const boxes = graph.modules.length <= 1000;
  const elements = [];
  if (boxes) {
    graph.packages.forEach((name, p) => {
      elements.push({ group: 'nodes', data: { id: 'p' + p, label: name }, classes: 'package' });
    });
  }
  graph.modules.forEach((module, m) => {
    const label = boxes ? shortName(module) : module.name;
    const classes = ['module'];
    if (module.circle !== null) classes.push('member');
    if (!module.focus) classes.push('context');
    const node = { id: 'm' + m, label: label, width: 12 + 6.5 * label.length, index: m };
    if (boxes && module.package !== null) node.parent = 'p' + module.package;
    elements.push({ group: 'nodes', data: node, classes: classes.join(' ') });
  });
  graph.ties.forEach((tie, t) => {
    const [user, used, count, circle, cut] = tie;
    const classes = [];
    if (circle !== null) classes.push('circle');
    if (cut) classes.push('cut');
    elements.push({
      group: 'edges',
      data: { id: 't' + t, source: 'm' + user, target: 'm' + used, items: count },
      classes: classes.join(' '),
    });
  });

  const building = performance.now();
  const red = getComputedStyle(document.documentElement).getPropertyValue('--red').trim();
  const cy = cytoscape({
    container: document.getElementById('graph'),
    elements: elements,
    minZoom: 0.02,
    maxZoom: 4,
    boxSelectionEnabled: false,
    // A big graph pans and zooms on a texture of itself.
    textureOnViewport: large,
    hideEdgesOnViewport: large,
    style: [
      {
        selector: 'node.module',
        style: {
          shape: 'round-rectangle',
          width: 'data(width)',
          height: 22,
          'background-color': '#e8eef7',
          'border-width': 1,
          'border-color': '#4a6fa5',
          label: 'data(label)',
          'font-size': 11,
          'text-valign': 'center',
          'text-halign': 'center',
          'min-zoomed-font-size': 6,
        },
      },
      {
        selector: 'node.package',
        style: {
          shape: 'round-rectangle',
          'background-color': '#f6f8fa',
          'border-width': 1,
          'border-color': '#afb8c1',
          label: 'data(label)',
          'font-size': 13,
          'font-weight': 'bold',
          'text-valign': 'top',
          'text-halign': 'center',
          padding: 12,
        },
      },
      { selector: 'node.member', style: { 'border-color': red, 'border-width': 2, color: red } },
      { selector: 'node.context', style: { 'border-style': 'dashed', opacity: 0.7 } },
      {
        selector: 'edge',
        style: {
          width: 1,
          'line-color': '#8c959f',
          'target-arrow-color': '#8c959f',
          // Haystack lines draw fastest, with the arrow at their middle.
          'target-arrow-shape': large ? 'none' : 'triangle',
          'mid-target-arrow-shape': large ? 'triangle' : 'none',
          'mid-target-arrow-color': '#8c959f',
          'arrow-scale': 0.8,
          'curve-style': large ? 'haystack' : 'bezier',
          // Thousands of edge labels slow the first drawing down; a large
          // graph shows the counts in the chosen module's lists.
          label: large ? '' : 'data(items)',
          'font-size': 9,
          'min-zoomed-font-size': 8,
          'text-background-color': '#ffffff',
          'text-background-opacity': 0.8,
        },
      },
      {
        selector: 'edge.circle',
        style: {
          width: 2,
          'line-color': red,
          'target-arrow-color': red,
          'mid-target-arrow-color': red,
          color: red,
          'z-index': 10,
        },
      },
      { selector: 'edge.cut', style: { 'line-style': 'dashed' } },
      {
        selector: 'node.whole-package',
        style: {
          shape: 'round-rectangle',
          width: 'data(width)',
          height: 26,
          'background-color': '#f6f8fa',
          'border-width': 1,
          'border-color': '#57606a',
          label: 'data(label)',
          'font-size': 13,
          'font-weight': 'bold',
          'text-valign': 'center',
          'text-halign': 'center',
        },
      },
      { selector: 'edge.between', style: { label: 'data(items)', 'curve-style': 'bezier' } },
      { selector: '.faded', style: { opacity: 0.1 } },
      { selector: 'node.module.chosen', style: { 'border-width': 3, 'background-color': '#fff8c5' } },
      { selector: 'edge.chosen', style: { width: 2.5, 'z-index': 20 } },
    ],
    layout: { name: 'preset' },
  });
  window.ordwellGraph = cy;
  document.body.dataset.buildMs = String(Math.round(performance.now() - building));

  // A small fixed-seed generator (mulberry32) that stands in for
  // Math.random while fcose runs.
  function seeded(seed) {
    return function () {
      seed = (seed + 0x6d2b79f5) | 0;
      let t = Math.imul(seed ^ (seed >>> 15), 1 | seed);
      t = (t + Math.imul(t ^ (t >>> 7), 61 | t)) ^ t;
      return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
    };
  }
  const status = document.getElementById('graph-status');
  const circleSelect = document.getElementById('circle-select');
  const refine = document.getElementById('refine');

  // fcose places nodes from random samples; a fixed seed gives the same
  // picture each time the page opens. A large graph is first placed by the
  // spectral step alone, which is quick; the full layout, seconds longer,
  // runs when asked.
  function layOut(quality, randomize) {
    const started = performance.now();
    const random = Math.random;
    Math.random = seeded(42);
    try {
      cy.layout({
        name: 'fcose',
        quality: quality,
        randomize: randomize,
        animate: false,
        fit: true,
        padding: 20,
        nodeDimensionsIncludeLabels: false,
        packComponents: true,
        nodeRepulsion: 6500,
        idealEdgeLength: 70,
        nestingFactor: 0.2,
        numIter: 2500,
      }).run();
    } finally {
      Math.random = random;
    }
    return Math.round(performance.now() - started);
  }

  function showStatus(laidOut, quality) {
    status.textContent =
      graph.modules.length + ' modules, ' + graph.ties.length + ' ties, ' +
      graph.circles.length + (graph.circles.length === 1 ? ' module cycle' : ' module cycles') +
      '; ' + (quality === 'draft' ? 'quick layout' : 'laid out') + ' in ' + laidOut + ' ms';
  }

  const firstQuality = large ? 'draft' : 'default';
  const laidOut = layOut(firstQuality, true);
  showStatus(laidOut, firstQuality);
  document.body.dataset.layoutMs = String(laidOut);
  // When the script began, since the page started loading, and how long
  // the whole of it took: the browser test reports both.
  document.body.dataset.scriptStartMs = String(Math.round(begun));
  document.body.dataset.scriptMs = String(Math.round(performance.now() - begun));
  document.body.dataset.view = 'modules';
  document.body.dataset.graph = 'ready';
  refine.hidden = !large;
  refine.addEventListener('click', () => {
    refine.disabled = true;
    status.textContent = 'laying out…';
    // Let the status show before the layout holds the page.
    setTimeout(() => {
      showStatus(layOut('default', false), 'default');
      refine.hidden = true;
    }, 30);
  });

  document.getElementById('fit').addEventListener('click', () => {
    clearChoice();
    // A zoom still under way, or about to start on the next frame, would
    // end away from the whole graph.
    cy.stop(true, true);
    cy.fit(undefined, 20);
    requestAnimationFrame(() => {
      cy.stop(true, true);
      cy.fit(undefined, 20);
    });
  });

  // Choosing a module shows what it uses and what uses it; choosing a
  // circle shows its members and the ties that hold it, its cut dashed.
  function clearChoice() {
    cy.elements().removeClass('faded chosen');
    document.getElementById('selection').hidden = true;
    circleSelect.value = '';
  }

  function focusOn(collection) {
    cy.elements().addClass('faded');
    collection.removeClass('faded').addClass('chosen');
    cy.nodes('.package').removeClass('faded');
    cy.stop(true, false);
    cy.animate({ fit: { eles: collection, padding: 40 } }, { duration: 250 });
  }

  function tieList(list, edges, end) {
    list.replaceChildren();
    edges.sort((a, b) => a[end]().data('label').localeCompare(b[end]().data('label')));
    edges.forEach((edge) => {
      const other = edge[end]();
      const module = graph.modules[other.data('index')];
      const entry = element('li');
      const button = element('button', 'link-button', module.name);
      button.type = 'button';
      button.addEventListener('click', () => chooseModule(other));
      entry.append(button, ' by ' + edge.data('items') + (edge.data('items') === 1 ? ' item' : ' items'));
      if (edge.hasClass('circle')) {
        entry.append(element('span', 'in-circle', edge.hasClass('cut') ? ' (cycle, cut)' : ' (cycle)'));
      }
      list.append(entry);
    });
    if (edges.length === 0) list.append(element('li', '', 'nothing'));
  }

  function chooseModule(node) {
    const module = graph.modules[node.data('index')];
    const outgoing = node.outgoers('edge').toArray();
    const incoming = node.incomers('edge').toArray();
    focusOn(node.closedNeighborhood());
    document.getElementById('selection-name').textContent = module.name;
    document.getElementById('selection-package').textContent =
      module.package === null ? 'outside every package' : 'package ' + graph.packages[module.package];
    tieList(document.getElementById('selection-uses'), outgoing, 'target');
    tieList(document.getElementById('selection-used-by'), incoming, 'source');
    document.getElementById('selection').hidden = false;
  }

  function showCircle(index) {
    if (moduleView !== null) showModules();
    clearChoice();
    const circle = graph.circles[index];
    let chosen = cy.collection();
    circle.members.forEach((m) => { chosen = chosen.union(cy.getElementById('m' + m)); });
    chosen = chosen.union(cy.edges('.circle').filter((edge) => {
      const tie = graph.ties[Number(edge.id().slice(1))];
      return tie[3] === index;
    }));
    chosen = chosen.union(chosen.connectedNodes());
    focusOn(chosen);
    circleSelect.value = String(index);
  }

  // The packages view: a node per package and an edge per pair of packages
  // whose modules are tied, labelled with the number of those ties. The
  // module view is kept aside meanwhile, with its positions.
  let moduleView = null;
  const viewButton = document.getElementById('view');
  viewButton.hidden = graph.packages.length < 2;

  function packageElements() {
    const elements = [];
    graph.packages.forEach((name, p) => {
      elements.push({
        group: 'nodes',
        data: { id: 'q' + p, label: name, width: 16 + 7.5 * name.length, index: p },
        classes: 'whole-package',
      });
    });
    const pairs = new Map();
    graph.ties.forEach(([user, used]) => {
      const from = graph.modules[user].package;
      const to = graph.modules[used].package;
      if (from === null || to === null || from === to) return;
      const key = from + ' ' + to;
      if (!pairs.has(key)) pairs.set(key, { from: from, to: to, ties: 0 });
      pairs.get(key).ties += 1;
    });
    [...pairs.values()].forEach((pair, i) => {
      elements.push({
        group: 'edges',
        data: { id: 'r' + i, source: 'q' + pair.from, target: 'q' + pair.to, items: pair.ties },
        classes: 'between',
      });
    });
    return elements;
  }

  function showPackages() {
    clearChoice();
    cy.stop(true, true);
    moduleView = { elements: cy.elements().remove(), refine: refine.hidden };
    cy.add(packageElements());
    refine.hidden = true;
    const laidOut = layOut('default', true);
    const between = cy.edges().length;
    status.textContent = graph.packages.length + ' packages, ' + between +
      (between === 1 ? ' pair' : ' pairs') + ' of them tied; laid out in ' + laidOut + ' ms';
    viewButton.textContent = 'Modules';
    document.body.dataset.view = 'packages';
  }

  function showModules() {
    cy.stop(true, true);
    cy.elements().remove();
    moduleView.elements.restore();
    refine.hidden = moduleView.refine;
    moduleView = null;
    cy.fit(undefined, 20);
    status.textContent = graph.modules.length + ' modules, ' + graph.ties.length + ' ties';
    viewButton.textContent = 'Packages';
    document.body.dataset.view = 'modules';
  }

  viewButton.addEventListener('click', () => {
    if (moduleView === null) showPackages();
    else showModules();
  });
  // A package chosen opens the module view on its modules.
  cy.on('tap', 'node.whole-package', (event) => {
    const chosen = event.target.data('index');
    showModules();
    focusOn(cy.nodes('.module').filter((node) => graph.modules[node.data('index')].package === chosen));
  });

  cy.on('tap', 'node.module', (event) => chooseModule(event.target));
  cy.on('tap', (event) => {
    if (event.target === cy) clearChoice();
  });
  document.getElementById('selection-close').addEventListener('click', clearChoice);

  graph.circles.forEach((circle, c) => {
    const option = element('option', '', circle.members.length + ' modules: ' + circle.key);
    option.value = String(c);
    circleSelect.append(option);
  });
  circleSelect.disabled = graph.circles.length === 0;
  circleSelect.addEventListener('change', () => {
    if (circleSelect.value === '') clearChoice();
    else showCircle(Number(circleSelect.value));
  });
})();
