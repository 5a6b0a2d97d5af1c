// Puts the page together from the built game: the HTML, manifest and policy text, the icons
// (drawn here, as SVG and PNG, from one list of shapes), the game's files under names that
// carry their content's hash, and the service worker with this build's file list and hashes.
// Node's own modules only.
//   node make_page.js STAGE_DIR SITE_DIR [--voice DIR]... [--stamp TEXT]
// STAGE_DIR holds what the build made: tinytill.js, tinytill.wasm, tinytill.deferred.wasm (when
// the game is split), fonts/, voice/en.{index,bank} (when there is a bank). --voice takes the
// bank from DIR instead; --stamp writes TEXT into the page, making another build of the same
// files (for the tests).
'use strict';
const crypto = require('crypto');
const fs = require('fs');
const path = require('path');
const vm = require('vm');
const zlib = require('zlib');

const args = process.argv.slice(2);
const Option = (name) => {
  const at = args.indexOf(name);
  if (at < 0) return '';
  const value = args[at + 1];
  args.splice(at, 2);
  return value;
};
// --voice may be given more than once: the first folder that holds a bank is taken.
const voiceArgs = [];
for (let v = Option('--voice'); v; v = Option('--voice')) voiceArgs.push(v);
const stamp = Option('--stamp');
const [stage, site] = args;
const here = __dirname;
// A language's voice bank: the first of these folders that holds it.
const HasBank = (dir, code) =>
    [`${code}.index`, `${code}.bank`].every((f) => fs.existsSync(path.join(dir, f)));
const voiceDirs = voiceArgs.length ? voiceArgs : [path.join(stage, 'voice')];
if (voiceArgs.length) voiceDirs.push(path.join(stage, 'voice'));
if (!stage || !site) {
  console.error('usage: node make_page.js STAGE_DIR SITE_DIR [--voice DIR] [--stamp TEXT]');
  process.exit(2);
}

// The icon on a 512 grid: a till on a green ground with a gold coin.
const kIcon = [
  {rect: [0, 0, 512, 512, 0], fill: '#3aa876'},
  {rect: [96, 250, 320, 170, 28], fill: '#2c3e50'},
  {rect: [136, 118, 190, 150, 22], fill: '#34495e'},
  {rect: [156, 138, 150, 62, 10], fill: '#b8f2c8'},
  {rect: [160, 222, 40, 30, 6], fill: '#f1c40f'},
  {rect: [212, 222, 40, 30, 6], fill: '#f1c40f'},
  {rect: [264, 222, 40, 30, 6], fill: '#f1c40f'},
  {rect: [120, 300, 272, 26, 8], fill: '#1c2833'},
  {circle: [370, 170, 62], fill: '#f5b700'},
  {circle: [370, 170, 44], fill: '#ffd54a'},
];

function Svg(shapes) {
  const parts = shapes.map((s) => {
    if (s.rect) {
      const [x, y, w, h, r] = s.rect;
      return `<rect x="${x}" y="${y}" width="${w}" height="${h}" rx="${r}" fill="${s.fill}"/>`;
    }
    const [cx, cy, r] = s.circle;
    return `<circle cx="${cx}" cy="${cy}" r="${r}" fill="${s.fill}"/>`;
  });
  return `<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 512 512">${parts.join('')}</svg>\n`;
}

// Coverage of a pixel by a shape from its signed distance, for smooth edges.
function Distance(s, x, y) {
  if (s.circle) {
    const [cx, cy, r] = s.circle;
    return Math.hypot(x - cx, y - cy) - r;
  }
  const [rx, ry, w, h, r] = s.rect;
  const hx = w / 2, hy = h / 2;
  const qx = Math.abs(x - (rx + hx)) - (hx - r), qy = Math.abs(y - (ry + hy)) - (hy - r);
  return Math.hypot(Math.max(qx, 0), Math.max(qy, 0)) + Math.min(Math.max(qx, qy), 0) - r;
}

