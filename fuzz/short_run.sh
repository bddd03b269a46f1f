#!/bin/sh
# The short fuzz run of the test command: about two minutes and a half in all (15 s
# for each of the ten targets). Exits non-zero on a finding.
exec "$(dirname "$0")/run.sh" 15
