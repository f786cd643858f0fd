// Runs zelk-table (table_module.wasm: its own C++ sources) over one catalog
// in this worker, so that the page stays responsive. A message
// {name, bytes, args} is answered by progress messages {stage, text} and a
// last {done: true, status, csv (the bytes zelk-table writes), diagnostics
// (its standard error)}. A gzip file is inflated here by the browser's own
// DecompressionStream (one layer; the module has no zlib).
"use strict";
importScripts("table_module.js");

const GZIP_MAGIC = [0x1f, 0x8b];

// Compiled once, as the worker starts (the page starts one ahead of need);
// each catalog gets a fresh instance, as each zelk-table run a fresh process.
const compiled = WebAssembly.compileStreaming(fetch("table_module.wasm"));
function instantiateWasm(imports, receive) {
  compiled.then(module => WebAssembly.instantiate(module, imports)).then(instance => receive(instance));
  return {};
}

async function inflate(bytes) {
  const stream = new Blob([bytes]).stream().pipeThrough(new DecompressionStream("gzip"));
  return new Uint8Array(await new Response(stream).arrayBuffer());
}

// The file's name in messages, as zelk-table names the file it was given; a
// name that is no plain file name becomes "catalog".
function fileName(name) {
  const base = String(name || "").split(/[\\/]/).pop();
  return base && base !== "." && base !== ".." ? base : "catalog";
}

self.onmessage = async ({data}) => {
  const diagnostics = [];
  try {
    let bytes = new Uint8Array(data.bytes);
    if (bytes.length >= 2 && bytes[0] === GZIP_MAGIC[0] && bytes[1] === GZIP_MAGIC[1]) {
      self.postMessage({stage: "inflating", text: `inflating ${bytes.length} bytes of gzip`});
      try {
        bytes = await inflate(bytes);
      } catch (error) {
        self.postMessage({done: true, status: 1, csv: null,
                          diagnostics: `zelk-table: ${fileName(data.name)}: the gzip data is damaged (${error.message}); give the file as it was downloaded, or inflated`});
        return;
      }
    }
    self.postMessage({stage: "loading", text: "loading zelk-table"});
    const module = await createZelkTable({print: () => {}, printErr: text => diagnostics.push(text), instantiateWasm});
    const name = fileName(data.name);
    const path = `/work/${name}`;
    module.FS.mkdir("/work");
    module.FS.writeFile(path, bytes);
    self.postMessage({stage: "evaluating", text: `evaluating ${bytes.length} bytes of catalog`});
    const started = performance.now();
    // Run in /work so that messages name the file as given.
    module.FS.chdir("/work");
    const status = module.callMain([...data.args, "--threads", "1", "--no-progress", "-o", "/out.csv", name]);
    let csv = null;
    if (module.FS.analyzePath("/out.csv").exists) {
      module.FS.chmod("/out.csv", 0o644);
      csv = module.FS.readFile("/out.csv");
    }
    self.postMessage({done: true, status, csv, diagnostics: diagnostics.join("\n"),
                      seconds: (performance.now() - started) / 1000}, csv ? [csv.buffer] : []);
  } catch (error) {
    self.postMessage({done: true, status: 1, csv: null,
                      diagnostics: [...diagnostics, `zelk-table in the page failed: ${error}`].join("\n")});
  }
};
