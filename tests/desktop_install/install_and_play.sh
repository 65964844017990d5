#!/usr/bin/env bash
# install_and_play.sh CMAKE BUILD_DIR SCRIPT: installs the build into a temporary prefix and plays
# SCRIPT (its SHOT replaced by a file name) with the installed program, away from the build tree.
set -euo pipefail
cmake=$1 build=$2 script=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
"$cmake" --install "$build" --prefix "$prefix" >/dev/null

fail() { echo "desktop_install: $*" >&2; exit 1; }
for f in bin/travun share/applications/travun.desktop share/icons/hicolor/128x128/apps/travun.png \
         share/travun/generated-assets/desktop/icon.png; do
    [ -s "$prefix/$f" ] || fail "not installed: $f"
done
[ -d "$prefix/share/travun/assets" ] || fail "the assets folder is not installed"
grep -q '^Exec=travun$' "$prefix/share/applications/travun.desktop" || fail "the desktop entry does not start travun"
grep -q '^Icon=travun$' "$prefix/share/applications/travun.desktop" || fail "the desktop entry has no icon"

# The installed program looks for its pictures beside itself, rendered ones first.
help=$("$prefix/bin/travun" --help)
expected="pictures and sounds from: $(cd "$prefix" && pwd -P)/share/travun/generated-assets $(cd "$prefix" && pwd -P)/share/travun/assets"
grep -qF "$expected" <<<"$help" || fail "wrong search folders: $(grep 'pictures and sounds' <<<"$help")"

command -v xvfb-run >/dev/null || { echo "desktop_install: no xvfb-run, not playing"; exit 77; }
shot=$work/shot.png
sed "s|SHOT|$shot|" "$script" >"$work/script.txt"
cd "$work"
HOME=$work XDG_CONFIG_HOME=$work/config xvfb-run -a -s "-screen 0 800x480x24" \
    "$prefix/bin/travun" --save "$work/save" --script "$work/script.txt" 2>"$work/log" ||
    { cat "$work/log" >&2; fail "the installed program failed"; }
[ -s "$shot" ] || fail "no screenshot"
# A PNG of the window's size.
[ "$(head -c 8 "$shot" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] || fail "the screenshot is not a PNG"
[ -s "$work/config/travun/window.conf" ] || fail "the window state was not kept"
if grep -q "missing\|placeholder" "$work/log"; then
    grep "missing\|placeholder" "$work/log" >&2
    fail "pictures not found in the installed folders"
fi
echo "desktop_install: installed and played; screenshot $(stat -c %s "$shot") bytes"
