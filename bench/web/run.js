// Figures of the browser build in headless Chromium beside the desktop build. Not a test:
// it measures and prints a markdown table (docs/performance.md, "The browser page").
//   node bench/web/run.js SITE_DIR NATIVE_TINYTILL [RUNS] [OLD_SITE_DIR]
// With OLD_SITE_DIR (an earlier build of the page, e.g. a copy of build/web from main) the
// visits alternate between the two builds, run by run, and the table gives both.
// - what loads before the first picture, as sent (gzip from the server), fonts apart;
// - the first picture from navigation, with the CPU slowed 4x on a "Fast 4G" network
//   (165 ms latency, 9 Mbit/s down, 1.5 Mbit/s up, each less 10 %, as Chromium's own preset),
//   and unthrottled, beside the desktop window's first present (SDL dummy video);
// - the whole first visit: every byte the server sent until the service worker holds the
//   build for offline play (the page's own files, what it fetches after the first picture and
//   what the worker fetches), with the browser's cache on, as a first visit has it;
// - a still main menu: pictures painted and main-thread time over 10 s;
// - the JS heap plus wasm memory after the robot's ten first till levels, beside the desktop's
//   peak resident memory for the same ten levels.
'use strict';
const childProcess = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');

const repo = path.resolve(__dirname, '../..');
const {Serve} = require(path.join(repo, 'tests/web/static_server.js'));

const [site, native, runsText, oldSite] = process.argv.slice(2);
const runs = Number(runsText || 5);
if (!site || !native) {
  console.error('usage: node bench/web/run.js SITE_DIR NATIVE_TINYTILL [RUNS]');
  process.exit(2);
}
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'tinytill-webbench-'));
const browser = require('./browser.js');
const {median, kb} = browser;
const Launch = () => browser.Launch(work);

// One cold visit: what was sent until the first picture, and when it came.
async function Visit(origin, throttled) {
  // Requests asked for after the first picture (what the page holds back for it) are left
  // out. When each was asked for is the page's own resource timing, on the clock of its first
  // picture: the rest of the game is asked for a moment after that picture, closer to it than
  // the driver's clock can tell apart.
  const {context, page, urls, sent} = await browser.ColdVisit(work, throttled);
  await page.goto(`${origin}/?seed=1`);
  // The page stamps its first picture itself; looking for it every 100 ms, not every frame,
  // keeps the driver's own work off the page's thread while it starts.
  await page.waitForFunction(
      () => window.TinyTill && TinyTill.presents() > 0, null, {timeout: 60000, polling: 100});
  // When the game had all its code and took its next turn: a split build fetches the rest
  // after the first picture; a whole one has it all at its first picture.
  const [first, running, asked] = await page.evaluate(
      () =>
          [TinyTill.firstPresentAt(), TinyTill.runningAt ? TinyTill.runningAt() : 0,
           performance.getEntriesByType('resource').map((r) => [r.name, r.startTime])]);
  // The page itself is the navigation, not a resource; a file missing from the page's timing
  // was asked for after it was read, so after the first picture.
  const askedAt = new Map(asked);
  const files = [];
  for (const [id, url] of urls) {
    const before = askedAt.has(url) ? askedAt.get(url) < first : url === page.url();
    if (sent.has(id) && before) files.push({url, bytes: sent.get(id)});
  }
  await context.close();
  return {first, running: Math.max(first, running), files};
}

function NativeFirstPresent() {
  const t0 = process.hrtime.bigint();
  const run = childProcess.spawnSync(
      native, ['--offline', '--save', path.join(work, 'first.db'), '--fresh-save'], {
        env: {
          ...process.env,
          SDL_VIDEODRIVER: 'dummy',
          SDL_AUDIODRIVER: 'dummy',
          TINYTILL_EXIT_AFTER_FIRST_PRESENT: '1',
          TINYTILL_DATA: path.join(repo, 'data')
        },
      });
  if (run.status !== 0) throw new Error('the desktop game did not start: ' + run.stderr);
  return Number(process.hrtime.bigint() - t0) / 1e6;
}

