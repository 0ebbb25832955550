# Turns --help texts into a bash completion script (see help-docs.sh). The first file is the
# program's own help; each further file is the help of one of its commands. Options come from
# the "Options:" lists, the arguments from the usage line (and the "Arguments:" list). What
# follows an option, or stands as an argument, is completed by its placeholder: names with
# extensions ("font.qeb", "font.qeb|project.gwp") give files of those kinds, "folder" gives
# folders, "file" any file (or the kinds its description names, "(.gwp)"); any other
# placeholder gives the values its description lists ("...: a, b or c"), or, for an argument,
# any file. An argument ending in "..." repeats.

function kind(placeholder, description, argument, k, rest, n, parts, i, list) {
    gsub(/[<>\[\]]|\.\.\.$/, "", placeholder)
    if (placeholder ~ /\.[A-Za-z0-9]+(\|.*)?$/) {
        n = split(placeholder, parts, "|")
        k = ""
        for (i = 1; i <= n; i++) {
            if (parts[i] ~ /\.[A-Za-z0-9]+$/) {
                sub(/.*\./, "", parts[i])
                k = k (k == "" ? "" : " ") parts[i]
            }
        }
        return k
    }
    if (placeholder ~ /folder|dir/) return "dir"
    k = ""
    rest = description
    while (match(rest, /\(\.[A-Za-z0-9]+\)/)) {
        k = k (k == "" ? "" : " ") substr(rest, RSTART + 2, RLENGTH - 3)
        rest = substr(rest, RSTART + RLENGTH)
    }
    if (k != "") return k
    if (placeholder ~ /file/) return "any"
    # A list of the values, after a colon: "...: 1250, 1251 or 1252", asides in brackets left out.
    rest = description
    gsub(/ *\([^()]*\)/, "", rest)
    if (match(rest, /: ([^ ,.;:]+, )*[^ ,.;:]+ or [^ ,.;:]+/)) {
        list = substr(rest, RSTART + 2, RLENGTH - 2)
        gsub(/,? or /, " ", list)
        gsub(/, /, " ", list)
        return "=" list
    }
    return argument ? "any" : "none"
}

function bare(placeholder) {
    gsub(/[<>\[\]]|\.\.\.$/, "", placeholder)
    return placeholder
}

