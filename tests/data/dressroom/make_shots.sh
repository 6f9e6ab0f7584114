#!/bin/sh
# Takes the dress room's review pictures with the game itself, headless at 540x960:
#   shots/dressroom_outfit_picker.png   the dress room, a full outfit, the colour panel open
#   shots/sharescreenshot_rate.png      the screenshot screen with the rating prompt of its first showing
#   shots/popup_saved.png               "Picture has been saved to ..." with the final path
#   shots/saved_picture.png             the PNG the gallery stand-in wrote (the picture itself)
#   shots/popup_save_failed.png         "The picture could not be saved." (the album folder is a file)
# Usage: make_shots.sh POPPET_BINARY [OUTPUT_FOLDER]   (default output: ./dressroom-shots)
set -eu
poppet=$(readlink -f "$1")
here=$(dirname "$(readlink -f "$0")")
out=${2:-dressroom-shots}
rm -rf "$out"
mkdir -p "$out/shots"
cd "$out"
export SDL_AUDIODRIVER=dummy
"$poppet" --headless --data-dir data --ads-config "$here/ads_no_interstitial.json" --script "$here/dressroom_save.script"
cp data/gallery/PhotoAlbum/*.png shots/saved_picture.png
rm -rf data/gallery/PhotoAlbum
echo "not a folder" > data/gallery/PhotoAlbum
"$poppet" --headless --data-dir data --ads-config "$here/ads_no_interstitial.json" --script "$here/save_failure.script"
ls -1 "$PWD/shots"