function NativeLevelsRss() {
  const run = childProcess.spawnSync(
      '/usr/bin/time',
      [
        '-f', '%M', native, '--headless', '--offline', '--demo', '--category', '1', '--levels',
        '1-10', '--save', path.join(work, 'levels.db'), '--fresh-save'
      ],
      {encoding: 'utf8', env: {...process.env, TINYTILL_DATA: path.join(repo, 'data')}});
  const kbytes = Number(run.stderr.trim().split('\n').pop());
  return kbytes * 1024;
}

// Every byte the server sends on a first visit, until the service worker is active (it is
// active once it has the whole build) and a second has passed without a request.
async function FirstVisitBytes(dir) {
  const sent = [];
  const server = await Serve(dir, 0, null, (url, bytes) => sent.push({url, bytes, at: Date.now()}));
  const origin = `http://127.0.0.1:${server.address().port}`;
  const context = await Launch();
  const page = context.pages()[0] || await context.newPage();
  await page.goto(`${origin}/?seed=1`);
  await page.evaluate(() => navigator.serviceWorker.ready);
  while (sent.length === 0 || Date.now() - sent[sent.length - 1].at < 1000) {
    await page.waitForTimeout(200);
  }
  await context.close();
  server.close();
  return {files: sent.length, bytes: sent.reduce((a, f) => a + f.bytes, 0)};
}

async function Idle(origin) {
  const context = await Launch();
  const page = context.pages()[0] || await context.newPage();
  await page.goto(`${origin}/?seed=1`);
  await page.waitForFunction(
      () => window.TinyTill && TinyTill.presents() > 0, null, {timeout: 30000});
  const script = fs.readFileSync(path.join(repo, 'tests/web/screens/1_main_menu.tts'), 'utf8');
  await page.evaluate((t) => TinyTill.runScript(t), script);
  // The Play button's pulse rests after eight beats (6.4 s).
  await page.waitForTimeout(8000);
  const cdp = await context.newCDPSession(page);
  await cdp.send('Performance.enable');
  const task = async () => (await cdp.send('Performance.getMetrics'))
                               .metrics.find((m) => m.name === 'TaskDuration')
                               .value;
  const p0 = await page.evaluate(() => TinyTill.presents()), t0 = await task();
  await page.waitForTimeout(10000);
  const p1 = await page.evaluate(() => TinyTill.presents()), t1 = await task();
  await context.close();
  return {presents: p1 - p0, taskMsPerSecond: (t1 - t0) * 1000 / 10};
}

async function Memory(origin) {
  const context = await Launch();
  const page = context.pages()[0] || await context.newPage();
  await page.goto(`${origin}/?seed=1`);
  await page.waitForFunction(
      () => window.TinyTill && TinyTill.presents() > 0, null, {timeout: 30000});
  const played = await page.evaluate(() => TinyTill.playLevels(1, 1, 10));
  const cdp = await context.newCDPSession(page);
  await cdp.send('HeapProfiler.collectGarbage');
  const heap = await cdp.send('Runtime.getHeapUsage');
  const wasm = await page.evaluate(() => HEAP8.buffer.byteLength);
  await context.close();
  return {played, jsHeap: heap.usedSize, wasm};
}

async function Before(origin) {
  const cold = await Visit(origin, false);
  const isFont = (u) => u.endsWith('.woff2');
  const files = cold.files.filter((f) => !f.url.endsWith('/sw.js'));
  const fonts = files.filter((f) => isFont(f.url)).reduce((a, f) => a + f.bytes, 0);
  const other = files.filter((f) => !isFont(f.url)).reduce((a, f) => a + f.bytes, 0);
  return {files, fonts, other};
}

