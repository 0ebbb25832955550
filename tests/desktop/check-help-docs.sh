#!/usr/bin/env bash
# The manual page and completion generators, run on a made-up program whose help texts hold
# each form they read: commands, wrapped entries, placeholders of every kind, value lists,
# and text that roff or the shell would take for their own.
#   check-help-docs.sh SOURCE-FOLDER
set -euo pipefail
source_dir=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "check-help-docs: $*" >&2
    exit 1
}
export LC_ALL=C.UTF-8 MANWIDTH=80
docs="$source_dir/packaging/help-docs.sh"
fake="$source_dir/tests/desktop/fake-program.sh"

sh "$docs" man "$fake" fake "$work/fake.1" other
man --warnings -l "$work/fake.1" >"$work/fake.txt" 2>"$work/man.log" || fail "man: $(cat "$work/man.log")"
[ ! -s "$work/man.log" ] || fail "man warns: $(cat "$work/man.log")"
expect() {
    grep -qF -- "$1" "$work/fake.txt" || { cat "$work/fake.txt" >&2; fail "the page lacks: $1"; }
}
expect "fake - does fake things to files"
expect "fake command [options] file"
expect "fake make [options] project.gwp"
expect "fake look [options] font.qeb|project.gwp text..."
expect ".A line that starts with a dot, a back\\slash and -dashes."
expect "Second paragraph of make."
expect "-o, --output out.png"
expect "1252 or 1257 (default: the setting)."
expect "other(1)"
grep -q '^COMMANDS' "$work/fake.txt" || fail "no COMMANDS section"
grep -q '^   make$' "$work/fake.txt" || fail "no section for make"
grep -q '^   look$' "$work/fake.txt" || fail "no section for look"
# Every hyphen is a minus sign in roff, so options copied from the page work.
if grep -v '^\.' "$work/fake.1" | sed 's/\\-//g' | grep -q -- '-'; then
    fail "an unescaped hyphen in the page"
fi

sh "$docs" bash "$fake" fake "$work/fake.bash"
mkdir -p "$work/files/sub"
touch "$work/files/p.gwp" "$work/files/f.qeb" "$work/files/x.png" "$work/files/n.txt"
cd "$work/files"
bash --norc --noprofile -c '
    set -eu
    source "$1"
    offered() {
        COMP_WORDS=("$@")
        COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
        COMPREPLY=()
        _fake
        printf "%s\n" "${COMPREPLY[@]}" | grep . | sort | tr "\n" " "
    }
    check() {
        local expected=$1
        shift
        local got
        got=$(offered "$@")
        [ "$got" = "$expected" ] || { echo "completion of [$*]: expected [$expected], got [$got]" >&2; exit 1; }
    }
    check "--help --version -h -v look make " fake ""
    check "--help " fake --he
    check "p.gwp sub " fake make ""
    check "f.qeb p.gwp sub " fake look ""
    # The second argument is any file, and so is each one after it; make takes one only.
    check "f.qeb n.txt p.gwp sub x.png " fake look f.qeb ""
    check "f.qeb n.txt p.gwp sub x.png " fake look f.qeb n.txt ""
    check "" fake make p.gwp ""
    # An option and its value are no argument; an option without one is neither.
    check "p.gwp sub " fake make --page 1250 ""
    check "p.gwp sub " fake make --plain ""
    check "" fake make --plain p.gwp ""
    check "sub x.png " fake make -o ""
    check "sub x.png " fake make --output ""
    check "careful fast slow " fake make --mode ""
    check "1250 1251 1252 1257 " fake make --page ""
    check "sub " fake make --into ""
    check "f.qeb n.txt p.gwp sub x.png " fake make --from ""
    check "" fake make --count ""
    check "--output " fake make --out
    check "--json " fake look --
    check "" fake unknown ""
' check "$work/fake.bash" || fail "completion"
echo "check-help-docs: all good"
