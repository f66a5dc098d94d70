#!/bin/sh
# End-to-end tests of a screen saver (ZARKOLT.SCR, SUPERZAR.SCR, KLUNO.SCR,
# RONKU.SCR or DOLLIX.SCR) under Wine, each scenario with its own prefix and
# private X display.
#   saver.sh SCENARIO BASE_PREFIX WORK_DIR WINDOWS_BUILD [PROGRAM]
# Scenarios:
#   configure   /c shows dialog 2003; Return (OK) closes it, and Esc in a second run
#   run-key     /s in the Wine virtual desktop: the mode the saver's rule picks
#               among the modes the desktop lists, the border, the black field,
#               the moving picture at its place (DOLLIX: the landscape rule,
#               the picture at (16, 8) on black); the saver closes itself on
#               the key and the desktop's size returns
#   run-mouse   /s: once the saver's tick after its start-up has forgotten the
#               early moves, two mouse moves are let pass up to its next tick;
#               a sweep ends it with the fifth move between two ticks
#   preview     /p HWND of a small window: a child filling its client area, no
#               mode change; the preview ends with its window. /p of the
#               desktop window: the icon drawn centred, pixel for pixel
#   low-screen  /s on a plain X screen 300 rows high: the saver closes itself
#               at its first tick and exits with 0
#   sound       /s with the sound going to a file: the attract mode is heard
# Every wait is on a condition with a time-out; saver_probe.exe (built with
# the programs) lists the modes and runs the saver, hosts the preview and
# keeps the virtual desktop open. What the saver's window took and when it
# closed itself is read from Wine's message trace of the saver's thread.
set -eu
. "$(dirname "$0")/wine-env.sh"
scenario=$1 base=$2 t=$3 build=$4 program=${5:-ZARKOLT}
WINE_TEST="$program $scenario"
case $program in
    SUPERZAR) title='SUPER ZARKOLT' ;;
    *) title=$program ;;
esac
# DOLLIX's landscape picture stands at (16, 8) on black; the others are
# portraits centred in the border.
landscape=false
[ "$program" = DOLLIX ] && landscape=true
border=0c0c14

rm -rf "$t"
mkdir -p "$t"
cp "$build/velto/SAVERS/$program.SCR" "$build/tests/wine/saver_probe.exe" "$t/"
wine_use_prefix "$base" "$t"
trap wine_stop EXIT

pixel() { $shot pixel "$t/$1.png" "$2" "$3"; }
no_window() { ! window_named "$1"; }

# In the virtual desktop, in the test's directory.
desktop() { wine_desktop "$t/wine.log" "$t" 1024x768 "$@"; }
has_line() { [ -f "$t/$1" ] && tr -d '\r' <"$t/$1" | grep -q "^$2\$"; }

