# Shared set-up of the Wine tests; source it, then call the functions.
#
#   wine_base_prefix DIR      create (once) a clean 32-bit prefix in DIR
#   wine_use_prefix BASE T    copy BASE into the test's own dir T and point
#                             WINEPREFIX, HOME and the locale at it; the
#                             tests run without Wine's help viewer
#   wine_start_display T [WxHxD]  start a private Xvfb (1024x768x24), export DISPLAY
#   wine_record_sound FILE    send the test's sound to a WAV file (else none)
#   tone_run WAV FROM SECONDS LOW HIGH  longest run of quarter seconds of a
#                             recorded tone between LOW and HIGH Hz
#   wav_rms WAV [FROM]        the recording's RMS amplitude (16-bit samples)
#                             from byte FROM (the end of the header by default)
#   wait_until SECONDS COMMAND...  retry COMMAND until it succeeds (SECONDS
#                             as on a quick machine; see WINE_PATIENCE)
#   retry_until SECONDS EVERY ACTION COMMAND...  do ACTION (a shell text) and
#                             wait EVERY seconds for COMMAND, again and again:
#                             an input given until it is taken
#   sweep_until SECONDS WIDTH HEIGHT COMMAND...  move the pointer to and fro
#                             inside WIDTH x HEIGHT until COMMAND succeeds
#   drive_start DRIVER.EXE T  start the test driver (settings_driver.exe) once
#                             for the test, after the display
#   drive, asks COMMAND...    run a command of the driver, print what it prints
#                             (drive: its failure fails the test; asks: status)
#   drive_renew               end the driver and start a new one (for a new
#                             virtual desktop)
#   runs PID                  the process runs (and is not a zombie)
#   snap NAME; $shot ...      a screenshot as $t/NAME.png; shot.py reads it
#   xdo, reg ARGUMENTS...     xdotool, Wine's reg; their failure fails the test
#   window_named TEXT         the first window whose whole caption is TEXT
#   game_shown; stop_game     the game window shows; the game closed and ended
#   activate_game             click into the game window (its caption begins
#                             with $WINE_GAME) until it is drawn active
#   game_caption_is active|inactive  how its caption is drawn
#   find_client NAME; client_is W H  its client area (left top width height)
#   picture_moves NAME        the client area changes from screenshot NAME
#   frames_run; frames_stopped  the waits of the threads of $WINE_PROGRAM.EXE
#                             show its frames run, or that they stopped
#   value NAME; value_is NAME DATA; has_value NAME  the program's key
#                             ($WINE_KEY), through the test driver if any
#   size_of FILE; sound_over BYTES  sizes of files and of the recording
#   key, hold_until, press    keys to the game window
#   credit, credit_is N, no_credit_shown, ships_are N, dolls_are N, coin_and_start SIGN...
#                             the games' own signs on the picture
#   fail MESSAGE              end test $WINE_TEST as failed (and fail_report)
#   wine_desktop LOG DIR SCREEN SHOWN PROGRAM...  run a program in a virtual
#                             desktop until SHOWN, once the one before has
#                             ended; started again where Wine ended before
#                             its desktop showed
#   wine_processes            list the processes of this test's prefix and
#                             the state of its X server (for failure reports)
#   wine_stop                 stop this test's wineserver and Xvfb, remove
#                             the test's prefix copy
#
# Each test runs with its own prefix and X display; everything started here is
# stopped by pid or by its own prefix.
#
# The 32-bit Wine runs the 32-bit programs, natively or through QEMU where the
# kernel cannot run 32-bit programs (see tools/setup.sh). VELTO_WINE_BITS=64
# runs the 64-bit Wine instead, for the 64-bit build of the same programs,
# where the 32-bit Wine cannot run at all. Wine's own messages are off;
# VELTO_WINEDEBUG, where set, is Wine's WINEDEBUG (e.g. err+all,+ddraw), for a
# look into a test that fails.

if [ "${VELTO_WINE_BITS:-32}" = 64 ]; then
    export WINEARCH=win64
    export WINELOADER=/usr/lib/wine/wine64
    export WINESERVER=/usr/lib/wine/wineserver64
    WINE=/usr/lib/wine/wine64
    WINESERVER_CMD=/usr/lib/wine/wineserver64
else
    export WINEARCH=win32
    WINE=wine
    WINESERVER_CMD=wineserver
