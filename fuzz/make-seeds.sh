#!/usr/bin/env bash
# Rewrites the seed corpora fuzz/corpus/<target> from what the game itself stores and ships: a
# headless career (daily rewards, achievements, levels, purchases) and a cup match on a fresh data
# directory, every stored key handed to the target of its reader, the store's database file, and
# the data files the loaders read.
#   fuzz/make-seeds.sh [build directory, default build]
set -euo pipefail
cd "$(dirname "$0")/.."
game="${1:-build}/neonhockey"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
for day in 1 2 3; do
  "$game" --headless --autoplay --career 2 --date "2027-03-0$day" --seed "$day" \
    --data-dir "$dir" > /dev/null 2>&1
done
"$game" prefs --data-dir "$dir" > "$dir/prefs.json"

rm -rf fuzz/corpus
mkdir -p fuzz/corpus/{profile,league,cups,bool_array,int_array,shop,phrases,layouts,controls,prefs}
cp "$dir/prefs.db" fuzz/corpus/prefs/career.db
cp data/i18n/*.json fuzz/corpus/phrases/
cp data/maps/layouts.json fuzz/corpus/layouts/
cp data/input/VexoControls.json fuzz/corpus/controls/

python3 - "$dir/prefs.json" <<'PY'
import json, struct, sys
entries = json.load(open(sys.argv[1]))
values = {e["key"]: e["value"] for e in entries}
shop = ["PowerupContainer", "PuckContainer", "EnvContainer", "ObstacleContainer",
        "PaddleContainer", "MapContainer"]
def seed(target, name, data):
    mode = "wb" if isinstance(data, bytes) else "w"
    with open(f"fuzz/corpus/{target}/{name}", mode) as out:
        out.write(data)
for key, value in values.items():
    if not isinstance(value, str) or not value.lstrip().startswith("{"):
        continue
    name = key.replace(" ", "_")
    if key == "profile":
        seed("profile", name, value)
    elif key == "leagueData":
        seed("league", name, value)
        seed("cups", name, value)
    elif key == "UnplayedLevelsIndex":
        seed("int_array", name, value)
    elif '"Items"' in value:
        seed("bool_array", name, value)
    if key in shop:
        selected = values.get(key + " SelectedBtnIndex", 0)
        seed("shop", name, struct.pack("<i", selected) + value.encode())
PY
# No bot plays a cup: the cup rules write their own saves (built with the fuzz targets).
seeds="${FUZZ_BUILD:-build-fuzz}/fuzz/fuzz_cup_seeds"
if [ -x "$seeds" ]; then
  "$seeds" fuzz/corpus/cups > /dev/null 2>&1 && cp fuzz/corpus/cups/* fuzz/corpus/league/
else
  echo "make-seeds: $seeds is not built (fuzz/run.sh builds it); no cup seeds" >&2
fi
find fuzz/corpus -type f | sed 's|/[^/]*$||' | sort | uniq -c
