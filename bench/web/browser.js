// What the page's two benchmarks share: Chromium started alike for every cold visit, the
// network they throttle to, and how they sum up their figures.
'use strict';
const childProcess = require('child_process');
const fs = require('fs');
const path = require('path');

const repo = path.resolve(__dirname, '../..');
const {chromium} = require(path.join(repo, 'tests/web/node_modules/playwright-core'));

// Chromium's "Fast 4G" preset.
const kFast4G = {
  offline: false,
  latency: 60 * 2.75,
  downloadThroughput: 9e6 / 8 * 0.9,
  uploadThroughput: 1.5e6 / 8 * 0.9
};

const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};
const kb = (bytes) => (bytes / 1024).toFixed(1);

function Chromium() {
  const found = childProcess.spawnSync(
      'sh', ['-c', 'command -v chromium || command -v chromium-browser'], {encoding: 'utf8'});
  return process.env.TINYTILL_CHROMIUM || found.stdout.trim();
}

// A fresh profile in the folder `work` for each visit, so that every visit is a cold one.
async function Launch(work) {
  const args = [
    '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--disable-extensions'
  ];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return chromium.launchPersistentContext(fs.mkdtempSync(path.join(work, 'profile-')), {
    executablePath: Chromium(),
    headless: true,
    args,
    viewport: {width: 1280, height: 720},
    deviceScaleFactor: 1,
    hasTouch: true,
  });
}

// A cold visit's page and its DevTools session, on Fast 4G with the CPU 4x slower when asked,
// with each request's address (urls) and bytes as sent (sent) kept by request.
async function ColdVisit(work, throttled) {
  const context = await Launch(work);
  const page = context.pages()[0] || await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Network.enable');
  await cdp.send('Network.setCacheDisabled', {cacheDisabled: true});
  if (throttled) {
    await cdp.send('Network.emulateNetworkConditions', kFast4G);
    await cdp.send('Emulation.setCPUThrottlingRate', {rate: 4});
  }
  const urls = new Map(), sent = new Map();
  cdp.on('Network.requestWillBeSent', (e) => urls.set(e.requestId, e.request.url));
  cdp.on('Network.loadingFinished', (e) => sent.set(e.requestId, e.encodedDataLength));
  return {context, page, cdp, urls, sent};
}

module.exports = {kFast4G, median, kb, Chromium, Launch, ColdVisit};
