#!/usr/bin/env bash
# Draws the difficulty curve of the generated levels from the generation log: both bots' win
# rates by level with the greedy bot's band.
#   tools/plot_curve.sh [LOG] [OUT.png]     (default data/generation.csv, data/curve.png)
set -euo pipefail
log=${1:-data/generation.csv}
out=${2:-data/curve.png}
[ -f "$log" ] || { echo "$log: no generation log" >&2; exit 1; }
gnuplot <<PLOT
set terminal pngcairo size 1600,600 font 'Noto Sans,11'
set output '$out'
set datafile separator ','
set title 'Generated levels: win rate by level, with the greedy bot''s band'
set xlabel 'level'
set ylabel 'win rate (%)'
set yrange [0:100]
set grid
set key outside bottom center horizontal
plot '$log' skip 1 using 1:(\$10*100):(\$11*100) with filledcurves lc rgb '#d8e8f8' title 'band', \
     '' skip 1 using 1:(\$8*100) with linespoints lw 1.5 pt 7 ps 0.5 lc rgb '#1060c0' title 'greedy bot', \
     '' skip 1 using 1:(\$9*100) with linespoints lw 1 pt 5 ps 0.4 lc rgb '#c04010' title 'random bot'
PLOT
echo "$out"
