// Compares the page's picture of a screen with the desktop's, both at the same game time. The
// two draw the same shapes but not quite the same text (two font rasterisers) or anti-aliasing;
// so both pictures are blurred first (a 3-pixel gaussian), then the pixels whose colour differs
// by more than 12 % are counted. Font and edge differences stay under 0.5 %; a 160x60 button
// gone makes 1.6 %, a 320x120 one 4.8 %, the picture 8 pixels lower 15 %, another screen 90 %.
'use strict';
const childProcess = require('child_process');

const kMaxDifferentShare = 0.015;

function Magick(args) {
  return childProcess.spawnSync('convert', args, {encoding: 'utf8'});
}

// The share (0..1) of pixels that differ between two pictures of the same size.
function ComparePictures(a, b) {
  const blurred = [a, b].map((file) => {
    const out = file.replace(/\.png$/, '') + '-blurred.png';
    const run = Magick([file, '-alpha', 'off', '-blur', '0x3', out]);
    if (run.error || run.status !== 0) {
      throw new Error('ImageMagick convert failed: ' + (run.error ? run.error.message : run.stderr));
    }
    return out;
  });
  const run = childProcess.spawnSync('compare', ['-metric', 'AE', '-fuzz', '12%', ...blurred, 'null:'],
                                     {encoding: 'utf8'});
  if (run.error) throw new Error('ImageMagick compare is missing: ' + run.error.message);
  const count = Number(String(run.stderr).trim().split(/\s+/)[0]);
  if (!Number.isFinite(count)) throw new Error('compare: ' + run.stderr);
  const size = childProcess.spawnSync('identify', ['-format', '%w %h', a], {encoding: 'utf8'});
  const [w, h] = size.stdout.trim().split(' ').map(Number);
  return count / (w * h);
}

module.exports = {ComparePictures, kMaxDifferentShare, Magick};
