// The web page in a real browser (Debian's Chromium, headless, driven by
// playwright-core) against the native programs built beside it: the report
// of a table of orbits over every planet and every outcome is typed into
// the page and compared, byte for byte, with what the calculator prints for
// the same answers; a shared address opens its orbit; the back button
// returns to the orbit before; a catalog given as a file, as gzip and as
// pasted text is downloaded as exactly the bytes zelk-table writes for it,
// with its row errors listed as zelk-table words them; the (a, e) and
// b-plane maps drawn in the page have zelk-map's cells (its --data file),
// a cell under the pointer shows its values and has its colour on the
// screen, and the Valsecchi circles lie where zelk-map's cells pass through
// their periods.
//
// Usage: node browser_test.mjs --site DIR --zelk PROGRAM --zelk-table PROGRAM --zelk-map PROGRAM [--screenshot PNG]
// With --screenshot, the page showing Apophis (the README's picture) is
// saved to PNG as well.
// Exit status 0 when every check passes; each failure is printed.
import {spawnSync} from "node:child_process";
import {createReadStream, existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync} from "node:fs";
import {createServer} from "node:http";
import {createRequire} from "node:module";
import os from "node:os";
import path from "node:path";
import {gzipSync, inflateSync} from "node:zlib";

const require = createRequire(import.meta.url);
const CHROMIUM = "/usr/bin/chromium";

function options() {
  const args = process.argv.slice(2);
  const wanted = {"--site": "site", "--zelk": "zelk", "--zelk-table": "zelkTable", "--zelk-map": "zelkMap"};
  const found = {};
  for (let k = 0; k < args.length; k += 2) {
    if (args[k] === "--screenshot" && k + 1 < args.length) {
      found.screenshot = path.resolve(args[k + 1]);
      continue;
    }
    if (!(args[k] in wanted) || k + 1 >= args.length) {
      fail_usage(`unknown or incomplete option "${args[k]}"`);
    }
    found[wanted[args[k]]] = path.resolve(args[k + 1]);
  }
  for (const [option, key] of Object.entries(wanted)) {
    if (!found[key]) fail_usage(`${option} is missing`);
    if (!existsSync(found[key])) fail_usage(`${option} ${found[key]}: no such file or directory`);
  }
  return found;
}

function fail_usage(text) {
  console.error(`browser_test: ${text}; usage: node browser_test.mjs --site DIR --zelk PROGRAM --zelk-table PROGRAM --zelk-map PROGRAM [--screenshot PNG]`);
  process.exit(2);
}

// Orbits typed as a, e, i: on each planet at least one of each outcome the
// planet has (a full report, the Ux warning, "cannot eject", ejection with
// an unbound "INFINITE" maximum a, "CLOSE ENCOUNTERS IMPOSSIBLE", "THE
// METHOD FAILS"), the calculator's refusals, and number forms it reads.
const ORBITS = [
  [1, ["0.1162", "0.913", "52.27"], ["0.3605", "0.727", "95.86"], ["0.3616", "0.0848", "114.2"], ["0.3666", "0.0579", "80.3"]],
  [2, ["1.425", "0.164", "9.12"], ["1.075", "0.718", "127.3"], ["1.593", "0.549", "165"], ["1.178", "0.386", "27.93"]],
  [3, ["1.33", "0.26", "1.09"], ["1.771", "0.814", "58.62"], ["2.055", "0.0656", "159.2"], ["1.523", "0.349", "122.5"],
      ["2.751", "0.642", "27.37"], ["1.269", "0.213", "63.67"], ["0.9224", "0.1912", "3.339"],
      ["-1", "0.5", "10"], ["1", "0", "10"], ["1", "1", "10"], ["1", "0.5", "0"], ["1", "0.5", "180"],
      ["1.33D0", ".26", "1.09E0"], ["1e3", "0.9995", "179.99"]],
  [4, ["1.14", "0.127", "148.1"], ["1.911", "0.84", "138"], ["1.386", "0.123", "21.04"], ["1.537", "0.0252", "133.8"]],
  [5, ["2.304", "0.828", "68.4"], ["6.542", "0.949", "158.9"], ["5.299", "0.0735", "24.58"], ["3.477", "0.549", "3.033"],
      ["5.145", "0.0204", "123.4"]],
  [6, ["23.89", "0.613", "122.7"], ["31.29", "0.595", "46.36"], ["9.848", "0.285", "4.485"], ["9.437", "0.0709", "44.36"],
      ["10.07", "0.0581", "145.5"]],
  [7, ["29.09", "0.369", "31.53"], ["25.12", "0.125", "79.78"], ["46.12", "0.585", "68.73"], ["25.13", "0.323", "2.05"],
      ["54.91", "0.65", "66.23"]],
  [8, ["53.77", "0.934", "64.84"], ["85.19", "0.362", "16.82"], ["25.87", "0.192", "124.2"], ["65.89", "0.564", "9.283"],
      ["28.95", "0.0485", "35.79"]],
];

