#!/usr/bin/env bash
# Fails, naming the files, when clang-format (with the project's .clang-format)
# would change a source of the repository.
set -euo pipefail
cd "$(dirname "$0")/.."

unformatted=()
while IFS= read -r -d '' file; do
    if ! clang-format --dry-run --Werror "$file" >/dev/null 2>&1; then
        unformatted+=("$file")
    fi
done < <(git ls-files -z -- '*.cpp' '*.hpp' '*.h' '*.cc')

if [ "${#unformatted[@]}" -gt 0 ]; then
    echo "clang-format would change these files (run clang-format -i on them):" >&2
    printf '  %s\n' "${unformatted[@]}" >&2
    exit 1
fi
