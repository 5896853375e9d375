// SPDX-License-Identifier: MIT
// Time and sound: the program's pauses, its yields to the browser, and its tones. A tone is
// sounded after the screen that came with it is drawn, and the program does not wait for it.
'use strict';

(function (page) {
  page.pauses = [];  // every pause the program took, with the screen it showed
  // untilKey: a key cuts the pause short (the key stays queued for the program).
  let cutPause = null;
  page.sleep = function (ms, wakeUp, untilKey = false) {
    const pause = {
      ms, rows: page.rowTexts.map((row) => row.replace(/ +$/, '')), start: performance.now(), end: 0,
      cut: false,
    };
    page.pauses.push(pause);
    page.state.pausing = true;
    const end = () => {
      clearTimeout(timer);
      cutPause = null;
      pause.end = performance.now();
      page.state.pausing = false;
      wakeUp();
    };
    const timer = setTimeout(end, ms);
    if (!untilKey) return;
    cutPause = () => {
      pause.cut = true;
      end();
    };
    if (page.state.queued > 0) cutPause();
  };
  page.keyCame = () => { if (cutPause) cutPause(); };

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
  let toneEnds = 0;  // when the tones already given end, in the audio clock
  page.unlockAudio = function () {
    if (audio || !window.AudioContext) return;
    try {
      audio = new AudioContext();
    } catch (e) {
      audio = null;
    }
  };

  page.tones = 0;  // the program's tones
  page.toneScreens = [];  // the screen shown as each tone sounded
  // A tone of the program: tones given one after another sound one after another.
  page.tone = function (hz, ms) {
    page.tones += 1;
    page.toneScreens.push(page.rowTexts.map((row) => row.replace(/ +$/, '')));
    page.sound(hz, ms);
  };

  page.sound = function (hz, ms) {
    page.unlockAudio();
    if (!audio) return;
    const oscillator = audio.createOscillator();
    const gain = audio.createGain();
    oscillator.type = 'square';
    oscillator.frequency.value = hz;
    gain.gain.value = 0.05;
    oscillator.connect(gain).connect(audio.destination);
    const start = Math.max(audio.currentTime, toneEnds);
    toneEnds = start + ms / 1000;
    oscillator.start(start);
    oscillator.stop(toneEnds);
  };
})(window.kmoduliPage);