function Png(shapes, size) {
  const scale = 512 / size;
  const rgb = shapes.map((s) => [1, 3, 5].map((i) => parseInt(s.fill.slice(i, i + 2), 16)));
  const rows = Buffer.alloc(size * (size * 4 + 1));
  for (let y = 0; y < size; y++) {
    rows[y * (size * 4 + 1)] = 0;  // no filter
    for (let x = 0; x < size; x++) {
      let c = [0, 0, 0], a = 0;
      shapes.forEach((s, i) => {
        const d = Distance(s, (x + 0.5) * scale, (y + 0.5) * scale) / scale;
        const cover = Math.min(1, Math.max(0, 0.5 - d));
        if (cover <= 0) return;
        c = c.map((v, k) => v * (1 - cover) + rgb[i][k] * cover);
        a = a * (1 - cover) + cover;
      });
      const at = y * (size * 4 + 1) + 1 + x * 4;
      // c is premultiplied by a; the ground covers the whole square, so a is 1 but at edges.
      for (let k = 0; k < 3; k++) rows[at + k] = Math.round(a > 0 ? c[k] / a : 0);
      rows[at + 3] = Math.round(a * 255);
    }
  }
  const crcTable = Array.from({length: 256}, (_, n) => {
    let c = n;
    for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    return c >>> 0;
  });
  const crc = (buf) => {
    let c = 0xffffffff;
    for (const b of buf) c = crcTable[(c ^ b) & 0xff] ^ (c >>> 8);
    return (c ^ 0xffffffff) >>> 0;
  };
  const chunk = (type, data) => {
    const length = Buffer.alloc(4);
    length.writeUInt32BE(data.length);
    const body = Buffer.concat([Buffer.from(type, 'ascii'), data]);
    const sum = Buffer.alloc(4);
    sum.writeUInt32BE(crc(body));
    return Buffer.concat([length, body, sum]);
  };
  const header = Buffer.alloc(13);
  header.writeUInt32BE(size, 0);
  header.writeUInt32BE(size, 4);
  header[8] = 8;  // bits per channel
  header[9] = 6;  // RGBA
  return Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk('IHDR', header),
    chunk('IDAT', zlib.deflateSync(rows, {level: 9})),
    chunk('IEND', Buffer.alloc(0)),
  ]);
}

// The maskable icon: the same drawing on a ground that fills the square, shrunk about the
// middle so that everything drawn stays inside the circle of 80 % of the side that every mask
// keeps (a launcher may cut the square to a circle, a squircle or a rounded square).
const kSafeRadius = 0.4 * 512;
function Shrunk(shapes, scale) {
  const c = 256;
  const at = (v) => c + (v - c) * scale;
  return shapes.map((s, i) => {
    if (i === 0) return s;  // the ground
    if (s.rect) {
      const [x, y, w, h, r] = s.rect;
      return {rect: [at(x), at(y), w * scale, h * scale, r * scale], fill: s.fill};
    }
    const [cx, cy, r] = s.circle;
    return {circle: [at(cx), at(cy), r * scale], fill: s.fill};
  });
}
// How far from the middle a shape reaches (a rounded corner is an arc about its own centre).
function Reach(s) {
  if (s.circle) return Math.hypot(s.circle[0] - 256, s.circle[1] - 256) + s.circle[2];
  const [x, y, w, h, r] = s.rect;
  let far = 0;
  for (const cx of [x + r, x + w - r])
    for (const cy of [y + r, y + h - r]) far = Math.max(far, Math.hypot(cx - 256, cy - 256) + r);
  return far;
}
const kMaskable = Shrunk(kIcon, 0.78);
for (const s of kMaskable.slice(1)) {
  if (Reach(s) > kSafeRadius) {
    console.error(`make_page: the maskable icon reaches outside its safe zone (${Reach(s)})`);
    process.exit(1);
  }
}

function WriteIfChanged(file, data) {
  const target = path.join(site, file);
  fs.mkdirSync(path.dirname(target), {recursive: true});
  if (fs.existsSync(target) && fs.readFileSync(target).equals(Buffer.from(data))) return;
  fs.writeFileSync(target, data);
}

const Sha256 = (data) => crypto.createHash('sha256').update(data).digest('hex');

