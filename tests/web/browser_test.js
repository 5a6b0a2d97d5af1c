// The browser build in headless Chromium, driven as a child's finger would drive it: the
// first picture, the consent card, the privacy notice and a whole first till level played with
// touch taps and drags; held upright, touches wait; a reload keeps the progress; the back
// button is the back key; the page starts offline from its service worker; no storage, full
// storage and damaged storage end calmly; no request leaves the page's own origin. The main
// menu, level list and till are compared with the desktop's headless screenshots of the same
// scripts.
// The voice, the first visit's downloads and a new build's arrival are tried on builds of the
// same game made here (make_page.js), with a small test voice bank (fixtures/).
//   node browser_test.js SITE_DIR NATIVE_TINYTILL STAGE_DIR
// STAGE_DIR: what the build made the page from (build/web-cmake/web-stage).
// Exit status 0 when every check passed, 1 when one failed, 77 when there is no browser.
'use strict';
const assert = require('assert');
const childProcess = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const {Serve} = require('./static_server.js');
const {ComparePictures, Magick, kMaxDifferentShare} = require('./picture_compare.js');
const {LanguageChecks, LanguageFaultChecks, LanguageSwitchCheck, LanguageVoiceChecks} =
    require('./language_checks.js');
const {LooksChecks} = require('./looks_checks.js');

const kSkip = 77;
const [site, nativeGame, stage] = process.argv.slice(2);
if (!site || !nativeGame || !stage) {
  console.error('usage: node browser_test.js SITE_DIR NATIVE_TINYTILL STAGE_DIR');
  process.exit(2);
}
const here = __dirname;
const repo = path.resolve(here, '../..');
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'tinytill-web-'));

let playwright;
try {
  playwright = require('playwright-core');
} catch (e) {
  console.error('browser_test: playwright-core is not installed (npm ci in tests/web)');
  process.exit(1);
}

function FindChromium() {
  const candidates = [process.env.TINYTILL_CHROMIUM, 'chromium', 'chromium-browser'];
  for (const c of candidates) {
    if (!c) continue;
    if (c.includes('/')) {
      if (fs.existsSync(c)) return c;
      continue;
    }
    const found = childProcess.spawnSync('sh', ['-c', `command -v ${c}`], {encoding: 'utf8'});
    if (found.status === 0 && found.stdout.trim()) return found.stdout.trim();
  }
  return null;
}

const chromium = FindChromium();
if (!chromium) {
  console.log('SKIP: no Chromium on PATH (set TINYTILL_CHROMIUM to its path)');
  process.exit(kSkip);
}

// A fresh profile every time, and nothing of Chromium's own that reaches the network.
function BrowserArgs() {
  const args = [
    '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--disable-default-apps', '--disable-extensions'
  ];
  if (typeof process.getuid === 'function' && process.getuid() === 0) args.push('--no-sandbox');
  return args;
}

async function Launch(extra = {}) {
  const profile = fs.mkdtempSync(path.join(work, 'profile-'));
  const context = await playwright.chromium.launchPersistentContext(profile, {
    executablePath: chromium,
    headless: true,
    args: BrowserArgs(),
    viewport: {width: 1280, height: 720},
    deviceScaleFactor: 1,
    hasTouch: true,
    isMobile: false,
    serviceWorkers: 'allow',
    ...extra,
  });
  return context;
}

// A Chromium of our own, in a process group of its own, so that the test can kill the whole
// browser at once as a phone does (SIGKILL, no chance to write anything down).
async function LaunchKillable(profile) {
  const child = childProcess.spawn(
      chromium,
      [
        // No name but the local server's resolves: what runs in it (Lighthouse too) stays
        // offline.
        ...BrowserArgs(), '--headless', `--user-data-dir=${profile}`, '--remote-debugging-port=0',
        '--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1', '--window-size=1280,720',
        'about:blank'
      ],
      {detached: true, stdio: ['ignore', 'ignore', 'pipe']});
  const exited = new Promise((resolve) => child.once('exit', resolve));
  const endpoint = await new Promise((resolve, reject) => {
    let text = '';
    const timer = setTimeout(() => reject(new Error('Chromium did not start: ' + text)), 30000);
    child.stderr.on('data', (chunk) => {
      text += chunk;
      const m = /DevTools listening on (ws:\/\/\S+)/.exec(text);
      if (m) {
        clearTimeout(timer);
        resolve(m[1]);
      }
    });
    child.once('exit', () => reject(new Error('Chromium ended: ' + text)));
  });
  const browser = await playwright.chromium.connectOverCDP(endpoint);
  return {
    browser,
    endpoint,
    exited,
    Kill: () => {
      try {
        process.kill(-child.pid, 'SIGKILL');
      } catch (ignored) {  // already gone
      }
    },
  };
}

// Every check, with a name; the run goes on after a failure so that one report shows all.
const results = {
  passed: 0,
  failed: 0
};
// TINYTILL_WEB_ONLY=REGEX runs only the checks whose names match (for work on some of them).
const only = process.env.TINYTILL_WEB_ONLY || '';
async function Check(name, body) {
  if (only && !new RegExp(only).test(name)) return;
  try {
    await body();
    results.passed++;
    console.log(`ok - ${name}`);
  } catch (e) {
    results.failed++;
    console.log(
        `not ok - ${name}\n  ${String(e && e.stack || e).split('\n').slice(0, 6).join('\n  ')}`);
  }
}

// What the page says in its console and does wrong: an error there fails the run.
function Watch(page, origin, problems, requests) {
  page.on('console', (m) => {
    if (m.type() === 'error') problems.push('console error: ' + m.text());
  });
  page.on('pageerror', (e) => problems.push('uncaught: ' + e.message));
  page.on('request', (r) => requests.push(r.url()));
}

async function Dump(page) { return JSON.parse(await page.evaluate(() => TinyTill.dump())); }

// Several objects may share a path (one wallet per customer figure): the active one counts.
function FindObject(dump, objectPath) {
  return dump.objects.find((o) => o.path === objectPath && o.active) ||
      dump.objects.find((o) => o.path === objectPath);
}

async function WaitFor(page, what, predicate, seconds = 10) {
  const end = Date.now() + seconds * 1000;
  let dump = null;
  while (Date.now() < end) {
    dump = await Dump(page);
    if (predicate(dump)) return dump;
    await page.waitForTimeout(100);
  }
  throw new Error(`waited ${seconds} s for ${what}; stack ${JSON.stringify(dump && dump.stack)}`);
}

function Active(objectPath) {
  return (d) => {
    const o = FindObject(d, objectPath);
    return o && o.active;
  };
}

// The centre of an object on the page: the viewport is the 1280x720 canvas at ratio 1.
async function Centre(page, objectPath) {
  const o = FindObject(await Dump(page), objectPath);
  assert.ok(o, `no object ${objectPath}`);
  assert.ok(o.active, `${objectPath} is not active`);
  const [x, y, w, h] = o.rect;
  return {x: x + w / 2, y: y + h / 2};
}

// A finger on the glass, through the browser's touch input (touchstart, pointerdown, ...).
class Finger {
  constructor(page, cdp) {
    this.page = page;
    this.cdp = cdp;
  }
  async Touch(type, p) {
    await this.cdp.send(
        'Input.dispatchTouchEvent', {type, touchPoints: p ? [{x: p.x, y: p.y, id: 1}] : []});
  }
  async Tap(objectPath) {
    const p = await Centre(this.page, objectPath);
    await this.Touch('touchStart', p);
    await this.page.waitForTimeout(60);
    await this.Touch('touchEnd', null);
    await this.page.waitForTimeout(120);
  }
  async Drag(fromPath, to) {
    const from = await Centre(this.page, fromPath);
    const target = typeof to === 'string' ? await Centre(this.page, to) : to;
    await this.Touch('touchStart', from);
    await this.page.waitForTimeout(80);
    const steps = 12;
    for (let i = 1; i <= steps; i++) {
      await this.Touch('touchMove', {
        x: from.x + (target.x - from.x) * i / steps,
        y: from.y + (target.y - from.y) * i / steps
      });
      await this.page.waitForTimeout(30);
    }
    await this.page.waitForTimeout(80);
    await this.Touch('touchEnd', null);
    await this.page.waitForTimeout(150);
  }
}

