#!/bin/sh
# The short fuzz run of the test command: about a minute and a half in all (15 s
# for each of the six targets). Exits non-zero on a finding.
exec "$(dirname "$0")/run.sh" 15
