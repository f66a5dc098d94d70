#!/bin/sh
# End-to-end tests of ZARKOLT.EXE (or SUPERZAR.EXE, KLUNO.EXE, RONKU.EXE,
# DOLLIX.EXE) under Wine, in a Wine virtual desktop on a private X display,
# with our embedded game data.
#   zarkolt.sh SCENARIO BASE_PREFIX WORK_DIR WINDOWS_BUILD [PROGRAM]
# PROGRAM: ZARKOLT (the default), SUPERZAR, KLUNO, RONKU or DOLLIX.
# Scenarios: window, maximized, fullscreen, modex, pause, close, help, sound,
# no-sound and play, overlay, mute, about (RONKU); startup (prints the
# start-up time); no-test-mode for SUPERZAR; high-score for SUPERZAR, KLUNO and
# DOLLIX; test-mode for KLUNO and DOLLIX; controls for DOLLIX; every-frame for
# ZARKOLT. RONKU has fixed settings, no registry and no card.
# Every wait is on a condition with a time-out; everything started here is
# stopped through this test's own prefix and display.
set -eu
. "$(dirname "$0")/wine-env.sh"
scenario=$1 base=$2 t=$3 build=$4 program=${5:-ZARKOLT}
WINE_TEST=$scenario
# cw x ch: the client area at zoom 1 (DOLLIX's picture lies on its side).
# The 640 x 480 screen: the picture's place, the cards' places and size, two
# points of the black frame around the picture. The flags, and the size of
# "Configuration" in bytes.
cw=224 ch=288
picture="208 96" cards="16 108 456 108" card="168 264" frame="203 200 436 300"
flags="SoundMute JoystickUse JoyAxisExchange FullScreen ModeX Maximize"
record=14
case $program in
    SUPERZAR) title='SUPER ZARKOLT' ;;
    KLUNO) title=KLUNO record=11 ;;
    RONKU) title=RONKU fixed_settings=1 with_card=0 ;;
    DOLLIX)
        title=DOLLIX cw=288 ch=224 record=21
        picture="176 128" cards="34 152 506 152" card="100 176" frame="170 122 470 358"
        flags="SoundMute JoystickUse FullScreen ModeX Maximize"
        ;;
    *) title=ZARKOLT ;;
esac
fixed_settings=${fixed_settings:-0} with_card=${with_card:-1} WINE_GAME=$title WINE_PROGRAM=$program
regkey="HKCU\\Software\\Velto\\$title" WINE_KEY=$regkey
# The game's own sign of a game for one begun: ZARKOLT's two ships in reserve,
# DOLLIX's two dolls, KLUNO's credit taken.
case $program in
    KLUNO) playing="credit_is 0" ;;
    DOLLIX) playing="dolls_are 2" ;;
    *) playing="ships_are 2" ;;
esac
other_key='HKCU\Software\Velto\ZARKOLT' # the other edition's, for SUPERZAR

rm -rf "$t"
mkdir -p "$t/velto/$program"
cp "$build/velto/$program/$program.EXE" "$t/velto/$program/"
cp "$build/tests/wine/LAUNCHER.EXE" "$t/velto/"
wine_use_prefix "$base" "$t"
trap wine_stop EXIT

setting() { reg add "$regkey" /v "$1" /t REG_SZ /d "$2" /f; }
# A machine reset saves the settings: "Configuration" comes back once deleted.
saved() { [ -n "$(value Configuration)" ]; }
forget() { reg delete "$regkey" /v Configuration /f; }

start_game() {
    wine_desktop "$t/wine.log" "$t/velto/$program" "$screen" game_shown "$program.EXE" ||
        fail "no window with caption $title"
    activate_game
    wait_until 20 client_is ${1:-$cw} ${2:-$ch} ||
        fail "client area ${width:-?} x ${height:-?}, not ${1:-$cw} x ${2:-$ch}"
}

# The game's frames run (its CPU time); stop_frames REASON...: after REASON
# (a shell text), they stop; the picture then is "stopped".
stop_frames() {
    wait_until 10 frames_run || fail "no thread of the game waits for frames (waits in 3 s: ${running:-?})"
    eval "$1"
    wait_until 10 frames_stopped || fail "frames advance $2 (waits in 3 s: ${idle:-?}; running: $running)"
    snap stopped
}
# A click on the desktop takes the activation away: no frame advances.
unfocus_game() {
    stop_frames 'xdo mousemove 900 700 click 1
        wait_until 10 game_caption_is inactive || fail "a click on the desktop left the game active ($caption)"' \
        "while another program is active"
}

