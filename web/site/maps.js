// The maps of the orbit shown above: the (a, e) map of its planet at its
// inclination, with the orbit marked, and the b-plane map of the orbit with
// its Valsecchi circles and the collision disc. The cells are zelk-map's own
// raster (its evaluation, compiled into zelk.wasm): the outcome and value of
// each cell are read from the module's memory as they are, and coloured as
// zelk-map colours them (viridis from the scale's low to its high end, the
// outcomes without a value in their own colours). Each map is one SVG: the
// cells as an image, the lines over them as paths; it downloads as SVG or
// PNG, and a cell's values show under the pointer.
"use strict";

const SVG_NS = "http://www.w3.org/2000/svg";
// The picture's size and its frame, in SVG units (pixels of the PNG at 1x).
const PICTURE = {width: 640, height: 520, left: 70, right: 110, top: 20, bottom: 56};
const BAR = {gap: 18, width: 16};

// The orbit the maps are of: set by the page for each report shown.
let mapOrbit = null;

function mapsOrbitShown(orbit) {
  mapOrbit = orbit;
  const button = document.getElementById("maps-draw");
  button.disabled = orbit === null;
  document.getElementById("maps-orbit").textContent = orbit === null
    ? "Evaluate an orbit above first."
    : `Planet ${orbit.planet}, a = ${orbit.a} au, e = ${orbit.e}, i = ${orbit.inc_deg}° to the planet's plane.`;
}

function svgElement(name, attributes = {}, text = null) {
  const element = document.createElementNS(SVG_NS, name);
  for (const [key, value] of Object.entries(attributes)) element.setAttribute(key, String(value));
  if (text !== null) element.textContent = text;
  return element;
}

// Viridis at `fraction` (0..1): its stops, linear in RGB between them.
function viridis(stops, fraction) {
  const place = Math.min(Math.max(fraction, 0), 1) * (stops.length - 1);
  const k = Math.min(Math.floor(place), stops.length - 2);
  const t = place - k;
  return stops[k].map((c, n) => Math.round(c + (stops[k + 1][n] - c) * t));
}

// The colour of a cell: its outcome's, or its value's on the scale.
function cellColour(map, outcome, value) {
  if (outcome !== 0) return map.outcomes[outcome].colour;
  const {lo, hi} = map.scale;
  return viridis(map.viridis, (Math.min(Math.max(value, lo), hi) - lo) / (hi - lo));
}

// Where a value of an axis lies on the drawn axis (log10 on a logarithmic one).
function drawn(axis, value) {
  return axis.log ? Math.log10(value) : value;
}

// The frame of a map: equal scales on both axes for the b-plane.
function frameOf(map, equal) {
  let left = PICTURE.left, right = PICTURE.width - PICTURE.right;
  let top = PICTURE.top, bottom = PICTURE.height - PICTURE.bottom;
  if (equal) {
    const xSpan = map.x.hi - map.x.lo, ySpan = map.y.hi - map.y.lo;
    const unit = Math.min((right - left) / xSpan, (bottom - top) / ySpan);
    right = left + unit * xSpan;
    bottom = top + unit * ySpan;
  }
  const x0 = drawn(map.x, map.x.lo), x1 = drawn(map.x, map.x.hi);
  const y0 = drawn(map.y, map.y.lo), y1 = drawn(map.y, map.y.hi);
  return {left, right, top, bottom,
          px: x => left + (drawn(map.x, x) - x0) / (x1 - x0) * (right - left),
          py: y => bottom - (drawn(map.y, y) - y0) / (y1 - y0) * (bottom - top),
          // per unit of the b-plane (linear axes only)
          unit: (right - left) / (map.x.hi - map.x.lo)};
}

