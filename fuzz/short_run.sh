#!/bin/sh
# The short fuzz run of the test command: about a minute in all (15 s for
# each of the four targets). Exits non-zero on a finding.
exec "$(dirname "$0")/run.sh" 15
