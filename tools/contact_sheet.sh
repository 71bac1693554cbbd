#!/usr/bin/env bash
# A contact sheet per page of ten levels for the designer: each level's game scene rendered by
# m3 render and laid side by side, five a row, with the level number under each.
#   tools/contact_sheet.sh FIRST_PAGE [LAST_PAGE] [OUT_DIR]
# Page 6 is levels 51 to 60. Needs ImageMagick's montage (scripts/install-deps.sh) and a built
# m3 (build-release/m3, or M3=path). Sheets land in OUT_DIR (default build/contact-sheets).
set -euo pipefail
first=${1:?usage: tools/contact_sheet.sh FIRST_PAGE [LAST_PAGE] [OUT_DIR]}
last=${2:-$first}
out=${3:-build/contact-sheets}
m3=${M3:-build-release/m3}
[[ "$first" =~ ^[0-9]+$ && "$last" =~ ^[0-9]+$ ]] || { echo "pages are whole numbers" >&2; exit 2; }
mkdir -p "$out/boards"
for ((page = first; page <= last; page++)); do
  boards=()
  for ((level = page * 10 - 9; level <= page * 10; level++)); do
    board="$out/boards/$level.png"
    if "$m3" render GameScene --level "$level" --frames 90 --out "$board" >/dev/null 2>&1; then
      boards+=(-label "level $level" "$board")
    fi
  done
  [ ${#boards[@]} -eq 0 ] && continue
  montage "${boards[@]}" -tile 5x -geometry 240x427+6+6 -font "$(fc-match -f "%{file}" "Noto Sans")" \
    -pointsize 18 "$out/page$page.png"
  echo "$out/page$page.png"
done