# The mode the saver's rule takes among those the desktop lists (the probe
# lists them before it starts the saver), the first listed of equal sizes.
# Portrait: the least height of at least 304 rows in a landscape mode;
# landscape: at least 304 x 240, not portrait, a mode smaller both ways. Sets
# W and H, and the picture's rectangle PX PY PW PH.
choose_mode() {
    wait_until 30 has_line run.txt listed || fail "the probe listed no display modes"
    tr -d '\r' <"$t/run.txt" | sed -n 's/^mode //p' >"$t/modes.txt"
    if $landscape; then
        rule='$2 <= $1 && $2 >= 240 && $1 >= 304 && (h == "" || ($2 < h && $1 < w))'
    else
        rule='$2 < $1 && $2 >= 304 && (h == "" || $2 < h)'
    fi
    set -- $(awk "$rule"' { w = $1; h = $2 } END { print w, h }' "$t/modes.txt")
    [ $# = 2 ] || fail "no listed mode suits the saver: $(tr '\n' ' ' <"$t/modes.txt")"
    W=$1 H=$2
    if $landscape; then
        PX=16 PY=8 PW=288 PH=224
    else
        PX=$((W / 2 - 112)) PY=$((H / 2 - 144)) PW=224 PH=288
    fi
}

# The saver full screen in the chosen mode. Portrait: the border to the
# mode's edges, the black field around the picture. Landscape: black around
# the picture at (16, 8). Either: a picture of many colours. (One reading of
# the screenshot for all its points.)
shows_saver() {
    snap full
    if $landscape; then
        set -- $($shot each "$t/full.png" "where 0 0 $W 8 000000" "where 0 0 16 $H 000000" \
            "where $((PX + PW)) 0 $((W - PX - PW)) $H 000000" "where 0 $((PY + PH)) $W $((H - PY - PH)) 000000" \
            "colours $PX $PY $PW $PH")
        [ $# = 13 ] && [ "$1" = $((W * 8)) ] && [ "$4" = $((16 * H)) ] && [ "$7" = $(((W - PX - PW) * H)) ] &&
            [ "${10}" = $((W * (H - PY - PH))) ] && [ "${13}" -gt 4 ]
        return
    fi
    fx=$((W / 2 - 120)) fy=$((H / 2 - 152))
    # Right of the mode, the desktop (where the mode is narrower than it).
    beyond="pixel 1 1"
    [ "$W" -ge 1024 ] || beyond="pixel $W 1"
    set -- $($shot each "$t/full.png" "pixel 1 1" "pixel $((W - 2)) $((H - 2))" "pixel $((fx - 1)) $((fy - 1))" \
        "pixel $((fx + 2)) $((fy + 2))" "pixel $((fx + 237)) $((fy + 301))" "pixel $((fx + 240)) $((fy + 304))" \
        "$beyond" "colours $((fx + 8)) $((fy + 8)) 224 288")
    [ $# = 8 ] && [ "$1" = $border ] && [ "$2" = $border ] && [ "$3" = $border ] && [ "$4" = 000000 ] &&
        [ "$5" = 000000 ] && [ "$6" = $border ] && { [ "$W" -ge 1024 ] || [ "$7" != $border ]; } && [ "$8" -gt 8 ]
}

# Keys go to the window under the pointer: it stands inside the smallest mode
# before the saver starts. Wine traces the messages of every program in the
# desktop.
start_saver() {
    xdo mousemove 100 100
    listed() { has_line run.txt listed; }
    WINEDEBUG="$WINEDEBUG,+msg" desktop listed saver_probe.exe run.txt run "$program.SCR" /s ||
        fail "the probe listed no display modes"
    choose_mode
    wait_until 30 shows_saver || fail "no full-screen saver in $W x $H"
    left=$PX top=$PY width=$PW height=$PH
    picture_moves full || fail "the saver's picture does not move"
}

# The saver has ended, and the desktop is 1024 x 768 again.
ended() { has_line run.txt ended; }
desktop_back() { has_line run.txt "1024 768"; }

# The saver's window thread (named by the probe) in Wine's message trace: a
# line per message its window took (WM_TIMER, the start-up timer's tick;
# WM_MOUSEMOVE...), and CLOSE where it posted itself WM_CLOSE.
saver_events() {
    saver_thread=$(tr -d '\r' <"$t/run.txt" | sed -n 's/^thread //p')
    [ -n "$saver_thread" ] && grep -a "^$saver_thread:trace:msg:" "$t/wine.log" |
        sed -n 's/.*peek_message got .*(\(WM_[A-Z]*\)).*/\1/p; s/.*PostMessage .*(WM_CLOSE).*/CLOSE/p'
}
# closed_on PATTERN: the saver closed itself, and $closed, "MESSAGE TICKS
# MOVES" (the message it took just before, its ticks up to then and the mouse
# moves since the last), matches PATTERN.
closed_on() {
    closed=$(saver_events | awk '$0 == "CLOSE" { print last, ticks + 0, moves + 0; exit } { last = $0 }
        $0 == "WM_TIMER" { ticks++; moves = 0 } $0 == "WM_MOUSEMOVE" { moves++ }')
    case $closed in $1) ;; *) return 1 ;; esac
}

case $scenario in
configure)
    wine_start_display "$t"
    caption="${title}ｽｸﾘｰﾝｾｰﾊﾞｰのﾊﾞｰｼﾞｮﾝ情報"
    for key in Return Escape; do
        box_shown() { window_named "$caption"; }
        desktop box_shown "$program.SCR" /c || fail "no configure box titled $caption"
        box=$WINE_DESKTOP_PID
        snap "configure-$key"
        # A click on the caption makes the box active; the key goes to it
        # (again, should it come before the box takes keys).
        answer() {
            xdotool mousemove --window "$(window_named "$caption")" 100 8 click 1 2>/dev/null || true
            xdotool key "$key" 2>/dev/null || fail "xdotool could not send $key"
        }
        retry_until 20 5 answer no_window "$caption" || fail "$key did not close the configure box"
        wait $box || fail "the desktop of the configure box failed"
    done
    ;;
run-key)
    wine_start_display "$t"
    start_saver
    window_named "$title \\(DirectDraw\\)" || fail "no saver window titled \"$title (DirectDraw)\""
    # Again, should the key come before the saver takes keys.
    retry_until 30 5 "xdotool key space" ended || fail "a key did not end the saver"
    closed_on "WM_KEYDOWN *" || fail "the saver did not close itself on the key (the close after: $closed)"
    wait_until 10 desktop_back || fail "the desktop's size did not return: $(tr '\n' ' ' <"$t/run.txt")"
    ;;
