// The calculator page: every result, fact and reason comes from the
// package's value layer, which asks the library's core; this script only
// reads the fields, shows the reasons and writes the results.

// Worked examples shown on first load, in 29.97 drop frame; every label
// is one that df writes.
const EXAMPLES = {
  count: '107892',
  label: '00:01:00;02',
  'arith-label': '00:00:00;00',
  'arith-frames': '-1',
  'dur-in': '00:10:00;00',
  'dur-out': '01:00:00;00',
  'dur-len': '-00:00:10;00',
  'conv-label': '01:00:00;00',
  'bcd-label': '01:00:00;00',
  'bcd-bytes': '01 00 00 00',
  'clock-label': '01:00:00;00',
  'clock-time': '01:00:03.600',
  'col-input': '0\n1800\n107892',
};

// The fields that hold a label of the chosen type, carried over to a new
// type by real time.
const LABEL_FIELDS = ['label', 'arith-label', 'dur-in', 'dur-out', 'conv-label', 'bcd-label', 'clock-label'];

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
const { Duration, EdlError, SccError, SubtitleError, Timecode, edl, scc, subtitles, TYPE_NAMES, TYPE_SPELLINGS, checkLabel, formatMany, parseMany, parseRate, rate, typeFacts } = tc;

const state = { op: 'add', type: 'df' };