async function Open(context, url) {
  const page = context.pages()[0] || await context.newPage();
  const problems = [], requests = [];
  Watch(page, url, problems, requests);
  await page.goto(url);
  await page.waitForFunction(
      () => window.TinyTill && TinyTill.presents() > 0, null, {timeout: 30000});
  return {page, problems, requests};
}

function RunNative(scripts, picture, extraArgs = []) {
  const script = path.join(work, path.basename(picture, '.png') + '.tts');
  fs.writeFileSync(script, scripts.map((s) => fs.readFileSync(s, 'utf8')).join('\n'));
  const run = childProcess.spawnSync(
      nativeGame,
      [
        '--headless',
        '--offline',
        '--seed',
        '7',
        '--save',
        path.join(work, 'native.db'),
        '--fresh-save',
        '--script',
        script,
        '--screenshot',
        picture,
        ...extraArgs,
      ],
      {encoding: 'utf8', env: {...process.env, TINYTILL_DATA: path.join(repo, 'data')}});
  if (run.error) throw new Error(`cannot run ${nativeGame}: ${run.error.message}`);
  if (run.status !== 0) throw new Error(`native run failed (${run.status}): ${run.stderr}`);
}

// Another build of the page, from the same game: with the test voice bank and a stamp that
// makes it a build of its own.
function MakeSite(name, stampText) {
  const bank = path.join(work, 'bank');
  if (!fs.existsSync(path.join(bank, 'en.bank'))) {
    const made = childProcess.spawnSync(
        'bash', [path.join(here, 'fixtures', 'make_test_bank.sh'), bank], {encoding: 'utf8'});
    if (made.status !== 0) throw new Error('no test voice bank: ' + made.stderr);
  }
  const dir = path.join(work, name);
  const made = childProcess.spawnSync(
      process.execPath,
      [
        path.join(repo, 'src/engine/backend/web/page/make_page.js'), stage, dir, '--voice', bank,
        '--stamp', stampText
      ],
      {encoding: 'utf8'});
  if (made.status !== 0) throw new Error('make_page failed: ' + made.stderr);
  return dir;
}

// Into the first till level, and out of it again through the pause menu: the game runs on
// in real time between the two, for as long as the new build needs to install.
const kLevelParts = (() => {
  const text = fs.readFileSync(path.join(repo, 'tests', 'scripts', 'checkout_level.tts'), 'utf8');
  const into = text.slice(0, text.indexOf('# The customer walks in'));
  const out = [
    'waituntil object Canvas/GamePlay/HUD/timer active == true within 6',
    'tap Canvas/GamePlay/HUD/PauseButton', 'waituntil /stack contains "Pause" within 2',
    'tap Canvas/Pause/HomeButton', 'wait 1'
  ].join('\n');
  return [into, out];
})();

// Waits for fn (which may be async) to answer true in the page.
async function WaitUntil(page, what, fn, arg, seconds = 10) {
  const end = Date.now() + seconds * 1000;
  while (Date.now() < end) {
    try {
      if (await page.evaluate(fn, arg)) return;
    } catch (e) {  // the page is between two documents
    }
    await page.waitForTimeout(100);
  }
  throw new Error(`waited ${seconds} s for ${what}`);
}

