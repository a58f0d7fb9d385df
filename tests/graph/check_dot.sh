#!/usr/bin/env bash
# Runs ordwell --dot over the example workspaces, a fixture with two module
# cycles and a workspace of hostile names, and has Graphviz's dot render
# each document: any message dot writes (a syntax error, a warning about a
# label or a character) fails the test. Each document must also come out
# byte for byte the same on one CPU as on all of them.
#
#   tests/graph/check_dot.sh <ordwell binary>
set -euo pipefail
ordwell=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

command -v dot >/dev/null || { echo "dot is missing: apt-get install graphviz" >&2; exit 1; }

# Names that would end a DOT string, start an escape of a label, or carry
# control characters and bytes that are not UTF-8, all importing one module.
hostile=$out/hostile
for name in 'q"uo\"te' 'back\' 'lab\N\G\l' $'esc\e[31m\nline' $'caf\xe9' '{rec|ord}' '<b>&amp;'; do
  mkdir -p "$hostile/$name"
  printf 'import { x } from "../plain/index";\nexport const y = x;\n' >"$hostile/$name/index.ts"
done
mkdir -p "$hostile/plain"
printf 'export const x = 1;\n' >"$hostile/plain/index.ts"
printf '{"name": "hostile"}\n' >"$hostile/package.json"

workspaces=(
  "$root"/examples/*/
  "$root/tests/e2e/fixtures/two-module-cycles"
  "$hostile"
)
failed=0
for ws in "${workspaces[@]}"; do
  name=$(basename "$ws")
  (cd "$ws" && HOME=$out "$ordwell" --dot) >"$out/$name.dot"
  (cd "$ws" && HOME=$out taskset -c 0 "$ordwell" --dot) >"$out/$name.one-cpu.dot"
  if ! cmp -s "$out/$name.dot" "$out/$name.one-cpu.dot"; then
    echo "FAIL $name: the document differs on one CPU" >&2
    diff "$out/$name.dot" "$out/$name.one-cpu.dot" >&2 || true
    failed=1
  fi
  if ! dot -Tsvg "$out/$name.dot" >"$out/$name.svg" 2>"$out/$name.err" || [ -s "$out/$name.err" ]; then
    echo "FAIL $name: dot did not render it cleanly" >&2
    cat "$out/$name.err" >&2
    failed=1
  fi
  edges=$(grep -c -- ' -> ' "$out/$name.dot" || true)
  echo "$name: $(grep -c '<g id="node' "$out/$name.svg") nodes, $edges edges"
done
# The hostile names must still be eight nodes with seven edges, so none of
# them broke out of its string.
if [ "$(grep -c '<g id="node' "$out/hostile.svg")" != 8 ] || [ "$(grep -c -- ' -> ' "$out/hostile.dot")" != 7 ]; then
  echo "FAIL hostile: expected 8 nodes and 7 edges" >&2
  cat "$out/hostile.dot" >&2
  failed=1
fi
# A broken document must fail the same check, so the test cannot pass
# vacuously.
printf 'digraph { "a" -> "b\n' >"$out/broken.dot"
if dot -Tsvg "$out/broken.dot" >/dev/null 2>"$out/broken.err" && [ ! -s "$out/broken.err" ]; then
  echo "FAIL: dot accepted a broken document" >&2
  failed=1
fi
exit $failed