// The outcomes the table must reach, each on some planet: a check that the
// table still covers what it claims.
const OUTCOMES = [/CLOSE ENCOUNTERS IMPOSSIBLE/, /THE METHOD FAILS/, /cannot eject/, /INFINITE/, /EJECTION MEAN TIME/,
                  /not very precise/, /a must be/, /e must be/, /i must be/];

// The catalog: orbits to each planet's plane over every planet, a quoted
// name, a row that cannot be read and one the calculator refuses. The
// page's math library (emscripten's musl) and the native one (glibc) differ
// in the last bit on a few per cent of results, which the shortest form of
// a double shows (bench/web-digits counts them); these orbits are ones whose
// every value agrees, so that the comparison is of bytes.
const CATALOG = path.join(path.dirname(new URL(import.meta.url).pathname), "catalog.csv");

// zelk-table's output and messages for a catalog file.
function nativeTable(zelkTable, file, cwd) {
  const run = spawnSync(zelkTable, ["--no-progress", "-o", "out.csv", path.basename(file)], {cwd, encoding: "utf8"});
  return {status: run.status, csv: readFileSync(path.join(cwd, "out.csv")), diagnostics: run.stderr};
}

async function runCatalog(page, file) {
  await page.setInputFiles("#catalog-file", file);
  await page.waitForSelector("body[data-catalog-status]");
  const download = page.waitForEvent("download");
  await page.click("#catalog-download");
  const downloaded = await (await download).path();
  return {status: Number(await page.getAttribute("body", "data-catalog-status")), csv: readFileSync(downloaded),
          diagnostics: (await page.$$eval("#catalog-errors p", ps => ps.map(p => p.textContent + "\n"))).join("")};
}

// The calculator's answers to one planet's orbits: its output cut at the
// prompt that follows each answer.
const PROMPT = "  \n a(au), e, mutual inc(degrees)\n example: 1.33,0.26,1.09\n";
function nativeAnswers(zelk, planet, orbits) {
  const input = `${planet}\n` + orbits.map(o => o.join(",") + "\n").join("");
  const run = spawnSync(zelk, [], {input, encoding: "latin1"});
  const pieces = run.stdout.split(PROMPT);
  if (pieces.length !== orbits.length + 2) {
    throw new Error(`zelk: ${pieces.length - 2} answers to ${orbits.length} orbits of planet ${planet}; stderr: ${run.stderr}`);
  }
  return pieces.slice(1, -1);
}

// The site over http on a free port of this machine.
function serve(site) {
  const types = {".html": "text/html; charset=utf-8", ".js": "text/javascript", ".css": "text/css",
                 ".wasm": "application/wasm", ".svg": "image/svg+xml", ".png": "image/png"};
  const server = createServer((request, response) => {
    const url = new URL(request.url, "http://localhost");
    const name = url.pathname === "/" ? "index.html" : url.pathname.slice(1);
    const file = path.join(site, path.normalize(name));
    if (!file.startsWith(path.resolve(site)) || !existsSync(file)) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, {"Content-Type": types[path.extname(file)] ?? "application/octet-stream"});
    createReadStream(file).pipe(response);
  });
  return new Promise(resolve => server.listen(0, "127.0.0.1", () => resolve(server)));
}

const failures = [];
function check(condition, text) {
  if (!condition) failures.push(text);
}
function same(got, expected, what) {
  check(got === expected, `${what}:\n--- page\n${got}\n--- native\n${expected}`);
}

async function typeOrbit(page, planet, [a, e, i], node = "", peri = "") {
  await page.selectOption("#planet", String(planet));
  await page.fill("#a", a);
  await page.fill("#e", e);
  await page.fill("#i", i);
  await page.fill("#node", node);
  await page.fill("#peri", peri);
  await page.press("#i", "Enter");  // the keyboard submits the form
}