// Tick values of an axis: 1, 2, 5 times powers of ten on a logarithmic
// one, about five round steps on a linear one.
function ticks(axis) {
  const values = [];
  if (axis.log) {
    for (let p = Math.floor(Math.log10(axis.lo)); p <= Math.ceil(Math.log10(axis.hi)); ++p) {
      for (const m of [1, 2, 5]) {
        const v = m * 10 ** p;
        if (v >= axis.lo && v <= axis.hi) values.push(v);
      }
    }
    return values;
  }
  const raw = (axis.hi - axis.lo) / 5;
  const power = 10 ** Math.floor(Math.log10(raw));
  const step = [1, 2, 5, 10].map(m => m * power).find(s => s >= raw);
  for (let v = Math.ceil(axis.lo / step) * step; v <= axis.hi + step * 1e-9; v += step) {
    values.push(Math.abs(v) < step * 1e-9 ? 0 : v);
  }
  return values;
}

function tickText(value) {
  return String(Number(value.toPrecision(6)));
}

// The cells as a PNG, one pixel a cell, the top row first.
function cellsImage(map, module) {
  const columns = map.x.cells, rows = map.y.cells;
  const outcomes = new Uint8Array(module.HEAPU8.buffer, map.outcomes_at, columns * rows);
  const values = new Float64Array(module.HEAPF64.buffer, map.values_at, columns * rows);
  map.cellOutcomes = Uint8Array.from(outcomes);
  map.cellValues = Float64Array.from(values);
  const canvas = Object.assign(document.createElement("canvas"), {width: columns, height: rows});
  const context = canvas.getContext("2d");
  const image = context.createImageData(columns, rows);
  for (let j = 0; j < rows; ++j) {
    for (let i = 0; i < columns; ++i) {
      const k = j * columns + i;
      const [r, g, b] = cellColour(map, map.cellOutcomes[k], map.cellValues[k]);
      const p = 4 * ((rows - 1 - j) * columns + i);
      image.data.set([r, g, b, 255], p);
    }
  }
  context.putImageData(image, 0, 0);
  return canvas.toDataURL("image/png");
}

// The frame, the axes' numbers and labels, the colour bar: the picture
// without what is drawn over the cells.
function mapPicture(map, module, frame, labels) {
  const svg = svgElement("svg", {xmlns: SVG_NS, width: PICTURE.width, height: PICTURE.height,
                                 viewBox: `0 0 ${PICTURE.width} ${PICTURE.height}`, role: "img",
                                 "font-family": "sans-serif", "font-size": 12});
  svg.append(svgElement("title", {}, labels.title));
  svg.append(svgElement("rect", {width: PICTURE.width, height: PICTURE.height, fill: "#fff"}));
  const clip = svgElement("clipPath", {id: `${labels.id}-clip`});
  clip.append(svgElement("rect", {x: frame.left, y: frame.top, width: frame.right - frame.left,
                                  height: frame.bottom - frame.top}));
  svg.append(clip);
  svg.append(svgElement("image", {class: "cells", x: frame.left, y: frame.top, width: frame.right - frame.left,
                                  height: frame.bottom - frame.top, preserveAspectRatio: "none",
                                  style: "image-rendering: pixelated", href: cellsImage(map, module)}));
  const over = svgElement("g", {class: "over", "clip-path": `url(#${labels.id}-clip)`, fill: "none"});
  svg.append(over);
  svg.append(svgElement("rect", {x: frame.left, y: frame.top, width: frame.right - frame.left,
                                 height: frame.bottom - frame.top, fill: "none", stroke: "#000"}));
  for (const v of ticks(map.x)) {
    const x = frame.px(v);
    svg.append(svgElement("line", {x1: x, x2: x, y1: frame.bottom, y2: frame.bottom + 5, stroke: "#000"}));
    svg.append(svgElement("text", {x, y: frame.bottom + 18, "text-anchor": "middle"}, tickText(v)));
  }
  for (const v of ticks(map.y)) {
    const y = frame.py(v);
    svg.append(svgElement("line", {x1: frame.left - 5, x2: frame.left, y1: y, y2: y, stroke: "#000"}));
    svg.append(svgElement("text", {x: frame.left - 8, y: y + 4, "text-anchor": "end"}, tickText(v)));
  }
  svg.append(svgElement("text", {x: (frame.left + frame.right) / 2, y: frame.bottom + 40, "text-anchor": "middle"},
                        labels.x));
  svg.append(svgElement("text", {x: 16, y: (frame.top + frame.bottom) / 2, "text-anchor": "middle",
                                 transform: `rotate(-90 16 ${(frame.top + frame.bottom) / 2})`}, labels.y));
  if (map.scale.any) {
    const barLeft = frame.right + BAR.gap;
    const gradient = svgElement("linearGradient", {id: `${labels.id}-bar`, x1: 0, y1: 1, x2: 0, y2: 0});
    map.viridis.forEach((stop, k) => gradient.append(svgElement("stop", {
      offset: k / (map.viridis.length - 1), "stop-color": `rgb(${stop.join(",")})`})));
    svg.append(gradient);
    svg.append(svgElement("rect", {x: barLeft, y: frame.top, width: BAR.width, height: frame.bottom - frame.top,
                                   fill: `url(#${labels.id}-bar)`, stroke: "#000"}));
    const bar = {lo: map.scale.lo, hi: map.scale.hi, cells: 1, log: false};
    for (const v of ticks(bar)) {
      const y = frame.bottom - (v - bar.lo) / (bar.hi - bar.lo) * (frame.bottom - frame.top);
      svg.append(svgElement("text", {x: barLeft + BAR.width + 4, y: y + 4}, tickText(v)));
    }
    svg.append(svgElement("text", {x: barLeft + BAR.width / 2, y: frame.bottom + 40, "text-anchor": "middle"},
                          map.value_column));
  }
  return {svg, over};
}

