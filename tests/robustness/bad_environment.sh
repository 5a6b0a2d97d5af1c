#!/usr/bin/env bash
# The game on a machine that is not as it should be. Each case must end in a clear message or a
# quiet fallback - never a signal, a sanitizer report or a core dump - and must leave what was
# saved before as it was.
#
#   bad_environment.sh TINYTILL SAVE_READER DATA_DIR CASE WORK_DIR
#
# CASE is one of: save-under-file, readonly-save, full-disk, missing-fonts, no-audio,
# no-display, level-table, damaged-save, odd-save-path. Exit 0: passed, 1: failed, 77: skipped
# (the reason is printed).
set -uo pipefail
game="$1" reader="$2" data="$3" case="$4" work="$5"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
rm -rf "$work" && mkdir -p "$work" || exit 1
export TINYTILL_DATA="$data"
unset TINYTILL_SAVE_JOURNAL TINYTILL_LOG

fail() {
  echo "FAIL ($case): $*"
  exit 1
}
skip() {
  echo "SKIP ($case): $*"
  exit 77
}

# Runs a command with its output in $work/<name>.out; sets $status. A death by signal, a
# sanitizer report or a crash message fails the case at once.
run() {
  local name="$1"
  shift
  "$@" >"$work/$name.out" 2>&1
  status=$?
  if ((status >= 128)) ||
    grep -qE "Sanitizer|runtime error:|Segmentation fault|core dumped|Aborted" "$work/$name.out"; then
    cat "$work/$name.out"
    fail "$name: ended by a signal or a sanitizer report (status $status)"
  fi
}

expect_status() {
  local want="$1" name="$2"
  if [[ "$status" != "$want" ]]; then
    tail -n 20 "$work/$name.out"
    fail "$name: exit status $status, expected $want"
  fi
}

# A line of the game's diagnostic log, as the state dump records it.
logged() { grep -qF -- "$2" "$1"; }

# A save with three till levels played and the consent given, closed cleanly (one file).
make_save() {
  run make-save "$game" --headless --offline --demo --category 1 --levels 1-3 --save "$1" --fresh-save
  expect_status 0 make-save
  "$reader" "$1" >"$work/made-save.json" || fail "the save just made does not read back"
}

# The progress a file holds, one JSON line; fails the case when it is not one whole save.
read_save() { "$reader" "$1" || fail "the save $1 is damaged or incomplete"; }

case "$case" in
save-under-file)
  # The save folder would be inside a regular file: it can be neither made nor written, even
  # by root. Play goes on in memory, with an error line saying so.
  : >"$work/not-a-folder"
  run play "$game" --headless --offline --demo --category 1 --levels 1-2 \
    --save "$work/not-a-folder/progress.db" --dump "$work/play.json"
  expect_status 0 play
  logged "$work/play.json" "progress is kept in memory only" || fail "no error line about the save"
  grep -qE '"level": 3' "$work/play.json" || fail "the robot's two levels did not count in memory"
  [[ -f "$work/not-a-folder" && ! -s "$work/not-a-folder" ]] || fail "the regular file was changed"
  ;;

