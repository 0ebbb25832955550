# Turns --help texts into a bash completion script (see help-docs.sh). The first file is the
# program's own help; each further file is the help of one of its commands. Options come from
# the "Options:" lists; what follows an option or stands as the argument is completed by its
# placeholder: names with extensions ("font.qeb", "font.qeb|project.gwp") give files of those
# kinds, "folder" gives folders, "file" any file (or the kinds its description names,
# "(.gwp)"); any other placeholder gives the values its description lists ("...: a, b or c"),
# or nothing.

function kind(placeholder, description, k, rest, n, parts, i, list) {
    gsub(/[<>\[\]]/, "", placeholder)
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
    if (placeholder ~ /file/) {
        k = ""
        rest = description
        while (match(rest, /\(\.[A-Za-z0-9]+\)/)) {
            k = k (k == "" ? "" : " ") substr(rest, RSTART + 2, RLENGTH - 3)
            rest = substr(rest, RSTART + RLENGTH)
        }
        return k == "" ? "any" : k
    }
    # A list of the values, after a colon: "...: 1250, 1251 or 1252", asides in brackets left out.
    rest = description
    gsub(/ *\([^()]*\)/, "", rest)
    if (match(rest, /: ([^ ,.;:]+, )*[^ ,.;:]+ or [^ ,.;:]+/)) {
        list = substr(rest, RSTART + 2, RLENGTH - 2)
        gsub(/,? or /, " ", list)
        gsub(/, /, " ", list)
        return "=" list
    }
    return "none"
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
    } else if (entry_section == "Arguments" && f == 1) {
        argument[f] = kind(words[1], entry_text)
    } else if (entry_section == "Options") {
        names = ""
        value = ""
        for (i = 1; i <= n; i++) {
            if (words[i] ~ /^-/) names = names (names == "" ? "" : "|") words[i]
            else if (words[i] ~ /^</) value = kind(words[i], entry_text)
        }
        options[f] = options[f] (options[f] == "" ? "" : " ") names
        if (value != "") values[f] = values[f] "                " names ") _" fn "_files " \
            quote(value) " \"$cur\"; return 0 ;;\n"
    }
    entry = ""
}

FNR == 1 {
    flush()
    f++
    sub(/^Usage: /, "")
    n = split($0, words, " ")
    command[f] = f > 1 ? words[2] : ""
    # The last placeholder is the argument.
    argument[f] = "none"
    for (i = n; i > 1; i--) {
        if (words[i] ~ /^[[<]/ && words[i] !~ /options/) { argument[f] = kind(words[i], ""); break }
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

BEGIN {
    fn = name
    gsub(/[^A-Za-z0-9]/, "_", fn)
}

function case_block(i, indent, opts) {
    opts = options[i]
    gsub(/\|/, " ", opts)
    if (values[i] != "") {
        print indent "case $prev in"
        printf "%s", values[i]
        print indent "esac"
    }
    print indent "options=" quote(opts)
    print indent "argument=" quote(argument[i])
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
    print "    local cur=${COMP_WORDS[COMP_CWORD]} prev= options= argument="
    print "    ((COMP_CWORD > 0)) && prev=${COMP_WORDS[COMP_CWORD - 1]}"
    print "    COMPREPLY=()"
    if (f > 1) {
        all = verbs " " options[1]
        gsub(/\|/, " ", all)
        print "    if ((COMP_CWORD == 1)); then"
        print "        COMPREPLY=($(compgen -W " quote(all) " -- \"$cur\" || true))"
        print "        return 0"
        print "    fi"
        print "    case ${COMP_WORDS[1]} in"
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
    print "    else"
    print "        _" fn "_files \"$argument\" \"$cur\""
    print "    fi"
    print "    return 0"
    print "}"
    print "complete -F _" fn " " name
}
