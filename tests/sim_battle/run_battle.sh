#!/bin/sh
# run_battle.sh SIM DIR PYTHON: runs the battle script twice, compares the runs and checks the dump.
set -e
sim=$1
dir=$2
python=$3
first=$("$sim" --no-tutorials --script "$dir/battle_1_2.txt")
second=$("$sim" --no-tutorials --script "$dir/battle_1_2.txt")
if [ "$first" != "$second" ]; then
    echo "two runs of the same script printed different dumps" >&2
    exit 1
fi
printf '%s\n' "$first" | "$python" "$dir/check_battle.py"
