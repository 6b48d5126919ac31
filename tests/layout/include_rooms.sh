#!/usr/bin/env bash
# The window's rooms stay rooms: a file in ui/ROOM includes only files of its
# own room or of the rooms below it, in this order from the bottom:
#   document  grid  app  dialogs  main_window
# and the core (base/ table/ checks/ encoding/ formats/ script/ spelling/) includes neither
# ui/ nor cli/ nor Qt. Prints every include that goes the wrong way and
# exits 1 if there is one.
#
#   include_rooms.sh SOURCE_ROOT
set -euo pipefail
root=${1:?usage: include_rooms.sh SOURCE_ROOT}
rooms=(document grid app dialogs main_window)

floor_of() {
  local i
  for i in "${!rooms[@]}"; do
    [ "${rooms[$i]}" = "$1" ] && { echo "$i"; return; }
  done
  echo -1
}

bad=0
cd "$root"
while IFS= read -r file; do
  room=${file#ui/}; room=${room%%/*}
  floor=$(floor_of "$room")
  if [ "$floor" -lt 0 ]; then
    echo "$file: ui/$room is not one of the rooms (${rooms[*]})"
    bad=1
    continue
  fi
  while IFS=: read -r line target; do
    target_floor=$(floor_of "$target")
    if [ "$target_floor" -gt "$floor" ]; then
      echo "$file:$line: ui/$room includes ui/$target, a room above it"
      bad=1
    fi
  done < <(grep -n -o -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"ui/[^/"]+/' "$file" |
           sed -E 's#^([0-9]+):.*"ui/([^/"]+)/$#\1:\2#')
done < <(find ui -type f \( -name '*.h' -o -name '*.cpp' \) 2>/dev/null | sort)

while IFS= read -r hit; do
  echo "$hit: the core includes the window, the converter or Qt"
  bad=1
done < <(find base table checks encoding formats script spelling -type f \( -name '*.h' -o -name '*.cpp' \) 2>/dev/null | sort |
         xargs -r grep -n -H -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"](ui/|cli/|Q[A-Za-z]*[>/"]|qt)' || true)

exit "$bad"