async function reportText(page) {
  await page.waitForSelector("#orbit-result:not([hidden])");
  return page.textContent("#report");
}

// The maps. zelk-map's --data file of the same map: its cells in the order
// the page keeps them (row by row from the lowest y, each from the lowest
// x), with the value and the outcome.
function nativeMap(zelkMap, args, work) {
  const run = spawnSync(zelkMap, [...args, "--data", "map.csv", "-o", "map.png"], {cwd: work, encoding: "utf8"});
  if (run.status !== 0) throw new Error(`zelk-map ${args.join(" ")}: exit ${run.status}: ${run.stderr}`);
  const [header, ...lines] = readFileSync(path.join(work, "map.csv"), "utf8").trimEnd().split("\n");
  const columns = header.split(",");
  const at = name => columns.indexOf(name);
  return {columns, cells: lines.map(line => {
    const fields = line.split(",");
    return {x: Number(fields[0]), y: Number(fields[1]), value: fields[2] === "" ? null : Number(fields[2]),
            outcome: fields[at("outcome")]};
  })};
}

// Viridis' stops (matplotlib's), linear between them: the colour a value
// at `fraction` of the colour bar has on the screen.
const VIRIDIS = [[0x44, 0x01, 0x54], [0x48, 0x25, 0x76], [0x41, 0x44, 0x87], [0x35, 0x60, 0x8d], [0x2a, 0x78, 0x8e],
                 [0x21, 0x90, 0x8c], [0x22, 0xa8, 0x84], [0x43, 0xbf, 0x71], [0x7a, 0xd1, 0x51], [0xbb, 0xdf, 0x27],
                 [0xfd, 0xe7, 0x25]];
function viridisAt(fraction) {
  const place = Math.min(Math.max(fraction, 0), 1) * (VIRIDIS.length - 1);
  const k = Math.min(Math.floor(place), VIRIDIS.length - 2);
  return VIRIDIS[k].map((c, n) => c + (VIRIDIS[k + 1][n] - c) * (place - k));
}
// The outcomes without a value, in zelk-map's colours.
const OUTCOME_COLOURS = {impossible: [208, 208, 208], collision: [110, 110, 110], unbound: [208, 208, 208]};
// How far a colour on the screen may stray: a value between the stops is
// rounded, and a pixel may take a little of its neighbour cell's colour.
const COLOUR_TOLERANCE = 8;

// One pixel of a PNG screenshot (8 bits, RGB or RGBA, not interlaced).
function pngPixel(png, x, y) {
  const width = png.readUInt32BE(16);
  const channels = {2: 3, 6: 4}[png[25]];
  const chunks = [];
  for (let at = 8; at < png.length;) {
    const length = png.readUInt32BE(at);
    if (png.toString("latin1", at + 4, at + 8) === "IDAT") chunks.push(png.subarray(at + 8, at + 8 + length));
    at += 12 + length;
  }
  const data = inflateSync(Buffer.concat(chunks));
  const stride = width * channels;
  let previous = Buffer.alloc(stride);
  let row;
  for (let r = 0; r <= y; ++r) {
    const filter = data[r * (stride + 1)];
    const line = data.subarray(r * (stride + 1) + 1, (r + 1) * (stride + 1));
    row = Buffer.alloc(stride);
    for (let k = 0; k < stride; ++k) {
      const a = k >= channels ? row[k - channels] : 0, b = previous[k], c = k >= channels ? previous[k - channels] : 0;
      const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
      const predicted = [0, a, b, (a + b) >> 1, pa <= pb && pa <= pc ? a : pb <= pc ? b : c][filter];
      row[k] = (line[k] + predicted) & 255;
    }
    previous = row;
  }
  return [...row.subarray(x * channels, x * channels + 3)];
}

function near(got, expected, tolerance) {
  return got.every((c, n) => Math.abs(c - expected[n]) <= tolerance);
}

