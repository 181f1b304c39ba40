#!/usr/bin/env bash
# Builds the Debian package from the build folder and checks what it declares and holds.
set -euo pipefail
build=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

cpack --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1 || { cat "$out/cpack.log"; fail "cpack"; }
deb="$out/measure_1.0.0_amd64.deb"
[[ -f $deb ]] || fail "no $deb: $(ls "$out")"

field() { dpkg-deb -f "$deb" "$1"; }
[[ $(field Package) == measure ]] || fail "Package: $(field Package)"
[[ $(field Version) == 1.0.0 ]] || fail "Version: $(field Version)"
[[ $(field Architecture) == amd64 ]] || fail "Architecture: $(field Architecture)"
depends=$(field Depends)
for needed in libqt6widgets6 libqt6gui6 libqt6core6 qt6-qpa-plugins fonts-ipafont-gothic; do
    [[ $depends == *"$needed"* ]] || fail "Depends lacks $needed: $depends"
done

files=$(dpkg-deb -c "$deb" | awk '{print $6}')
for path in ./usr/bin/measure ./usr/bin/measure-stimuli ./usr/share/applications/measure.desktop \
    ./usr/share/icons/hicolor/16x16/apps/measure.png ./usr/share/icons/hicolor/48x48/apps/measure.png \
    ./usr/share/icons/hicolor/256x256/apps/measure.png; do
    grep -qxF "$path" <<<"$files" || fail "package lacks $path"
done

dpkg-deb -x "$deb" "$out/root"
desktop="$out/root/usr/share/applications/measure.desktop"
grep -qx 'Exec=measure' "$desktop" || fail "desktop entry does not start measure"
grep -qx 'Icon=measure' "$desktop" || fail "desktop entry names another icon"
grep -qx 'Type=Application' "$desktop" || fail "desktop entry is no application"
[[ $(head -c 4 "$out/root/usr/bin/measure" | od -An -c | tr -d ' ') == '177ELF' ]] || fail "measure is no executable"
echo "package ok: $(du -k "$deb" | cut -f1) KiB, $(wc -l <<<"$files") entries"
