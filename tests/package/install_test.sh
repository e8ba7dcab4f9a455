#!/bin/sh
# Installs the build into a staging prefix and runs the installed paview:
# nothing of the build tree may be needed. Usage: install_test.sh BUILD_DIR
set -eu
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "install_test: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$work/usr" >/dev/null
paview=$work/usr/bin/paview
unset PAVIEW_COMPONENT_DIR PAVIEW_HELP_DIR LD_LIBRARY_PATH
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share
mkdir -p "$HOME"

for file in bin/paview share/applications/paview.desktop share/icons/hicolor/128x128/apps/paview.png \
            share/man/man1/paview.1.gz; do
  [ -e "$work/usr/$file" ] || fail "$file is not installed"
done
# The installed program finds its libraries and component beside itself.
for library in libpaviewcore.so libpaviewsuite.so; do
  loaded=$(ldd "$paview" | sed -n "s/.*$library => \([^ ]*\).*/\1/p")
  [ -n "$loaded" ] && [ "$(readlink -f "$loaded")" = "$(readlink -f "$work/usr/lib/paview/$library")" ] ||
    fail "paview does not load the installed $library from lib/paview (it loads '$loaded')"
done

"$paview" --version | grep -qx 'paview [0-9.]*' || fail "--version"
"$paview" account create "$work/demo.db" --demo --employees 20 --departments 4 >/dev/null
"$paview" account create "$work/empty.db" >/dev/null
"$paview" export --account "$work/demo.db" --to "$work/basedata.mdb" > "$work/export.log"
grep -q '所有数据引出完成' "$work/export.log" || fail "the export did not complete"
"$paview" check "$work/basedata.mdb" --language EN | grep -q 'passes the structure check' || fail "check"
# Exit 4: completed, the demo account's two formulas of one name (one per
# payroll category) meeting in one category, the second refused.
status=0
"$paview" import --account "$work/empty.db" --from "$work/basedata.mdb" > "$work/import.log" || status=$?
[ "$status" -eq 4 ] || fail "the import exited with $status, not 4 for its one refused formula"
grep -q '引入职员成功数为：20' "$work/import.log" || fail "the import did not store the 20 employees"
echo "install_test: the installed paview exported, checked and imported"
