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
# loop.empty row shows that share). -a annotates one operation with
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
      if (f[1] == "operation") { ops[++nops] = f[2]; peer[f[2]] = f[3]; lib[f[2]] = f[4] }
      else if (f[1] == "type") { types[++ntypes] = f[2]; tname[f[2]] = f[3] }
    }
    FS = " "
  }
  { split($1, key, "@"); cost[key[1], key[2] == 0 ? "zero" : "n"] = $2 }
  function per_call(name) { return (cost[name, "n"] - cost[name, "zero"]) / calls }
  function target(op) {
    if (op ~ /^write\.text/) return 100
    if (op ~ /^write\./) return 75
    if (op ~ /^read\.(text|millis)/) return 120
    if (op ~ /^read\./) return 50
    return 0
  }
  END {
    printf "Instructions per call, %d calls per run (callgrind, N calls minus 0 calls)\n\n", calls
    printf "| operation | type | tcconv | libavutil | libavutil / tcconv | target | met |\n"
    printf "|---|---|---:|---:|---:|---:|---|\n"
    for (t = 1; t <= ntypes; ++t) {
      type = types[t]
      printf "| loop.empty | %s %s | %.1f | | | | |\n", type, tname[type], per_call("loop.empty/" type)
      for (o = 1; o <= nops; ++o) {
        op = ops[o]
        if (lib[op] != "tcconv") continue
        own = per_call(op "/" type)
        goal = target(op)
        peer_text = ""; ratio = ""
        if (peer[op] != "-") {
          other = per_call(peer[op] "/" type)
          peer_text = sprintf("%.1f (%s)", other, peer[op])
          ratio = sprintf("%.1f", own > 0 ? other / own : 0)
        }
        # The rows of the C++ layer have no target of their own: read them
        # against the raw calls they make (read.text, write.text_full).
        if (goal == 0) {
          printf "| %s | %s %s | %.1f | %s | %s | | |\n", op, type, tname[type], own,
                 peer_text, ratio
          continue
        }
        printf "| %s | %s %s | %.1f | %s | %s | %d | %s |\n", op, type, tname[type], own,
               peer_text, ratio, goal, own <= goal ? "yes" : "NO"
      }
    }
  }' "$work/costs"
