# Turns --help texts into a roff manual page (see help-docs.sh). The first file is the
# program's own help; each further file is the help of one of its commands.
# A help text is: "Usage: ..." on the first line; description paragraphs; then sections, each
# a "Heading:" line followed by entries indented by two spaces ("term  description", longer
# descriptions continued on more deeply indented lines); text at the left margin after a
# section is more description.

function esc(s, lead) {
    lead = substr(s, 1, 1)
    gsub(/\\/, "\\e", s)
    gsub(/-/, "\\-", s)
    if (lead == "." || lead == "'") s = "\\&" s
    return s
}

# An option, command or usage term: options and command words bold, placeholders italic.
function term(s, bold_words, n, words, i, w, out, tail, inner) {
    n = split(s, words, " ")
    out = ""
    for (i = 1; i <= n; i++) {
        w = words[i]
        tail = ""
        if (w ~ /,$/) { tail = ","; w = substr(w, 1, length(w) - 1) }
        if (w ~ /^\[.*\]$/) {
            inner = substr(w, 2, length(w) - 2)
            w = "[" term(inner, 0) "]"
        } else if (w ~ /^<.*>$/) {
            w = "\\fI" esc(substr(w, 2, length(w) - 2)) "\\fR"
        } else if (w ~ /^-/ || bold_words) {
            w = "\\fB" esc(w) "\\fR"
        } else {
            w = "\\fI" esc(w) "\\fR"
        }
        out = out (i > 1 ? " " : "") w tail
    }
    return out
}

# A usage line: the program and command words bold, the rest as in term().
function synopsis(s, n, words, i, out, w) {
    n = split(s, words, " ")
    out = ""
    for (i = 1; i <= n && words[i] !~ /^[[<]/; i++) {
        out = out (i > 1 ? " " : "") "\\fB" esc(words[i]) "\\fR"
    }
    w = ""
    for (; i <= n; i++) w = w (w == "" ? "" : " ") words[i]
    return out (w == "" ? "" : " " term(w, 0))
}

function add(text) { body[f] = body[f] text "\n" }

FNR == 1 {
    f++
    sub(/^Usage: /, "")
    usage[f] = $0
    zone = "description"
    started = 0
    pending = 0
    next
}

/^$/ {
    if (zone == "list") zone = "after"
    else if (started) pending = 1
    started = 0
    next
}

/^[A-Z][A-Za-z ]*:$/ {
    heading = substr($0, 1, length($0) - 1)
    zone = "list"
    sections[f] = sections[f] (sections[f] == "" ? "" : SUBSEP) heading
    section = heading
    next
}

zone == "list" && /^  [^ ]/ {
    line = substr($0, 3)
    if (match(line, /[^ ]  +[^ ]/)) {
        t = substr(line, 1, RSTART)
        d = substr(line, RSTART + 1)
        sub(/^ +/, "", d)
    } else {
        t = line
        d = ""
    }
    entries[f, section] = entries[f, section] ".TP\n" term(t, section == "Commands") "\n" \
        (d == "" ? "" : esc(d) "\n")
    described[f, section] += (d != "")
    next
}

zone == "list" && /^   / {
    line = $0
    sub(/^ +/, "", line)
    entries[f, section] = entries[f, section] esc(line) "\n"
    next
}

{
    # Description text, before the sections or after them. A command's help gives one
    # paragraph per line; the program's own help wraps its paragraphs.
    if (zone == "after" || pending || (f > 1 && started)) add(".PP")
    zone = "description"
    pending = 0
    add(esc($0))
    started = 1
}

function section_text(file, name, text) {
    if (described[file, name] == 0) return ""
    return entries[file, name]
}

END {
    upper = toupper(name)
    print ".\\\" Made from the program's --help texts; do not edit."
    printf ".TH %s 1 \"\" \"%s\" \"User Commands\"\n", esc(upper), esc(version)
    # Left-aligned and unhyphenated, so paths and options read as typed.
    print ".ad l"
    print ".nh"
    print ".SH NAME"
    # The first sentence of the description says what the program does.
    split(body[1], lines, "\n")
    summary = lines[1]
    sub(/\.$/, "", summary)
    summary = tolower(substr(summary, 1, 1)) substr(summary, 2)
    print esc(name) " \\- " summary
    print ".SH SYNOPSIS"
    for (i = 1; i <= f; i++) {
        if (i > 1) print ".br"
        print synopsis(usage[i])
    }
    print ".SH DESCRIPTION"
    printf "%s", body[1]
    n = split(sections[1], names, SUBSEP)
    for (s = 1; s <= n; s++) {
        if (names[s] == "Commands" && f > 1) {
            print ".SH COMMANDS"
            for (i = 2; i <= f; i++) {
                split(usage[i], words, " ")
                print ".SS " esc(words[2])
                print synopsis(usage[i])
                print ".PP"
                printf "%s", body[i]
                m = split(sections[i], cnames, SUBSEP)
                for (c = 1; c <= m; c++) {
                    text = section_text(i, cnames[c])
                    if (text == "") continue
                    print ".PP"
                    print esc(cnames[c]) ":"
                    printf "%s", text
                }
            }
            continue
        }
        text = section_text(1, names[s])
        if (text == "") continue
        print ".SH " esc(toupper(names[s]))
        printf "%s", text
    }
    if (seealso != "") {
        print ".SH SEE ALSO"
        k = split(seealso, also, " ")
        for (i = 1; i <= k; i++) {
            printf "\\fB%s\\fR(1)%s\n", esc(also[i]), (i < k ? "," : "")
        }
    }
}
