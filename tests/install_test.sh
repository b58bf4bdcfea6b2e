#!/bin/bash
# Installs the build into temporary prefixes and checks the layout, the launcher's game folder, the manual
# pages, the desktop and AppStream files, and the .deb with lintian.
# Usage: install_test.sh <build folder> <source folder> <cmake> <cpack>
set -u

build=$1
source=$2
cmake=$3
cpack=$4
source "$source/tests/e2e/waits.sh"
# A start takes well under a second alone and far longer on a loaded machine: a slow one is
# reported and waited for.
readonly start_seconds=300

tmp=$(cd "$(mktemp -d)" && pwd -P)
started=()
failures=0

cleanup() {
    local pid
    for pid in "${started[@]}"; do kill -KILL "$pid" 2>/dev/null; done
    rm -rf "$tmp"
}
trap cleanup EXIT

fail() {
    printf 'FAIL: %s\n' "$*" >&2
    failures=$((failures + 1))
}

check() {
    local what=$1
    shift
    "$@" || fail "$what"
}

install_into() {
    "$cmake" --install "$build" --prefix "$1" >"$tmp/install.log" 2>&1 || {
        cat "$tmp/install.log" >&2
        fail "cmake --install into $1"
        return 1
    }
}

# Width and height from a PNG's IHDR chunk, after checking the signature.
png_size() {
    [ "$(head -c 8 "$1" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || return 1
    od -An -j16 -N8 -tu1 "$1" | awk '{ print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4 "x" $5 * 16777216 + $6 * 65536 + $7 * 256 + $8 }'
}

is_empty_statistics_file() {
    [ -f "$1" ] && [ "$(stat -c %s "$1")" = 131072 ] && cmp -s -n 131072 "$1" /dev/zero
}

fd_points_at() {
    local fd
    for fd in /proc/"$1"/fd/*; do
        [ "$(readlink "$fd" 2>/dev/null)" = "$2" ] && return 0
    done
    return 1
}

report_game() { diagnostics_process "$game_pid" "the game"; }
# Whether the game runs program $1 with the statistics file of game folder $2 open.
game_running_in() { [ "$(readlink "/proc/$game_pid/exe" 2>/dev/null)" = "$1" ] && fd_points_at "$game_pid" "$2/ZARVIK.DAT"; }
game_running_in_or_gone() { game_running_in "$@" || ! kill -0 "$game_pid" 2>/dev/null; }

# Starts the launcher with the given environment and waits until the game has replaced it
# and holds the statistics file of the expected game folder open: that happens only after
# the card sheet has loaded. Leaves the process id in $game_pid; a failure says what the
# game was doing.
launch() {
    local launcher=$1 program=$2 game=$3
    shift 3
    (cd "$tmp" && exec env -u XDG_DATA_HOME QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy \
        XDG_CONFIG_HOME="$tmp/config" XDG_RUNTIME_DIR="$tmp/runtime" "$@" "$launcher") >"$tmp/game.log" 2>&1 &
    game_pid=$!
    started+=("$game_pid")
    if wait_until "$start_seconds" "the game in $game" report_game game_running_in_or_gone "$program" "$game" &&
        game_running_in "$program" "$game"; then
        return 0
    fi
    if ! kill -0 "$game_pid" 2>/dev/null; then
        cat "$tmp/game.log" >&2
        fail "the game ended before it was running in $game"
        return 1
    fi
    fail "the game did not start from $program in $game within ${start_seconds}s (load $(diagnostics_load))"
    diagnostics_process "$game_pid" "the game" stacks
    cat "$tmp/game.log" >&2
    return 1
}

# The game catches SIGTERM through SDL without acting on it, so it is stopped with SIGKILL.
stop_game() {
    kill -KILL "$game_pid" 2>/dev/null
    wait "$game_pid" 2>/dev/null
}

# Text as a run of lower-case words, so that line breaks and headings' case do not matter.
normalized() {
    tr -s ' \t\n' '   ' | tr '[:upper:]' '[:lower:]' | sed 's/^ //; s/ $//'
}

# A manual page renders without warnings from man, and says every line of its command's --help.
page_says_help() {
    local page=$1 command=$2 text line wanted
    [ -f "$page" ] || return 1
    if ! text=$(LC_ALL=C MANWIDTH=1000 man --warnings --nh --nj -l "$page" 2>"$tmp/man.err" | col -b | normalized) ||
        [ -s "$tmp/man.err" ] || [ -z "$text" ]; then
        cat "$tmp/man.err" >&2
        return 1
    fi
    "$command" --help >"$tmp/help.txt" || return 1
    [ -s "$tmp/help.txt" ] || return 1
    while IFS= read -r line; do
        # help2man turns "Usage:" and its "or:" lines into the synopsis, and "Options:" into a heading.
        wanted=$(printf '%s\n' "$line" | sed -E 's/^ *([Uu]sage|or): *//; s/: *$//' | normalized)
        [ -z "$wanted" ] && continue
        [[ "$text" == *"$wanted"* ]] || {
            printf '%s lacks the help line: %s\n' "$page" "$line" >&2
            return 1
        }
    done <"$tmp/help.txt"
}

# The text of the stand-alone Expat licence paragraph of a machine-readable copyright file.
licence_terms_of() {
    awk 'terms && /^ / { sub(/^ /, ""); if ($0 == ".") $0 = ""; print; next }
         terms { exit }
         /^License: Expat$/ && seen++ { terms = 1 }' "$1"
}

required_tools_present() {
    local tool missing=0
    for tool in man col desktop-file-validate appstreamcli lintian dpkg-deb; do
        command -v "$tool" >/dev/null || {
            printf 'missing tool: %s (scripts/setup.sh installs it)\n' "$tool" >&2
            missing=1
        }
    done
    return "$missing"
}

mkdir -m 700 "$tmp/runtime"
required_tools_present || fail "the tools that check the installation are installed"

# --- A plain install into a prefix of its own.
prefix=$tmp/prefix
install_into "$prefix" || exit 1
check "the launcher is an executable sh script" test -x "$prefix/bin/zarvik"
check "the launcher starts with #!/bin/sh" test "$(head -n1 "$prefix/bin/zarvik")" = "#!/bin/sh"
check "the launcher passes sh -n" sh -n "$prefix/bin/zarvik"
check "the game program is installed" test -x "$prefix/lib/zarvik/zarvik"
check "zarvik-odds is installed" test -x "$prefix/lib/zarvik/zarvik-odds"
check "the plot module stands beside the program" test -f "$prefix/lib/zarvik/modules/zarvik-plot.so"
check "zarvik-odds runs from the PATH folder" "$prefix/bin/zarvik-odds" --help >/dev/null
for name in CARD.PCX zarvik.hlp; do
    check "$name is installed unchanged" cmp -s "$source/shell/resources/$name" "$prefix/share/zarvik/$name"
done
check "no statistics file is installed outside the user's game folder" test ! -e "$prefix/share/zarvik/ZARVIK.DAT"

desktop=$prefix/share/applications/zarvik.desktop
for line in "[Desktop Entry]" "Name=Zarvik" "Exec=zarvik" "Icon=zarvik" "Terminal=false" "Type=Application" \
    "Categories=Game;CardGame;"; do
    check "desktop entry has '$line'" grep -qxF -- "$line" "$desktop"
done
check "desktop entry has a comment" grep -qx 'Comment=..*' "$desktop"
check "desktop entry validates" desktop-file-validate "$desktop"
metainfo=$prefix/share/metainfo/org.example.zarvik.metainfo.xml
if appstreamcli validate --no-net "$metainfo" >"$tmp/appstream.log" 2>&1; then
    check "the metainfo launches the desktop entry" \
        grep -qF '<launchable type="desktop-id">zarvik.desktop</launchable>' "$metainfo"
    check "the metainfo has a content rating" grep -qF '<content_rating type="oars-1.1">' "$metainfo"
    for shot in standard casino; do
        check "the metainfo shows the $shot screenshot" grep -qE "<image>https?://[^<]*/$shot\.png</image>" "$metainfo"
    done
else
    cat "$tmp/appstream.log" >&2
    fail "the metainfo validates"
fi
for command in zarvik zarvik-odds; do
    check "the manual page of $command says its --help" \
        page_says_help "$prefix/share/man/man6/$command.6.gz" "$prefix/bin/$command"
done
copyright=$prefix/share/doc/zarvik/copyright
check "the copyright file is in the machine-readable format" \
    grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' "$copyright"
check "the copyright file names the holders of LICENSE" grep -qxF \
    "Copyright: $(sed -n 's/^Copyright (c) //p' "$source/LICENSE")" "$copyright"
check "the copyright file holds the terms of LICENSE" \
    cmp -s <(sed -n '/^Permission is hereby granted/,$p' "$source/LICENSE") <(licence_terms_of "$copyright")
check "the installed changelog is gzipped" gzip -t "$prefix/share/doc/zarvik/changelog.gz"
for size in 32 64 128; do
    icon=$prefix/share/icons/hicolor/${size}x${size}/apps/zarvik.png
    check "icon $icon is a ${size}x${size} PNG" test "$(png_size "$icon")" = "${size}x${size}"
done

# --- The launcher lays out a fresh game folder and starts the game in it.
program=$prefix/lib/zarvik/zarvik
game=$tmp/data/zarvik
if launch "$prefix/bin/zarvik" "$program" "$game" HOME="$tmp/home" XDG_DATA_HOME="$tmp/data"; then
    check "the game runs in its game folder" test "$(readlink "/proc/$game_pid/cwd")" = "$game"
    stop_game
fi
check "a fresh game folder gets an empty statistics file" is_empty_statistics_file "$game/ZARVIK.DAT"
for name in CARD.PCX zarvik.hlp; do
    check "the game folder has $name as installed" cmp -s "$prefix/share/zarvik/$name" "$game/$name"
done
check "no partial statistics file is left behind" test -z "$(find "$game" -name '.ZARVIK.DAT*')"

# --- A second launch keeps the player's statistics and repairs the game files.
printf 'a played machine' | dd of="$game/ZARVIK.DAT" bs=1 seek=512 conv=notrunc 2>/dev/null
cp "$game/ZARVIK.DAT" "$tmp/played.dat"
rm "$game/CARD.PCX" "$game/zarvik.hlp"
head -c 100 /dev/urandom >"$game/CARD.PCX"
if launch "$prefix/bin/zarvik" "$program" "$game" HOME="$tmp/home" XDG_DATA_HOME="$tmp/data"; then
    stop_game
fi
check "a second launch keeps the player's statistics" cmp -s "$tmp/played.dat" "$game/ZARVIK.DAT"
for name in CARD.PCX zarvik.hlp; do
    check "a second launch restores $name" cmp -s "$prefix/share/zarvik/$name" "$game/$name"
done

# --- Without a usable XDG_DATA_HOME (unset or relative) the game folder is in ~/.local/share.
for data_home in unset relative/data; do
    home=$tmp/home-$RANDOM
    mkdir -p "$home"
    if [ "$data_home" = unset ]; then set -- HOME="$home"; else set -- HOME="$home" XDG_DATA_HOME="$data_home"; fi
    if launch "$prefix/bin/zarvik" "$program" "$home/.local/share/zarvik" "$@"; then
        check "XDG_DATA_HOME $data_home: game runs in ~/.local/share/zarvik" \
            test "$(readlink "/proc/$game_pid/cwd")" = "$home/.local/share/zarvik"
        stop_game
    fi
done

# --- --help and --version are answered without a game folder or a display.
home=$tmp/home-help
mkdir -p "$home"
check "zarvik --help shows the usage" grep -q '^Usage: zarvik' \
    <(env -u DISPLAY -u XDG_DATA_HOME HOME="$home" QT_QPA_PLATFORM=xcb "$prefix/bin/zarvik" --help)
check "zarvik --version names the version" grep -qxE 'zarvik [0-9]+(\.[0-9]+)+' \
    <(env -u DISPLAY -u XDG_DATA_HOME HOME="$home" QT_QPA_PLATFORM=xcb "$prefix/bin/zarvik" --version)
check "--help and --version make no game folder" test ! -e "$home/.local"

# --- A game folder that cannot be made is reported, and nothing is started.
touch "$tmp/not-a-folder"
if env HOME="$tmp/home" XDG_DATA_HOME="$tmp/not-a-folder" "$prefix/bin/zarvik" >"$tmp/refused.log" 2>&1; then
    fail "the launcher succeeded without a game folder"
fi
check "the launcher names the game folder it cannot make" grep -q "cannot create the game folder" "$tmp/refused.log"

# --- A moved installation, started through a link, still finds its own program.
mv "$prefix" "$tmp/moved"
mkdir "$tmp/links"
ln -s "$tmp/moved/bin/zarvik" "$tmp/links/zarvik"
if launch "$tmp/links/zarvik" "$tmp/moved/lib/zarvik/zarvik" "$game" HOME="$tmp/home" XDG_DATA_HOME="$tmp/data"; then
    stop_game
fi
check "a moved installation relinks the card sheet" cmp -s "$tmp/moved/share/zarvik/CARD.PCX" "$game/CARD.PCX"
check "a moved installation keeps the statistics" cmp -s "$tmp/played.dat" "$game/ZARVIK.DAT"
check "zarvik-odds on the PATH still runs after the move" "$tmp/moved/bin/zarvik-odds" --help >/dev/null

# --- A user install into ~/.local: its data folder is the game folder, complete at install time.
user=$tmp/user
mkdir -p "$user"
user_game=$user/.local/share/zarvik
if HOME="$user" XDG_DATA_HOME='' install_into "$user/.local"; then
    check "a user install makes an empty statistics file" is_empty_statistics_file "$user_game/ZARVIK.DAT"
    printf 'won a royal flush' | dd of="$user_game/ZARVIK.DAT" bs=1 seek=256 conv=notrunc 2>/dev/null
    cp "$user_game/ZARVIK.DAT" "$tmp/user-played.dat"
    HOME="$user" XDG_DATA_HOME='' install_into "$user/.local" &&
        check "reinstalling keeps the player's statistics" cmp -s "$tmp/user-played.dat" "$user_game/ZARVIK.DAT"
    if launch "$user/.local/bin/zarvik" "$user/.local/lib/zarvik/zarvik" "$user_game" HOME="$user"; then
        stop_game
    fi
    check "the user's launch keeps the statistics" cmp -s "$tmp/user-played.dat" "$user_game/ZARVIK.DAT"
    for command in zarvik zarvik-odds; do
        check "man finds the page of $command from the user's PATH" test "$(env -u MANPATH HOME="$user" \
            PATH="$user/.local/bin:/usr/bin:/bin" man -w "$command")" = "$user/.local/share/man/man6/$command.6.gz"
    done
    for name in CARD.PCX zarvik.hlp; do
        check "the user's $name stays the installed file" test -f "$user_game/$name" -a ! -L "$user_game/$name"
        check "the user's $name is intact" cmp -s "$source/shell/resources/$name" "$user_game/$name"
    done
fi

# --- A system prefix puts the commands where Debian puts games.
for system_prefix in /usr /usr/local; do
    staged=$tmp/staged$system_prefix
    if DESTDIR="$tmp/staged" "$cmake" --install "$build" --prefix "$system_prefix" >"$tmp/install.log" 2>&1; then
        check "under $system_prefix the launcher is in games" test -x "$staged/games/zarvik"
        check "under $system_prefix zarvik-odds runs from games" "$staged/games/zarvik-odds" --help >/dev/null
        check "under $system_prefix nothing is in bin" test ! -e "$staged/bin"
    else
        cat "$tmp/install.log" >&2
        fail "cmake --install into DESTDIR with the prefix $system_prefix"
    fi
done

# --- The Debian package.
if command -v dpkg-deb >/dev/null; then
    if "$cpack" --config "$build/CPackConfig.cmake" -G DEB -B "$tmp/deb" >"$tmp/cpack.log" 2>&1; then
        deb=$(find "$tmp/deb" -maxdepth 1 -name 'zarvik_2.0_*.deb')
        check "cpack names the package zarvik_2.0_<arch>.deb" test -f "$deb"
        contents=$(dpkg-deb -c "$deb" | awk '{ print $6 }')
        for path in ./usr/games/zarvik ./usr/games/zarvik-odds ./usr/lib/zarvik/zarvik ./usr/lib/zarvik/zarvik-odds \
            ./usr/lib/zarvik/modules/zarvik-plot.so \
            ./usr/share/applications/zarvik.desktop ./usr/share/icons/hicolor/32x32/apps/zarvik.png \
            ./usr/share/zarvik/CARD.PCX ./usr/share/zarvik/zarvik.hlp \
            ./usr/share/man/man6/zarvik.6.gz ./usr/share/man/man6/zarvik-odds.6.gz \
            ./usr/share/metainfo/org.example.zarvik.metainfo.xml \
            ./usr/share/doc/zarvik/copyright ./usr/share/doc/zarvik/changelog.gz; do
            check "the package holds $path" grep -qxF -- "$path" <<<"$contents"
        done
        check "the package holds no statistics file" test -z "$(grep ZARVIK.DAT <<<"$contents")"
        check "the package is in section games" test "$(dpkg-deb -f "$deb" Section)" = games
        depends=$(dpkg-deb -f "$deb" Depends)
        for package in libqt6widgets6 libqt6gui6 libqt6charts6 libsdl2-2.0-0 qt6-qpa-plugins fonts-liberation2 fonts-dejavu-core; do
            check "the package depends on $package" grep -qE "(^|, )$package( |,|$)" <<<"$depends"
        done
        check "the package has nothing in /usr/bin" test -z "$(grep '^\./usr/bin/' <<<"$contents")"
        check "the packaged launcher falls back to /usr" \
            grep -qxF "installed_prefix='/usr'" <(dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/games/zarvik)
        version=$(dpkg-deb -f "$deb" Version)
        dpkg-deb -x "$deb" "$tmp/unpacked"
        check "the newest changelog entry is the package's version" \
            grep -qE "^zarvik \($version\) " <(zcat "$tmp/unpacked/usr/share/doc/zarvik/changelog.gz" | head -n1)
        check "the metainfo releases the package's version" \
            grep -qE "<release version=\"$version\"" "$tmp/unpacked/usr/share/metainfo/org.example.zarvik.metainfo.xml"
        check "the packaged zarvik --version is the package's version" \
            test "$(env -u DISPLAY "$tmp/unpacked/usr/games/zarvik" --version)" = "zarvik $version"
        # Errors and warnings fail; informational tags are only shown.
        if lintian --fail-on error,warning "$deb" >"$tmp/lintian.log" 2>&1; then
            grep -E '^[EW]: ' "$tmp/lintian.log" >&2 && fail "lintian reports no errors or warnings"
        else
            cat "$tmp/lintian.log" >&2
            fail "lintian reports no errors or warnings"
        fi
    else
        cat "$tmp/cpack.log" >&2
        fail "cpack -G DEB"
    fi
fi

if [ "$failures" -ne 0 ]; then
    printf '%d check(s) failed\n' "$failures" >&2
    exit 1
fi
echo "install checks passed"