// The page's cells against zelk-map's: every outcome the same, every value
// within the last bits the two math libraries may differ in.
async function sameCells(page, kind, native) {
  // The page's cells as their bytes: one an outcome, eight a value.
  const page_cells = await page.evaluate(k => {
    const map = window.zelkMaps[k].map;
    const base64 = bytes => {
      let text = "";
      for (let at = 0; at < bytes.length; at += 0x8000) text += String.fromCharCode(...bytes.subarray(at, at + 0x8000));
      return btoa(text);
    };
    return {keys: map.outcomes.map(o => o.key), outcomes: base64(map.cellOutcomes),
            values: base64(new Uint8Array(map.cellValues.buffer))};
  }, kind);
  const valueBytes = Uint8Array.from(Buffer.from(page_cells.values, "base64"));
  const cells = {outcomes: Array.from(Buffer.from(page_cells.outcomes, "base64"), o => page_cells.keys[o]),
                 values: new Float64Array(valueBytes.buffer)};
  same(cells.outcomes.length, native.cells.length, `${kind} map: cells`);
  let differ = 0;
  native.cells.forEach((cell, k) => {
    const value = cell.value;
    if (cells.outcomes[k] !== cell.outcome ||
        (value !== null && !(Math.abs(cells.values[k] - value) <= 1e-12 * Math.abs(value)))) {
      if (++differ <= 3) failures.push(`${kind} map, cell ${k}: page ${cells.outcomes[k]} ${cells.values[k]}, zelk-map ${cell.outcome} ${value}`);
    }
  });
  check(differ === 0, `${kind} map: ${differ} cells differ from zelk-map's`);
}

// Points at cell (i, j) of a map: the readout names the cell and its value
// as zelk-map's data file gives it, and the screen shows the cell's colour.
async function pointAtCell(page, kind, i, j, nativeCell) {
  await page.locator(`#${kind}-figure`).scrollIntoViewIfNeeded();
  const box = await page.locator(`#${kind}-map svg image.cells`).boundingBox();
  const {columns, rows, lo, hi} = await page.evaluate(k => {
    const map = window.zelkMaps[k].map;
    return {columns: map.x.cells, rows: map.y.cells, lo: map.scale.lo, hi: map.scale.hi};
  }, kind);
  const x = box.x + (i + 0.5) / columns * box.width, y = box.y + box.height - (j + 0.5) / rows * box.height;
  await page.mouse.move(x, y);
  const readout = await page.evaluate(k => ({...document.getElementById(`${k}-readout`).dataset}), kind);
  const what = `${kind} map, cell (${i}, ${j})`;
  same(`${readout.i},${readout.j},${readout.outcome}`, `${i},${j},${nativeCell.outcome}`, `${what}: the readout's cell`);
  if (nativeCell.value !== null) {
    check(Math.abs(Number(readout.value) - nativeCell.value) <= 1e-12 * Math.abs(nativeCell.value),
          `${what}: the readout's value ${readout.value}, zelk-map's ${nativeCell.value}`);
  }
  const scale = await page.evaluate(() => window.devicePixelRatio);
  // A few points about the cell's centre; its pixel in the middle.
  const shot = await page.screenshot({clip: {x: x - 2, y: y - 2, width: 4, height: 4}});
  const pixel = pngPixel(shot, 2 * scale, 2 * scale);
  const expected = nativeCell.value === null ? OUTCOME_COLOURS[nativeCell.outcome]
                                             : viridisAt((nativeCell.value - lo) / (hi - lo));
  check(near(pixel, expected, COLOUR_TOLERANCE),
        `${what}: the screen shows (${pixel}), zelk-map's ${nativeCell.outcome} ${nativeCell.value} has (${expected.map(Math.round)})`);
}

