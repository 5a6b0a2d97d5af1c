// Puts the page together beside the built game: the HTML, manifest and policy text, the icons
// (drawn here, as SVG and PNG, from one list of shapes) and the service worker with this
// build's file list and hashes. Node's own modules only.
//   node make_page.js SITE_DIR
'use strict';
const crypto = require('crypto');
const fs = require('fs');
const path = require('path');
const vm = require('vm');
const zlib = require('zlib');

const site = process.argv[2];
const here = __dirname;
if (!site) {
  console.error('usage: node make_page.js SITE_DIR');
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

function WriteIfChanged(file, data) {
  const target = path.join(site, file);
  fs.mkdirSync(path.dirname(target), {recursive: true});
  if (fs.existsSync(target) && fs.readFileSync(target).equals(Buffer.from(data))) return;
  fs.writeFileSync(target, data);
}

for (const file of ['index.html', 'manifest.webmanifest', 'privacy.txt']) {
  WriteIfChanged(file, fs.readFileSync(path.join(here, file)));
}
WriteIfChanged('icon.svg', Svg(kIcon));
for (const size of [192, 512]) WriteIfChanged(`icon-${size}.png`, Png(kIcon, size));

// Everything the page may load, with its hash; the page's own address is index.html.
const files = [
  'index.html', 'tinytill.js', 'tinytill.wasm', 'manifest.webmanifest', 'privacy.txt', 'icon.svg',
  'icon-192.png', 'icon-512.png', 'fonts/DejaVuSans.woff2', 'fonts/DejaVuSans-Bold.woff2',
  'fonts/DejaVuSans-More.woff2', 'fonts/DejaVuSans-Bold-More.woff2'
];
const listed = [];
const build = crypto.createHash('sha256');
for (const file of files) {
  const full = path.join(site, file);
  if (!fs.existsSync(full)) {
    console.error(`make_page: ${file} is missing from ${site}`);
    process.exit(1);
  }
  const sha256 = crypto.createHash('sha256').update(fs.readFileSync(full)).digest('hex');
  listed.push({url: file, sha256});
  build.update(file + ' ' + sha256 + '\n');
  if (file === 'index.html') listed.push({url: './', sha256});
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
