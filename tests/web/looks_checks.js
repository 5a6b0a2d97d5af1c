// Looks that hold up for every child, in the page:
// - colour is never the only cue: the game's pictures of the states whose colours mean
//   something (the timer's normal, half and alarm, a refused and an accepted price, a locked and
//   an open level) are looked at through Chromium's vision-deficiency emulation (deuteranopia,
//   protanopia, tritanopia, achromatopsia); a pair whose colours come closer than kApart must
//   show its second cue, and that cue must itself stand out under the same emulation;
// - the HUD's controls and the lightbulb stand 8 px or more inside the picture; over the break
//   ad the lightbulb and the HUD are hidden, and a still card (the consent card, an ad waiting
//   for its button) repaints no more than a still main menu.
// Called by browser_test.js with its helpers.
'use strict';
const assert = require('assert');
const childProcess = require('child_process');
const fs = require('fs');
const path = require('path');
const {DeltaE2000} = require('./colour_distance.js');

const kDeficiencies = ['none', 'deuteranopia', 'protanopia', 'tritanopia', 'achromatopsia'];
// CIEDE2000 of 20 or more counts as apart. About 10 is told apart at a glance between two
// patches side by side; these states are seen one after the other, on a small bar or panel,
// by a child who has to remember what the last one looked like, so twice that. The game's own
// pairs are 24 to 70 apart to a common eye (the timer's green and amber 41, amber and red 37,
// an open and a locked level's tiles 25).
const kApart = 20;

// The 1280x720 picture's pixels as RGB bytes (ImageMagick, as picture_compare.js uses).
function Pixels(png) {
  const run = childProcess.spawnSync(
      'convert', ['png:-', '-alpha', 'off', '-depth', '8', 'rgb:-'],
      {input: png, maxBuffer: 64 << 20});
  if (run.error || run.status !== 0) {
    throw new Error('ImageMagick convert failed: ' + (run.error ? run.error.message : run.stderr));
  }
  assert.strictEqual(run.stdout.length, 1280 * 720 * 3, 'a 1280x720 picture');
  return run.stdout;
}

// The mean colour of a rectangle [x, y, w, h] of canvas units.
function Mean(pixels, [x, y, w, h]) {
  const sum = [0, 0, 0];
  let n = 0;
  for (let j = Math.round(y); j < Math.round(y + h); j++) {
    for (let i = Math.round(x); i < Math.round(x + w); i++) {
      const at = (j * 1280 + i) * 3;
      for (let c = 0; c < 3; c++) sum[c] += pixels[at + c];
      n++;
    }
  }
  return sum.map((s) => s / n);
}

// The share of pixels that look different (kApart) between a rectangle of one picture and one
// of the same size in another (at `rb`'s corner; the same place when it is left out).
function ShareChanged(a, [x, y, w, h], b, rb = [x, y]) {
  const dx = Math.round(rb[0]) - Math.round(x), dy = Math.round(rb[1]) - Math.round(y);
  let changed = 0, n = 0;
  for (let j = Math.round(y); j < Math.round(y + h); j++) {
    for (let i = Math.round(x); i < Math.round(x + w); i++) {
      const at = (j * 1280 + i) * 3, bt = ((j + dy) * 1280 + i + dx) * 3;
      const pa = [a[at], a[at + 1], a[at + 2]], pb = [b[bt], b[bt + 1], b[bt + 2]];
      if (DeltaE2000(pa, pb) >= kApart) changed++;
      n++;
    }
  }
  return changed / n;
}

// A rectangle shrunk to a part of it: fractions of its width and height.
function Part([x, y, w, h], fx, fy, fw, fh) { return [x + w * fx, y + h * fy, w * fw, h * fh]; }

