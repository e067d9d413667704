// browser.mjs - what the browser tests and the web figures need: a static server of the page
// folder on 127.0.0.1, Debian's Chromium headless, a small client of its DevTools protocol
// (over node's WebSocket where it has one, under --experimental-websocket, else over a
// minimal WebSocket client of its own), and indexed PNGs read back.
import { spawn } from 'node:child_process';
import { randomBytes } from 'node:crypto';
import { mkdtempSync, readFileSync, rmSync, existsSync, statSync } from 'node:fs';
import { createServer, request as httpRequest } from 'node:http';
import { tmpdir } from 'node:os';
import { extname, join, normalize } from 'node:path';
import { inflateSync } from 'node:zlib';

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm' };

// Serves the files of folder on 127.0.0.1 at a free port; resolves to the server.
export function serveFolder(folder) {
  const server = createServer((request, response) => {
    const path = normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname));
    const file = join(folder, path === '/' ? 'index.html' : path);
    if (!file.startsWith(folder) || !existsSync(file) || !statSync(file).isFile()) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { 'Content-Type': types[extname(file)] || 'application/octet-stream',
                              'Cache-Control': 'no-store' });
    response.end(readFileSync(file));
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// Chromium headless with a fresh profile, stopped and removed by close(); its sandbox is off
// only when running as root, where it cannot start.
export async function launchChromium() {
  const profile = mkdtempSync(join(tmpdir(), 'pallorin-chromium-'));
  const flags = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--mute-audio', '--remote-debugging-port=0', `--user-data-dir=${profile}`];
  if (process.getuid && process.getuid() === 0) flags.push('--no-sandbox');
  const child = spawn('chromium', [...flags, 'about:blank'], { stdio: ['ignore', 'ignore', 'pipe'] });
  const address = await new Promise((resolve, reject) => {
    let text = '';
    const timer = setTimeout(() => reject(new Error('Chromium did not start: ' + text)), 30000);
    child.on('error', (e) => { clearTimeout(timer); reject(e); });
    child.stderr.on('data', (chunk) => {
      text += chunk;
      const found = /DevTools listening on (ws:\/\/\S+)/.exec(text);
      if (found) { clearTimeout(timer); resolve(found[1]); }
    });
  });
  const browser = await connect(address);
  browser.close = async () => {
    try { await browser.send('Browser.close'); } catch { /* already gone */ }
    await new Promise((resolve) => { if (child.exitCode !== null) resolve(); else child.on('exit', resolve); setTimeout(resolve, 5000); });
    child.kill('SIGKILL');
    rmSync(profile, { recursive: true, force: true });
  };
  return browser;
}

// The text messages of a WebSocket, for node without one: the client's side of the protocol
// that Chromium's DevTools endpoint needs (text frames, masked from the client; pings and
// binary frames are not sent to it). The object has WebSocket's send, onopen, onmessage
// and onerror.
function minimalWebSocket(address) {
  const socket = { onopen: null, onmessage: null, onerror: null };
  const url = new URL(address);
  const upgrade = httpRequest({ host: url.hostname, port: url.port, path: url.pathname,
    headers: { Connection: 'Upgrade', Upgrade: 'websocket', 'Sec-WebSocket-Version': '13',
               'Sec-WebSocket-Key': randomBytes(16).toString('base64') } });
  upgrade.on('error', () => socket.onerror && socket.onerror());
  upgrade.on('upgrade', (response, stream) => {
    let buffered = Buffer.alloc(0), message = [];
    stream.on('data', (chunk) => {
      buffered = Buffer.concat([buffered, chunk]);
      for (;;) {
        if (buffered.length < 2) return;
        let length = buffered[1] & 127, start = 2;
        if (length === 126) { if (buffered.length < 4) return; length = buffered.readUInt16BE(2); start = 4; }
        else if (length === 127) { if (buffered.length < 10) return; length = Number(buffered.readBigUInt64BE(2)); start = 10; }
        if (buffered.length < start + length) return;
        const fin = buffered[0] & 128, opcode = buffered[0] & 15;
        if (opcode === 0 || opcode === 1) message.push(buffered.subarray(start, start + length));
        buffered = buffered.subarray(start + length);
        if (fin && (opcode === 0 || opcode === 1)) {
          const data = Buffer.concat(message).toString('utf8');
          message = [];
          socket.onmessage({ data });
        }
      }
    });
    socket.send = (text) => {
      const payload = Buffer.from(text, 'utf8'), mask = randomBytes(4);
      const size = payload.length < 126 ? 1 : payload.length < 65536 ? 3 : 9;
      const header = Buffer.alloc(1 + size + 4);
      header[0] = 0x81;
      if (size === 1) header[1] = 0x80 | payload.length;
      else if (size === 3) { header[1] = 0x80 | 126; header.writeUInt16BE(payload.length, 2); }
      else { header[1] = 0x80 | 127; header.writeBigUInt64BE(BigInt(payload.length), 2); }
      mask.copy(header, 1 + size);
      for (let i = 0; i < payload.length; i++) payload[i] ^= mask[i & 3];
      stream.write(Buffer.concat([header, payload]));
    };
    socket.onopen();
  });
  upgrade.end();
  return socket;
}