fi
export WINEDEBUG=${VELTO_WINEDEBUG:--all}
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"

# Bumped whenever wine_base_prefix sets up prefixes differently: older cached
# prefixes are made again.
WINE_PREFIX_VERSION=5

WINE_XVFB_PID=""
WINE_TEST_PREFIX=""

# The prefix's settings as a registry file (UTF-16 with a byte-order mark):
# unmanaged windows (with no window manager, a managed window's end costs
# seconds); no sound device (a test never plays on the machine's own; see
# wine_record_sound); the GDI renderer (no GL needed); the Japanese UI faces the dialogs ask for,
# in their Japanese and English names, drawn with the IPA fonts; Marlett for
# the caption buttons' symbols; the caption colours, active and not, that
# the tests read.
wine_prefix_settings() {
    printf '\377\376'
    printf '%s\r\n' 'Windows Registry Editor Version 5.00' '' \
        '[HKEY_CURRENT_USER\Software\Wine\X11 Driver]' '"Managed"="N"' '' \
        '[HKEY_CURRENT_USER\Software\Wine\Drivers]' '"Audio"=""' '' \
        '[HKEY_CURRENT_USER\Software\Wine\Direct3D]' '"renderer"="gdi"' '' \
        '[HKEY_CURRENT_USER\Control Panel\Colors]' '"ActiveTitle"="0 96 192"' '"GradientActiveTitle"="0 96 192"' \
        '"InactiveTitle"="112 112 112"' '"GradientInactiveTitle"="112 112 112"' '' \
        '[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]' \
        '"MS UI Gothic"="IPAPGothic"' '"ＭＳ Ｐゴシック"="IPAPGothic"' '"MS PGothic"="IPAPGothic"' \
        '"ＭＳ ゴシック"="IPAGothic"' '"MS Gothic"="IPAGothic"' '' \
        '[HKEY_LOCAL_MACHINE\Software\Microsoft\Windows NT\CurrentVersion\Fonts]' \
        '"Marlett (TrueType)"="marlett.ttf"' '' | iconv -f UTF-8 -t UTF-16LE
}

wine_base_prefix() {
    base=$1
    if [ "$(cat "$base/ready" 2>/dev/null)" = "$WINE_PREFIX_VERSION" ]; then return 0; fi
    rm -rf "$base"
    mkdir -p "$base/home"
    (
        export WINEPREFIX="$base/pfx" HOME="$base/home"
        unset DISPLAY
        "$WINE" wineboot -i >/dev/null 2>&1
        # Wine ships Marlett but does not install it into a prefix.
        for fonts in /usr/share/wine/fonts /usr/lib/wine/fonts; do
            if [ -f "$fonts/marlett.ttf" ]; then
                cp "$fonts/marlett.ttf" "$base/pfx/drive_c/windows/Fonts/"
                break
            fi
        done
        wine_prefix_settings >"$base/settings.reg"
        "$WINE" regedit /S "$base/settings.reg" >/dev/null 2>&1
        "$WINESERVER_CMD" -w
    )
    if [ ! -f "$base/pfx/system.reg" ]; then
        echo "wine: could not create a prefix in $base" >&2
        return 1
    fi
    # A private Japanese locale for the code page 932 texts.
    if [ ! -d "$base/locale/ja_JP.UTF-8" ]; then
        mkdir -p "$base/locale"
        localedef -i ja_JP -f UTF-8 "$base/locale/ja_JP.UTF-8" >/dev/null 2>&1 || true
    fi
    echo "$WINE_PREFIX_VERSION" >"$base/ready"
}

wine_use_prefix() {
    base=$1
    t=$2
    rm -rf "$t/pfx"
    mkdir -p "$t/home"
    cp -a "$base/pfx" "$t/pfx"
    export WINEPREFIX="$t/pfx" HOME="$t/home"
    WINE_TEST_PREFIX="$t/pfx"
    unset XDG_CONFIG_HOME # (ALSA reads its file after HOME's .asoundrc)
    export WINEDLLOVERRIDES="$WINEDLLOVERRIDES;winhlp32.exe=d"
    if [ -d "$base/locale/ja_JP.UTF-8" ]; then
        export LOCPATH="$(cd "$base/locale" && pwd)" LANG=ja_JP.UTF-8
    fi
    # One wineserver for the whole test (it ends a minute after its last
    # program): the many short wine calls of a test neither pay for a new
    # server each nor meet one that is just ending.
    "$WINESERVER_CMD" -p60
}

