#!/bin/sh
# Regenerates the game's sound effects in sfx/ with sox: 44.1 kHz, mono, 16-bit WAV, each shorter than
# one second and normalised to a peak of -3.5 dBFS (headroom when several play at once).
# The game plays them as "Audio/Sfx/<name>.wav".
#
#   tap      button tap: a short soft tick
#   equip    an item put on the doll: a soft rising pop
#   unlock   an item or collection unlocked: a happy two-note chime (G5 then C6)
#   shutter  picture taken: two quick clicks, like a camera shutter
#   error    not allowed / failed: a soft low falling boop
#   reward   reward granted: a sparkly rising arpeggio (C6 E6 G6 C7) with a shimmer
#   whoosh   panel sliding in or out: a short breathy sweep
set -eu

HERE=$(cd "$(dirname "$0")" && pwd)
OUT="$HERE/sfx"
mkdir -p "$OUT"
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

# -R: repeatable mode (fixed seeds for the noise generators), so regenerating gives the same bytes.
sox() { command sox -R "$@"; }

FMT="-r 44100 -c 1 -b 16"
PEAK=-3.5

# Finishes a working file into sfx/<name>.wav: normalised peak, no dither noise on the fades.
Finish() {
  sox -D "$1" $FMT "$OUT/$2.wav" gain -n $PEAK
}

# Arithmetic on decimals (POSIX sh has integers only).
Calc() { awk "BEGIN { print $1 }"; }

# A bell-like tone: fundamental plus a quiet octave and twelfth, struck and decaying.
# Bell <file> <frequency Hz> <length s> [delay s]
Bell() {
  f=$2; len=$3; delay=${4:-0}
  sox -n $FMT "$WORK/b1.wav" synth "$len" sine "$f" gain -10
  sox -n $FMT "$WORK/b2.wav" synth "$len" sine "$(Calc "$f * 2")" gain -22
  sox -n $FMT "$WORK/b3.wav" synth "$len" sine "$(Calc "$f * 3")" gain -30
  sox -m -v 1 "$WORK/b1.wav" -v 1 "$WORK/b2.wav" -v 1 "$WORK/b3.wav" "$WORK/bm.wav"
  # exponential-looking decay: a short attack, then a logarithmic fade over the whole length
  sox "$WORK/bm.wav" "$1" fade l 0.004 "$len" "$(Calc "$len - 0.004")" pad "$delay" 0
}

# tap: 45 ms, a sine that drops a little in pitch, so it reads as a soft tick rather than a beep.
sox -n $FMT "$WORK/tap.wav" synth 0.045 sine 1700-1100 fade q 0.001 0.045 0.04
Finish "$WORK/tap.wav" tap

# equip: 120 ms rising bubble pop, with its body low-passed so it stays soft.
sox -n $FMT "$WORK/equip.wav" synth 0.12 sine 380-1150 fade q 0.003 0.12 0.09 lowpass 2500
Finish "$WORK/equip.wav" equip

# unlock: G5 (784 Hz) then C6 (1046.5 Hz) 110 ms later, each ringing about half a second.
Bell "$WORK/u1.wav" 783.99 0.45 0
Bell "$WORK/u2.wav" 1046.50 0.55 0.11
sox -m -v 1 "$WORK/u1.wav" -v 1 "$WORK/u2.wav" "$WORK/unlock.wav"
Finish "$WORK/unlock.wav" unlock

# shutter: two band-limited noise clicks 70 ms apart (the blades opening and closing).
sox -n $FMT "$WORK/c1.wav" synth 0.018 whitenoise gain -10 fade q 0.0005 0.018 0.015 highpass 1200 lowpass 6000
sox -n $FMT "$WORK/c2.wav" synth 0.030 whitenoise gain -10 fade q 0.0005 0.030 0.026 highpass 700 lowpass 4500 gain -2 pad 0.07 0
sox -n $FMT "$WORK/c3.wav" synth 0.030 sine 180-90 fade q 0.001 0.030 0.025 gain -16 pad 0.07 0
sox -m -v 1 "$WORK/c1.wav" -v 1 "$WORK/c2.wav" -v 1 "$WORK/c3.wav" "$WORK/shutter.wav"
Finish "$WORK/shutter.wav" shutter

# error: two soft falling boops (330 then 247 Hz); a triangle wave, low-passed, for warmth on small speakers.
sox -n $FMT "$WORK/e1.wav" synth 0.14 triangle 330-300 gain -8 lowpass 1400 fade q 0.005 0.14 0.09
sox -n $FMT "$WORK/e2.wav" synth 0.24 triangle 247-215 gain -8 lowpass 1200 fade q 0.005 0.24 0.18 pad 0.16 0
sox -m -v 1 "$WORK/e1.wav" -v 1 "$WORK/e2.wav" "$WORK/error.wav"
Finish "$WORK/error.wav" error

# reward: C6 E6 G6 C7 every 70 ms, the last ringing longest, over a faint high shimmer.
Bell "$WORK/r1.wav" 1046.50 0.40 0.00
Bell "$WORK/r2.wav" 1318.51 0.40 0.07
Bell "$WORK/r3.wav" 1567.98 0.45 0.14
Bell "$WORK/r4.wav" 2093.00 0.60 0.21
sox -n $FMT "$WORK/r5.wav" synth 0.55 sine 4186 tremolo 18 90 fade q 0.05 0.55 0.4 gain -32 pad 0.18 0
sox -m -v 1 "$WORK/r1.wav" -v 1 "$WORK/r2.wav" -v 1 "$WORK/r3.wav" -v 1 "$WORK/r4.wav" -v 1 "$WORK/r5.wav" "$WORK/reward.wav"
Finish "$WORK/reward.wav" reward

# whoosh: 300 ms of pink noise in a band that swells and fades; bend sweeps the band upwards.
sox -n $FMT "$WORK/whoosh.wav" synth 0.30 pinknoise gain -10 highpass 400 lowpass 2600 \
  bend 0.02,700,0.24 fade h 0.12 0.30 0.17
Finish "$WORK/whoosh.wav" whoosh

for f in "$OUT"/*.wav; do
  printf '%-12s %s s\n' "$(basename "$f")" "$(soxi -D "$f")"
done
