// Paints a frame's draw commands on the page's canvas with the 2D context. The C++ side has
// already letterboxed the frame, laid out the text and split emoji from plain text, so this
// only turns commands into canvas calls, in device pixels. Glyphs (emoji and symbols) are
// rendered once into a few large canvases (atlas pages) and scaled when drawn, as the desktop
// does with textures: a canvas each would cost a canvas's set-up and upkeep per glyph.
mergeInto(LibraryManager.library, {
  $TTPaint__deps: ['$TTPage', '$TTDraw'],
  // Library objects are copied into the output as source text: these are made at start.
  $TTPaint__postset:
      'TTPaint.glyphs = new Map(); TTPaint.tinted = new Map(); TTPaint.pages = []; ' +
      'TTPaint.metrics = new Map(); TTPaint.decoder = new TextDecoder("utf-8"); TTPaint.Warm();',
  $TTPaint: {
    textFamily: '"TT DejaVu Sans", "DejaVu Sans", sans-serif',
    // The other scripts' faces, by the script of a run (engine/backend/text_runs.h: Latin,
    // Devanagari, Arabic, Han): the language's cut of its Noto font, declared by the page
    // (js/page_language.js) when the game plays in that language.
    scriptFamilies: [
      null, '"TT Noto Sans Devanagari", "TT DejaVu Sans", sans-serif',
      '"TT Noto Sans Arabic", "TT DejaVu Sans", sans-serif',
      '"TT Noto Sans CJK SC", "TT DejaVu Sans", sans-serif'
    ],
    emojiFamily:
        '"Noto Color Emoji", "Apple Color Emoji", "Segoe UI Emoji", "TT DejaVu Sans", sans-serif',
    // Glyphs are rendered at this font size, then scaled: a figure on the till is at most this
    // big on a phone, and a cached glyph costs about 4 * 150 * 150 bytes.
    glyphPixels: 128,
    maxGlyphs: 600,
    // Atlas pages: 1024 px square (4 MB), about forty glyphs each, filled row by row; a glyph
    // too big for one gets a page of its own. Glyphs stand 2 px apart, so that a scaled one
    // never picks up its neighbour's edge.
    pageSize: 1024,
    gap: 2,
    pages: null,
    glyphs: null,
    tinted: null,
    metrics: null,
    decoder: null,
    scratch: null,
    Scratch: function() {
      if (!TTPaint.scratch) TTPaint.scratch = document.createElement('canvas').getContext('2d');
      return TTPaint.scratch;
    },
    // Runs as this file is read, while the game's code is still on its way: the first use of
    // each font costs the browser a while (finding and opening the emoji font above all), and
    // paid now it is not paid by the first picture.
    Warm: function() {
      try {
        // The first atlas page is made and drawn on now too, then wiped.
        var px = TTPaint.glyphPixels;
        var ctx = TTPaint.Page(TTPaint.pageSize, TTPaint.pageSize, false).ctx;
        ctx.font = px + 'px ' + TTPaint.emojiFamily;
        ctx.measureText('\ud83d\uded2');
        ctx.fillText('\ud83d\uded2', 0, px);
        ctx.getImageData(0, 0, 1, 1);
        ctx.clearRect(0, 0, px * 2, px * 2);
        if (!document.fonts) return;
        document.fonts.ready
            .then(function() {
              var scratch = TTPaint.Scratch();
              [false, true].forEach(function(bold) {
                scratch.font = TTPaint.TextFont(24, bold);
                scratch.measureText('Hg');
              });
            })
            .catch(function() {});
      } catch (ignored) {
      }
    },
    TextFont: function(
        px, bold) { return (bold ? 'bold ' : '') + px + 'px ' + TTPaint.textFamily; },
    // A run's font: face is its script times two, plus one when it is shaped right to left.
    RunFont: function(px, bold, face) {
      var family = TTPaint.scriptFamilies[face >> 1] || TTPaint.textFamily;
      return (bold ? 'bold ' : '') + px + 'px ' + family;
    },
    // Arabic is shaped and its neutrals placed right to left inside its run; the run's place
    // on the line (its left edge) was worked out by the game, as on the desktop.
    SetRun: function(ctx, px, bold, face) {
      ctx.font = TTPaint.RunFont(px, bold, face);
      ctx.direction = face & 1 ? 'rtl' : 'ltr';
      ctx.textAlign = 'left';
    },
    Rgba: function(r, g, b, a) { return 'rgba(' + r + ',' + g + ',' + b + ',' + (a / 255) + ')'; },
    // A glyph's size, its picture at the cache size and whether the emoji font draws it in
    // colour (a symbol drawn by the text font takes the item's colour instead). The picture is
    // drawn once, on a canvas whose pixels can be read, and the colour is told from it: one
    // rendering of the glyph serves both.
    Glyph: function(text) {
      var cached = TTPaint.glyphs.get(text);
      if (cached) return cached;
      if (TTPaint.glyphs.size >= TTPaint.maxGlyphs) TTPaint.Forget();
      var made = {page: null, x: 0, y: 0, w: 0, h: 0, ascent: 0, colour: false};
      try {
        var px = TTPaint.glyphPixels;
        var scratch = TTPaint.Scratch();
        scratch.font = px + 'px ' + TTPaint.emojiFamily;
        var m = scratch.measureText(text);
        var ascent = m.fontBoundingBoxAscent || m.actualBoundingBoxAscent || px;
        var descent = m.fontBoundingBoxDescent || m.actualBoundingBoxDescent || px * 0.25;
        made.w = Math.ceil(m.width);
        made.h = Math.ceil(ascent + descent);
        made.ascent = Math.round(ascent);
        if (made.w > 0 && made.h > 0) {
          TTPaint.Place(made);
          var ctx = made.page.ctx;
          ctx.save();
          ctx.beginPath();
          ctx.rect(made.x, made.y, made.w, made.h);
          ctx.clip();
          ctx.font = px + 'px ' + TTPaint.emojiFamily;
          ctx.textBaseline = 'alphabetic';
          ctx.fillStyle = '#ffffff';
          ctx.fillText(text, made.x, made.y + made.ascent);
          ctx.restore();
          made.colour = TTPaint.InColour(
              ctx.getImageData(made.x, made.y, made.w, made.h).data, made.w, made.h);
        }
      } catch (e) {
        TTPage.Warn('a glyph could not be measured: ' + e);
        made.page = null;
      }
      TTPaint.glyphs.set(text, made);
      return made;
    },
    // Every measure and glyph picture goes (the fonts changed); they are made again as needed.
    Forget: function() {
      TTPaint.glyphs.clear();
      TTPaint.tinted.clear();
      TTPaint.metrics.clear();
      TTPaint.pages = [];
    },
    // A new atlas page; an own one holds one glyph too big to share.
    Page: function(w, h, own) {
      var canvas = document.createElement('canvas');
      canvas.width = w;
      canvas.height = h;
      var page = {
        canvas: canvas,
        ctx: canvas.getContext('2d', {willReadFrequently: true}),
        x: 0,
        y: 0,
        rowH: 0,
        own: own
      };
      TTPaint.pages.push(page);
      return page;
    },
    // Finds the glyph a place on an atlas page: on the last page's row, on a new row below, or
    // on a new page.
    Place: function(glyph) {
      var size = TTPaint.pageSize, gap = TTPaint.gap;
      if (glyph.w + gap > size || glyph.h + gap > size) {
        glyph.page = TTPaint.Page(glyph.w, glyph.h, true);
        return;
      }
      var page = null;
      for (var i = TTPaint.pages.length - 1; i >= 0 && !page; i--) {
        if (!TTPaint.pages[i].own) page = TTPaint.pages[i];
      }
      if (page && page.x + glyph.w > size) {
        page.x = 0;
        page.y += page.rowH + gap;
        page.rowH = 0;
      }
      if (!page || page.y + glyph.h > size) page = TTPaint.Page(size, size, false);
      glyph.page = page;
      glyph.x = page.x;
      glyph.y = page.y;
      page.x += glyph.w + gap;
      page.rowH = Math.max(page.rowH, glyph.h);
    },
    // Whether a glyph drawn in white came out in colour. A colour emoji shows it across its
    // middle, so the rows there are looked at first and the rest only when they tell nothing.
    InColour: function(data, w, h) {
      var coloured = function(row) {
        for (var i = row * w * 4, end = i + w * 4; i < end; i += 4) {
          if (data[i + 3] > 32 &&
              (Math.abs(data[i] - data[i + 1]) > 12 || Math.abs(data[i + 1] - data[i + 2]) > 12)) {
            return true;
          }
        }
        return false;
      };
      var middle = h >> 1, third = Math.floor(h / 3);
      if (coloured(middle) || coloured(third) || coloured(h - 1 - third)) return true;
      for (var row = 0; row < h; row++) {
        if (row !== middle && row !== third && row !== h - 1 - third && coloured(row)) return true;
      }
      return false;
    },
    // A one-colour glyph in the item's colour (the desktop tints its white texture so).
    Tinted: function(glyph, text, r, g, b) {
      var key = text + '\u001f' + r + ',' + g + ',' + b;
      var cached = TTPaint.tinted.get(key);
      if (cached) return cached;
      var canvas = document.createElement('canvas');
      canvas.width = glyph.w;
      canvas.height = glyph.h;
      var ctx = canvas.getContext('2d');
      ctx.drawImage(glyph.page.canvas, glyph.x, glyph.y, glyph.w, glyph.h, 0, 0, glyph.w, glyph.h);
      ctx.globalCompositeOperation = 'source-in';
      ctx.fillStyle = 'rgb(' + r + ',' + g + ',' + b + ')';
      ctx.fillRect(0, 0, glyph.w, glyph.h);
      TTPaint.tinted.set(key, canvas);
      return canvas;
    },
    RoundedPath: function(ctx, halfW, halfH, radius) {
      radius = Math.max(0, Math.min(radius, halfW, halfH));
      var x0 = -halfW, y0 = -halfH, x1 = halfW, y1 = halfH;
      ctx.moveTo(x0 + radius, y0);
      ctx.lineTo(x1 - radius, y0);
      if (radius > 0) ctx.arcTo(x1, y0, x1, y0 + radius, radius);
      ctx.lineTo(x1, y1 - radius);
      if (radius > 0) ctx.arcTo(x1, y1, x1 - radius, y1, radius);
      ctx.lineTo(x0 + radius, y1);
      if (radius > 0) ctx.arcTo(x0, y1, x0, y1 - radius, radius);
      ctx.lineTo(x0, y0 + radius);
      if (radius > 0) ctx.arcTo(x0, y0, x0 + radius, y0, radius);
      ctx.closePath();
    },
    // Turns the context about the pivot, counter-clockwise on screen for a positive angle.
    Turn: function(ctx, angle, px, py) {
      if (angle === 0) return;
      ctx.translate(px, py);
      ctx.rotate(-angle * Math.PI / 180);
      ctx.translate(-px, -py);
    },
    // Each command's fields are read by name from TTDraw, the table the build makes from
    // draw_commands.def; `i` is where the command's code stands.
    Shape: function(ctx, f, i) {
      var S = TTDraw.Shape;
      var cx = f[i + S.cx], cy = f[i + S.cy], halfW = f[i + S.halfW], halfH = f[i + S.halfH];
      var radius = f[i + S.radius], angle = f[i + S.angle], borderWidth = f[i + S.borderWidth];
      if (halfW <= 0 || halfH <= 0) return;
      var fillA = f[i + S.fillA], borderA = f[i + S.borderA];
      ctx.save();
      ctx.translate(cx, cy);
      if (angle !== 0) ctx.rotate(-angle * Math.PI / 180);
      var bordered = borderWidth > 0 && borderA > 0;
      var innerW = halfW - borderWidth, innerH = halfH - borderWidth;
      if (bordered) {
        ctx.fillStyle = TTPaint.Rgba(f[i + S.borderR], f[i + S.borderG], f[i + S.borderB], borderA);
        ctx.beginPath();
        TTPaint.RoundedPath(ctx, halfW, halfH, radius);
        if (innerW > 0 && innerH > 0) {
          TTPaint.RoundedPath(ctx, innerW, innerH, Math.max(0, radius - borderWidth));
          ctx.fill('evenodd');
        } else {
          ctx.fill();
        }
      }
      if (fillA > 0 && (!bordered || (innerW > 0 && innerH > 0))) {
        ctx.fillStyle = TTPaint.Rgba(f[i + S.fillR], f[i + S.fillG], f[i + S.fillB], fillA);
        ctx.beginPath();
        if (bordered) {
          TTPaint.RoundedPath(ctx, innerW, innerH, Math.max(0, radius - borderWidth));
        } else {
          TTPaint.RoundedPath(ctx, halfW, halfH, radius);
        }
        ctx.fill();
      }
      ctx.restore();
    },
    Image: function(ctx, text, f, i) {
      var glyph = TTPaint.Glyph(text);
      if (!glyph.page) return;
      var I = TTDraw.Image;
      var x = f[i + I.x], y = f[i + I.y], w = f[i + I.w], h = f[i + I.h], angle = f[i + I.angle];
      var mirror = f[i + I.mirror] !== 0, alpha = f[i + I.a];
      var tinted =
          glyph.colour ? null : TTPaint.Tinted(glyph, text, f[i + I.r], f[i + I.g], f[i + I.b]);
      ctx.save();
      ctx.globalAlpha = alpha / 255;
      TTPaint.Turn(ctx, angle, f[i + I.pivotX], f[i + I.pivotY]);
      if (mirror) {
        ctx.translate(x + w / 2, 0);
        ctx.scale(-1, 1);
        ctx.translate(-(x + w / 2), 0);
      }
      if (tinted) {
        ctx.drawImage(tinted, x, y, w, h);
      } else {
        ctx.drawImage(glyph.page.canvas, glyph.x, glyph.y, glyph.w, glyph.h, x, y, w, h);
      }
      ctx.restore();
    },
    Text: function(ctx, text, f, i) {
      var T = TTDraw.Text;
      var x = f[i + T.x], y = f[i + T.y], px = f[i + T.px], bold = f[i + T.bold] !== 0;
      ctx.save();
      TTPaint.SetRun(ctx, px, bold, f[i + T.face]);
      ctx.fillStyle = TTPaint.Rgba(f[i + T.r], f[i + T.g], f[i + T.b], f[i + T.a]);
      ctx.textBaseline = 'alphabetic';
      TTPaint.Turn(ctx, f[i + T.angle], f[i + T.pivotX], f[i + T.pivotY]);
      ctx.fillText(text, x, y + TTPaint.Metrics(px, bold).ascent);
      ctx.restore();
    },
    // Ascent and height of the text font at a pixel size, whole pixels as FreeType gives them
    // on the desktop, so that lines stand where they stand there.
    Metrics: function(px, bold) {
      var key = px * 2 + (bold ? 1 : 0);
      var cached = TTPaint.metrics.get(key);
      if (cached) return cached;
      var ctx = TTPaint.Scratch();
      ctx.font = TTPaint.TextFont(px, bold);
      var m = ctx.measureText('Hg');
      var ascent = Math.ceil(m.fontBoundingBoxAscent || px * 0.93);
      var descent = Math.ceil(m.fontBoundingBoxDescent || px * 0.24);
      var made = {ascent: ascent, height: ascent + descent};
      TTPaint.metrics.set(key, made);
      return made;
    },
    // The command stream, as draw_commands.def lays it out (TTDraw).
    Paint: function(ctx, f, count, texts) {
      var D = TTDraw;
      var text = function(i, command) {
        var off = texts + f[i + command.textOffset];
        return TTPaint.decoder.decode(HEAPU8.subarray(off, off + f[i + command.textLength]));
      };
      var clipped = false;
      var i = 0;
      while (i < count) {
        var op = f[i];
        if (op === D.Begin.op) {  // output size, band, clear colour
          var B = D.Begin;
          ctx.setTransform(1, 0, 0, 1, 0, 0);
          ctx.globalAlpha = 1;
          ctx.globalCompositeOperation = 'source-over';
          var bandX = f[i + B.bandX], bandY = f[i + B.bandY];
          var bandW = f[i + B.bandW], bandH = f[i + B.bandH];
          var outputW = f[i + B.outputW], outputH = f[i + B.outputH];
          if (bandX > 0 || bandY > 0 || bandW < outputW || bandH < outputH) {
            ctx.fillStyle = '#000';
            ctx.fillRect(0, 0, outputW, outputH);
          }
          ctx.fillStyle =
              'rgb(' + f[i + B.clearR] + ',' + f[i + B.clearG] + ',' + f[i + B.clearB] + ')';
          ctx.fillRect(bandX, bandY, bandW, bandH);
          i += B.size;
        } else if (op === D.Clip.op) {  // clip rectangle
          var C = D.Clip;
          if (clipped) ctx.restore();
          ctx.save();
          ctx.beginPath();
          ctx.rect(f[i + C.x], f[i + C.y], f[i + C.w], f[i + C.h]);
          ctx.clip();
          clipped = true;
          i += C.size;
        } else if (op === D.Shape.op) {
          TTPaint.Shape(ctx, f, i);
          i += D.Shape.size;
        } else if (op === D.Image.op) {
          TTPaint.Image(ctx, text(i, D.Image), f, i);
          i += D.Image.size;
        } else if (op === D.Text.op) {
          TTPaint.Text(ctx, text(i, D.Text), f, i);
          i += D.Text.size;
        } else {
          TTPage.Warn('unknown draw command ' + op);
          break;
        }
      }
      if (clipped) ctx.restore();
    },
  },

  ttPaintFrame__deps: ['$TTPaint', '$TTPage'],
  ttPaintFrame: function(commands, count, texts, toScreenshot) {
    var target = toScreenshot ? TTPage.ScreenshotContext() : TTPage.Context();
    if (!target) return;
    TTPaint.Paint(target, HEAPF32.subarray(commands >> 2, (commands >> 2) + count), count, texts);
    if (!toScreenshot && TTPage.presents++ === 0) {
      TTPage.firstPresentAt = performance.now();
      // What the page held back until the first picture (index.html) may come now.
      if (Module['firstPicture']) setTimeout(Module['firstPicture'], 0);
    }
  },

  ttMeasureText__deps: ['$TTPaint'],
  ttMeasureText: function(text, length, px, bold, face) {
    var ctx = TTPaint.Scratch();
    TTPaint.SetRun(ctx, px, bold !== 0, face);
    return ctx.measureText(TTPaint.decoder.decode(HEAPU8.subarray(text, text + length))).width;
  },

  ttFontHeight__deps: ['$TTPaint'],
  ttFontHeight: function(px, bold) { return TTPaint.Metrics(px, bold !== 0).height; },

  // Width over height of a glyph as it is cached; 0 when it cannot be drawn.
  ttGlyphAspect__deps: ['$TTPaint'],
  ttGlyphAspect: function(text, length) {
    var glyph = TTPaint.Glyph(TTPaint.decoder.decode(HEAPU8.subarray(text, text + length)));
    return glyph.w > 0 && glyph.h > 0 ? glyph.w / glyph.h : 0;
  },

  // Whether the emoji font draws this code point in colour (else it is plain text).
  ttEmojiFontHas__deps: ['$TTPaint'],
  ttEmojiFontHas: function(
      codePoint) { return TTPaint.Glyph(String.fromCodePoint(codePoint)).colour ? 1 : 0; },
});
