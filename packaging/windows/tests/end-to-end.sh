#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Windows download tried as its user would, under Wine in a fresh prefix
# on a screen of its own (Xvfb), driven by xdotool:
#   tests/end-to-end.sh SETUP_EXE ZIP LINUX_MORVANE LINUX_MORVANE_TABLE WORK_FOLDER
# The installer runs silently; morvane.exe starts from the installed folder;
# formula and title are typed and "Tabelle erzeugen" is clicked; the table
# file must hold the bytes that morvane-table writes on Linux for the same
# formula and title, and the plot field the pixels of the Linux window. A
# refused formula, a fault, a read-only folder, a missing MathFunc.dll, a
# second install over the first, an install over a copy that runs (silent and
# asked), the Start-menu entry with the Documents folder moved elsewhere,
# morvane-table in a console (its code page, NUL, /?), the uninstaller, a
# folder with blanks and umlauts, the unpacked zip (stripped of debug
# information) and another system code page each get their turn.
# A box's text is read as Windows users copy it: Ctrl+C in the box puts it on
# the clipboard, which Wine shares with X.
# Prints one line per check and "N passed, N failed" last; fails if any did.
set -euo pipefail

setup_exe=$(realpath "$1")
zip=$(realpath "$2")
linux_morvane=$(realpath "$3")
linux_table=$(realpath "$4")
work=$5
rm -rf "$work"
mkdir -p "$work"
work=$(realpath "$work")

passed=0
failed=0
pass() {
  echo "ok - $1"
  passed=$((passed + 1))
}
fail() {
  echo "FAIL - $1${2:+: $2}"
  failed=$((failed + 1))
}
# check NAME COMMAND...: passes when the command succeeds.
check() {
  local name=$1
  shift
  if "$@"; then pass "$name"; else fail "$name"; fi
}

