// Splits the linked game in two: tinytill.wasm, what the page runs up to its first picture,
// and tinytill.deferred.wasm, everything else, which the page fetches once that picture is up.
//   node split_first_picture.js LINK_DIR STAGE_DIR WASM_SPLIT
// LINK_DIR holds what emscripten linked with -sSPLIT_MODULE: tinytill.js, tinytill.wasm (a copy
// of the game that counts the functions it calls) and tinytill.wasm.orig (the game itself).
// STAGE_DIR holds the fonts (and the languages' files) already; the game goes there, in one module
// or two.
//
// The counting copy is put into a page of its own (make_page.js) and played in headless
// Chromium up to the end of its first frame, which the page marks with a "tinytill-first-frame"
// event, in the ways a first frame can differ: a first visit in landscape, the same browser
// again (the save of the first visit read back), held upright, with less motion asked for, and
// in other languages.
// wasm-split then keeps in the first module every function that ran in any of them. Anything that
// goes wrong here costs the split, never the build: the whole game goes into tinytill.wasm and one
// line says why.
'use strict';
const childProcess = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');

const [linkDir, stage, wasmSplit] = process.argv.slice(2);
if (!linkDir || !stage || !wasmSplit) {
  console.error('usage: node split_first_picture.js LINK_DIR STAGE_DIR WASM_SPLIT');
  process.exit(2);
}
const repo = path.resolve(__dirname, '../../../../..');
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'tinytill-split-'));
// The features the game is compiled with (wasm exceptions), which wasm-split must accept.
const kFeatures = [
  '--enable-exception-handling', '--enable-bulk-memory', '--enable-sign-ext',
  '--enable-mutable-globals'
];
// The first frames the profile is taken from: a first visit, the same browser started again,
// a phone held upright from the start, a device that asks for less motion, and a page in
// another language.
const kVisits = [
  {name: 'first visit', viewport: {width: 1280, height: 720}, fresh: true},
  {name: 'second visit', viewport: {width: 1280, height: 720}, fresh: false},
  {name: 'held upright', viewport: {width: 390, height: 844}, fresh: true},
  {name: 'less motion', viewport: {width: 1280, height: 720}, fresh: true, reducedMotion: 'reduce'},
  // Another language from the first picture: a Latin one, one written right to left and one
  // of another script, each with its own catalogue, numbers and font cut.
  {name: 'Spanish', viewport: {width: 1280, height: 720}, fresh: true, query: '&lang=es'},
  {name: 'Arabic', viewport: {width: 1280, height: 720}, fresh: true, query: '&lang=ar'},
  {name: 'Chinese', viewport: {width: 1280, height: 720}, fresh: true, query: '&lang=zh-CN'},
];

function Run(command, args) {
  const run = childProcess.spawnSync(command, args, {encoding: 'utf8'});
  if (run.error) throw new Error(`${command}: ${run.error.message}`);
  if (run.status !== 0) throw new Error(`${path.basename(command)} failed: ${run.stderr.trim()}`);
}

function FindChromium() {
  for (const c of [process.env.TINYTILL_CHROMIUM, 'chromium', 'chromium-browser']) {
    if (!c) continue;
    if (c.includes('/')) {
      if (fs.existsSync(c)) return c;
      continue;
    }
    const found = childProcess.spawnSync('sh', ['-c', `command -v ${c}`], {encoding: 'utf8'});
    if (found.status === 0 && found.stdout.trim()) return found.stdout.trim();
  }
  throw new Error('no Chromium on PATH (TINYTILL_CHROMIUM names one)');
}

// The page of the counting copy, as make_page.js puts any page together.
function CountingPage() {
  const countingStage = path.join(work, 'stage');
  fs.mkdirSync(countingStage);
  for (const f of ['tinytill.js', 'tinytill.wasm']) {
    fs.copyFileSync(path.join(linkDir, f), path.join(countingStage, f));
  }
  // The fonts, and the other languages' files when the build made them.
  for (const dir of ['fonts', 'lang']) {
    if (!fs.existsSync(path.join(stage, dir))) continue;
    fs.cpSync(path.join(stage, dir), path.join(countingStage, dir), {recursive: true});
  }
  const site = path.join(work, 'site');
  Run(process.execPath, [path.join(__dirname, 'make_page.js'), countingStage, site]);
  return site;
}