# Starts a private Xvfb and exports DISPLAY. Display numbers go round from 100
# to 599, the last one given kept in the lock file below, so that a number is
# used again only long after (a server that is just ending may still remove
# the socket file of a new one on its number, and programs run through QEMU
# reach an X server by that file only). Where another server has the number,
# ours ends at once and the next is tried; so is the next where ours runs but
# cannot listen (two servers that start on a machine without the sockets'
# directory may both fail to make it). The server never resets: one that
# resets whenever its last client leaves (xdpyinfo here, any xdotool before
# Wine runs) refuses a client that comes during the reset.
wine_start_display() {
    t=$1
    if [ ! -d /tmp/.X11-unix ]; then
        mkdir -p /tmp/.X11-unix 2>/dev/null && chmod 1777 /tmp/.X11-unix 2>/dev/null || true
    fi
    xs_deadline=$(($(date +%s) + 180))
    # One test at a time chooses a number and starts its server: two servers
    # on one number, the loser may remove the winner's socket file as it ends.
    xs_lock=/tmp/.velto-display-lock
    exec 9>>$xs_lock
    flock -w 600 9 || true
    n=$(head -c 8 $xs_lock 2>/dev/null | tr -cd 0-9)
    n=${n:-99}
    while :; do
        n=$(((n - 99) % 500 + 100))
        while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$(((n - 99) % 500 + 100)); done
        Xvfb ":$n" -screen 0 "${2:-1024x768x24}" -nolisten tcp -noreset >"$t/xvfb.log" 2>&1 9>&- &
        WINE_XVFB_PID=$!
        xs_given_up=$(($(date +%s) + 60))
        until [ "$(tr -d ' \n' 2>/dev/null <"/tmp/.X$n-lock")" = "$WINE_XVFB_PID" ] &&
            [ -S "/tmp/.X11-unix/X$n" ] && DISPLAY=":$n" xdpyinfo >/dev/null 2>&1; do
            kill -0 "$WINE_XVFB_PID" 2>/dev/null || break
            if grep -q 'failed to create listener' "$t/xvfb.log" 2>/dev/null || [ "$(date +%s)" -ge $xs_given_up ]; then
                kill "$WINE_XVFB_PID" 2>/dev/null || true
                wait "$WINE_XVFB_PID" 2>/dev/null || true
                break
            fi
            sleep 0.1
        done
        # Ours holds the number's lock and answers (one that lost it ends).
        if kill -0 "$WINE_XVFB_PID" 2>/dev/null; then break; fi
        WINE_XVFB_PID=""
        [ "$(date +%s)" -lt $xs_deadline ] || {
            exec 9>&-
            echo "wine: Xvfb did not start (see $t/xvfb.log)" >&2
            return 1
        }
    done
    echo $n >$xs_lock 2>/dev/null || true
    exec 9>&-
    export DISPLAY=":$n"
}

# The time-outs of the waits below are given as what a quick machine needs;
# they wait ten times as long, for a machine that is loaded or runs Wine
# through an emulator. Every wait ends as soon as its condition holds.
WINE_PATIENCE=10

# wait_until SECONDS COMMAND...: runs COMMAND every 0.1 s until it succeeds;
# gives up (status 1) once SECONDS x WINE_PATIENCE have passed. The time-out
# goes by the clock: a try that is slow under load does not stretch it.
wait_until() {
    wu_seconds=$(($1 * WINE_PATIENCE))
    shift
    wine_wait $wu_seconds "$@"
}
# wine_wait SECONDS COMMAND...: the same for SECONDS as they are.
wine_wait() {
    wu_deadline=$(($(date +%s) + $1))
    shift
    until "$@" >/dev/null 2>&1; do
        [ "$(date +%s)" -lt $wu_deadline ] || return 1
        sleep 0.1
    done
}