readonly-save)
  # A save the game may read but not write. Root writes through any permission, so as root the
  # game runs as nobody, from a copy in a folder nobody can reach.
  stage="$work"
  as_player=()
  if (($(id -u) == 0)); then
    command -v setpriv >/dev/null || skip "running as root and setpriv is missing"
    id nobody >/dev/null 2>&1 || skip "running as root and there is no user nobody"
    stage="$(mktemp -d /tmp/tinytill-readonly-XXXXXX)"
    trap 'rm -rf "$stage"' EXIT
    chmod 755 "$stage"
    cp "$game" "$stage/tinytill" && cp -r "$data" "$stage/data" || fail "cannot stage the game"
    game="$stage/tinytill"
    export TINYTILL_DATA="$stage/data"
    as_player=(setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups --)
    # The sanitizer build's leak suppressions must be readable by the player too.
    if [[ "${LSAN_OPTIONS:-}" =~ suppressions=([^:]+) && -f "${BASH_REMATCH[1]}" ]]; then
      cp "${BASH_REMATCH[1]}" "$stage/lsan.supp"
      export LSAN_OPTIONS="${LSAN_OPTIONS/${BASH_REMATCH[1]}/$stage/lsan.supp}"
    fi
  fi
  mkdir -p "$stage/saves" "$stage/out"
  make_save "$stage/saves/progress.db"
  before="$(read_save "$stage/saves/progress.db")"
  sums_before="$(cd "$stage/saves" && sha256sum ./*)"
  chmod 755 "$stage/saves" && chmod 644 "$stage/saves/progress.db" && chmod 777 "$stage/out"
  if ((${#as_player[@]} == 0)); then chmod 555 "$stage/saves" && chmod 444 "$stage/saves/progress.db"; fi
  "${as_player[@]}" sh -c ": >>'$stage/saves/progress.db'" 2>/dev/null &&
    skip "the save stays writable here (permissions are not enforced)"
  "${as_player[@]}" "$game" --help >/dev/null 2>&1 || skip "the player's account cannot run the game"
  run play "${as_player[@]}" "$game" --headless --offline --demo --category 1 --levels 1-2 \
    --save "$stage/saves/progress.db" --dump "$stage/out/play.json"
  expect_status 0 play
  logged "$stage/out/play.json" "cannot use the save file" || fail "no error line about the save"
  # Played from what the file holds, with the picture saying progress is not being kept.
  cp "$here/save_not_kept.tts" "$stage/out/save_not_kept.tts" && chmod 644 "$stage/out/save_not_kept.tts"
  run look "${as_player[@]}" "$game" --headless --offline --save "$stage/saves/progress.db" \
    --script "$stage/out/save_not_kept.tts"
  expect_status 0 look
  chmod -R u+w "$stage/saves"
  [[ "$(cd "$stage/saves" && sha256sum ./*)" == "$sums_before" ]] || fail "the save files changed"
  [[ "$(read_save "$stage/saves/progress.db")" == "$before" ]] || fail "the saved progress changed"
  ;;

full-disk)
  # A save folder with no room, or a little: each save lands whole or not at all, the earlier
  # save stays readable, the robot plays on, and saving works again once there is room.
  (($(id -u) == 0)) || skip "mounting a small tmpfs needs root"
  mnt="$work/full"
  mkdir -p "$mnt"
  mount -t tmpfs -o size=1m tinytill-full "$mnt" 2>"$work/mount.out" ||
    skip "cannot mount a tmpfs here: $(cat "$work/mount.out")"
  trap 'umount "$mnt" 2>/dev/null' EXIT
  make_save "$work/seed.db"
  for room in 0 4 12 24 48 96; do
    rm -f "$mnt"/*
    cp "$work/seed.db" "$mnt/progress.db"
    before="$(read_save "$mnt/progress.db")"
    dd if=/dev/zero of="$mnt/filler" bs=4096 >/dev/null 2>&1
    ((room > 0)) && truncate -s "-${room}K" "$mnt/filler"
    journal="$work/journal-$room.txt"
    rm -f "$journal"
    # From level 1: a store that fell back to memory starts with nothing open.
    run "play-$room" env TINYTILL_SAVE_JOURNAL="$journal" "$game" --headless --offline --demo \
      --category 1 --levels 1-5 --save "$mnt/progress.db" --dump "$work/play-$room.json"
    expect_status 0 "play-$room"
    after="$(read_save "$mnt/progress.db")"
    last="$(tail -n 1 "$journal" 2>/dev/null)"
    saves=$(cat "$journal" 2>/dev/null | wc -l)
    if logged "$work/play-$room.json" "progress is kept in memory only"; then
      [[ "$after" == "$before" ]] || fail "room ${room} KB: the file changed though it was not used"
      outcome="was not used (played in memory) and is unchanged"
    elif [[ -n "$last" && "$after" == "$last" ]]; then
      outcome="holds the last of $saves completed save(s)"
      ((saves == 10)) || logged "$work/play-$room.json" "settings:" ||
        fail "room ${room} KB: saves failed without an error line"
    elif [[ "$after" == "$before" && -z "$last" ]]; then
      outcome="holds the earlier save (no save completed)"
      logged "$work/play-$room.json" "settings:" || fail "room ${room} KB: saves failed silently"
    else
      fail "room ${room} KB: the save holds neither the earlier save nor the last completed one"
    fi
    echo "room ${room} KB: the file $outcome"
  done
  rm -f "$mnt/filler"
  journal="$work/journal-room.txt"
  run play-room env TINYTILL_SAVE_JOURNAL="$journal" "$game" --headless --offline --demo \
    --category 1 --levels 1-1 --save "$mnt/progress.db"
  expect_status 0 play-room
  [[ "$(read_save "$mnt/progress.db")" == "$(tail -n 1 "$journal")" ]] ||
    fail "saving did not work again once there was room"
  ;;

missing-fonts)
  # No font at all: the picture is still drawn (without its text) and the game plays on.
  cat >"$work/fonts.conf" <<EOF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig><cachedir>$work/font-cache</cachedir></fontconfig>
EOF
  export FONTCONFIG_FILE="$work/fonts.conf"
  run shot "$game" --headless --offline --frames 30 --save "$work/s.db" --fresh-save \
    --screenshot "$work/shot.png"
  expect_status 0 shot
  grep -q "font DejaVu Sans not found" "$work/shot.out" || fail "no message about the missing font"
  [[ "$(head -c 8 "$work/shot.png" | od -An -tx1 | tr -d ' \n')" == 89504e470d0a1a0a ]] ||
    fail "no screenshot was written"
  run play "$game" --headless --offline --demo --category 1 --levels 1-2 --save "$work/s.db"
  expect_status 0 play
  ;;

no-audio)
  # A sound system that is not there, in a real window when Xvfb is installed: the game says
  # so once and plays silently.
  video=(env SDL_VIDEODRIVER=dummy)
  if [[ "${TINYTILL_SANITIZED:-OFF}" == ON ]]; then
    # The X server's client libraries leak into the leak report; they are not the game's.
    echo "sanitizer build: the window is SDL's dummy video driver, not Xvfb"
  elif command -v Xvfb >/dev/null; then
    Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
    xvfb=$!
    trap 'kill "$xvfb" 2>/dev/null' EXIT
    for _ in $(seq 100); do [[ -s "$work/display" ]] && break; sleep 0.05; done
    [[ -s "$work/display" ]] || fail "Xvfb did not start"
    video=(env -u SDL_VIDEODRIVER DISPLAY=":$(head -n 1 "$work/display")" SDL_RENDER_DRIVER=software)
  else
    echo "Xvfb is not installed: the window is SDL's dummy video driver"
  fi
  for driver in no-such-driver alsa; do
    run "window-$driver" "${video[@]}" SDL_AUDIODRIVER="$driver" "$game" --offline --frames 20 \
      --save "$work/s.db" --fresh-save --dump "$work/$driver.json"
    expect_status 0 "window-$driver"
    if [[ "$driver" == no-such-driver ]]; then
      grep -q "no sound device" "$work/window-$driver.out" || fail "no message about the sound"
    fi
    grep -q '"clip": "mainMenuBGM"' "$work/$driver.json" || fail "$driver: the music did not start"
  done
  ;;

no-display)
  # A window asked for where there is no display: a calm line and exit status 1.
  for mode in window demo; do
    extra=()
    [[ "$mode" == demo ]] && extra=(--demo --levels 1-1)
    for display in unset :99999; do
      if [[ "$display" == unset ]]; then
        cmd=(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER)
      else
        cmd=(env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY="$display")
      fi
      name="$mode-display-${display#:}"
      run "$name" "${cmd[@]}" "$game" --offline --frames 1 --save "$work/s.db" "${extra[@]}"
      expect_status 1 "$name"
      grep -q "^tinytill: " "$work/$name.out" || fail "$name: no message"
      echo "$name: $(grep "^tinytill: " "$work/$name.out" | tail -n 1)"
    done
  done
  ;;

level-table)
  # The level table gone or damaged: the game starts, the level lists say so, nothing saved
  # changes.
  make_save "$work/seed.db"
  rows=$(grep -c '"Customers"' "$data/progression.json")
  for damage in deleted truncated abc fifty-rows; do
    copy="$work/data-$damage"
    cp -r "$data" "$copy"
    table="$copy/progression.json"
    case "$damage" in
    deleted) rm "$table" ;;
    truncated) head -c $(($(stat -c %s "$table") / 2)) "$data/progression.json" >"$table" ;;
    abc) sed -i '0,/"Items": [0-9]*/s//"Items": "abc"/' "$table" ;;
    fifty-rows)
      { head -n 51 "$data/progression.json" | sed '$ s/},$/}/'; echo "]}"; } >"$table"
      [[ $(grep -c '"Customers"' "$table") == 50 && $rows -gt 50 ]] || fail "could not cut the table"
      ;;
    esac
    cmp -s "$table" "$data/progression.json" && fail "$damage: the table was not damaged"
    cp "$work/seed.db" "$work/$damage.db"
    before="$(read_save "$work/$damage.db")"
    run "$damage" "$game" --headless --offline --data "$copy" --save "$work/$damage.db" \
      --script "$here/level_table_damaged.tts" --dump "$work/$damage.json"
    expect_status 0 "$damage"
    [[ "$(read_save "$work/$damage.db")" == "$before" ]] || fail "$damage: the saved progress changed"
    echo "$damage: $(grep -o 'Level table refused.*' "$work/$damage.json" | head -n 1 | tr -d '\\')"
  done
  ;;

damaged-save)
  # A save file that is not a database: moved aside whole, with an error line, and a fresh
  # save starts that works. A damaged WAL beside a good file is ignored quietly. A save that is
  # damaged but still holds its rows (a header field SQLite refuses, a damaged key index) keeps
  # every one of them in the fresh save.
  make_save "$work/seed.db"
  for damage in garbage truncated wal-garbage schema-format index-page; do
    save="$work/$damage/progress.db"
    mkdir -p "$work/$damage"
    case "$damage" in
    garbage) head -c 20000 /dev/urandom >"$save" ;;
    truncated) head -c 5000 "$work/seed.db" >"$save" ;;
    wal-garbage) cp "$work/seed.db" "$save" && head -c 20000 /dev/urandom >"$save-wal" ;;
    schema-format)
      # Header byte 47, the schema format: "unsupported file format" to SQLite.
      cp "$work/seed.db" "$save" && printf '\x05' | dd of="$save" bs=1 seek=47 conv=notrunc 2>/dev/null
      ;;
    index-page)
      # The third page, the key index of the settings table, zeroed.
      cp "$work/seed.db" "$save" && dd if=/dev/zero of="$save" bs=4096 seek=2 count=1 conv=notrunc 2>/dev/null
      ;;
    esac
    cp "$save" "$work/$damage.original"
    run "$damage" "$game" --headless --offline --frames 2 --save "$save" --dump "$work/$damage.json"
    expect_status 0 "$damage"
    if [[ "$damage" == wal-garbage ]]; then
      [[ "$(read_save "$save")" == "$(cat "$work/made-save.json")" ]] || fail "$damage: the save was lost"
      ls "$work/$damage" | grep -q corrupt && fail "$damage: a good save was moved aside"
      echo "$damage: the save was kept"
      continue
    fi
    logged "$work/$damage.json" "and started a fresh one" || fail "$damage: no error line"
    aside=("$save".corrupt-*)
    [[ -f "${aside[0]}" ]] || fail "$damage: the damaged file was not kept"
    cmp -s "${aside[0]}" "$work/$damage.original" || fail "$damage: the file moved aside was changed"
    if [[ "$damage" == schema-format || "$damage" == index-page ]]; then
      logged "$work/$damage.json" "settings: carried " || fail "$damage: no line of what was kept"
      [[ "$(read_save "$save")" == "$(cat "$work/made-save.json")" ]] ||
        fail "$damage: the fresh save does not hold what the damaged one did"
      echo "$damage: moved aside to $(basename "${aside[0]}"), every value carried into the fresh save"
      continue
    fi
    grep -qE '"level": 1,' "$work/$damage.json" || fail "$damage: not a fresh start"
    run "$damage-play" "$game" --headless --offline --demo --category 1 --levels 1-1 --save "$save"
    expect_status 0 "$damage-play"
    read_save "$save" | grep -q '"LevelNumber":2' || fail "$damage: the fresh save does not work"
    echo "$damage: moved aside to $(basename "${aside[0]}"), fresh save works"
  done
  ;;

