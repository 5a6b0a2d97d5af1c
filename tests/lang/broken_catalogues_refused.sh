#!/usr/bin/env bash
# A translation that would show a broken text never reaches the game: the catalogue compiler
# refuses it, and the build stops. Each case is a small PO file; the good one must compile.
set -uo pipefail
python="$1"
tool="$2"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT

header='msgid ""
msgstr ""
"Project-Id-Version: tinytill\n"
"PO-Revision-Date: 2027-01-03 14:00+0000\n"
"Last-Translator: test\n"
"Language-Team: none\n"
"Language: es\n"
"MIME-Version: 1.0\n"
"Content-Type: text/plain; charset=UTF-8\n"
"Content-Transfer-Encoding: 8bit\n"
'
entry() { printf 'msgctxt "%s"\nmsgid "%s"\nmsgstr "%s"\n\n' "$1" "$2" "$3"; }

declare -A cases=(
  [good]="$(entry till.total_cost 'Total Cost: {amount}' 'Total: {amount}')"
  [misspelt_placeholder]="$(entry till.total_cost 'Total Cost: {amount}' 'Total: {amont}')"
  [lost_placeholder]="$(entry till.total_cost 'Total Cost: {amount}' 'Total')"
  [extra_placeholder]="$(entry gate.back 'Back' 'Atrás {n}')"
  [lone_brace]="$(entry till.total_cost 'Total Cost: {amount}' 'Total: {amount} }')"
  [no_key]="$(printf 'msgid "Back"\nmsgstr "Atrás"\n')"
  [key_twice]="$(entry gate.back 'Back' 'Atrás'; entry gate.back 'Back again' 'Otra')"
  [not_po]='msgstr "no id"'
)
failed=0
for name in "${!cases[@]}"; do
  printf '%s\n%s\n' "$header" "${cases[$name]}" > "$dir/$name.po"
  "$python" "$tool" "$dir/$name.po" "$dir/$name.cat" > "$dir/$name.out" 2>&1
  status=$?
  if [[ $name == good ]]; then
    if ((status != 0)) || ! grep -q $'^till.total_cost\tTotal: {amount}$' "$dir/$name.cat"; then
      echo "FAIL: the good catalogue was not compiled as written"; cat "$dir/$name.out"; failed=1
    fi
  elif ((status == 0)); then
    echo "FAIL: $name was let through"; failed=1
  else
    echo "ok - $name refused: $(tail -n1 "$dir/$name.out")"
  fi
done
exit "$failed"
