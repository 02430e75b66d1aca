// The calculator page: every result, fact and reason comes from the
// package's value layer, which asks the library's core; this script only
// reads the fields, shows the reasons and writes the results.

// Worked examples shown on first load, in 29.97 drop frame.
const EXAMPLES = {
  count: '107892',
  label: '00:01:00;00',
  'arith-label': '00:00:00;00',
  'arith-frames': '-1',
  'dur-in': '00:10:00;00',
  'dur-out': '01:00:00;00',
  'conv-label': '01:00:00;00',
  'bcd-label': '01:00:00;00',
  'bcd-bytes': '01 00 00 00',
};

const $ = (id) => document.getElementById(id);
const status = $('status');

let tc;
try {
  tc = await import('../src/index.js');
} catch (err) {
  status.textContent = `The library could not be loaded (${err.message}). Serve the package folder over HTTP and open web/index.html.`;
  status.classList.add('bad');
  throw err;
}
const { Timecode, TYPE_NAMES, rate, typeFacts } = tc;

const state = { op: 'add' };

function typeName() { return $('type').value; }
function readOptions() { return { colons: $('opt-colons').checked, digits: $('opt-digits').checked }; }
function writeOptions() {
  return {
    colons: $('out-colons').checked,
    digits: $('out-digits').checked,
    suffix: $('out-suffix').checked,
    short: $('out-short').checked,
  };
}
function reasonOf(err) { return err && (err.reason || err.message) || String(err); }

function say(id, text, tone) {
  const msg = $(`${id}-msg`);
  msg.textContent = text;
  msg.classList.toggle('bad', tone === 'bad');
  msg.classList.toggle('ok', tone === 'ok');
  const input = $(id);
  if (tone === 'bad') input.setAttribute('aria-invalid', 'true');
  else input.removeAttribute('aria-invalid');
}

// A label from a field, checked strictly; null (with the reason shown) when
// the field is empty or the label is not one the type has.
function readLabel(id) {
  const text = $(id).value.trim();
  if (text === '') { say(id, '', null); return null; }
  try {
    const value = Timecode.parse(text, typeName(), readOptions());
    say(id, `count ${value.count}`, 'ok');
    return value;
  } catch (err) {
    say(id, reasonOf(err), 'bad');
    return null;
  }
}

// A signed whole number from a field (a typographic minus is accepted too).
function readInteger(id, what) {
  const text = $(id).value.trim().replace(/^\u2212/, '-');
  if (text === '') { say(id, '', null); return null; }
  if (!/^[+-]?\d+$/.test(text)) { say(id, `${what} must be a whole number`, 'bad'); return null; }
  const n = Number(text);
  if (!Number.isSafeInteger(n)) { say(id, `${what} ${text} is too large`, 'bad'); return null; }
  say(id, '', null);
  return n;
}

// A frame rate as a whole number or N/D; undefined when empty (the type's own).
function readRate(id) {
  const text = $(id).value.trim().replace(/\s+/g, '');
  if (text === '') { say(id, '', null); return undefined; }
  const m = /^(\d+)(?:\/(\d+))?$/.exec(text);
  if (!m) { say(id, 'expected a whole number or N/D, such as 30000/1001', 'bad'); return null; }
  if (/^0+$/.test(m[1]) || (m[2] !== undefined && /^0+$/.test(m[2]))) { say(id, 'a rate must be positive', 'bad'); return null; }
  say(id, '', null);
  return m[2] === undefined ? Number(m[1]) : text;
}

const formatRate = (r) => (BigInt(r.den) === 1n ? `${r.num}` : `${r.num}/${r.den}`);

// Exact seconds num/den written as h:mm:ss plus up to six decimals; an
// ellipsis marks a fraction that goes on.
function formatSeconds(num, den) {
  num = BigInt(num);
  den = BigInt(den);
  const sign = num < 0n ? '\u2212' : '';
  if (num < 0n) num = -num;
  let whole = num / den;
  let rem = num % den;
  let decimals = '';
  while (rem !== 0n && decimals.length < 6) {
    rem *= 10n;
    decimals += String(rem / den);
    rem %= den;
  }
  const tail = decimals ? `.${decimals}${rem !== 0n ? '\u2026' : ''}` : '';
  const s = whole % 60n, m = (whole / 60n) % 60n, h = whole / 3600n;
  const clock = `${h}:${String(m).padStart(2, '0')}:${String(s).padStart(2, '0')}${tail}`;
  return `${sign}${clock} (${sign}${whole}${tail} s)`;
}

function setOut(id, text) { $(id).textContent = text; }

function updateType() {
  const name = typeName();
  const facts = typeFacts(name);
  const max = facts.day - 1;
  $('type-facts').textContent = `Counts 0\u2013${max} in a day, real rate ${formatRate(facts.rate)} frames a second.`;
  const zero = new Timecode(0, name).format(writeOptions());
  for (const id of ['label', 'arith-label', 'dur-in', 'dur-out', 'conv-label', 'bcd-label']) $(id).placeholder = zero;
  $('count').placeholder = `0\u2013${max}`;
  for (const el of document.querySelectorAll('.in-type')) el.textContent = `in ${name}`;
}

function updateCount() {
  const n = readInteger('count', 'the count');
  setOut('count-result', '');
  if (n === null) return;
  try {
    const value = new Timecode(n, typeName());
    setOut('count-result', value.format(writeOptions()));
    const { num, den } = value.seconds;
    say('count', `real time ${formatSeconds(num, den)}`, 'ok');
  } catch (err) {
    say('count', reasonOf(err), 'bad');
  }
}