# A game runs its frames only while it is active, and from its first
# activation on: a scenario goes on once the caption shows it active, not on
# any other change of the screen (such as the window's first paint). The click
# (the game ignores the mouse) comes once the client area has painted (one
# before may go to the desktop), and again every 5 s until it is taken. The
# caption colours are the prefix's own (wine_prefix_settings), read inside the
# game window's own rectangle.
# A screenshot or a reading of one that fails ends the test as failed (not
# as a picture that shows nothing).
WINE_SHOT_PY=$(cd "$(dirname "$0")" && pwd)/shot.py shot=shot_read
shot_read() { python3 "$WINE_SHOT_PY" "$@" || fail "shot.py $* failed"; }
WINE_ACTIVE=0060c0 WINE_INACTIVE=707070
snap() { import -window root "$t/$1.png" 2>"$t/snap.err" || fail "no screenshot $1: $(cat "$t/snap.err")"; }
xdo() { xdotool "$@" 2>/dev/null || fail "xdotool $* failed"; }
reg() { "$WINE" reg "$@" >/dev/null 2>&1 || fail "reg $* failed"; }
window_named() { xdotool search --name "^$1\$" | head -n 1 | grep .; }
game_window() { xdotool search --name "^$WINE_GAME" | head -n 1; }
game_shown() { [ -n "$(game_window)" ]; }
# The game window's rectangle on the screen: "left top width height".
game_rect() {
    xwininfo -id "$(game_window)" 2>/dev/null | awk '/Absolute upper-left X/ { x = $4 }
        /Absolute upper-left Y/ { y = $4 } /Width:/ { w = $2 } /Height:/ { h = $2 } END { print x, y, w, h }' | grep '[0-9]$'
}
activate_game() {
    wait_until 20 find_client painted || fail "the window \"$WINE_GAME\" never painted its client area"
    retry_until 20 5 game_click game_caption_is active ||
        fail "clicks into the picture did not make \"$WINE_GAME\" active (its caption: ${caption:-?})"
}
game_click() { xdotool mousemove --window "$(game_window)" 60 80 click 1 2>/dev/null || true; }
game_caption_is() {
    snap caption && caption=$($shot caption "$t/caption.png" $(game_rect) $WINE_ACTIVE $WINE_INACTIVE) &&
        [ "$caption" = "$1" ]
}
# find_client NAME: a screenshot NAME of the game window whose client area
# has painted; sets left top width height.
find_client() {
    snap "$1"
    set -- $($shot client "$t/$1.png" $(game_rect))
    [ $# = 4 ] || return 1
    left=$1 top=$2 width=$3 height=$4
}
client_is() { find_client client && [ "$width" = "$1" ] && [ "$height" = "$2" ]; }
# picture_moves NAME: waits until the client area changes from the
# screenshot NAME, and then once more (the first change may be the repaint
# of a picture that stands still).
differs() { [ "$($shot differ "$t/$1.png" "$t/$2.png" "$left" "$top" "$width" "$height")" -gt 0 ]; }
moved() { snap later && differs "$moved_from" later; }
picture_moves() { moved_from=$1 && wait_until 10 moved && cp "$t/later.png" "$t/moved.png" && moved_from=moved && wait_until 10 moved; }

# stop_game: the game closed through the test driver (WM_CLOSE), and its
# process gone (in a virtual desktop, whose process stays, its window).
stop_game() {
    drive close
    [ -z "${VELTO_DESKTOP:-}" ] || { drive closed && return; }
    game_ended() { ! kill -0 "$game_pid" 2>/dev/null; }
    wait_until 20 game_ended || fail "the game did not end"
}

# The game's own process (not its desktop's).
game_pid() {
    for pid in $(wine_prefix_pids); do
        case $(ps -o args= -p "$pid" 2>/dev/null | tr 'a-z' 'A-Z') in
            */DESKTOP=* | *GREP*) ;;
            *"$(echo "$WINE_PROGRAM" | tr 'a-z' 'A-Z').EXE"*) echo "$pid" && return 0 ;;
        esac
    done
    return 1
}
# waits_over PID: each thread's waits (the times it gave up the CPU) in 3 s, "TID:WAITS ..."
thread_waits() { grep -Hs ^voluntary_ctxt_switches "/proc/$1/task/"*/status | awk -F'[/:]' '{ print $5, $NF }'; }
waits_over() {
    thread_waits "$1" >"$t/waits" && sleep 3 &&
        thread_waits "$1" | awk 'NR == FNR { w[$1] = $2; next } { printf "%s:%d ", $1, $2 - w[$1] }' "$t/waits" -
}
# frames_run / frames_stopped: a thread of the game waits for each of its frames (62.5 a
# second), 20 times a second at least however slow they are; once they stop, it waits no
# more (sound and other work go on in other threads, whether the frames run or not).
frames_run() { running=$(waits_over "$(game_pid)") && echo "$running" | grep -Eq ':([6-9][0-9]|[0-9]{3,}) '; }
frames_stopped() {
    idle=$(waits_over "$(game_pid)") && echo "$running" "$idle" | tr ' ' '\n' |
        awk -F: '$2 >= 60 { busy[$1] = 1; next } $1 in busy && $2 <= 2 { found = 1 } END { exit !found }'
}