async function VoiceAndBuilds() {
  const siteA = MakeSite('site-a', 'build A');
  const siteB = MakeSite('site-b', 'build B');
  // The server's folder is a link, moved from one build to the other as a deploy does.
  const live = path.join(work, 'live');
  fs.symlinkSync(siteA, live);
  const sent = [];
  const server = await Serve(live, 0, null, (url, bytes) => sent.push({url, bytes}));
  const origin = `http://127.0.0.1:${server.address().port}`;
  const address = `${origin}/?seed=7`;

  const context = await Launch();
  const {page, problems} = await Open(context, address);
  const ready = () => page.evaluate(() => Promise.race([
    navigator.serviceWorker.ready.then((r) => !!r.active),
    new Promise((_, reject) => setTimeout(() => reject(new Error('no service worker')), 15000)),
  ]));

  await Check(
      'the voice bank comes after the first picture and is handed to the game', async () => {
        await WaitUntil(page, 'the voice bank', () => TinyTill.voiceReady());
        const times = await page.evaluate(
            () => ({
              first: TinyTill.firstPresentAt(),
              voice: performance.getEntriesByType('resource')
                         .filter((e) => /\/voice\/en\.[0-9a-f]{12}\.(bank|index)$/.test(e.name))
                         .map((e) => e.startTime),
            }));
        assert.strictEqual(times.voice.length, 2, 'the index and the clips');
        for (const t of times.voice)
          assert.ok(t > times.first, `asked at ${t} ms, before ${times.first}`);
        const d = await Dump(page);
        assert.ok(
            d.log.some((l) => l.text === 'voice: 5 clips in the voice bank'),
            JSON.stringify(d.log));
      });

  await Check('the first visit downloads each file once', async () => {
    await ready();
    // The worker has filled its cache once it is active.
    const counts = new Map();
    for (const {url} of sent) {
      const name = new URL(url, origin).pathname;
      counts.set(name, (counts.get(name) || 0) + 1);
    }
    const twice = [...counts].filter(([, n]) => n > 1);
    assert.deepStrictEqual(twice, []);
    const total = sent.reduce((sum, f) => sum + f.bytes, 0);
    console.log(`  first visit: ${sent.length} files, ${(total / 1024).toFixed(1)} KB sent`);
    assert.ok(counts.has('/'), 'the page was sent');
    for (const f of ['tinytill', 'voice/en', 'fonts/DejaVuSans-More']) {
      assert.ok([...counts.keys()].some((k) => k.includes(f)), `${f} was sent`);
    }
  });

  await Check(
      'the voice says a line: decoded once, one channel, the music down under it', async () => {
        await WaitUntil(page, 'the voice bank', () => TinyTill.voiceReady());
        // The first key press unlocks the sound, as the first touch does.
        await page.keyboard.press('Shift');
        await WaitUntil(page, 'the music', () => TinyTill.audio().playing > 0);
        await page.evaluate(() => TinyTill.say('Price', ['price.12'], 'twelve dollars'));
        await WaitUntil(page, 'the line', () => TinyTill.audio().speaking === 1);
        await WaitUntil(page, 'the music to go down', () => TinyTill.audio().music < 0.5);
        await WaitUntil(
            page, 'the caption',
            () => document.getElementById('captions').textContent === 'twelve dollars');
        // A new line cuts the one before; its clips play one after the other.
        const before = (await page.evaluate(() => TinyTill.audio())).line;
        await page.evaluate(() => TinyTill.say('Digit', ['num.7', 'try_again', 'num.7'], 'seven'));
        await WaitUntil(page, 'the new line', () => TinyTill.audio().speaking === 3);
        const a = await page.evaluate(() => TinyTill.audio());
        assert.strictEqual(a.line, before + 1);
        assert.strictEqual(a.decoded, 3, 'each clip decoded once');
        await WaitUntil(page, 'the line to end', () => TinyTill.audio().speaking === 0, null, 5);
        await WaitUntil(page, 'the music back up', () => TinyTill.audio().music > 0.95);
        await WaitUntil(
            page, 'the caption', () => document.getElementById('captions').textContent === 'seven');
        const region = await page.evaluate(() => {
          const r = document.getElementById('captions');
          return {text: r.textContent, live: r.getAttribute('aria-live')};
        });
        assert.deepStrictEqual(region, {text: 'seven', live: 'polite'});
      });

  await Check('a clip the browser cannot decode is left out with one line', async () => {
    await page.evaluate(() => TinyTill.say('Prompt.Add', ['broken', 'prompt.add'], 'Press add'));
    await WaitUntil(page, 'the rest of the line', () => TinyTill.audio().speaking === 1);
    await page.evaluate(() => TinyTill.say('Prompt.Add', ['broken'], 'Press add'));
    await page.waitForTimeout(300);
    const lines = (await Dump(page)).log.filter((l) => l.text.includes('"broken"'));
    assert.strictEqual(lines.length, 1, JSON.stringify(lines));
    assert.match(
        lines[0].text, /^voice: the clip "broken" cannot be decoded \(.*\); it is left out$/);
    assert.deepStrictEqual(problems, []);
  });

  await Check('offline, the voice bank comes from the service worker', async () => {
    await ready();
    await context.setOffline(true);
    await page.reload();
    await WaitUntil(page, 'the game', () => window.TinyTill && TinyTill.presents() > 0, null, 30);
    await WaitUntil(page, 'the voice bank', () => TinyTill.voiceReady());
    await context.setOffline(false);
  });

  // A deploy while a child plays: the new build waits for the level's end, then the next start
  // of the page is the new build, whole.
  await Check(
      'a new build takes over at the next start, never in the middle of a level', async () => {
        const stamp = () => page.evaluate(
            () => /<!-- (build [AB]) -->/.exec(document.documentElement.outerHTML)[1]);
        await ready();
        assert.strictEqual(await stamp(), 'build A');
        let run = await page.evaluate((t) => TinyTill.runScript(t), kLevelParts[0]);
        assert.strictEqual(run.status, 0, run.messages);
        assert.ok(await page.evaluate(() => TinyTill.inLevel()));
        fs.unlinkSync(live);
        fs.symlinkSync(siteB, live);
        await page.evaluate(async () => {
          const r = await navigator.serviceWorker.getRegistration();
          await r.update();
        });
        await WaitUntil(page, 'the new build installed', async () => {
          const r = await navigator.serviceWorker.getRegistration();
          return !!r.waiting;
        }, null, 20);
        await page.waitForTimeout(2500);
        assert.ok(
            await page.evaluate(async () => {
              const r = await navigator.serviceWorker.getRegistration();
              return !!r.waiting;
            }),
            'the new build took over in the middle of the level');
        run = await page.evaluate((t) => TinyTill.runScript(t), kLevelParts[1]);
        assert.strictEqual(run.status, 0, run.messages);
        assert.ok(
            !(await page.evaluate(() => TinyTill.inLevel())),
            JSON.stringify((await Dump(page)).stack));
        await WaitUntil(page, 'the new build active', async () => {
          const r = await navigator.serviceWorker.getRegistration();
          return !r.waiting && !r.installing;
        }, null, 10);
        // The page that played goes on with its own build until it starts again.
        assert.strictEqual(await stamp(), 'build A');
        await page.reload();
        await WaitUntil(
            page, 'the game', () => window.TinyTill && TinyTill.presents() > 0, null, 30);
        assert.strictEqual(await stamp(), 'build B');
        const build = fs.readFileSync(path.join(siteB, 'build-id.txt'), 'utf8').trim();
        await WaitUntil(page, 'the old cache gone', async (b) => {
          // The builds' copies (the list of languages played stays beside them).
          const keys = (await caches.keys()).filter((k) => k.startsWith('tinytill-'));
          return keys.length === 1 && keys[0] === `tinytill-${b}`;
        }, build, 10);
      });
  await Check('nothing went wrong in the voiced page', async () => {
    assert.deepStrictEqual(problems, []);
  });
  await context.close();

  // A bank that cannot be had: the game plays on without the voice, with one line.
  const bankFaults = [
    {
      name: 'missing',
      route: (r) => r.fulfill({status: 404, body: 'not found'}),
      line:
          /^voice: the voice bank could not be fetched \(HTTP 404 from .*\); playing on without the voice$/,
    },
    {
      name: 'cut short',
      route: async (r) => {
        const whole = await r.fetch();
        const body = await whole.body();
        await r.fulfill({status: 200, body: body.subarray(0, body.length >> 1)});
      },
      line:
          /^voice: the voice bank cannot be used \(voice index line \d+: clip outside the bank\); playing on without the voice$/,
    },
    {
      name: 'damaged',
      route: (r) => r.fulfill({status: 200, body: 'num.7\tzero\t12\tseven\n'}),
      line:
          /^voice: the voice bank cannot be used \(voice index line 1: bad offset\); playing on without the voice$/,
      index: true,
    },
  ];
  for (const fault of bankFaults) {
    await Check(`a voice bank ${fault.name}: the game plays on without the voice`, async () => {
      const c = await Launch({serviceWorkers: 'block'});
      const p = c.pages()[0] || await c.newPage();
      await p.route(fault.index ? '**/voice/en.*.index' : '**/voice/en.*.bank', fault.route);
      const opened = await Open(c, address);
      const d = await WaitFor(
          opened.page, 'the voice line', (x) => x.log.some((l) => l.text.startsWith('voice:')), 10);
      const lines = d.log.filter((l) => l.text.startsWith('voice:'));
      assert.strictEqual(lines.length, 1, JSON.stringify(lines));
      assert.match(lines[0].text, fault.line);
      assert.ok(!(await opened.page.evaluate(() => TinyTill.voiceReady())));
      await opened.page.evaluate(() => TinyTill.say('Price', ['price.12'], 'twelve dollars'));
      const run = await opened.page.evaluate(
          (t) => TinyTill.runScript(t),
          fs.readFileSync(path.join(here, 'screens', '1_main_menu.tts'), 'utf8'));
      assert.strictEqual(run.status, 0, run.messages);
      // The browser's own line for the refused file is all the console has.
      assert.deepStrictEqual(
          opened.problems.filter((m) => !/Failed to load resource: .* 404/.test(m)), []);
      await c.close();
    });
  }

  await Check('with no WebAudio the voice is quiet and the game plays on', async () => {
    const c = await Launch({serviceWorkers: 'block'});
    const p = c.pages()[0] || await c.newPage();
    await p.addInitScript(() => {
      delete window.AudioContext;
      delete window.webkitAudioContext;
    });
    const opened = await Open(c, address);
    await WaitUntil(opened.page, 'the voice bank', () => TinyTill.voiceReady());
    await opened.page.keyboard.press('Shift');
    await opened.page.evaluate(() => TinyTill.say('Price', ['price.12'], 'twelve dollars'));
    const a = await opened.page.evaluate(() => TinyTill.audio());
    assert.strictEqual(a.state, 'none');
    assert.strictEqual(a.speaking, 0);
    await WaitUntil(
        opened.page, 'the caption',
        () => document.getElementById('captions').textContent === 'twelve dollars');
    const run = await opened.page.evaluate(
        (t) => TinyTill.runScript(t),
        fs.readFileSync(path.join(here, 'screens', '1_main_menu.tts'), 'utf8'));
    assert.strictEqual(run.status, 0, run.messages);
    assert.deepStrictEqual(opened.problems, []);
    await c.close();
  });
  server.close();
}

