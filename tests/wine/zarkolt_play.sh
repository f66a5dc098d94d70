#!/bin/sh
# End-to-end checks of ZARKOLT.EXE (or KLUNO.EXE, RONKU.EXE, DOLLIX.EXE) under Wine that play the
# game: the lives setting, the test mode's tone, and a silent game without a
# sound device. One case per run:
#   zarkolt_play.sh CASE BASE_PREFIX WORK_DIR WINDOWS_BUILD DRIVER.EXE [PROGRAM]
# PROGRAM: ZARKOLT (the default), KLUNO, RONKU or DOLLIX.
# CASE: lives (ZARKOLT, DOLLIX), tone (not RONKU), no-sound.
# The game runs in a Wine virtual desktop on a private X display; the driver posts commands to
# it, keys go to its window. Every wait is on a condition with a time-out.
set -eu
. "$(dirname "$0")/wine-env.sh"
case=$1 base=$2 t=$3 build=$4 driver=$5 program=${6:-ZARKOLT}
WINE_TEST=$case WINE_GAME=$program WINE_PROGRAM=$program WINE_KEY="HKCU\\Software\\Velto\\$program"

# The client area; the sound menu item; the test tone: how long to record
# after test mode began, the band of its frequency and the quarter seconds it
# must last.
cw=224 ch=288
case $program in
    KLUNO) sound_command=152 tone_seconds=12 tone_band="430 452" tone_quarters=24 ;;
    RONKU) sound_command=151 ;;
    DOLLIX) cw=288 ch=224 sound_command=146 tone_seconds=12 tone_band="427 453" tone_quarters=24 ;;
    *) sound_command=146 tone_seconds=12 tone_band="430 452" tone_quarters=12 ;;
esac

rm -rf "$t"
mkdir -p "$t/velto/$program"
cp "$build/velto/$program/$program.EXE" "$t/velto/$program/"
wine_use_prefix "$base" "$t"
trap wine_stop EXIT
export VELTO_DESKTOP=velto VELTO_GAME_CLASS=$program

start_game() {
    wine_desktop "$t/wine.log" "$t/velto/$program" 1024x768 game_shown "$program.EXE" || fail "no game window"
    asks window || fail "no game window"
    activate_game
    wait_until 20 client_is $cw $ch || fail "client area ${width:-?} x ${height:-?}, not $cw x $ch"
}

wine_start_display "$t"
drive_start "$driver" "$t"

case $case in
lives)
    # Three ships (dolls) by default: two wait on the bottom line (on
    # DOLLIX's left edge). Five from the settings dialog: the game resets and
    # shows four.
    if [ "$program" = DOLLIX ]; then
        waiting=dolls_are five=03000100343536372E16170003310002030002038D
    else
        waiting=ships_are five=03000134353637171900010203F0
    fi
    start_game
    coin_and_start $waiting 2
    setting="$program: ｹﾞｰﾑの設定"
    drive command 148
    asks wait "$setting@1016" || fail "no settings dialog"
    drive select "$setting" 1016 3 change
    drive click "$setting@1016" 1
    asks wait "$setting@65535" || fail "no reset notice"
    drive click "$setting@65535" 1
    asks gone "$setting" || fail "the dialog stays"
    activate_game
    wait_until 20 value_is Configuration $five || fail "lives not saved"
    coin_and_start $waiting 4
    stop_game
    ;;
tone)
    # ALSA writes what Wine plays into a file (22,050 Hz, 16-bit, mono).
    wine_record_sound "$t/out.wav"
    start_game
    wait_until 20 sound_over 44 || fail "no sound was played"
    [ "$(drive menu $sound_command)" = 1 ] || fail "the sound item $sound_command is greyed"
    # The recording from just before F10 on (however late the caption is
    # seen), 4 s more than the test tone needs.
    from=$(size_of "$t/out.wav")
    tone_seconds=$((tone_seconds + 4))
    key F10
    test_mode() { xdotool search --name "^$program - ﾃｽﾄﾓｰﾄﾞ\$"; }
    wait_until 10 test_mode || fail "no test mode"
    wait_until 30 sound_over $((from + 22050 * 2 * tone_seconds)) || fail "the recording stopped"
    stop_game
    # ZARKOLT's sound test steps every 1.5 s, voices 1-3 each playing A4
    # (440 Hz) for 4.5 s in a row, no tune holds a note that long; KLUNO's
    # test screen holds a 440 Hz sine; DOLLIX's sound test begins with a
    # steady 440 Hz tone.
    longest=$(tone_run "$t/out.wav" "$from" $tone_seconds $tone_band)
    [ "$longest" -ge $tone_quarters ] ||
        fail "the 440 Hz test tone lasts $longest quarter seconds (see out.wav.tones)"
    ;;
no-sound)
    # No audio driver (the prefix's own setting): the game runs silent.
    start_game
    snap silent
    picture_moves silent || fail "the game does not run without sound"
    [ "$(drive menu $sound_command)" = 0 ] || fail "the sound item $sound_command is not greyed"
    stop_game
    ;;
*)
    fail "unknown case"
    ;;
esac
echo "ok ($case)"
