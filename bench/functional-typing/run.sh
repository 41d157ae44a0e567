#!/usr/bin/env bash
# Typing into a 100-field functional form in the product's host (as `make host samples` built it)
# against the development back end: per keystroke, key event to the next paint in the web view,
# median and 99th percentile (target: median within one frame at 60 Hz). A benchmark, not a test:
# a missed target is printed, never failed. The measuring script drives the station with the
# end-to-end support.
#   FUNCTIONAL_TYPING_KEYS=N bench/functional-typing/run.sh   (keys per field, default 50)
exec "$(dirname "$0")/../host_perf.sh" functional-typing functionalTyping.ts
