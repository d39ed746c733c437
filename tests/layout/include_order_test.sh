#!/usr/bin/env bash
# Every include of our own headers names its folder, a library includes only its own
# headers and those of the libraries before it, and the headers in a library's detail/
# folder, which only that library needs, are not included from outside it:
# lang -> data -> ui -> scheduling -> agenda -> patients -> appointments -> admin -> scheduler -> app
set -u
repo=$1
cd "$repo" || exit 2

declare -A allowed=(
  [lang]="lang"
  [data]="lang data"
  [ui]="lang data ui"
  [scheduling]="lang data scheduling"
  [agenda]="lang data ui agenda"
  [patients]="lang data ui patients"
  [appointments]="lang data ui scheduling agenda patients appointments"
  [admin]="lang data ui scheduling agenda admin"
  [scheduler]="lang data ui scheduling agenda patients appointments admin scheduler"
  [app]="lang data ui scheduling agenda patients appointments admin scheduler app"
  [schema]="lang data schema"
  [bench]="lang data ui scheduling agenda patients bench"
)

failures=0
while IFS= read -r line; do
  file=${line%%:*}
  target=$(sed -E 's/.*#[[:space:]]*include[[:space:]]+"([^"]+)".*/\1/' <<<"$line")
  if [[ $target != */* ]]; then
    echo "FAIL: $file includes \"$target\" without its folder"; failures=$((failures + 1))
    continue
  fi
  layer=${file%%/*}
  [[ $layer == tests || $layer == fuzz ]] && continue # tests and fuzz targets may reach every layer
  used=${target%%/*}
  if [[ ! -d $used ]]; then
    echo "FAIL: $file includes \"$target\", which names no folder of ours"; failures=$((failures + 1))
  elif [[ " ${allowed[$layer]:-} " != *" $used "* ]]; then
    echo "FAIL: $file ($layer) includes \"$target\" of a later layer"; failures=$((failures + 1))
  elif [[ $target == */detail/* && $used != "$layer" ]]; then
    echo "FAIL: $file ($layer) includes \"$target\", which is inside $used"; failures=$((failures + 1))
  fi
done < <(git ls-files -- '*.h' '*.cpp' | xargs grep -HE '^[[:space:]]*#[[:space:]]*include[[:space:]]+"')

if [[ $failures -gt 0 ]]; then
  echo "$failures include(s) break the layer order"
  exit 1
fi
echo "every include names its folder and follows the layer order"
