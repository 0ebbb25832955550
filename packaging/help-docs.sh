#!/bin/sh
# Makes the manual page or the bash completion of a program from its own --help texts, so the
# three cannot drift apart: the program's --help, and for a program with commands (listed
# under "Commands:") each "PROGRAM COMMAND --help" as well.
#   help-docs.sh man  PROGRAM NAME OUTPUT [SEE-ALSO...]   roff manual page, section 1
#   help-docs.sh bash PROGRAM NAME OUTPUT                 bash completion script
# NAME is the installed name (PROGRAM may be the build folder's copy).
set -eu
kind=$1 program=$2 name=$3 output=$4
shift 4
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM

# The programs answer --help without a display; the platform is set anyway, so that nothing
# here can ever wait for one.
export QT_QPA_PLATFORM=offscreen
"$program" --help >"$work/000.txt"
version=$("$program" --version)
# The commands: the first word of each entry of the "Commands:" list, in its order.
commands=$(awk '/^Commands:$/ { on = 1; next } on && /^$/ { exit }
                on && /^  [^ ]/ { print $1 }' "$work/000.txt")
i=1
for command in $commands; do
    case $command in
        *[!a-z0-9-]*) echo "help-docs.sh: odd command name '$command'" >&2; exit 1 ;;
    esac
    "$program" "$command" --help >"$work/$(printf %03d "$i").txt"
    i=$((i + 1))
done

case $kind in
    man) awk -v name="$name" -v version="$version" -v seealso="$*" \
             -f "$here/help-man.awk" "$work"/*.txt >"$output.tmp" ;;
    bash) awk -v name="$name" -f "$here/help-bash.awk" "$work"/*.txt >"$output.tmp" ;;
    *) echo "help-docs.sh: unknown kind '$kind'" >&2; exit 2 ;;
esac
mv "$output.tmp" "$output"
