#!/usr/bin/env bash
# The page's draw-command table as the build makes it (cmake/web_draw_commands.cmake): each
# command of src/engine/backend/web/draw_commands.def comes out with its code, its fields at
# 1, 2, ... in the order given and its size (the code and its fields), and a table the two
# halves could read differently is refused: a code twice, a field twice or named like the
# table's own keys, a row that does not read.
#   draw_commands_test.sh [SCRATCH]
set -uo pipefail
repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
scratch="${1:-$(mktemp -d)}"
mkdir -p "$scratch"
make_table() { cmake -DDEF="$1" -DOUT="$2" -P "$repo/cmake/web_draw_commands.cmake"; }
bad=0

# The real table: every row's entry, worked out here from the row itself.
out="$scratch/draw_commands.js"
rm -f "$out"
if ! make_table "$repo/src/engine/backend/web/draw_commands.def" "$out" >"$scratch/log" 2>&1; then
  echo "the real table was refused:"; cat "$scratch/log"; exit 1
fi
rows=0
while IFS= read -r row; do
  [[ "$row" =~ ^TT_DRAW_COMMAND\(([A-Za-z0-9]+),\ *([0-9]+),\ *\"([^\"]*)\"\)$ ]] || continue
  name="${BASH_REMATCH[1]}" code="${BASH_REMATCH[2]}" fields="${BASH_REMATCH[3]}"
  want="    $name: {op: $code"
  n=1
  for field in $fields; do
    want+=", $field: $n"
    n=$((n + 1))
  done
  want+=", size: $n},"
  if ! grep -qxF -- "$want" "$out"; then
    echo "$name: expected the line"; echo "$want"; echo "in:"; cat "$out"; bad=1
  fi
  rows=$((rows + 1))
done <"$repo/src/engine/backend/web/draw_commands.def"
if [[ $rows -eq 0 ]]; then echo "no rows read from draw_commands.def"; bad=1; fi

# Made again from the same table, the file is left as it is (nothing links again).
touch -d '2001-01-01' "$out"
make_table "$repo/src/engine/backend/web/draw_commands.def" "$out" >/dev/null 2>&1
if [[ "$(stat -c %Y "$out")" != "$(date -d '2001-01-01' +%s)" ]]; then
  echo "an unchanged table was written again"; bad=1
fi

# Tables that must be refused, each with the reason named.
refused() {  # refused WHY EXPECTED_WORDS ROWS...
  local why="$1" words="$2"
  shift 2
  printf '%s\n' "$@" >"$scratch/bad.def"
  if make_table "$scratch/bad.def" "$scratch/bad.js" >"$scratch/log" 2>&1; then
    echo "not refused: $why"; bad=1
  elif ! tr -s ' \n' '  ' <"$scratch/log" | grep -q "$words"; then  # cmake wraps its lines
    echo "refused without naming it ($why):"; cat "$scratch/log"; bad=1
  fi
}
refused "a code twice" "the code 1 of another command" \
  'TT_DRAW_COMMAND(Begin, 1, "w h")' 'TT_DRAW_COMMAND(Clip, 1, "x y")'
refused "a field twice" "names the field x twice" 'TT_DRAW_COMMAND(Clip, 2, "x y x")'
refused "a field named like the table's size" "names the field size" \
  'TT_DRAW_COMMAND(Clip, 2, "x size")'
refused "a code of 0" "a row not read" 'TT_DRAW_COMMAND(Clip, 0, "x y")'
refused "fields not quoted" "a row not read" 'TT_DRAW_COMMAND(Clip, 2, x y)'
refused "no rows" "no TT_DRAW_COMMAND rows" '// nothing here'

[[ $bad -eq 0 ]] && echo "draw_commands: $rows commands as the table gives them; bad tables refused"
exit $bad
