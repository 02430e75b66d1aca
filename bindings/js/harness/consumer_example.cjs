// The same consumer through require(): the CommonJS entry of the package.
const { TC_FULL, TC_SEPARATORS, TC_TYPE_DF, Timecode, checkLabel, tc2Frame, tc2String } = require("tcconv");

const text = tc2String(107892, TC_TYPE_DF | TC_FULL | TC_SEPARATORS);
console.log(text, tc2Frame(text, TC_TYPE_DF));
console.log(new Timecode(90000, "pal").convert("df").toString());
console.log(checkLabel("00:01:00;00", "df"));
console.log(Array.from(Timecode.parse("01:00:00;00", "df").toBcd({ drop: true }), (b) => b.toString(16)).join(" "));
const tc = new Timecode("01:00:00;00", "29.97");
console.log(tc + 0, JSON.stringify(tc.add("00:00:10;00")), tc.toTimeString({ decimal: "," }));
