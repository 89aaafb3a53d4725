#!/bin/bash
# road.sh RUNNER DRIVER PROGRAM SAMPLE WORK DISPLAY_FILE: copies the sample chart into WORK and
# drives the program's main job on the copy under the build's Wine (see run_sample.cpp); the
# screenshots go into WORK/shots.
set -eu
runner=$1 driver=$2 program=$3 sample=$4 work=$5 display=$6
rm -rf "$work"
mkdir -p "$work/shots"
cp "$sample"/* "$work/"
winpath() { printf 'Z:%s' "$1" | tr '/' '\\'; }
exec "$runner" "$(winpath "$driver")" "$(winpath "$program")" "$(winpath "$work/clinic.flo")" "$work/shots" "$display"
