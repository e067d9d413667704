// web.mjs - the browser edition's figures in Chromium headless: the page's download size
// gzipped, navigation to the title page's first input wait, the time page at delay 0 and 5,
// and the tab's CPU while the program waits at a menu, each also written to the results file
// as "ID<TAB>VALUE<TAB>UNIT" for bench/check.py and bench/web_targets.tsv. With a screenshot
// path, a screenshot of the time page in the browser is left there (the README's picture).
//   node [--experimental-websocket] bench/web.mjs <page folder> <results> [rounds] [screenshot.png]
import { appendFileSync, readdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { gzipSync } from 'node:zlib';
import { launchChromium, openTab, serveFolder } from '../tests/web/browser.mjs';

const folder = resolve(process.argv[2] || 'build/web');
const results = process.argv[3];
const rounds = Number(process.argv[4] || 10);
const screenshot = process.argv[5];
const PaceMs = 1995;  // 399 pauses of 5 ms
writeFileSync(results, '');
const record = (id, value, unit) => appendFileSync(results, `${id}\t${value}\t${unit}\n`);
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

async function key(tab, k) {
  const code = k === 'Enter' ? 'Enter' : k === 'ArrowUp' ? 'ArrowUp' : /[0-9]/.test(k) ? 'Digit' + k : 'Key' + k.toUpperCase();
  await tab.send('Input.dispatchKeyEvent', { type: 'keyDown', key: k, code, text: k.length === 1 ? k : undefined });
  await tab.send('Input.dispatchKeyEvent', { type: 'keyUp', key: k, code });
}

// Presses a key and returns the program's answer: from the key to its next input wait.
async function answer(tab, k) {
  await key(tab, k);
  const waits = await tab.evaluate('Module.page.inputWaits');
  await tab.waitFor(`Module.page.inputWaits > ${waits}`, 20000);
  return tab.evaluate('Module.page.inputToWaitMs');
}

let total = 0;
for (const file of readdirSync(folder)) {
  const size = gzipSync(readFileSync(join(folder, file)), { level: 9 }).length;
  total += size;
  console.log(`gzipped ${file}: ${(size / 1024).toFixed(1)} KB`);
}
console.log(`download, gzipped: ${(total / 1024).toFixed(1)} KB`);
record('web_download_gzipped', (total / 1024).toFixed(1), 'KB');

const server = await serveFolder(folder);
const browser = await launchChromium();
const url = `http://127.0.0.1:${server.address().port}/index.html`;
try {
  const titles = [];
  for (let i = 0; i < rounds; i++) {
    const tab = await openTab(browser, url, 1280, 960);
    await tab.waitFor('Module.page.inputWaits > 0');
    titles.push(await tab.evaluate('Module.page.firstWaitMs'));
    await tab.close();
  }
  console.log(`navigation to the title's first input wait: median ${median(titles).toFixed(0)} ms ` +
              `(${Math.min(...titles).toFixed(0)}-${Math.max(...titles).toFixed(0)}, ${rounds} loads)`);
  record('web_title', median(titles).toFixed(1), 'ms');

  const tab = await openTab(browser, url, 1280, 960);
  await tab.waitFor('Module.page.inputWaits > 1');
  const first = await answer(tab, 'g');
  const delay5 = [];
  for (let i = 0; i < Math.min(rounds, 5); i++) delay5.push(await answer(tab, '0'));
  console.log(`time page at delay 5: first ${first.toFixed(0)} ms, then median ${median(delay5).toFixed(0)} ms`);
  record('web_pace_delay5_off_pct', (Math.abs(median(delay5) - PaceMs) / PaceMs * 100).toFixed(2), 'pct');
  if (screenshot) {
    const { data } = await tab.send('Page.captureScreenshot', { format: 'png' });
    writeFileSync(screenshot, Buffer.from(data, 'base64'));
  }
  await answer(tab, 'r');
  await answer(tab, 'o');
  await answer(tab, 'ArrowUp');
  await answer(tab, '0');
  await answer(tab, 'Enter');
  const delay0 = [];
  await answer(tab, 'g');
  for (let i = 0; i < rounds; i++) delay0.push(await answer(tab, '0'));
  console.log(`time page at delay 0, key to the page shown: median ${median(delay0).toFixed(1)} ms`);
  record('web_time_page_delay0', median(delay0).toFixed(1), 'ms');
  await answer(tab, 'r');
  await sleep(1000);
  const before = await tab.send('Performance.getMetrics', {});
  const started = Date.now();
  await sleep(10000);
  const after = await tab.send('Performance.getMetrics', {});
  const task = (m) => m.metrics.find((x) => x.name === 'TaskDuration').value;
  const cpu = (task(after) - task(before)) / ((Date.now() - started) / 1000) * 100;
  console.log(`tab's main thread at the main menu over 10 s: ${cpu.toFixed(2)} % of a core`);
  record('web_idle_cpu', cpu.toFixed(2), 'pct');
  await tab.close();
} finally {
  await browser.close();
  server.close();
}
