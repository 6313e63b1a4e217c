#!/bin/sh
# Writes the program's Montserrat faces (assets/fonts/) from the full ones, keeping the Latin
# script, punctuation, currency, letterlike symbols, arrows, mathematical operators and geometric
# shapes, every name and the hinting, with the layout features a text engine applies by default.
# Text in other scripts falls back to the system's fonts. A third of a full face's size, and so
# of what the start reads; Latin text is drawn the same to the pixel.
#
# Usage: tools/subset_fonts.sh <folder of the full faces>
# (the full faces are in the history: git show 9f14cc6:assets/fonts/Montserrat_400Regular.ttf)
# Needs fontTools (Debian: python3-fonttools).
set -eu
full=$1
out=$(dirname "$0")/../assets/fonts
for face in 300Light 400Regular 500Medium 600SemiBold 700Bold 800ExtraBold; do
  /usr/bin/python3 -m fontTools.subset "$full/Montserrat_$face.ttf" \
    --unicodes="U+0000-024F,U+0259,U+02B0-036F,U+1E00-1EFF,U+2000-20CF,U+2100-22FF,U+25A0-25FF,U+FB00-FB06" \
    --name-IDs='*' --name-legacy --name-languages='*' \
    --output-file="$out/Montserrat_$face.ttf"
done