// A DevTools connection: send(method, params, sessionId) resolves to the result.
function connect(address) {
  const socket = typeof WebSocket === 'undefined' ? minimalWebSocket(address) : new WebSocket(address);
  const pending = new Map();
  let next = 1;
  const events = [];
  socket.onmessage = (message) => {
    const reply = JSON.parse(message.data);
    if (reply.method) events.push(reply);
    const waiting = pending.get(reply.id);
    if (!waiting) return;
    pending.delete(reply.id);
    if (reply.error) waiting.reject(new Error(reply.error.message));
    else waiting.resolve(reply.result);
  };
  const connection = {
    events,  // every event DevTools sent, with its method, params and sessionId
    // A page that never gives the browser its turn again answers nothing: 30 s at most.
    send(method, params = {}, sessionId = undefined) {
      const id = next++;
      socket.send(JSON.stringify({ id, method, params, sessionId }));
      return new Promise((resolve, reject) => {
        const timer = setTimeout(() => { pending.delete(id); reject(new Error('no answer to ' + method)); }, 30000);
        pending.set(id, { resolve: (r) => { clearTimeout(timer); resolve(r); },
                          reject: (e) => { clearTimeout(timer); reject(e); } });
      });
    },
  };
  return new Promise((resolve, reject) => {
    socket.onopen = () => resolve(connection);
    socket.onerror = () => reject(new Error('cannot reach Chromium at ' + address));
  });
}

// A new tab of width x height CSS pixels (one device pixel each) on the address.
export async function openTab(browser, url, width, height) {
  const { targetId } = await browser.send('Target.createTarget', { url: 'about:blank' });
  const { sessionId } = await browser.send('Target.attachToTarget', { targetId, flatten: true });
  const send = (method, params) => browser.send(method, params, sessionId);
  await send('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor: 1, mobile: false });
  await send('Performance.enable', {});
  await send('Runtime.enable', {});
  await send('Log.enable', {});
  await send('Page.navigate', { url });
  const tab = {
    send,
    // What the tab's console showed as errors: uncaught exceptions, console.error and the
    // browser's own error entries.
    consoleErrors() {
      return browser.events.filter((e) => e.sessionId === sessionId).flatMap((e) => {
        if (e.method === 'Runtime.exceptionThrown')
          return [e.params.exceptionDetails.exception?.description ?? e.params.exceptionDetails.text];
        if (e.method === 'Runtime.consoleAPICalled' && e.params.type === 'error')
          return [e.params.args.map((a) => a.value ?? a.description).join(' ')];
        if (e.method === 'Log.entryAdded' && e.params.entry.level === 'error') return [e.params.entry.text];
        return [];
      });
    },
    async evaluate(expression) {
      const r = await send('Runtime.evaluate', { expression, returnByValue: true, awaitPromise: true });
      if (r.exceptionDetails) throw new Error(r.exceptionDetails.text + ': ' + expression);
      return r.result.value;
    },
    // Polls a page expression until it is true, or fails after ms.
    async waitFor(expression, ms = 10000) {
      const end = Date.now() + ms;
      for (;;) {
        if (await tab.evaluate(`(() => { try { return !!(${expression}); } catch (e) { return false; } })()`)) return;
        if (Date.now() > end) throw new Error('timed out waiting for ' + expression);
        await new Promise((r) => setTimeout(r, 5));
      }
    },
    close: () => browser.send('Target.closeTarget', { targetId }),
  };
  return tab;
}

// Width, height, palette (RGB triples) and pixels (colour numbers) of an indexed PNG of 4 or
// 8 bits a pixel.
export function readIndexedPng(path) {
  const data = readFileSync(path);
  let offset = 8, width = 0, height = 0, depth = 0, palette = null;
  const compressed = [];
  while (offset < data.length) {
    const length = data.readUInt32BE(offset);
    const type = data.toString('ascii', offset + 4, offset + 8);
    const body = data.subarray(offset + 8, offset + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      depth = body[8];
      if ((depth !== 4 && depth !== 8) || body[9] !== 3 || body[12] !== 0) throw new Error(path + ' is not an indexed PNG of 4 or 8 bits');
    } else if (type === 'PLTE') palette = body;
    else if (type === 'IDAT') compressed.push(body);
    offset += 12 + length;
  }
  // Each row: a filter byte, then its bytes predicted from the byte before and the row above.
  const raw = inflateSync(Buffer.concat(compressed));
  const rowBytes = Math.ceil(width * depth / 8);
  const bytes = Buffer.alloc(rowBytes * height);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (rowBytes + 1)];
    for (let x = 0; x < rowBytes; x++) {
      const at = y * rowBytes + x;
      const a = x > 0 ? bytes[at - 1] : 0, b = y > 0 ? bytes[at - rowBytes] : 0;
      const c = x > 0 && y > 0 ? bytes[at - rowBytes - 1] : 0;
      const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
      const predictor = [0, a, b, (a + b) >> 1, pa <= pb && pa <= pc ? a : pb <= pc ? b : c][filter];
      bytes[at] = (raw[y * (rowBytes + 1) + 1 + x] + predictor) & 255;
    }
  }
  const pixels = Buffer.alloc(width * height);
  for (let y = 0; y < height; y++)
    for (let x = 0; x < width; x++) {
      const byte = bytes[y * rowBytes + Math.floor(x * depth / 8)];
      pixels[y * width + x] = depth === 8 ? byte : x % 2 === 0 ? byte >> 4 : byte & 15;
    }
  return { width, height, palette, pixels };
}
