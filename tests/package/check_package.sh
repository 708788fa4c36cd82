#!/bin/sh
# Builds the Debian package from the build directory $1, checks what it holds, unpacks
# it into a throw-away root and starts the unpacked program with a fresh data folder.
set -eu
build=$1
source_dir=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }

cd "$build"
cpack -G DEB -B "$work/out" >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; fail "cpack"; }
deb=$(ls "$work"/out/*.deb)
dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|/$||' >"$work/files"

for f in ./usr/bin/veltrano ./usr/bin/veltrano-db \
         ./usr/share/veltrano/durako.db ./usr/share/veltrano/drkreps.db \
         ./usr/share/veltrano/help/index.html ./usr/share/veltrano/help/style.css \
         ./usr/share/veltrano/help/images/schedule.png \
         ./usr/share/applications/veltrano.desktop \
         ./usr/share/icons/hicolor/scalable/apps/veltrano.svg \
         ./usr/share/icons/hicolor/16x16/apps/veltrano.png \
         ./usr/share/icons/hicolor/48x48/apps/veltrano.png \
         ./usr/share/icons/hicolor/256x256/apps/veltrano.png; do
    grep -qx "$f" "$work/files" || fail "the package lacks $f"
done
for t in "$source_dir"/src/reports/templates/*.rpt "$source_dir"/help/*.html; do
    case $t in
        *.rpt) f=./usr/share/veltrano/$(basename "$t") ;;
        *) f=./usr/share/veltrano/help/$(basename "$t") ;;
    esac
    grep -qx "$f" "$work/files" || fail "the package lacks $f"
done
# Nothing of the build or the tests travels with it.
if grep -E '^\./usr/bin/.*(test_|bench)|\.a$|/build/|/tests?/' "$work/files"; then
    fail "build products in the package"
fi

depends=$(dpkg-deb -f "$deb" Depends)
for d in libqt6widgets6 libqt6sql6 libqt6sql6-sqlite libqt6svg6 qt6-qpa-plugins; do
    echo "$depends" | grep -q "$d" || fail "Depends lacks $d: $depends"
done

dpkg -x "$deb" "$work/root"
mkdir -p "$work/home"
HOME="$work/home" XDG_DATA_HOME="$work/data" QT_QPA_PLATFORM=offscreen \
    "$work/root/usr/bin/veltrano" --check-start || fail "the installed program did not start"
for db in durako.db drkreps.db; do
    cmp -s "$work/data/Veltrano/$db" "$work/root/usr/share/veltrano/$db" \
        || fail "$db was not copied into the data folder"
done
echo "package ok: $(basename "$deb"), $(wc -l <"$work/files") entries"