// The files whose names carry their content's hash: a page of one build can only ever load
// its own, and a server may let browsers keep them for ever. Only the page itself, its
// manifest, the policy text and the worker keep their names.
const hashed = new Map();  // name as written in the page -> name on the server
const contents = new Map();
function AddHashed(name, data) {
  const ext = path.extname(name);
  const served = name.slice(0, -ext.length) + '.' + Sha256(data).slice(0, 12) + ext;
  hashed.set(name, served);
  contents.set(served, data);
}
const Input = (name) => {
  const full = path.join(stage, name);
  if (!fs.existsSync(full)) {
    console.error(`make_page: ${name} is missing from ${stage}`);
    process.exit(1);
  }
  return fs.readFileSync(full);
};
// The other languages' files (cmake/web_languages.cmake puts them in the stage): each
// language's catalogue, numbers in words, font cut and voice bank, fetched by the page only
// when it plays in that language. Their hashed names go into the game's script, where
// js/page_language.js chooses the language; the worker keeps only the languages played.
const languageOf = new Map();  // served name -> language
function LanguageTable() {
  const table = {codes: ['en'], files: {}};
  const tableFile = path.join(stage, 'lang', 'languages.json');
  if (!fs.existsSync(tableFile)) return table;
  let rows = [];
  try {
    rows = JSON.parse(fs.readFileSync(tableFile, 'utf8')).languages || [];
  } catch (e) {
    console.error(`make_page: ${tableFile} does not parse: ${e.message}`);
    process.exit(1);
  }
  const Hashed = (code, name, data) => {
    AddHashed(name, data);
    languageOf.set(hashed.get(name), code);
    return hashed.get(name);
  };
  for (const row of rows) {
    const code = row.code;
    if (code === 'en' || !/^[A-Za-z]{2,3}(-[A-Za-z0-9]{2,8})*$/.test(code)) continue;
    const cat = path.join(stage, 'lang', `${code}.cat`);
    if (!fs.existsSync(cat)) {
      console.log(`make_page: no catalogue for ${code}; the page offers it in English`);
      continue;
    }
    const files = {cat: Hashed(code, `lang/${code}.cat`, fs.readFileSync(cat))};
    const numbers = path.join(stage, 'lang', `${code}.numbers`);
    if (fs.existsSync(numbers)) {
      files.numbers = Hashed(code, `lang/${code}.numbers`, fs.readFileSync(numbers));
    }
    const fontFile = path.join(stage, 'fonts', `${code}.json`);
    if (fs.existsSync(fontFile)) {
      const font = JSON.parse(fs.readFileSync(fontFile, 'utf8'));
      font.faces = font.faces.map(([weight, name]) => [weight, Hashed(code, name, Input(name))]);
      // A script's own family draws only the runs of that script, and a letter its cut lacks
      // falls to the next family: its range would only add bytes to the game's script (1.4 KB
      // for Chinese). A cut that shares the text font's family needs its range, to stand
      // beside the text font's own faces.
      if (font.family !== 'TT DejaVu Sans') delete font.range;
      files.font = font;
    }
    const bankDir = voiceDirs.find((dir) => HasBank(dir, code));
    files.voice = bankDir ? ['index', 'bank'].map(
                                (ext) => Hashed(code, `voice/${code}.${ext}`,
                                                fs.readFileSync(path.join(bankDir, `${code}.${ext}`)))) :
                            null;
    table.codes.push(code);
    table.files[code] = files;
  }
  return table;
}
const languageTable = LanguageTable();
const game = Input('tinytill.js').toString('utf8');
if (game.indexOf('\'@TT_LANGUAGES@\'') < 0 && game.indexOf('"@TT_LANGUAGES@"') < 0) {
  console.error('make_page: tinytill.js has no place for the languages (js/page_language.js)');
  process.exit(1);
}
AddHashed('tinytill.js',
          Buffer.from(game.replace(/(['"])@TT_LANGUAGES@\1/, () => JSON.stringify(languageTable))));
AddHashed('tinytill.wasm', Input('tinytill.wasm'));
// The rest of the game, after the first picture (split_first_picture.js), when it is split.
const hasDeferred = fs.existsSync(path.join(stage, 'tinytill.deferred.wasm'));
if (hasDeferred) AddHashed('tinytill.deferred.wasm', Input('tinytill.deferred.wasm'));
for (const face of ['DejaVuSans', 'DejaVuSans-Bold', 'DejaVuSans-More', 'DejaVuSans-Bold-More']) {
  AddHashed(`fonts/${face}.woff2`, Input(`fonts/${face}.woff2`));
}
AddHashed('icon.svg', Buffer.from(Svg(kIcon)));
for (const size of [192, 512]) {
  AddHashed(`icon-${size}.png`, Png(kIcon, size));
  AddHashed(`icon-maskable-${size}.png`, Png(kMaskable, size));
}
// The English voice bank, when the build made one (or the one given).
const voiceDir = voiceDirs.find((dir) => HasBank(dir, 'en')) || voiceDirs[0];
const hasVoice = HasBank(voiceDir, 'en');
if (hasVoice) {
  for (const f of ['en.index', 'en.bank']) {
    AddHashed(`voice/${f}`, fs.readFileSync(path.join(voiceDir, f)));
    languageOf.set(hashed.get(`voice/${f}`), 'en');
  }
} else {
  console.log(`make_page: no voice bank in ${voiceDir}; the page plays without the voice`);
}

function Rename(text) {
  for (const [name, served] of hashed) text = text.split(name).join(served);
  return text;
}
AddHashed(
    'page_after_start.js',
    Buffer.from(Rename(fs.readFileSync(path.join(here, 'page_after_start.js'), 'utf8'))));
// The page as sent: its comments (HTML, CSS and whole-line script comments) and indentation
// are for its readers here, not for the first visit's bytes.
function Minify(html) {
  return html.replace(/<!--[\s\S]*?-->\n?/g, '')
      .replace(/\/\*[\s\S]*?\*\/\n?/g, '')
      .replace(/^\s*\/\/.*\n/gm, '')
      .replace(/^[ \t]+/gm, '');
}
let page = Minify(fs.readFileSync(path.join(here, 'index.html'), 'utf8'));
if (!hasVoice) page = page.split('[\'voice/en.index\', \'voice/en.bank\']').join('null');
if (!hasDeferred) page = page.split('\'tinytill.deferred.wasm\'').join('null');
page = Rename(page);
if (stamp) page = page.replace('</head>', `<!-- ${stamp} -->\n</head>`);
const unhashed = new Map([
  ['index.html', Buffer.from(page)],
  [
    'manifest.webmanifest',
    Buffer.from(Rename(fs.readFileSync(path.join(here, 'manifest.webmanifest'), 'utf8')))
  ],
  ['privacy.txt', fs.readFileSync(path.join(here, 'privacy.txt'))],
  // The same text in the game's other languages, which the consent card asks for beside it.
  ...fs.readdirSync(here)
      .filter((file) => /^privacy\.[A-Za-z-]+\.txt$/.test(file))
      .sort()
      .map((file) => [file, fs.readFileSync(path.join(here, file))]),
]);

// Everything the page may load, with its hash; the page's own address is index.html.
const listed = [];
const build = crypto.createHash('sha256');
for (const [file, data] of [...unhashed, ...contents]) {
  WriteIfChanged(file, data);
  const sha256 = Sha256(data);
  // A language's files carry its code: the worker keeps only the languages played.
  listed.push(languageOf.has(file) ? {url: file, sha256, lang: languageOf.get(file)} :
                                     {url: file, sha256});
  build.update(file + ' ' + sha256 + '\n');
}
// Files of earlier builds go: the folder holds one build.
const served = new Set(contents.keys());
for (const dir of ['.', 'fonts', 'voice', 'lang']) {
  const full = path.join(site, dir);
  if (!fs.existsSync(full)) continue;
  for (const f of fs.readdirSync(full)) {
    const name = path.posix.join(dir, f).replace(/^\.\//, '');
    if (/\.[0-9a-f]{12}\.[a-z0-9]+$/.test(f) && !served.has(name)) fs.rmSync(path.join(full, f));
  }
}
// and so do the unhashed names that builds before hashed names wrote.
for (const old of hashed.keys()) {
  fs.rmSync(path.join(site, old), {force: true});
}
const id = build.digest('hex').slice(0, 16);
const worker = fs.readFileSync(path.join(here, 'service_worker.js'), 'utf8')
                   .replace('@BUILD@', id)
                   .replace('/* @FILES@ */ []', JSON.stringify(listed, null, 2));
// A worker that does not parse would leave the page without its offline copy, silently.
try {
  new vm.Script(worker, {filename: 'sw.js'});
} catch (e) {
  console.error(`make_page: the service worker does not parse: ${e.message}`);
  process.exit(1);
}
WriteIfChanged('sw.js', worker);
WriteIfChanged('build-id.txt', id + '\n');
console.log(`make_page: build ${id} in ${site}`);
