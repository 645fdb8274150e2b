#!/usr/bin/env bash
# The program's views as real windows on a private X desktop, under no
# platform theme and under GTK's light and dark Adwaita, with and without a
# compositing manager: every text in every picture must reach WCAG AA.
#
#   contrast_x11_test.sh TARVO_GALLERY XVFB_SESSION
set -uo pipefail
gallery=$1
session=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
# Tall enough for the whole settings form on either monitor.
export TARVO_XVFB_HEIGHT=2600 TARVO_XVFB_LEFT_H=2600
status=0
for theme in none Adwaita Adwaita:dark; do
  for compositor in "" --compositor; do
    echo "== theme $theme ${compositor:-without compositor}"
    if [ "$theme" = none ]; then
      env -u QT_QPA_PLATFORMTHEME -u GTK_THEME "$session" "$gallery" --x11 $compositor --contrast \
        --language en "$out" >"$out/log" 2>&1
    else
      QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=$theme "$session" "$gallery" --x11 $compositor \
        --contrast --language en "$out" >"$out/log" 2>&1
    fi
    rc=$?
    grep -v '^/.*\.png$' "$out/log"
    [ $rc -eq 0 ] || status=1
  done
done
exit $status
