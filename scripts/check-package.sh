#!/usr/bin/env bash
# Checks a Debian package of Pelgor (scripts/package.sh --check runs it):
# lintian finds no error; the desktop entry, the AppStream metainfo and the
# MIME types validate; the manual page names every command of pelgor-cli;
# and the package's files, extracted into a throwaway folder, run there with
# the machine's libraries (pelgor-cli example, compute and pdf; pelgor
# offscreen).
set -euo pipefail
cd "$(dirname "$0")/.."

package=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
root="$work/root"
failures=0

pass() { echo "  ok: $*"; }
fail() {
    echo "  FAILED: $*" >&2
    failures=$((failures + 1))
}
step() { echo "== $*"; }

version=$(dpkg-deb -f "$package" Version)
step "pelgor $version: $(dpkg-deb -f "$package" Depends)"

step "lintian"
if lintian --fail-on error "$package"; then
    pass "lintian finds no error"
else
    fail "lintian finds errors"
fi

dpkg-deb -x "$package" "$root"
applications="$root/usr/share/applications"

step "desktop entry, AppStream metainfo, MIME types"
if desktop-file-validate "$applications"/*.desktop; then
    pass "desktop-file-validate"
else
    fail "desktop-file-validate"
fi
if appstreamcli validate --no-net "$root"/usr/share/metainfo/*.metainfo.xml; then
    pass "appstreamcli validate"
else
    fail "appstreamcli validate"
fi
mkdir -p "$work/mime/packages"
cp "$root"/usr/share/mime/packages/*.xml "$work/mime/packages/"
if XDG_DATA_DIRS="$work" update-mime-database "$work/mime" >"$work/mime.log" 2>&1 &&
    [ ! -s "$work/mime.log" ] && [ -s "$work/mime/application/x-leica-gsi.xml" ]; then
    pass "update-mime-database reads the MIME types"
else
    fail "update-mime-database: $(cat "$work/mime.log")"
fi
for icon in scalable/apps/pelgor.svg 48x48/apps/pelgor.png 256x256/apps/pelgor.png; do
    [ -s "$root/usr/share/icons/hicolor/$icon" ] || fail "no icon $icon"
done

step "changelog and version"
zcat "$root/usr/share/doc/pelgor/changelog.Debian.gz" >"$work/changelog"
changelog_version=$(dpkg-parsechangelog -l "$work/changelog" -S Version)
[ "$changelog_version" = "$version" ] && pass "changelog names $version" ||
    fail "the changelog names $changelog_version, the package $version"

step "manual pages"
export LANG=C.UTF-8
for page in pelgor pelgor-cli; do
    warnings=$(MANWIDTH=80 man --warnings -l "$root/usr/share/man/man1/$page.1.gz" 2>&1 >/dev/null)
    [ -z "$warnings" ] && pass "man $page renders without warnings" || fail "man $page: $warnings"
done
bin="$root/usr/bin"
# The commands of `pelgor-cli --help` (two blanks, the name, two blanks)
# against the subsections of the manual page's КОМАНДЫ section.
help_commands=$("$bin/pelgor-cli" --help | sed -n 's/^  \([a-z][a-z-]*\)  .*/\1/p' | sort)
page_commands=$(zcat "$root/usr/share/man/man1/pelgor-cli.1.gz" |
    awk '/^\.SH /{inside = ($2 == "КОМАНДЫ")} inside && /^\.SS /{gsub(/\\-/, "-", $2); print $2}' | sort)
if [ -n "$help_commands" ] && [ "$help_commands" = "$page_commands" ]; then
    pass "the manual page names every command of pelgor-cli: $(echo $help_commands)"
else
    fail "pelgor-cli --help and the manual page differ: $(diff <(echo "$help_commands") <(echo "$page_commands") || true)"
fi

step "the extracted programs with the machine's libraries"
missing=$(ldd "$bin/pelgor" "$bin/pelgor-cli" "$root/usr/libexec/pelgor/pelgor-cli-drawing" | grep 'not found' || true)
[ -z "$missing" ] && pass "every library found" || fail "libraries not found: $missing"
for program in pelgor pelgor-cli; do
    answer=$(env -u DISPLAY -u WAYLAND_DISPLAY "$bin/$program" --version)
    [ "$answer" = "$program $version" ] && pass "$program --version: $answer" ||
        fail "$program --version says \"$answer\""
done
folder="$work/ход 1"
mkdir "$folder"
if "$bin/pelgor-cli" example "$folder" --yes 2>"$work/example.log" &&
    "$bin/pelgor-cli" compute "$folder" 2>"$work/compute.log" &&
    cmp -s "$folder/Pelgor.txt" tests/data/example/Pelgor.expected.txt &&
    cmp -s "$folder/Thlst.txt" tests/data/example/Thlst.expected.txt; then
    pass "pelgor-cli example and compute give the example's coordinates and listing byte for byte"
else
    fail "pelgor-cli example and compute: $(cat "$work/example.log" "$work/compute.log")"
fi
if "$bin/pelgor-cli" pdf "$folder" >/dev/null 2>"$work/pdf.log" && [ "$(head -c 5 "$folder/Pelgor.pdf")" = "%PDF-" ]; then
    pass "pelgor-cli pdf writes Pelgor.pdf"
else
    fail "pelgor-cli pdf: $(cat "$work/pdf.log")"
fi
# The window on Qt's offscreen platform, opened on the folder: still
# running after a few seconds (its folder message waits for the user).
status=0
QT_QPA_PLATFORM=offscreen timeout 10 "$bin/pelgor" "$folder" 2>"$work/pelgor.log" || status=$?
if [ "$status" -eq 124 ] && ! grep -qiE 'cannot|could not|failed' "$work/pelgor.log"; then
    pass "pelgor starts offscreen on the folder"
else
    fail "pelgor offscreen ended with status $status: $(cat "$work/pelgor.log")"
fi

step "the dependencies resolve on this machine"
if apt-get install --simulate --no-install-recommends "$package" >"$work/apt.log" 2>&1; then
    pass "apt-get install --simulate"
else
    fail "apt-get install --simulate: $(tail -5 "$work/apt.log")"
fi

if [ "$failures" -gt 0 ]; then
    echo "The package fails $failures check(s)." >&2
    exit 1
fi
echo "The package passes every check."