function path(points, frame, attributes) {
  const d = points.map(([x, y], k) => `${k ? "L" : "M"}${frame.px(x).toFixed(2)},${frame.py(y).toFixed(2)}`).join("");
  return svgElement("path", {d, ...attributes});
}

// A line with a light edge beneath it, visible on every colour.
function haloed(group, make, attributes) {
  group.append(make({...attributes, stroke: "#fff", "stroke-width": 3.5, "stroke-dasharray": "none"}));
  group.append(make({stroke: "#000", "stroke-width": 1.6, ...attributes}));
}

function aeMap(module, orbit, quantity) {
  const map = JSON.parse(module.ccall("zelk_ae_map", "string", ["number", "number", "string"],
                                      [orbit.planet, orbit.inc_deg, quantity]));
  if (map.error) return map;
  const frame = frameOf(map, false);
  const {svg, over} = mapPicture(map, module, frame, {
    id: "ae", title: `(a, e) map of planet ${orbit.planet} at i = ${orbit.inc_deg}°: ${map.value_column}`,
    x: "semimajor axis a (au)", y: "eccentricity e"});
  if (map.perihelion.length) haloed(over, a => path(map.perihelion, frame, a), {class: "perihelion"});
  if (map.aphelion.length) haloed(over, a => path(map.aphelion, frame, a), {class: "aphelion", "stroke-dasharray": "8 4"});
  haloed(over, a => path([[map.planet_a_au, map.y.lo], [map.planet_a_au, map.y.hi]], frame, a),
         {class: "planet-a", "stroke-dasharray": "3 3"});
  if (orbit.a > map.x.lo && orbit.a < map.x.hi && orbit.e >= map.y.lo && orbit.e <= map.y.hi) {
    const marker = {cx: frame.px(orbit.a), cy: frame.py(orbit.e), r: 6};
    over.append(svgElement("circle", {...marker, stroke: "#fff", "stroke-width": 4}));
    over.append(svgElement("circle", {...marker, class: "orbit", stroke: "#c51b7d", "stroke-width": 2}));
  }
  return {map, frame, svg};
}

