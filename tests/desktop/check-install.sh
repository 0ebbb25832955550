#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what a desktop gets: the files, the
# desktop entry and file types (validated by the desktop's own tools), the manual pages (they
# render, and name every command and option the programs' help names), the bash completion
# (it sources and completes); then builds the Debian package and checks its fields and files
# with dpkg-deb, and installs and removes it with dpkg in a scratch root.
#   check-install.sh BUILD-FOLDER SOURCE-FOLDER VERSION
set -euo pipefail
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
version="$3"  # the project version the build was made with
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "check-install: $*" >&2
    exit 1
}
export QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 MANWIDTH=80

# --- Install into a prefix -------------------------------------------------------------------
prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null
expected=(
    bin/glyphwright
    bin/glyphwright-cli
    share/applications/glyphwright.desktop
    share/bash-completion/completions/glyphwright
    share/bash-completion/completions/glyphwright-cli
    share/cmake/Glyphwright/GlyphwrightConfig.cmake
    share/cmake/Glyphwright/GlyphwrightConfigVersion.cmake
    share/icons/hicolor/scalable/apps/glyphwright.svg
    share/man/man1/glyphwright-cli.1.gz
    share/man/man1/glyphwright.1.gz
    share/mime/packages/glyphwright.xml
)
for size in 16 22 24 32 48 64 128 256; do
    expected+=("share/icons/hicolor/${size}x${size}/apps/glyphwright.png")