run-mouse)
    wine_start_display "$t"
    start_saver
    # The moves the window and the mode change make under the pointer count
    # until the saver's tick after its start-up tick.
    ticked() { [ "$(saver_events | grep -c '^WM_TIMER$')" -ge "$1" ]; }
    wait_until 10 ticked 2 || fail "the saver had no tick after its start-up: $(saver_events | tr '\n' ' ')"
    before=$(saver_events | wc -l)
    xdo mousemove 110 100
    xdo mousemove 120 100
    # The saver's tick or its close after it took them.
    after_moves() {
        saver_events | awk -v n="$before" 'NR > n && $0 == "WM_MOUSEMOVE" { moved = 1 }
            moved && ($0 == "WM_TIMER" || $0 == "CLOSE") { print; exit }' | grep .
    }
    wait_until 10 after_moves || fail "the saver took no mouse move"
    [ "$(after_moves)" = WM_TIMER ] || fail "two mouse moves ended the saver"
    # A sweep: moves every 20 ms (quick moves reach a slow saver merged), kept
    # up until the saver ends.
    sweep_until 30 "$W" "$H" ended || fail "a sweep of the mouse did not end the saver"
    closed_on "WM_MOUSEMOVE * 5" ||
        fail "the saver did not close itself on the fifth move since its tick (the close after: $closed)"
    wait_until 10 desktop_back || fail "the desktop's size did not return: $(tr '\n' ' ' <"$t/run.txt")"
    ;;
preview)
    wine_start_display "$t"
    host_shown() { window_named "saver preview host"; }
    desktop host_shown saver_probe.exe host.txt host "$program.SCR" || fail "no preview host window"
    wait_until 30 has_line host.txt "child 152 112" || fail "no preview window filling the host's client area"
    snap preview
    [ "$($shot where "$t/preview.png" 0 0 1024 768 $border)" = "0 0 0" ] || fail "the preview took the screen"
    # The desktop keeps its 1024 x 768: its colour reaches the far corner.
    [ "$(pixel preview 1020 764)" = "$(pixel preview 600 400)" ] && [ "$(pixel preview 1020 764)" != 000000 ] ||
        fail "the display mode changed under the preview"
    # The host closes its window 3 s after the preview came.
    wait_until 30 has_line host.txt "preview ended" || fail "the preview outlived its window: $(cat "$t/host.txt" 2>/dev/null)"
    # The preview of the desktop window: the icon as the probe draws it,
    # centred in the screen (1024 / 2 - 16, 768 / 2 - 16).
    wait_until 30 has_line host.txt "screen preview" || fail "no preview of the desktop window"
    icon_shown() {
        snap icon && [ "$(awk 'BEGIN { for (i = 0; i < 1024; i++) print "pixel", 496 + i % 32, 368 + int(i / 32) }' |
            xargs -d '\n' python3 "$WINE_SHOT_PY" each "$t/icon.png")" = "$(tr -d '\r' <"$t/host.txt" | sed -n 's/^icon //p')" ]
    }
    wait_until 30 icon_shown || fail "the preview did not draw the icon at (496, 368) (see icon.png)"
    ;;
low-screen)
    wine_start_display "$t" 640x300x24
    (cd "$t" && export WINEDEBUG="$WINEDEBUG,+msg" && exec "$WINE" saver_probe.exe run.txt run "$program.SCR" /s) \
        >>"$t/wine.log" 2>&1 &
    wait_until 30 ended || fail "the saver did not close on a screen of 300 rows"
    closed_on "WM_TIMER 1 *" && has_line run.txt "exit 0" ||
        fail "the saver did not close itself at its first tick: $(tr '\n' ' ' <"$t/run.txt"), the close after: $closed"
    ;;
sound)
    wine_record_sound "$t/out.wav"
    wine_start_display "$t"
    start_saver
    wait_until 20 sound_over 400000 || fail "no sound was played"
    retry_until 30 5 "xdotool key space" ended || fail "a key did not end the saver"
    rms=$(wav_rms "$t/out.wav")
    [ "$rms" -gt 100 ] || fail "the recorded sound is silent (RMS $rms)"
    ;;
*)
    fail "unknown scenario"
    ;;
esac
echo "ok ($program $scenario)"
