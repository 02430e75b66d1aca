// The calculator page in headless Chromium: types into the fields, reads the
// results, and fails on any console error, page error or failed request.

import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { createServer } from 'node:http';
import { accessSync, constants, mkdirSync, mkdtempSync, readFileSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { delimiter, dirname, extname, join, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
const packageRoot = resolve(here, '../..');
// The shared table of bad and odd inputs that every layer's suite reads.
const SHARED_ROWS = JSON.parse(readFileSync(resolve(packageRoot, '../../tests/data/refusals.json'), 'utf8')).cases;
// A case of the shared table of edit lists with a finding past its first line.
const EDL_CASE = JSON.parse(readFileSync(resolve(packageRoot, '../../tests/data/edl/findings.json'), 'utf8'))
  .cases.find((c) => c.findings.some((f) => f.line > 1));
const shotDir = process.env.TCCONV_SCREENSHOT_DIR || resolve(packageRoot, '../../build/js');

function findChromium() {
  if (process.env.CHROMIUM_PATH) return process.env.CHROMIUM_PATH;
  for (const dir of (process.env.PATH || '').split(delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const file = join(dir, name);
      try {
        accessSync(file, constants.X_OK);
        return file;
      } catch {}
    }
  }
  return null;
}

let chromium = null;
let skip = false;
const executablePath = findChromium();
if (!executablePath) {
  skip = 'no chromium found on PATH (apt-get install chromium, or set CHROMIUM_PATH)';
} else {
  try {
    ({ chromium } = await import('playwright-core'));
  } catch {
    skip = 'playwright-core is not installed (npm install in bindings/js)';
  }
}

const MIME = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.json': 'application/json',
  '.wasm': 'application/wasm',
};

// A plain static file server over the package folder, as a user would run one.
function serve(root) {
  const server = createServer((req, res) => {
    const path = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    let file = resolve(root, '.' + path);
    if (file !== root && !file.startsWith(root + sep)) {
      res.writeHead(403).end();
      return;
    }
    try {
      if (statSync(file).isDirectory()) file = join(file, 'index.html');
      const body = readFileSync(file);
      res.writeHead(200, { 'content-type': MIME[extname(file)] || 'application/octet-stream' });
      res.end(body);
    } catch {
      res.writeHead(404).end('not found');
    }
  });
  return new Promise((ok) => server.listen(0, '127.0.0.1', () => ok(server)));
}

describe('calculator page', { skip }, () => {
  let server, context, base, tc, profile;
  const problems = [];

  before(async () => {
    tc = await import('../../src/index.js');
    server = await serve(packageRoot);
    base = `http://127.0.0.1:${server.address().port}/web/`;
    profile = mkdtempSync(join(tmpdir(), 'tcconv-page-'));
    context = await chromium.launchPersistentContext(profile, {
      executablePath,
      headless: true,
      args: ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
        '--disable-component-update', '--disable-sync'],
      viewport: { width: 1280, height: 900 },
    });
    // The page works offline: anything fetched from elsewhere is refused and reported.
    await context.route('**/*', (route) => {
      const url = route.request().url();
      if (url.startsWith(base.replace(/web\/$/, ''))) return route.continue();
      problems.push(`outside request: ${url}`);
      return route.abort();
    });
  });

  after(async () => {
    await context?.close();
    server?.close();
    if (profile) rmSync(profile, { recursive: true, force: true });
  });

  async function open(viewport) {
    const page = await context.newPage();
    if (viewport) await page.setViewportSize(viewport);
    page.on('console', (msg) => { if (msg.type() === 'error') problems.push(`console: ${msg.text()}`); });
    page.on('pageerror', (err) => problems.push(`page error: ${err.message}`));
    page.on('requestfailed', (req) => problems.push(`request failed: ${req.url()}`));
    page.on('response', (res) => { if (res.status() >= 400) problems.push(`HTTP ${res.status()}: ${res.url()}`); });
    await page.goto(base);
    await page.waitForSelector('html[data-ready="true"]');
    return page;
  }

  // Every test ends with no console error, page error or failed request.
  async function done(page) {
    await page.close();
    assert.deepEqual(problems.splice(0), []);
  }

  const text = (page, id) => page.locator(`#${id}`).textContent();

  it('writes and reads back the last count of the day for every type', async () => {
    const page = await open();
    const names = await page.$$eval('#type option', (options) => options.map((o) => o.value));
    assert.deepEqual(names, ['film', 'ndf', 'df', 'pal', 'pal50', 'df5994', 'df5994b', 'ndf60', 'hundredths',
      'film2398', 'df2398']);
    // The page names each type as the library's core describes it.
    const shown = await page.$$eval('#type option', (options) => options.map((o) => o.textContent));
    assert.deepEqual(shown, names.map((name) => `${name} \u00b7 ${tc.typeFacts(name).description}`));
    for (const name of names) {
      const last = new tc.Timecode(0, name).subtract(1).count;
      // df5994b labels mostly fail strict reading; its last label still reads back.
      for (const count of [0, 1, last]) {
        const label = new tc.Timecode(count, name).format();
        await page.selectOption('#type', name);
        await page.fill('#count', String(count));
        assert.equal(await text(page, 'count-result'), label, `${name} ${count}`);
        await page.fill('#label', label);
        const reason = tc.checkLabel(label, name);
        assert.equal(await text(page, 'label-result'), reason === null ? String(count) : '', `${name} ${label}`);
        if (reason !== null) assert.equal(await text(page, 'label-msg'), reason);
      }
      await page.fill('#count', String(last + 1));
      assert.equal(await text(page, 'count-msg'), `count ${last + 1} out of range 0-${last} for ${name}`);
      assert.equal(await text(page, 'count-result'), '');
    }
    await done(page);
  });

  // The module the browser loads must behave as it does in Node: every count of
  // a drop-frame day written, read back strictly, and the labels digested.
  it('writes and reads a whole df day in the browser as Node does', async () => {
    const page = await open();
    const sweep = async (url) => {
      const { Timecode, tc2Maximum } = await import(url);
      const day = tc2Maximum(new Timecode(0, 'df').type) + 1;
      let digest = 0x811c9dc5;
      const mismatches = [];
      for (let count = 0; count < day; count++) {
        const label = new Timecode(count, 'df').format();
        if (Timecode.parse(label, 'df').count !== count && mismatches.length < 5) mismatches.push(label);
        for (let i = 0; i < label.length; i++) digest = Math.imul(digest ^ label.charCodeAt(i), 0x01000193);
      }
      return { day, digest: digest >>> 0, mismatches };
    };
    const inBrowser = await page.evaluate(`(${sweep})(new URL('../src/index.js', location.href).href)`);
    const inNode = await sweep(new URL('../../src/index.js', import.meta.url).href);
    assert.deepEqual(inBrowser, inNode);
    assert.equal(inNode.day, 2589408);
    assert.deepEqual(inNode.mismatches, []);
    await done(page);
  });

  it('shows the reason as the user types a label', async () => {
    const page = await open();
    await page.fill('#label', '');
    await page.locator('#label').pressSequentially('01:00:0');
    assert.equal(await text(page, 'label-msg'), 'not a full label: expected HH:MM:SS;FF');
    assert.equal(await page.getAttribute('#label', 'aria-invalid'), 'true');
    await page.locator('#label').pressSequentially('0;00');
    assert.equal(await text(page, 'label-result'), '107892');
    assert.equal(await page.getAttribute('#label', 'aria-invalid'), null);

    const cases = [
      ['00:01:00;00', {}, '00:01:00;00 is skipped in df; the next label is 00:01:00;02'],
      ['01:00:00/00', {}, "expected ';' or ':' before the frames of df, got '/'"],
      ['01:00:00.00', {}, "type mark '.' names pal, not df"],
      ['00:00:00;30', {}, 'frames 30 out of range 00-29 for df'],
      ['01000000', { digits: true }, null],
      ['01:00:00:00', {}, null],
      // As in every layer: digits only when asked, and no blank trimmed.
      ['01000000', {}, 'not a full label: expected HH:MM:SS;FF'],
      [' 01:00:00;00', {}, 'not a full label: a blank before the first field; expected HH:MM:SS;FF'],
    ];
    for (const [label, accept, reason] of cases) {
      await page.setChecked('#opt-digits', !!accept.digits);
      await page.fill('#label', label);
      if (reason === null) {
        assert.equal(await text(page, 'label-result'), '107892', label);
      } else {
        assert.equal(await text(page, 'label-msg'), reason, label);
        assert.equal(await text(page, 'label-result'), '', label);
      }
    }
    await done(page);
  });

  it('adds and subtracts frames across midnight, with Enter and the buttons', async () => {
    const page = await open();
    await page.fill('#arith-label', '00:00:00;00');
    await page.fill('#arith-frames', '-1');
    await page.press('#arith-frames', 'Enter');
    assert.equal(await text(page, 'arith-result'), '23:59:59;29');
    await page.fill('#arith-label', '23:59:59;29');
    await page.fill('#arith-frames', '1');
    await page.click('#arith-add');
    assert.equal(await text(page, 'arith-result'), '00:00:00;00');
    await page.fill('#arith-label', '00:00:59;29');
    await page.click('#arith-sub');
    assert.equal(await text(page, 'arith-result'), '00:00:59;28');
    await page.fill('#arith-frames', '-1');
    assert.equal(await text(page, 'arith-result'), '00:01:00;02');
    await page.fill('#arith-frames', '1.5');
    assert.equal(await text(page, 'arith-frames-msg'), 'the number of frames must be a whole number');
    assert.equal(await text(page, 'arith-result'), '');
    await done(page);
  });

  it('gives the duration between two labels as a signed duration, in frames and real time', async () => {
    const page = await open();
    await page.fill('#dur-in', '00:00:00;00');
    await page.fill('#dur-out', '01:00:00;00');
    assert.equal(await text(page, 'dur-result'), '01:00:00;00');
    assert.equal(await text(page, 'dur-frames'), '107892 frames');
    assert.equal(await text(page, 'dur-time'), '0:59:59.9964 (3599.9964 s)');
    await page.fill('#dur-in', '01:00:00;01');
    await page.fill('#dur-out', '01:00:00;00');
    assert.equal(await text(page, 'dur-result'), '-00:00:00;01');
    assert.equal(await text(page, 'dur-frames'), '-1 frame');
    assert.equal(await text(page, 'dur-time'), '\u22120:00:00.033366\u2026 (\u22120.033366\u2026 s)');
    await done(page);
  });

  it('reads a signed duration and one past a day, and moves the in by it', async () => {
    const page = await open();
    assert.equal(await page.getAttribute('#dur-len', 'placeholder'), '-00:00:10;00');
    await page.fill('#dur-in', '00:10:00;00');
    const cases = [
      // [duration, message, in + duration]
      ['-00:00:10;00', '-300 frames, real time \u22120:00:10.01 (\u221210.01 s)', '00:09:50;00'],
      ['34:46:26;04', '3751828 frames, real time 34:46:25.994266\u2026 (125185.994266\u2026 s)', '10:56:26;04'],
      ['-24:00:00;00', '-2589408 frames, real time \u221223:59:59.9136 (\u221286399.9136 s)', '00:10:00;00'],
      ['25:01:00;00', 'after 24 hours, 01:01:00;00 is skipped in df; the next label is 01:01:00;02', ''],
      ['-00:00:00;00', '-00:00:00;00: a duration of no frames is written without a sign', ''],
      ['1:00:00;00', 'not a duration: expected [-]HH:MM:SS;FF, two or more digits of hours', ''],
    ];
    for (const [duration, message, moved] of cases) {
      await page.fill('#dur-len', duration);
      assert.equal(await text(page, 'dur-len-msg'), message, duration);
      assert.equal(await text(page, 'dur-moved'), moved, duration);
      // What the page shows is what the package gives.
      if (moved !== '') {
        const d = new tc.Duration(duration, 'df');
        assert.equal(moved, new tc.Timecode('00:10:00;00', 'df').plus(d).format());
      }
    }
    // A new type carries the duration over by its real length.
    await page.fill('#dur-len', '-26:00:00;00');
    await page.selectOption('#type', 'pal');
    assert.equal(await page.inputValue('#dur-len'), new tc.Duration('-26:00:00;00', 'df').convert('pal').format());
    await done(page);
  });

  it('converts between rates with the rounding chosen', async () => {
    const page = await open();
    await page.selectOption('#type', 'pal');
    await page.fill('#conv-label', '01:00:00:00');
    await page.selectOption('#conv-to', 'df');
    assert.equal(await text(page, 'conv-result'), '01:00:00;00');
    assert.equal(await text(page, 'conv-count'), 'count 107892 in df');

    await page.selectOption('#type', 'df');
    await page.fill('#conv-label', '01:00:00;00');
    await page.selectOption('#conv-to', 'pal');
    const rounded = { nearest: '01:00:00.00', down: '00:59:59.24', up: '01:00:00.00' };
    for (const [rounding, label] of Object.entries(rounded)) {
      await page.check(`input[name="rounding"][value="${rounding}"]`);
      assert.equal(await text(page, 'conv-result'), label, rounding);
    }
    // A source rate given by hand: 107892 frames at exactly 30 make 3596.4 s.
    await page.check('input[name="rounding"][value="nearest"]');
    await page.click('summary');
    await page.fill('#conv-rate', '30');
    assert.equal(await text(page, 'conv-result'), '00:59:56.10');
    assert.equal(await text(page, 'conv-count'), 'count 89910 in pal (source rate 30)');
    // The editors' form: ':' before the frames of pal, and it clears the
    // colons and digits forms, which it excludes.
    await page.fill('#conv-rate', '');
    await page.check('#out-colons');
    await page.check('#out-editor');
    assert.equal(await page.isChecked('#out-colons'), false);
    assert.equal(await text(page, 'conv-result'), '01:00:00:00');
    await page.check('#out-digits');
    assert.equal(await page.isChecked('#out-editor'), false);
    assert.equal(await text(page, 'conv-result'), '01000000');
    await page.uncheck('#out-digits');
    await page.fill('#conv-rate', '30');
    await page.fill('#conv-rate', '30/0');
    assert.equal(await text(page, 'conv-rate-msg'), "rate '30/0' divides by zero");
    assert.equal(await text(page, 'conv-result'), '');
    await done(page);
  });

  // The rates of the shared table of refusals typed into the rate field:
  // each refusal shows the library's reason, each rate it takes none.
  it('shows the library\'s reason for each rate of the shared table', async () => {
    const page = await open();
    await page.selectOption('#type', 'df');
    await page.fill('#conv-label', '01:00:00;00');
    await page.selectOption('#conv-to', 'pal');
    await page.click('summary');
    for (const row of SHARED_ROWS.filter((r) => r.kind === 'rate' && r.input !== '')) {
      await page.fill('#conv-rate', row.input);
      assert.equal(await text(page, 'conv-rate-msg'), row.reason ?? '', row.input);
    }
    await done(page);
  });

  it('writes and reads the BCD bytes with their flags', async () => {
    const page = await open();
    await page.fill('#bcd-label', '01:00:00;00');
    assert.equal(await text(page, 'bcd-result'), '01 00 00 00');
    await page.check('#bcd-drop');
    assert.equal(await text(page, 'bcd-result'), '41 00 00 00');
    await page.fill('#bcd-label', '12:34:56;07');
    await page.check('#bcd-color');
    assert.equal(await text(page, 'bcd-result'), 'D2 34 56 07');
    await page.fill('#bcd-bytes', 'D2 34 56 07');
    assert.equal(await text(page, 'bcd-read-result'), '12:34:56;07');
    assert.match(await text(page, 'bcd-bytes-msg'), /drop frame flag set, color frame flag set/);
    // 00:01:00;00 is a skipped label, so its bytes do not read back strictly.
    await page.fill('#bcd-bytes', '00 01 00 00');
    assert.equal(await text(page, 'bcd-read-result'), '');
    assert.equal(await text(page, 'bcd-bytes-msg'), 'BCD bytes 00 01 00 00 read as count 1798, which is written 00 00 59 28');
    await done(page);
  });

  it('is usable from the keyboard: every field labelled, focus visible', async () => {
    const page = await open();
    const unlabelled = await page.$$eval('input, select', (els) =>
      els.filter((el) => el.labels.length === 0).map((el) => el.id || el.name));
    assert.deepEqual(unlabelled, []);
    await page.focus('#type');
    await page.keyboard.press('Tab');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'opt-digits');
    await page.focus('#count');
    const outline = await page.$eval('#count', (el) => getComputedStyle(el).outlineStyle);
    assert.notEqual(outline, 'none');
    await done(page);
  });

  it('opens on valid samples, every result filled', async () => {
    const page = await open();
    const invalid = await page.$$eval('input[aria-invalid="true"]', (els) => els.map((el) => el.id));
    assert.deepEqual(invalid, []);
    const bad = await page.$$eval('.msg.bad', (els) => els.map((el) => `${el.id}: ${el.textContent}`));
    assert.deepEqual(bad, []);
    const empty = await page.$$eval('.result output', (els) => els.filter((el) => el.textContent === '').map((el) => el.id));
    assert.deepEqual(empty, []);
    assert.equal(await text(page, 'label-result'), '1800');
    await done(page);
  });

  it('carries the values over a type switch by real time, and says so', async () => {
    const page = await open();
    await page.fill('#label', '01:00:00;00');
    await page.fill('#dur-in', '00:00:00;00');
    await page.fill('#dur-out', '00:01:00;02');
    await page.fill('#count', '107892');
    await page.fill('#bcd-label', 'not a label');
    await page.selectOption('#type', 'pal');
    assert.equal(await page.inputValue('#label'), '01:00:00.00');
    assert.equal(await text(page, 'label-result'), '90000');
    // 1800 df frames last 60.06 s, 1501.5 pal frames: halves go up.
    assert.equal(await page.inputValue('#dur-out'), '00:01:00.02');
    assert.equal(await text(page, 'dur-result'), '00:01:00.02');
    assert.equal(await text(page, 'dur-frames'), '1502 frames');
    assert.equal(await page.inputValue('#count'), '90000');
    assert.equal(await page.inputValue('#bcd-label'), 'not a label');
    assert.equal(await text(page, 'carry'), 'Values carried over from df to pal by real time, rounded to the nearest frame.');
    const invalid = await page.$$eval('input[aria-invalid="true"]', (els) => els.map((el) => el.id));
    assert.deepEqual(invalid, ['bcd-label']);
    await page.selectOption('#type', 'df');
    assert.equal(await page.inputValue('#label'), '01:00:00;00');
    await done(page);
  });

  it('copies each result with its button', async () => {
    const page = await open();
    await context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: new URL(base).origin });
    const outputs = await page.$$eval('.result output', (els) => els.map((el) => el.id));
    const buttons = await page.$$eval('button.copy', (els) => els.map((el) => el.dataset.for));
    assert.deepEqual(buttons, outputs);
    for (const id of ['count-result', 'conv-result', 'clock-result']) {
      await page.click(`button.copy[data-for="${id}"]`);
      const copied = await page.evaluate(() => navigator.clipboard.readText());
      assert.equal(copied, await text(page, id), id);
      assert.equal(await page.getAttribute(`button.copy[data-for="${id}"]`, 'data-copied'), copied);
    }
    await done(page);
  });

  it('writes clock time and the fields, and reads clock time back', async () => {
    const page = await open();
    await page.fill('#clock-label', '01:00:00;00');
    assert.equal(await text(page, 'clock-result'), '00:59:59.996');
    assert.equal(await text(page, 'fields-result'), '1 h 0 min 0 s 0 fr');
    await page.check('input[name="decimal"][value=","]');
    assert.equal(await text(page, 'clock-result'), '00:59:59,996');
    await page.fill('#clock-time', '00:00:01,5');
    assert.equal(await text(page, 'clock-read-result'), '00:00:01;15');
    await page.fill('#clock-time', '1:00:00');
    assert.equal(await text(page, 'clock-time-msg'), 'not a clock time: expected HH:MM:SS.mmm or HH:MM:SS,mmm (up to 9 places)');
    await done(page);
  });

  it('converts a pasted column line for line, naming each bad line and converting the rest', async () => {
    const page = await open();
    assert.equal(await text(page, 'col-result'), '00:00:00;00\n00:01:00;02\n01:00:00;00');
    assert.equal(await text(page, 'col-input-msg'), '3 lines converted');
    await page.fill('#col-input', '107892\n2589408\nten\n\n1800\r\n-1\n2589407');
    assert.equal(await text(page, 'col-result'), '01:00:00;00\n\n\n\n00:01:00;02\n\n23:59:59;29');
    assert.equal(await text(page, 'col-input-msg'), [
      'line 2: count 2589408 out of range 0-2589407 for df',
      'line 3: the count must be a whole number',
      'line 6: count -1 out of range 0-2589407 for df'].join('\n'));
    assert.equal(await page.getAttribute('#col-input', 'aria-invalid'), 'true');
    await page.check('#out-suffix');
    assert.equal((await text(page, 'col-result')).split('\n')[0], '01:00:00;00 D');
    await page.uncheck('#out-suffix');

    await page.check('input[name="col-dir"][value="labels"]');
    await page.fill('#col-input', '01:00:00;00\n00:01:00;00\n 00:00:00;01\n23:59:59;29');
    assert.equal(await text(page, 'col-result'), '107892\n\n\n2589407');
    assert.equal(await text(page, 'col-input-msg'), [
      `line 2: ${tc.checkLabel('00:01:00;00', 'df')}`,
      `line 3: ${tc.checkLabel(' 00:00:00;01', 'df')}`].join('\n'));
    // A long paste: every line converted, the bad ones counted past the first 20.
    const many = tc.formatMany(Array.from({ length: 5000 }, (_, i) => i * 7), 'df');
    for (let i = 100; i < 130; ++i) many[i] = 'x';
    await page.$eval('#col-input', (el, value) => {
      el.value = value;
      el.dispatchEvent(new Event('input', { bubbles: true }));
    }, many.join('\n'));
    const got = (await text(page, 'col-result')).split('\n');
    assert.equal(got.length, 5000);
    assert.equal(got[4999], String(4999 * 7));
    assert.equal(got[100], '');
    assert.match(await text(page, 'col-input-msg'), /^line 101: not a full label[^]*\nand 10 more bad lines$/);
    await done(page);
  });

  it('links to the usage section of the package README', async () => {
    const page = await open();
    const href = await page.$eval('#usage', (a) => a.href);
    assert.equal(new URL(href).hash, '#use');
    const readme = await page.evaluate(async (url) => (await fetch(url)).text(), href);
    assert.match(readme, /^## Use$/m);
    await done(page);
  });

  it('checks, conforms and offsets a real edit list, shows its findings by line and downloads the result', async () => {
    const page = await open();
    const edlData = resolve(packageRoot, '../../tests/data/edl');
    const fixture = join(edlData, 'dissolve_wipe.edl');
    const bytes = new Uint8Array(readFileSync(fixture));
    await page.selectOption('#edl-type', 'pal');
    await page.setInputFiles('#edl-file', fixture);
    await page.waitForFunction(() => document.getElementById('edl-msg').textContent !== '');
    assert.equal(await text(page, 'edl-msg'), `edit list, ${tc.edl.read(bytes, 'pal').events.length} events; no findings.`);
    // Conform to 29.97 drop frame: the download is the layer's bytes.
    await page.check('input[name="edl-op"][value="conform"]');
    await page.selectOption('#edl-to', 'df');
    await page.selectOption('#edl-rounding', 'down');
    assert.equal(await page.isVisible('#edl-by'), false);
    const [download] = await Promise.all([page.waitForEvent('download'), page.click('#edl-download')]);
    assert.equal(download.suggestedFilename(), 'dissolve_wipe_conform.edl');
    const got = new Uint8Array(readFileSync(await download.path()));
    assert.deepEqual(got, tc.edl.read(bytes, 'pal').conform('df', { rounding: 'down' }).toBytes());
    // An offset below zero: the core's findings with their lines, nothing to download.
    await page.check('input[name="edl-op"][value="offset"]');
    await page.fill('#edl-by', '-02:00:00:00');
    let refused;
    try { tc.edl.read(bytes, 'pal').offset('-02:00:00:00'); } catch (e) { refused = e.findings; }
    assert.ok(refused.length > 0);
    assert.deepEqual(await page.$$eval('#edl-findings li', (items) => items.map((i) => i.textContent)),
      refused.map((f) => `line ${f.line}, column ${f.column}: ${f.reason}`));
    assert.equal(await page.isVisible('#edl-download'), false);
    // A list dropped on the card with the shared table's findings.
    const bad = EDL_CASE;
    await page.check('input[name="edl-op"][value="check"]');
    await page.selectOption('#edl-type', tc.typeFacts(bad.type).name);
    await page.evaluate((list) => {
      const transfer = new DataTransfer();
      transfer.items.add(new File([Uint8Array.from(list, (c) => c.charCodeAt(0))], 'bad.edl'));
      document.getElementById('edl-card').dispatchEvent(new DragEvent('drop', { dataTransfer: transfer, bubbles: true, cancelable: true }));
    }, bad.list);
    await page.waitForFunction(() => document.getElementById('edl-name').textContent.startsWith('bad.edl'));
    assert.deepEqual(await page.$$eval('#edl-findings li', (items) => items.map((i) => i.textContent)),
      bad.findings.map((f) => `line ${f.line}, column ${f.column}: ${f.reason}`));
    await done(page);
  });

  it('tells subtitle and caption files by their first line, runs their operations and downloads the result', async () => {
    const page = await open();
    const subsData = resolve(packageRoot, '../../tests/data/subs');
    const srtPath = join(subsData, 'bom_crlf.srt');
    const srt = new Uint8Array(readFileSync(srtPath));
    const file = tc.subtitles.read(srt);
    await page.setInputFiles('#edl-file', srtPath);
    await page.waitForFunction(() => document.getElementById('edl-name').textContent.startsWith('bom_crlf.srt'));
    assert.equal(await text(page, 'edl-msg'), `SRT file, ${file.cues.length} cues; no findings.`);
    // The edit-list settings give way to those of subtitles.
    assert.equal(await page.isVisible('#edl-type'), false);
    assert.equal(await page.isVisible('input[name="edl-op"][value="offset"]'), false);
    // A speed change from 23.976 to 25: the download is the layer's bytes.
    await page.check('input[name="edl-op"][value="conform"]');
    assert.equal(await page.isVisible('#edl-to'), false);
    await page.selectOption('#edl-rounding', 'up');
    const [download] = await Promise.all([page.waitForEvent('download'), page.click('#edl-download')]);
    assert.equal(download.suggestedFilename(), 'bom_crlf_conform.srt');
    assert.deepEqual(new Uint8Array(readFileSync(await download.path())), file.conform('23.976', '25', { rounding: 'up' }).toBytes());
    // A shift of -1.5 s puts the first cue below zero: the core's findings by line.
    await page.check('input[name="edl-op"][value="shift"]');
    let refused;
    try { file.shift('-1.5'); } catch (e) { refused = e.findings; }
    assert.ok(refused.length > 0);
    assert.deepEqual(await page.$$eval('#edl-findings li', (items) => items.map((i) => i.textContent)),
      refused.map((f) => `line ${f.line}, column ${f.column}: ${f.reason}`));
    assert.equal(await page.isVisible('#edl-download'), false);
    // The cues as labels of a type, a row each, with the rounding chosen above.
    await page.check('input[name="edl-op"][value="cues"]');
    await page.selectOption('#subs-type', 'film');
    assert.deepEqual(await page.$$eval('#subs-rows li', (items) => items.map((i) => i.textContent)),
      file.cueLabels('film', { rounding: 'up' }).map((r) => `${r.id}\t${r.start}\t${r.end}\t${r.duration}`));
    // A drop-frame caption file by its header, relabelled as non-drop.
    const sccPath = join(subsData, 'drop_frame.scc');
    const captions = tc.scc.read(new Uint8Array(readFileSync(sccPath)));
    await page.setInputFiles('#edl-file', sccPath);
    await page.waitForFunction(() => document.getElementById('edl-name').textContent.startsWith('drop_frame.scc'));
    assert.equal(await page.isChecked('input[name="edl-op"][value="check"]'), true);
    assert.equal(await text(page, 'edl-msg'), `caption file of df labels, ${captions.captions.length} captions; no findings.`);
    await page.check('input[name="edl-op"][value="relabel"]');
    await page.selectOption('#scc-to', 'ndf');
    const [relabelled] = await Promise.all([page.waitForEvent('download'), page.click('#edl-download')]);
    assert.equal(relabelled.suggestedFilename(), 'drop_frame_relabel.scc');
    assert.deepEqual(new Uint8Array(readFileSync(await relabelled.path())), captions.relabel('ndf').toBytes());
    // The format picker reads the same file as an edit list.
    await page.selectOption('#file-format', 'edl');
    assert.equal(await page.isVisible('#edl-type'), true);
    assert.equal(await page.isChecked('input[name="edl-op"][value="relabel"]'), true);
    await done(page);
  });

  for (const [name, viewport] of [['desktop', { width: 1280, height: 900 }], ['phone', { width: 375, height: 800 }]]) {
    it(`fits a ${name} screen without sideways scrolling`, async () => {
      const page = await open(viewport);
      const width = await page.evaluate(() => document.documentElement.scrollWidth);
      assert.ok(width <= viewport.width, `page is ${width} px wide at ${viewport.width} px`);
      // The cards below the settings fill their rows: no grid cell is left empty.
      const rows = await page.$$eval('main > .card:not(.settings):not(.wide)', (cards) => {
        const tops = new Map();
        for (const c of cards) tops.set(c.offsetTop, (tops.get(c.offsetTop) ?? 0) + 1);
        return [...tops.values()];
      });
      assert.ok(rows.every((n) => n === rows[0]), `cards per row: ${rows}`);
      mkdirSync(shotDir, { recursive: true });
      await page.screenshot({ path: join(shotDir, name === 'desktop' ? 'page.png' : 'page-phone.png'), fullPage: true });
      await done(page);
    });
  }
});
