#!/bin/sh
# Makes the Debian package with cpack and reads it: its dependencies and the
# files a user expects. Usage: deb_test.sh BUILD_DIR
set -eu
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "deb_test: $*" >&2; exit 1; }

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" >/dev/null
package=$(ls "$work"/paview_*.deb)
depends=$(dpkg-deb -f "$package" Depends)
for needed in libqt6widgets6 libqt6printsupport6 libsqlite3-0 libpq5 libc6 \
              qt6-translations-l10n fonts-noto-cjk; do
  echo "$depends" | grep -q "$needed" || fail "Depends lacks $needed: $depends"
done
contents=$(dpkg-deb -c "$package")
for file in ./usr/bin/paview ./usr/lib/libpaviewcore.so ./usr/lib/paview/PaBaseData.bak \
            ./usr/lib/paview/ntv_EN.qm ./usr/share/applications/paview.desktop \
            ./usr/share/icons/hicolor/128x128/apps/paview.png ./usr/share/man/man1/paview.1.gz; do
  echo "$contents" | grep -q " $file\$" || fail "$file is not in the package"
done
echo "deb_test: $(basename "$package"), Depends: $depends"