function bplaneMap(module, orbit, encounterCase, quantity) {
  const map = JSON.parse(module.ccall("zelk_bplane_map", "string",
                                      ["number", "number", "number", "number", "string", "string"],
                                      [orbit.planet, orbit.a, orbit.e, orbit.inc_deg, encounterCase, quantity]));
  if (map.error) return map;
  const frame = frameOf(map, true);
  const {svg, over} = mapPicture(map, module, frame, {
    id: "bplane", title: `b-plane of planet ${orbit.planet}, a = ${orbit.a} au, e = ${orbit.e}, i = ${orbit.inc_deg}°, ${encounterCase}: ${map.value_column}`,
    x: "ξ (planetary radii)", y: "ζ (planetary radii)"});
  for (const circle of map.circles) {
    const label = `${circle.k}:${circle.h}`;
    const make = circle.line
      ? a => path([[map.x.lo, circle.centre_zeta_rp], [map.x.hi, circle.centre_zeta_rp]], frame, a)
      : a => svgElement("circle", {cx: frame.px(0), cy: frame.py(circle.centre_zeta_rp),
                                   r: circle.radius_rp * frame.unit, ...a});
    haloed(over, make, {class: "resonance", "data-resonance": label});
  }
  over.append(svgElement("circle", {class: "collision-disc", cx: frame.px(0), cy: frame.py(0),
                                    r: map.disc_radius_rp * frame.unit, stroke: "#000", "stroke-width": 1.6,
                                    "stroke-dasharray": "3 3", fill: "rgb(110,110,110)"}));
  return {map, frame, svg};
}

// The cell at (i, j) of a map in its readout: its centre and its value or
// outcome, as the data file gives them; nothing outside the map.
function showCellAt(drawnMap, i, j, readout) {
  const {map} = drawnMap;
  if (i < 0 || j < 0 || i >= map.x.cells || j >= map.y.cells) {
    readout.textContent = "";
    return;
  }
  drawnMap.cursor = {i, j};
  const k = j * map.x.cells + i;
  const outcome = map.outcomes[map.cellOutcomes[k]].key;
  const shown = map.cellOutcomes[k] === 0 ? String(map.cellValues[k]) : "";
  Object.assign(readout.dataset, {i, j, outcome, value: shown});
  readout.textContent = `${map.x.column} = ${map.x.centres[i]}, ${map.y.column} = ${map.y.centres[j]}: ` +
    (shown !== "" ? `${map.value_column} = ${shown}` : outcome);
}

// The cell under the pointer.
function showCell(drawnMap, event, readout) {
  const {map, frame, svg} = drawnMap;
  const box = svg.getBoundingClientRect();
  const x = (event.clientX - box.left) * PICTURE.width / box.width;
  const y = (event.clientY - box.top) * PICTURE.height / box.height;
  const i = Math.floor((x - frame.left) / (frame.right - frame.left) * map.x.cells);
  const j = Math.floor((frame.bottom - y) / (frame.bottom - frame.top) * map.y.cells);
  showCellAt(drawnMap, i, j, readout);
}

// From the keyboard: the arrow keys step from cell to cell (with Shift, ten
// at a time), a ring marking the cell read.
function stepCell(drawnMap, event, readout) {
  const steps = {ArrowLeft: [-1, 0], ArrowRight: [1, 0], ArrowUp: [0, 1], ArrowDown: [0, -1]};
  if (!(event.key in steps)) return;
  event.preventDefault();
  const {map, frame} = drawnMap;
  const size = event.shiftKey ? 10 : 1;
  const from = drawnMap.cursor ?? {i: Math.floor(map.x.cells / 2) - steps[event.key][0] * size,
                                   j: Math.floor(map.y.cells / 2) - steps[event.key][1] * size};
  const clamp = (v, n) => Math.min(Math.max(v, 0), n - 1);
  const i = clamp(from.i + steps[event.key][0] * size, map.x.cells);
  const j = clamp(from.j + steps[event.key][1] * size, map.y.cells);
  showCellAt(drawnMap, i, j, readout);
  const cx = frame.left + (i + 0.5) / map.x.cells * (frame.right - frame.left);
  const cy = frame.bottom - (j + 0.5) / map.y.cells * (frame.bottom - frame.top);
  drawnMap.svg.querySelector(".cursor")?.remove();
  drawnMap.svg.append(svgElement("circle", {class: "cursor", cx, cy, r: 5, fill: "none", stroke: "#e08a00",
                                            "stroke-width": 2}));
}

