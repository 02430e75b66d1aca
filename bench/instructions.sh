#!/usr/bin/env bash
# Instructions per call of each conversion, for tcconv and for libavutil,
# counted by callgrind: the stable figure on a noisy machine.
#
#   bench/instructions.sh [-b BUILD_DIR] [N]
#   bench/instructions.sh [-b BUILD_DIR] -a OPERATION/TYPE [N]
#
# The driver (tcconv_icount, built by the bench preset) runs each operation
# with N calls and with 0 calls over its pre-generated table, collection
# switched on around the loop alone; (cost of N - cost of 0) / N is the
# figure per call, the loop's own increment and table load included (the
# loop.empty row shows that share). Each row with a floor (a hand-written
# conversion of the same type word, proved equal to the library over a
# whole day by "tcconv_icount check", which runs first) is read against
# it: the target is the library's instructions as a multiple of the
# floor's. -a annotates one operation with
# callgrind_annotate --auto=yes instead; build with -g for source lines.
set -euo pipefail

usage() {
  echo "usage: $0 [-b BUILD_DIR] [-a OPERATION/TYPE] [N]" >&2
  echo "  BUILD_DIR defaults to build/bench; N (calls per run) to 20000" >&2
  exit 2
}

build=build/bench
annotate=
while getopts "b:a:h" opt; do
  case $opt in
    b) build=$OPTARG ;;
    a) annotate=$OPTARG ;;
    *) usage ;;
  esac
done
shift $((OPTIND - 1))
[ $# -le 1 ] || usage
calls=${1:-20000}
[[ $calls =~ ^[1-9][0-9]{0,7}$ ]] || { echo "$0: N must be a number from 1 to 99999999, not '$calls'" >&2; exit 2; }

driver=$build/bench/tcconv_icount
[ -x "$driver" ] || { echo "$0: $driver not found: build it with 'cmake --preset bench -B $build && cmake --build $build'" >&2; exit 1; }
command -v valgrind >/dev/null || { echo "$0: valgrind is not installed" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if [ -n "$annotate" ]; then
  valgrind --tool=callgrind --collect-atstart=no --dump-instr=yes \
    --callgrind-out-file="$work/cg.out" "$driver" "$annotate" "$calls" \
    2>"$work/valgrind.log" || { cat "$work/valgrind.log" >&2; exit 1; }
  callgrind_annotate --auto=yes --inclusive=yes "$work"/cg.out.1
  exit 0
fi

"$driver" check || { echo "$0: a floor gives other results than the library" >&2; exit 1; }
valgrind --tool=callgrind --collect-atstart=no \
  --callgrind-out-file="$work/cg.out" "$driver" all "$calls" \
  2>"$work/valgrind.log" || { cat "$work/valgrind.log" >&2; exit 1; }
"$driver" list >"$work/list"

# Each dump is headed "desc: Trigger: Client Request: NAME/TYPE@CALLS" and
# holds "summary: INSTRUCTIONS".
for f in "$work"/cg.out.*; do
  awk '/^desc: Trigger: Client Request: /{name=$5} /^summary:/{print name, $2}' "$f"
done >"$work/costs"

awk -v calls="$calls" -v listfile="$work/list" '
  BEGIN {
    FS = "\t"
    while ((getline line < listfile) > 0) {
      split(line, f, "\t")
      if (f[1] == "operation") {
        ops[++nops] = f[2]; peer[f[2]] = f[3]; lib[f[2]] = f[4]
        if (f[4] == "floor") floor_of[f[3]] = f[2]
      } else if (f[1] == "type") { types[++ntypes] = f[2]; tname[f[2]] = f[3] }
    }
    FS = " "
  }
  { split($1, key, "@"); cost[key[1], key[2] == 0 ? "zero" : "n"] = $2 }
  function per_call(name) { return (cost[name, "n"] - cost[name, "zero"]) / calls }
  # The most instructions a row may take, as a multiple of its floor.
  function target(op) {
    if (op == "read.text") return 1.6
    if (op in floor_of) return 1.3
    return 0
  }
  END {
    printf "Instructions per call, %d calls per run (callgrind, N calls minus 0 calls)\n\n", calls
    printf "| operation | type | tcconv | floor | tcconv / floor | target | met | libavutil | libavutil / tcconv |\n"
    printf "|---|---|---:|---:|---:|---:|---|---:|---:|\n"
    for (t = 1; t <= ntypes; ++t) {
      type = types[t]
      printf "| loop.empty | %s %s | %.1f | | | | | | |\n", type, tname[type], per_call("loop.empty/" type)
      for (o = 1; o <= nops; ++o) {
        op = ops[o]
        if (lib[op] != "tcconv") continue
        own = per_call(op "/" type)
        peer_text = ""; ratio = ""
        if (peer[op] != "-") {
          other = per_call(peer[op] "/" type)
          peer_text = sprintf("%.1f (%s)", other, peer[op])
          ratio = sprintf("%.1f", own > 0 ? other / own : 0)
        }
        floor_text = ""; floor_ratio = ""; goal_text = ""; met = ""
        # Rows without a floor (the C++ layer, the short and millisecond
        # texts) have no target: read them against the rows they build on.
        if (op in floor_of) {
          low = per_call(floor_of[op] "/" type)
          floor_text = sprintf("%.1f", low)
          floor_ratio = sprintf("%.2f", low > 0 ? own / low : 0)
          goal_text = sprintf("%.1f", target(op))
          met = own <= target(op) * low ? "yes" : "NO"
        }
        printf "| %s | %s %s | %.1f | %s | %s | %s | %s | %s | %s |\n", op, type, tname[type],
               own, floor_text, floor_ratio, goal_text, met, peer_text, ratio
      }
    }
  }' "$work/costs"
