#!/bin/sh
# Makes the Debian package with cpack and reads it: its dependencies, the
# files a user expects, paview's own libraries in its private folder, every
# program stripped, and the manual page. Usage: deb_test.sh BUILD_DIR
set -eu
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "deb_test: $*" >&2; exit 1; }

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" >/dev/null
package=$(ls "$work"/paview_*.deb)
depends=$(dpkg-deb -f "$package" Depends)
for needed in libqt6widgets6 libqt6sql6 libqt6printsupport6 libsqlite3-0 libc6 \
              libqt6sql6-sqlite qt6-translations-l10n fonts-noto-cjk; do
  echo "$depends" | grep -q "$needed" || fail "Depends lacks $needed: $depends"
done
contents=$(dpkg-deb -c "$package")
for file in ./usr/bin/paview ./usr/lib/paview/libpaviewcore.so ./usr/lib/paview/libpaviewsuite.so \
            ./usr/lib/paview/PaBaseData.bak ./usr/lib/paview/ntv_EN.qm ./usr/share/applications/paview.desktop \
            ./usr/share/icons/hicolor/128x128/apps/paview.png ./usr/share/man/man1/paview.1.gz; do
  echo "$contents" | grep -q " $file\$" || fail "$file is not in the package"
done
# paview's own libraries are unversioned: private to it, never in the system's folder.
if echo "$contents" | grep -Eq ' \./usr/lib/[^/]+\.so'; then
  fail "a library lies in /usr/lib: $(echo "$contents" | grep -E ' \./usr/lib/[^/]+\.so')"
fi
# Every program and library is stripped and finds paview's libraries beside
# itself or in /usr/lib/paview, never in the build tree.
dpkg-deb -x "$package" "$work/root"
for elf in usr/bin/paview usr/lib/paview/libpaviewcore.so usr/lib/paview/libpaviewsuite.so \
           usr/lib/paview/libdruvel.so; do
  sections=$(readelf -S -W "$work/root/$elf") || fail "$elf is not an ELF file"
  if echo "$sections" | grep -Eq ' \.(debug_info|symtab) '; then
    fail "$elf is not stripped"
  fi
  runpath=$(readelf -d -W "$work/root/$elf" | sed -n 's/.*(RUNPATH).*\[\(.*\)\]/\1/p')
  case "$runpath" in
    *"$build"*|'') fail "$elf has the run path '$runpath'" ;;
  esac
done
# The manual page tells what the installed program does about a demo account.
zcat "$work/root/usr/share/man/man1/paview.1.gz" | grep -q 'paview makes no account by itself' ||
  fail "the manual page does not say how to make a demo account"
echo "deb_test: $(basename "$package"), Depends: $depends"