// Lighthouse (pinned in package.json) judges the page as browsers and search engines do, in
// a Chromium of our own, against the local server only.
const kLeast = {
  'accessibility': 95,
  'best-practices': 95,
  'seo': 100
};
async function Judged(address) {
  await Check('Lighthouse: accessibility and best practices at least 95, SEO 100', async () => {
    const {default: lighthouse} = await import('lighthouse');
    const profile = fs.mkdtempSync(path.join(work, 'lighthouse-'));
    const run = await LaunchKillable(profile);
    try {
      const port = Number(new URL(run.endpoint).port);
      const result = await lighthouse(address, {
        port,
        output: 'json',
        logLevel: 'error',
        onlyCategories: Object.keys(kLeast),
        formFactor: 'desktop',
        screenEmulation: {mobile: false, width: 1280, height: 720, deviceScaleFactor: 1},
      });
      const failed = [];
      for (const [category, least] of Object.entries(kLeast)) {
        const c = result.lhr.categories[category];
        const score = Math.round(c.score * 100);
        console.log(`  ${c.title}: ${score}`);
        if (score < least) {
          const low = c.auditRefs.map((r) => result.lhr.audits[r.id])
                          .filter((a) => a.score !== null && a.score < 1)
                          .map((a) => `${a.id} (${a.title})`);
          failed.push(`${c.title} ${score} < ${least}: ${low.join(', ')}`);
        }
      }
      assert.deepStrictEqual(failed, []);
    } finally {
      run.Kill();
      await run.exited;
    }
  });
}

