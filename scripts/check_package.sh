#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the Debian package as a user meets it: its contents and its dependencies, then installs
# it into a throwaway root with dpkg --root and runs the installed programs from there (their
# libraries come from this machine, which has every Depends entry installed or installable).
# Checks what a screen reader hears of the window (scripts/check_atspi.py), the licence, the
# desktop entry, the MIME types, the AppStream metadata (appstreamcli validate) and the user
# guide as installed, and ends with lintian. Run as root, after
# scripts/package.sh.
# Usage: scripts/check_package.sh build-package/vandrel_<version>_amd64.deb
set -euo pipefail
cd "$(dirname "$0")/.."
deb=$(realpath "$1")
version=$(dpkg-deb -f "$deb" Version)
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "== contents of $(basename "$deb")"
[[ $(basename "$deb") == "vandrel_${version}_amd64.deb" ]] || fail "file name $(basename "$deb")"
[[ $(dpkg-deb -f "$deb" Package) == vandrel ]] || fail "package name"
# A person or a team with an address, as configured for the build (cmake/CPackChecks.cmake).
maintainer=$(dpkg-deb -f "$deb" Maintainer)
echo "Maintainer: $maintainer"
person='^[^<>@]+ <[^<>@ ]+@[^<>@ ]+\.[^<>@ ]+>$'
[[ $maintainer =~ $person ]] || fail "Maintainer '$maintainer'"
app_id=io.github.vandrel.Vandrel
dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|' >"$work/contents"
for path in /usr/bin/vandrel /usr/bin/vandrel-run \
    /usr/share/applications/$app_id.desktop /usr/share/metainfo/$app_id.metainfo.xml \
    /usr/share/doc/vandrel/screenshots/main-window.png \
    /usr/share/icons/hicolor/scalable/apps/vandrel.svg \
    /usr/share/icons/hicolor/64x64/apps/vandrel.png \
    /usr/share/mime/packages/vandrel.xml \
    /usr/share/man/man1/vandrel.1.gz /usr/share/man/man1/vandrel-run.1.gz \
    /usr/share/doc/vandrel/README.md /usr/share/doc/vandrel/copyright \
    /usr/share/doc/vandrel/user-guide.html \
    /usr/share/doc/vandrel/changelog.gz; do
    grep -qxF "$path" "$work/contents" || fail "$path is not in the package"
done

echo "== dependencies"
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
[[ -n $depends ]] || fail "no Depends field"
# Each entry (or one of its alternatives) must be a package Debian's repository offers.
IFS=',' read -ra entries <<<"$depends"
for entry in "${entries[@]}"; do
    found=0
    IFS='|' read -ra alternatives <<<"$entry"
    for alternative in "${alternatives[@]}"; do
        name=$(awk '{print $1}' <<<"$alternative")
        policy=$(apt-cache policy "$name")
        if grep -q '^ *[0-9]* https\?://' <<<"$policy"; then
            found=1
        fi
    done
    ((found)) || fail "no repository offers a package for '$entry'"
done
# And apt, resolving the versions as it would for a user, installs it.
apt-get install --simulate --yes "$deb" >"$work/simulate" 2>&1 ||
    {
        cat "$work/simulate" >&2
        fail "apt-get cannot install the package"
    }

echo "== installed into a throwaway root"
root=$work/root
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates" "$root/var/log"
touch "$root/var/lib/dpkg/status"
# The libraries are this machine's; the throwaway root's own database has none of them.
dpkg --root="$root" --force-depends --install "$deb" >"$work/dpkg" 2>&1 ||
    {
        cat "$work/dpkg" >&2
        fail "dpkg --install"
    }
bin=$root/usr/bin

for program in vandrel-run vandrel; do
    tests/app/command_line_conventions.sh "$bin/$program" "$program" "$version" ||
        fail "$program: command-line conventions"
done

if "$bin/vandrel-run" --seed 1 --json - >"$work/run.json" 2>"$work/run.err"; then
    grep -q '"runTitle": "T1 3700 T2 ' "$work/run.json" || fail "vandrel-run --seed 1: no run title"
    [[ $(grep -c '"caption":' "$work/run.json") -eq 13 ]] || fail "vandrel-run: not thirteen charts"
else
    fail "vandrel-run --seed 1 --json -: $(cat "$work/run.err")"
fi

# The desktop program opens a parameter file written by the runner.
"$bin/vandrel-run" --seed 1 --save-params "$work/model.PRM" >/dev/null ||
    fail "vandrel-run --save-params"
