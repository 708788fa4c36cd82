#!/bin/sh
# Builds the Debian package from the build directory $1, checks what it holds and what
# lintian says of it, unpacks it into a throw-away root and starts the unpacked program
# with a fresh data folder.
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
         ./usr/share/icons/hicolor/256x256/apps/veltrano.png \
         ./usr/share/doc/veltrano/copyright ./usr/share/doc/veltrano/changelog.Debian.gz \
         ./usr/share/man/man1/veltrano.1.gz ./usr/share/man/man1/veltrano-db.1.gz; do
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

# The extended description: lines that fit a terminal, and no list separator that
# CMake left between two pieces of text.
dpkg-deb -f "$deb" Description >"$work/description"
if awk 'length > 80 { print; bad = 1 } END { exit !bad }' "$work/description"; then
    fail "description lines longer than 80 characters"
fi
if grep -E ';[^ ]' "$work/description"; then
    fail "a stray ';' in the description"
fi

# lintian: no error at all, and no warning other than those a package made outside
# Debian cannot avoid: its first changelog entry closes no "intent to package" bug.
allowed_warnings="initial-upload-closes-no-bugs"
status=0
lintian --fail-on error "$deb" >"$work/lintian" 2>&1 || status=$?
cat "$work/lintian"
# 1 is lintian's status for errors found; any other failure is lintian's own.
[ "$status" = 0 ] || [ "$status" = 1 ] || fail "lintian could not check the package ($status)"
if [ "$status" = 1 ] || grep -q '^E: ' "$work/lintian"; then
    fail "lintian reports errors"
fi
unexpected=$(sed -n 's/^W: [^ ]*: \([^ ]*\).*/\1/p' "$work/lintian" | sort -u |
    grep -vxF "$allowed_warnings" || true)
[ -z "$unexpected" ] || fail "lintian warns of: $unexpected"

dpkg -x "$deb" "$work/root"

# The changelog's top entry is of the package's version.
version=$(dpkg-deb -f "$deb" Version)
top=$(gzip -dc "$work/root/usr/share/doc/veltrano/changelog.Debian.gz" | head -n 1)
[ "$top" = "veltrano ($version) unstable; urgency=medium" ] \
    || fail "the changelog starts with '$top', not version $version"

desktop-file-validate "$work/root/usr/share/applications/veltrano.desktop" >"$work/desktop" 2>&1 \
    || { cat "$work/desktop"; fail "desktop-file-validate"; }
[ ! -s "$work/desktop" ] || { cat "$work/desktop"; fail "desktop-file-validate has remarks"; }

# Every command that veltrano-db's usage names (a command word or two, then its
# arguments in capitals) is in the synopsis of its manual page, and the page names no
# command the tool does not know.
status=0
"$work/root/usr/bin/veltrano-db" 2>"$work/usage" || status=$?
[ "$status" = 2 ] || fail "veltrano-db without arguments ended with $status, not 2"
sed -n 's/^ *\(usage: \)\{0,1\}\(veltrano-db [a-z]*\( [a-z]*\)\{0,1\}\( [A-Z][A-Za-z.]*\)\{1,\}\)$/\2/p' \
    "$work/usage" \
    >"$work/commands"
[ -s "$work/commands" ] || { cat "$work/usage"; fail "no commands in veltrano-db's usage"; }
LC_ALL=C.UTF-8 MANWIDTH=80 man -E UTF-8 -l "$work/root/usr/share/man/man1/veltrano-db.1.gz" \
    2>&1 | sed -n '/^SYNOPSIS/,/^DESCRIPTION/s/^ *\(veltrano-db .*\)$/\1/p' \
    >"$work/synopsis"
if ! cmp -s "$work/commands" "$work/synopsis"; then
    diff "$work/commands" "$work/synopsis" || true
    fail "veltrano-db's manual page does not list its commands as its usage does"
fi

mkdir -p "$work/home"
HOME="$work/home" XDG_DATA_HOME="$work/data" QT_QPA_PLATFORM=offscreen \
    "$work/root/usr/bin/veltrano" --check-start || fail "the installed program did not start"
for db in durako.db drkreps.db; do
    cmp -s "$work/data/Veltrano/$db" "$work/root/usr/share/veltrano/$db" \
        || fail "$db was not copied into the data folder"
done
echo "package ok: $(basename "$deb"), $(wc -l <"$work/files") entries"
