#!/usr/bin/env bash
# Records through startRecording and stopRecording under Wine, then reads every file back with ffprobe:
# the frame rate, and the sound's rate, channels and sample format, or no sound stream at all.
set -euo pipefail
program=${1:?the capture test program}
out=${2:?a folder for the recordings}
scripts=$(cd "$(dirname "$0")/../../../scripts" && pwd)
rm -rf "$out"
mkdir -p "$out"
out=$(cd "$out" && pwd)
# Wine sees the Unix root as drive Z:.
ZELO_CAPTURE_OUTPUT="Z:${out//\//\\}" "$scripts/wine-run.sh" "$program" --gtest_filter='CaptureRecordingFile.*'

probe() { ffprobe -v error -select_streams "$1" -show_entries "stream=$2" -of default=nw=1:nk=1 "$3"; }
status=0
while read -r file fps rate channels bits; do
  avi=$out/$file
  got_fps=$(probe v:0 r_frame_rate "$avi")
  if ! awk -v f="$got_fps" -v want="$fps" 'BEGIN { split(f, p, "/"); r = p[1] / p[2]; exit !(r > want - 0.01 && r < want + 0.01) }'; then
    echo "$file: frame rate $got_fps, expected $fps"; status=1
  fi
  audio=$(probe a codec_name,sample_rate,channels "$avi" | tr '\n' ' ')
  if [ "$rate" = 0 ]; then
    want=""
  else
    [ "$bits" = 16 ] && codec=pcm_s16le || codec=pcm_u8
    want="$codec $rate $channels "
  fi
  if [ "$audio" != "$want" ]; then echo "$file: sound '$audio', expected '$want'"; status=1; fi
  echo "$file: video $got_fps, sound '${audio}'"
done < <(tr -d '\r' <"$out/expected.txt")  # written with Windows line ends
[ -s "$out/expected.txt" ] || { echo "no recordings were made"; status=1; }
exit $status
