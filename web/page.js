// SPDX-License-Identifier: MIT
// The page's side of the web edge: the 80x25 screen as text in the DOM, keys and taps as the
// program's key codes, the beep, the program's files in the browser's storage with downloads,
// the printer, and the start options from the address. The program calls in through
// edge_library.js; pre.js hands over the file system before the program starts.
'use strict';

(function () {
  const columns = 80;
  const rows = 25;
  const params = new URLSearchParams(location.search);
  const language = { su: 0, sv: 1 }[(params.get('lang') || '').toLowerCase()];

  // The start options as the program's command-line arguments.
  const args = [];
  if (language === 0) args.push('SU');
  if (language === 1) args.push('SV');
  if (params.get('bw') === '1') args.push('BW');

  // The page's own words, in the language of the address (both when it names none).
  const words = {
    openBank: ['Avaa pankki', 'Öppna bank'],
    bundledBank: ['Mukana tuleva pankki', 'Medföljande bank'],
    openFile: ['Avaa tiedosto', 'Öppna fil'],
    files: ['Tiedostot', 'Filer'],
    clubBank: ['Käytössä avattu pankki', 'Den öppnade banken används'],
    remove: ['Poista', 'Ta bort'],
    ended: ['Ohjelma päättyi (tila %s).', 'Programmet avslutades (status %s).'],
    restart: ['Aloita alusta', 'Börja om'],
  };
  function say(word) {
    const pair = words[word];
    return language === undefined ? pair[0] + ' / ' + pair[1] : pair[language];
  }

  // Extended keys: the codes the terminal edge gives after its 0.
  const extendedKeys = {
    F1: 59, F2: 60, F3: 61, F4: 62, F5: 63, F6: 64, F7: 65, F8: 66, F9: 67, F10: 68,
    Home: 71, ArrowUp: 72, PageUp: 73, ArrowLeft: 75, ArrowRight: 77, End: 79,
    ArrowDown: 80, PageDown: 81, Insert: 82, Delete: 83,
  };
  // Key names of the key-hint bar and the on-screen keys.
  const namedKeys = {
    ENTER: 13, ESC: 27, TAB: 9, 'SHIFT-TAB': -1 - 15, PGDN: -1 - 81, PGUP: -1 - 73,
    F10: -1 - 68, HOME: -1 - 71, END: -1 - 79,
  };

  const page = {
    state: { waiting: false, pausing: false, taken: 0, queued: 0, ended: null, started: false },
    stats: { keyToScreen: [], keyToFrame: [], firstKeyWait: 0 },  // for the benchmark
    printed: [],
    fs: null,
  };
  window.kmoduliPage = page;

  const queue = [];        // keys for the program: a character (>= 0) or -1 - an extended code
  let wakeKey = null;      // the program waiting for a key
  let lastKeyTime = 0;     // when the latest key came, for the benchmark

  // ----- the screen -----

  const screen = document.getElementById('screen');
  const cursor = document.getElementById('cursor');
  const frame = document.getElementById('frame');
  const rowElements = [];
  const rowTexts = [];
  const rowAttrs = [];  // each row's attributes, two hex digits a cell
  for (let r = 0; r < rows; ++r) {
    const row = document.createElement('div');
    row.className = 'row';
    row.textContent = ' '.repeat(columns);
    screen.appendChild(row);
    rowElements.push(row);
    rowTexts.push(' '.repeat(columns));
    rowAttrs.push('07'.repeat(columns));
  }
  let cursorColumn = 0;
  let cursorRow = 0;
  let cellWidth = 8;
  let cellHeight = 16;

  // One row: runs of equal attributes as spans, the characters as text.
  page.drawRow = function (r, cells) {
    const fragment = document.createDocumentFragment();
    let text = '';
    let attrs = '';
    let run = '';
    let runAttr = -1;
    const flush = () => {
      if (!run) return;
      const span = document.createElement('span');
      span.className = 'f' + (runAttr & 15) + ' b' + ((runAttr >> 4) & 15);
      span.textContent = run;
      fragment.appendChild(span);
      run = '';
    };
    for (let c = 0; c < columns; ++c) {
      const ch = String.fromCharCode(cells[c * 2]);
      const attr = cells[c * 2 + 1];
      if (attr !== runAttr) {
        flush();
        runAttr = attr;
      }
      run += ch;
      text += ch;
      attrs += (attr < 16 ? '0' : '') + attr.toString(16);
    }
    flush();
    const element = rowElements[r];
    element.textContent = '';
    element.appendChild(fragment);
    rowTexts[r] = text;
    rowAttrs[r] = attrs;
  };

  page.setCursor = function (column, row) {
    cursorColumn = column;
    cursorRow = row;
    placeCursor();
  };

  function placeCursor() {
    cursor.style.left = cursorColumn * cellWidth + 'px';
    cursor.style.top = (cursorRow + 1) * cellHeight - Math.max(2, cellHeight * 0.15) + 'px';
    cursor.style.width = cellWidth + 'px';
  }

  page.attributes = function () {
    return rowAttrs.slice();
  };

  page.cursorAt = function () {
    return [cursorColumn + 1, cursorRow + 1];
  };

  page.screenText = function () {
    return rowTexts.join('\n');
  };

  // The 80x25 screen as large as the viewport allows, never wider than it.
  const probe = document.createElement('span');
  probe.textContent = '\u2500'.repeat(columns);
  probe.style.position = 'absolute';
  probe.style.visibility = 'hidden';
  probe.style.fontSize = '100px';
  probe.style.whiteSpace = 'pre';
  probe.style.fontFamily = getComputedStyle(screen).fontFamily;
  const probeBox = document.createElement('div');  // keeps the wide probe out of the layout
  probeBox.style.cssText = 'position:fixed;left:0;top:0;width:0;height:0;overflow:hidden';
  probeBox.appendChild(probe);
  document.body.appendChild(probeBox);

  function fitScreen() {
    const widthPerPixel = probe.getBoundingClientRect().width / columns / 100 || 0.6;
    const keys = document.getElementById('keys');
    const side = document.getElementById('side');
    const viewportWidth = document.documentElement.clientWidth;
    const viewportHeight = window.innerHeight;
    const keysHeight = keys.offsetHeight ? keys.offsetHeight + 8 : 0;
    const sideBeside = viewportWidth > 900;
    const width = viewportWidth - 16 - (sideBeside ? side.offsetWidth + 8 : 0);
    const height = viewportHeight - 16 - keysHeight;
    let size = Math.min(width / (columns * widthPerPixel), Math.max(height, 200) / (rows * 1.16));
    size = Math.max(4, Math.floor(size * 10) / 10);
    screen.style.fontSize = size + 'px';
    cursor.style.fontSize = size + 'px';
    const box = screen.getBoundingClientRect();
    cellWidth = box.width / columns;
    cellHeight = box.height / rows;
    placeCursor();
  }
  window.addEventListener('resize', fitScreen);
  if (window.visualViewport) window.visualViewport.addEventListener('resize', fitScreen);

  // ----- keys -----

  function offer(key) {
    if (page.state.ended !== null) return;
    queue.push(key);
    page.state.queued = queue.length;
    lastKeyTime = performance.now();
    unlockAudio();
    if (wakeKey) {
      const wake = wakeKey;
      wakeKey = null;
      page.state.waiting = false;
      wake(take());
    }
  }
  page.press = offer;

  function take() {
    page.state.taken += 1;
    page.state.queued = queue.length - 1;
    return queue.shift();
  }

  page.waitKey = function (wakeUp) {
    if (!page.stats.firstKeyWait) page.stats.firstKeyWait = performance.now();
    if (lastKeyTime) {
      const keyTime = lastKeyTime;
      page.stats.keyToScreen.push(performance.now() - keyTime);
      requestAnimationFrame(() => page.stats.keyToFrame.push(performance.now() - keyTime));
      lastKeyTime = 0;
    }
    if (queue.length > 0) {
      wakeUp(take());
      return;
    }
    wakeKey = wakeUp;
    page.state.waiting = true;
  };

  page.nextKey = function () {
    return queue.length > 0 ? take() : -1;
  };

  // The codes of a keyboard event, as the terminal edge would give them; null for keys that
  // stay with the browser.
  function codeOf(event) {
    const key = event.key;
    if (key === 'Tab') return event.shiftKey ? -1 - 15 : 9;
    if (key === 'Enter') return event.ctrlKey ? 10 : 13;
    if (key === 'Escape') return 27;
    if (key === 'Backspace') return 8;
    if (key in extendedKeys) return -1 - extendedKeys[key];
    if (key.length === 1 || (key.length === 2 && key.codePointAt(0) > 0xffff)) {
      // Alt plus a letter beeps, as the terminal edition does; Option on a Mac types symbols.
      if (event.altKey && !event.ctrlKey && /^[a-zA-Z]$/.test(key)) return 'beep';
      // Ctrl plus a letter is its control code; AltGr (Ctrl and Alt together) types characters.
      if (event.ctrlKey && !event.altKey) {
        if (!/^[a-zA-Z]$/.test(key)) return null;  // Ctrl with + - 0 stays the browser's zoom
        if ((key === 'c' || key === 'C') && String(window.getSelection()).length > 0) return null;
        return key.toUpperCase().charCodeAt(0) - 64;
      }
      if (event.metaKey) return null;
      return key.codePointAt(0);
    }
    return null;
  }

  window.addEventListener('keydown', (event) => {
    if (page.state.ended !== null) return;  // the keys are the page's again: Enter starts again
    if (event.target instanceof HTMLInputElement && event.target.id !== 'typing') return;
    if (event.isComposing) return;
    const code = codeOf(event);
    if (code === null) return;
    event.preventDefault();
    event.stopPropagation();
    if (code === 'beep') sound(667, 50);
    else offer(code);
  }, true);

  // The system keyboard of a touch device types into a hidden field. It always holds one blank,
  // so that its Backspace has something to delete.
  const typing = document.getElementById('typing');
  typing.value = ' ';
  typing.addEventListener('input', () => {
    if (typing.value === '') offer(8);
    for (const ch of typing.value.slice(1)) offer(ch === '\n' ? 13 : ch.codePointAt(0));
    typing.value = ' ';
  });

  // On-screen keys.
  document.getElementById('keys').addEventListener('click', (event) => {
    const button = event.target.closest('button');
    if (!button) return;
    event.preventDefault();
    if (button.id === 'keyboard') {
      typing.focus();
      return;
    }
    const name = button.dataset.key;
    const code = namedKeys[name.toUpperCase()];
    offer(code !== undefined ? code : name.codePointAt(0));
  });

  // Taps on the screen: a segment of the key-hint bar ("key  label") sends its key; on a touch
  // device a key that stands alone on a row (a menu letter, a choice of "K/E") sends itself.
  function cellOf(event) {
    const box = screen.getBoundingClientRect();
    const column = Math.floor((event.clientX - box.left) / (box.width / columns));
    const row = Math.floor((event.clientY - box.top) / (box.height / rows));
    if (column < 0 || column >= columns || row < 0 || row >= rows) return null;
    return { column, row };
  }

  function hintKeyAt(text, column) {
    if (!text.trim() || text[column] === '\u2502') return null;
    const start = text.lastIndexOf('\u2502', column);
    const end = text.indexOf('\u2502', column);
    const segment = text.slice(start + 1, end < 0 ? text.length : end).trim();
    const name = segment.split(/\s+/)[0].toUpperCase();
    return name in namedKeys ? namedKeys[name] : null;
  }

  // Columns of the letters and digits that stand alone: "   J  Jokainen", "   1. Suomi", "K/E".
  function loneKeys(text) {
    const found = [];
    for (let c = 0; c < text.length; ++c) {
      if (!/[0-9A-ZÅÄÖa-zåäö]/.test(text[c])) continue;
      const before = c > 0 ? text[c - 1] : ' ';
      const after = c + 1 < text.length ? text[c + 1] : ' ';
      if (/[ /=(),]/.test(before) && /[ /=(),.:?]/.test(after)) found.push(c);
    }
    return found;
  }

  page.tapCell = function (column, row) {
    if (row >= rows - 2) {
      const code = hintKeyAt(rowTexts[row], column);
      if (code !== null) {
        offer(code);
        return true;
      }
      if (row === rows - 1) return false;
    }
    if (!document.body.classList.contains('touch')) return false;
    const keys = loneKeys(rowTexts[row]);
    let best = null;
    if (keys.length === 1) best = keys[0];
    for (const c of keys.length > 1 ? keys : []) {
      if (Math.abs(c - column) <= 4 && (best === null || Math.abs(c - column) < Math.abs(best - column))) best = c;
    }
    if (best === null) return false;
    offer(rowTexts[row].codePointAt(best));
    return true;
  };

  screen.addEventListener('click', (event) => {
    if (String(window.getSelection()).length > 0) return;
    const cell = cellOf(event);
    if (cell) page.tapCell(cell.column, cell.row);
  });

  // ----- time and sound -----

  page.pauses = [];  // every pause the program took, with the screen it showed
  page.sleep = function (ms, wakeUp) {
    const pause = { ms, rows: rowTexts.map((row) => row.replace(/ +$/, '')), start: performance.now(), end: 0 };
    page.pauses.push(pause);
    page.state.pausing = true;
    setTimeout(() => {
      pause.end = performance.now();
      page.state.pausing = false;
      wakeUp();
    }, ms);
  };

  const channel = new MessageChannel();
  let yielded = null;
  channel.port1.onmessage = () => {
    const wake = yielded;
    yielded = null;
    if (wake) wake();
  };
  page.yieldNow = function (wakeUp) {
    yielded = wakeUp;
    channel.port2.postMessage(0);
  };

  let audio = null;
  function unlockAudio() {
    if (audio || !window.AudioContext) return;
    try {
      audio = new AudioContext();
    } catch (e) {
      audio = null;
    }
  }
  page.tones = 0;  // the program's tones
  page.tone = function (hz, ms, wakeUp) {
    page.tones += 1;
    setTimeout(wakeUp, ms);
    sound(hz, ms);
  };

  function sound(hz, ms) {
    unlockAudio();
    if (!audio) return;
    const oscillator = audio.createOscillator();
    const gain = audio.createGain();
    oscillator.type = 'square';
    oscillator.frequency.value = hz;
    gain.gain.value = 0.05;
    oscillator.connect(gain).connect(audio.destination);
    const now = audio.currentTime;
    oscillator.start(now);
    oscillator.stop(now + ms / 1000);
  }

  // ----- the end -----

  page.programEnded = function (status) {
    page.state.ended = status;
    page.state.waiting = false;
    document.getElementById('ended-text').textContent = say('ended').replace(/%s/g, status);
    document.getElementById('ended').hidden = false;
    document.getElementById('restart').focus();
    fitScreen();
  };
  document.getElementById('restart').textContent = say('restart');
  document.getElementById('restart').addEventListener('click', () => location.reload());

  // ----- files -----

  const bankDir = '/bank';
  const storeDir = '/store';
  const filesDir = '/store/files';
  const clubDir = '/store/club';
  let fileSignature = '';
  const fileModes = new Map();
  let syncing = false;
  let syncAgain = false;

  function listDir(dir) {
    const FS = page.fs;
    return FS.readdir(dir).filter((name) => !name.startsWith('.'))  // no temporary files
      .filter((name) => FS.isFile(FS.stat(dir + '/' + name).mode)).sort();
  }

  function persist(then) {
    if (syncing) {
      syncAgain = true;
      return;
    }
    syncing = true;
    page.fs.syncfs(false, (error) => {
      syncing = false;
      if (syncAgain || error) {
        syncAgain = false;
        persist(then);
      } else if (then) {
        then();
      }
    });
  }

  // Called at every key wait: what the program wrote is kept and offered for download.
  page.filesChanged = function () {
    if (!page.fs) return;
    const FS = page.fs;
    const signature = listDir(filesDir).map((name) => {
      const file = filesDir + '/' + name;
      let st = FS.stat(file);
      // The storage keeps only files whose time changed: a new read-only mark moves it on.
      const seen = fileModes.get(name);
      if (seen && seen.mode !== st.mode && seen.mtime === st.mtime.getTime()) {
        FS.utime(file, st.mtime.getTime() + 1, st.mtime.getTime() + 1);
        st = FS.stat(file);
      }
      fileModes.set(name, { mode: st.mode, mtime: st.mtime.getTime() });
      return name + ':' + st.size + ':' + st.mtime.getTime() + ':' + st.mode;
    }).join('|');
    if (signature === fileSignature) return;
    fileSignature = signature;
    persist();
    showFiles();
  };

  function showFiles() {
    const FS = page.fs;
    const list = document.getElementById('files');
    for (const link of list.querySelectorAll('a.download')) URL.revokeObjectURL(link.href);
    list.textContent = '';
    for (const name of listDir(filesDir)) {
      const data = FS.readFile(filesDir + '/' + name);
      const item = document.createElement('li');
      const link = document.createElement('a');
      link.textContent = name;
      link.download = name;
      link.href = URL.createObjectURL(new Blob([data], { type: 'application/octet-stream' }));
      link.className = 'download';
      const size = document.createElement('span');
      size.className = 'size';
      size.textContent = data.length + ' B';
      const remove = document.createElement('button');
      remove.type = 'button';
      remove.tabIndex = -1;
      remove.textContent = '×';
      remove.title = say('remove');
      remove.addEventListener('click', () => {
        FS.unlink(filesDir + '/' + name);
        page.filesChanged();
      });
      item.append(link, size, remove);
      list.appendChild(item);
    }
  }

  // A picked file's name as a name in one of our folders; null for names no folder can hold.
  function pickedName(name) {
    const clean = name.replace(/[/\\]/g, '');
    return clean && clean !== '.' && clean !== '..' ? clean : null;
  }

  function readPicked(input, then) {
    const picked = Array.from(input.files).filter((file) => pickedName(file.name));
    Promise.all(picked.map((file) => file.arrayBuffer().then((data) => [file.name, new Uint8Array(data)])))
      .then(then);
  }

  // "Open a bank": a club's sealed files become the program's own directory from the next start.
  document.getElementById('open-bank').addEventListener('change', (event) => {
    readPicked(event.target, (files) => {
      if (!files.length) return;
      const FS = page.fs;
      for (const name of listDir(clubDir)) FS.unlink(clubDir + '/' + name);
      for (const [name, data] of files) FS.writeFile(clubDir + '/' + pickedName(name), data);
      persist(() => location.reload());
    });
  });
  document.getElementById('bundled-bank').addEventListener('click', () => {
    const FS = page.fs;
    for (const name of listDir(clubDir)) FS.unlink(clubDir + '/' + name);
    persist(() => location.reload());
  });
  // A file from the device (a reference file for an exam) goes where the program writes its own.
  document.getElementById('open-file').addEventListener('change', (event) => {
    readPicked(event.target, (files) => {
      const FS = page.fs;
      for (const [name, data] of files) {
        const path = filesDir + '/' + pickedName(name);
        try {
          FS.chmod(path, 0o644);
        } catch (e) { /* a new file */ }
        FS.writeFile(path, data);
      }
      event.target.value = '';
      page.filesChanged();
    });
  });

  // The printer: each document the program sends to PRN, as text, in the print dialog.
  let printing = [];
  function printerDevice(FS) {
    const device = FS.makedev(99, 0);  // clear of the numbers emscripten gives its own devices
    FS.registerDevice(device, {
      open: (stream) => {
        stream.seekable = false;  // a printer: appending writes on, it does not seek
        stream.printed = [];
      },
      close: (stream) => {
        const text = new TextDecoder('utf-8').decode(concat(stream.printed));
        page.printed.push(text);
        printing.push(text);
        if (printing.length === 1) setTimeout(printDocuments, 0);  // when the program yields
      },
      read: () => 0,
      write: (stream, buffer, offset, length) => {
        stream.printed.push(buffer.slice(offset, offset + length));
        return length;
      },
    });
    FS.mkdev('/dev/prn', device);
  }
  function concat(parts) {
    const out = new Uint8Array(parts.reduce((n, p) => n + p.length, 0));
    let at = 0;
    for (const p of parts) {
      out.set(p, at);
      at += p.length;
    }
    return out;
  }
  function printDocuments() {
    const area = document.getElementById('print-area');
    area.textContent = '';
    for (const text of printing) {
      for (const sheet of text.split('\f')) {
        if (!sheet.replace(/[\r\n]/g, '')) continue;
        const div = document.createElement('div');
        div.className = 'page';
        div.textContent = sheet.replace(/\r\n/g, '\n').replace(/\r/g, '');
        area.appendChild(div);
      }
    }
    printing = [];
    window.print();
  }

  // Before main: the bank as the program's own directory, the kept files as its current one.
  page.setUpFiles = function (runtime) {
    const FS = runtime.FS;
    page.fs = FS;
    FS.mkdir(bankDir);
    FS.mkdir(storeDir);
    FS.mount(runtime.IDBFS, {}, storeDir);
    printerDevice(FS);
    runtime.addRunDependency('kmoduli-files');
    const stored = new Promise((resolve) => FS.syncfs(true, () => resolve()));
    const bundled = fetch('bank/files.json').then((r) => r.json()).then((names) =>
      Promise.all(names.map((name) => fetch('bank/' + name).then((r) => r.arrayBuffer())
        .then((data) => [name, new Uint8Array(data)]))));
    Promise.all([stored, bundled]).then(([, files]) => {
      for (const dir of [filesDir, clubDir]) {
        try {
          FS.mkdir(dir);
        } catch (e) { /* kept from an earlier visit */ }
      }
      for (const [name, data] of files) FS.writeFile(bankDir + '/' + name, data);
      const club = listDir(clubDir).length > 0;
      runtime.ENV.KMODULI_WEB_BANK = (club ? clubDir : bankDir) + '/';
      runtime.ENV.KMODULI_WEB_FILES = filesDir;
      runtime.ENV.KMODULI_PRN = '/dev/prn';
      document.getElementById('bundled-bank').hidden = !club;
      document.getElementById('bank-note').textContent = club ? say('clubBank') + ': ' + listDir(clubDir).join(' ') : '';
      page.filesChanged();
      page.state.started = true;
      runtime.removeRunDependency('kmoduli-files');
    });
  };

  // ----- start -----

  document.getElementById('open-bank-label').querySelector('span').textContent = say('openBank');
  document.getElementById('bundled-bank').textContent = say('bundledBank');
  document.getElementById('open-file-label').querySelector('span').textContent = say('openFile');
  document.getElementById('files-title').textContent = say('files');
  if (language !== undefined) document.documentElement.lang = ['fi', 'sv'][language];

  const touch = (window.matchMedia && matchMedia('(pointer: coarse)').matches) ||
    'ontouchstart' in window || navigator.maxTouchPoints > 0;
  if (touch) document.body.classList.add('touch');
  fitScreen();

  window.addEventListener('pagehide', () => {
    if (page.fs) persist();
  });

  window.Module = {
    arguments: args,
    onAbort: () => page.programEnded('?'),
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
  };

  if ('serviceWorker' in navigator) {
    navigator.serviceWorker.register('sw.js').catch(() => { /* no offline use */ });
  }
})();