async function checkMaps(page, opts, origin, work) {
  await page.goto(origin + "/?planet=3&a=1.33&e=0.26&i=1.09");
  await page.waitForSelector("body[data-ready=true]");
  await page.click("#maps-draw");
  await page.waitForSelector("body[data-maps-drawn]");
  same(await page.textContent("#maps-errors"), "", "the maps' errors");

  // The (a, e) map of the Earth at i = 1.09: a cell with a value, one where
  // encounters are impossible.
  const ae = nativeMap(opts.zelkMap, ["--planet", "3", "--inc", "1.09"], work);
  await sameCells(page, "ae", ae);
  for (const [i, j] of [[400, 350], [580, 20]]) await pointAtCell(page, "ae", i, j, ae.cells[j * 600 + i]);
  check(ae.cells[350 * 600 + 400].outcome === "ok" && ae.cells[20 * 600 + 580].outcome === "impossible",
        "the (a, e) map's cells checked are no longer one with a value and one impossible");
  // The orbit's mark at its a (logarithmic axis) and e.
  const mark = await page.locator("#ae-map circle.orbit").boundingBox();
  const cells = await page.locator("#ae-map image.cells").boundingBox();
  const {x: aAxis} = await page.evaluate(() => window.zelkMaps.ae.map);
  const markA = 10 ** (Math.log10(aAxis.lo) + (mark.x + mark.width / 2 - cells.x) / cells.width * Math.log10(aAxis.hi / aAxis.lo));
  const markE = (cells.y + cells.height - (mark.y + mark.height / 2)) / cells.height;
  check(Math.abs(markA / 1.33 - 1) < 0.01 && Math.abs(markE - 0.26) < 0.005, `the orbit's mark at a = ${markA}, e = ${markE}`);

  // The b-plane of the same orbit: a cell by the collision disc, one far from it.
  const bplane = nativeMap(opts.zelkMap, ["--planet", "3", "--bplane", "1.33,0.26,1.09", "--case", "asc-post"], work);
  await sameCells(page, "bplane", bplane);
  for (const [i, j] of [[100, 380], [225, 226]]) await pointAtCell(page, "bplane", i, j, bplane.cells[j * 450 + i]);
  // Each circle k:h crosses the column of cells next to xi = 0 where
  // zelk-map's cells pass through the period ratio k/h, top and bottom; and
  // the page draws it there.
  const {map, circles} = await page.evaluate(() => {
    const {map} = window.zelkMaps.bplane;
    return {map: {x: map.x, y: map.y}, circles: map.circles};
  });
  const drawnCircles = await page.$$eval("#bplane-map circle.resonance", list => list.map(c => ({
    label: c.dataset.resonance, cy: Number(c.getAttribute("cy")), r: Number(c.getAttribute("r"))})));
  const frame = await page.evaluate(() => window.zelkMaps.bplane.frame);
  const column = map.x.cells / 2;
  const xi = map.x.centres[column];
  let crossings = 0;
  for (const circle of circles.filter(c => !c.line)) {
    const label = `${circle.k}:${circle.h}`;
    const drawnCircle = drawnCircles.find(c => c.label === label);
    const unit = (frame.bottom - frame.top) / (map.y.hi - map.y.lo);
    check(drawnCircle && Math.abs(drawnCircle.r / unit - circle.radius_rp) < 0.01 &&
          Math.abs((frame.bottom - drawnCircle.cy) / unit + map.y.lo - circle.centre_zeta_rp) < 0.01,
          `circle ${label}: drawn at ${JSON.stringify(drawnCircle)}, not centre ${circle.centre_zeta_rp} radius ${circle.radius_rp}`);
    if (circle.radius_rp <= Math.abs(xi)) continue;
    const half = Math.sqrt(circle.radius_rp ** 2 - xi ** 2);
    for (const zeta of [circle.centre_zeta_rp + half, circle.centre_zeta_rp - half]) {
      const j = map.y.centres.findIndex((centre, n) => centre <= zeta && zeta < map.y.centres[n + 1]);
      if (j < 0) continue;
      const below = bplane.cells[j * map.x.cells + column], above = bplane.cells[(j + 1) * map.x.cells + column];
      if (below.value === null || above.value === null) continue;
      const ratio = circle.k / circle.h;
      check((below.value - ratio) * (above.value - ratio) <= 0,
            `circle ${label} at zeta = ${zeta}: zelk-map's period ratios ${below.value} and ${above.value} either side do not pass ${ratio}`);
      ++crossings;
    }
  }
  check(crossings >= 10, `only ${crossings} crossings of circles checked`);
  // The collision disc at the origin, at least its radius.
  const disc = await page.$eval("#bplane-map circle.collision-disc", c => ({cx: Number(c.getAttribute("cx")), r: Number(c.getAttribute("r"))}));
  check(Math.abs(disc.cx - (frame.left + frame.right) / 2) < 1e-6, `the collision disc drawn at x = ${disc.cx}`);

  // From the keyboard: the arrow keys step from cell to cell.
  await page.focus("#bplane-map svg");
  await page.keyboard.press("ArrowRight");
  await page.keyboard.press("Shift+ArrowUp");
  const stepped = await page.evaluate(() => ({...document.getElementById("bplane-readout").dataset}));
  same(`${stepped.i},${stepped.j}`, "226,236", "the b-plane's cell two keys (right, ten up) from the one pointed at last, (225, 226)");

  // The downloads: an SVG with the cells and a PNG of twice its size.
  const svg = page.waitForEvent("download");
  await page.click("#bplane-svg");
  const svgText = readFileSync(await (await svg).path(), "utf8");
  check(svgText.startsWith("<svg") && svgText.includes("<image") && svgText.includes('data-resonance="1:1"'),
        `the SVG download: ${svgText.slice(0, 200)}`);
  const png = page.waitForEvent("download");
  await page.click("#ae-png");
  const pngBytes = readFileSync(await (await png).path());
  same(`${pngBytes.readUInt32BE(16)}x${pngBytes.readUInt32BE(20)}`, "1280x1040", "the PNG download's size");

  // An orbit the b-plane map cannot be drawn for, worded as zelk-map words it;
  // the (a, e) map is drawn still.
  await page.goto(origin + "/?planet=3&a=1.33&e=0.26&i=0");
  await page.waitForSelector("body[data-ready=true]");
  await page.click("#maps-draw");
  await page.waitForSelector("body[data-maps-drawn]");
  same(await page.textContent("#maps-errors"),
       "b-plane map: a, e, i: expected a in au above 0, 0 < e < 1 and 0 < i < 180 degrees (to the planet's plane)",
       "the maps' errors for an orbit in the planet's plane");
  check(await page.isHidden("#bplane-figure") && await page.isVisible("#ae-figure"),
        "for an orbit in the planet's plane, the b-plane map is hidden and the (a, e) map shown");
}

