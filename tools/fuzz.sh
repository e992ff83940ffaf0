#!/bin/bash
# Fuzzes the loaders of atlas, skeleton, particle, picture, font and store files and the walk over an MP3's frames, the
# last against what the decoder makes of them, each for SECONDS, under AddressSanitizer and UBSan. Inputs that fail
# are kept in build-fuzz/findings/. To repeat one, give it to its program.
#
#   [JOBS=2] tools/fuzz.sh [SECONDS] [KIND...]      (default: 60, every kind)
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")/.."

export seconds=${1:-60}
tools/setup.sh fuzz
cmake --preset fuzz --log-level=WARNING
cmake --build --preset fuzz

mkdir -p build-fuzz/findings build-fuzz/corpus/{atlas,font,json,mp3,plist,png,store}
cp build/assets/*.plist build-fuzz/corpus/plist/
find build/assets/ -name '*.png' -size -6k -exec cp {} build-fuzz/corpus/png/ \;
find build/assets/ -name '*.mp3' -size -8k -exec cp {} build-fuzz/corpus/mp3/ \;
# The baked sounds have no tags: so tags of each place and version, holding frames that must not be decoded.
python3 - build-fuzz/corpus/mp3/ <<'END'
import sys
frame, small = b'\xff\xfb\x90\xc4' + bytes(413), (b'\xff\xf3\x14\xc4' + bytes(20)) * 40
def tag(major, flags=0, body=small):
    return b'ID3' + bytes([major, 0, flags]) + bytes(len(body) >> shift & 0x7f for shift in (21, 14, 7, 0)) + body
open(sys.argv[1] + 'tag_inside.mp3', 'wb').write(frame + tag(3) + frame)
open(sys.argv[1] + 'tag_leading.mp3', 'wb').write(tag(2) + frame * 2 + b'TAG' + bytes(125))
open(sys.argv[1] + 'tag_footer.mp3', 'wb').write(tag(4, 0x10) + b'3DI' + tag(4, 0x10)[3:10] + frame * 2)
# And a large frame holding small ones, which a decoder looks into when the next frame does not match it.
large = b'\xff\xfb\xe8\xc4' + bytes(28) + small + bytes(1436 - 28 - len(small))
open(sys.argv[1] + 'frame_inside.mp3', 'wb').write(large + large)
END
cp build/assets/*.[tT][tT][fF] build-fuzz/corpus/font/
{ printf true && tail -c +5 build/assets/arial.ttf; } >build-fuzz/corpus/font/tagged_true.ttf
{ printf '\0\2\0\0' && tail -c +5 build/assets/arial.ttf; } >build-fuzz/corpus/font/tagged_old.ttf
# As the one font of a collection, whose tables are found from the collection's start.
python3 - build/assets/arial.ttf build-fuzz/corpus/font/collection.ttf <<'END'
import struct, sys
font = bytearray(open(sys.argv[1], 'rb').read())
for table in range(struct.unpack_from('>H', font, 4)[0]):
    struct.pack_into('>I', font, 20 + 16 * table, struct.unpack_from('>I', font, 20 + 16 * table)[0] + 16)
open(sys.argv[2], 'wb').write(b'ttcf\0\1\0\0\0\0\0\1\0\0\0\x10' + font)
END
# A skeleton's file is tried with its baked partner, which the first line names. Large ones would only be slow.
find build/assets/ \( -name '*.json' -o -name '*.atlas' \) -size -24k -printf '%f\n' | while read -r file; do
  { echo "${file%.*}" && cat "build/assets/$file"; } >"build-fuzz/corpus/${file##*.}/$file"
done
echo '{"sound": true, "count": -12}' >build-fuzz/corpus/store/store.json

run_one() {
  local kind=$1 status=0 words=tests/fuzz/words.dict unwind=1
  [[ -f tests/fuzz/$kind.dict ]] && words=tests/fuzz/$kind.dict  # the binary formats have their own
  # The decoder's leaks are told from ours by a frame of the sound library, which only the slow unwinder sees.
  [[ $kind == mp3 ]] && unwind=0
  ASAN_OPTIONS="fast_unwind_on_malloc=$unwind" LSAN_OPTIONS="suppressions=$PWD/tests/fuzz/known_leaks.txt" \
    "build-fuzz/bin/fuzz_$kind" "build-fuzz/corpus/$kind" -max_total_time="$seconds" -timeout=20 \
    -dict="$words" -artifact_prefix="build-fuzz/findings/$kind-" &>"build-fuzz/$kind.log" || status=1
  echo "$kind: $(grep -E '^(Done|SUMMARY)' "build-fuzz/$kind.log") (build-fuzz/$kind.log)"
  return $status
}
export -f run_one

shift $(($# > 0))
kinds=("$@")
((${#kinds[@]} > 0)) || kinds=(plist json atlas store png mp3 font)
printf '%s\n' "${kinds[@]}" | xargs -n 1 -P "${JOBS:-2}" bash -c 'run_one "$1"' run_one