launcher_ran() { [ -f "$t/velto/LAUNCHER.RAN" ]; }

# The recorded sound (wine_record_sound "$t/out.wav"): some seconds of it,
# and not silence.
recorded() { sound_over 400000; }
heard() { [ "$(wav_rms "$t/out.wav")" -gt 100 ]; }

# close_game SECONDS: Alt+F4 to the game window (again every five seconds,
# in case the window was busy) until the launcher has run after the shut-down.
close_game() {
    alt_f4() {
        w=$(game_window) && [ -n "$w" ] || return 0
        game_click
        xdotool key --window "$w" alt+F4 2>/dev/null || true
    }
    retry_until "$1" 5 alt_f4 launcher_ran
}

# DOLLIX's inputs on its test screen: four groups of four bits (coin,
# player 1's stick, player 2's, the buttons and starts; the sticks side by
# side on one line, coin and buttons on the next but one), each a mask of
# 32 x 8 pixels, 256 a row.
dollix_inputs() {
    snap inputs
    for at in 96,40 96,24 208,24 208,40; do
        $shot mask "$t/inputs.png" $((left + ${at%,*})) $((top + ${at#*,})) 32 8 f8f8f8
    done | tr -d '\n'
}
input_row() { echo "$1" | cut -c$(($2 * 256 + 1))-$(($2 * 256 + 256)); }

# The test screen: black under its heading.
dollix_test_screen() {
    snap test
    [ "$($shot where "$t/test.png" $((left + 16)) $((top + 24)) 256 176 000000 | cut -d' ' -f1)" -gt 20000 ]
}

# Where the pixels of a colour lie in the playfield beside the house and
# above it (where a doll may walk however long the test takes to look), from
# the playfield's top-left: "count mean-x mean-y".
playfield() {
    snap field
    $shot where "$t/field.png" $((left + 16)) $((top + 24)) 256 104 "$1" $((left + 120)) $((top + 128)) 152 84
}

# moves_by KEY AXIS SIGN WHERE: a figure moves while KEY is held: holds the
# key, pushed again before each look as a keyboard's repeat does (a loaded
# Wine can lose a held key), until what the command WHERE finds ("count
# mean-x mean-y"; AXIS 2 is x, 3 is y) has gone 16 pixels the SIGN way (status
# 1 where it never does).
moves_by() {
    mv_key=$1 mv_axis=$2 mv_sign=$3 mv_where=$4
    found() { set -- $($mv_where) && [ "${1:-0}" -gt 0 ] && eval "at=\$$mv_axis"; }
    wait_until 10 found || fail "nothing found by $mv_where"
    from=$at
    gone() { xdo keydown --window "$(game_window)" "$mv_key" && found && [ $(((at - from) * mv_sign)) -ge 16 ]; }
    hold_until "$mv_key" 5 gone
}
# moves_in_game START WHAT KEY AXIS SIGN WHERE: moves_by, where a game that
# ended (its figures caught for good while a loaded machine looked slowly) is
# started again by the command START, three times in a test at most.
moves_in_game() {
    mg_start=$1 mg_what=$2
    shift 2
    until moves_by "$@"; do
        [ $((restarts = ${restarts:-0} + 1)) -le 3 ] && $mg_start || fail "$1 does not move $mg_what"
    done
}

# A window maximized from its menu keeps its top-left corner: it needs a
# taller screen.
screen=1024x768
[ "$scenario" = maximized ] && [ "$fixed_settings" = 1 ] && screen=1024x1024
wine_start_display "$t" "${screen}x24"

case $scenario in
window)
    start_game
    # The window shows before the first frame is drawn into it.
    attract_shown() { find_client client && [ "$($shot colours "$t/client.png" "$left" "$top" "$width" "$height")" -gt 8 ]; }
    wait_until 20 attract_shown || fail "the attract picture is missing"
    snap attract
    picture_moves attract || fail "the attract picture does not move"
    no_credit_shown
    [ "$program" != ZARKOLT ] || forget
    # F9 resets the machine: a credit goes (F9 again while it stays: a reset
    # may come twice); ZARKOLT's reset saves "Configuration".
    hold_until F2 10 credit_is 1 || fail "F2 gave no credit (read: $(credit))"
    retry_until 20 10 "key F9" credit_is 0 || fail "F9 did not reset the machine (the credit stays)"
    if [ "$program" = ZARKOLT ]; then
        wait_until 10 saved || fail "F9's reset saved no settings"
        forget
    fi
    # A credit shown, then the game's own sign of a start.
    coin_and_start $playing
    # Test mode: the caption changes; F10 again takes it back. ZARKOLT resets
    # the machine, and so saves "Configuration" (as F9 does), on the first
    # F10 only.
    key F10
    wait_until 10 window_named "$title - ﾃｽﾄﾓｰﾄﾞ" || fail "F10 gave no test-mode caption"
    snap test
    if [ "$program" = ZARKOLT ]; then
        saved || fail "the first F10 did not reset the machine"
        forget
    fi
    key F10
    wait_until 10 window_named "$title" || fail "the caption did not come back after F10"
    [ "$program" != ZARKOLT ] || ! saved || fail "the second F10 reset the machine again"
    ;;
maximized)
    if [ "$fixed_settings" = 1 ]; then
        # Maximized from the window menu.
        start_game
        # Again (after Esc for a menu that opened) while the window stays small.
        retry_until 20 30 "key Escape; key alt+space; key x" client_is $((2 * cw)) $((2 * ch)) ||
            fail "maximized client area ${width:-?} x ${height:-?}, not $((2 * cw)) x $((2 * ch))"
    else
        setting Maximize 1
        start_game $((2 * cw)) $((2 * ch))
    fi
    snap zoomed
    picture_moves zoomed || fail "the maximized picture does not move"
    ;;
fullscreen)
    start_game
    key F11
    # 640 x 480: card background (pen 1) in the corner, the black frame
    # around the picture, the card on both sides, the picture in the middle.
    set -- $picture $cards $card $frame
    px=$1 py=$2 c1x=$3 c1y=$4 c2x=$5 c2y=$6 cardw=$7 cardh=$8 f1x=$9
    shift 9
    f1y=$1 f2x=$2 f2y=$3
    # (One reading of the screenshot for all its points.)
    screen_is_card() {
        snap full
        set -- $($shot each "$t/full.png" "pixel 4 4" "pixel 636 476" "pixel 700 700" "pixel $f1x $f1y" \
            "pixel $f2x $f2y" "colours $c1x $c1y $cardw $cardh" "colours $c2x $c2y $cardw $cardh" \
            "colours $px $py $cw $ch")
        [ $# = 8 ] && [ "$1" = "$2" ] && [ "$1" != "$3" ] && [ "$4" = 000000 ] && [ "$5" = 000000 ] &&
            [ "$6" -gt 4 ] && [ "$7" -gt 4 ] && [ "$8" -gt 8 ]
    }
    # Without a card: the border colour, the black rectangle (200, 88)-(440,
    # 392) and the picture at (208, 96).
    screen_is_plain() {
        snap full
        set -- $($shot each "$t/full.png" "pixel 4 4" "pixel 635 475" "pixel 196 200" "pixel 203 200" \
            "pixel 300 90" "pixel 436 388" "colours 16 108 168 264" "colours $px $py $cw $ch")
        [ $# = 8 ] && [ "$1" = 0c140c ] && [ "$2" = 0c140c ] && [ "$3" = 0c140c ] && [ "$4" = 000000 ] &&
            [ "$5" = 000000 ] && [ "$6" = 000000 ] && [ "$7" = 1 ] && [ "$8" -gt 8 ]
    }
    if [ "$with_card" = 1 ]; then
        wait_until 20 screen_is_card || fail "the 640 x 480 screen with the card did not show"
    else
        wait_until 20 screen_is_plain || fail "the plain 640 x 480 screen did not show"
    fi
    left=$px top=$py width=$cw height=$ch
    picture_moves full || fail "the full-screen picture does not move"
    key F11
    wait_until 20 client_is $cw $ch || fail "the window did not come back after full screen"
    snap back
    picture_moves back || fail "the picture does not move after full screen"
    ;;
every-frame)
    # ZARKOLT's attract moves its stars in every frame: the picture on the X
    # screen, read every 2 ms for 2 s, changes at no less than half the frame
    # rate (62.5 frames a second), in the window and in full screen. A page
    # of the attract that stands still, or a stretch in which a loaded
    # machine runs fewer frames, is read past.
    most=0
    every_frame() {
        changes=$(python3 "$(dirname "$0")/changes.py" "$left" "$top" "$width" "$height" 2 | cut -d' ' -f1)
        [ -n "$changes" ] || return 1
        [ "$changes" -le $most ] || most=$changes
        [ "$changes" -ge 63 ]
    }
    start_game
    wait_until 20 every_frame || fail "the window's picture changed at most $most times in 2 s, not 63"
    echo "the window's picture changed $changes times in 2 s"
    key F11
    full_screen() {
        snap full && set -- $($shot each "$t/full.png" "pixel 4 4" "pixel 636 476" "pixel 700 700") &&
            [ "$1" = "$2" ] && [ "$1" != "$3" ]
    }
    wait_until 20 full_screen || fail "the 640 x 480 screen did not show"
    set -- $picture
    left=$1 top=$2 width=$cw height=$ch most=0
    wait_until 20 every_frame || fail "the full-screen picture changed at most $most times in 2 s, not 63"
    echo "the full-screen picture changed $changes times in 2 s"
    ;;
modex)
    setting ModeX 1
    start_game
    key F11
    # 320 x 240: black frame of 16 columns and 8 rows, the turned picture
    # (DOLLIX's own picture as it is).
    screen_is_turned() {
        snap turned
        set -- $($shot each "$t/turned.png" "pixel 8 120" "pixel 160 3" "pixel 160 236" "colours 16 8 288 224" \
            "colours 330 10 300 200")
        [ $# = 5 ] && [ "$1" = 000000 ] && [ "$2" = 000000 ] && [ "$3" = 000000 ] && [ "$4" -gt 8 ] && [ "$5" -le 1 ]
    }
    wait_until 20 screen_is_turned || fail "the turned 320 x 240 picture did not show"
    key F11
    wait_until 20 client_is $cw $ch || fail "the window did not come back after full screen"
    ;;
pause)
    start_game
    unfocus_game
    activate_game
    picture_moves stopped || fail "the game does not resume on activation"
    ;;
