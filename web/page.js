// page.js - the page's side of Pallorin's web backend: the command line from the address,
// the canvas, the queue of key and mouse events, the speaker, full screen, the end of the
// program and starting it again. Loaded before pallorin.js, which finds all of it in Module.page.
'use strict';

(function () {
  const canvas = document.getElementById('screen');
  const context = canvas.getContext('2d', { alpha: false });
  const output = document.getElementById('output');
  const ending = document.getElementById('ending');
  const fullscreenButton = document.getElementById('fullscreen');
  const againButton = document.getElementById('again');
  const blinkBox = document.getElementById('blink');
  const blinkLooks = blinkBox.querySelectorAll('canvas');
  const frame = document.createElement('canvas');  // the framebuffer at its own size
  const frameContext = frame.getContext('2d');
  const KeyEvent = 1, MoveEvent = 2, PressEvent = 3, ReleaseEvent = 4, RepaintEvent = 5;
  const queue = [];
  let audio = null;
  let oscillator = null;
  let pointerVisible = true;
  let blinkWanted = null;  // the blink the program left to the page, and the one shown
  let blinkShown = null;
  let blinkAnimation = null;

  // The program's arguments: the address's query, split at '&' ("?--adapter=ega&--no-mouse");
  // an argument whose escapes do not decode, or decode to a NUL byte (where the program's
  // C strings would end), is passed as written, for the program to refuse.
  function argumentsFromAddress() {
    const decode = (a) => {
      try { const d = decodeURIComponent(a); return d.includes('\0') ? a : d; } catch (e) { return a; }
    };
    const query = location.search.replace(/^\?/, '');
    return query ? query.split('&').filter((a) => a !== '').map(decode) : [];
  }

  // Queues one event and wakes the program if it waits for one.
  function queueEvent(event) {
    const last = queue[queue.length - 1];
    if (event.kind === MoveEvent && last && last.kind === MoveEvent) queue.pop();
    queue.push(event);
    page.lastInputMs = performance.now();
    page.inputToWaitMs = null;
    if (page.waker) page.waker();
  }

  // The canvas's backing store follows its size on the page, in device pixels.
  function fitCanvas() {
    const ratio = window.devicePixelRatio || 1;
    const width = Math.max(1, Math.round(canvas.clientWidth * ratio));
    const height = Math.max(1, Math.round(canvas.clientHeight * ratio));
    if (canvas.width === width && canvas.height === height) return false;
    canvas.width = width;
    canvas.height = height;
    return true;
  }

  // A mouse event's place in canvas pixels.
  function canvasPoint(e) {
    const box = canvas.getBoundingClientRect();
    return {
      x: Math.floor((e.clientX - box.left) * canvas.width / Math.max(1, box.width)),
      y: Math.floor((e.clientY - box.top) * canvas.height / Math.max(1, box.height)),
    };
  }

  // The driver's button bit of a DOM button: 1 left, 2 right, 4 middle.
  function buttonBit(button) { return button === 0 ? 1 : button === 2 ? 2 : button === 1 ? 4 : 0; }

  // Full screen for the whole page, or back; a browser that refuses leaves the page as it is.
  function toggleFullscreen() {
    if (document.fullscreenElement) document.exitFullscreen();
    else document.documentElement.requestFullscreen().catch(() => {});
  }

  // Keys the browser keeps: its own full screen and tools, the system's Meta combinations,
  // and Ctrl with keys that are not letters (zoom).
  function browserKey(e) {
    if (e.metaKey || e.key === 'F11' || e.key === 'F12') return true;
    return e.ctrlKey && !/^Key[A-Z]$/.test(e.code);
  }

  // Alt+Enter toggles full screen here, where the browser allows it; other keys but the
  // browser's are queued with their modifier bits (DomModifier of platform/backends/web_keys.h).
  function onKeyDown(e) {
    if (page.exitStatus !== null) {
      if (e.key === 'Enter') startAgain();
      return;
    }
    if (audio && audio.state === 'suspended') audio.resume();
    if (e.altKey && (e.key === 'Enter')) {
      e.preventDefault();
      if (!e.repeat) toggleFullscreen();
      return;
    }
    if (browserKey(e)) return;
    e.preventDefault();
    const modifiers = (e.shiftKey ? 1 : 0) | (e.ctrlKey ? 2 : 0) | (e.altKey ? 4 : 0) |
      (e.metaKey ? 8 : 0) | (e.getModifierState && e.getModifierState('AltGraph') ? 16 : 0) |
      (e.repeat ? 32 : 0);
    queueEvent({ kind: KeyEvent, key: e.key, code: e.code, n: modifiers });
  }

  // A move, press or release, in canvas pixels with the button's bit.
  function onPointer(kind, e) {
    const p = canvasPoint(e);
    queueEvent({ kind: kind, x: p.x, y: p.y, n: kind === MoveEvent ? 0 : buttonBit(e.button) });
  }

  // What each exit status says (ExitStatus of platform/include/platform.h).
  const EndingOf = { 0: 'ended', 1: 'ended with an error', 2: 'refused its command line',
    3: 'ended: its event script was used up' };

  // The program afresh, with the same address and so the same command line.
  function startAgain() { location.reload(); }

  // How the program ended, in place of the canvas, and the button that starts it again; a
  // program stopped by an internal error ends with status 1.
  function showEnding(status, why = '') {
    page.exitStatus = status;
    canvas.hidden = true;
    blinkWanted = null;
    showWantedBlink();
    fullscreenButton.hidden = true;
    if (oscillator) page.tone(0);
    const how = why ? 'stopped: ' + why : EndingOf[status] || 'ended with an error';
    ending.textContent = 'Pallorin ' + how + ' (exit status ' + status + ').';
    document.title = 'Pallorin ' + how;  // no longer the save keys of a running program
    ending.dataset.status = String(status);
    ending.hidden = false;
    againButton.hidden = false;
    againButton.focus();
    if (document.fullscreenElement) document.exitFullscreen();
  }

  // The blink the program left to the page while it sleeps, over the canvas: its two looks on
  // two small canvases over the cell, the upper one shown in every second step by the
  // compositor, on the program's clock (performance.now(), the document timeline's too), so
  // that the main thread has nothing to do between keys. A blink given again unchanged (a
  // wake-up between its steps) goes on as it was.
  function showWantedBlink() {
    if ((blinkWanted && blinkWanted.key) === (blinkShown && blinkShown.key)) return;
    blinkShown = blinkWanted;
    if (blinkAnimation) blinkAnimation.cancel();
    blinkAnimation = null;
    blinkBox.hidden = !blinkShown;
    if (!blinkShown) return;
    const b = blinkShown;
    const cssPerPixel = canvas.clientWidth / Math.max(1, canvas.width);
    Object.assign(blinkBox.style, { left: b.x * cssPerPixel + 'px', top: b.y * cssPerPixel + 'px',
      width: b.w * cssPerPixel + 'px', height: b.h * cssPerPixel + 'px' });
    b.looks.forEach((look, i) => {
      blinkLooks[i].width = b.w;
      blinkLooks[i].height = b.h;
      blinkLooks[i].getContext('2d').putImageData(new ImageData(new Uint8ClampedArray(look.buffer), b.w, b.h), 0, 0);
    });
    blinkAnimation = blinkLooks[1].animate(
      [{ opacity: 0 }, { opacity: 0, offset: 0.5 }, { opacity: 1, offset: 0.5 }, { opacity: 1 }],
      { duration: 2 * b.stepMs, iterations: Infinity });
    blinkAnimation.startTime = b.startMs;
  }

  // The program's end unwinds its stack by throwing its exit status, which nothing above it
  // catches: the end is shown by showEnding, so the browser need not report it as an error.
  function isProgramEnd(thrown) { return thrown instanceof Object && thrown.name === 'ExitStatus'; }

  // The program's text output (usage, errors, the text-mode graphics error) on the page.
  function print(text) {
    output.hidden = false;
    output.textContent += text + '\n';
  }

  const page = {
    inputWaits: 0,        // grows by one at each pass of the program's input waits
    firstWaitMs: null,    // when the program first waited for input, from navigation
    lastInputMs: null,    // when the last event was queued
    inputToWaitMs: null,  // from the last event to the next input wait: the program's answer
    box: [0, 0, 0, 0],    // where the picture was last drawn on the canvas
    exitStatus: null,
    waker: null,          // set while the program waits for an event
    ready: () => true,
    // Counts one pass of an input wait, and times the first one and the answer to an event.
    countWait() {
      const now = performance.now();
      page.inputWaits++;
      if (page.firstWaitMs === null) page.firstWaitMs = now;
      if (page.lastInputMs !== null && page.inputToWaitMs === null) page.inputToWaitMs = now - page.lastInputMs;
    },
    canvasSize: () => { fitCanvas(); return [canvas.width, canvas.height]; },
    nextEvent: () => queue.shift() || null,
    queuedEvents: () => queue.length,
    // The framebuffer's RGBA bytes at their own size, enlarged into the box with crisp pixels
    // and black around it (none when the box fills the canvas). The full-screen button comes
    // with the first picture: its text's layout no longer delays the program's start.
    present(bytes, width, height, x, y, w, h) {
      fullscreenButton.hidden = false;
      if (frame.width !== width || frame.height !== height) {
        frame.width = width;
        frame.height = height;
      }
      const pixels = new Uint8ClampedArray(bytes.buffer, bytes.byteOffset, width * height * 4);
      frameContext.putImageData(new ImageData(pixels, width, height), 0, 0);
      if (x > 0 || y > 0 || w < canvas.width || h < canvas.height) {
        context.fillStyle = '#000';
        context.fillRect(0, 0, canvas.width, canvas.height);
      }
      context.imageSmoothingEnabled = false;
      context.drawImage(frame, 0, 0, width, height, x, y, w, h);
      page.box = [x, y, w, h];
    },
    // A changed area of the picture, enlarged by the program, straight into the canvas.
    putArea(bytes, w, h, x, y) {
      const pixels = new Uint8ClampedArray(bytes.buffer, bytes.byteOffset, w * h * 4);
      context.putImageData(new ImageData(pixels, w, h), x, y);
    },
    // The speaker: a square wave of hz Hz, quiet enough beside other sounds; 0 stops it. The
    // browser starts the sound only after a key or click on the page has allowed it.
    tone(hz) {
      if (hz <= 0) {
        if (oscillator) {
          oscillator.stop();
          oscillator.disconnect();
        }
        oscillator = null;
        return;
      }
      if (!audio) {
        const Context = window.AudioContext || window.webkitAudioContext;
        if (!Context) return;
        audio = new Context();
      }
      if (!oscillator) {
        const gain = audio.createGain();
        gain.gain.value = 0.1;
        gain.connect(audio.destination);
        oscillator = audio.createOscillator();
        oscillator.type = 'square';
        oscillator.connect(gain);
        oscillator.start();
      }
      oscillator.frequency.value = hz;
    },
    // The system's pointer over the canvas stands for the driver's. The program hides it
    // around every drawing (a blinking cursor's too) and shows it again before the browser
    // runs: only the state it is left in when the program sleeps is given to the canvas, as a
    // change of its style costs the page a new layout.
    showPointer(visible) { pointerVisible = visible; },
    beforeSleep() {
      const cursor = pointerVisible ? 'default' : 'none';
      if (canvas.style.cursor !== cursor) canvas.style.cursor = cursor;
      showWantedBlink();
    },
    // A blink of w x h canvas pixels at (x, y) for the page to show while the program sleeps
    // (looks: RGBA bytes), or none; either reaches the page when the program sleeps.
    showBlink(look0, look1, w, h, x, y, startMs, stepMs) {
      blinkWanted = { looks: [look0, look1], w, h, x, y, startMs, stepMs, key: [x, y, w, h, startMs, stepMs].join() };
    },
    hideBlink() { blinkWanted = null; },
    // A file the program saved, as the browser's download of that name.
    download(name, bytes) {
      const link = document.createElement('a');
      link.href = URL.createObjectURL(new Blob([bytes]));
      link.download = name;
      link.click();
      setTimeout(() => URL.revokeObjectURL(link.href), 10000);
    },
  };

  // Pointer events: a mouse, and a touch or a pen as its left button.
  window.addEventListener('keydown', onKeyDown);
  canvas.addEventListener('pointermove', (e) => onPointer(MoveEvent, e));
  canvas.addEventListener('pointerdown', (e) => {
    e.preventDefault();
    canvas.focus();
    if (audio && audio.state === 'suspended') audio.resume();
    onPointer(PressEvent, e);
  });
  window.addEventListener('pointerup', (e) => onPointer(ReleaseEvent, e));
  canvas.addEventListener('contextmenu', (e) => e.preventDefault());
  window.addEventListener('resize', () => { if (fitCanvas()) queueEvent({ kind: RepaintEvent }); });
  document.addEventListener('fullscreenchange', () => { fitCanvas(); queueEvent({ kind: RepaintEvent }); });
  fullscreenButton.addEventListener('click', () => { toggleFullscreen(); canvas.focus(); });
  againButton.addEventListener('click', startAgain);
  window.addEventListener('error', (e) => { if (isProgramEnd(e.error)) e.preventDefault(); });
  window.addEventListener('unhandledrejection', (e) => { if (isProgramEnd(e.reason)) e.preventDefault(); });
  fitCanvas();

  window.Module = {
    arguments: argumentsFromAddress(),
    page: page,
    print: print,
    printErr: print,
    onExit: showEnding,
    onAbort: (what) => showEnding(1, 'an internal error (' + what + ')'),
    // The program's code as the page's head began to compile it.
    instantiateWasm(imports, receive) {
      window.pallorinCode.then((code) => WebAssembly.instantiate(code, imports).then((instance) => receive(instance, code)))
        .catch((e) => Module.onAbort('the program cannot start (' + e + ')'));
      return {};
    },
  };
})();
