#!/usr/bin/env bash
# Keeps the core's layering by a check rather than by care. Fails (and names every offending line)
# when a core folder includes Qt or the Qt side (qt/, app/, viewer/), or when a folder includes one
# above it in the order
#
#   platform < diagram < domain < poker < umlmodel
#
# hands/ reads hand histories with platform/ alone. handlayout/, the one place that makes boxes and
# links of a hand, may include platform/, domain/, poker/ and hands/. No other core folder includes
# hands/ or handlayout/. equity/ (hand strength and equities) uses platform/ and the cards of
# hands/; no core folder but handlayout/ (the equities at an all-in) includes equity/.
# share/ (a hand shared as text, PHH or a replay page) uses platform/ and hands/; no core folder
# includes share/.
#
#   tools/check-layers.sh [source folder]     (default: the folder above this script)
set -uo pipefail
root="${1:-$(cd "$(dirname "$0")/.." && pwd)}"
cd "$root" || exit 2

layers=(platform diagram domain poker umlmodel)
declare -A rank
for i in "${!layers[@]}"; do rank[${layers[$i]}]=$i; done

# Whether a file of folder `from` (file name `name`) may include a header of folder `to`.
allowed() {
    local from="$1" name="$2" to="$3"
    [[ "$from" == "$to" ]] && return 0
    [[ "$from" == equity ]] && { [[ "$to" == platform || "$to" == hands ]]; return; }
    [[ "$from" == handlayout && "$to" == equity ]] && return 0
    [[ "$to" == equity ]] && return 1
    if [[ "$from" == hands ]]; then
        [[ "$to" == platform ]] && return 0
        return 1
    fi
    if [[ "$from" == handlayout ]]; then
        [[ "$to" == platform || "$to" == domain || "$to" == poker || "$to" == hands ]] && return 0
        return 1
    fi
    if [[ "$from" == share ]]; then
        [[ "$to" == platform || "$to" == hands ]] && return 0
        return 1
    fi
    [[ "$to" == hands || "$to" == handlayout || "$to" == share ]] && return 1
    [[ -n "${rank[$to]:-}" ]] && ((rank[$to] < rank[$from]))
}

failures=0
report() {
    echo "layering: $1:$2: $3" >&2
    failures=$((failures + 1))
}

for folder in "${layers[@]}" hands handlayout equity share; do
    [[ -d "$folder" ]] || continue
    while IFS= read -r -d '' file; do
        name="$(basename "$file")"
        lineNumber=0
        while IFS= read -r line || [[ -n "$line" ]]; do
            lineNumber=$((lineNumber + 1))
            [[ "$line" =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*[\<\"]([^\>\"]+)[\>\"] ]] || continue
            header="${BASH_REMATCH[1]}"
            top="${header%%/*}"
            if [[ "$top" =~ ^Q || "$header" =~ ^Qt ]]; then
                report "$file" "$lineNumber" "core code includes Qt ($header)"
            elif [[ "$top" == qt || "$top" == app || "$top" == viewer ]]; then
                report "$file" "$lineNumber" "core code includes the Qt side ($header)"
            elif [[ "$header" == */* && ( -n "${rank[$top]:-}" || "$top" == hands || "$top" == handlayout || "$top" == equity || "$top" == share ) ]]; then
                allowed "$folder" "$name" "$top" || report "$file" "$lineNumber" "$folder/ may not include $top/ ($header)"
            fi
        done <"$file"
    done < <(find "$folder" -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' -o -name '*.cc' \) -print0 | sort -z)
done

if ((failures > 0)); then
    echo "layering: $failures include(s) break the layer order" >&2
    exit 1
fi
echo "layering: every core include points downwards"