close)
    start_game
    # What the start wrote goes: the close saves the settings anew.
    [ "$fixed_settings" = 1 ] && key F9
    [ "$fixed_settings" = 1 ] || reg delete "$regkey" /va /f
    close_game 20 || fail "the launcher did not start after closing"
    if [ "$fixed_settings" = 1 ]; then
        # Nothing is stored, not even after a reset.
        "$WINE" reg query "$regkey" >/dev/null 2>&1 && fail "the program made the key $regkey"
    else
        # One query for the whole key (each Wine start costs time).
        "$WINE" reg query "$regkey" 2>/dev/null | tr -d '\r' >"$t/key.txt" || fail "no key $regkey"
        for value in Configuration $flags; do
            grep -q "^ *$value " "$t/key.txt" || fail "no value $value"
        done
        configuration=$(awk '$1 == "Configuration" { print $3 }' "$t/key.txt")
        [ ${#configuration} = $((2 * record)) ] || fail "Configuration is $configuration, not $record bytes"
        [ "$(grep -c REG_SZ "$t/key.txt")" = "$(echo $flags | wc -w)" ] || fail "not just the flags $flags"
    fi
    ;;
help)
    # Wine's help viewer asks about the missing help file and waits.
    export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
    start_game
    stop_frames 'key F1
        wait_until 30 window_named "(エラー|Error)" || fail "F1 brought no question of the help viewer"' \
        "while the help question is up"
    close_game 30 || fail "the program hangs after F1 without a help file"
    ;;
sound)
    # ALSA writes what Wine plays into a file (22,050 Hz, 16-bit, mono).
    wine_record_sound "$t/out.wav"
    start_game
    wait_until 20 recorded || fail "no sound was played"
    # The attract mode's sound is not silence.
    wait_until 20 heard || fail "the recorded sound is silent (RMS $(wav_rms "$t/out.wav"))"
    close_game 30 || fail "the launcher did not start after closing"
    ;;
