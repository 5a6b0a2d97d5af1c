// A small static file server for the built page, on the loopback address only. Every request
// is printed when TINYTILL_SERVE_LOG=1, so a test can see what the page asked for.
//   node static_server.js DIR [PORT]
'use strict';
const fs = require('fs');
const http = require('http');
const path = require('path');
const zlib = require('zlib');

// Files worth compressing, as any web server would for this page.
const kCompressed =
    new Set(['.html', '.js', '.wasm', '.webmanifest', '.json', '.txt', '.svg', '.index', '.cat',
             '.numbers']);

const kHashed = /\.[0-9a-f]{12}\.[a-z0-9]+$/;

const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json',
  '.json': 'application/json',
  '.txt': 'text/plain; charset=utf-8',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
  '.woff2': 'font/woff2',
  '.bank': 'application/octet-stream',
  '.index': 'text/plain; charset=utf-8',
  '.cat': 'text/plain; charset=utf-8',
  '.numbers': 'text/plain; charset=utf-8',
};

// onRequest(method, url) for every request; onSent(url, bytes) for every file sent.
function Serve(root, port, onRequest, onSent) {
  root = path.resolve(root);
  const server = http.createServer((req, res) => {
    let name;
    try {
      name = decodeURIComponent(new URL(req.url, 'http://localhost').pathname);
    } catch (e) {
      res.writeHead(400).end();
      return;
    }
    if (name.endsWith('/')) name += 'index.html';
    const file = path.join(root, path.normalize(name));
    if (onRequest) onRequest(req.method, req.url);
    if (!file.startsWith(root + path.sep) || req.method !== 'GET' && req.method !== 'HEAD') {
      res.writeHead(404).end();
      return;
    }
    fs.readFile(file, (err, data) => {
      if (err) {
        res.writeHead(404, {'Content-Type': 'text/plain'}).end('not found\n');
        return;
      }
      const headers = {
        'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream',
        // A name that carries its content's hash never changes its content: browsers may keep
        // it for ever. The rest (the page, its worker, manifest and policy text) is asked
        // again each time; the service worker keeps the offline copy.
        'Cache-Control': kHashed.test(path.basename(file)) ? 'public, max-age=31536000, immutable' :
                                                             'no-cache',
        'Vary': 'Accept-Encoding',
      };
      if (kCompressed.has(path.extname(file)) &&
          /\bgzip\b/.test(req.headers['accept-encoding'] || '')) {
        data = zlib.gzipSync(data, {level: 9});
        headers['Content-Encoding'] = 'gzip';
      }
      headers['Content-Length'] = data.length;
      res.writeHead(200, headers);
      res.end(req.method === 'HEAD' ? undefined : data);
      if (onSent) onSent(req.url, data.length);
    });
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => resolve(server));
  });
}

module.exports = {Serve};

if (require.main === module) {
  const root = process.argv[2];
  const port = Number(process.argv[3] || 8080);
  if (!root) {
    console.error('usage: node static_server.js DIR [PORT]');
    process.exit(2);
  }
  const log = process.env.TINYTILL_SERVE_LOG === '1' ?
      (method, url) => console.log(method + ' ' + url) :
      null;
  Serve(root, port, log)
      .then(
          () => {
            console.log(`Tiny Till is served on http://127.0.0.1:${port}/ (Ctrl-C stops it)`);
          },
          (e) => {
            console.error(`static_server: cannot serve on 127.0.0.1:${port}: ${e.message}`);
            process.exit(1);
          });
}
