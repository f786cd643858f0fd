// The catalog section: the text or file goes to a worker that runs
// zelk-table on it (catalog_worker.js); its rows are shown in a table that
// sorts by any column, its messages listed, its bytes offered as the
// download, unchanged.
"use strict";

(() => {
  const SHOWN_ROWS = 200;  // a table of more would slow the page; the download holds every row
  const form = document.getElementById("catalog-form");
  const section = document.getElementById("catalog-section");
  let dropped = null;  // {name, bytes} of a dropped or chosen file
  let worker = null;
  let table = null;    // {header, rows}
  let downloadUrl = null;

  // RFC 4180 fields, as zelk-table quotes them. Lines without a quote (most)
  // are split directly.
  function parseCsv(text) {
    if (!text.includes('"')) return text.split("\n").filter((line, k, all) => k < all.length - 1 || line !== "").map(line => line.split(","));
    const rows = [];
    let start = 0;
    while (start < text.length) {
      let end = text.indexOf("\n", start);
      if (end < 0) end = text.length;
      const line = text.slice(start, end);
      if (!line.includes('"')) {
        rows.push(line.split(","));
        start = end + 1;
        continue;
      }
      // A quoted field may hold line ends: the rest goes field by field.
      const [row, next] = parseQuotedRow(text, start);
      rows.push(row);
      start = next;
    }
    return rows;
  }

  // One row from `start` that holds quotes; returns it and where the next begins.
  function parseQuotedRow(text, start) {
    const row = [];
    let field = "", quoted = false, k = start;
    for (; k < text.length; ++k) {
      const c = text[k];
      if (quoted) {
        if (c === '"' && text[k + 1] === '"') { field += '"'; ++k; }
        else if (c === '"') quoted = false;
        else field += c;
      } else if (c === '"') quoted = true;
      else if (c === ",") { row.push(field); field = ""; }
      else if (c === "\n") break;
      else field += c;
    }
    row.push(field);
    return [row, k + 1];
  }

  function args() {
    const list = [];
    const planet = document.getElementById("catalog-planet").value;
    const format = document.getElementById("catalog-format").value;
    const plane = document.getElementById("catalog-plane").value;
    if (planet) list.push("--planet", planet);
    if (format) list.push("--input-format", format);
    if (plane) list.push("--plane", plane);
    return list;
  }

  function showErrors(text) {
    const box = document.getElementById("catalog-errors");
    const lines = text ? text.split("\n").filter(line => line !== "") : [];
    box.replaceChildren(...lines.map(line => Object.assign(document.createElement("p"), {textContent: line})));
  }

  function compare(column, descending) {
    return (x, y) => {
      const a = x[column] ?? "", b = y[column] ?? "";
      if (a === "" || b === "") return a === b ? 0 : a === "" ? 1 : -1;  // empty cells last
      const na = Number(a), nb = Number(b);
      const order = Number.isNaN(na) || Number.isNaN(nb) ? a.localeCompare(b) : na - nb;
      return descending ? -order : order;
    };
  }

  function render(sortColumn = -1, descending = false) {
    const head = document.querySelector("#catalog-rows thead");
    const body = document.querySelector("#catalog-rows tbody");
    const tr = document.createElement("tr");
    table.header.forEach((name, n) => {
      const th = document.createElement("th");
      th.scope = "col";
      if (n === sortColumn) th.setAttribute("aria-sort", descending ? "descending" : "ascending");
      const button = Object.assign(document.createElement("button"), {type: "button", textContent: name});
      button.title = `sort by ${name}`;
      button.addEventListener("click", () => render(n, n === sortColumn ? !descending : false));
      th.append(button);
      tr.append(th);
    });
    head.replaceChildren(tr);
    const rows = sortColumn < 0 ? table.rows : [...table.rows].sort(compare(sortColumn, descending));
    body.replaceChildren(...rows.slice(0, SHOWN_ROWS).map(cells => {
      const row = document.createElement("tr");
      row.append(...cells.map(cell => Object.assign(document.createElement("td"), {textContent: cell})));
      return row;
    }));
    if (sortColumn >= 0) head.querySelectorAll("button")[sortColumn].focus();
  }

  function finish(message) {
    document.getElementById("catalog-progress").hidden = true;
    form.querySelector("button[type=submit]").disabled = false;
    showErrors(message.diagnostics);
    const result = document.getElementById("catalog-result");
    if (!message.csv) {
      result.hidden = true;
      if (!message.diagnostics) showErrors(`zelk-table wrote no rows (exit status ${message.status})`);
      return;
    }
    const text = new TextDecoder().decode(message.csv);
    const [header, ...rows] = parseCsv(text);
    table = {header: header ?? [], rows};
    if (downloadUrl) URL.revokeObjectURL(downloadUrl);
    downloadUrl = URL.createObjectURL(new Blob([message.csv], {type: "text/csv"}));
    const link = document.getElementById("catalog-download");
    link.href = downloadUrl;
    link.download = `${(dropped?.name ?? "catalog").replace(/\.(gz|csv|tsv|txt|json|dat)+$/i, "")}-zelk.csv`;
    const shown = rows.length > SHOWN_ROWS ? ` (the first ${SHOWN_ROWS} shown)` : "";
    document.getElementById("catalog-summary").textContent =
      `${rows.length} rows${shown} in ${message.seconds?.toFixed(2) ?? "?"} s, exit status ${message.status}.`;
    document.body.dataset.catalogStatus = String(message.status);
    render();
    result.hidden = false;
  }

  // A worker waits, its module compiled, for the next catalog.
  let spare = new Worker("catalog_worker.js");

  function run(name, bytes) {
    if (worker) worker.terminate();  // a new catalog replaces one still running
    worker = spare;
    spare = new Worker("catalog_worker.js");
    document.getElementById("catalog-progress").hidden = false;
    document.getElementById("catalog-stage").textContent = "starting";
    form.querySelector("button[type=submit]").disabled = true;
    delete document.body.dataset.catalogStatus;
    worker.onmessage = ({data}) => {
      if (data.done) {
        finish(data);
        worker.terminate();
        worker = null;
      } else {
        document.getElementById("catalog-stage").textContent = data.text;
      }
    };
    worker.onerror = event => finish({status: 1, csv: null, diagnostics: `zelk-table in the page failed: ${event.message}`});
    worker.postMessage({name, bytes, args: args()}, [bytes.buffer]);
  }

  form.addEventListener("submit", event => {
    event.preventDefault();
    const text = document.getElementById("catalog-text").value;
    if (text.trim() !== "") {
      dropped = {name: "pasted.csv"};
      run("pasted", new TextEncoder().encode(text));
    } else if (dropped?.bytes) {
      run(dropped.name, dropped.bytes.slice());
    } else {
      showErrors("No catalog: paste its text, or choose or drop a file");
    }
  });

  async function take(file) {
    dropped = {name: file.name, bytes: new Uint8Array(await file.arrayBuffer())};
    document.getElementById("catalog-text").value = "";
    run(dropped.name, dropped.bytes.slice());
  }

  document.getElementById("catalog-file").addEventListener("change", event => {
    if (event.target.files.length) take(event.target.files[0]);
  });
  section.addEventListener("dragover", event => {
    event.preventDefault();
    section.classList.add("dropping");
  });
  section.addEventListener("dragleave", () => section.classList.remove("dropping"));
  section.addEventListener("drop", event => {
    event.preventDefault();
    section.classList.remove("dropping");
    if (event.dataTransfer.files.length) take(event.dataTransfer.files[0]);
  });
})();
