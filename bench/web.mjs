// web.mjs - the browser edition's figures in Chromium headless: the page's download size
// gzipped; navigation to the title page's first input wait, in rounds with a static page
// showing the same picture; the time page at delay 0 and 5; at every screen that waits for
// input, the tab's main thread and its wake-ups; and the CPU of all the browser's processes
// waiting at the title against the static page. Each figure is also written to the results
// file as "ID<TAB>VALUE<TAB>UNIT" for bench/check.py and bench/web_targets.tsv. With a
// screenshot path, a screenshot of the time page in the browser is left there (the
// README's picture).
//   node [--experimental-websocket] bench/web.mjs <page folder> <results> [rounds] [screenshot.png]
import { appendFileSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { gzipSync } from 'node:zlib';
import { launchChromium, openTab, serveFolder } from '../tests/web/browser.mjs';

const folder = resolve(process.argv[2] || 'build/web');
const results = process.argv[3];
const rounds = Number(process.argv[4] || 10);
const screenshot = process.argv[5];
const PaceMs = 1995;  // 399 pauses of 5 ms
const IdleSeconds = 5;  // at each waiting screen
const SettleSeconds = 3;  // after loading, before the idle figures
writeFileSync(results, '');
const record = (id, value, unit) => appendFileSync(results, `${id}\t${value}\t${unit}\n`);
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// The static page: the title's picture drawn on a canvas of the same size once it is loaded;
// shownMs is then the time from navigation, as the program's firstWaitMs.
const StaticPage = `<!DOCTYPE html>
<html lang="en"><head><meta charset="utf-8"><title>Static</title>
<style>html, body { margin: 0; height: 100%; background: #000; overflow: hidden; }
canvas { display: block; }</style></head>
<body><canvas id="screen" width="1280" height="960"></canvas>
<script>
const picture = new Image();
picture.onload = () => {
  document.getElementById('screen').getContext('2d', { alpha: false }).drawImage(picture, 0, 0);
  window.shownMs = performance.now();
};
picture.src = 'title.png';
</script></body></html>
`;

// CPU seconds (user and system) of this process's descendants so far: the browser and
// every process it started.
function browserCpuSeconds() {
  const parents = new Map(), ticks = new Map();
  for (const pid of readdirSync('/proc').filter((name) => /^[0-9]+$/.test(name))) {
    let stat;
    try { stat = readFileSync(`/proc/${pid}/stat`, 'utf8'); } catch { continue; }
    const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
    parents.set(Number(pid), Number(fields[1]));
    ticks.set(Number(pid), Number(fields[11]) + Number(fields[12]));
  }
  const ours = (pid) => {
    for (let p = parents.get(pid); p; p = parents.get(p)) if (p === process.pid) return true;
    return false;
  };
  let total = 0;
  for (const [pid, t] of ticks) if (ours(pid)) total += t;
  return total / 100;  // USER_HZ
}

// The tab's main-thread task time, in seconds so far.
async function mainThreadSeconds(tab) {
  const { metrics } = await tab.send('Performance.getMetrics', {});
  return metrics.find((m) => m.name === 'TaskDuration').value;
}

// Presses and releases a key on the page.
async function key(tab, k) {
  const code = ['Enter', 'ArrowUp', 'Escape'].includes(k) ? k : /[0-9]/.test(k) ? 'Digit' + k : 'Key' + k.toUpperCase();
  const vk = { Enter: 13, Escape: 27 }[k];
  await tab.send('Input.dispatchKeyEvent', { type: 'keyDown', key: k, code, text: k.length === 1 ? k : undefined,
                                             windowsVirtualKeyCode: vk });
  await tab.send('Input.dispatchKeyEvent', { type: 'keyUp', key: k, code });
}

// Presses a key and returns the program's answer: from the key to its next input wait (the
// count read before the key, as the answer may come before the key's call returns; a pass
// of the wait without an event may come before the key, so the answer is the first wait
// after it, which sets inputToWaitMs).
async function answer(tab, k) {
  const waits = await tab.evaluate('Module.page.inputWaits');
  await key(tab, k);
  await tab.waitFor(`Module.page.inputWaits > ${waits} && Module.page.inputToWaitMs !== null`, 20000);
  return tab.evaluate('Module.page.inputToWaitMs');
}

// The served page's files; the single-file page beside them (pallorin.html) is another way
// to the same program, and its own figure.
const gzipped = (file) => gzipSync(readFileSync(join(folder, file)), { level: 9 }).length;
let total = 0;
for (const file of ['index.html', 'page.js', 'pallorin.js', 'pallorin.wasm']) {
  total += gzipped(file);
  console.log(`gzipped ${file}: ${(gzipped(file) / 1024).toFixed(1)} KB`);
}
console.log(`download, gzipped: ${(total / 1024).toFixed(1)} KB`);
record('web_download_gzipped', (total / 1024).toFixed(1), 'KB');
if (readdirSync(folder).includes('pallorin.html'))
  record('web_single_file_gzipped', (gzipped('pallorin.html') / 1024).toFixed(1), 'KB');

const server = await serveFolder(folder);
const browser = await launchChromium();
const url = `http://127.0.0.1:${server.address().port}/index.html`;
try {
  // The static page's picture: the title page as the browser shows it.
  const staticFolder = mkdtempSync(join(tmpdir(), 'pallorin-static-'));
  {
    const tab = await openTab(browser, url, 1280, 960);
    await tab.waitFor('Module.page.inputWaits > 0');
    await sleep(200);
    const { data } = await tab.send('Page.captureScreenshot', { format: 'png' });
    writeFileSync(join(staticFolder, 'title.png'), Buffer.from(data, 'base64'));
    writeFileSync(join(staticFolder, 'index.html'), StaticPage);
    await tab.close();
  }
  const staticServer = await serveFolder(staticFolder);
  const staticUrl = `http://127.0.0.1:${staticServer.address().port}/index.html`;

  // Loads in turn, each round starting with the other page.
  const titles = [], staticTitles = [];
  const loadOurs = async () => {
    const tab = await openTab(browser, url, 1280, 960);
    await tab.waitFor('Module.page.inputWaits > 0');
    titles.push(await tab.evaluate('Module.page.firstWaitMs'));
    await tab.close();
  };
  const loadStatic = async () => {
    const tab = await openTab(browser, staticUrl, 1280, 960);
    await tab.waitFor('window.shownMs > 0');
    staticTitles.push(await tab.evaluate('window.shownMs'));
    await tab.close();
  };
  for (let i = 0; i < rounds; i++) {
    if (i % 2 === 0) { await loadOurs(); await loadStatic(); } else { await loadStatic(); await loadOurs(); }
  }
  const ratios = titles.map((t, i) => t / staticTitles[i]);
  console.log(`navigation to the title's first input wait: median ${median(titles).toFixed(0)} ms ` +
              `(${Math.min(...titles).toFixed(0)}-${Math.max(...titles).toFixed(0)}, ${rounds} loads); ` +
              `the static page ${median(staticTitles).toFixed(0)} ms; per round ${median(ratios).toFixed(2)}x`);
  record('web_title', median(titles).toFixed(1), 'ms');
  record('web_static_title', median(staticTitles).toFixed(1), 'ms');
  record('web_title_over_static', median(ratios).toFixed(3), 'x');

  // All the browser's processes over 20 s, waiting at the title, against the static page;
  // both from SettleSeconds after their picture, when the browser has done the work of
  // loading them (its optimising compile of the program's code comes in the first seconds).
  // The processes' times come in ticks of 10 ms: 20 s tell 0.05 % apart.
  const browserIdle = async (address, ready) => {
    const tab = await openTab(browser, address, 1280, 960);
    await tab.waitFor(ready);
    await sleep(SettleSeconds * 1000);
    const before = browserCpuSeconds(), started = Date.now();
    await sleep(20000);
    const cpu = (browserCpuSeconds() - before) / ((Date.now() - started) / 1000) * 100;
    await tab.close();
    return cpu;
  };
  const ourCpu = await browserIdle(url, 'Module.page.inputWaits > 0');
  const staticCpu = await browserIdle(staticUrl, 'window.shownMs > 0');
  console.log(`all browser processes over 20 s at the title: ${ourCpu.toFixed(2)} % of a core, ` +
              `the static page ${staticCpu.toFixed(2)} %`);
  record('web_browser_cpu', ourCpu.toFixed(2), 'pct');
  record('web_static_browser_cpu', staticCpu.toFixed(2), 'pct');
  record('web_browser_over_static', (ourCpu / Math.max(staticCpu, 0.01)).toFixed(3), 'x');
  staticServer.close();
  rmSync(staticFolder, { recursive: true, force: true });

  const tab = await openTab(browser, url, 1280, 960);
  await tab.waitFor('Module.page.inputWaits > 0');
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
  await tab.close();

  // Every screen that waits for input, reached as a person would from the title, on a page
  // loaded afresh (timeDelay 5 again): the tab's main thread, and the program's wake-ups
  // (passes of its input wait; one a key, and one a step of a blinking cursor).
  const tour = await openTab(browser, url, 1280, 960);
  await tour.waitFor('Module.page.inputWaits > 0');
  await sleep(SettleSeconds * 1000);
  const screens = [['title', null], ['data_screen', 'n'], ['graph_menu', 'Escape'],
    ['main_menu', 'r'], ['options_screen', 'o'], ['main_menu_again', 'Escape'], ['help_page', 'h']];
  for (const [name, k] of screens) {
    if (k) await answer(tour, k);
    await sleep(500);
    const cpuBefore = await mainThreadSeconds(tour), waitsBefore = await tour.evaluate('Module.page.inputWaits');
    const started = Date.now();
    await sleep(IdleSeconds * 1000);
    const seconds = (Date.now() - started) / 1000;
    const cpu = (await mainThreadSeconds(tour) - cpuBefore) / seconds * 100;
    const wakeUps = (await tour.evaluate('Module.page.inputWaits') - waitsBefore) / seconds;
    console.log(`waiting at ${name}: the tab's main thread ${cpu.toFixed(2)} % of a core, ${wakeUps.toFixed(1)} wake-ups a second`);
    record(`web_idle_${name}`, cpu.toFixed(2), 'pct');
    record(`web_wakeups_${name}`, wakeUps.toFixed(2), 'per_s');
  }
  await tour.close();
} finally {
  await browser.close();
  server.close();
}
