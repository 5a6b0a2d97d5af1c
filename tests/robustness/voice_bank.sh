#!/usr/bin/env bash
# The real game, in a window on SDL's dummy video and sound drivers (so that its voice is
# heard and its bank read), with a voice bank that is missing, cut short or damaged: each run
# ends as it should, says so in exactly one line of its log and plays on without a voice.
#
#   voice_bank.sh TINYTILL DATA_DIR BANK_DIR WORK_DIR
#
# BANK_DIR holds the build's en.bank and en.index; without them (no synthesiser on this
# machine) the damage is done to a bank of two clips made from the engine tests' tones.
# Exit 0: passed, 1: failed.
set -uo pipefail
game="$1" data="$2" banks="$3" work="$4"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
rm -rf "$work" && mkdir -p "$work" || exit 1
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
unset TINYTILL_LOG DISPLAY

fail() {
  echo "FAIL: $*"
  exit 1
}

if [[ -s "$banks/en.bank" && -s "$banks/en.index" ]]; then
  cp "$banks/en.bank" "$banks/en.index" "$work/"
  echo "damaging the build's bank ($(stat -c %s "$work/en.bank") bytes)"
else
  clips="$here/../engine/voice_clips"
  cat "$clips/low.opus" "$clips/high.opus" >"$work/en.bank"
  low=$(stat -c %s "$clips/low.opus") high=$(stat -c %s "$clips/high.opus")
  printf 'num.1\t0\t%s\tone\nnum.2\t%s\t%s\ttwo\n' "$low" "$low" "$high" >"$work/en.index"
  echo "no bank was built: damaging a bank of two tones"
fi
size=$(stat -c %s "$work/en.bank")
last=$(grep -v '^#' "$work/en.index" | tail -n 1)

for damage in good no-bank no-index empty-index truncated empty-bank outside garbage-index overwritten; do
  copy="$work/data-$damage"
  cp -r "$data" "$copy" && rm -rf "$copy/voice" && mkdir -p "$copy/voice"
  cp "$work/en.bank" "$work/en.index" "$copy/voice/"
  bank="$copy/voice/en.bank" index="$copy/voice/en.index"
  case "$damage" in
  good) ;;
  no-bank) rm "$bank" ;;
  # (A data folder other than the source tree's is the only one read: no other bank is found.)
  no-index) rm "$index" ;;
  empty-index) : >"$index" ;;
  truncated) head -c $((size / 2)) "$work/en.bank" >"$bank" ;;
  empty-bank) : >"$bank" ;;
  outside) printf '%s\t%s\t%s\tpast the end\n' "${last%%$'\t'*}x" "$size" 10 >>"$index" ;;
  garbage-index) head -c 3000 "$work/en.bank" >"$index" ;;
  overwritten) head -c "$size" /dev/zero >"$bank" ;;
  esac
  "$game" --offline --frames 30 --data "$copy" --save "$work/$damage.db" --fresh-save \
    --dump "$work/$damage.json" >"$work/$damage.out" 2>&1
  status=$?
  if ((status != 0)) || grep -qE "Sanitizer|runtime error:|Segmentation fault|Aborted" "$work/$damage.out"; then
    cat "$work/$damage.out"
    fail "$damage: exit status $status"
  fi
  lines=$(grep -o '"voice: [^"]*"' "$work/$damage.json")
  count=$(grep -c . <<<"$lines")
  ((count == 1)) || fail "$damage: $count voice lines in the log, expected one: $lines"
  if [[ $damage == good || $damage == overwritten ]]; then
    # Clips overwritten inside a bank whose index fits it: the bank loads, and a clip that
    # does not decode is left out when it is said (the voice channel's own test).
    grep -q "bank of" <<<"$lines" || fail "$damage: the bank did not load: $lines"
  else
    grep -q "playing without a voice" <<<"$lines" || fail "$damage: $lines"
  fi
  grep -q '"frame"' "$work/$damage.json" || fail "$damage: no state dump"
  echo "$damage: $lines"
done
echo "voice bank faults: all played on"
