#!/usr/bin/env bash
# The shared waits of the real-window and crash-safety scripts: a wait whose condition comes
# true says so with status 0, even after its slow note has fired and its timer has ended; one
# that runs out says so with status 1. No X server is needed.
set -u
source "$(dirname "${BASH_SOURCE[0]}")/e2e/waits.sh"
wait_slow_seconds=1
said=$(mktemp)
trap 'rm -f "$said"' EXIT
wait_say() { echo "$*" >>"$said"; }
failures=0
fail() { echo "FAILED: $*" >&2; failures=$((failures + 1)); }

# The condition comes true only once the note has been said and its timer is gone, which is
# when cancelling the timer finds nothing to kill.
note_said_and_timer_gone() { grep -q "still waiting" "$said" && ! kill -0 "$wait_timer" 2>/dev/null; }

# name | deadline | condition | status wanted | what the wait must have said
cases=(
    "at once|60|true|0|"
    "after the slow note|60|note_said_and_timer_gone|0|still waiting after 1s"
    "never|2|false|1|gave up after 2s waiting for never"
)
for case in "${cases[@]}"; do
    IFS='|' read -r name deadline condition wanted words <<<"$case"
    : >"$said"
    wait_until "$deadline" "$name" "" $condition
    status=$?
    [ "$status" -eq "$wanted" ] || fail "$name: status $status, wanted $wanted; it said: $(cat "$said")"
    if [ -n "$words" ]; then
        grep -qF "$words" "$said" || fail "$name: it did not say \"$words\"; it said: $(cat "$said")"
    elif [ -s "$said" ]; then
        fail "$name: it said \"$(cat "$said")\", wanted nothing"
    fi
done
[ "$failures" -eq 0 ] && echo "every wait ended as it should"
exit $((failures > 0))
