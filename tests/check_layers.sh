#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The windows sit below the main window: only src/app may include a header of src/app,
# and what every window shares (src/ui) includes no window of its own folder's callers.
# Text handling (src/text) lies at the very bottom: it includes nothing else of the
# program, so that every layer, the core's files and sapidora-foods included, can use it.
set -euo pipefail
src=${1:-$(dirname "$0")/../src}
status=0
while IFS= read -r line; do
  echo "include runs back up into src/app: $line" >&2
  status=1
done < <(grep -rn --include='*.cpp' --include='*.h' --include='*.inc' '#include "app/' "$src" |
         grep -v "^$src/app/" || true)
while IFS= read -r line; do
  echo "shared window code includes a window: $line" >&2
  status=1
done < <(grep -rnE --include='*.cpp' --include='*.h' \
           '#include "(about|balance|editor|diagram|print)/[a-z_]+\.h"' "$src/ui" || true)
while IFS= read -r line; do
  echo "text handling includes another part of the program: $line" >&2
  status=1
done < <(grep -rnE --include='*.cpp' --include='*.h' '#include "' "$src/text" |
         grep -vE '#include "text/[a-z0-9_]+\.h"' || true)
exit $status
