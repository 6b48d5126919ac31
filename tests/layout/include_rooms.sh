#!/usr/bin/env bash
# The floors stay floors. The core is built from the bottom up, a floor at a
# time:
#   base  encoding  table  formats  (checks spelling script)
# and a core folder includes only itself and the floors below it; folders
# that share a floor stand side by side and include none of each other. The
# core includes neither ui/ nor cli/ nor Qt, and the converter (cli/) no
# window and no Qt.
#
# The window's rooms stay rooms: a file in ui/ROOM includes only files of its
# own room or of the rooms below it, in this order from the bottom:
#   document  grid  app  dialogs  main_window
#
# Prints every include that goes the wrong way and exits 1 if there is one.
#
#   include_rooms.sh SOURCE_ROOT
set -euo pipefail
root=${1:?usage: include_rooms.sh SOURCE_ROOT}
core_floors=(base encoding table formats "checks spelling script")
rooms=(document grid app dialogs main_window)

room_floor_of() {
  local i
  for i in "${!rooms[@]}"; do
    [ "${rooms[$i]}" = "$1" ] && { echo "$i"; return; }
  done
  echo -1
}

bad=0
cd "$root"
core_folders=$(echo "${core_floors[@]}")

# The core's floors: every include of a core folder by a core file, judged
# in one pass (a shell loop per include takes tens of seconds).
floors_spec=$(for i in "${!core_floors[@]}"; do for f in ${core_floors[$i]}; do printf '%s=%s ' "$f" "$i"; done; done)
while IFS= read -r hit; do
  echo "$hit"
  bad=1
done < <(find $core_folders -type f \( -name '*.h' -o -name '*.cpp' \) 2>/dev/null | sort |
         xargs -r grep -n -H -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[a-z_]+/' |
         awk -v spec="$floors_spec" '
           BEGIN { n = split(spec, pairs, " "); for (k = 1; k <= n; k++) { split(pairs[k], kv, "="); floor[kv[1]] = kv[2] } }
           {
             split($0, parts, ":"); file = parts[1]; line = parts[2]
             folder = file; sub(/\/.*/, "", folder)
             target = $0; sub(/^[^"]*"/, "", target); sub(/\/.*/, "", target)
             if (!(target in floor)) next
             if (floor[target] > floor[folder])
               printf "%s:%s: %s/ includes %s/, a floor above it\n", file, line, folder, target
             else if (floor[target] == floor[folder] && target != folder)
               printf "%s:%s: %s/ includes %s/, which stands beside it on its floor\n", file, line, folder, target
           }')

# The window's rooms.
while IFS= read -r file; do
  room=${file#ui/}; room=${room%%/*}
  floor=$(room_floor_of "$room")
  if [ "$floor" -lt 0 ]; then
    echo "$file: ui/$room is not one of the rooms (${rooms[*]})"
    bad=1
    continue
  fi
  while IFS=: read -r line target; do
    target_floor=$(room_floor_of "$target")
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
done < <(find $core_folders -type f \( -name '*.h' -o -name '*.cpp' \) 2>/dev/null | sort |
         xargs -r grep -n -H -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"](ui/|cli/|app/|Q[A-Za-z]*[>/"]|qt)' || true)

while IFS= read -r hit; do
  echo "$hit: the converter includes the window or Qt"
  bad=1
done < <(find cli -type f \( -name '*.h' -o -name '*.cpp' \) 2>/dev/null | sort |
         xargs -r grep -n -H -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"](ui/|app/|Q[A-Za-z]*[>/"]|qt)' || true)

exit "$bad"