function updateLabel() {
  const value = readLabel('label');
  setOut('label-result', value ? String(value.count) : '');
}

function updateArith() {
  const value = readLabel('arith-label');
  const frames = readInteger('arith-frames', 'the number of frames');
  $('arith-add').setAttribute('aria-pressed', String(state.op === 'add'));
  $('arith-sub').setAttribute('aria-pressed', String(state.op === 'subtract'));
  if (!value || frames === null) { setOut('arith-result', ''); return; }
  const result = state.op === 'add' ? value.add(frames) : value.subtract(frames);
  setOut('arith-result', result.format(writeOptions()));
  say('arith-frames', `${state.op === 'add' ? 'plus' : 'minus'} ${frames} gives count ${result.count}`, 'ok');
}

function updateDuration() {
  const a = readLabel('dur-in');
  const b = readLabel('dur-out');
  if (!a || !b) { setOut('dur-result', ''); setOut('dur-time', ''); return; }
  const frames = Number(a.until(b));
  setOut('dur-result', `${frames} ${Math.abs(frames) === 1 ? 'frame' : 'frames'}`);
  const r = rate(typeName());
  setOut('dur-time', formatSeconds(BigInt(frames) * BigInt(r.den), BigInt(r.num)));
}

function updateConvert() {
  const value = readLabel('conv-label');
  const from = readRate('conv-rate');
  const to = readRate('conv-to-rate');
  const target = $('conv-to').value;
  $('conv-rate').placeholder = formatRate(rate(typeName()));
  $('conv-to-rate').placeholder = formatRate(rate(target));
  setOut('conv-result', '');
  setOut('conv-count', '');
  if (!value || from === null || to === null) return;
  const rounding = document.querySelector('input[name="rounding"]:checked').value;
  const options = { rounding };
  if (from !== undefined) options.rate = from;
  if (to !== undefined) options.toRate = to;
  try {
    const result = value.convert(target, options);
    setOut('conv-result', result.format(writeOptions()));
    const given = [];
    if (from !== undefined) given.push(`source rate ${from}`);
    if (to !== undefined) given.push(`target rate ${to}`);
    setOut('conv-count', `count ${result.count} in ${target}${given.length ? ` (${given.join(', ')})` : ''}`);
  } catch (err) {
    setOut('conv-count', reasonOf(err));
  }
}

const hex = (bytes) => Array.from(bytes, (b) => b.toString(16).toUpperCase().padStart(2, '0')).join(' ');

function updateBcd() {
  const value = readLabel('bcd-label');
  if (!value) { setOut('bcd-result', ''); return; }
  setOut('bcd-result', hex(value.toBcd({ drop: $('bcd-drop').checked, color: $('bcd-color').checked })));
}

function updateBcdRead() {
  const id = 'bcd-bytes';
  const text = $(id).value.replace(/\s+/g, '');
  setOut('bcd-read-result', '');
  if (text === '') { say(id, '', null); return; }
  if (!/^[0-9a-fA-F]{8}$/.test(text)) { say(id, 'expected four bytes in hex, such as 01 00 00 00', 'bad'); return; }
  const bytes = new Uint8Array(4);
  for (let i = 0; i < 4; i++) bytes[i] = parseInt(text.slice(2 * i, 2 * i + 2), 16);
  try {
    const { timecode, drop, color } = Timecode.fromBcd(bytes, typeName(), { strict: true });
    setOut('bcd-read-result', timecode.format(writeOptions()));
    say(id, `count ${timecode.count}, drop frame flag ${drop ? 'set' : 'clear'}, color frame flag ${color ? 'set' : 'clear'}`, 'ok');
  } catch (err) {
    say(id, reasonOf(err), 'bad');
  }
}

function updateAll() {
  updateType();
  updateCount();
  updateLabel();
  updateArith();
  updateDuration();
  updateConvert();
  updateBcd();
  updateBcdRead();
}

const FORMS = {
  'count-form': updateCount,
  'label-form': updateLabel,
  'arith-form': updateArith,
  'dur-form': updateDuration,
  'conv-form': updateConvert,
  'bcd-form': updateBcd,
  'bcd-read-form': updateBcdRead,
};

for (const sel of [$('type'), $('conv-to')]) {
  for (const name of TYPE_NAMES) sel.add(new Option(`${name} \u00b7 ${typeFacts(name).description}`, name));
}
$('type').value = 'df';
$('conv-to').value = 'pal';
for (const [id, text] of Object.entries(EXAMPLES)) $(id).value = text;

for (const [id, update] of Object.entries(FORMS)) {
  const form = $(id);
  form.addEventListener('input', update);
  form.addEventListener('change', update);
  form.addEventListener('submit', (event) => {
    event.preventDefault();
    if (event.submitter && event.submitter.value) state.op = event.submitter.value;
    update();
  });
  // Enter in any field recomputes, also in forms without a submit button.
  form.addEventListener('keydown', (event) => {
    if (event.key === 'Enter' && event.target.tagName === 'INPUT') {
      event.preventDefault();
      form.requestSubmit();
    }
  });
}
for (const id of ['type', 'opt-colons', 'opt-digits', 'out-colons', 'out-digits', 'out-suffix', 'out-short']) $(id).addEventListener('change', updateAll);

updateAll();
status.textContent = 'Ready. Results update as you type.';
document.documentElement.dataset.ready = 'true';