tests/ui/window_appears.sh "$bin/vandrel" || fail "vandrel: no window"
tests/ui/window_appears.sh "$bin/vandrel" "$work/model.PRM" || fail "vandrel FILE.PRM: no window"
# What a screen reader hears: the fields named by their labels, page tabs, named tool buttons.
scripts/check_atspi.py "$bin/vandrel" || fail "vandrel: the screen-reader check (AT-SPI)"

echo "== licence, desktop entry, MIME types, AppStream metadata"
doc=$root/usr/share/doc/vandrel
grep -qx 'License: GPL-3.0-or-later' "$doc/copyright" || fail "the copyright file names another licence"
grep -qi 'all rights reserved' "$doc/copyright" && fail "the copyright file reserves all rights"
for program in vandrel vandrel-run; do
    env -u DISPLAY "$bin/$program" --version | grep -q '^License GPL-3.0-or-later: ' ||
        fail "$program --version names no licence"
done

desktop=$root/usr/share/applications/$app_id.desktop
for line in 'Exec=vandrel %f' 'StartupNotify=true' 'Name[de]=Vandrel' \
    'MimeType=application/x-vandrel-parameters;application/x-vandrel-session;'; do
    grep -qxF "$line" "$desktop" || fail "the desktop entry lacks '$line'"
done
grep -q '^Categories=\(.*;\)\?Qt;' "$desktop" || fail "the desktop entry has no Qt category"
grep -q '^Comment\[de\]=.' "$desktop" || fail "the desktop entry has no German comment"
# The window names the same entry, or the desktop cannot match the two (Qt keeps the name as
# UTF-16 text).
strings -e l "$bin/vandrel" | grep -qxF "$app_id" || fail "vandrel sets another desktop file name"

if command -v update-mime-database >/dev/null; then
    update-mime-database "$root/usr/share/mime" >/dev/null 2>&1 || fail "update-mime-database"
    mime=$root/usr/share/mime
    for expected in 'globs:application/x-vandrel-parameters:*.prm' \
        'globs:application/x-vandrel-session:*.vandrel' \
        'subclasses:application/x-vandrel-parameters text/plain' \
        'subclasses:application/x-vandrel-session application/json' \
        'generic-icons:application/x-vandrel-parameters:text-x-generic' \
        'generic-icons:application/x-vandrel-session:x-office-document'; do
        grep -qxF "${expected#*:}" "$mime/${expected%%:*}" || fail "no '${expected#*:}' in mime/${expected%%:*}"
    done
fi

metainfo=$root/usr/share/metainfo/$app_id.metainfo.xml
appstreamcli validate --no-net "$metainfo" >"$work/appstream" 2>&1 || fail "appstreamcli validate"
cat "$work/appstream"
grep -q '^[EW]: ' "$work/appstream" && fail "appstreamcli validate: errors or warnings"
grep -qF "<id>$app_id</id>" "$metainfo" || fail "the metainfo has another id"
grep -qF "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" ||
    fail "the metainfo launches another desktop entry"
grep -qF "<release version=\"$version\"" "$metainfo" || fail "the metainfo has no release $version"
grep -qF '<project_license>GPL-3.0-or-later</project_license>' "$metainfo" ||
    fail "the metainfo names another licence"
# The build's screenshot: the real window, not an empty frame (a blank picture of that size
# packs into a few kilobytes).
screenshot=$doc/screenshots/main-window.png
file "$screenshot" | grep -q 'PNG image data' || fail "the screenshot is not a PNG picture"
(($(stat -c %s "$screenshot") > 20000)) || fail "the screenshot is nearly empty"
# Help > User guide: the README's user sections, whose picture is the screenshot beside it.
guide=$doc/user-guide.html
grep -qF '<h2>First steps</h2>' "$guide" || fail "the user guide has no First steps"
grep -qF '<h2>Layout</h2>' "$guide" && fail "the user guide holds the developer sections"
grep -qF 'src="screenshots/main-window.png"' "$guide" || fail "the user guide shows no screenshot"
for page in vandrel vandrel-run; do
    zgrep -q "^\.TH .* \"Vandrel $version\"" "$root/usr/share/man/man1/$page.1.gz" ||
        fail "$page(1) does not carry the version $version"
done

echo "== lintian"
# Errors fail the check; what remains is printed for the reader.
lintian --info --display-level '>=info' --fail-on error,warning "$deb" || fail "lintian"

if ((failures)); then
    echo "$failures check(s) of the package failed" >&2
    exit 1
fi
echo "the package checks out: $(basename "$deb")"
