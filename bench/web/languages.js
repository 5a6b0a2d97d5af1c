// The page's figures in each language, side by side in one run: what is sent before the first
// picture (gzip as the server sends it, headers included, as Chromium counts it), fonts apart,
// and the first picture from navigation, with the CPU slowed 4x on "Fast 4G" and unthrottled,
// the languages visited in turn within every round so that they share the machine's state.
// Each visit is a cold one (fresh profile, cache off), the language chosen by ?lang=CODE,
// which fetches exactly what a browser asking for that language fetches. Also the size of each
// language's files in the built page (font cut, catalogue, numbers, voice bank). Not a test.
//   node bench/web/languages.js SITE_DIR [RUNS]
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');

const repo = path.resolve(__dirname, '../..');
const {Serve} = require(path.join(repo, 'tests/web/static_server.js'));

const [site, runsText] = process.argv.slice(2);
const runs = Number(runsText || 5);
if (!site) {
  console.error('usage: node bench/web/languages.js SITE_DIR [RUNS]');
  process.exit(2);
}
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'tinytill-langbench-'));
const browser = require('./browser.js');
const {median, kb} = browser;

// One cold visit: the files asked for before the first picture with the bytes sent for each,
// and when the first picture came.
async function Visit(origin, code, throttled) {
  // When each file was asked for is the page's own resource timing, on the clock of its first
  // picture (as bench/web/run.js takes it): the rest of the game is asked for a moment after
  // that picture, closer to it than the driver's clock can tell apart.
  const {context, page, urls, sent} = await browser.ColdVisit(work, throttled);
  await page.goto(`${origin}/?seed=1${code === 'en' ? '' : '&lang=' + code}`);
  await page.waitForFunction(
      () => window.TinyTill && TinyTill.presents() > 0, null, {timeout: 60000, polling: 100});
  const [first, asked] = await page.evaluate(
      () =>
          [TinyTill.firstPresentAt(),
           performance.getEntriesByType('resource').map((r) => [r.name, r.startTime])]);
  const language = await page.evaluate(() => TinyTill.language());
  if (language !== code) throw new Error(`asked for ${code}, the page plays in ${language}`);
  // The page itself is the navigation, not a resource; a file missing from the page's timing
  // was asked for after it was read, so after the first picture.
  const askedAt = new Map(asked);
  const files = [];
  for (const [id, url] of urls) {
    const before = askedAt.has(url) ? askedAt.get(url) < first : url === page.url();
    if (sent.has(id) && before && !url.endsWith('/sw.js'))
      files.push({url: url.replace(origin, ''), bytes: sent.get(id)});
  }
  await context.close();
  return {first, files};
}

// The language's files in the built page, by kind: bytes as stored and as gzip -9 sends them
// (WOFF2 and the voice's Ogg Opus are sent as they are).
function Sizes(code) {
  const out = {font: 0, catalogue: 0, numbers: 0, voice: 0};
  const gz = (data) => zlib.gzipSync(data, {level: 9}).length;
  for (const [dir, kind, pattern, zipped] of [
           ['fonts', 'font', new RegExp(`^${code}(-Bold)?\\.[0-9a-f]{12}\\.woff2$`), false],
           ['lang', 'catalogue', new RegExp(`^${code}\\.[0-9a-f]{12}\\.cat$`), true],
           ['lang', 'numbers', new RegExp(`^${code}\\.[0-9a-f]{12}\\.numbers$`), true],
           ['voice', 'voice', new RegExp(`^${code}\\.[0-9a-f]{12}\\.(index|bank)$`), false],
  ]) {
    const full = path.join(site, dir);
    if (!fs.existsSync(full)) continue;
    for (const f of fs.readdirSync(full)) {
      if (!pattern.test(f)) continue;
      const data = fs.readFileSync(path.join(full, f));
      out[kind] += zipped ? gz(data) : data.length;
    }
  }
  return out;
}

async function Main() {
  const table =
      JSON.parse(fs.readFileSync(path.join(repo, 'data/lang/languages.json'), 'utf8')).languages;
  const codes = table.map((l) => l.code);
  const server = await Serve(site, 0);
  const origin = `http://127.0.0.1:${server.address().port}`;
  const before = {}, throttled = {}, plain = {};
  for (const code of codes) {
    before[code] = await Visit(origin, code, false);
    throttled[code] = [];
    plain[code] = [];
  }
  for (let i = 0; i < runs; i++) {
    for (const code of codes) throttled[code].push((await Visit(origin, code, true)).first);
    for (const code of codes) plain[code].push((await Visit(origin, code, false)).first);
  }
  server.close();
  const isFont = (f) => f.url.endsWith('.woff2');
  const sum = (files) => files.reduce((a, f) => a + f.bytes, 0);
  const lines = [
    '| language | sent before the first picture, fonts aside (gzip) | fonts before it (WOFF2) |' +
        ' first picture, CPU 4x, Fast 4G | unthrottled | font cut (2 faces) | catalogue (gzip) |' +
        ' numbers (gzip, after) | voice bank (after) |',
    '| --- | --- | --- | --- | --- | --- | --- | --- | --- |',
  ];
  for (const code of codes) {
    const files = before[code].files;
    const s = Sizes(code);
    lines.push(`| ${code} | ${kb(sum(files.filter((f) => !isFont(f))))} KB | ${
        kb(sum(files.filter(isFont)))} KB | ${median(throttled[code]).toFixed(0)} ms | ${
        median(plain[code]).toFixed(0)} ms | ${s.font ? kb(s.font) + ' KB' : 'none'} | ${
        s.catalogue ? kb(s.catalogue) + ' KB' : 'none'} | ${
        s.numbers ? kb(s.numbers) + ' KB' : 'none'} | ${s.voice ? kb(s.voice) + ' KB' : 'none'} |`);
  }
  const detail = codes.map(
      (code) =>
          `- ${code}: ` + before[code].files.map((f) => `${f.url} ${kb(f.bytes)} KB`).join(', '));
  const raw = codes.map(
      (code) => `- ${code}: throttled ${throttled[code].map((x) => x.toFixed(0)).join(' ')}; ` +
          `unthrottled ${plain[code].map((x) => x.toFixed(0)).join(' ')}`);
  const text = lines.join('\n') + `\n\nMedians of ${runs} cold visits a language, the languages` +
      ' in turn in every round.\n\nSent before the first picture:\n\n' + detail.join('\n') +
      '\n\nEvery visit (ms):\n\n' + raw.join('\n') + '\n';
  console.log(text);
  fs.writeFileSync(path.join(__dirname, 'languages.md'), text);
  fs.rmSync(work, {recursive: true, force: true});
}

Main().catch((e) => {
  console.error(e);
  process.exit(1);
});