odd-save-path)
  # Only a regular file (or nothing) is opened at the save path: a FIFO once hung the start in
  # open() for ever. And a lock file that cannot be had keeps the save unwritten.
  mkfifo "$work/fifo.db" || skip "cannot make a FIFO here"
  run fifo timeout 20 "$game" --headless --offline --demo --category 1 --levels 1-1 \
    --save "$work/fifo.db" --dump "$work/fifo.json"
  ((status == 124)) && fail "fifo: the start hung on the FIFO"
  expect_status 0 fifo
  logged "$work/fifo.json" "it is a FIFO, not a file" || fail "fifo: no error line"
  [[ "$(ls "$work" | grep -c '^fifo\.db')" == 1 ]] || fail "fifo: something was made beside it"
  echo "fifo: refused at once, played in memory"

  make_save "$work/locked/progress.db"
  rm -f "$work/locked/progress.db.lock"
  ln -s "$work/locked/gone/x.lock" "$work/locked/progress.db.lock"
  before="$(read_save "$work/locked/progress.db")"
  run dangling-lock "$game" --headless --offline --demo --category 1 --levels 4-5 \
    --save "$work/locked/progress.db" --dump "$work/dangling-lock.json"
  expect_status 0 dangling-lock
  logged "$work/dangling-lock.json" "lock file" || fail "dangling-lock: no error line"
  [[ "$(read_save "$work/locked/progress.db")" == "$before" ]] ||
    fail "dangling-lock: the save was written without its lock"
  echo "dangling-lock: played in memory, the save unchanged"
  ;;

*)
  fail "unknown case"
  ;;
esac
echo "PASS ($case)"