function typeName() { return $('type').value; }
function readOptions() { return { digits: $('opt-digits').checked }; }
function writeOptions() {
  return {
    editor: $('out-editor').checked,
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

// A label from a field, checked strictly as every layer checks it (a
// blank around the label is refused with its reason, not trimmed); null
// (with the reason shown) when the field is empty or the label is not one
// the type has.
function readLabel(id) {
  const text = $(id).value;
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

// A duration from a field, signed and with hours past 24 as the type
// writes it, read strictly; null (with the reason shown) when the field
// is empty or holds no duration of the type.
function readDuration(id) {
  const text = $(id).value;
  if (text === '') { say(id, '', null); return null; }
  try {
    const value = Duration.parse(text, typeName());
    const { num, den } = value.seconds;
    say(id, `${framesText(value.frames)}, real time ${formatSeconds(num, den)}`, 'ok');
    return value;
  } catch (err) {
    say(id, reasonOf(err), 'bad');
    return null;
  }
}

const framesText = (n) => `${n} ${Math.abs(n) === 1 ? 'frame' : 'frames'}`;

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

// A frame rate as the library reads one (a whole number, N/D or a decimal
// such as 23.976, which stands for 24000/1001), the field's text handed
// over as it is; undefined when empty (the type's own), null with the
// library's reason shown when refused.
function readRate(id) {
  const text = $(id).value;
  if (text === '') { say(id, '', null); return undefined; }
  try {
    parseRate(text);
  } catch (err) {
    say(id, reasonOf(err), 'bad');
    return null;
  }
  say(id, '', null);
  return text;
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
  const spelt = TYPE_SPELLINGS.filter((s) => s.type === name).map((s) => s.spelling);
  $('type-facts').textContent = `Counts 0\u2013${max} in a day, real rate ${formatRate(facts.rate)} frames a second.` +
    (spelt.length ? ` Also spelt ${spelt.join(', ')}.` : '');
  const zero = new Timecode(0, name).format(writeOptions());
  for (const id of LABEL_FIELDS) $(id).placeholder = zero;
  $('dur-len').placeholder = Timecode.fromSeconds(10, name).minus(new Timecode(0, name)).negate().format();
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
  const length = readDuration('dur-len');
  if (a && b) {
    const d = b.minus(a);
    setOut('dur-result', d.format());
    setOut('dur-frames', framesText(d.frames));
    const { num, den } = d.seconds;
    setOut('dur-time', formatSeconds(num, den));
  } else {
    for (const id of ['dur-result', 'dur-frames', 'dur-time']) setOut(id, '');
  }
  setOut('dur-moved', a && length ? a.plus(length).format(writeOptions()) : '');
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

function updateClock() {
  const value = readLabel('clock-label');
  if (!value) { setOut('clock-result', ''); setOut('fields-result', ''); return; }
  const decimal = document.querySelector('input[name="decimal"]:checked').value;
  setOut('clock-result', value.toTimeString({ decimal, places: 3 }));
  const { hours, minutes, seconds, frames } = value.fields;
  setOut('fields-result', `${hours} h ${minutes} min ${seconds} s ${frames} fr`);
}

function updateClockRead() {
  const id = 'clock-time';
  const text = $(id).value.trim();
  setOut('clock-read-result', '');
  if (text === '') { say(id, '', null); return; }
  try {
    const value = Timecode.fromTimeString(text, typeName());
    setOut('clock-read-result', value.format(writeOptions()));
    say(id, `count ${value.count}`, 'ok');
  } catch (err) {
    say(id, reasonOf(err), 'bad');
  }
}

// The most bad lines of a column named one by one; the rest are counted.
const COLUMN_REASONS = 20;

// A pasted column, converted in one call: each line a count (its label
// written) or a label (its count read). A bad line gets an empty result
// line and its line number and reason below the list; the other lines
// are still converted, and every result stays on its input's line.
function updateColumn() {
  const id = 'col-input';
  const text = $(id).value;
  setOut('col-result', '');
  if (text.trim() === '') { say(id, '', null); return; }
  const lines = text.split(/\r?\n/);
  const results = lines.map(() => '');
  const bad = [];
  const given = [];
  lines.forEach((line, i) => { if (line.trim() !== '') given.push(i); });
  if (document.querySelector('input[name="col-dir"]:checked').value === 'labels') {
    const counts = parseMany(given.map((i) => lines[i]), typeName(), { ...readOptions(), errors: 'coerce' });
    given.forEach((line, k) => {
      if (counts[k] >= 0) results[line] = String(counts[k]);
      else bad.push([line, checkLabel(lines[line], typeName(), readOptions())]);
    });
  } else {
    // Whole numbers go to formatMany; a count it refuses is named and the
    // rest after it are written on.
    const rows = [];
    for (const line of given) {
      const t = lines[line].trim().replace(/^\u2212/, '-');
      if (/^[+-]?\d+$/.test(t) && Number.isSafeInteger(Number(t))) rows.push([line, Number(t)]);
      else bad.push([line, 'the count must be a whole number']);
    }
    for (let from = 0; from < rows.length;) {
      try {
        const labels = formatMany(rows.slice(from).map((r) => r[1]), typeName(), writeOptions());
        labels.forEach((label, k) => { results[rows[from + k][0]] = label; });
        break;
      } catch (err) {
        const at = Number(/^counts\[(\d+)\]/.exec(err.message)?.[1]);
        if (!Number.isInteger(at)) throw err;
        const labels = at > 0 ? formatMany(rows.slice(from, from + at).map((r) => r[1]), typeName(), writeOptions()) : [];
        labels.forEach((label, k) => { results[rows[from + k][0]] = label; });
        bad.push([rows[from + at][0], err.message.replace(/^counts\[\d+\]: /, '')]);
        from += at + 1;
      }
    }
  }
  setOut('col-result', results.join('\n'));
  bad.sort((a, b) => a[0] - b[0]);
  const named = bad.slice(0, COLUMN_REASONS).map(([line, why]) => `line ${line + 1}: ${why}`);
  if (bad.length > COLUMN_REASONS) named.push(`and ${bad.length - COLUMN_REASONS} more bad lines`);
  if (bad.length) say(id, named.join('\n'), 'bad');
  else say(id, `${given.length} ${given.length === 1 ? 'line' : 'lines'} converted`, 'ok');
}

// A new type: the count and every label that was valid in the old type
// are moved to the frame of the new type at the same real time, to the
// nearest frame; a field that held no valid label is left as typed.
function carryOver() {
  const from = state.type;
  const to = typeName();
  state.type = to;
  if (from === to) return;
  let moved = 0;
  const count = readInteger('count', 'the count');
  if (count !== null) {
    try {
      $('count').value = String(new Timecode(count, from).convert(to).count);
      ++moved;
    } catch {}
  }
  for (const id of LABEL_FIELDS) {
    const text = $(id).value;
    if (text === '') continue;
    let value;
    try { value = Timecode.parse(text, from, readOptions()); } catch { continue; }
    const carried = value.convert(to);
    $(id).value = carried.format();
    ++moved;
  }
  // A duration keeps its real length, to the nearest frame.
  try {
    $('dur-len').value = Duration.parse($('dur-len').value, from).convert(to).format();
    ++moved;
  } catch {}
  $('carry').textContent = moved
    ? `Values carried over from ${from} to ${to} by real time, rounded to the nearest frame.`
    : '';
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
  updateClock();
  updateClockRead();
  updateColumn();
}

const FORMS = {
  'count-form': updateCount,
  'label-form': updateLabel,
  'arith-form': updateArith,
  'dur-form': updateDuration,
  'conv-form': updateConvert,
  'bcd-form': updateBcd,
  'bcd-read-form': updateBcdRead,
  'clock-form': updateClock,
  'clock-read-form': updateClockRead,
  'col-form': updateColumn,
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
$('type').addEventListener('change', () => { carryOver(); updateAll(); });
// The editors' form places each mark itself: it and the colons or digits
// forms exclude each other, so checking one clears the others
// (before the results are written again).
$('out-editor').addEventListener('change', () => {
  if ($('out-editor').checked) $('out-colons').checked = $('out-digits').checked = false;
});
for (const id of ['out-colons', 'out-digits'])
  $(id).addEventListener('change', () => { if ($(id).checked) $('out-editor').checked = false; });
for (const id of ['opt-digits', 'out-editor', 'out-colons', 'out-digits', 'out-suffix', 'out-short']) $(id).addEventListener('change', updateAll);

// A copy button after each result: it copies the result's text, and keeps
// it in data-copied, where the clipboard is not granted to the page.
for (const output of document.querySelectorAll('.result output')) {
  const what = output.parentElement.querySelector('.what').textContent;
  const button = document.createElement('button');
  button.type = 'button';
  button.className = 'copy';
  button.dataset.for = output.id;
  button.textContent = 'Copy';
  button.setAttribute('aria-label', `Copy ${what.toLowerCase()}`);
  button.addEventListener('click', async () => {
    const value = output.textContent;
    button.dataset.copied = value;
    try {
      await navigator.clipboard.writeText(value);
      button.textContent = 'Copied';
    } catch {
      button.textContent = 'Select and copy';
    }
    setTimeout(() => { button.textContent = 'Copy'; }, 1500);
  });
  output.after(button);
}

// The file card: the file chosen or dropped is kept as its bytes; each
// change of the settings reads it again as its format and runs the
// operation on it.
const edlState = { bytes: null, name: '', url: null };

function edlOp() { return document.querySelector('input[name="edl-op"]:checked').value; }

function showFindings(findings) {
  const list = $('edl-findings');
  list.replaceChildren(...findings.map((f) => {
    const item = document.createElement('li');
    item.textContent = `line ${f.line}, column ${f.column}: ${f.reason}`;
    item.dataset.line = String(f.line);
    return item;
  }));
}

function showRows(rows) {
  $('subs-rows').replaceChildren(...rows.map((r) => {
    const item = document.createElement('li');
    item.textContent = `${r.id}\t${r.start}\t${r.end}\t${r.duration}`;
    item.dataset.line = String(r.line);
    return item;
  }));
}

function edlSay(text, tone) {
  const msg = $('edl-msg');
  msg.textContent = text;
  msg.classList.toggle('bad', tone === 'bad');
  msg.classList.toggle('ok', tone === 'ok');
}

const plural = (n, what) => `${n} ${what}${n === 1 ? '' : 's'}`;

// The format of the bytes as chosen, or told as the readers tell it: a
// caption file by its header (no finding on its first line), a subtitle
// file where the subtitle reader finds a cue (WebVTT by its first line),
// else an edit list.
function formatOf(bytes) {
  const chosen = $('file-format').value;
  if (chosen !== 'auto') return chosen;
  if (bytes.length > 0 && !scc.read(bytes).findings.some((f) => f.line === 1)) return 'scc';
  const file = subtitles.read(bytes);
  return file.format === 'WebVTT' || file.cues.length > 0 ? 'subs' : 'edl';
}

// Each format's reader, operations and the words for what it holds.
const FORMATS = {
  edl: {
    read: (bytes) => edl.read(bytes, $('edl-type').value),
    Error: EdlError,
    ext: () => '.edl',
    name: () => 'edit list',
    count: (list) => plural(list.events.length, 'event'),
    run: (list, op) => {
      if (op === 'offset') return list.offset($('edl-by').value.trim(), { side: $('edl-side').value });
      if (op === 'conform') return list.conform($('edl-to').value, { rounding: $('edl-rounding').value });
      return list.relabel($('edl-to').value);
    },
    written: (list) => `written as ${list.type}`,
  },
  subs: {
    read: (bytes) => subtitles.read(bytes),
    Error: SubtitleError,
    ext: (file) => (file.format === 'WebVTT' ? '.vtt' : '.srt'),
    name: (file) => `${file.format} file`,
    count: (file) => plural(file.cues.length, 'cue'),
    run: (file, op) => {
      const rounding = $('edl-rounding').value;
      if (op === 'shift') return file.shift($('subs-by').value.trim());
      if (op === 'conform') return file.conform($('subs-from').value.trim(), $('subs-to').value.trim(), { rounding });
      if (op === 'snap') return file.snap($('subs-type').value, { rounding });
      return file.cueLabels($('subs-type').value, { rounding });
    },
    written: () => 'written',
  },
  scc: {
    read: (bytes) => scc.read(bytes),
    Error: SccError,
    ext: () => '.scc',
    name: (file) => `caption file of ${file.type} labels`,
    count: (file) => plural(file.captions.length, 'caption'),
    run: (file, op) => (op === 'shift' ? file.shift($('scc-by').value.trim()) : file.relabel($('scc-to').value)),
    written: (file) => `written as ${file.type}`,
  },
};

// The operations and settings of the format shown, the others hidden.
function showSettings(format) {
  for (const label of document.querySelectorAll('#edl-form [data-formats]'))
    label.hidden = !label.dataset.formats.split(' ').includes(format);
  if (document.querySelector('input[name="edl-op"]:checked').closest('label').hidden)
    document.querySelector('input[name="edl-op"][value="check"]').checked = true;
  const op = edlOp();
  for (const field of document.querySelectorAll('#edl-form [data-show]')) {
    const shows = field.dataset.show.split(' ');
    field.hidden = !shows.includes(`${format}:${op}`) && !shows.includes(`${format}:*`);
  }
}

function updateEdl() {
  const link = $('edl-download');
  link.hidden = true;
  if (edlState.url) URL.revokeObjectURL(edlState.url);
  edlState.url = null;
  showFindings([]);
  showRows([]);
  const format = edlState.bytes === null ? ($('file-format').value === 'auto' ? 'edl' : $('file-format').value) : formatOf(edlState.bytes);
  showSettings(format);
  if (edlState.bytes === null) {
    edlSay('');
    return;
  }
  const kind = FORMATS[format];
  const op = edlOp();
  let file;
  try {
    file = kind.read(edlState.bytes);
  } catch (err) {
    edlSay(reasonOf(err), 'bad');
    return;
  }
  const what = `${kind.name(file)}, ${kind.count(file)}`;
  if (op === 'check') {
    const findings = file.check();
    showFindings(findings);
    if (findings.length === 0) edlSay(`${what}; no findings.`, 'ok');
    else edlSay(`${what}; ${plural(findings.length, 'finding')}:`, 'bad');
    return;
  }
  let result;
  try {
    result = kind.run(file, op);
  } catch (err) {
    if (err instanceof kind.Error) {
      showFindings(err.findings);
      if (err.rows) showRows(err.rows);
      edlSay(`${op === 'cues' ? 'Not every cue has labels' : 'Nothing written'}: ${plural(err.findings.length, 'finding')}:`, 'bad');
    } else {
      edlSay(reasonOf(err), 'bad');
    }
    return;
  }
  if (op === 'cues') {
    showRows(result);
    edlSay(`${what} as labels of ${$('subs-type').value}: index, in, out, duration.`, 'ok');
    return;
  }
  edlState.url = URL.createObjectURL(new Blob([result.toBytes()], { type: 'application/octet-stream' }));
  link.href = edlState.url;
  const dot = edlState.name.lastIndexOf('.');
  const stem = dot > 0 ? edlState.name.slice(0, dot) : edlState.name || 'file';
  link.download = `${stem}_${op}${dot > 0 ? edlState.name.slice(dot) : kind.ext(result)}`;
  link.textContent = `Download ${link.download}`;
  link.hidden = false;
  edlSay(`${what} ${kind.written(result)}; every other byte kept.`, 'ok');
}

async function takeEdl(file) {
  if (!file) return;
  edlState.bytes = new Uint8Array(await file.arrayBuffer());
  edlState.name = file.name;
  $('edl-name').textContent = `${file.name}: ${edlState.bytes.length} bytes.`;
  updateEdl();
}

for (const sel of [$('edl-type'), $('edl-to'), $('subs-type')]) {
  for (const name of TYPE_NAMES) sel.add(new Option(`${name} \u00b7 ${typeFacts(name).description}`, name));
}
$('edl-type').value = 'ndf';
$('edl-to').value = 'df';
$('subs-type').value = 'pal';
$('edl-file').addEventListener('change', () => takeEdl($('edl-file').files[0]));
$('edl-form').addEventListener('input', (event) => { if (event.target.id !== 'edl-file') updateEdl(); });
$('edl-form').addEventListener('change', (event) => { if (event.target.id !== 'edl-file') updateEdl(); });
$('edl-form').addEventListener('submit', (event) => { event.preventDefault(); updateEdl(); });
const drop = $('edl-card');
drop.addEventListener('dragover', (event) => { event.preventDefault(); $('edl-drop').classList.add('over'); });
drop.addEventListener('dragleave', () => $('edl-drop').classList.remove('over'));
drop.addEventListener('drop', (event) => {
  event.preventDefault();
  $('edl-drop').classList.remove('over');
  takeEdl(event.dataTransfer.files[0]);
});
updateEdl();

updateAll();
status.textContent = 'Ready. Results update as you type.';
document.documentElement.dataset.ready = 'true';
