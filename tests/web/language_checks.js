// The page in the other languages: it plays in the one the browser or the player chose, as the
// desktop would, asks for that language's files only (its catalogue and font before the first
// picture, its numbers after it), draws Arabic from right to left as the window does, and
// keeps the chosen language for offline play. Called by browser_test.js with its helpers.
'use strict';
const assert = require('assert');
const childProcess = require('child_process');
const fs = require('fs');
const path = require('path');

// The grown-ups' question over the consent card: a whole Arabic line with a number in words.
const kGateScript = [
  'waituntil object ConsentCanvas/Consent/AcceptButton active == true within 10',
  'tap ConsentCanvas/Consent/AcceptButton',
  'waituntil object GateCanvas/GrownUpGate active == true within 2',
  'wait 0.5',
].join('\n');

// The files of the languages in the built page, by language: lang/ar.<hash>.cat,
// fonts/ar-Bold.<hash>.woff2, voice/ar.<hash>.bank...
function LanguageFiles(site) {
  const byLanguage = new Map();
  for (const dir of ['lang', 'fonts', 'voice']) {
    const full = path.join(site, dir);
    if (!fs.existsSync(full)) continue;
    for (const f of fs.readdirSync(full)) {
      const m = /^([A-Za-z]{2,3}(?:-[A-Z]{2})?)(?:-Bold)?\.[0-9a-f]{12}\.[a-z0-9]+$/.exec(f);
      if (!m || m[1] === 'DejaVuSans') continue;
      if (!byLanguage.has(m[1])) byLanguage.set(m[1], []);
      byLanguage.get(m[1]).push(`${dir}/${f}`);
    }
  }
  return byLanguage;
}

// The language's numbers in words, fetched after the first picture, are the game's.
async function NumbersIn(page) {
  await page.waitForFunction(
      () => window.Module && window.Module.language && window.Module.language.numbersIn, null,
      {timeout: 15000});
}

// Once the worker is in charge, the page has handed the game all it fetched after its first
// picture (page_after_start.js registers it last).
function WorkerReady(page) {
  return page.evaluate(() => Promise.race([
    navigator.serviceWorker.ready.then((r) => !!r.active),
    new Promise((_, reject) => setTimeout(() => reject(new Error('no service worker')), 15000)),
  ]));
}

