#!/bin/sh
# Installs the Debian package on a clean Debian 12 system made for the purpose (a debootstrap
# root fetched from Debian's mirror, a few hundred MB), runs both programs there (the window
# under Xvfb), removes the package and checks that the file system is as before. Needs root,
# debootstrap and the network; the test command does not run it.
#   scripts/check-package-chroot.sh [package.deb] [mirror]
set -eu
root_dir=$(cd "$(dirname "$0")/.." && pwd)
deb=${1:-$(ls "$root_dir"/build/glyphwright_*.deb 2>/dev/null | head -n 1)}
mirror=${2:-http://deb.debian.org/debian}
[ -f "$deb" ] || { echo "check-package-chroot.sh: no package; run 'cpack -G DEB' in build/" >&2; exit 1; }
[ "$(id -u)" -eq 0 ] || { echo "check-package-chroot.sh: run as root" >&2; exit 1; }
command -v debootstrap >/dev/null || { echo "check-package-chroot.sh: debootstrap is needed" >&2; exit 1; }

target=$(mktemp -d)
cleanup() {
    umount "$target/proc" 2>/dev/null || true
    rm -rf "$target"
}
trap cleanup EXIT INT TERM

echo "Making a clean Debian 12 in $target ..."
debootstrap --variant=minbase bookworm "$target" "$mirror" >"$target.log" 2>&1 ||
    { cat "$target.log" >&2; rm -f "$target.log"; exit 1; }
rm -f "$target.log"
cp /etc/resolv.conf "$target/etc/resolv.conf"
mount -t proc proc "$target/proc"
# What a desktop has anyway, and Xvfb for the window.
chroot "$target" sh -c 'apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq \
    xvfb xauth shared-mime-info desktop-file-utils hicolor-icon-theme man-db >/dev/null'
cp "$deb" "$target/tmp/glyphwright.deb"
cp "$root_dir/docs/examples/hello.gwp" "$target/tmp/hello.gwp"

cat >"$target/tmp/check.sh" <<'CHECK'
#!/bin/sh
set -eu
# Every path of the system with the checksum of each file, leaving out what apt and dpkg keep
# about themselves.
snapshot() {
    find / -xdev \( -path /proc -o -path /tmp -o -path /var/cache -o -path /var/log \
        -o -path /var/lib/dpkg -o -path /var/lib/apt -o -path /root \) -prune -o -print |
        sort | while read -r f; do
            if [ -f "$f" ] && [ ! -L "$f" ]; then echo "$f $(md5sum <"$f" | cut -c1-32)"; else echo "$f"; fi
        done
}
# The package's dependencies come first, with one install and removal, so the comparison is
# about what the package itself leaves.
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq /tmp/glyphwright.deb >/tmp/install.log 2>&1 ||
    { cat /tmp/install.log; exit 1; }
DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq glyphwright >/dev/null 2>&1
snapshot >/tmp/before.txt
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq /tmp/glyphwright.deb >/tmp/install.log 2>&1 ||
    { cat /tmp/install.log; exit 1; }
dpkg -s glyphwright | grep -E '^(Version|Depends)'
glyphwright-cli --version
env -u DISPLAY glyphwright --version
MANWIDTH=80 man glyphwright-cli | grep -q '^NAME'
grep -q 'application/x-glyphwright-project=glyphwright.desktop' /usr/share/applications/mimeinfo.cache
grep -q ':application/x-qeb-font:\*\.qeb$' /usr/share/mime/globs2
bash -c '. /usr/share/bash-completion/completions/glyphwright-cli && complete -p glyphwright-cli' >/dev/null
caption=$(cd /tmp && XDG_CONFIG_HOME=/tmp/config QT_QPA_PLATFORM=xcb timeout 60 \
    xvfb-run -a glyphwright --gw-print-caption hello.gwp 2>/dev/null)
echo "window: $caption"
version=$(glyphwright-cli --version | cut -d' ' -f2)
[ "$caption" = "Glyphwright v$version - /tmp/hello.gwp" ]
DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq glyphwright >/tmp/remove.log 2>&1 ||
    { cat /tmp/remove.log; exit 1; }
snapshot >/tmp/after.txt
diff /tmp/before.txt /tmp/after.txt
echo "installed, used and removed: nothing left behind"
CHECK
chmod +x "$target/tmp/check.sh"
chroot "$target" /tmp/check.sh
