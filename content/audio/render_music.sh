#!/bin/sh
# Regenerates music/PIANO_THEME_1.mid and renders it to music/PIANO_THEME_1.ogg, the file the game plays.
# The .ogg is committed so that building the game never needs the soundfont; run this only after
# changing make_theme.py.
#
# Repeatable: the same inputs give the same .ogg bytes (sox -R fixes the stream serial number).
# Needs: python3, fluidsynth, fluid-soundfont-gm (FluidR3_GM.sf2, MIT licence), sox with Ogg Vorbis.
#
# Seamless loop: the theme is exactly LOOP_SECONDS long, but the piano's release and the reverb ring on
# past the last bar. That tail is cut off and mixed back onto the start of the file, so when the player
# jumps from the end to the start the ringing continues as it would in one long performance, and the
# file is exactly one loop long (no silence, no click at the seam).
set -eu

HERE=$(cd "$(dirname "$0")" && pwd)
SF2=${SF2:-/usr/share/sounds/sf2/FluidR3_GM.sf2}
RATE=44100
LOOP_SECONDS=32          # 16 bars of 3/4 at 90 beats per minute, see make_theme.py
QUALITY=3                # Ogg Vorbis quality (about 110 kbit/s for this piano); keeps the file well under 600 KB

MID="$HERE/music/PIANO_THEME_1.mid"
OGG="$HERE/music/PIANO_THEME_1.ogg"
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

python3 "$HERE/make_theme.py" "$MID"
fluidsynth -ni -q -g 0.8 -r "$RATE" -T wav -F "$WORK/raw.wav" "$SF2" "$MID"

LOOP_SAMPLES=$((LOOP_SECONDS * RATE))
sox -R "$WORK/raw.wav" "$WORK/body.wav" trim 0s "${LOOP_SAMPLES}s"
sox -R "$WORK/raw.wav" "$WORK/tail.wav" trim "${LOOP_SAMPLES}s"
# -v 1 on both inputs: add them as they are (sox's default divides each input by the number of inputs).
sox -R -m -v 1 "$WORK/body.wav" -v 1 "$WORK/tail.wav" "$WORK/loop.wav"
# The mix is as long as the longer input, the body: exactly one loop. Normalise to -1 dBFS peak.
sox -R "$WORK/loop.wav" -C "$QUALITY" "$OGG" gain -n -1

echo "wrote $OGG"
soxi "$OGG" | grep -E 'Duration|Sample Rate|Channels|File Size'