mute)
    wine_record_sound "$t/out.wav"
    start_game
    wait_until 20 recorded || fail "no sound was played"
    wait_until 20 heard || fail "the sound before F12 is silent (RMS $(wav_rms "$t/out.wav"))"
    key F12
    # What was on its way when the voices stopped passes first, however long
    # the key takes; from then on nothing but silence is written: ten
    # stretches of 100,000 bytes (2.3 s each) in a row, longer than any quiet
    # of the attract's own.
    from=$(size_of "$t/out.wav") quiet=0 rms=""
    silenced() {
        [ "$(size_of "$t/out.wav")" -gt $((from + 100000)) ] || return 1
        rms=$(wav_rms "$t/out.wav" "$from")
        if [ "$rms" -le 2 ]; then quiet=$((quiet + 1)); else quiet=0; fi
        from=$(size_of "$t/out.wav")
        [ $quiet = 10 ]
    }
    wait_until 30 silenced || fail "the sound goes on after F12 (RMS ${rms:-?}; no sound written when none)"
    ;;
startup)
    # From the launch to an attract picture that has changed: printed, for
    # the report (the time depends on the machine's load, so no limit here).
    # The change happened between the last two screenshots.
    launched=$(date +%s.%N)
    start_game
    attract_shown() {
        find_client first && shown=$(date +%s.%N) &&
            [ "$($shot colours "$t/first.png" "$left" "$top" "$width" "$height")" -gt 8 ]
    }
    wait_until 30 attract_shown || fail "the attract picture is missing"
    moved=$shown
    changed() {
        unchanged=$moved
        snap later
        moved=$(date +%s.%N)
        differs first later
    }
    wait_until 30 changed || fail "the attract picture does not move"
    since() { echo "$1 - $launched" | bc | xargs printf '%.2f'; }
    echo "start-up of $program.EXE: the attract picture after $(since "$shown") s;" \
        "it changed after $(since "$unchanged")-$(since "$moved") s"
    ;;
