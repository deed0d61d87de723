#!/bin/sh
# Draws the busy-lamp state icons (10 x 10) and the pick-up button (20 x 20) with ImageMagick.
set -e
lamp() { convert -size 10x10 xc:none -fill "$2" -stroke "$3" -strokewidth 1 -draw "circle 4.5,4.5 4.5,0.8" "$1"; }
lamp blf_offline.png '#c8c8c8' '#9a9a9a'
lamp blf_available.png '#4cbb47' '#2e8b2a'
lamp blf_ringing.png '#ffb02e' '#d98400'
lamp blf_incall.png '#e5483b' '#b0261b'
# A handset on a round green button; the hover form is lighter.
pickup() {
  convert -size 20x20 xc:none -fill "$2" -draw "circle 9.5,9.5 9.5,0.5" \
    -fill white -stroke white -strokewidth 1 \
    -draw "path 'M 5.5,8 C 5.5,6 8,5.5 9.5,5.5 C 11,5.5 13.5,6 13.5,8 L 12,9 L 11,7.5 C 10,7.3 9,7.3 8,7.5 L 7,9 Z'" \
    -draw "rectangle 7,9 12,10" -draw "rectangle 6,10 13,14" "$1"
}
pickup blf_pickup_normal.png '#2f9e44'
pickup blf_pickup_hover.png '#40b857'
