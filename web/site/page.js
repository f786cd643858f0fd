// The page: reads an orbit from the form or from the address, asks the
// calculator (zelk.wasm, the same C++ as the native programs) and shows its
// report and the report columns. The orbit lives in the address
// (?planet=3&a=1.33&e=0.26&i=1.09[&node=..&peri=..]), one history entry a
// result, so the back button returns to the orbit before.
"use strict";

const FIELDS = ["a", "e", "i", "node", "peri"];
const REQUIRED = new Set(["a", "e", "i"]);
const FIELD_NAMES = {a: "a", e: "e", i: "i", node: "node", peri: "ω"};
// A number as the calculator reads one: digits with an optional point and
// exponent (E or Fortran's D).
const NUMBER_TEXT = /^[+-]?(\d+\.?\d*|\.\d+)([eEdD][+-]?\d+)?$/;

let zelk = null;
// The orbit whose report is shown ({planet, a, e, inc_deg} with the
// inclination to the planet's plane), for the maps (maps.js); null when none.
let shownOrbit = null;

function parseNumber(text) {
  const trimmed = text.trim();
  if (!NUMBER_TEXT.test(trimmed)) return null;
  return Number(trimmed.replace(/[dD]/, "e"));
}

// The orbit of a set of texts (the form's or the address's): {orbit} or
// {errors}, each error naming the field and saying what is right.
function readOrbit(texts) {
  const errors = [];
  const planet = Number(texts.planet);
  if (!/^[1-8]$/.test(String(texts.planet ?? "").trim())) {
    errors.push(`planet: "${texts.planet ?? ""}" is not a planet; give a number from 1 (Mercury) to 8 (Neptune)`);
  }
  const orbit = {planet, node: NaN, peri: NaN};
  for (const name of FIELDS) {
    const text = (texts[name] ?? "").trim();
    if (text === "") {
      if (REQUIRED.has(name)) errors.push(`${FIELD_NAMES[name]}: missing; give a number, e.g. ${document.getElementById(name).placeholder}`);
      continue;
    }
    const value = parseNumber(text);
    if (value === null || !Number.isFinite(value)) {
      errors.push(`${FIELD_NAMES[name]}: "${text}" is not a number; write it as digits with an optional point and exponent, e.g. 1.33 or 1.33e0`);
      continue;
    }
    orbit[name] = value;
  }
  if (!Number.isNaN(orbit.node) && Number.isNaN(orbit.peri)) {
    errors.push("node: given without ω; give the argument of perihelion too, or leave the node empty");
  }
  return errors.length ? {errors} : {orbit};
}

function formTexts() {
  const texts = {planet: document.getElementById("planet").value};
  for (const name of FIELDS) texts[name] = document.getElementById(name).value;
  return texts;
}

function addressTexts(search) {
  const params = new URLSearchParams(search);
  if (!params.has("planet")) return null;
  const texts = {planet: params.get("planet")};
  for (const name of FIELDS) texts[name] = params.get(name) ?? "";
  return texts;
}

function fillForm(texts) {
  const select = document.getElementById("planet");
  if (/^[1-8]$/.test(texts.planet)) select.value = texts.planet;
  for (const name of FIELDS) document.getElementById(name).value = texts[name];
}

function queryOf(texts) {
  const params = new URLSearchParams({planet: texts.planet.trim()});
  for (const name of FIELDS) {
    if (texts[name].trim() !== "") params.set(name, texts[name].trim());
  }
  return "?" + params.toString();
}

function showErrors(errors) {
  const box = document.getElementById("orbit-errors");
  box.replaceChildren(...errors.map(text => Object.assign(document.createElement("p"), {textContent: text})));
}

function evaluate(orbit) {
  const json = zelk.ccall("zelk_orbit", "string",
                          ["number", "number", "number", "number", "number", "number"],
                          [orbit.planet, orbit.a, orbit.e, orbit.i, orbit.node, orbit.peri]);
  return JSON.parse(json);
}

function showResult(result, query) {
  const errors = [];
  if (result.error) errors.push(result.error);
  const message = result.columns?.find(c => c.name === "message")?.value;
  if (result.report === null && message) errors.push(message);
  showErrors(errors);
  const section = document.getElementById("orbit-result");
  if (result.error) {
    section.hidden = true;
    return;
  }
  document.getElementById("report").textContent = result.report ?? "";
  const rows = result.columns.map(column => {
    const row = document.createElement("tr");
    const name = Object.assign(document.createElement("th"), {scope: "row", textContent: column.name});
    const value = Object.assign(document.createElement("td"), {className: "value", textContent: column.value ?? ""});
    value.dataset.column = column.name;
    const unit = Object.assign(document.createElement("td"), {textContent: column.unit});
    const meaning = Object.assign(document.createElement("td"), {textContent: column.meaning});
    row.append(name, value, unit, meaning);
    return row;
  });
  document.querySelector("#columns tbody").replaceChildren(...rows);
  document.getElementById("share-link").href = query;
  section.hidden = false;
}

// Evaluates the texts; returns whether they made an orbit.
function run(texts) {
  const read = readOrbit(texts);
  if (read.errors) {
    showErrors(read.errors);
    document.getElementById("orbit-result").hidden = true;
    shownOrbit = null;
    if (typeof mapsOrbitShown === "function") mapsOrbitShown(null);
    return false;
  }
  const result = evaluate(read.orbit);
  showResult(result, queryOf(texts));
  const {planet, a, e} = read.orbit;
  shownOrbit = result.report === null || result.inc_deg === null ? null : {planet, a, e, inc_deg: result.inc_deg};
  if (typeof mapsOrbitShown === "function") mapsOrbitShown(shownOrbit);
  return true;
}

function fromAddress() {
  const texts = addressTexts(location.search);
  if (texts === null) return;
  fillForm(texts);
  run(texts);
}

document.getElementById("orbit-form").addEventListener("submit", event => {
  event.preventDefault();
  if (zelk === null) return;
  const texts = formTexts();
  if (run(texts)) {
    const query = queryOf(texts);
    if (query !== location.search) history.pushState(null, "", query);
  }
});

window.addEventListener("popstate", () => {
  if (zelk !== null) fromAddress();
});

createZelk().then(module => {
  zelk = module;
  document.getElementById("status").textContent = "Ready: the calculator runs in this page.";
  document.body.dataset.ready = "true";
  fromAddress();
}, error => {
  document.getElementById("status").textContent = `The calculator did not load: ${error}`;
});