test-mode)
    # F10 shows the test screen at once, F10 again takes the game back, with no machine reset
    # (which would save the settings). KLUNO keeps the two credits inserted before (a reset
    # would leave a coin of its test screen at most); DOLLIX's program starts over as the test
    # switch goes off. On KLUNO's test screen F2 lights COIN while held, F5 the service switch.
    start_game
    if [ "$program" = KLUNO ]; then
        no_credit_shown
        hold_until F2 10 credit_is 1 || fail "F2 gave no credit"
        hold_until F2 10 credit_is 2 || fail "the second F2 gave no credit"
    fi
    wait_until 20 saved || fail "the start-up saved no settings"
    forget
    key F10
    wait_until 10 window_named "$title - ﾃｽﾄﾓｰﾄﾞ" || fail "F10 gave no test-mode caption"
    # KLUNO's test screen: its grid fills rows 24-31.
    test_screen() {
        [ "$program" = KLUNO ] || { dollix_test_screen; return; }
        snap test
        [ "$($shot where "$t/test.png" $((left + 16)) $((top + 192)) 192 64 9191aa | cut -d' ' -f1)" -gt 1000 ]
    }
    wait_until 10 test_screen || fail "no test screen after F10"
    if [ "$program" = KLUNO ]; then
        # The digits of the test screen's inputs (white on black): digit X Y
        # reads one from the last screenshot.
        digit() { $shot mask "$t/cell.png" $((left + $1)) $((top + $2)) 8 8 ffffff; }
        snap cell
        coin_off=$(digit 40 48) service_off=$(digit 168 48)
        [ "$(echo "$coin_off" | tr -d 0)" != "" ] || fail "no coin digit on the test screen"
        [ "$(echo "$service_off" | tr -d 0)" != "" ] || fail "no service digit on the test screen"
        # inputs_are COIN SERVICE: one screenshot shows each lit (1) or dark (0).
        lit() { if [ "$(digit "$1" 48)" = "$2" ]; then echo 0; else echo 1; fi; }
        inputs_are() {
            snap cell
            [ "$(lit 40 "$coin_off")$(lit 168 "$service_off")" = "$1$2" ]
        }
        # F2 held: COIN lit, and still lit after F5 has been seen to go on and
        # off (frames later); dark once F2 is up.
        xdo keydown --window "$(game_window)" F2
        wait_until 10 inputs_are 1 0 || fail "F2 does not light COIN"
        hold_until F5 10 inputs_are 1 1 || fail "F5 does not light the service switch while COIN is lit"
        wait_until 10 inputs_are 1 0 || fail "COIN does not stay lit while F2 is held (or the service switch stays on)"
        xdo keyup --window "$(game_window)" F2
        wait_until 10 inputs_are 0 0 || fail "COIN stays lit after F2"
    fi
    key F10
    wait_until 10 window_named "$title" || fail "the caption did not come back after F10"
    not_test_screen() { ! test_screen; }
    wait_until 10 not_test_screen || fail "the test screen stays after F10"
    ! saved || fail "test mode reset the machine (the settings were saved)"
    credited() { [ "$(credit)" -ge 2 ] 2>/dev/null; }
    if [ "$program" = KLUNO ]; then
        wait_until 10 credited || fail "the credits are lost after test mode (a reset?; read: $(credit))"
    else
        snap after
        picture_moves after || fail "the game does not run after test mode"
    fi
    ;;