async function LanguageChecks(t) {
  const {
    Launch,
    Open,
    Check,
    Dump,
    RunNative,
    ComparePictures,
    Magick,
    kMaxDifferentShare,
    origin,
    site,
    work
  } = t;
  const address = `${origin}/?seed=7`;
  const files = LanguageFiles(site);
  const Asked = (requests, code) =>
      (files.get(code) || []).filter((f) => requests.includes(`${origin}/${f}`));
  const OthersAsked = (requests, code) => [...files.keys()]
                                              .filter((c) => c !== code && c !== 'en')
                                              .flatMap((c) => Asked(requests, c));

  // --- Arabic, as an Egyptian browser asks for it.
  const context = await Launch({locale: 'ar-EG'});
  const {page, problems, requests} = await Open(context, address);

  await Check('a page in Arabic plays in it and asks for its files only', async () => {
    assert.ok(files.get('ar') && files.get('ar').length >= 4, 'the build has the Arabic files');
    await WorkerReady(page);
    const d = await Dump(page);
    assert.strictEqual(d.language, 'ar');
    assert.strictEqual(await page.evaluate(() => TinyTill.language()), 'ar');
    assert.deepStrictEqual(OthersAsked(requests, 'ar'), [], 'another language\'s files');
    const voiced = files.get('ar').some((f) => f.startsWith('voice/'));
    const expected = files.get('ar').filter((f) => voiced || !f.startsWith('voice/'));
    assert.deepStrictEqual(Asked(requests, 'ar').sort(), expected.sort());
    assert.ok(
        !requests.some((u) => /\/voice\/en\./.test(u)), 'the English voice is not for Arabic');
    if (!voiced) {
      assert.ok(
          d.log.some((l) => l.text === 'voice: no voice bank for ar; playing without a voice'),
          JSON.stringify(d.log));
    }
    // The catalogue and the font before the first picture, the numbers after it.
    const times =
        await page.evaluate(() => ({
                              first: TinyTill.firstPresentAt(),
                              files: performance.getEntriesByType('resource')
                                         .map((e) => [e.name, e.startTime, e.responseEnd]),
                            }));
    for (const [name, start, end] of times.files) {
      if (/\/lang\/ar\.[0-9a-f]{12}\.cat$/.test(name) || /\/fonts\/ar(-Bold)?\./.test(name)) {
        assert.ok(end <= times.first, `${name} came at ${end} ms, after the first picture`);
      }
      if (/\/lang\/ar\.[0-9a-f]{12}\.numbers$/.test(name)) {
        assert.ok(start > times.first, `${name} asked at ${start} ms, before the first picture`);
      }
    }
  });

  await Check('an Arabic screen looks as on the desktop, right to left', async () => {
    await NumbersIn(page);
    const result = await page.evaluate(async (s) => {
      const run = await TinyTill.runScript(s);
      return {...run, picture: TinyTill.screenshot()};
    }, kGateScript);
    assert.strictEqual(result.status, 0, result.messages);
    // Its numbers came after the first picture: the question is said in Arabic words.
    const question = (await Dump(page))
                         .objects.filter((o) => o.active && o.path.startsWith('GateCanvas/'))
                         .map((o) => o.text || '')
                         .find((text) => text.startsWith('للكبار فقط'));
    assert.ok(question, 'the Arabic question');
    assert.match(question, /^[\u0600-\u06FF :]+$/, question);
    const web = path.join(work, 'ar_gate-web.png');
    const native = path.join(work, 'ar_gate-native.png');
    fs.writeFileSync(web, Buffer.from(result.picture.split(',')[1], 'base64'));
    const script = path.join(work, 'ar_gate.tts');
    fs.writeFileSync(script, kGateScript + '\n');
    RunNative([script], native, ['--lang', 'ar']);
    const share = ComparePictures(web, native);
    console.log(
        `  ar gate: ${(share * 100).toFixed(2)} % of pixels differ ` +
        `(at most ${(kMaxDifferentShare * 100).toFixed(1)} %)`);
    assert.ok(share <= kMaxDifferentShare, `${(share * 100).toFixed(2)} % differ`);
  });

  await Check('offline after the first visit, the Arabic page plays in Arabic', async () => {
    await WorkerReady(page);
    const kept = await page.evaluate(async () => {
      const names = [];
      for (const key of await caches.keys()) {
        if (!key.startsWith('tinytill-')) continue;
        for (const r of await (await caches.open(key)).keys()) names.push(new URL(r.url).pathname);
      }
      return names;
    });
    for (const f of files.get('ar')) {
      if (f.startsWith('voice/') && !requests.includes(`${origin}/${f}`)) continue;
      assert.ok(kept.includes('/' + f), `${f} is not kept`);
    }
    const others = [...files.keys()].filter((c) => c !== 'ar' && c !== 'en');
    for (const c of others) {
      for (const f of files.get(c)) assert.ok(!kept.includes('/' + f), `${f} is kept too`);
    }
    await context.setOffline(true);
    try {
      await page.reload();
      await page.waitForFunction(
          () => window.TinyTill && TinyTill.presents() > 0, null, {timeout: 30000});
      await NumbersIn(page);
      const run = await page.evaluate((s) => TinyTill.runScript(s), kGateScript);
      assert.strictEqual(run.status, 0, run.messages);
      const d = await Dump(page);
      assert.strictEqual(d.language, 'ar');
      const question = d.objects.filter((o) => o.active && o.path.startsWith('GateCanvas/'))
                           .map((o) => o.text || '')
                           .find((text) => /^[\u0600-\u06FF :]+$/.test(text));
      assert.ok(question, 'the question in Arabic words');
      assert.ok(
          await page.evaluate(() => document.fonts.check('bold 24px "TT Noto Sans Arabic"', 'ب')),
          'the Arabic font came from the offline copy');
    } finally {
      await context.setOffline(false);
    }
  });

  await Check('nothing went wrong in the Arabic page', async () => {
    assert.deepStrictEqual(problems, []);
  });
  await context.close();

  // --- Money in Arabic: the till's total, its sign and digits placed as the desktop places
  // them. The till's display and the machine's are compared on their own too, where a
  // number or a sign on the wrong side shows far more than in the whole picture.
  await Check('an Arabic till\'s money looks as on the desktop', async () => {
    const c = await Launch({locale: 'ar-EG'});
    try {
      const {page: p} = await Open(c, address);
      await NumbersIn(p);
      const screens = ['1_main_menu.tts', '2_level_selection.tts', '3_till.tts'].map(
          (f) => path.join(t.here, 'screens', f));
      const total = path.join(work, 'ar_total.tts');
      fs.writeFileSync(total, [
        'waituntil object Canvas/GamePlay/calculator active == true within 6',
        'tap Canvas/GamePlay/calculator/Key1', 'tap Canvas/GamePlay/calculator/AddKey', 'wait 0.3',
        ''
      ].join('\n'));
      const scripts = [...screens, total];
      const result = await p.evaluate(async (text) => {
        const run = await TinyTill.runScript(text);
        return {...run, picture: TinyTill.screenshot()};
      }, scripts.map((f) => fs.readFileSync(f, 'utf8')).join('\n'));
      assert.strictEqual(result.status, 0, result.messages);
      const shown = (await Dump(p))
                        .objects.find(
                            (o) => o.active &&
                                o.path === 'Canvas/GamePlay/calculator/Display/POSMachineText');
      assert.strictEqual(shown && shown.text, 'المجموع: \u200f1.00\u00a0ج.م.\u200f');
      const web = path.join(work, 'ar_till-web.png');
      const native = path.join(work, 'ar_till-native.png');
      fs.writeFileSync(web, Buffer.from(result.picture.split(',')[1], 'base64'));
      RunNative(scripts, native, ['--lang', 'ar']);
      const parts = [
        ['the whole till', null], ['the till\'s display', '380x135+888+113'],
        ['the machine and its receipt', '150x170+725+320']
      ];
      for (const [name, crop] of parts) {
        let [a, b] = [web, native];
        if (crop) {
          [a, b] = [web, native].map((f) => {
            const out = f.replace(/\.png$/, `-${crop.replace(/\W/g, '_')}.png`);
            const run = Magick([f, '-crop', crop, '+repage', out]);
            if (run.status !== 0) throw new Error('convert -crop failed: ' + run.stderr);
            return out;
          });
        }
        const share = ComparePictures(a, b);
        console.log(`  ar ${name}: ${(share * 100).toFixed(2)} % of pixels differ`);
        assert.ok(share <= kMaxDifferentShare, `${name}: ${(share * 100).toFixed(2)} % differ`);
      }
    } finally {
      await c.close();
    }
  });

  // --- Which language: the page's choice is the game's, as the desktop would choose.
  await Check('each browser language plays as the desktop would choose it', async () => {
    const cases = [
      [['es-MX', 'en'], 'es'], [['pt-PT'], 'pt-BR'], [['zh-TW', 'zh'], 'zh-CN'],
      [['de-DE', 'fr-CA'], 'fr'], [['hi'], 'hi'], [['de-DE', 'nl'], 'en']
    ];
    for (const [languages, expected] of cases) {
      const c = await Launch();
      try {
        await c.addInitScript((list) => {
          Object.defineProperty(Navigator.prototype, 'languages', {get: () => list});
        }, languages);
        const {page: p, requests: asked} = await Open(c, address);
        await WorkerReady(p);
        const d = await Dump(p);
        assert.strictEqual(d.language, expected, languages.join(','));
        assert.strictEqual(await p.evaluate(() => TinyTill.language()), expected);
        assert.deepStrictEqual(OthersAsked(asked, expected), [], languages.join(','));
        if (expected === 'en') {
          assert.ok(!asked.some((u) => /\/lang\//.test(u)), 'English asks for no catalogue');
        }
      } finally {
        await c.close();
      }
    }
  });

  await Check(
      'the saved language comes before the browser\'s, and ?lang= before both', async () => {
        const c = await Launch({locale: 'fr-FR'});
        try {
          // A save that chose Hindi (as the grown-ups' corner does), from an older build's copy.
          await c.addInitScript(() => {
            if (localStorage.getItem('tinytill.settings') === null) {
              localStorage.setItem('tinytill.settings', JSON.stringify({Language: 'hi'}));
            }
          });
          const {page: p} = await Open(c, address);
          assert.strictEqual((await Dump(p)).language, 'hi');
          await p.goto(`${origin}/?seed=7&lang=zh-CN`);
          await p.waitForFunction(
              () => window.TinyTill && TinyTill.presents() > 0, null, {timeout: 30000});
          assert.strictEqual((await Dump(p)).language, 'zh-CN');
          assert.strictEqual(await p.evaluate(() => TinyTill.language()), 'zh-CN');
          // For that visit only: the saved choice stays.
          await p.goto(address);
          await p.waitForFunction(
              () => window.TinyTill && TinyTill.presents() > 0, null, {timeout: 30000});
          assert.strictEqual((await Dump(p)).language, 'hi');
        } finally {
          await c.close();
        }
      });
}

// A language file that does not come: the page plays on in that language, with one line in the
// game's log for each file, and the game's English where its texts or numbers are missing.
async function LanguageFaultChecks(t) {
  const {Launch, Open, Check, Dump, origin} = t;
  const faults = [
    {
      name: 'catalogue',
      route: '**/lang/ar.*.cat',
      line: /^languages: no catalogue for ar; its texts are in English$/,
    },
    {
      name: 'font cut',
      route: '**/fonts/ar.*.woff2',
      line:
          /^languages: fonts\/ar\.[0-9a-f]{12}\.woff2 could not be fetched \(.*\); its letters are drawn with the device's font$/,
    },
    {
      name: 'numbers in words',
      route: '**/lang/ar.*.numbers',
      line: /^languages: no numbers in words for ar; numbers in English$/,
    },
  ];
  for (const fault of faults) {
    await Check(
        `an Arabic ${fault.name} that does not come: the page plays on and says so`, async () => {
          const c = await Launch({locale: 'ar-EG', serviceWorkers: 'block'});
          try {
            const p = c.pages()[0] || await c.newPage();
            await p.route(fault.route, (r) => r.fulfill({status: 404, body: 'gone'}));
            const opened = await Open(c, `${origin}/?seed=7`);
            await opened.page.waitForTimeout(1500);
            const run = await opened.page.evaluate((s) => TinyTill.runScript(s), kGateScript);
            assert.strictEqual(run.status, 0, run.messages);
            const d = await Dump(opened.page);
            assert.strictEqual(d.language, 'ar');
            const lines =
                d.log.filter((l) => l.kind === 'error' && l.text.startsWith('languages:'));
            assert.strictEqual(lines.length, 1, JSON.stringify(lines));
            assert.match(lines[0].text, fault.line);
            assert.deepStrictEqual(
                opened.problems.filter((m) => !/Failed to load resource: .* 404/.test(m)), []);
          } finally {
            await c.close();
          }
        });
  }
}

// Another language's voice bank drops in beside the English one: the page of a build that
// has one fetches it after the first picture, and the game speaks with it. The test bank (tones)
// stands in for a language's own.
async function LanguageVoiceChecks(t) {
  const {Launch, Open, Check, Dump, Serve, stage, here, work} = t;
  await Check('a language\'s own voice bank comes after the first picture', async () => {
    const bank = path.join(work, 'bank-ar');
    const made = childProcess.spawnSync(
        'bash', [path.join(here, 'fixtures', 'make_test_bank.sh'), bank], {encoding: 'utf8'});
    if (made.status !== 0) throw new Error('no test voice bank: ' + made.stderr);
    for (const ext of ['index', 'bank']) {
      fs.copyFileSync(path.join(bank, `en.${ext}`), path.join(bank, `ar.${ext}`));
    }
    const dir = path.join(work, 'site-ar-voice');
    const page = childProcess.spawnSync(
        process.execPath,
        [
          path.join(here, '../../src/engine/backend/web/page/make_page.js'), stage, dir, '--voice',
          bank
        ],
        {encoding: 'utf8'});
    if (page.status !== 0) throw new Error('make_page failed: ' + page.stderr);
    const server = await Serve(dir, 0);
    const context = await Launch({locale: 'ar-EG'});
    try {
      const origin = `http://127.0.0.1:${server.address().port}`;
      const {page: p, problems} = await Open(context, `${origin}/?seed=7`);
      await p.waitForFunction(() => TinyTill.voiceReady(), null, {timeout: 15000});
      const times = await p.evaluate(() => ({
                                       first: TinyTill.firstPresentAt(),
                                       voice: performance.getEntriesByType('resource')
                                                  .filter((e) => /\/voice\//.test(e.name))
                                                  .map((e) => [e.name, e.startTime]),
                                     }));
      const names = times.voice.map((v) => new URL(v[0]).pathname).sort();
      assert.strictEqual(names.length, 2, JSON.stringify(names));
      assert.ok(names.every((n) => /^\/voice\/ar\.[0-9a-f]{12}\.(bank|index)$/.test(n)), names);
      for (const [name, start] of times.voice)
        assert.ok(start > times.first, `${name} asked at ${start} ms, before the first picture`);
      const d = await Dump(p);
      assert.ok(
          d.log.some((l) => l.text === 'voice: 5 clips in the voice bank'), JSON.stringify(d.log));
      assert.deepStrictEqual(problems, []);
    } finally {
      await context.close();
      server.close();
    }
  });
}

// English numbers in words as the game says them ("four hundred and fifteen"), back to digits:
// the grown-ups' question, answered as a grown-up would.
function EnglishNumber(words) {
  const ones = [
    'zero', 'one', 'two', 'three', 'four', 'five', 'six', 'seven', 'eight', 'nine', 'ten',
    'eleven', 'twelve', 'thirteen', 'fourteen', 'fifteen', 'sixteen', 'seventeen', 'eighteen',
    'nineteen'
  ];
  const tens = ['', '', 'twenty', 'thirty', 'forty', 'fifty', 'sixty', 'seventy', 'eighty', 'ninety'];
  const Say = (n) => {
    if (n < 20) return ones[n];
    if (n < 100) return tens[Math.floor(n / 10)] + (n % 10 ? '-' + ones[n % 10] : '');
    return ones[Math.floor(n / 100)] + ' hundred' + (n % 100 ? ' and ' + Say(n % 100) : '');
  };
  // The longest first: "four hundred and fifteen" also ends in "fifteen".
  for (let n = 999; n >= 0; n--) {
    if (words.endsWith(' ' + Say(n))) return n;
  }
  return -1;
}

// A language picked in the grown-ups' corner of the page: the page starts again in it, with
// that language's files, and the progress and the choice kept.
async function LanguageSwitchCheck(t) {
  const {Launch, Open, Check, Dump, origin} = t;
  await Check('a language picked in the grown-ups\' corner: the page starts again in it', async () => {
    const c = await Launch({locale: 'en-US'});
    try {
      const opened = await Open(c, `${origin}/?seed=7`);
      const page = opened.page;
      const Run = async (script) => {
        const run = await page.evaluate((s) => TinyTill.runScript(s), script);
        assert.strictEqual(run.status, 0, run.messages);
        return Dump(page);
      };
      const gate = 'GateCanvas/GrownUpGate/Keypad';
      let d = await Run([
        'waituntil object ConsentCanvas/Consent/DeclineButton active == true within 10',
        'tap ConsentCanvas/Consent/DeclineButton', 'wait 0.3',
        'tap Canvas/MainMenu/GDPRPopup/AccetptButton', 'wait 0.3',
        'tap Canvas/MainMenu/GDPRPopup/AfterOk', 'wait 0.3', 'tap Canvas/MainMenu/PlayButton',
        'waituntil /stack contains "ScenarioSelection" within 3',
        'tap Canvas/ScenarioSelection/CheckoutButton',
        'waituntil /stack contains "LevelSelection" within 3', 'wait 0.5',
        'tap Canvas/LevelSelection/scroll/Level1', 'wait 1', 'tap Canvas/Target/PlayButton',
        'wait 1', 'tap Canvas/GamePlay/HUD/SettingsButton', 'wait 1',
        'tap Canvas/Settings/GrownUpsButton', 'wait 1'
      ].join('\n'));
      assert.strictEqual(d.language, 'en');
      const question = d.objects.find((o) => o.path === `${gate}/Question`);
      const answer = EnglishNumber(question.text);
      assert.ok(answer >= 0, `the question "${question.text}" has a number`);
      d = await Run(
          [...String(answer)].map((digit) => `tap ${gate}/Key${digit}`).join('\n') +
          '\nwait 0.5\ntap Canvas/Settings/GrownUps/LanguageButton\nwait 0.5');
      const picker = 'Canvas/Settings/GrownUps/LanguagePicker/';
      const french = d.objects.find(
          (o) => o.active && o.path.startsWith(picker) && o.text === 'Français');
      assert.ok(french, 'French in the list, by its own name');
      // The pick saves the choice; the game's next turn asks the page to start again.
      const loaded = page.waitForEvent('load', {timeout: 20000});
      await page.evaluate((s) => {
        TinyTill.runScript(s);
        return true;
      }, `tap ${french.path.replace(/\/Label$/, '')}`);
      await loaded;
      await page.waitForFunction(
          () => window.TinyTill && TinyTill.presents() > 0 && TinyTill.language() === 'fr', null,
          {timeout: 30000});
      d = await Dump(page);
      assert.strictEqual(d.language, 'fr');
      // Its catalogue came with the new start: no text of it fell back to English.
      assert.deepStrictEqual(
          d.log.filter((l) => l.kind === 'error' && l.text.startsWith('languages:')), []);
      assert.ok(
          d.objects.some((o) => o.active && o.path.startsWith('ConsentCanvas/') && o.text ||
                                o.active && o.path.startsWith('Canvas/MainMenu/') && o.text),
          'a screen with texts after the new start');
    } finally {
      await c.close();
    }
  });
}

module.exports = {
  LanguageChecks,
  LanguageSwitchCheck,
  LanguageFaultChecks,
  LanguageVoiceChecks
};