# Values of the program's key ($WINE_KEY): through the test driver where one
# runs, else through reg. The data as reg shows it (hex for binary values),
# or nothing.
value() {
    if [ -n "$WINE_DRIVE_DIR" ]; then
        asks value "${WINE_KEY#HKCU\\}" "$1" 2>/dev/null
    else
        "$WINE" reg query "$WINE_KEY" /v "$1" 2>/dev/null | tr -d '\r' | awk -v n="$1" '$1 == n { print $3 }'
    fi
}
value_is() { [ "$(value "$1")" = "$2" ]; }
has_value() { [ -n "$(value "$1")" ]; }

# Keys to the game window: key NAME... (a stroke), hold_until KEY SECONDS
# COMMAND... (KEY held down until COMMAND succeeds: a game that reads the key
# as a level sees it however slow its frames), press KEY (held for a moment,
# where nothing waits on its effect).
key() { xdo key --window "$(game_window)" "$@"; }
hold_until() {
    held=$1 held_status=0
    shift
    xdo keydown --window "$(game_window)" "$held"
    wait_until "$@" || held_status=1
    xdo keyup --window "$(game_window)" "$held"
    return $held_status
}
press() {
    xdo keydown --window "$(game_window)" "$1"
    sleep 0.1
    xdo keyup --window "$(game_window)" "$1"
}

# The games' own signs, read from the picture (after find_client): the
# credits, the digit after CREDIT on the bottom row, read by the letter font
# all our games draw with ("" where none shows); ZARKOLT's ship symbols in
# reserve on the bottom line (30 cyan pixels each); DOLLIX's dolls in reserve
# on the left edge, column 1 from row 4 (16 red pixels each), in a game for
# one (the demo plays for two and names player 2 in blue on the right edge).
WINE_FONT=$(cd "$(dirname "$0")/../../data/zarkolt/art" && pwd)/font.art
credit() {
    case $WINE_PROGRAM in
        KLUNO) set -- 56 280 ffffff ;;
        DOLLIX) set -- 232 216 f8f8f8 ;;
        RONKU) set -- 192 280 ffffff ;;
        *) set -- 202 280 ffffff ;;
    esac
    snap credit && $shot digits "$t/credit.png" $((left + $1)) $((top + $2)) 1 $3 "$WINE_FONT"
}
credit_is() { [ "$(credit)" = "$1" ]; }
no_credit_shown() { wait_until 30 credit_is 0 || fail "no credit 0 on the bottom row (read: $(credit))"; }
# counted PICTURE L T W H COLOUR UNIT: the pixels of COLOUR in the rectangle
# of the client area, in UNITs ("?" when not a whole number).
counted() {
    set -- "$7" $($shot where "$t/$1.png" $((left + $2)) $((top + $3)) "$4" "$5" "$6")
    [ $(($2 % $1)) = 0 ] && echo $(($2 / $1)) || echo "?"
}
ships_are() { snap lives && [ "$(counted lives 0 280 80 8 00ffff 30)" = "$1" ]; }
dolls_are() {
    snap lives && [ "$(counted lives 8 32 8 72 e82828 16)" = "$1" ] && [ "$(counted lives 280 16 8 16 2848e0 1)" = 0 ]
}
# coin_and_start SIGN...: no credit shown, a credit (F2 held until it
# shows), then start 1 (F3 held) until the game's own SIGN... shows.
coin_and_start() {
    no_credit_shown
    hold_until F2 10 credit_is 1 || fail "F2 gave no credit (read: $(credit))"
    hold_until F3 10 "$@" || fail "F3 started no game ($* never held)"
}