controls)
    # DOLLIX's keys reach the board: on the test screen each key lights a
    # bit in its own row only (coin, player 1, player 2, the buttons and
    # starts), and goes out on release.
    start_game
    key F10
    wait_until 10 dollix_test_screen || fail "no test screen after F10"
    inputs_shown() { idle=$(dollix_inputs) && [ "$(input_row "$idle" 0 | tr -d 0)" != "" ]; }
    wait_until 10 inputs_shown || fail "no input bits on the test screen"
    for pair in F2:0 F3:3 F4:3 Up:1 Down:1 Left:1 Right:1 w:2 x:2 a:2 d:2 space:3 Shift_L:3; do
        name=${pair%:*} row=${pair#*:}
        only_row() {
            now=$(dollix_inputs)
            for r in 0 1 2 3; do
                if [ $r = "$row" ]; then
                    [ "$(input_row "$now" $r)" != "$(input_row "$idle" $r)" ] || return 1
                else
                    [ "$(input_row "$now" $r)" = "$(input_row "$idle" $r)" ] || return 1
                fi
            done
        }
        idle_again() { [ "$(dollix_inputs)" = "$idle" ]; }
        hold_until "$name" 10 only_row || fail "$name does not light a bit in row $row alone"
        wait_until 10 idle_again || fail "the bit of $name stays lit"
    done
    key F10
    wait_until 10 window_named "$title" || fail "the caption did not come back after F10"
    # Credits, F9 (a reset takes them), two credits and start 2: a game
    # for two, in which the arrows move player 1's doll (red) and A and D
    # player 2's (blue).
    not_test_screen() { ! dollix_test_screen; }
    wait_until 10 not_test_screen || fail "the test screen stays after F10"
    no_credit_shown
    hold_until F2 10 credit_is 1 || fail "F2 gave no credit"
    # A reset may come twice: F9 again while the credit stays.
    retry_until 20 10 "key F9" credit_is 0 || fail "the credit stays after F9"
    hold_until F2 10 credit_is 1 || fail "F2 gave no credit after the reset"
    hold_until F2 10 credit_is 2 || fail "the second F2 gave no credit"
    hold_until F4 10 credit_is 0 || fail "F4 started no game"
    # A game that ends is started again as at first.
    game_for_two() { hold_until F2 10 credit_is 1 && hold_until F2 10 credit_is 2 && hold_until F4 10 credit_is 0; }
    for move in "a 2 -1 2848e0" "Left 2 -1 e82828" "d 2 1 2848e0"; do
        set -- $move
        moves_in_game game_for_two "the doll in colour $4" "$1" "$2" "$3" "playfield $4"
    done
    ;;
play)
    # RONKU's game: a check screen first (its title row at the top, left of
    # the frame-rate display), then CREDIT 0; F2 gives a credit, F3 takes it
    # once a start is allowed (not while the check runs). In the game the arrows walk Ronku about
    # the garden (rows 24-263): its coat's sand, 40 pixels at least (a bush may hide some), near
    # where it was last (a visitor with some sand may cross), else anywhere (one caught starts
    # again in the middle). Space throws pebbles first (a ring of grey 4 x 3: the crow's grey is
    # its wings), while Ronku has all its lives; F9 brings the check screen back.
    start_game
    title_row() { snap "$1" && [ "$($shot colours "$t/$1.png" "$left" $((top + 16)) 184 8)" -gt 1 ]; }
    wait_until 20 title_row check || fail "no check screen"
    no_credit_shown
    hold_until F2 10 credit_is 1 || fail "F2 gave no credit (read: $(credit))"
    hold_until F3 10 credit_is 0 || fail "F3 did not take the credit"
    # A credit in hand: a game that ends leads to the credit screen, not to the demonstration.
    hold_until F2 10 credit_is 1 || fail "F2 gave no credit in the game"
    seen() { snap garden && set -- $($shot where "$t/garden.png" "$left" $((top + 24)) 224 240 dab655) && [ "$1" -ge 40 ] && echo "$2 $(($3 + 24))" >"$t/ronku"; }
    wait_until 10 seen || fail "no Ronku in the garden"
    near() { read rx ry <"$t/ronku" && snap garden && $shot where "$t/garden.png" $((left + rx + $1)) $((top + ry + $2)) "$3" "$4" "$5"; }
    ronku() {
        { set -- $(near -24 -24 48 48 dab655) && [ "$1" -ge 40 ] || { seen && set -- $(near -24 -24 48 48 dab655); }; } &&
            [ "$1" -ge 40 ] && read rx ry <"$t/ronku" && echo "$((rx - 24 + $2)) $((ry - 24 + $3))" | tee "$t/ronku" | sed "s/^/$1 /"
    }
    pebble() {
        snap garden && $shot mask "$t/garden.png" "$left" $((top + 24)) 224 240 b6b6aa | awk '{ for (i = 1; i < length($0) - 460; i++)
            if (substr($0, i, 4) == "1111" && substr($0, i + 224, 4) == "1001" && substr($0, i + 448, 4) == "1111") f = 1 } END { exit !f }'
    }
    hold_until space 5 pebble || fail "Space throws no pebble"
    # A game that ends starts again on the credit in hand.
    game_again() { hold_until F3 10 credit_is 0 && hold_until F2 10 credit_is 1; }
    for move in "Left 2 -1" "Up 3 -1" "Right 2 1" "Down 3 1"; do moves_in_game game_again Ronku $move ronku; done
    check_again() { snap reset && [ "$($shot differ "$t/check.png" "$t/reset.png" "$left" $((top + 16)) 184 8)" = 0 ]; }
    retry_until 20 10 "key F9" check_again || fail "F9 did not bring the check screen back"
    ;;