function download(name, blob) {
  const link = Object.assign(document.createElement("a"), {download: name, href: URL.createObjectURL(blob)});
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 10000);
}

function svgText(svg) {
  return new XMLSerializer().serializeToString(svg);
}

// The SVG drawn at twice its size into a PNG.
function downloadPng(name, svg) {
  const image = new Image();
  image.onload = () => {
    const canvas = Object.assign(document.createElement("canvas"), {width: 2 * PICTURE.width, height: 2 * PICTURE.height});
    const context = canvas.getContext("2d");
    context.imageSmoothingEnabled = false;
    context.drawImage(image, 0, 0, canvas.width, canvas.height);
    canvas.toBlob(blob => download(name, blob), "image/png");
  };
  image.src = "data:image/svg+xml;charset=utf-8," + encodeURIComponent(svgText(svg));
}

function place(kind, drawnMap) {
  const figure = document.getElementById(`${kind}-figure`);
  const box = document.getElementById(`${kind}-map`);
  const readout = document.getElementById(`${kind}-readout`);
  readout.textContent = "";
  if (drawnMap.error) {
    figure.hidden = true;
    return drawnMap.error;
  }
  box.replaceChildren(drawnMap.svg);
  drawnMap.svg.addEventListener("pointermove", event => showCell(drawnMap, event, readout));
  drawnMap.svg.setAttribute("tabindex", "0");
  drawnMap.svg.setAttribute("aria-label", `${drawnMap.svg.querySelector("title").textContent}; ` +
                            "the arrow keys step from cell to cell");
  drawnMap.svg.addEventListener("keydown", event => stepCell(drawnMap, event, readout));
  document.getElementById(`${kind}-svg`).onclick = () =>
    download(`zelk-${kind}-map.svg`, new Blob([svgText(drawnMap.svg)], {type: "image/svg+xml"}));
  document.getElementById(`${kind}-png`).onclick = () => downloadPng(`zelk-${kind}-map.png`, drawnMap.svg);
  figure.hidden = false;
  return null;
}

document.getElementById("maps-form").addEventListener("submit", event => {
  event.preventDefault();
  if (zelk === null || mapOrbit === null) return;
  const errors = [];
  const aeDrawn = aeMap(zelk, mapOrbit, document.getElementById("ae-quantity").value);
  const bplaneDrawn = bplaneMap(zelk, mapOrbit, document.getElementById("bplane-case").value,
                                document.getElementById("bplane-quantity").value);
  // What is drawn, for a look from the browser's console (and the tests).
  window.zelkMaps = {ae: aeDrawn, bplane: bplaneDrawn};
  const ae = place("ae", aeDrawn);
  if (ae) errors.push(`(a, e) map: ${ae}`);
  const bplane = place("bplane", bplaneDrawn);
  if (bplane) errors.push(`b-plane map: ${bplane}`);
  document.getElementById("maps-errors").replaceChildren(
    ...errors.map(text => Object.assign(document.createElement("p"), {textContent: text})));
  document.body.dataset.mapsDrawn = String(Number(document.body.dataset.mapsDrawn ?? 0) + 1);
});

// The orbit shown before this script ran (the calculator may load first).
mapsOrbitShown(shownOrbit);