async function Main() {
  const server = await Serve(site, 0);
  const origin = `http://127.0.0.1:${server.address().port}`;
  const oldServer = oldSite ? await Serve(oldSite, 0) : null;
  const oldOrigin = oldServer ? `http://127.0.0.1:${oldServer.address().port}` : null;

  const before = await Before(origin);
  const beforeFirst = before.files, fontBytes = before.fonts, otherBytes = before.other;
  const oldBefore = oldOrigin ? await Before(oldOrigin) : null;
  const visit = await FirstVisitBytes(site);
  const oldVisit = oldSite ? await FirstVisitBytes(oldSite) : null;

  const throttled = [], plain = [], nativeFirst = [], oldThrottled = [], oldPlain = [];
  const running = [], plainRunning = [], oldRunning = [], oldPlainRunning = [];
  const Into = (visit, firsts, runnings) => {
    firsts.push(visit.first);
    runnings.push(visit.running);
  };
  for (let i = 0; i < runs; i++) {
    Into(await Visit(origin, true), throttled, running);
    if (oldOrigin) Into(await Visit(oldOrigin, true), oldThrottled, oldRunning);
    Into(await Visit(origin, false), plain, plainRunning);
    if (oldOrigin) Into(await Visit(oldOrigin, false), oldPlain, oldPlainRunning);
    nativeFirst.push(NativeFirstPresent());
  }
  const idle = await Idle(origin);
  const memory = await Memory(origin);
  const nativeRss = NativeLevelsRss();
  server.close();
  if (oldServer) oldServer.close();

  const old = (text) => (oldSite ? ` (old build: ${text})` : '');
  const ms = (xs) => (xs.length ? median(xs).toFixed(0) : '');
  const lines = [
    `| figure | page | desktop |`,
    `| --- | --- | --- |`,
    `| sent before the first picture, fonts aside (gzip) | ${kb(otherBytes)} KB${
        old(oldBefore && kb(oldBefore.other) + ' KB')} | |`,
    `| fonts sent before the first picture (WOFF2, text halves) | ${kb(fontBytes)} KB${
        old(oldBefore && kb(oldBefore.fonts) + ' KB')} | |`,
    `| the whole first visit, until the worker holds the build | ${kb(visit.bytes)} KB in ${
        visit.files} files${
        old(oldVisit && kb(oldVisit.bytes) + ' KB in ' + oldVisit.files + ' files')} | |`,
    `| first picture, CPU 4x slower, Fast 4G (median of ${runs}) | ${ms(throttled)} ms${
        old(ms(oldThrottled) + ' ms')} | |`,
    `| first picture, unthrottled, local server (median of ${runs}) | ${ms(plain)} ms${
        old(ms(oldPlain) + ' ms')} | ${ms(nativeFirst)} ms (first present, dummy video) |`,
    `| the game has all its code and takes its next turn, CPU 4x slower, Fast 4G | ${
        ms(running)} ms${old(ms(oldRunning) + ' ms')} | |`,
    `| the game has all its code and takes its next turn, unthrottled | ${ms(plainRunning)} ms${
        old(ms(oldPlainRunning) + ' ms')} | |`,
    `| still main menu: pictures painted in 10 s | ${idle.presents} | |`,
    `| still main menu: main-thread busy time | ${idle.taskMsPerSecond.toFixed(1)} ms/s | |`,
    `| after the robot's till levels 1-10 (${memory.played.completed} completed) | JS heap ${
        kb(memory.jsHeap /
           1024)} MB + wasm ${kb(memory.wasm / 1024)} MB | peak RSS ${kb(nativeRss / 1024)} MB |`,
  ];
  const List = (files, from) =>
      files.map((f) => `| ${f.url.replace(from, '')} | ${kb(f.bytes)} KB |`);
  const Files = (title, files, from) => `\n\n${title}:\n\n| file | sent |\n| --- | --- |\n` +
      List(files, from).join('\n') + `\n| all | ${kb(files.reduce((a, f) => a + f.bytes, 0))} KB |`;
  const table = lines.join('\n') +
      Files('Sent on a cold visit before the first picture', beforeFirst, origin) +
      (oldBefore ? Files('The old build, before its first picture', oldBefore.files, oldOrigin) :
                   '') +
      '\n';
  console.log(table);
  fs.writeFileSync(path.join(__dirname, 'results.md'), table);
  console.log(
      `raw: throttled ${throttled.map((x) => x.toFixed(0))}, unthrottled ${
          plain.map((x) => x.toFixed(0))}, ` +
      `running throttled ${running.map((x) => x.toFixed(0))}, unthrottled ${
          plainRunning.map((x) => x.toFixed(0))}, ` +
      (oldSite ? `old throttled ${oldThrottled.map((x) => x.toFixed(0))}, old unthrottled ${
                     oldPlain.map((x) => x.toFixed(0))}, ` :
                 '') +
      `desktop ${nativeFirst.map((x) => x.toFixed(0))}`);
  fs.rmSync(work, {recursive: true, force: true});
}

Main().catch((e) => {
  console.error(e);
  process.exit(1);
});