async function Main() {
  const server = await Serve(site, 0);
  const origin = `http://127.0.0.1:${server.address().port}`;
  const address = `${origin}/?seed=7`;
  const privacyText = fs.readFileSync(path.join(site, 'privacy.txt'), 'utf8').trim();

  // --- The screens against the desktop's pictures of the same script.
  {
    const context = await Launch();
    const {page, problems} = await Open(context, address);
    const screens = fs.readdirSync(path.join(here, 'screens'))
                        .filter((f) => f.endsWith('.tts'))
                        .sort()
                        .map((f) => path.join(here, 'screens', f));
    for (let i = 0; i < screens.length; i++) {
      const name = path.basename(screens[i], '.tts');
      await Check(`${name} looks as on the desktop`, async () => {
        // The picture at the script's last frame, painted by the page's canvas painter at
        // 1280x720 in the same call, so that it stands at the same game time as the desktop's.
        const result = await page.evaluate(async (t) => {
          const run = await TinyTill.runScript(t);
          return {...run, picture: TinyTill.screenshot()};
        }, fs.readFileSync(screens[i], 'utf8'));
        assert.strictEqual(result.status, 0, result.messages);
        const web = path.join(work, `${name}-web.png`);
        const native = path.join(work, `${name}-native.png`);
        fs.writeFileSync(web, Buffer.from(result.picture.split(',')[1], 'base64'));
        RunNative(screens.slice(0, i + 1), native);
        const share = ComparePictures(web, native);
        console.log(
            `  ${name}: ${(share * 100).toFixed(2)} % of pixels differ ` +
            `(at most ${(kMaxDifferentShare * 100).toFixed(1)} %)`);
        assert.ok(share <= kMaxDifferentShare, `${name}: ${(share * 100).toFixed(2)} % differ`);
      });
    }
    // The till the last picture left open: a desktop keyboard keys the price, as fingers do.
    await Check('a keyboard works the till\'s keypad', async () => {
      const priced = (x) => x.objects.find(
          (o) => o.active && o.text && o.text.startsWith('$') &&
              /^Canvas\/GamePlay\/OrderController\/[^/]+\/Tag\/Price$/.test(o.path));
      const d = await WaitFor(
          page, 'an item with its price',
          (x) => Active('Canvas/GamePlay/calculator')(x) && priced(x), 15);
      const price = priced(d).text.slice(1);
      const display = 'Canvas/GamePlay/calculator/Display/POSMachineText';
      // A wrong digit taken back with Backspace, then the price and Enter for add.
      await page.keyboard.press(price[0] === '9' ? '8' : '9');
      await WaitFor(
          page, 'the stray digit',
          (x) => FindObject(x, display).text.endsWith(price[0] === '9' ? '8' : '9'), 5);
      await page.keyboard.press('Backspace');
      for (const digit of price) await page.keyboard.press(digit);
      await page.keyboard.press('Enter');
      await WaitFor(
          page, 'the price added',
          (x) => FindObject(x, display).text === `Total Cost: $${price}.00`, 5);
    });
    await Check('the script driver answers as on the desktop', async () => {
      const bad = await page.evaluate(() => TinyTill.runScript('tapp Canvas/Nothing'));
      assert.strictEqual(bad.status, 2);
      assert.match(bad.messages, /unknown command "tapp"/);
      const failed = await page.evaluate(() => TinyTill.runScript('check /stack == ["Nowhere"]'));
      assert.strictEqual(failed.status, 1);
      assert.match(failed.messages, /check failed/);
    });
    await Check('nothing went wrong in the page', async () => {
      assert.deepStrictEqual(problems, []);
    });
    await context.close();
  }

  // --- The page is sent with the part of the game its first picture runs; the rest comes
  // after that picture, and nothing of it is needed before. What is sent before the first
  // picture stays within its budget: 230 KB compressed with the fonts, 300 KB without them.
  await Check(
      'the first picture runs on the first part of the game; the rest comes after it', async () => {
        const c = await Launch();
        const page = c.pages()[0] || await c.newPage();
        const warnings = [];
        page.on('console', (m) => warnings.push(m.text()));
        await page.goto(address);
        await page.waitForFunction(
            () => window.TinyTill && TinyTill.presents() > 0, null, {timeout: 30000});
        const t = await page.evaluate(() => {
          const first = TinyTill.firstPresentAt();
          const entries = performance.getEntriesByType('resource');
          const before = entries.filter((e) => e.startTime < first);
          const bytes = (list) => list.reduce((a, e) => a + e.transferSize, 0);
          const fonts = before.filter((e) => /\.woff2$/.test(e.name));
          return {
            first,
            running: TinyTill.runningAt(),
            rest: entries.filter((e) => /tinytill\.deferred\.[0-9a-f]+\.wasm$/.test(e.name))
                      .map((e) => e.startTime),
            all: bytes(before) + performance.getEntriesByType('navigation')[0].transferSize,
            fonts: bytes(fonts),
          };
        });
        assert.strictEqual(t.rest.length, 1, 'the rest of the game was not fetched once');
        assert.ok(
            t.rest[0] >= t.first,
            `the rest was asked for at ${t.rest[0]} ms, before the first picture at ${t.first} ms`);
        assert.ok(t.running >= t.rest[0], 'the game ran on before its rest had come');
        assert.ok(t.all <= 230 * 1024, `${t.all} bytes before the first picture`);
        assert.ok(t.all - t.fonts <= 300 * 1024, `${t.all - t.fonts} bytes before it, fonts aside`);
        const early = warnings.filter((w) => /rest of the game|placeholder/.test(w));
        assert.deepStrictEqual(early, []);
        // The rest plays: a script goes through the screens that only it holds.
        const script = ['1_main_menu.tts', '2_level_selection.tts']
                           .map((f) => fs.readFileSync(path.join(here, 'screens', f), 'utf8'))
                           .join('\n');
        const played = await page.evaluate((t) => TinyTill.runScript(t), script);
        assert.strictEqual(played.status, 0, played.messages);
        await c.close();
      });

  // The first frame in another language runs code of its own (its catalogue, numbers in words,
  // a script written right to left or one of its own): none of it may wait for the rest.
  await Check('in every language the first picture needs nothing of the rest', async () => {
    const c = await Launch();
    for (const lang of ['es', 'fr', 'pt-BR', 'ar', 'hi', 'zh-CN']) {
      const page = await c.newPage();
      const warnings = [];
      page.on('console', (m) => warnings.push(m.text()));
      await page.goto(`${address}&lang=${lang}`);
      await page.waitForFunction(
          () => window.TinyTill && TinyTill.presents() > 0, null, {timeout: 30000});
      const d = await Dump(page);
      assert.strictEqual(d.language, lang);
      assert.deepStrictEqual(
          warnings.filter((w) => /rest of the game|placeholder/.test(w)), [], lang);
      await page.close();
    }
    await c.close();
  });

  // --- The rest of the game and the network: a rest that cannot be fetched is asked for
  // again, a little later each time, with one line, while the game waits on its first
  // picture; a part of it needed before it has come is fetched there and then.
  const kMainMenu = fs.readFileSync(path.join(here, 'screens', '1_main_menu.tts'), 'utf8');
  await Check(
      'a rest that cannot be fetched is asked for again; the game waits for it', async () => {
        const c = await Launch({serviceWorkers: 'block'});
        const page = c.pages()[0] || await c.newPage();
        const warnings = [];
        page.on('console', (m) => warnings.push(m.text()));
        let asked = 0, heldBack = null;
        await page.route('**/tinytill.deferred.*.wasm', async (r) => {
          if (++asked > 2) return r.continue();
          // While the rest is missing, the game has not opened its tools: it is not running.
          if (asked === 2) heldBack = await page.evaluate(() => typeof window.TinyTill);
          return r.abort('internetdisconnected');
        });
        await page.goto(address);
        await page.waitForFunction(() => window.TinyTill, null, {timeout: 30000});
        assert.strictEqual(asked, 3);
        assert.strictEqual(heldBack, 'undefined');
        assert.strictEqual(
            warnings.filter((w) => /the rest of the game could not be fetched/.test(w)).length, 1);
        const played = await page.evaluate((t) => TinyTill.runScript(t), kMainMenu);
        assert.strictEqual(played.status, 0, played.messages);
        await c.close();
      });

  await Check('a part of the rest needed before it has come is fetched at once', async () => {
    const c = await Launch({serviceWorkers: 'block'});
    const page = c.pages()[0] || await c.newPage();
    const warnings = [];
    page.on('console', (m) => warnings.push(m.text()));
    let release = null;
    const held = new Promise((resolve) => {
      let first = true;
      page.route('**/tinytill.deferred.*.wasm', (r) => {
        if (!first) return r.continue();
        first = false;
        release = () => r.continue();
        resolve();
      });
    });
    await page.goto(address);
    await held;
    // The state dump is in the rest: called now, its stand-in fetches the rest at once.
    const stack = await page.evaluate(
        () => JSON.parse(window.UTF8ToString(window.Module._tt_web_dump())).stack);
    assert.deepStrictEqual(stack, ['MainMenu']);
    release();
    await page.waitForFunction(() => window.TinyTill, null, {timeout: 30000});
    assert.strictEqual(warnings.filter((w) => /was needed before it came/.test(w)).length, 1);
    const played = await page.evaluate((t) => TinyTill.runScript(t), kMainMenu);
    assert.strictEqual(played.status, 0, played.messages);
    await c.close();
  });

  // --- A first visit, played by touch.
  const context = await Launch();
  const {page, problems, requests} = await Open(context, address);
  const cdp = await context.newCDPSession(page);
  const finger = new Finger(page, cdp);

  await Check(
      'the first picture shows the consent card with the policy text from beside the page',
      async () => {
        const d = await WaitFor(
            page, 'the consent buttons', Active('ConsentCanvas/Consent/DeclineButton'));
        const body = d.objects.find(
            (o) => o.path.startsWith('ConsentCanvas/Consent/') && o.text === privacyText);
        assert.ok(body, 'the consent card does not show privacy.txt');
        assert.ok(requests.includes(`${origin}/privacy.txt`), 'privacy.txt was not asked for');
      });

  await Check('held upright, the page passes its real size and play waits', async () => {
    const decline = await Centre(page, 'ConsentCanvas/Consent/DeclineButton');
    await page.setViewportSize({width: 400, height: 800});
    await page.waitForTimeout(300);
    // Where the button would be on the upright screen, were the game letterboxed into it.
    const scale = 400 / 1280;
    const upright = {x: decline.x * scale, y: (800 - 720 * scale) / 2 + decline.y * scale};
    await finger.Touch('touchStart', upright);
    await finger.Touch('touchEnd', null);
    await page.waitForTimeout(300);
    assert.ok(Active('ConsentCanvas/Consent')(await Dump(page)), 'a touch went through upright');
    await page.setViewportSize({width: 1280, height: 720});
    await page.waitForTimeout(300);
    const again = await Centre(page, 'ConsentCanvas/Consent/DeclineButton');
    assert.deepStrictEqual(again, decline);
  });

  // A child's answer is No, which needs no grown-up (Yes asks the grown-ups' question first).
  await Check('the consent card and the privacy notice answer to touch', async () => {
    await finger.Tap('ConsentCanvas/Consent/DeclineButton');
    await WaitFor(page, 'the privacy notice', Active('Canvas/MainMenu/GDPRPopup'));
    await finger.Tap('Canvas/MainMenu/GDPRPopup/AccetptButton');
    await WaitFor(page, 'the notice OK', Active('Canvas/MainMenu/GDPRPopup/AfterOk'));
    await finger.Tap('Canvas/MainMenu/GDPRPopup/AfterOk');
    await WaitFor(page, 'the notice to close', (d) => !Active('Canvas/MainMenu/GDPRPopup')(d));
    const stored = JSON.parse(await page.evaluate(() => localStorage.getItem('tinytill.settings')));
    assert.strictEqual(stored.ConsentValue, 1, 'the answer is stored as the integer 1');
  });

  await Check('sound is unlocked by the first touch', async () => {
    const audio = await page.evaluate(() => TinyTill.audio());
    assert.strictEqual(audio.state, 'running');
  });

  await Check('a whole first till level is played by touch', async () => {
    await finger.Tap('Canvas/MainMenu/PlayButton');
    await WaitFor(page, 'the mode choice', (d) => d.stack.includes('ScenarioSelection'));
    await finger.Tap('Canvas/ScenarioSelection/CheckoutButton');
    await WaitFor(page, 'the level list', (d) => d.stack.includes('LevelSelection'));
    await page.waitForTimeout(600);
    await finger.Tap('Canvas/LevelSelection/scroll/Level1');
    await WaitFor(page, 'the goals', (d) => d.stack.includes('TargetScreen'));
    await page.waitForTimeout(600);
    await finger.Tap('Canvas/Target/PlayButton');
    await WaitFor(page, 'the till', (d) => d.stack[d.stack.length - 1] === 'GamePlay');
    let d = await WaitFor(page, 'the calculator', Active('Canvas/GamePlay/calculator'), 15);
    const customers = Number(FindObject(d, 'Canvas/GamePlay/HUD/Customers/CustomersText').text);
    assert.ok(customers >= 1, 'the level has customers');
    for (let served = 0; served < customers; served++) {
      d = await WaitFor(page, 'the calculator', Active('Canvas/GamePlay/calculator'), 15);
      // Each item on the belt: key its price, add it, bag it.
      for (;;) {
        d = await WaitFor(
            page, 'an item with its price',
            (x) => x.objects.some(
                       (o) => o.active &&
                           /^Canvas\/GamePlay\/OrderController\/[^/]+\/Tag\/Price$/.test(o.path) &&
                           o.text.startsWith('$')) ||
                FindObject(x, 'Canvas/GamePlay/calculator/TotalKey').enabled,
            15);
        if (FindObject(d, 'Canvas/GamePlay/calculator/TotalKey').enabled) break;
        const tag = d.objects.find(
            (o) => o.active &&
                /^Canvas\/GamePlay\/OrderController\/[^/]+\/Tag\/Price$/.test(o.path) &&
                o.text.startsWith('$'));
        const item = tag.path.replace(/\/Tag\/Price$/, '');
        await page.waitForTimeout(400);
        for (const digit of tag.text.slice(1))
          await finger.Tap(`Canvas/GamePlay/calculator/Key${digit}`);
        await finger.Tap('Canvas/GamePlay/calculator/AddKey');
        await page.waitForTimeout(900);
        await finger.Drag(item, 'Canvas/GamePlay/Bag');
        await WaitFor(page, `${item} in the bag`, (x) => !Active(item)(x), 5);
      }
      await finger.Tap('Canvas/GamePlay/calculator/TotalKey');
      // The piece the wallet offers leaves its pocket and comes out at full size.
      const offered = (x) => x.objects.filter(
          (o) => o.active && o.rect[2] >= 60 &&
              /^Canvas\/GamePlay\/Wallets\/wallet\/(?!Pieces$|Front$)[^/]+$/.test(o.path))[0];
      d = await WaitFor(
          page, 'the payment',
          (x) => offered(x) &&
              (Active('Canvas/GamePlay/cashMachineOpen')(x) ||
               Active('Canvas/GamePlay/cardMachine')(x)),
          6);
      await page.waitForTimeout(900);
      d = await Dump(page);
      const piece = offered(d);
      const drop = piece.path.endsWith('/Card') ? 'Canvas/GamePlay/cardMachine/cardMachineClosed' :
                                                  'Canvas/GamePlay/cashMachineOpen';
      await finger.Drag(piece.path, drop);
      await WaitFor(page, 'the receipt', (x) => {
        const r = FindObject(x, 'Canvas/GamePlay/Receipts/reciept');
        return r && r.active && r.fill >= 1;
      }, 6);
      await page.waitForTimeout(200);
      const wallet = await Centre(page, 'Canvas/GamePlay/Wallets/wallet');
      await finger.Drag('Canvas/GamePlay/Receipts/reciept', wallet);
      await WaitFor(
          page, 'the customer to go', (x) => !Active('Canvas/GamePlay/Wallets/wallet')(x), 6);
    }
    // The level-complete screen scores the level in its first frame.
    d = await WaitFor(
        page, 'the level to end with stars',
        (x) => x.stack.includes('LevelComplete') && x.stars[0] >= 1, 10);
    assert.strictEqual(d.state.level, 2, 'the next level is open');
    // What the game said along the way reached the screen reader's live region, the last line
    // last (this build has no voice bank: the lines are said as captions only).
    assert.ok(d.speech.length > 0, 'the game said something');
    await WaitUntil(
        page, 'the last line in the live region',
        (words) => document.getElementById('captions').textContent === words,
        d.speech[d.speech.length - 1].words);
  });

  await Check('a reload keeps the progress', async () => {
    const before = await Dump(page);
    await page.reload();
    await page.waitForFunction(
        () => window.TinyTill && TinyTill.presents() > 0, null, {timeout: 30000});
    const after = await Dump(page);
    assert.strictEqual(after.stars[0], before.stars[0]);
    assert.ok(after.stars[0] >= 1);
    // The level was saved at its end: the next level is open and the coins are counted in.
    for (const field of ['level', 'coins', 'bags']) {
      assert.strictEqual(after.state[field], before.state[field], field);
    }
    assert.strictEqual(after.state.level, 2);
  });

  await Check('the back button is the back key', async () => {
    await page.waitForTimeout(300);
    await page.goBack();
    await WaitFor(page, 'the quit question', (d) => d.stack.includes('QuitPopup'), 5);
    assert.ok(page.url().startsWith(origin), 'the page was left');
  });

  await Check('quitting ends the game calmly, and its picture starts it again', async () => {
    // The consent card, asked again at this start (it was declined), is answered first.
    if (Active('ConsentCanvas/Consent/DeclineButton')(await Dump(page))) {
      await finger.Tap('ConsentCanvas/Consent/DeclineButton');
      await WaitFor(page, 'the card gone', (x) => !Active('ConsentCanvas/Consent')(x), 5);
    }
    await finger.Tap('Canvas/Quit/YesButton');
    await page.waitForFunction(() => TinyTill.ended(), null, {timeout: 5000});
    // The page gave up its own history entry, so that back would leave it.
    await page.waitForFunction(() => history.state && history.state.tinytill === 'base');
    // The game is gone as the desktop's program ends: no dump, no sound left playing.
    assert.strictEqual(await page.evaluate(() => TinyTill.dump()), 'null');
    assert.strictEqual((await page.evaluate(() => TinyTill.audio())).playing, 0);
    // The still picture: the dark ground with the round green button in the middle.
    const at = (x, y) => page.evaluate(
        ([x, y]) => Array.from(document.getElementById('game')
                                   .getContext('2d')
                                   .getImageData(x, y, 1, 1)
                                   .data.slice(0, 3)),
        [x, y]);
    assert.deepStrictEqual(await at(20, 20), [0x1e, 0x1e, 0x28], 'the ground');
    assert.deepStrictEqual(await at(550, 360), [0x3a, 0xa8, 0x76], 'the button');
    assert.deepStrictEqual(await at(640, 360), [0xff, 0xff, 0xff], 'its arrow');
    // A tap beside the button does nothing; one on it starts the game with its progress.
    await finger.Touch('touchStart', {x: 100, y: 600});
    await finger.Touch('touchEnd', null);
    await page.waitForTimeout(300);
    assert.ok(await page.evaluate(() => TinyTill.ended()), 'a tap beside the button started it');
    await finger.Touch('touchStart', {x: 640, y: 360});
    await finger.Touch('touchEnd', null);
    const d = await WaitFor(
        page, 'the main menu again',
        (x) => x !== null && x.stack.length === 1 && x.stack[0] === 'MainMenu', 10);
    assert.strictEqual(d.state.level, 2);
    assert.ok(d.stars[0] >= 1);
    // The back button is the back key again.
    await page.waitForTimeout(300);
    await page.goBack();
    await WaitFor(page, 'the quit question', (x) => x.stack.includes('QuitPopup'), 5);
  });

  await Check('only the page\'s own origin was asked for anything', async () => {
    const foreign = requests.filter((u) => !u.startsWith(origin + '/'));
    assert.deepStrictEqual(foreign, []);
  });

  await Check('the page starts with no network from its service worker', async () => {
    await page.evaluate(() => Promise.race([
      navigator.serviceWorker.ready,
      new Promise((_, reject) => setTimeout(() => reject(new Error('no service worker')), 15000)),
    ]));
    const caches = await page.evaluate(() => caches.keys());
    const build = fs.readFileSync(path.join(site, 'build-id.txt'), 'utf8').trim();
    // The build's copy, and the list of the languages played that it keeps the files of.
    assert.deepStrictEqual(caches.sort(), [`tinytill-${build}`, 'tinytill.languages']);
    await context.setOffline(true);
    await page.reload();
    await page.waitForFunction(
        () => window.TinyTill && TinyTill.presents() > 0, null, {timeout: 30000});
    const d = await Dump(page);
    assert.ok(d.stars[0] >= 1);
    await context.setOffline(false);
  });

  await Check('nothing went wrong in the page', async () => {
    assert.deepStrictEqual(problems, []);
  });
  await context.close();

  // --- Storage faults: the game plays on, calmly, and says so where the desktop does.
  // IndexedDB keeps the save, localStorage a copy: the faults break both, as a private mode or
  // a full disk does, or one of them.
  const faults = [
    {
      name: 'no storage at all (private mode)',
      init: () => {
        Object.defineProperty(window, 'localStorage', {
          get() { throw new DOMException('The operation is insecure.', 'SecurityError'); },
        });
        Object.defineProperty(window, 'indexedDB', {
          get() { throw new DOMException('The operation is insecure.', 'SecurityError'); },
        });
      },
      log:
          /settings: cannot use the save file browser storage "tinytill.settings" \(SecurityError.*progress is kept in memory only for this session/,
      reason:
          /Progress is not being kept: the browser storage "tinytill.settings" cannot be written \(SecurityError/,
      kept: false,
    },
    {
      name: 'a full storage quota',
      init: () => {
        const full = () => {
          throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
        };
        Storage.prototype.setItem = full;
        IDBObjectStore.prototype.put = full;
      },
      log: /settings: cannot use the save file .*QuotaExceededError/,
      reason: /Progress is not being kept: .*QuotaExceededError.*The game plays on from it/,
      kept: false,
    },
    {
      name: 'the storage filling up during play',
      init: () => {
        const setItem = Storage.prototype.setItem;
        Storage.prototype.setItem = function(key, value) {
          if (key.startsWith('tinytill.settings')) {
            throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
          }
          return setItem.call(this, key, value);
        };
        const put = IDBObjectStore.prototype.put;
        IDBObjectStore.prototype.put = function(value, key) {
          if (key === 'tinytill.settings') {
            throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
          }
          return put.call(this, value, key);
        };
      },
      log:
          /settings: could not store "ConsentValue" in browser storage "tinytill.settings": QuotaExceededError/,
      reason:
          /The last save could not be written to browser storage "tinytill.settings" \(QuotaExceededError.*tries again at the next save/,
      kept: false,
    },
    {
      // The browser takes the write and drops it later (a disk error, a quota reached as the
      // transaction commits): the answer comes after the game has moved on.
      name: 'a save the browser drops after taking it',
      init: () => {
        const put = IDBObjectStore.prototype.put;
        IDBObjectStore.prototype.put = function(value, key) {
          const request = put.call(this, value, key);
          if (key === 'tinytill.settings') this.transaction.abort();
          return request;
        };
      },
      log:
          /settings: a save did not reach browser storage "tinytill.settings": the write was aborted/,
      reason:
          /The last save could not be written to browser storage "tinytill.settings" \(the write was aborted\)/,
      kept: false,
    },
    {
      name: 'no IndexedDB: localStorage alone',
      init: () => {
        Object.defineProperty(window, 'indexedDB', {
          get() { throw new DOMException('The operation is insecure.', 'SecurityError'); },
        });
      },
      log: null,
      info: /settings: IndexedDB cannot be used \(SecurityError.*saving to localStorage/,
      kept: true,
      after: async (p) => {
        const stored =
            await p.evaluate(() => JSON.parse(localStorage.getItem('tinytill.settings')));
        assert.ok('ConsentValue' in stored, JSON.stringify(stored));
      },
    },
    {
      // An older build's save, in localStorage only: read, and moved into IndexedDB.
      name: 'a save from before IndexedDB',
      init: () => {
        if (!sessionStorage.getItem('old')) {
          sessionStorage.setItem('old', '1');
          localStorage.setItem('tinytill.settings', '{"LevelNumber": 7, "Coins": 321}');
        }
      },
      log: null,
      info: /settings: moved the save from localStorage into IndexedDB \(tinytill\.settings\)/,
      kept: true,
      after: async (p) => {
        const d = await Dump(p);
        assert.strictEqual(d.state.level, 7);
        assert.strictEqual(d.state.coins, 321);
        const record = await p.evaluate(() => new Promise((resolve, reject) => {
                                          const open = indexedDB.open('tinytill');
                                          open.onerror = () => reject(open.error);
                                          open.onsuccess = () => {
                                            const get = open.result.transaction('settings')
                                                            .objectStore('settings')
                                                            .get('tinytill.settings');
                                            get.onsuccess = () => resolve(get.result);
                                            get.onerror = () => reject(get.error);
                                          };
                                        }));
        assert.strictEqual(JSON.parse(record.text).LevelNumber, 7);
        assert.ok('ConsentValue' in JSON.parse(record.text), record.text);
      },
    },
    {
      name: 'a damaged stored value',
      init: () => {
        if (!sessionStorage.getItem('damaged')) {
          sessionStorage.setItem('damaged', '1');
          localStorage.setItem('tinytill.settings', '{"ConsentValue": 2, "LevelStars": ');
        }
      },
      log:
          /settings: browser storage "tinytill.settings" is not a readable settings database \(not JSON\); moved it to browser storage "tinytill.settings.corrupt-\d+" and started a fresh one/,
      kept: true,
    },
  ];
  for (const fault of faults) {
    await Check(`${fault.name}: the game plays on and tells the grown-up`, async () => {
      const c = await Launch();
      const p = c.pages()[0] || await c.newPage();
      await p.addInitScript(fault.init);
      const opened = await Open(c, address);
      // The consent answer is the first save.
      const result = await opened.page.evaluate(
          (t) => TinyTill.runScript(t),
          fs.readFileSync(path.join(here, 'screens', '1_main_menu.tts'), 'utf8'));
      const d = await Dump(opened.page);
      // A script that stops early says what the game's log held by then.
      assert.strictEqual(result.status, 0, result.messages + '\n  log: ' + JSON.stringify(d.log));
      const errors = d.log.filter((l) => l.kind === 'error');
      if (fault.log) {
        assert.ok(errors.find((l) => fault.log.test(l.text)), 'log: ' + JSON.stringify(errors));
      } else {
        assert.deepStrictEqual(errors, []);
      }
      if (fault.info) {
        assert.ok(d.log.find((l) => fault.info.test(l.text)), 'log: ' + JSON.stringify(d.log));
      }
      assert.strictEqual(await opened.page.evaluate(() => TinyTill.progressKept()), fault.kept);
      // The game's own small picture for a grown-up, and its sentence on a tap.
      const sign = await WaitFor(
          opened.page, 'the save warning',
          (x) => !!Active('SaveCanvas/SaveWarning')(x) === !fault.kept, 3);
      if (!fault.kept) {
        const finger = new Finger(opened.page, await c.newCDPSession(opened.page));
        await finger.Tap('SaveCanvas/SaveWarning');
        const told = await WaitFor(opened.page, 'the sentence', Active('SaveCanvas/Sentence'), 3);
        assert.match(FindObject(told, 'SaveCanvas/Sentence/Text').text, fault.reason);
        await finger.Tap('SaveCanvas/Sentence');
      }
      assert.ok(sign);
      if (fault.after) await fault.after(opened.page);
      if (fault.name.startsWith('a damaged')) {
        const keys = await opened.page.evaluate(() => Object.keys(localStorage));
        assert.ok(keys.some((k) => /^tinytill\.settings\.corrupt-\d+$/.test(k)), keys.join(','));
      }
      assert.deepStrictEqual(opened.problems, []);
      await c.close();
    });
  }

  // --- The policy text redirected: the page follows no redirect (the desktop three at most),
  // so the card shows its own text and nothing else is asked for.
  await Check('a redirected policy text is not followed, and the card keeps its own', async () => {
    const c = await Launch({serviceWorkers: 'block'});
    const p = c.pages()[0] || await c.newPage();
    await p.route(
        '**/privacy.txt',
        (route) =>
            route.fulfill({status: 302, headers: {Location: `${origin}/moved.txt`}, body: ''}));
    const opened = await Open(c, address);
    const d = await WaitFor(
        opened.page, 'the consent buttons', Active('ConsentCanvas/Consent/DeclineButton'));
    const line = d.log.find(
        (l) => l.kind === 'error' &&
            /Consent text could not be fetched from .*privacy\.txt \(redirected, and redirects are not followed/
                .test(l.text));
    assert.ok(line, 'log: ' + JSON.stringify(d.log.filter((l) => l.kind === 'error')));
    assert.ok(
        !d.objects.some(
            (o) => o.path.startsWith('ConsentCanvas/Consent/') && o.text === privacyText),
        'the redirected text was shown');
    assert.deepStrictEqual(opened.requests.filter((u) => u.includes('moved.txt')), []);
    assert.deepStrictEqual(opened.problems, []);
    await c.close();
  });

  // --- The desktop's own integration script, run in the page with the same seed.
  await Check('the desktop\'s till level script passes in the page', async () => {
    const c = await Launch();
    const opened = await Open(c, address);
    const result = await opened.page.evaluate(
        (t) => TinyTill.runScript(t),
        fs.readFileSync(path.join(repo, 'tests', 'scripts', 'checkout_level.tts'), 'utf8'));
    assert.strictEqual(result.status, 0, result.messages);
    assert.deepStrictEqual(opened.problems, []);
    await c.close();
  });

  // --- A hidden page is an app in the background (the phone's home button, a call, another
  // tab; pagehide when the page is closed or left): the game saves at once, in the same turn,
  // without waiting for an animation frame (a hidden page gets none), pauses the level on its
  // pause screen and goes quiet; shown again, it waits on that pause screen. Headless Chromium
  // never hides a page, so the page is told as the browser tells it: its document turns
  // hidden and the event comes.
  const lifecycle = fs.readFileSync(path.join(repo, 'tests', 'scripts', 'lifecycle.tts'), 'utf8');
  const candyEaten = lifecycle.slice(0, lifecycle.indexOf('# Into the background'));
  const kHidings = [
    {name: 'hidden', leave: 'visibilitychange', back: 'visibilitychange'},
    {name: 'left (pagehide)', leave: 'pagehide', back: 'pageshow'},
  ];
  for (const hiding of kHidings) {
    await Check(
        `a page ${hiding.name} saves at once, pauses the level and goes quiet`, async () => {
          const c = await Launch();
          const opened = await Open(c, address);
          const page = opened.page;
          const played = await page.evaluate((t) => TinyTill.runScript(t), candyEaten);
          assert.strictEqual(played.status, 0, played.messages);
          // A key that works nothing in the game unlocks the sound, as a touch does.
          await page.keyboard.press('a');
          await WaitUntil(page, 'the sound', () => TinyTill.audio().state === 'running');
          const stored = () => JSON.parse(localStorage.getItem('tinytill.settings')).Candies;
          assert.strictEqual(await page.evaluate(stored), 2);
          const left = await page.evaluate(({event, stored}) => {
            Object.defineProperty(document, 'hidden', {configurable: true, get: () => true});
            Object.defineProperty(
                document, 'visibilityState', {configurable: true, get: () => 'hidden'});
            document.dispatchEvent(new Event('visibilitychange'));
            if (event === 'pagehide') window.dispatchEvent(new Event('pagehide'));
            // Read in the same turn as the event: no frame of the game has run since.
            const d = JSON.parse(TinyTill.dump());
            return {
              stored: new Function('return (' + stored + ')();')(),
              background: d.background,
              stack: d.stack,
              timeScale: d.timeScale,
              logged: d.log.some((l) => l.text === 'into the background: progress saved'),
            };
          }, {event: hiding.leave, stored: stored.toString()});
          assert.deepStrictEqual(left, {
            stored: 1,
            background: true,
            stack: ['MainMenu', 'ScenarioSelection', 'LevelSelection', 'GamePlay', 'Pause'],
            timeScale: 0,
            logged: true,
          });
          await WaitUntil(page, 'the sound to stop', () => TinyTill.audio().state === 'suspended');
          // The save reached IndexedDB too, the copy a killed browser keeps.
          const kept = await page.evaluate(() => new Promise((resolve, reject) => {
                                             const open = indexedDB.open('tinytill', 1);
                                             open.onerror = () => reject(open.error);
                                             open.onsuccess = () => {
                                               const get = open.result.transaction('settings')
                                                               .objectStore('settings')
                                                               .get('tinytill.settings');
                                               get.onsuccess = () =>
                                                   resolve(JSON.parse(get.result.text).Candies);
                                               get.onerror = () => reject(get.error);
                                             };
                                           }));
          assert.strictEqual(kept, 1);
          await page.evaluate((event) => {
            delete document.hidden;
            delete document.visibilityState;
            if (event === 'pageshow') {
              window.dispatchEvent(new Event('pageshow'));
            } else {
              document.dispatchEvent(new Event('visibilitychange'));
            }
          }, hiding.back);
          await WaitUntil(
              page, 'the game back in the foreground',
              () => !JSON.parse(TinyTill.dump()).background);
          await WaitUntil(page, 'the sound back', () => TinyTill.audio().state === 'running');
          const back = await page.evaluate((t) => TinyTill.runScript(t), [
            'wait 0.5', 'check object Canvas/Pause active == true', 'check /timeScale == 0',
            'tap Canvas/Pause/ResumeButton', 'check /timeScale == 1', 'check /state/candies == 1'
          ].join('\n'));
          assert.strictEqual(back.status, 0, back.messages);
          assert.deepStrictEqual(opened.problems, []);
          await c.close();
        });
  }

  // --- The whole browser killed (swiped away, ended by the phone) a second after a level's
  // end: the level is kept at the next start. Chromium writes localStorage to disk only about
  // once a minute; the page's IndexedDB write is on disk when it completes.
  await Check('a browser killed a second after a level\'s end keeps the level', async () => {
    const profile = fs.mkdtempSync(path.join(work, 'killed-'));
    let run = await LaunchKillable(profile);
    let page = await run.browser.contexts()[0].newPage();
    await page.goto(address);
    await page.waitForFunction(
        () => window.TinyTill && TinyTill.presents() > 0, null, {timeout: 30000});
    const result = await page.evaluate(
        (t) => TinyTill.runScript(t),
        fs.readFileSync(path.join(repo, 'tests', 'scripts', 'checkout_level.tts'), 'utf8'));
    assert.strictEqual(result.status, 0, result.messages);
    await page.waitForTimeout(1000);
    run.Kill();
    await run.exited;
    run = await LaunchKillable(profile);
    try {
      page = await run.browser.contexts()[0].newPage();
      await page.goto(address);
      await page.waitForFunction(
          () => window.TinyTill && TinyTill.presents() > 0, null, {timeout: 30000});
      const d = await Dump(page);
      assert.strictEqual(d.state.level, 2, 'the next level is open');
      assert.strictEqual(d.stars[0], 3, 'the level\'s stars');
    } finally {
      run.Kill();
      await run.exited;
    }
  });

  await LanguageChecks({
    Launch, Open, Check, Dump, RunNative, ComparePictures, Magick, kMaxDifferentShare, origin, site,
    work, here
  });
  await LanguageFaultChecks({Launch, Open, Check, Dump, origin});
  await LanguageSwitchCheck({Launch, Open, Check, Dump, origin});
  await LanguageVoiceChecks({Launch, Open, Check, Dump, Serve, stage, here, work});
  await VoiceAndBuilds();
  await Judged(address);
  await LooksChecks({Launch, Open, Check, FindObject, repo, work, address});
  server.close();
}

Main().then(
    () => {
      console.log(`${results.passed} passed, ${results.failed} failed`);
      // TINYTILL_WEB_KEEP=1 keeps the pictures and profiles for a look.
      if (process.env.TINYTILL_WEB_KEEP === '1') {
        console.log(`browser_test: pictures and profiles kept in ${work}`);
      } else {
        try {
          fs.rmSync(work, {recursive: true, force: true, maxRetries: 5});
        } catch (e) {
          console.log(`browser_test: ${work} left behind (${e.code})`);
        }
      }
      process.exit(results.failed ? 1 : 0);
    },
    (e) => {
      console.error(e);
      console.log(`${results.passed} passed, ${results.failed + 1} failed`);
      process.exit(1);
    });