done
# The GP32 drawing code goes along once the source tree has it.
for file in "$source"/runtime/*.[ch]; do
    [ -e "$file" ] && expected+=("share/glyphwright/runtime/$(basename "$file")")
done
(cd "$prefix" && find . -type f | sed 's|^\./||' | sort) >"$work/installed"
printf '%s\n' "${expected[@]}" | sort >"$work/expected"
diff -u "$work/expected" "$work/installed" || fail "installed files differ from the list above"
for program in glyphwright glyphwright-cli; do
    [ -x "$prefix/bin/$program" ] || fail "$program is not executable"
done
"$prefix/bin/glyphwright-cli" --version | grep -qx 'glyphwright-cli 2\.1\.0' ||
    fail "installed glyphwright-cli does not run"
env -u DISPLAY QT_QPA_PLATFORM=xcb "$prefix/bin/glyphwright" --version | grep -qx 'glyphwright 2\.1\.0' ||
    fail "installed glyphwright does not answer --version without a display"

# --- Icons: the sizes they claim --------------------------------------------------------------
for size in 16 22 24 32 48 64 128 256; do
    png="$prefix/share/icons/hicolor/${size}x${size}/apps/glyphwright.png"
    # Width and height are the big-endian words at bytes 16 and 20 of a PNG.
    dims=$(od -An -tu1 -j16 -N8 "$png" | awk '{ print $3 * 256 + $4 "x" $7 * 256 + $8 }')
    [ "$dims" = "${size}x${size}" ] || fail "icon $png is $dims"
done
xmllint --noout "$prefix/share/icons/hicolor/scalable/apps/glyphwright.svg" ||
    fail "the SVG emblem is not well-formed"

# --- Desktop entry and file types -------------------------------------------------------------
entry="$prefix/share/applications/glyphwright.desktop"
report=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate: $report"
[ -z "$report" ] || fail "desktop-file-validate has remarks: $report"
grep -qx 'Exec=glyphwright %f' "$entry" || fail "the entry does not open a file"
grep -qx 'Icon=glyphwright' "$entry" || fail "the entry has not the emblem"
grep -q '^Categories=Graphics;' "$entry" || fail "the entry is no graphics program"
mime="$prefix/share/mime/packages/glyphwright.xml"
xmllint --noout "$mime" || fail "the MIME file is not well-formed"
# Every type the file declares is one the entry opens, and the other way round.
declared=$(grep -o '<mime-type type="[^"]*"' "$mime" | sed 's/.*type="//; s/"//' | sort)
opened=$(sed -n 's/^MimeType=//p' "$entry" | tr ';' '\n' | grep . | sort)
[ "$declared" = "$opened" ] || fail "the entry opens '$opened', the MIME file declares '$declared'"
# The desktop's own compiler of the MIME database accepts it and finds names and magic.
XDG_DATA_DIRS="$prefix/share:/usr/share" update-mime-database "$prefix/share/mime" 2>"$work/mime.log" || fail "$(cat "$work/mime.log")"
[ ! -s "$work/mime.log" ] || fail "update-mime-database: $(cat "$work/mime.log")"
grep -q ':application/x-glyphwright-project:\*\.gwp$' "$prefix/share/mime/globs2" ||
    fail "no *.gwp name rule"
grep -q ':application/x-qeb-font:\*\.qeb$' "$prefix/share/mime/globs2" || fail "no *.qeb name rule"
for type in application/x-glyphwright-project application/x-qeb-font; do
    grep -aq "$type" "$prefix/share/mime/magic" || fail "no magic for $type"
done

# --- Manual pages -----------------------------------------------------------------------------
for program in glyphwright glyphwright-cli; do
    page="$prefix/share/man/man1/$program.1.gz"
    man --warnings -l "$page" >"$work/$program.txt" 2>"$work/man.log" ||
        fail "man cannot show $page: $(cat "$work/man.log")"
    [ ! -s "$work/man.log" ] || fail "man warns about $page: $(cat "$work/man.log")"
    for section in NAME SYNOPSIS DESCRIPTION OPTIONS; do
        grep -q "^$section" "$work/$program.txt" || fail "$program.1 has no $section"
    done
done
# Each command and each option the programs' help names is in the page (the page is made
# from those texts; this checks that the installed page belongs to the installed program).
words() { grep -oE '(^|[ ,])--?[A-Za-z][-A-Za-z]*' | sed 's/^[ ,]//' | sort -u; }
cli="$prefix/bin/glyphwright-cli"
commands=$("$cli" --help | awk '/^Commands:$/ { on = 1; next } on && /^$/ { exit }
                                on && /^  [^ ]/ { print $1 }')
[ -n "$commands" ] || fail "glyphwright-cli --help lists no commands"
for command in $commands; do
    grep -q "^   $command\$" "$work/glyphwright-cli.txt" || fail "the page has no section '$command'"
    for option in $("$cli" "$command" --help | words); do
        grep -q -- "$option" "$work/glyphwright-cli.txt" ||
            fail "the page does not name '$command $option'"
    done
done
for option in $("$prefix/bin/glyphwright" --help | words); do
    grep -q -- "$option" "$work/glyphwright.txt" || fail "glyphwright.1 does not name $option"
done

# --- Bash completion --------------------------------------------------------------------------
completions="$prefix/share/bash-completion/completions"
mkdir -p "$work/files/sub"
touch "$work/files/p.gwp" "$work/files/f.qeb" "$work/files/notes.txt"
(
    cd "$work/files"
    bash --norc --noprofile -c '
        set -eu
        source "$1/glyphwright-cli"
        source "$1/glyphwright"
        complete -p glyphwright-cli glyphwright >/dev/null
        complete() {  # the words offered for a command line ending in the word being typed
            local function=$1
            shift
            COMP_WORDS=("$@")
            COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
            COMPREPLY=()
            "$function"
            printf "%s\n" "${COMPREPLY[@]}" | sort | tr "\n" " "
        }
        check() {
            [ "$1" = "$2" ] || { echo "completion: expected [$2], got [$1]" >&2; exit 1; }
        }
        check "$(complete _glyphwright_cli glyphwright-cli --he)" "--help "
        check "$(complete _glyphwright_cli glyphwright-cli export "")" "p.gwp sub "
        check "$(complete _glyphwright_cli glyphwright-cli export -o "")" "f.qeb sub "
        check "$(complete _glyphwright_cli glyphwright-cli extract -o "")" "sub "
        # Options of the program before the command.
        check "$(complete _glyphwright_cli glyphwright-cli --codepage 1250 export "")" "p.gwp sub "
        check "$(complete _glyphwright_cli glyphwright-cli -q --codepage "")" "1250 1251 1252 1253 1254 1257 "
        complete _glyphwright_cli glyphwright-cli -q "" | grep -qw export ||
            { echo "completion: no commands after -q" >&2; exit 1; }
        check "$(complete _glyphwright_cli glyphwright-cli info "")" "f.qeb notes.txt p.gwp sub "
        check "$(complete _glyphwright glyphwright "")" "f.qeb p.gwp sub "
        check "$(complete _glyphwright glyphwright --v)" "--version "
        # Every command of the help is offered first.
        for command in $2; do
            complete _glyphwright_cli glyphwright-cli "" | grep -qw -- "$command" ||
                { echo "completion: command $command not offered" >&2; exit 1; }
        done
    ' check "$completions" "$commands"
) || fail "the completion scripts do not work"

# --- Debian package ---------------------------------------------------------------------------
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1 ||
    fail "cpack: $(cat "$work/cpack.log")"
deb=$(ls "$work"/package/glyphwright_"$version"_*.deb)
[ "$(dpkg-deb -f "$deb" Package)" = glyphwright ] || fail "package name"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "package version"
[ "$(dpkg-deb -f "$deb" Architecture)" = "$(dpkg --print-architecture)" ] || fail "architecture"
[ "$(dpkg-deb -f "$deb" Section)" = graphics ] || fail "section"
depends=$(dpkg-deb -f "$deb" Depends)
for library in libqt6core6 libqt6gui6 libqt6widgets6 libc6 libstdc++6; do
    echo "$depends" | tr ',' '\n' | sed 's/^ *//; s/ .*//' | grep -qxF "$library" ||
        fail "the package does not depend on $library: $depends"