overlay)
    start_game
    # The frame rate over the picture: two digits at (200, 16) and (208, 16)
    # and the fixed percent sign at (216, 16), one colour on black.
    percent=0111000101010010011101000000100000010111001001010100011100000000
    percent_shown() {
        find_client overlay || return 1
        ink=$($shot pixel "$t/overlay.png" $((left + 217)) $((top + 16)))
        [ "$ink" != 000000 ] &&
            [ "$($shot mask "$t/overlay.png" $((left + 216)) $((top + 16)) 8 8 "$ink")" = "$percent" ]
    }
    wait_until 20 percent_shown || fail "no frame-rate display"
    # The rate shown in white ("1" at 192 for 100, two digits at 200 and
    # 208): the lowest of 4 s of readings. Pauses (the game made inactive and
    # active again, as often as xdotool can): the first frame after each
    # measures the whole pause, and together they pull a value well below
    # that (each by up to 3 of the 32 frames a value averages).
    rate() { find_client overlay && rate=$($shot digits "$t/overlay.png" $((left + 192)) $((top + 16)) 3 ffffff "$WINE_FONT"); }
    lowest=999 readings_end=$(($(date +%s) + 4))
    while [ "$(date +%s)" -lt $readings_end ]; do rate && [ "$rate" -lt $lowest ] && lowest=$rate; done
    [ $lowest != 999 ] || fail "the frame rate shown cannot be read (${rate:-?})"
    pulled_down() { rate && [ "$rate" -le $((lowest - 6)) ]; }
    pauses() {
        for pause in 1 2 3 4 5; do
            xdo mousemove 900 700 click 1 sleep 0.02 mousemove --window "$(game_window)" 60 80 click 1 sleep 0.02
        done
    }
    retry_until 20 1 pauses pulled_down || fail "pauses pulled no value below $lowest - 6 (last: ${rate:-?})"
    ;;
about)
    start_game
    about="$title のﾊﾞｰｼﾞｮﾝ情報"
    key F1
    wait_until 20 window_named "$about" || fail "F1 opened no version box"
    snap about
    box=$(window_named "$about")
    closed() { ! window_named "$about"; }
    retry_until 20 5 'xdotool key --window "$box" Return' closed || fail "the version box did not close"
    snap after_about
    picture_moves after_about || fail "the game does not run after the version box"
    ;;
