// single_file.js - the loader of the single-file page (pallorin.html): the program's wasm
// travels inside the page, gzipped and in base64, because a page opened from the disk may
// not fetch the file beside it. Runs after page.js and before pallorin.js.
'use strict';

Module.instantiateWasm = (imports, receive) => {
  const text = document.getElementById('wasm').textContent;
  const gzipped = Uint8Array.from(atob(text), (c) => c.charCodeAt(0));
  const stream = new Blob([gzipped]).stream().pipeThrough(new DecompressionStream('gzip'));
  new Response(stream).arrayBuffer()
    .then((wasm) => WebAssembly.instantiate(wasm, imports))
    .then((result) => receive(result.instance, result.module))
    .catch((e) => Module.onAbort('the program inside the page cannot start (' + e + ')'));
  return {};
};