done
# The same files as the install, under /usr, owned by root, with no scripts of its own.
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sed 's|^\./usr/||' | sort >"$work/packaged"
diff -u "$work/expected" "$work/packaged" || fail "the package's files differ from the install"
dpkg-deb -c "$deb" | awk '$2 != "root/root" { print; bad = 1 } END { exit bad }' ||
    fail "files not owned by root"
dpkg-deb --ctrl-tarfile "$deb" | tar -t | sed 's|^\./||' | grep . | sort | tr '\n' ' ' |
    grep -qx 'control md5sums ' || fail "the package carries maintainer scripts"
# The packaged programs run from the unpacked tree with the system's libraries.
dpkg-deb -x "$deb" "$work/unpacked"
"$work/unpacked/usr/bin/glyphwright-cli" --version | grep -qx 'glyphwright-cli 2\.1\.0' ||
    fail "the packaged glyphwright-cli does not run"
# Installed and removed by dpkg in a scratch root (dependencies are not there to be checked):
# removal leaves no file and no folder behind.
root="$work/root"
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
touch "$root/var/lib/dpkg/status"
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(fakeroot)
dpkg_root() { "${as_root[@]}" dpkg --root="$root" --force-depends --force-not-root --log=/dev/null "$@"; }
dpkg_root -i "$deb" >"$work/dpkg.log" 2>&1 || fail "dpkg -i: $(cat "$work/dpkg.log")"
[ -x "$root/usr/bin/glyphwright" ] || fail "dpkg did not install the program"
dpkg_root -r glyphwright >"$work/dpkg.log" 2>&1 || fail "dpkg -r: $(cat "$work/dpkg.log")"
left=$(find "$root" -mindepth 1 -not -path "$root/var" -not -path "$root/var/*")
[ -z "$left" ] || fail "removal left behind: $left"
echo "check-install: all good"
