#!/bin/bash
# Puts a screenshot of every scene on one sheet. Run ./test.sh first.
# Usage: tools/screenshots.sh [SHEET [WIDTH_OF_EACH]]
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")/.."
sheet=${1:-docs/scenes.jpg}
width=${2:-120}

tools/setup.sh develop

# Each scene, and how many seconds into its walkthrough it looks most like itself.
menus=(Main_Screen Sub_Level_Screen Level_Screen Kitty_Level_Screen)
levels=(
  Story_View:2.2 Invitation_Card_View:8 Room_Cleaning:2 Room_Ballon_Glow:3 cake_making:12 Gift_View:3.2 Bag_Packing:3
  Phone_Clean:3 DoctorKit_View:1.6 Baby_Born_View:4 Care_View:3 Toilet_Main_View:0.3 Toilet_Brush_View:9 Toilet_View:5
  Toilet_Hand_Wash_View:4 Bath_View:26 Eating_View:7.5 Baby_Play_View:2.5 Cloth_Clining_View:6 cloth_dry_view:2.2
  cloth_iron_view:3 Kitty_Treatment:5 kitty_Bath_View:36 After_Bath_View:1.6 kitty_care:7 kittyTreatment:2
  kitty_dressup:5 mouse_view:6
)

work=$(mktemp -d)
trap 'rm -r "$work"' EXIT
replay() { printf '%s\n' "$@" | build/bin/marvendo-replay; }

shots=()
for menu in "${menus[@]}"; do
  shots+=("$work/$menu.png")
  replay "open $menu" "wait 5" "shot ${shots[-1]}" >/dev/null
done
for level in "${levels[@]}"; do
  scene=${level%:*}
  shots+=("$work/$scene.png")
  touches=$(replay "open $scene" finish |
    awk -F '"' -v until="${level#*:}" '$6 == "input" && substr($3, 2) + 0 < until { print $10 }')
  replay "open $scene" "$touches" "shot ${shots[-1]}" >/dev/null
done

montage -font Liberation-Sans "${shots[@]}" -tile 8x -geometry "${width}x+3+3" -quality 85 -strip "$sheet"
