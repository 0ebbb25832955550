#!/bin/sh
# A program with commands, for the manual page and completion generators: its help texts
# hold each form those generators read.
case "$*" in
--version) echo "fake 1.2.3" ;;
--help) cat <<'TEXT'
Usage: fake <command> [options] <file>

Does fake things to files.

Commands:
  make <project.gwp>   make a thing
  look <font.qeb|project.gwp>
                       look at a thing

Options:
  -h, --help           show this help
  -v, --version        show the version

.A line that starts with a dot, a back\slash and -dashes.
TEXT
;;
"make --help") cat <<'TEXT'
Usage: fake make [options] <project.gwp>
Makes a thing from a project.
Second paragraph of make.

Options:
  -h, --help             Displays help on commandline options.
  -o, --output <out.png>  The picture to write.
  --mode <mode>          How to make it: fast (the default), slow or careful.
  --page <N>             The page: 1250, 1251,
                         1252 or 1257 (default: the setting).
  --into <folder>        Where to put it.
  --from <file>          Read this file.
  --count <N>            How many.
  --plain                No value.

Arguments:
  <project.gwp>
TEXT
;;
"look --help") cat <<'TEXT'
Usage: fake look [options] <font.qeb|project.gwp> <text...>
Looks at a thing.

Options:
  --json  Print JSON.
TEXT
;;
*) echo "fake: unknown" >&2; exit 2 ;;
esac
