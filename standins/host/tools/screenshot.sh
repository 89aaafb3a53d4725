#!/bin/bash
# screenshot.sh RUNNER PROGRAM WINE_STATE OUT.png: runs PROGRAM under the build's Wine, captures the
# test display while its window is up and writes OUT.png into the build tree.
set -u
runner=$1 program=$2 state=$3 out=$4
"$runner" "$program" 8 &
pid=$!
sleep 5
display=":$(cat "$state/display")"
xwd -root -display "$display" -silent | convert xwd:- "$out"
shot=$?
wait $pid
rc=$?
[ $shot -eq 0 ] && [ -s "$out" ] || { echo "no screenshot written" >&2; exit 1; }
echo "screenshot: $out"
exit $rc
