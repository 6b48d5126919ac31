#!/usr/bin/env bash
# Runs the room check on the source tree (it must pass) and on small trees
# with an include that goes the wrong way (it must name each and fail).
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
check=$here/include_rooms.sh
root=${1:?usage: test_include_rooms.sh SOURCE_ROOT}
fail() { echo "FAIL: $*"; exit 1; }

"$check" "$root" || fail "the source tree has includes that go the wrong way (above)"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# file | what it includes | expected exit | expected words
cases=(
  'ui/document/a.h|#include "ui/grid/b.h"|1|ui/document includes ui/grid'
  'ui/dialogs/a.cpp|#include "ui/main_window/strings_form.h"|1|ui/dialogs includes ui/main_window'
  'ui/grid/a.cpp|#include "ui/app/icons.h"|1|ui/grid includes ui/app'
  'ui/main_window/a.cpp|#include "ui/document/string_document.h"|0|'
  'ui/grid/a.cpp|#include "ui/grid/b.h"|0|'
  'ui/extras/a.cpp|#include "ui/document/x.h"|1|not one of the rooms'
  'table/a.cpp|#include <QString>|1|the core includes'
  'formats/a.cpp|#include "ui/document/x.h"|1|the core includes'
  'base/a.h|#include "encoding/codepage.h"|1|base/ includes encoding/, a floor above it'
  'table/a.cpp|#include "formats/file_io.h"|1|table/ includes formats/, a floor above it'
  'formats/a.cpp|#include "checks/placeholders.h"|1|formats/ includes checks/, a floor above it'
  'checks/a.cpp|#include "spelling/spell_checker.h"|1|checks/ includes spelling/, which stands beside it'
  'script/a.cpp|#include "checks/translation_checks.h"|1|script/ includes checks/, which stands beside it'
  'checks/a.cpp|#include "formats/dat_file.h"|0|'
  'encoding/a.cpp|#include "base/text.h"|0|'
  'cli/a.cpp|#include "ui/document/x.h"|1|the converter includes'
  'cli/a.cpp|#include "checks/check_runner.h"|0|'
)
for entry in "${cases[@]}"; do
  IFS='|' read -r file include expected words <<<"$entry"
  tree=$work/tree; rm -rf "$tree"; mkdir -p "$tree/$(dirname "$file")"
  printf '%s\n' "$include" >"$tree/$file"
  output=$("$check" "$tree"); status=$?
  [ "$status" = "$expected" ] || fail "$file with '$include': exit $status, expected $expected: $output"
  [ -z "$words" ] || grep -qF "$words" <<<"$output" || fail "$file with '$include': said '$output'"
done
echo "include rooms: all cases pass"