// One profile per visit: the counting copy writes which functions have run into its memory
// when the first frame is over, before anything else of the game runs.
async function Profiles(site) {
  let playwright;
  try {
    playwright = require(path.join(repo, 'tests/web/node_modules/playwright-core'));
  } catch (e) {
    throw new Error('no browser driver (npm ci in tests/web installs playwright-core)');
  }
  const {Serve} = require(path.join(repo, 'tests/web/static_server.js'));
  const server = await Serve(site, 0);
  const origin = `http://127.0.0.1:${server.address().port}`;
  const args = ['--disable-gpu', '--no-first-run', '--disable-background-networking'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const profiles = [];
  let context = null;
  try {
    for (const visit of kVisits) {
      if (visit.fresh || !context) {
        if (context) await context.close();
        context = await playwright.chromium.launchPersistentContext(
            fs.mkdtempSync(path.join(work, 'profile-')), {
              executablePath: FindChromium(),
              headless: true,
              args,
              viewport: visit.viewport,
              reducedMotion: visit.reducedMotion || 'no-preference',
              hasTouch: true,
            });
        await context.addInitScript(() => {
          document.addEventListener('tinytill-first-frame', () => {
            const size = 1 << 20, at = Module._malloc(size);
            const n = Module.asm.__write_profile(at, size);
            window.ttProfile = Array.from(HEAPU8.subarray(at, at + n));
            Module._free(at);
          });
        });
      }
      const page = context.pages()[0] || await context.newPage();
      await page.goto(`${origin}/?seed=1${visit.query || ''}`);
      await page.waitForFunction(() => window.ttProfile, null, {timeout: 60000});
      const bytes = await page.evaluate(() => window.ttProfile);
      const file = path.join(work, `profile-${profiles.length}.data`);
      fs.writeFileSync(file, Buffer.from(bytes));
      profiles.push(file);
      // What the first visit saves is there for the second.
      await page.waitForTimeout(500);
    }
  } finally {
    if (context) await context.close();
    server.close();
  }
  return profiles;
}

async function Main() {
  const original = path.join(linkDir, 'tinytill.wasm.orig');
  const primary = path.join(stage, 'tinytill.wasm');
  const deferred = path.join(stage, 'tinytill.deferred.wasm');
  fs.copyFileSync(path.join(linkDir, 'tinytill.js'), path.join(stage, 'tinytill.js'));
  fs.rmSync(deferred, {force: true});
  try {
    const profiles = await Profiles(CountingPage());
    const merged = path.join(work, 'profile.data');
    Run(wasmSplit, ['--merge-profiles', ...kFeatures, ...profiles, '-o', merged]);
    // The names are those emscripten's page expects: the rest imports the first module's
    // exports from "primary", and the first one's stand-ins for the rest come from
    // "placeholder".
    Run(wasmSplit, [
      '--split', ...kFeatures, `--profile=${merged}`, '--export-prefix=%',
      '--placeholder-namespace=placeholder', '--import-namespace=primary', '-o1', primary, '-o2',
      deferred, original
    ]);
    const size = (f) => (fs.statSync(f).size / 1024).toFixed(0);
    console.log(`split_first_picture: ${size(primary)} KB for the first picture, ${
        size(deferred)} KB after it`);
  } catch (e) {
    fs.rmSync(deferred, {force: true});
    fs.copyFileSync(original, primary);
    console.log(`split_first_picture: the game is not split (${
        e.message}); the page loads all of it before its first picture`);
  } finally {
    fs.rmSync(work, {recursive: true, force: true});
  }
}

Main();