// Pictures the page paints in `seconds` of real time, left alone, and its main thread's busy
// time over them (Chromium's TaskDuration, as bench/web measures a still menu), for the log.
const stillMs = {};
async function Presents(page, seconds, what) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Performance.enable');
  const task = async () => (await cdp.send('Performance.getMetrics'))
                               .metrics.find((m) => m.name === 'TaskDuration')
                               .value;
  const before = await page.evaluate(() => TinyTill.presents()), t0 = await task();
  await page.waitForTimeout(seconds * 1000);
  const after = await page.evaluate(() => TinyTill.presents()), t1 = await task();
  stillMs[what] = (t1 - t0) * 1000 / seconds;
  await cdp.detach();
  return after - before;
}

async function LooksChecks(t) {
  const {Launch, Open, Check, FindObject, repo, work, address} = t;
  const context = await Launch({serviceWorkers: 'block'});
  const opened = await Open(context, address);
  let page = opened.page;
  const problems = opened.problems;
  // The pictures are looked at in a browser of their own, so that the game's pages go on.
  const eyes = await Launch({serviceWorkers: 'block'});
  const viewer = eyes.pages()[0] || await eyes.newPage();
  const cdp = await eyes.newCDPSession(viewer);
  const still = {};

  // Runs a script in the game and keeps the picture of its last frame and its dump.
  const Run = async (script) => {
    const r = await page.evaluate(async (text) => {
      const run = await TinyTill.runScript(text);
      return {...run, picture: TinyTill.screenshot(), dump: TinyTill.dump()};
    }, script);
    assert.strictEqual(r.status, 0, r.messages);
    return {picture: r.picture, dump: JSON.parse(r.dump)};
  };
  // The picture as each eye sees it: shown still in a page of its own, screenshotted under
  // each of Chromium's emulations.
  let seenCount = 0;
  const Seen = async (state) => {
    const number = ++seenCount;
    await viewer.setContent(
        `<body style="margin:0;background:#000"><img id="p" src="${state.picture}"></body>`);
    await viewer.waitForFunction(() => document.getElementById('p').complete);
    // A loaded picture, or a new emulation, may reach the screen a frame later: on a busy
    // machine a screenshot taken at once can still show the one before.
    const painted = () => viewer.evaluate(
        () => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
    await painted();
    const seen = {};
    for (const type of kDeficiencies) {
      await cdp.send('Emulation.setEmulatedVisionDeficiency', {type});
      await painted();
      const png = await viewer.screenshot();
      // Kept beside the other pictures of the run (TINYTILL_WEB_KEEP=1 keeps them).
      fs.writeFileSync(path.join(work, `seen-${number}-${type}.png`), png);
      seen[type] = Pixels(png);
    }
    await cdp.send('Emulation.setEmulatedVisionDeficiency', {type: 'none'});
    return {...state, seen};
  };
  const Rect = (state, objectPath) => {
    const o = FindObject(state.dump, objectPath);
    assert.ok(o && o.active, `${objectPath} is not shown`);
    return o.rect;
  };
  const Shown = (state, objectPath) => {
    const o = FindObject(state.dump, objectPath);
    return !!(o && o.active);
  };
  // Every eye's distance between two states' colours; for each pair that merges, `cue(type)`
  // must hold. Returns the merged eyes, and logs the distances.
  const Pair = (name, a, regionA, b, regionB, cue) => {
    const merged = [];
    const line = kDeficiencies.map((type) => {
      const d = DeltaE2000(Mean(a.seen[type], regionA), Mean(b.seen[type], regionB));
      if (d < kApart) {
        merged.push(type);
        cue(type);
      }
      return `${type} ${d.toFixed(1)}`;
    });
    console.log(
        `  ${name}: CIEDE2000 ${line.join(', ')}` +
        (merged.length ? ` (second cue checked for ${merged.join(', ')})` : ''));
    assert.ok(!merged.includes('none'), `${name}: the colours are too close to a common eye`);
    return merged;
  };

  const levelText =
      fs.readFileSync(path.join(repo, 'tests', 'scripts', 'checkout_level.tts'), 'utf8');
  const intoLevel = levelText.slice(0, levelText.indexOf('# The customer walks in'));
  const bar = 'Canvas/GamePlay/HUD/timer/timerBar';
  const clock = 'Canvas/GamePlay/HUD/timer/Clock';
  const display = 'Canvas/GamePlay/calculator/Display';
  // The first till level, its first customer at the counter: once, for the checks that
  // follow one another in it (each can also run alone, with TINYTILL_WEB_ONLY).
  let till = null;
  const EnterTill = async () => {
    if (!till) {
      till = await Run(intoLevel + [
        'waituntil object Canvas/GamePlay/HUD/timer active == true within 6',
        'waituntil object Canvas/GamePlay/calculator active == true within 4', 'wait 0.5'
      ].join('\n'));
    }
    return till;
  };

  await Check(
      'the HUD clear of the edges; colour is never the only cue: a refused and an accepted price',
      async () => {
        const calm = await EnterTill();
        const restX = Rect(calm, display)[0];
        // Every control of the HUD, and the lightbulb, 8 px or more inside the page's picture.
        const controls = calm.dump.objects.filter(
            (o) => o.active &&
                (o.path === 'Overlay/lightbulb' ||
                 (o.path.startsWith('Canvas/GamePlay/HUD/') && o.components.includes('Button'))));
        assert.ok(controls.length >= 5, JSON.stringify(controls.map((o) => o.path)));
        for (const {path: p, rect: [x, y, w, h]} of controls) {
          assert.ok(
              x >= 8 && y >= 8 && x + w <= 1280 - 8 && y + h <= 720 - 8,
              `${p} at ${[x, y, w, h]} is closer than 8 px to an edge`);
        }
        // Three frames after a wrong add the panel flashes at its reddest and is shaking.
        const wrong = await Seen(await Run(
            'tap Canvas/GamePlay/calculator/Key7\ntap Canvas/GamePlay/calculator/AddKey\nframes 3'));
        const right = await Seen(await Run(
            'wait 1\ntap Canvas/GamePlay/calculator/Key1\ntap Canvas/GamePlay/calculator/AddKey\n' +
            'wait 0.6'));
        assert.ok(Shown(wrong, `${display}/Refused`) && !Shown(wrong, `${display}/Accepted`));
        assert.ok(Shown(right, `${display}/Accepted`) && !Shown(right, `${display}/Refused`));
        assert.strictEqual(FindObject(wrong.dump, `${display}/Refused/Cross`).glyph, '❌');
        assert.strictEqual(FindObject(right.dump, `${display}/Accepted`).glyph, '✅');
        // The left of the panel, clear of its pictures and words.
        const panel = (s) => Part(Rect(s, display), 0.04, 0.15, 0.2, 0.3);
        const glyphA = Rect(wrong, `${display}/Refused`),
              glyphB = Rect(right, `${display}/Accepted`);
        Pair(
            'the till\'s display, refused and accepted', wrong, panel(wrong), right, panel(right),
            (type) => {
              // The shake: the refused panel stands away from its place, the accepted one on it.
              assert.ok(Math.abs(Rect(wrong, display)[0] - restX) > 2, 'a refused price shakes');
              assert.ok(
                  Math.abs(Rect(right, display)[0] - restX) < 0.5, 'an accepted one does not');
              // The cross and the tick look different to this eye too.
              const share = ShareChanged(wrong.seen[type], glyphA, right.seen[type], glyphB);
              // Told apart at a glance: a third of the picture's area or more looks different.
              assert.ok(
                  share >= 1 / 3, `${type}: the cross and the tick differ in ${share} of pixels`);
            });
      });

  await Check('colour is never the only cue: the timer\'s normal, half and alarm', async () => {
    await EnterTill();
    const normal = await Seen(await Run('wait 0.1'));
    const half = await Seen(await Run(`waituntil object ${bar} fill < 0.45 within 60`));
    const alarm = await Seen(await Run(`waituntil object ${bar} fill < 0.27 within 60\nframes 2`));
    // Pictures a quarter of a shake apart (3 a second) in script frames; but the page goes on
    // playing in real time between two script calls, so each picture catches its own phase.
    // Of six, two stand apart unless the clock stands still.
    const later = [];
    for (let i = 0; i < 5; i++) later.push(await Seen(await Run('frames 5')));
    // The bar's colour, near its left end where every state is filled.
    const fill = Part(Rect(normal, bar), 0.06, 0.3, 0.08, 0.4);
    const mark = (s, name) =>
        Part(Rect(s, `Canvas/GamePlay/HUD/timer/${name}`), 0.2, 0.3, 0.6, 0.4);
    const beside = (s, name) => {
      const [x, y, , h] = Rect(s, `Canvas/GamePlay/HUD/timer/${name}`);
      return [x - 9, y + h * 0.3, 5, h * 0.4];
    };
    // Half: the bar's end passes a mark that stands out on the bar and on the empty track.
    const halfCue = (type) => {
      for (const [s, where] of [[normal, 'the bar'], [alarm, 'the empty track']]) {
        const d = DeltaE2000(
            Mean(s.seen[type], mark(s, 'HalfMark')), Mean(s.seen[type], beside(s, 'HalfMark')));
        assert.ok(d >= kApart, `${type}: the half mark on ${where} is only ${d.toFixed(1)} apart`);
      }
    };
    // The alarm: the clock becomes an alarm clock and shakes, and the alarm mark stands out.
    const alarmCue = (type) => {
      assert.strictEqual(FindObject(normal.dump, clock).glyph, '⏱️');
      assert.strictEqual(FindObject(half.dump, clock).glyph, '⏱️');
      assert.strictEqual(FindObject(alarm.dump, clock).glyph, '⏰');
      const face = Rect(normal, clock);
      const pictures = [alarm, ...later].map((x) => x.seen[type]);
      let shook = 0;
      for (let i = 0; i < pictures.length; i++) {
        for (let j = i + 1; j < pictures.length; j++)
          shook = Math.max(shook, ShareChanged(pictures[i], face, pictures[j]));
      }
      assert.ok(shook >= 0.05, `${type}: the alarm clock did not move (${shook})`);
      const changed = ShareChanged(half.seen[type], face, alarm.seen[type]);
      assert.ok(changed >= 0.1, `${type}: the clock looks the same at the alarm (${changed})`);
      const d = DeltaE2000(
          Mean(normal.seen[type], mark(normal, 'AlarmMark')),
          Mean(normal.seen[type], beside(normal, 'AlarmMark')));
      assert.ok(d >= kApart, `${type}: the alarm mark is only ${d.toFixed(1)} apart`);
    };
    Pair('the timer, normal and half', normal, fill, half, fill, halfCue);
    Pair('the timer, half and alarm', half, fill, alarm, fill, alarmCue);
    Pair('the timer, normal and alarm', normal, fill, alarm, fill, alarmCue);
  });

  // The break ad, over the paused level (the first minute has passed): the lightbulb and the
  // HUD are hidden, and once its countdown is over the page stops painting.
  await Check(
      'over the break ad the lightbulb and the HUD are hidden, and it stands still', async () => {
        // No break ad in the game's first minute: the alarm comes after it.
        await EnterTill();
        const ad = await Run([
          `waituntil object ${bar} fill < 0.27 within 90`, 'tap Canvas/GamePlay/HUD/PauseButton',
          'waituntil object AdCanvas/HouseInterstitial active == true within 2',
          'waituntil object AdCanvas/HouseInterstitial/CloseButton active == true within 5',
          'wait 0.5'
        ].join('\n'));
        const bulb = FindObject(ad.dump, 'Overlay/lightbulb');
        assert.ok(!bulb.active || bulb.color[3] === 0, 'the lightbulb shows over the ad');
        // Where the HUD's controls are, the picture is the ad's plain ground.
        const pixels = Pixels(Buffer.from(ad.picture.split(',')[1], 'base64'));
        const ground = FindObject(ad.dump, 'AdCanvas/HouseInterstitial/Shade').color;
        for (const control of ['Coins', 'Bags', 'SettingsButton', 'Candy']) {
          const o = FindObject(ad.dump, `Canvas/GamePlay/HUD/${control}`) ||
              ad.dump.objects.find(
                  (x) => x.path.startsWith('Canvas/GamePlay/HUD/') && x.path.endsWith(control));
          if (!o) continue;
          const d = DeltaE2000(Mean(pixels, Part(o.rect, 0.1, 0.1, 0.8, 0.8)), ground);
          assert.ok(d < 2, `the HUD's ${control} shows through the ad (${d.toFixed(1)})`);
        }
        const painted = await Presents(page, 5, 'break ad');
        still.ad = painted;
      });
  await Check('nothing went wrong in the page looked at through other eyes', async () => {
    assert.deepStrictEqual(problems, []);
  });
  await context.close();

  // A first start: the consent card, then the main menu it leaves, then the level list.
  const fresh = await Launch({serviceWorkers: 'block'});
  const first = await Open(fresh, address);
  page = first.page;
  await Check('a still card repaints no more than a still main menu', async () => {
    await page.waitForFunction(
        () =>
            JSON.parse(TinyTill.dump())
                .objects.some((o) => o.path === 'ConsentCanvas/Consent/DeclineButton' && o.active));
    // The rest of the font and the policy text come just after the first picture.
    await page.waitForTimeout(3000);
    still.card = await Presents(page, 5, 'consent card');
    const menu =
        fs.readFileSync(path.join(repo, 'tests', 'web', 'screens', '1_main_menu.tts'), 'utf8');
    await Run(menu);
    // The Play button's pulse rests after eight beats (6.4 s).
    await page.waitForTimeout(7500);
    still.menu = await Presents(page, 5, 'main menu');
    console.log(
        `  pictures painted in 5 s: consent card ${still.card}, break ad ${still.ad}, ` +
        `main menu ${still.menu}; main thread busy (ms/s): ` +
        Object.entries(stillMs).map(([k, v]) => `${k} ${v.toFixed(1)}`).join(', '));
    assert.ok(still.card <= still.menu, 'the consent card repaints more than the menu');
    // (The break ad is measured by its own check; TINYTILL_WEB_ONLY may have left it out.)
    if (still.ad !== undefined) assert.ok(still.ad <= still.menu, 'the break ad repaints more');
  });

  await Check('colour is never the only cue: a locked and an open level', async () => {
    const list = await Seen(await Run(
        fs.readFileSync(
            path.join(repo, 'tests', 'web', 'screens', '2_level_selection.tts'), 'utf8') +
        '\nwait 1'));
    const open = 'Canvas/LevelSelection/scroll/Level1',
          locked = 'Canvas/LevelSelection/scroll/Level2';
    // The tile's colour at its left, clear of its number or padlock.
    const tile = (p) => Part(Rect(list, p), 0.06, 0.4, 0.12, 0.2);
    Pair('the level list, open and locked', list, tile(open), list, tile(locked), (type) => {
      assert.ok(Shown(list, `${locked}/lockImage`), 'the locked level shows its padlock');
      assert.ok(!Shown(list, `${open}/lockImage`), 'the open level shows none');
      // The padlock's body stands out on the disc it is drawn on, and the disc on its tile.
      const lock = Rect(list, `${locked}/lockImage/Padlock`);
      const disc = Rect(list, `${locked}/lockImage`);
      const body = Mean(list.seen[type], Part(lock, 0.22, 0.6, 0.14, 0.2));  // beside the keyhole
      const ground = Mean(list.seen[type], Part(disc, 0.04, 0.45, 0.06, 0.1));
      const d = DeltaE2000(body, ground);
      assert.ok(d >= kApart, `${type}: the padlock is only ${d.toFixed(1)} apart from its disc`);
      const e = DeltaE2000(ground, Mean(list.seen[type], tile(locked)));
      assert.ok(e >= kApart, `${type}: the disc is only ${e.toFixed(1)} apart from its tile`);
      console.log(
          `    ${type}: padlock on its disc ${d.toFixed(1)}, disc on its tile ${e.toFixed(1)}`);
    });
  });
  await Check('nothing went wrong on the first start looked at through other eyes', async () => {
    assert.deepStrictEqual(first.problems, []);
  });
  await fresh.close();
  await eyes.close();
}

module.exports = {LooksChecks};