# The screen: 1280 x 1024 like the machines the window was laid out for,
# with a German keyboard, on which the umlauts are keys of their own.
xvfb_pid=""
cleanup() {
  [[ -d $work/readonly ]] && chattr -i "$work/readonly" 2>/dev/null
  WINEPREFIX=$work/prefix wineserver -k 2>/dev/null || true
  [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null
  true
}
trap cleanup EXIT
trap 'exit 1' INT TERM
Xvfb -displayfd 5 -screen 0 1280x1024x24 -nolisten tcp 5>"$work/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 100); do
  [[ -s $work/display ]] && break
  sleep 0.1
done
export DISPLAY=":$(cat "$work/display")"
setxkbmap -display "$DISPLAY" de

# Wine reads the command line's file names as UTF-8 only in a UTF-8 locale.
export LC_ALL=C.UTF-8
export WINEPREFIX=$work/prefix WINEDEBUG=-all
# No downloads of Mono or Gecko while the prefix is prepared.
export WINEDLLOVERRIDES='mscoree,mshtml='
wineboot -i >/dev/null 2>&1
# Wine draws the frames itself, as Windows does: no window manager runs here.
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /d N /f >/dev/null 2>&1
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
wineserver -w

program_files="$WINEPREFIX/drive_c/Program Files"
installed="$program_files/Morvane"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Morvane'
# The entry is the installing user's, whose Documents folder it starts in.
start_menu="$WINEPREFIX/drive_c/users/$(id -un)/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Morvane.lnk"

# Documents moved to another folder, as many users have it (another drive,
# a synchronised folder): Windows names it in the user's shell folders.
documents="$WINEPREFIX/drive_c/Umgezogen/Dokumente"
mkdir -p "$documents"
for key in 'User Shell Folders' 'Shell Folders'; do
  wine reg add "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\$key" /v Personal \
    /d 'C:\Umgezogen\Dokumente' /f >/dev/null 2>&1
done

# --- The window, driven ------------------------------------------------------

main_window=""
program_pid=""
client_x=0
client_y=0

# Windows titled "Morvane" that are shown: the main window and its boxes.
morvane_windows() {
  xdotool search --onlyvisible --name '^Morvane$' 2>/dev/null || true
}

# start_program FOLDER EXE [ENV...]: starts EXE (a Windows path) in FOLDER and
# waits for its window; false when none comes within a minute.
start_program() {
  local folder=$1 exe=$2
  shift 2
  (cd "$folder" && exec env "$@" wine "$exe" >/dev/null 2>&1) &
  program_pid=$!
  await_program
}

# start_shortcut LNK: starts the program as a click on the shortcut LNK
# (a path here) does, and waits for its window. The shell hands it over and
# returns: there is no process here to wait for.
start_shortcut() {
  wine start /unix "$1" >/dev/null 2>&1
  program_pid=""
  await_program
}

# The newest morvane.exe of this test's Wine prefix.
newest_program_process() {
  local pid
  for pid in $(pgrep -f '\\morvane\.exe$' | sort -rn); do
    if tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qxF "WINEPREFIX=$WINEPREFIX"; then
      echo "$pid"
      return
    fi
  done
}

# Waits for the window of the program just started (and ended, when its
# process here ends first). Started by the shell, its process is the newest
# morvane.exe, to be ended with it.
await_program() {
  main_window=""
  for _ in $(seq 600); do
    main_window=$(morvane_windows | head -n1)
    [[ -n $main_window ]] && break
    [[ -z $program_pid ]] || kill -0 "$program_pid" 2>/dev/null || return 1
    sleep 0.1
  done
  [[ -n $main_window ]] || return 1
  [[ -n $program_pid ]] || program_pid=$(newest_program_process)
  # Mapped is not yet painted: the field's corner is looked for until it shows.
  for _ in $(seq 100); do
    find_client && return 0
    sleep 0.1
  done
  return 1
}

# The client area's top-left corner on the screen, where the plot field
# starts: found as the place in the window's picture where the field's corner
# stands as the Linux window drew it at start (black rectangle on aqua).
find_client() {
  local x y found
  read -r x y _ < <(window_geometry)
  import -window root -crop "300x320+$x+$y" +repage "$work/window.png"
  found=$(compare -metric AE -subimage-search "$work/window.png" "$work/aqua-corner.png" null: 2>&1 |
    sed -n 's/.*@ \([0-9]*\),\([0-9]*\).*/\1 \2/p')
  [[ -n $found ]] || return 1
  read -r client_x client_y <<<"$found"
  client_x=$((x + client_x))
  client_y=$((y + client_y))
}

# "X Y WIDTH HEIGHT" of the main window on the screen, frame included.
window_geometry() {
  local X Y WIDTH HEIGHT SCREEN WINDOW
  eval "$(xdotool getwindowgeometry --shell "$main_window")"
  echo "$X $Y $WIDTH $HEIGHT"
}

# click X Y: a left click at client coordinates X, Y of the main window.
click() {
  xdotool mousemove "$((client_x + $1))" "$((client_y + $2))" click 1
  sleep 0.2
}

# What the clipboard holds before a copy is awaited: no text of the test's.
unset_clipboard() {
  printf '\001unset' | xclip -selection clipboard
}

# edit_holds TEXT: whether the edit box with the focus holds TEXT, read as its
# user would (Ctrl+A, Ctrl+C), waited for up to three seconds. An empty box
# copies nothing, and the clipboard stays unset.
edit_holds() {
  local copied
  for _ in $(seq 15); do
    unset_clipboard
    xdotool key ctrl+a ctrl+c
    sleep 0.2
    copied=$(xclip -o -selection clipboard 2>/dev/null | tr -d '\r')
    [[ $copied == $'\001unset' ]] && copied=""
    [[ $copied == "$1" ]] && return 0
  done
  return 1
}

# set_edit Y TEXT: replaces the text of the edit box at client row Y by typing;
# typed again when the box does not hold it (a key lost while Wine was busy).
set_edit() {
  for _ in 1 2 3; do
    click 120 "$1"
    xdotool key ctrl+a BackSpace
    [[ -z $2 ]] || xdotool type --delay 30 "$2"
    edit_holds "$2" && return 0
  done
  echo "# the edit box at row $1 does not take \"$2\"" >&2
  return 1
}
# paste_edit Y TEXT: the same through the clipboard, for characters that no
# key of the keyboard has.
paste_edit() {
  for _ in 1 2 3; do
    printf '%s' "$2" | xclip -selection clipboard
    click 120 "$1"
    xdotool key ctrl+a BackSpace ctrl+v
    edit_holds "$2" && return 0
  done
  echo "# the edit box at row $1 does not take \"$2\"" >&2
  return 1
}
formula_row=274
title_row=298

# The box that the main window opened, waited for up to half a minute.
box_window=""
await_box() {
  box_window=""
  for _ in $(seq 300); do
    box_window=$(morvane_windows | grep -vx "$main_window" | head -n1 || true)
    [[ -n $box_window ]] && return 0
    sleep 0.1
  done
  return 1
}

# Clicks "Tabelle erzeugen", reads the box that follows and closes it with
# Enter. The box's text as Ctrl+C copies it, title and button included, is in
# $box_text.
box_text=""
generate() {
  box_text=""
  click 88 332
  await_box || return 1
  # Shown is not yet ready for keys: Ctrl+C is pressed until the text comes.
  unset_clipboard
  for _ in $(seq 50); do
    xdotool windowfocus --sync "$box_window" key ctrl+c
    sleep 0.2
    box_text=$(xclip -o -selection clipboard 2>/dev/null | tr -d '\r')
    [[ $box_text != $'\001unset' ]] && break
    box_text=""
  done
  xdotool windowfocus --sync "$box_window" key Return
  for _ in $(seq 100); do
    morvane_windows | grep -qx "$box_window" || return 0
    sleep 0.1
  done
  return 1
}

# The box as Qt copies it on Windows: caption, text, buttons, between rules.
expected_box() {
  local rule=---------------------------
  printf '%s\nMorvane\n%s\n%s\n%s\nOK   \n%s' "$rule" "$rule" "$1" "$rule" "$rule"
}

# Closes the main window; a program that does not end within ten seconds is
# ended.
close_program() {
  xdotool windowclose "$main_window" 2>/dev/null || true
  for _ in $(seq 100); do
    kill -0 "$program_pid" 2>/dev/null || break
    sleep 0.1
  done
  kill "$program_pid" 2>/dev/null || true
  wait "$program_pid" 2>/dev/null || true
}

# expected_table FILE FORMULA TITLE: what morvane-table writes on Linux.
expected_table() {
  "$linux_table" --formula "$2" --title "$3" --output "$1"
}

# --- Install -----------------------------------------------------------------

# The plot field's top-left corner as the Linux window draws it for an
# all-zero table: the black corner of the rectangle on aqua.
run_linux_reference() {
  local folder=$work/linux
  mkdir -p "$folder"
  (cd "$folder" && exec "$linux_morvane" -platform xcb >/dev/null 2>&1) &
  local pid=$!
  local id=""
  for _ in $(seq 300); do
    id=$(morvane_windows | head -n1)
    [[ -n $id ]] && break
    sleep 0.1
  done
  # Without a window manager the client area is the window. Its corner is
  # taken once it is painted: black and aqua, two colours.
  for _ in $(seq 100); do
    import -window root -crop 32x32+834+185 +repage "$work/aqua-corner.png"
    [[ $(convert "$work/aqua-corner.png" -format '%k' info:) -ge 2 ]] && break
    sleep 0.1
  done
  main_window=$id
  client_x=834
  client_y=185
  program_pid=$pid
}

echo "# Linux window for the reference pixels"
run_linux_reference
set_edit $formula_row "X * 128 / Pi"
set_edit $title_row "Sagezahn"
generate || true
import -window root -crop 256x256+834+185 +repage "$work/linux-field.png"
close_program

echo "# Silent install"
check "installer runs silently" wine "$setup_exe" /S
check "program folder holds morvane.exe" test -f "$installed/morvane.exe"
check "Start-menu entry" test -f "$start_menu"
registered() {
  wine reg query "$uninstall_key" /v UninstallString >/dev/null 2>&1
}
check "uninstaller registered" registered
(cd "$installed" && find . -type f | sort) >"$work/installed-files"
unzip -Z1 "$zip" | sed -n 's|^[^/]*/\(.*[^/]\)$|./\1|p' | sort >"$work/zip-files"
check "installed files are the zip's and the uninstaller" \
  diff <(sort "$work/zip-files" <(echo ./Uninstall.exe)) "$work/installed-files"

# The Start-menu entry starts the program in the Documents folder where
# Windows has it now, not where it lies by default.
start_shortcut "$start_menu" || fail "Start-menu entry starts the program"
generate
expected_table "$work/expected.txt" "128 + 127 * Sin (X)" "Sinustabelle"
check "Start-menu entry: the table in the moved Documents folder" \
  cmp "$documents/DDS-Tabelle.txt" "$work/expected.txt"
close_program
rm -f "$documents/DDS-Tabelle.txt"

# --- Tables from the installed program ----------------------------------------

run=$work/run
mkdir -p "$run"
exe='C:\Program Files\Morvane\morvane.exe'
start_program "$run" "$exe" || fail "installed program starts"
read -r wx wy ww wh < <(window_geometry)
check "window at 834,185 with the outer size 265 x 375 (frame drawn by Windows)" \
  test "$wx,$wy,$ww,$wh" = "834,185,265,375"

# The preset formula and title, as the window starts with them.
generate
check "preset: box reports the file" test "$box_text" = "$(expected_box '"DDS-Tabelle.txt" wurde erstellt.')"
expected_table "$work/expected.txt" "128 + 127 * Sin (X)" "Sinustabelle"
check "preset: bytes as on Linux" cmp "$run/DDS-Tabelle.txt" "$work/expected.txt"

# formula|title rows: the formula typed, the title (umlauts, one empty)
# pasted: xdotool's umlauts do not reach Wine as the keys a German keyboard
# sends.
while IFS='|' read -r formula title; do
  set_edit $formula_row "$formula"
  paste_edit $title_row "$title"
  generate
  expected_table "$work/expected.txt" "$formula" "$title"
  check "\"$formula\", title \"$title\": bytes as on Linux" cmp "$run/DDS-Tabelle.txt" "$work/expected.txt"
done <<'ROWS'
X * 128 / Pi|Sägezahn für große Töne
300 * Sin (X)|
128 + 100 * Sin (X) + 27 * Sin (3 * X)|Grüße
ROWS

cp "$run/DDS-Tabelle.txt" "$work/before.txt"
set_edit $formula_row "Sin ("
generate
check "refused formula: its box" test "$box_text" = "$(expected_box 'Fehler: Formelsyntax überprüfen!')"
check "refused formula: old file unchanged" cmp "$run/DDS-Tabelle.txt" "$work/before.txt"

set_edit $formula_row "1 / (X - X)"
generate
check "fault: the error box" test "$box_text" = "$(expected_box 'Fließkommadivision durch Null.')"
check "fault: old file unchanged" cmp "$run/DDS-Tabelle.txt" "$work/before.txt"
close_program

# The plot of the sawtooth, drawn as the first table after start, as the
# Linux window drew it: the field keeps what earlier plots left outside the
# rectangle. The two systems' button face differs: the Linux picture's
# background (the field's last column, which the rectangle leaves out) is
# given Windows' first.
start_program "$run" "$exe" || fail "program starts for the plot"
set_edit $formula_row "X * 128 / Pi"
set_edit $title_row "Sagezahn"
generate
background_at() {
  convert "$1" -format '%[pixel:p{255,200}]' info:
}
# The pixels that differ, once the field is painted: looked at again for up
# to five seconds while they do.
linux_background=$(background_at "$work/linux-field.png")
for _ in $(seq 25); do
  import -window root -crop "256x256+$client_x+$client_y" +repage "$work/windows-field.png"
  windows_background=$(background_at "$work/windows-field.png")
  convert "$work/linux-field.png" -fill "$windows_background" -opaque "$linux_background" \
    "$work/linux-field-on-windows.png"
  differing=$(compare -metric AE "$work/windows-field.png" "$work/linux-field-on-windows.png" \
    null: 2>&1 || true)
  [[ $differing == 0 ]] && break
  sleep 0.2
done
close_program
check "plot field has the Linux window's pixels ($differing differ)" test "$differing" = 0

# --- Installing over a copy that runs -----------------------------------------------

# Windows replaces no file of a running program: the installer leaves the
# copy as it is. Silent, it ends on its own with code 2.
installed_state() {
  (cd "$installed" && find . -type f -exec sha256sum {} + | sort -k2)
}
installed_state >"$work/state-before"
start_program "$run" "$exe" || fail "program starts before installing over it"
set +e
timeout 120 wine "$setup_exe" /S
status=$?
set -e
check "silent install over the running copy: ends by itself with code 2 ($status)" test "$status" = 2
check "silent install over the running copy: every file as it was" \
  diff "$work/state-before" <(installed_state)
check "silent install over the running copy: still registered" registered
check "silent install over the running copy: Start-menu entry kept" test -f "$start_menu"
check "silent install over the running copy: the copy still runs" \
  test -n "$(morvane_windows | grep -x "$main_window")"

# Asked, the installer says so in a box; closed, the program makes way for
# the install on "Wiederholen".
installer_windows() {
  xdotool search --onlyvisible --name "^Installation von Morvane " 2>/dev/null || true
}
(exec wine "$setup_exe" >/dev/null 2>&1) &
setup_pid=$!
installer=""
for _ in $(seq 300); do
  installer=$(installer_windows | head -n1)
  [[ -n $installer ]] && break
  sleep 0.1
done
# The licence page's "Annehmen", the folder page's "Installieren".
for _ in 1 2; do
  sleep 1
  xdotool windowfocus --sync "$installer" key Return
done
installer_box=""
for _ in $(seq 300); do
  installer_box=$(installer_windows | grep -vx "$installer" | head -n1 || true)
  [[ -n $installer_box ]] && break
  sleep 0.1
done
# (Wine's message boxes copy nothing on Ctrl+C: their text is not read.)
check "install over the running copy: a box asks to close it" test -n "$installer_box"
close_program
xdotool windowfocus --sync "$installer_box" key Return
# The finish page, with the program's start ticked: its "Fertig stellen"
# starts the program in the Documents folder.
for _ in $(seq 60); do
  [[ -n $(morvane_windows) ]] && break
  xdotool windowfocus --sync "$installer" key Return 2>/dev/null || true
  sleep 1
done
for _ in $(seq 600); do
  kill -0 "$setup_pid" 2>/dev/null || break
  sleep 0.2
done
kill "$setup_pid" 2>/dev/null || true
set +e
wait "$setup_pid"
status=$?
set -e
check "install after closing the copy: done ($status)" test "$status" = 0
check "install after closing the copy: one copy, the same files" \
  diff "$work/state-before" <(installed_state)
program_pid=""
if await_program; then
  generate
  expected_table "$work/expected.txt" "128 + 127 * Sin (X)" "Sinustabelle"
  check "finish page: the program started in the Documents folder" \
    cmp "$documents/DDS-Tabelle.txt" "$work/expected.txt"
  close_program
else
  fail "finish page starts the program"
fi
rm -f "$documents/DDS-Tabelle.txt"

# --- morvane-table in a console -------------------------------------------------------

# A German console (code page 850): a message sent to a file reads right
# with type there, and NUL swallows the table. Wine gives a program a
# console where it runs on a terminal (script's).
console=$work/console
mkdir -p "$console"
printf '%s\r\n' '@echo off' \
  '"C:\Program Files\Morvane\morvane-table.exe" --formula "1 / (X - X)" --output t.txt 2> fehler.txt' \
  'type fehler.txt' \
  '"C:\Program Files\Morvane\morvane-table.exe" /? > hilfe.txt' \
  '"C:\Program Files\Morvane\morvane-table.exe" --output NUL' \
  'echo NUL:%ERRORLEVEL%' \
  '"C:\Program Files\Morvane\morvane.exe" --help > fenster.txt' >"$console/probe.bat"
(cd "$console" && LC_ALL=de_DE.UTF-8 script -qec 'wine cmd /c probe.bat' /dev/null \
  </dev/null >"$console/screen.txt" 2>&1) || true
(cd "$work" && LC_ALL=de_DE.UTF-8 "$linux_table" --formula "1 / (X - X)" --output t.txt 2>"$work/fault.txt") || true
check "console: a message sent to a file is in code page 850 with CR LF" \
  cmp "$console/fehler.txt" <(sed 's/$/\r/' "$work/fault.txt" | iconv -f UTF-8 -t CP850)
check "console: type shows it as written" grep -qF "$(head -n1 "$work/fault.txt")" "$console/screen.txt"
check "console: /? gives the help" grep -q '^Aufruf: morvane-table' "$console/hilfe.txt"
check "console: --output NUL writes the table nowhere" grep -q 'NUL:0' "$console/screen.txt"
check "console: no file named NUL" test -z "$(find "$console" -iname 'nul*')"
check "console: the window's help speaks of the Start menu, in code page 850" \
  sh -c 'tr -s "\r\n" "  " <"$1" | grep -qF "$2"' sh "$console/fenster.txt" \
  "$(printf 'Startmen\x81 aus: im Ordner "Dokumente"')"

# --- Faults of the system ---------------------------------------------------------

# A folder nobody may write in: immutable, which binds root too.
mkdir -p "$work/readonly"
chattr +i "$work/readonly"
start_program "$work/readonly" "$exe" || fail "program starts in a read-only folder"
generate
check "read-only folder: the error box with Windows' code 5" \
  test "$box_text" = "$(expected_box 'Dateizugriff verweigert.')"
check "read-only folder: no file" test ! -e "$work/readonly/DDS-Tabelle.txt"
close_program
chattr -i "$work/readonly"

# Without MathFunc.dll beside it the program does not start: Windows refuses
# it before any of its code runs.
mkdir -p "$work/no-dll"
cp -r "$installed/." "$work/no-dll/"
rm "$work/no-dll/MathFunc.dll"
set +e
(cd "$work/no-dll" && timeout 60 wine morvane.exe >/dev/null 2>&1)
status=$?
set -e
check "without MathFunc.dll: refused at start (status $status)" test "$status" -ne 0 -a "$status" -ne 124
check "without MathFunc.dll: no window" test -z "$(morvane_windows)"

# The system's code page, here 1251 (Cyrillic): the title's bytes are those
# of that code page, whatever the table is like.
start_program "$run" "$exe" LC_ALL=ru_RU.UTF-8 || fail "program starts under code page 1251"
paste_edit $title_row "Пила"
generate
# The preset formula's table under a title of 12 bytes, less its first line.
expected_table "$work/expected.txt" "128 + 127 * Sin (X)" "Sinustabelle"
{
  printf '; '
  printf 'Пила\r\n' | iconv -f UTF-8 -t CP1251
  tail -c +17 "$work/expected.txt"
} >"$work/expected-1251.txt"
check "code page 1251: the title in its bytes" cmp "$run/DDS-Tabelle.txt" "$work/expected-1251.txt"
close_program

# --- The zip, unpacked -----------------------------------------------------------

mkdir -p "$work/unpacked" "$work/zip-run"
unzip -q "$zip" -d "$work/unpacked"
folder=$(find "$work/unpacked" -mindepth 1 -maxdepth 1 -type d)
# What users download carries no debug information.
with_debug_information() {
  local file
  find "$folder" -iname '*.exe' -o -iname '*.dll' | while read -r file; do
    x86_64-w64-mingw32-objdump -h "$file" | grep -q '\.debug' && echo "$file"
  done
}
check "unpacked zip: no program or DLL with debug information" test -z "$(with_debug_information)"
start_program "$work/zip-run" "Z:${folder//\//\\}\\morvane.exe" || fail "unpacked zip starts"
generate
expected_table "$work/expected.txt" "128 + 127 * Sin (X)" "Sinustabelle"
check "unpacked zip: bytes as on Linux" cmp "$work/zip-run/DDS-Tabelle.txt" "$work/expected.txt"
close_program

# --- Install again, uninstall, install elsewhere -----------------------------------

check "second install over the first" wine "$setup_exe" /S
(cd "$installed" && find . -type f | sort) >"$work/installed-again"
check "second install: one copy, the same files" diff "$work/installed-files" "$work/installed-again"
start_program "$run" "$exe" || fail "program starts after the second install"
rm -f "$run/DDS-Tabelle.txt"
generate
expected_table "$work/expected.txt" "128 + 127 * Sin (X)" "Sinustabelle"
check "second install: bytes as on Linux" cmp "$run/DDS-Tabelle.txt" "$work/expected.txt"
close_program

# The uninstaller copies itself away and returns at once: wait until it is done.
uninstalled() {
  wine 'C:\Program Files\Morvane\Uninstall.exe' /S
  for _ in $(seq 300); do
    [[ ! -e $installed ]] && return 0
    sleep 0.2
  done
  return 1
}
check "uninstaller removes the program folder" uninstalled
wineserver -w
check "uninstaller removes the Start-menu entry" test ! -e "$start_menu"
check "uninstaller removes its registry entry" bash -c "! wine reg query '$uninstall_key' >/dev/null 2>&1"
check "Program Files as before the install" test -z "$(find "$program_files" -iname '*morvane*')"

# As a user types it in cmd.exe: NSIS takes /D= only unquoted and last, and
# wine itself would quote an argument with blanks.
odd='C:\Programme für Tests\Mörvane 2'
check "install into a folder with blanks and umlauts" \
  wine cmd /c "Z:${setup_exe//\//\\} /S /D=$odd"
wineserver -w
check "that folder holds morvane.exe" test -f "$WINEPREFIX/drive_c/Programme für Tests/Mörvane 2/morvane.exe"
start_program "$run" "$odd\\morvane.exe" || fail "program starts from that folder"
rm -f "$run/DDS-Tabelle.txt"
generate
check "folder with blanks and umlauts: bytes as on Linux" cmp "$run/DDS-Tabelle.txt" "$work/expected.txt"
close_program

echo "$passed passed, $failed failed"
[[ $failed -eq 0 ]]