# Single-quoted for the shell; the words are the program's own option names.
function quote(s) {
    gsub(/'/, "'\\''", s)
    return "'" s "'"
}

# The entry read last, complete once its continuation lines are in.
function flush(n, words, i, names, value) {
    if (entry == "") return
    n = split(entry, words, /[ ,]+/)
    if (entry_section == "Commands") {
        verbs = verbs (verbs == "" ? "" : " ") words[1]
    } else if (entry_section == "Arguments") {
        for (i = 1; i <= count[f]; i++) {
            if (bare(placeholder[f, i]) == bare(words[1])) {
                arg[f, i] = kind(placeholder[f, i], entry_text, 1)
            }
        }
    } else if (entry_section == "Options") {
        names = ""
        value = ""
        for (i = 1; i <= n; i++) {
            if (words[i] ~ /^-/) names = names (names == "" ? "" : "|") words[i]
            else if (words[i] ~ /^</) value = kind(words[i], entry_text, 0)
        }
        options[f] = options[f] (options[f] == "" ? "" : " ") names
        if (value != "") {
            valued[f] = valued[f] names "|"
            values[f] = values[f] "                " names ") _" fn "_files " \
                quote(value) " \"$cur\"; return 0 ;;\n"
        }
    }
    entry = ""
}

BEGIN {
    fn = name
    gsub(/[^A-Za-z0-9]/, "_", fn)
}

FNR == 1 {
    flush()
    f++
    sub(/^Usage: /, "")
    n = split($0, words, " ")
    command[f] = f > 1 ? words[2] : ""
    # The arguments: the placeholders after the program (and command) words and [options].
    count[f] = 0
    repeat[f] = 0
    for (i = 2; i <= n; i++) {
        if (words[i] !~ /^[[<]/ || words[i] == "[options]") continue
        if (f == 1 && words[i] == "<command>") continue
        count[f]++
        placeholder[f, count[f]] = words[i]
        arg[f, count[f]] = kind(words[i], "", 1)
        repeat[f] = words[i] ~ /\.\.\.[]>]?$/
    }
    section = ""
    next
}

/^[A-Z][A-Za-z ]*:$/ { flush(); section = substr($0, 1, length($0) - 1); next }
/^$/ { flush(); section = ""; next }

section != "" && /^  [^ ]/ {
    flush()
    line = substr($0, 3)
    entry_text = ""
    if (match(line, /[^ ]  +[^ ]/)) {
        entry_text = substr(line, RSTART + 1)
        sub(/^ +/, "", entry_text)
        line = substr(line, 1, RSTART)
    }
    entry = line
    entry_section = section
    next
}

section != "" && /^   / {
    line = $0
    sub(/^ +/, "", line)
    entry_text = entry_text " " line
    next
}

function case_block(i, indent, opts, list, k) {
    opts = options[i]
    gsub(/\|/, " ", opts)
    if (values[i] != "") {
        print indent "case $prev in"
        printf "%s", values[i]
        print indent "esac"
    }
    list = ""
    for (k = 1; k <= count[i]; k++) list = list (k > 1 ? " " : "") quote(arg[i, k])
    print indent "options=" quote(opts)
    print indent "valued=" quote("|" valued[i])
    print indent "arguments=(" list ")"
    print indent "repeat=" repeat[i]
}

END {
    flush()
    print "# bash completion for " name ", made from its --help texts; do not edit."
    print "_" fn "_files() {"
    print "    local kind=$1 cur=$2 ext IFS=$'\\n'"
    print "    case $kind in"
    print "        none) return 0 ;;"
    print "        =*) COMPREPLY=($(IFS=' '; compgen -W \"${kind#=}\" -- \"$cur\" || true)); return 0 ;;"
    print "        dir) COMPREPLY=($(compgen -d -- \"$cur\" || true)) ;;"
    print "        any) COMPREPLY=($(compgen -f -- \"$cur\" || true)) ;;"
    print "        *)"
    print "            COMPREPLY=($(compgen -d -- \"$cur\" || true))"
    print "            for ext in ${kind// /$'\\n'}; do"
    print "                COMPREPLY+=($(compgen -f -X \"!*.$ext\" -- \"$cur\" || true))"
    print "            done ;;"
    print "    esac"
    print "    compopt -o filenames 2>/dev/null || true"
    print "}"
    print "_" fn "() {"
    print "    local cur=${COMP_WORDS[COMP_CWORD]} prev= options= valued= arguments=() repeat=0"
    print "    local first=" (f > 1 ? 2 : 1) " i n=0 at=1"
    print "    ((COMP_CWORD > 0)) && prev=${COMP_WORDS[COMP_CWORD - 1]}"
    print "    COMPREPLY=()"
    if (f > 1) {
        all = verbs " " options[1]
        gsub(/\|/, " ", all)
        # The program's options may come before the command: the command is the first word
        # that is no option (--codepage takes the word after it).
        print "    while ((at < COMP_CWORD)) && [[ ${COMP_WORDS[at]} == -* ]]; do"
        print "        [[ ${COMP_WORDS[at]} == --codepage ]] && ((at += 1))"
        print "        ((at += 1))"
        print "    done"
        print "    if ((COMP_CWORD <= at)); then"
        n = split(values[2], lines, "\n")
        for (i = 1; i <= n; i++) {
            if (lines[i] ~ /--codepage\)/) {
                print "        case $prev in"
                print lines[i]
                print "        esac"
            }
        }
        print "        COMPREPLY=($(compgen -W " quote(all) " -- \"$cur\" || true))"
        print "        return 0"
        print "    fi"
        print "    first=$((at + 1))"
        print "    case ${COMP_WORDS[at]} in"
        for (i = 2; i <= f; i++) {
            print "        " command[i] ")"
            case_block(i, "            ")
            print "            ;;"
        }
        print "        *) return 0 ;;"
        print "    esac"
    } else {
        case_block(1, "    ")
    }
    print "    if [[ $cur == -* ]]; then"
    print "        COMPREPLY=($(compgen -W \"$options\" -- \"$cur\" || true))"
    print "        return 0"
    print "    fi"
    print "    # Which argument this is: the words before it that are neither options nor their values."
    print "    for ((i = first; i < COMP_CWORD; i++)); do"
    print "        if [[ ${COMP_WORDS[i]} == -* ]]; then"
    print "            [[ $valued == *\"|${COMP_WORDS[i]}|\"* ]] && ((i += 1))"
    print "        else"
    print "            ((n += 1))"
    print "        fi"
    print "    done"
    print "    ((${#arguments[@]})) || return 0"
    print "    if ((n >= ${#arguments[@]})); then"
    print "        ((repeat)) || return 0"
    print "        n=$((${#arguments[@]} - 1))"
    print "    fi"
    print "    _" fn "_files \"${arguments[n]}\" \"$cur\""
    print "    return 0"
    print "}"
    print "complete -F _" fn " " name
}