# Bytes in a file (0 when there is none); sound_over BYTES: the test's
# recording (wine_record_sound "$t/out.wav") has grown past BYTES.
size_of() { stat -c %s "$1" 2>/dev/null || echo 0; }
sound_over() { [ "$(size_of "$t/out.wav")" -gt "$1" ]; }

# wine_desktop LOG DIR SCREEN SHOWN PROGRAM [ARGUMENTS...]: runs PROGRAM (a
# Windows program) from DIR in a Wine virtual desktop of SCREEN (WxH) in the
# background, its output appended to LOG, and waits until the command SHOWN
# succeeds. The 32-bit Wine through QEMU now and then fails to load its X
# driver and ends before its desktop shows ("no driver could be loaded"): a
# desktop that ended before it showed, leaving neither itself nor the program
# running, is started again (three starts at most), and LOG says so. A
# desktop that is still closing (Wine ends it a while after its last window)
# is waited for first: a program started into it finds no display modes once
# it has gone. The test driver, where one runs, is renewed for each desktop
# after the first. Sets WINE_DESKTOP_PID; status 1 when SHOWN never
# succeeded.
WINE_DESKTOPS=0
wine_desktop() {
    wd_log=$1 wd_dir=$2 wd_screen=$3 wd_shown=$4 wd_program=$5
    shift 4
    wine_wait $((30 * WINE_PATIENCE)) wine_no_desktop || {
        echo "wine: the desktop before did not end" >>"$wd_log"
        return 1
    }
    if [ $WINE_DESKTOPS -gt 0 ] && [ -n "$WINE_DRIVE_DIR" ]; then drive_renew; fi
    WINE_DESKTOPS=$((WINE_DESKTOPS + 1))
    wd_attempt=1
    while :; do
        (cd "$wd_dir" && exec "$WINE" explorer "/desktop=velto,$wd_screen" "$@") >>"$wd_log" 2>&1 &
        WINE_DESKTOP_PID=$!
        wine_wait $((30 * WINE_PATIENCE)) wine_desktop_shown_or_ended || return 1
        "$wd_shown" >/dev/null 2>&1 && return 0
        [ $wd_attempt -lt 3 ] || return 1
        echo "wine: Wine ended before its desktop showed; starting it again" >>"$wd_log"
        wd_attempt=$((wd_attempt + 1))
    done
}
# wine_runs_any TEXT...: a process of the prefix runs whose command line holds
# one of the TEXTs (any case; the greps here, started with the prefix, are no
# program).
wine_runs_any() {
    wr_texts=""
    for wr_text in "$@"; do wr_texts="$wr_texts$wr_text
"; done
    for pid in $(wine_prefix_pids); do ps -o args= -p "$pid" 2>/dev/null || true; done |
        grep -v grep | grep -qiF -- "${wr_texts%?}"
}
wine_no_desktop() { ! wine_runs_any /desktop=velto; }
# Shown, or ended: the Wine started for it has ended, and neither a desktop
# nor the program runs in the prefix (other programs, the test driver among
# them, may run on).
wine_desktop_shown_or_ended() {
    "$wd_shown" || { ! runs "$WINE_DESKTOP_PID" && ! wine_runs_any /desktop=velto "$wd_program"; }
}

# retry_until SECONDS EVERY ACTION COMMAND...: does ACTION (a shell text, such
# as "key F2"), waits EVERY seconds (as they are) for COMMAND, and does ACTION
# again while COMMAND fails, until SECONDS x WINE_PATIENCE have passed. For an
# input that may come before the program takes it and does no harm when it
# comes twice.
retry_until() {
    ru_deadline=$(($(date +%s) + $1 * WINE_PATIENCE))
    ru_every=$2 ru_action=$3
    shift 3
    while :; do
        eval "$ru_action" || true
        wine_wait "$ru_every" "$@" && return 0
        [ "$(date +%s)" -lt $ru_deadline ] || return 1
    done
}

# sweep_until SECONDS WIDTH HEIGHT COMMAND...: moves the pointer to and fro
# inside the screen's top-left WIDTH x HEIGHT, a new place every 20 ms, until
# COMMAND succeeds; gives up once SECONDS x WINE_PATIENCE have passed. (Moves
# that come quickly reach a slow program merged into fewer: no number of
# moves is enough by itself.)
sweep_until() {
    sw_deadline=$(($(date +%s) + $1 * WINE_PATIENCE))
    sw_width=$(($2 - 32)) sw_height=$(($3 - 32))
    shift 3
    sw_step=0
    until "$@" >/dev/null 2>&1; do
        [ "$(date +%s)" -lt $sw_deadline ] || return 1
        sw_step=$((sw_step + 1))
        xdotool mousemove $((16 + sw_step * 37 % sw_width)) $((16 + sw_step * 23 % sw_height)) 2>/dev/null || true
        sleep 0.02
    done
}

