#!/usr/bin/env bash
# Lints the configured man pages with groff (all warnings) and mandoc, and
# checks that every exported function has its section 3 page. Any message
# fails. Exits 77 (skipped) where groff or mandoc is missing.
# Usage: man/lint.sh EXPORTED_SYMBOLS PAGE...
set -euo pipefail
for tool in groff mandoc; do
  command -v "$tool" >/dev/null || {
    echo "skipped: $tool not found (install groff-base and mandoc)"
    exit 77
  }
done
symbols=$1
shift
status=0
for page in "$@"; do
  messages=$( { groff -man -ww -z "$page" && mandoc -T lint "$page"; } 2>&1) || true
  if [[ -n $messages ]]; then
    echo "FAIL $page:"
    echo "$messages"
    status=1
  fi
done
pages=$(printf '%s\n' "$@" | sed -n 's|.*/\([^/]*\)\.3$|\1|p')
while read -r name; do
  grep -qx "$name" <<<"$pages" || { echo "FAIL no page $name.3"; status=1; }
done <"$symbols"
[[ $status -eq 0 ]] && echo "$# man pages lint clean"
exit $status