async function main() {
  const opts = options();
  const {chromium} = require(path.join(path.dirname(new URL(import.meta.url).pathname), "..", "node_modules", "playwright-core"));
  const server = await serve(path.resolve(opts.site));
  const origin = `http://127.0.0.1:${server.address().port}`;
  const browser = await chromium.launch({executablePath: CHROMIUM, headless: true, args: ["--no-sandbox"]});
  try {
    const page = await browser.newPage({viewport: {width: 390, height: 844}});  // a phone's width
    page.on("pageerror", error => failures.push(`page error: ${error.message}`));
    await page.goto(origin + "/");
    await page.waitForSelector("body[data-ready=true]");

    // The table of orbits, typed; every answer the calculator's.
    const reached = new Set();
    for (const [planet, ...orbits] of ORBITS) {
      const expected = nativeAnswers(opts.zelk, planet, orbits);
      for (const [k, orbit] of orbits.entries()) {
        await page.fill("#a", "");  // the result of the orbit before must go
        await typeOrbit(page, planet, orbit);
        await page.waitForFunction(q => location.search === q,
                                   `?planet=${planet}&a=${encodeURIComponent(orbit[0])}&e=${encodeURIComponent(orbit[1])}&i=${encodeURIComponent(orbit[2])}`);
        const got = await reportText(page);
        same(got, expected[k], `planet ${planet}, orbit ${orbit.join(",")}`);
        OUTCOMES.forEach((outcome, n) => { if (outcome.test(expected[k])) reached.add(n); });
      }
    }
    OUTCOMES.forEach((outcome, n) => check(reached.has(n), `no orbit of the table reaches ${outcome}`));

    // A shared address opens its orbit; the back button returns to it.
    const [earth] = nativeAnswers(opts.zelk, 3, [["1.33", "0.26", "1.09"]]);
    const [jupiter] = nativeAnswers(opts.zelk, 5, [["6.542", "0.949", "158.9"]]);
    await page.goto(origin + "/?planet=3&a=1.33&e=0.26&i=1.09");
    await page.waitForSelector("body[data-ready=true]");
    same(await reportText(page), earth, "the shared address ?planet=3&a=1.33&e=0.26&i=1.09");
    same(await page.inputValue("#a"), "1.33", "the shared address's a in the form");
    await typeOrbit(page, 5, ["6.542", "0.949", "158.9"]);
    await page.waitForFunction(() => location.search.startsWith("?planet=5"));
    same(await reportText(page), jupiter, "the orbit typed after the shared one");
    await page.goBack();
    await page.waitForFunction(() => location.search.startsWith("?planet=3"));
    same(await reportText(page), earth, "the report after the back button");
    same(await page.inputValue("#planet"), "3", "the planet after the back button");

    // Apophis on the ecliptic, as zelk-table's notebooks/data/small_bodies.csv
    // gives it: the report columns are zelk-table's cells of its row.
    if (opts.screenshot) {
      const apophis = "?planet=3&a=0.9225071817339578&e=0.1915216892529348&i=3.336751319526047&node=204.0389271089114&peri=126.6520518833791";
      await page.setViewportSize({width: 1100, height: 1000});
      await page.goto(origin + "/" + apophis);
      await page.waitForSelector("#orbit-result:not([hidden])");
      await page.screenshot({path: opts.screenshot});
      await page.setViewportSize({width: 390, height: 844});
    }

    // Fields the page cannot read: each named, nothing evaluated.
    await typeOrbit(page, 3, ["1.3x", "", "1.09"]);
    const errors = await page.textContent("#orbit-errors");
    check(/a: "1\.3x" is not a number/.test(errors) && /e: missing/.test(errors), `field errors: ${errors}`);
    check(await page.isHidden("#orbit-result"), "a result is shown for fields that are not numbers");

    // A catalog as a file, as gzip and as pasted text: zelk-table's bytes
    // and messages, its rows in the table, sorted on a click.
    const work = mkdtempSync(path.join(os.tmpdir(), "zelk-web-test-"));
    try {
      const text = readFileSync(CATALOG);
      writeFileSync(path.join(work, "catalog.csv"), text);
      writeFileSync(path.join(work, "catalog.csv.gz"), gzipSync(text));
      await page.setViewportSize({width: 1280, height: 900});
      for (const name of ["catalog.csv", "catalog.csv.gz"]) {
        await page.reload();
        await page.waitForSelector("body[data-ready=true]");
        await page.selectOption("#catalog-planet", "");  // the catalog's planet column
        const native = nativeTable(opts.zelkTable, path.join(work, name), work);
        const got = await runCatalog(page, path.join(work, name));
        check(Buffer.compare(got.csv, native.csv) === 0,
              `${name}: the download is not zelk-table's bytes:\n--- page\n${got.csv}\n--- zelk-table\n${native.csv}`);
        same(got.diagnostics, native.diagnostics, `${name}: the row errors`);
        same(got.status, native.status, `${name}: the exit status`);
      }
      const rows = await page.$$eval("#catalog-rows tbody tr", trs => trs.length);
      same(rows, 13, "rows in the catalog's table (one of its 14 cannot be read)");
      await page.click("#catalog-rows thead button:text-is('a')");
      await page.click("#catalog-rows thead button:text-is('a')");  // a second click: descending
      same(await page.textContent("#catalog-rows tbody tr:first-child td:first-child"), "orbit 13",
           "the first row by descending a");
      // Pasted text runs with the options chosen (here every row against Jupiter).
      await page.fill("#catalog-text", text.toString());
      await page.selectOption("#catalog-planet", "5");
      await page.click("#catalog-form button[type=submit]");
      await page.waitForSelector("body[data-catalog-status]");
      const jupiter = spawnSync(opts.zelkTable, ["--no-progress", "--planet", "5", "-"], {input: text});
      const download = page.waitForEvent("download");
      await page.click("#catalog-download");
      const bytes = readFileSync(await (await download).path());
      check(Buffer.compare(bytes, jupiter.stdout) === 0, `pasted catalog against Jupiter: not zelk-table's bytes:\n--- page\n${bytes}\n--- zelk-table\n${jupiter.stdout}`);
      same(Number(await page.getAttribute("body", "data-catalog-status")), jupiter.status, "the pasted catalog's exit status");

      // The maps, on a screen of three pixels a point.
      const mapPage = await browser.newPage({viewport: {width: 1000, height: 1400}, deviceScaleFactor: 3});
      mapPage.on("pageerror", error => failures.push(`page error: ${error.message}`));
      await checkMaps(mapPage, opts, origin, work);
    } finally {
      rmSync(work, {recursive: true, force: true});
    }
  } finally {
    await browser.close();
    server.close();
  }
  if (failures.length) {
    console.error(failures.join("\n\n"));
    console.error(`browser_test: ${failures.length} failure(s)`);
    process.exit(1);
  }
  console.log("browser_test: every check passed");
}

main().catch(error => {
  console.error(`browser_test: ${error.stack ?? error}`);
  process.exit(1);
});