no-test-mode)
    start_game
    wait_until 20 has_value Score || fail "no key $regkey with a high-score record"
    "$WINE" reg query "$other_key" >/dev/null 2>&1 && fail "the program opened $other_key"
    # F10 is no accelerator here (Esc takes back the menu it selects): the
    # caption stays and the game runs on, its credit kept. Keys come in
    # order: once F2's second credit shows, F10 has been taken.
    no_credit_shown
    hold_until F2 10 credit_is 1 || fail "F2 gave no credit"
    key F10 Escape
    hold_until F2 10 credit_is 2 || fail "no second credit after F10 (a reset?; read: $(credit))"
    window_named "$title" || fail "the caption changed after F10"
    if xdotool search --name "^$title -" >/dev/null 2>&1; then fail "a test-mode caption showed"; fi
    ;;
high-score)
    # SUPERZAR: a saved table of ten scores of 0 (a good record: 84 zero
    # bytes), so that the first points make a new high score, and settings
    # of the other edition that must stay as they are. KLUNO and DOLLIX: the
    # first start's table, whose last place (500, 300) a few hits beat.
    if [ "$program" != SUPERZAR ]; then
        start_game
        wait_until 20 has_value Score || fail "no high-score record on the first start"
        before=$(value Score)
        shot_key=space weave_seconds=400 still_seconds=0
        # DOLLIX's dolls that weave may live on for ever: they stand still
        # now and then, so that the game ends.
        [ "$program" != DOLLIX ] || weave_seconds=40 still_seconds=40
    else
        before=$(printf '%0168d' 0)
        reg add "$regkey" /v Score /t REG_BINARY /d "$before" /f
        reg add "$other_key" /v Maximize /t REG_SZ /d 1 /f
        reg add "$other_key" /v Score /t REG_BINARY /d "$(printf '%0166d' 0)00" /f
        "$WINE" reg query "$other_key" >"$t/other-before.txt" 2>&1
        start_game
        shot_key=x weave_seconds=30 still_seconds=400
    fi
    snap attract
    picture_moves attract || fail "the attract picture does not move"
    press F2
    # Weave with the shot tapped to score, and press start 1 again until the
    # game takes it (it refuses while locked); then stand still and go on
    # tapping: the game ends within a minute and the same taps take the
    # initials (SUPERZAR, DOLLIX). KLUNO and DOLLIX get a new coin each round
    # for another game should one end below the table; start 1 ends KLUNO's
    # name entry.
    window=$(game_window)
    hold() { xdotool "$1" --window "$window" "$2" 2>/dev/null || true; }
    tap() {
        hold keydown $shot_key
        sleep 0.1
        hold keyup $shot_key
        sleep 0.1
    }
    # The phases go by the clock: each registry query is a Wine start of its
    # own, which takes seconds where Wine runs slowly. A quick machine has a
    # new high score within about two minutes; a game that Wine runs slowly
    # (through QEMU, on a loaded machine) gets until just before the test's
    # own time-out.
    start=$(date +%s)
    score=""
    until [ -n "$score" ] && [ "$score" != "$before" ]; do
        [ "$(date +%s)" -lt $((start + 1000)) ] || fail "no new high score was saved"
        [ -n "$(game_window)" ] || fail "the game window is gone"
        [ "$program" = SUPERZAR ] || press F2
        if [ $((($(date +%s) - start) % (weave_seconds + still_seconds))) -lt $weave_seconds ]; then
            press F3
            for direction in Left Right; do
                hold keydown "$direction"
                tap
                tap
                tap
                hold keyup "$direction"
            done
        else
            tap
            tap
            tap
            tap
            tap
        fi
        score=$(value Score)
    done
    [ ${#score} = ${#before} ] || fail "the saved record has ${#score} hex digits, not ${#before}"
    [ "$(echo "$score" | fold -w2 | awk '{ s = (s + ("0x" $1) + 0) % 256 } END { print s }')" = 0 ] ||
        fail "the saved record's check byte is wrong: $score"
    close_game 30 || fail "the launcher did not start after closing"
    if [ "$program" = SUPERZAR ]; then
        "$WINE" reg query "$other_key" >"$t/other-after.txt" 2>&1
        cmp -s "$t/other-before.txt" "$t/other-after.txt" || fail "the settings under $other_key changed"
    fi
    ;;
*)
    fail "unknown scenario"
    ;;
esac
echo "ok ($scenario)"