# Gives the prefix Wine's ALSA driver, whose default device writes what Wine
# plays into FILE (22,050 Hz, 16-bit, mono WAV), whatever the machine's own
# default; call it after wine_use_prefix.
wine_record_sound() {
    reg add 'HKCU\Software\Wine\Drivers' /v Audio /t REG_SZ /d alsa /f
    printf '%s\n' 'pcm.!default { type plug; rate_converter "linear";' \
        '  slave { pcm "cap"; format S16_LE; rate 22050; channels 1 } }' \
        "pcm.cap { type file; slave.pcm \"null\"; file \"$1\"; format \"wav\" }" >"$HOME/.asoundrc"
}

# tone_run WAV FROM SECONDS LOW HIGH: prints the longest run of quarter
# seconds, within SECONDS of the recording WAV from its byte FROM on, whose
# strongest frequency above 100 Hz lies between LOW and HIGH Hz (sox's
# spectrum: 4096 points, 5.4 Hz apart at 22,050 Hz). Each quarter's frequency
# (0 where silent) is listed in WAV.tones.
tone_run() {
    sox "$1" "$1.part.wav" trim "$(echo "($2 - 44) / 44100" | bc -l)" "$3"
    : >"$1.tones"
    q=0 run=0 longest=0
    while [ $q -lt $(($3 * 4)) ]; do
        f=$(sox "$1.part.wav" -n trim "$(echo "$q * 0.25" | bc -l)" 0.25 stat -freq 2>&1 |
            awk 'NF == 2 && $1 + 0 > 100 && $2 + 0 > p { p = $2 + 0; f = $1 + 0 }
                 /RMS +amplitude/ { r = $3 } END { print r < 0.01 ? 0 : int(f) }')
        echo "$q $f" >>"$1.tones"
        if [ "$f" -ge "$4" ] && [ "$f" -le "$5" ]; then run=$((run + 1)); else run=0; fi
        [ $run -le $longest ] || longest=$run
        q=$((q + 1))
    done
    echo $longest
}

wav_rms() {
    python3 -c "
import math, struct, sys
data = open(sys.argv[1], 'rb').read()[int(sys.argv[2]):]
n = len(data) // 2
values = struct.unpack('<%dh' % n, data[:2 * n])
print(int(math.sqrt(sum(v * v for v in values) / max(n, 1))))" "$1" "${2:-44}"
}

# The test driver serves all commands of a test from one start (each start of
# Wine costs time): drive writes a request into T/drive, the driver answers
# with what the command printed and its exit status. VELTO_DESKTOP names the
# Wine desktop the command works in, if any. A driver that ended (the 32-bit
# Wine through an emulator now and then fails to start) is started again.
WINE_DRIVE_DIR=""
drive_start() {
    WINE_DRIVE_DIR=$2/drive WINE_DRIVER=$1 WINE_DRIVE_LOG=$2/driver.log
    rm -rf "$WINE_DRIVE_DIR"
    mkdir -p "$WINE_DRIVE_DIR"
    drive_serve
}
drive_serve() {
    "$WINE" "$WINE_DRIVER" serve "Z:$WINE_DRIVE_DIR" >/dev/null 2>>"$WINE_DRIVE_LOG" &
    echo $! >"$WINE_DRIVE_DIR/pid"
}
# A new driver for a new desktop: one that has worked in a desktop that has
# gone still takes the display for that desktop's, and when the new desktop
# changes the display modes, its own update of them (from the X screen itself)
# leaves every program of the prefix, the game among them, without any.
drive_renew() {
    asks quit >/dev/null || true
    wait_until 20 drive_ended || echo "settings_driver: did not end" >>"$WINE_DRIVE_LOG"
    drive_serve
}
drive_ended() { ! drive_runs; }
# runs PID: the process runs (one that ended but was not yet waited for
# counts as ended).
runs() { [ -r "/proc/$1/stat" ] && ! grep -q '^[0-9]* ([^)]*) Z' "/proc/$1/stat"; }
drive_runs() { runs "$(cat "$WINE_DRIVE_DIR/pid")"; }
drive_request() { printf '%s\n' "${VELTO_DESKTOP:-}" "$@" >"$WINE_DRIVE_DIR/request.tmp" && mv "$WINE_DRIVE_DIR/request.tmp" "$WINE_DRIVE_DIR/request"; }
drive() { asks "$@" || fail "the test driver's $* failed (see driver.log)"; }
asks() {
    drive_request "$@"
    dr_deadline=$(($(date +%s) + 60 * WINE_PATIENCE))
    until [ -f "$WINE_DRIVE_DIR/status" ]; do
        if [ "$(date +%s)" -ge $dr_deadline ]; then
            echo "settings_driver: no answer to $*" >&2
            return 1
        fi
        if ! drive_runs; then
            echo "settings_driver: ended; started again for $*" >>"$WINE_DRIVE_LOG"
            [ -f "$WINE_DRIVE_DIR/request" ] || drive_request "$@"
            drive_serve
        fi
        sleep 0.02
    done
    dr_status=$(cat "$WINE_DRIVE_DIR/status")
    tr -d '\r' <"$WINE_DRIVE_DIR/answer"
    rm -f "$WINE_DRIVE_DIR/status" "$WINE_DRIVE_DIR/answer"
    return "$dr_status"
}

wine_processes() {
    for pid in $(wine_prefix_pids); do
        ps -o pid=,stat=,etime=,time=,args= -p "$pid" 2>/dev/null || true
    done
    xdotool search --name . getwindowname %@ 2>/dev/null | sed 's/^/window: /' || true
    if [ -n "${WINE_XVFB_PID:-}" ]; then
        echo "X server $DISPLAY, pid $WINE_XVFB_PID: $(runs "$WINE_XVFB_PID" && echo runs || echo ended)," \
            "socket file $([ -S "/tmp/.X11-unix/X${DISPLAY#:}" ] && echo present || echo missing)"
    fi
}

# The report goes to the test's own error output (fd 3), also from a check
# whose output a wait discards; from a command substitution, the test's own
# shell ($$) is told to end as well (USR1).
exec 3>&2
trap 'exit 1' USR1
fail() {
    echo "FAIL ($WINE_TEST): $*" >&3
    wine_processes >&3
    ! command -v fail_report >/dev/null || fail_report >&3 2>&3
    import -window root "$t/failure.png" 2>/dev/null || true
    kill -USR1 $$
    exit 1
}

# The processes started with this test's prefix (the test's shell among them).
wine_prefix_pids() {
    for p in /proc/[0-9]*; do
        if tr '\0' '\n' 2>/dev/null <"$p/environ" | grep -qx "WINEPREFIX=$WINEPREFIX"; then echo "${p#/proc/}"; fi
    done
}

# Stops the test's Wine and X server and removes its copy of the prefix (some
# 700 MB each), keeping the test's screenshots and logs.
wine_stop() {
    if [ -n "${WINEPREFIX:-}" ]; then
        "$WINESERVER_CMD" -k >/dev/null 2>&1 || true
        "$WINESERVER_CMD" -w >/dev/null 2>&1 || true
        # A Wine program that outlived its server (one still starting through
        # QEMU as the server ended) would wait for ever.
        for pid in $(wine_prefix_pids); do
            case $(readlink "/proc/$pid/exe" 2>/dev/null) in
                */wine* | */qemu-*) kill -9 "$pid" 2>/dev/null || true ;;
            esac
        done
    fi
    if [ -n "${WINE_TEST_PREFIX:-}" ]; then
        # A Wine process that is just ending (slowly, through QEMU) may still
        # write into the prefix: removing it is tried again for a while.
        wine_wait 30 rm -rf "$WINE_TEST_PREFIX" || rm -rf "$WINE_TEST_PREFIX" 2>/dev/null || true
        WINE_TEST_PREFIX=""
    fi
    if [ -n "$WINE_XVFB_PID" ]; then
        kill "$WINE_XVFB_PID" 2>/dev/null || true
        wait "$WINE_XVFB_PID" 2>/dev/null || true
        WINE_XVFB_PID=""
    fi
}
