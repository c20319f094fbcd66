#!/usr/bin/env bash
# Checks the Debian package as a user meets it: its contents and its dependencies, then installs
# it into a throwaway root with dpkg --root and runs the installed programs from there (their
# libraries come from this machine, which has every Depends entry installed or installable).
# Ends with lintian. Run as root, after scripts/package.sh.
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
dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|' >"$work/contents"
for path in /usr/bin/vandrel /usr/bin/vandrel-run \
    /usr/share/applications/vandrel.desktop \
    /usr/share/icons/hicolor/scalable/apps/vandrel.svg \
    /usr/share/icons/hicolor/64x64/apps/vandrel.png \
    /usr/share/mime/packages/vandrel.xml \
    /usr/share/man/man1/vandrel.1.gz /usr/share/man/man1/vandrel-run.1.gz \
    /usr/share/doc/vandrel/README.md /usr/share/doc/vandrel/copyright \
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

desktop=$root/usr/share/applications/vandrel.desktop
grep -qx 'Exec=vandrel %f' "$desktop" || fail "the desktop entry does not pass the file"
grep -qx 'MimeType=application/x-vandrel-parameters;application/x-vandrel-session;' "$desktop" ||
    fail "the desktop entry declares other MIME types"
if command -v update-mime-database >/dev/null; then
    update-mime-database "$root/usr/share/mime" >/dev/null 2>&1 || fail "update-mime-database"
    grep -qx 'application/x-vandrel-parameters:\*\.prm' "$root/usr/share/mime/globs" ||
        fail "no MIME type for *.PRM"
    grep -qx 'application/x-vandrel-session:\*\.vandrel' "$root/usr/share/mime/globs" ||
        fail "no MIME type for *.vandrel"
fi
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
