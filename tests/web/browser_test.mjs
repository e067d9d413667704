// browser_test.mjs - the page in a real browser: Chromium headless drives build/web with
// keys and clicks and its canvas must show exactly what the native program's headless shots
// of the same session show; the time page's pace at delay 5; the command line from the
// address; the way the program ended, starting it again and a clean console; the single-file
// page opened from the disk.
//   node [--experimental-websocket] browser_test.mjs <page folder> <native pallorin>
import { spawnSync } from 'node:child_process';
import { copyFileSync, existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';
import { gzipSync } from 'node:zlib';
import { launchChromium, openTab, readIndexedPng, serveFolder } from './browser.mjs';

const [folder, native] = process.argv.slice(2).map((p) => resolve(p));
const work = mkdtempSync(join(tmpdir(), 'pallorin-browser-'));
const ShownDate = '1999-12-31';
const PaceMs = 1995;  // 399 pauses of 5 ms
let passed = 0, failed = 0;

function check(name, ok, detail = '') {
  if (ok) passed++;
  else failed++;
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${name}${ok || !detail ? '' : ': ' + detail}`);
}

// The native program's shots of a script, in work/<name>/.
function nativeShots(name, script, args) {
  const dir = join(work, name);
  spawnSync('mkdir', ['-p', dir]);
  writeFileSync(join(dir, 'script.txt'), script);
  const r = spawnSync(native, ['--headless', '--script', 'script.txt', ...args], { cwd: dir });
  if (r.status !== 0) throw new Error(`native ${name} ended with ${r.status}: ${r.stderr}`);
  return (shot) => join(dir, shot);
}

// The canvas as RGB bytes at framebuffer resolution: one sample from each enlarged pixel.
async function canvasPixels(tab, width, height) {
  const base64 = await tab.evaluate(`(() => {
    const [x, y, w, h] = Module.page.box;
    const data = document.getElementById('screen').getContext('2d').getImageData(x, y, w, h).data;
    const fx = w / ${width}, fy = h / ${height};
    let text = '';
    for (let row = 0; row < ${height}; row++) {
      const bytes = [];
      for (let col = 0; col < ${width}; col++) {
        const i = (Math.floor(row * fy) * w + Math.floor(col * fx)) * 4;
        bytes.push(data[i], data[i + 1], data[i + 2]);
      }
      text += String.fromCharCode.apply(null, bytes);
    }
    return btoa(text);
  })()`);
  return Buffer.from(base64, 'base64');
}

// Pixels where the canvas differs from a native shot, and their bounding box.
async function compareWithShot(tab, path) {
  const png = readIndexedPng(path);
  const rgb = await canvasPixels(tab, png.width, png.height);
  let count = 0, left = 1e9, top = 1e9, right = -1, bottom = -1;
  for (let i = 0; i < png.pixels.length; i++) {
    const p = png.pixels[i] * 3;
    if (rgb[i * 3] === png.palette[p] && rgb[i * 3 + 1] === png.palette[p + 1] && rgb[i * 3 + 2] === png.palette[p + 2]) continue;
    const x = i % png.width, y = Math.floor(i / png.width);
    count++;
    left = Math.min(left, x); right = Math.max(right, x); top = Math.min(top, y); bottom = Math.max(bottom, y);
  }
  return { count, width: right - left + 1, height: bottom - top + 1, where: `${left},${top}` };
}

// Exactly the native shot; or, where an input screen's cursor blinks, the shot but for one
// character cell.
async function expectShot(tab, name, path, cursorMayDiffer = false) {
  const d = await compareWithShot(tab, path);
  const ok = d.count === 0 || (cursorMayDiffer && d.width <= 8 && d.height <= 16);
  check(`canvas shows the native shot: ${name}`, ok, `${d.count} pixels differ in ${d.width}x${d.height} at ${d.where}`);
}

const keyCodes = { Enter: 13, Escape: 27, Tab: 9, F2: 113, ' ': 32 };

// One key press as the browser would dispatch it.
async function press(tab, key) {
  const code = ['Enter', 'Escape', 'Tab', 'F2'].includes(key) ? key : key === ' ' ? 'Space' :
    /[a-z]/i.test(key) ? 'Key' + key.toUpperCase() : /[0-9]/.test(key) ? 'Digit' + key : '';
  const vk = keyCodes[key] || key.toUpperCase().charCodeAt(0);
  const text = key.length === 1 ? key : undefined;
  await tab.send('Input.dispatchKeyEvent', { type: 'keyDown', key, code, windowsVirtualKeyCode: vk, text });
  await tab.send('Input.dispatchKeyEvent', { type: 'keyUp', key, code, windowsVirtualKeyCode: vk });
}

// A left click on a framebuffer pixel, through the picture's place on the canvas.
async function click(tab, fx, fy, width) {
  const [x, y, w] = await tab.evaluate('Module.page.box');
  const factor = w / width;
  const at = { x: x + (fx + 0.5) * factor, y: y + (fy + 0.5) * factor };
  await tab.send('Input.dispatchMouseEvent', { type: 'mouseMoved', ...at });
  await tab.send('Input.dispatchMouseEvent', { type: 'mousePressed', button: 'left', clickCount: 1, ...at });
  await tab.send('Input.dispatchMouseEvent', { type: 'mouseReleased', button: 'left', clickCount: 1, ...at });
}

// Waits until a file has come whole into the download folder.
async function downloaded(path) {
  const end = Date.now() + 10000;
  while (!existsSync(path)) {
    if (Date.now() > end) throw new Error('no download ' + path);
    await new Promise((r) => setTimeout(r, 20));
  }
  await new Promise((r) => setTimeout(r, 200));
  return readFileSync(path);
}

// Ctrl+S and Ctrl+E become the browser's downloads of the files the window would save: the
// picture as the script's shot (byte for byte), the run as its csv, and its parameters.
async function saveKeys(browser, tab, shot) {
  const folder = join(work, 'downloads');
  mkdirSync(folder);
  await browser.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: folder });
  for (const [key, code] of [['s', 'KeyS'], ['e', 'KeyE']]) {
    await tab.send('Input.dispatchKeyEvent', { type: 'keyDown', key, code, modifiers: 2, windowsVirtualKeyCode: code.charCodeAt(3) });
    await tab.send('Input.dispatchKeyEvent', { type: 'keyUp', key, code, modifiers: 2, windowsVirtualKeyCode: code.charCodeAt(3) });
  }
  const picture = await downloaded(join(folder, 'pallorin-001.png'));
  check('Ctrl+S downloads the screen as the native shot, byte for byte', picture.equals(readFileSync(shot('title.png'))));
  const csv = await downloaded(join(folder, 'pallorin-002.csv'));
  writeFileSync(join(work, 'downloaded.csv'), csv);
  const same = spawnSync('python3', [join(import.meta.dirname ?? new URL('.', import.meta.url).pathname, 'compare_csv.py'),
    join(work, 'downloaded.csv'), shot('run.csv')]);
  check('Ctrl+E downloads the run as the native csv', same.status === 0, String(same.stderr));
  const parameters = String(await downloaded(join(folder, 'pallorin-002.txt')));
  check('Ctrl+E downloads the run\'s parameters', parameters.startsWith('m = ') && parameters.includes('delay = 5 ms'), parameters);
  const title = await tab.evaluate('document.title');
  check('the page title tells what was saved', title === 'Saved pallorin-002.csv', title);
  await settled(tab);
  await expectShot(tab, 'title page after the save keys, which the program did not see', shot('title.png'));
}

// Does something and returns when the program has answered it and waits for input again
// (the count is read first: the answer may come before the action's call returns). A pass
// of the wait may also come between that reading and the action's event, without an event
// (a timed wake): the answer is a wait after the last event, which is when inputToWaitMs is
// set.
async function answered(tab, action) {
  const waits = await tab.evaluate('Module.page.inputWaits');
  await action();
  await tab.waitFor(`(Module.page.inputWaits > ${waits} && Module.page.inputToWaitMs !== null) ||
                     Module.page.exitStatus !== null`);
}

// Returns once the program has taken every event the page queued and waits for input: it
// wakes for events only, so there may be no further wait to count.
async function settled(tab) {
  await tab.waitFor('Module.page.waker !== null && Module.page.queuedEvents() === 0');
}

const session = async (browser, server) => {
  const shot = nativeShots('session', [
    'shot title.png', 'csv run.csv', 'key g', 'shot time.png', 'key 0', 'key p', 'shot phase.png', 'key v',
    'click 270 290', 'shot read.png', 'click 20 470', 'key r', 'key n', 'type 1x   ', 'key Enter',
    'shot refused.png', 'key Esc', 'shot phase-again.png', 'key r', 'key q', ''].join('\n'), ["--date", ShownDate]);
  const port = server.address().port;
  const tab = await openTab(browser, `http://127.0.0.1:${port}/index.html?--date=${ShownDate}`, 1280, 960);
  await tab.waitFor('Module.page.inputWaits > 0');
  await expectShot(tab, 'title page', shot('title.png'));
  // A smaller page: the picture at its own size, centred; then the whole-factor size again.
  await tab.send('Emulation.setDeviceMetricsOverride', { width: 1000, height: 700, deviceScaleFactor: 1, mobile: false });
  await tab.waitFor("Module.page.box.join() === '180,110,640,480'");
  await expectShot(tab, 'title page on a smaller page, centred', shot('title.png'));
  await tab.send('Emulation.setDeviceMetricsOverride', { width: 1280, height: 960, deviceScaleFactor: 1, mobile: false });
  await tab.waitFor("Module.page.box.join() === '0,0,1280,960'");
  // The button goes full screen, Alt+Enter back; neither reaches the program as a key.
  const button = await tab.evaluate(`(() => { const b = document.getElementById('fullscreen').getBoundingClientRect();
    return { x: b.x + b.width / 2, y: b.y + b.height / 2 }; })()`);
  for (const type of ['mouseMoved', 'mousePressed', 'mouseReleased'])
    await tab.send('Input.dispatchMouseEvent', { type, ...button, button: 'left', clickCount: 1 });
  await tab.waitFor('document.fullscreenElement !== null');
  await tab.send('Input.dispatchKeyEvent', { type: 'keyDown', key: 'Enter', code: 'Enter', modifiers: 1, windowsVirtualKeyCode: 13 });
  await tab.send('Input.dispatchKeyEvent', { type: 'keyUp', key: 'Enter', code: 'Enter', modifiers: 1, windowsVirtualKeyCode: 13 });
  await tab.waitFor('document.fullscreenElement === null');
  await settled(tab);
  await expectShot(tab, 'title page after full screen and back by Alt+Enter', shot('title.png'));
  await saveKeys(browser, tab, shot);
  await answered(tab, () => press(tab, 'g'));
  await expectShot(tab, 'time page', shot('time.png'));
  // The first page also pays for the browser's optimising compile of the program: the pace
  // is that of the page drawn again.
  await answered(tab, () => press(tab, '0'));
  const pace = await tab.evaluate('Module.page.inputToWaitMs');
  // The test tells a page paced by the delay from one that ignores it or pays it twice; how
  // close the pace comes (within 2 %) is the benchmark's figure (web_pace_delay5_off_pct), as
  // a loaded machine moves one page's time by a few per cent.
  check(`time page at delay 5 takes ${PaceMs} ms within 5 % (${pace.toFixed(0)} ms)`, Math.abs(pace - PaceMs) <= 0.05 * PaceMs);
  await answered(tab, () => press(tab, 'p'));
  await expectShot(tab, 'phase page', shot('phase.png'));
  await answered(tab, () => press(tab, 'v'));
  await answered(tab, () => click(tab, 270, 290, 640));
  await expectShot(tab, 'read-out after a click', shot('read.png'));
  await answered(tab, () => click(tab, 20, 470, 640));
  await answered(tab, () => press(tab, 'r'));
  await answered(tab, () => press(tab, 'n'));
  for (const key of '1x   ') await answered(tab, () => press(tab, key));
  await tab.evaluate(`(() => { const p = Module.page, tone = p.tone; p.tones = [];
    p.tone = (hz) => { p.tones.push(hz); tone(hz); }; })()`);
  await answered(tab, () => press(tab, 'Enter'));
  await expectShot(tab, 'refusal of letters in a number field', shot('refused.png'), true);
  const tones = await tab.evaluate('Module.page.tones');
  check('the refusal beeps: a tone started and stopped', tones.length === 2 && tones[0] > 0 && tones[1] === 0, JSON.stringify(tones));
  // Esc leaves the data screen and the phase page animates; Esc again draws the rest at once.
  await press(tab, 'Escape');
  const started = Date.now();
  await new Promise((r) => setTimeout(r, 300));
  await answered(tab, () => press(tab, 'Escape'));
  const took = Date.now() - started;
  check(`Esc during the animation ends it at once (${took} ms of ${PaceMs})`, took < 1200);
  await expectShot(tab, 'page after Esc during its animation', shot('phase-again.png'));
  await answered(tab, () => press(tab, 'r'));
  await answered(tab, () => press(tab, 'q'));
  await tab.waitFor('Module.page.exitStatus !== null');
  const ending = await tab.evaluate(`[Module.page.exitStatus, document.getElementById('ending').hidden,
    document.getElementById('screen').hidden, document.getElementById('ending').textContent, document.title]`);
  check('quit ends with status 0 shown in place of the canvas', ending[0] === 0 && !ending[1] && ending[2], JSON.stringify(ending));
  check('the title of an ended program offers no save keys', ending[4] === 'Pallorin ended', ending[4]);
  await startAgain(tab, shot('title.png'));
  const errors = tab.consoleErrors();
  check('the console shows no error in the whole session, its end included', errors.length === 0, errors.join(' | '));
  await tab.close();
};

// The lab's keys: K keeps the run shown, a new run is drawn over it in the kept run's colour,
// M measures it on the message line, F2 shows the keys page; each as the native program.
const lab = async (browser, server) => {
  const setUp = ['--set', 'theta0=1', '--set', 'm=1', '--set', 'dt=0.05', '--date', ShownDate];
  const shot = nativeShots('lab', ['key g', 'key k', 'shot kept.png', 'key n', 'key Tab', 'key Tab',
    'type 2    ', 'key Enter', 'shot compared.png', 'key m', 'shot measured.png', 'key F2',
    'shot keys.png', 'key Enter', 'key r', 'key q', ''].join('\n'), setUp);
  const query = setUp.map((arg, i) => (i % 2 ? '=' : i ? '&' : '') + arg).join('');
  const tab = await openTab(browser, `http://127.0.0.1:${server.address().port}/index.html?${query}`, 1280, 960);
  await tab.waitFor('Module.page.inputWaits > 0');
  await answered(tab, () => press(tab, 'g'));
  await answered(tab, () => press(tab, 'k'));
  await expectShot(tab, 'K keeps the run and names its colour', shot('kept.png'));
  for (const key of ['n', 'Tab', 'Tab', ...'2    ', 'Enter']) await answered(tab, () => press(tab, key));
  await expectShot(tab, 'the kept run drawn under the new run, named on the legend line', shot('compared.png'));
  await answered(tab, () => press(tab, 'm'));
  await expectShot(tab, 'M measures the run on the message line', shot('measured.png'));
  await answered(tab, () => press(tab, 'F2'));
  await expectShot(tab, 'F2 shows the page of the keys', shot('keys.png'));
  await answered(tab, () => press(tab, 'Enter'));
  await tab.close();
};

// The region x, y, w x h of what the page shows (the canvas and what is over it), as RGB bytes
// at framebuffer resolution sampled from each pixel enlarged by k.
async function shownRegion(tab, x, y, w, h, k) {
  const { data } = await tab.send('Page.captureScreenshot', { format: 'png' });
  const values = await tab.evaluate(`(async () => {
    const image = new Image();
    image.src = 'data:image/png;base64,${data}';
    await image.decode();
    const c = document.createElement('canvas');
    c.width = image.width;
    c.height = image.height;
    const g = c.getContext('2d');
    g.drawImage(image, 0, 0);
    const rgb = [];
    for (let row = ${y}; row < ${y + h}; row++)
      for (let col = ${x}; col < ${x + w}; col++) rgb.push(...g.getImageData(col * ${k}, row * ${k}, 1, 1).data.slice(0, 3));
    return rgb;
  })()`);
  return Buffer.from(values);
}

// Whether the RGB bytes of a region equal a native shot's pixels there.
function regionIsShot(rgb, png, x, y, w, h) {
  for (let row = 0; row < h; row++)
    for (let col = 0; col < w; col++) {
      const p = png.pixels[(y + row) * png.width + x + col] * 3, i = (row * w + col) * 3;
      if (rgb[i] !== png.palette[p] || rgb[i + 1] !== png.palette[p + 1] || rgb[i + 2] !== png.palette[p + 2]) return false;
    }
  return true;
}

// The data screen's blinking cursor is shown by the page while the program sleeps: no wake-up
// between keys, the canvas keeps the program's picture, and what the page shows over it in
// each step is the native program's look of that step; a key moves the blink to the next cell,
// leaving the screen (Esc draws the graphs) ends it.
const blink = async (browser, server) => {
  const shot = nativeShots('blink', ['key n', 'shot off.png', 'wait 300', 'shot on.png', 'key 1', 'shot typed.png',
    'key Esc', 'shot graphs.png', 'key r', 'key q', ''].join('\n'), ['--date', ShownDate]);
  const tab = await openTab(browser, `http://127.0.0.1:${server.address().port}/index.html?--date=${ShownDate}`, 1280, 960);
  await tab.waitFor('Module.page.inputWaits > 0');
  await answered(tab, () => press(tab, 'n'));
  const state = `(() => { const box = document.getElementById('blink'), upper = box.querySelectorAll('canvas')[1];
    const a = upper.getAnimations()[0];
    return { hidden: box.hidden, x: box.offsetLeft, y: box.offsetTop, w: box.offsetWidth, h: box.offsetHeight,
             start: a && a.startTime, upper: Number(getComputedStyle(upper).opacity), now: performance.now(),
             waits: Module.page.inputWaits, answered: Module.page.lastInputMs + Module.page.inputToWaitMs }; })()`;
  const first = await tab.evaluate(state);
  check('the blink is shown over the cursor cell', !first.hidden && first.w > 0 && first.w <= 32 && first.h <= 32, JSON.stringify(first));
  check('the blink starts as the screen waits', first.start >= first.answered - 50 && first.start <= first.answered + 1,
    JSON.stringify(first));
  const [off, on] = [readIndexedPng(shot('off.png')), readIndexedPng(shot('on.png'))];
  const region = [first.x / 2, first.y / 2, first.w / 2, first.h / 2];
  for (const wanted of [0, 1, 0, 1]) {
    const step = async () => { const s = await tab.evaluate(state); return Math.floor((s.now - s.start) / 300) % 2; };
    await tab.waitFor(`(() => { const a = document.getElementById('blink').querySelectorAll('canvas')[1].getAnimations()[0];
      const t = (performance.now() - a.startTime) % 600; return t > ${wanted * 300 + 60} && t < ${wanted * 300 + 200}; })()`, 2000);
    const before = await step();
    const rgb = await shownRegion(tab, ...region, 2);
    const after = await step();
    const upper = (await tab.evaluate(state)).upper;
    if (before !== wanted || after !== wanted) continue;  // the capture crossed a step: no verdict
    check(`the page shows the ${wanted ? 'cursor' : 'plain'} look in its step`, regionIsShot(rgb, wanted ? on : off, ...region));
    check(`the look shown follows the program's clock (step ${wanted})`, upper === wanted, String(upper));
  }
  const later = await tab.evaluate(state);
  check('the program sleeps while the cursor blinks', later.waits === first.waits, `${later.waits - first.waits} wake-ups`);
  await expectShot(tab, 'the canvas keeps the program\'s picture under the blink', shot('off.png'));
  await answered(tab, () => tab.send('Input.dispatchMouseEvent', { type: 'mouseMoved', x: 100, y: 700 }));
  const woken = await tab.evaluate(state);
  check('a wake-up between the steps (the pointer moved) leaves the blink in step', !woken.hidden && woken.start === first.start,
    JSON.stringify(woken));
  await answered(tab, () => press(tab, '1'));
  const moved = await tab.evaluate(state);
  check('a key moves the blink to the next cell', !moved.hidden && moved.x === first.x + 16 && moved.start > first.start, JSON.stringify(moved));
  await expectShot(tab, 'the typed character, the blink starting again', shot('typed.png'));
  await answered(tab, () => press(tab, 'Escape'));
  check('leaving the screen ends the blink', (await tab.evaluate(state)).hidden);
  await expectShot(tab, 'the graphs after the data screen', shot('graphs.png'));
  await tab.close();
};

// After the end "Start again" shows, and Enter starts the program afresh on the same address.
async function startAgain(tab, titleShot) {
  const again = await tab.evaluate("!document.getElementById('again').hidden && document.activeElement.id === 'again'");
  check('the ended page offers "Start again"', again);
  await press(tab, 'Enter');
  await tab.waitFor('Module.page.exitStatus === null && Module.page.inputWaits > 0');
  await expectShot(tab, 'title page again after Start again', titleShot);
}

// The command line from the address: an adapter, --help, no adapter, bad options.
const addresses = async (browser, server) => {
  const base = `http://127.0.0.1:${server.address().port}/index.html`;
  const shot = nativeShots('ega', 'shot title.png\nkey q\n', ['--adapter', 'ega', '--date', ShownDate]);
  let tab = await openTab(browser, `${base}?--adapter=ega&--date=${ShownDate}`, 1280, 960);
  await tab.waitFor('Module.page.inputWaits > 0');
  await expectShot(tab, 'title page on the EGA adapter from the address', shot('title.png'));
  await tab.close();
  // The set-up a teacher shares as a link: an adapter and a start value.
  const setUp = nativeShots('set-up', 'key g\nshot time.png\nkey r\nkey q\n',
    ['--adapter', 'ega', '--set', 'theta0=2.5', '--date', ShownDate]);
  tab = await openTab(browser, `${base}?--adapter=ega&--set=theta0=2.5&--date=${ShownDate}`, 1280, 960);
  await tab.waitFor('Module.page.inputWaits > 0');
  await answered(tab, () => press(tab, 'g'));
  await expectShot(tab, 'time page of a set-up from the address', setUp('time.png'));
  await tab.close();
  // The options that read or write the user's files, or run without the canvas, are refused
  // at once: a device as the script would ask in a dialog for each line, or be read for
  // 32 MiB. An argument that decodes to a NUL byte is refused as written.
  const notHere = (option) => `pallorin: option ${option} does not work in the browser`;
  const endings = [['--help', 0, 'Usage: pallorin'], ['--adapter=none', 1, 'Graphics Error: '],
    ['--colour', 2, "unknown option '--colour'"], ['%zz', 2, "unknown option '%zz'"],
    ['--script=/dev/tty', 2, notHere('--script')], ['--script=/dev/urandom', 2, notHere('--script')],
    ['--headless&--script=run.txt', 2, notHere('--headless')], ['--save-dir=lesson', 2, notHere('--save-dir')],
    ['--set=m=1%00junk', 2, 'pallorin: --set m=1%00junk: ']];
  for (const [query, status, text] of endings) {
    const start = Date.now();
    tab = await openTab(browser, `${base}?${query}`, 1280, 960);
    await tab.waitFor('Module.page.exitStatus !== null');
    const [got, output, shown, title] = await tab.evaluate(`[Module.page.exitStatus,
      document.getElementById('output').textContent, !document.getElementById('ending').hidden, document.title]`);
    const oneLine = !text.startsWith('pallorin: ') || output.trim().split('\n').length === 1;
    check(`${query} in the address shows its text and status ${status}`,
      got === status && output.includes(text) && shown && oneLine && Date.now() - start < 10000,
      `status ${got}, text ${JSON.stringify(output.slice(0, 80))}, ${Date.now() - start} ms`);
    check(`after ${query} the title offers no save keys`, !title.includes('Ctrl'), title);
    if (query === '--help')
      check('--help in the page offers only the options that act there', !/^ {2}--(headless|script|save-dir|scale)\b/m.test(output) &&
        output.includes('do nothing there'), output);
    await tab.close();
  }
};

// S and a small B of the classic driven pendulum: computed on the page's one thread in
// slices between frames, they show what the native program's workers compute.
const longRuns = async (browser, server) => {
  const setUp = ['m=1', 'R=9.8', 'b=48.02', 'T0=9.425', 'dt=0.047', 'driving=2', 'F0=14.7', 'delay=0'];
  const typed = ['1', '9' + ' '.repeat(11), '14' + ' '.repeat(10), '40  ', '20' + ' '.repeat(5), '20  '];
  const shot = nativeShots('long-runs', ['key g', 'key S', 'shot section.png', 'key B',
    ...typed.map((t) => 'type ' + t), 'key Enter', 'shot diagram.png', 'key r', 'key q', ''].join('\n'),
    [...setUp.flatMap((v) => ['--set', v]), '--date', ShownDate]);
  const query = setUp.map((v) => '--set=' + v).join('&');
  const tab = await openTab(browser, `http://127.0.0.1:${server.address().port}/index.html?${query}&--date=${ShownDate}`, 1280, 960);
  await tab.waitFor('Module.page.inputWaits > 0');
  await answered(tab, () => press(tab, 'g'));
  await answered(tab, () => press(tab, 'S'));
  await expectShot(tab, 'the Poincare section', shot('section.png'));
  await answered(tab, () => press(tab, 'B'));
  for (const key of typed.join('')) await answered(tab, () => press(tab, key));
  await answered(tab, () => press(tab, 'Enter'));
  await expectShot(tab, 'the bifurcation diagram of a small sweep', shot('diagram.png'));
  await tab.close();
};

// The single-file page opened straight from the disk, as a teacher hands it out: the same
// title page as the native program's, a clean console, and within the download target.
const singleFile = async (browser) => {
  const page = join(folder, 'pallorin.html');
  const size = gzipSync(readFileSync(page), { level: 9 }).length;
  check(`the single-file page is below 400 KB gzipped (${(size / 1024).toFixed(1)} KB)`, size < 400 * 1024);
  const shot = nativeShots('single-file', 'shot title.png\nkey q\n', ['--date', ShownDate]);
  const tab = await openTab(browser, `${pathToFileURL(page)}?--date=${ShownDate}`, 1280, 960);
  await tab.waitFor('Module.page.inputWaits > 0');
  await expectShot(tab, 'title page of the single file opened from the disk', shot('title.png'));
  await answered(tab, () => press(tab, 'q'));
  await tab.waitFor('Module.page.exitStatus === 0');
  await startAgain(tab, shot('title.png'));
  const errors = tab.consoleErrors();
  check('the single file leaves the console clean', errors.length === 0, errors.join(' | '));
  await tab.close();
};

// A page whose program cannot be loaded (its wasm missing) says so instead of staying black.
const missingProgram = async (browser) => {
  const broken = join(work, 'broken');
  mkdirSync(broken);
  for (const file of ['index.html', 'page.js', 'pallorin.js']) copyFileSync(join(folder, file), join(broken, file));
  const server = await serveFolder(broken);
  const tab = await openTab(browser, `http://127.0.0.1:${server.address().port}/index.html`, 1280, 960);
  await tab.waitFor('Module.page.exitStatus !== null');
  const [status, text] = await tab.evaluate("[Module.page.exitStatus, document.getElementById('ending').textContent]");
  check('a page without its wasm shows that the program stopped, status 1', status === 1 && text.includes('stopped'), text);
  await tab.close();
  server.close();
};

let browser = null, server = null;
try {
  server = await serveFolder(folder);
  browser = await launchChromium();
  await session(browser, server);
  await lab(browser, server);
  await blink(browser, server);
  await addresses(browser, server);
  await longRuns(browser, server);
  await missingProgram(browser);
  await singleFile(browser);
} catch (e) {
  check('the browser session runs to its end', false, e.stack || String(e));
} finally {
  if (browser) await browser.close();
  if (server) server.close();
  rmSync(work, { recursive: true, force: true });
}
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed === 0 && passed > 0 ? 0 : 1);
