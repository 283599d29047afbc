# SPDX-License-Identifier: GPL-3.0-or-later
"""The project's own translation units in a build tree's compile_commands.json."""

import json
import os


def own_entries(build_dir, source_dir, folders):
    """Entries for files under the project's folders (top-level folder names); generated files
    in the build tree are left out. One entry a file."""
    with open(os.path.join(build_dir, "compile_commands.json"), encoding="utf-8") as listing:
        entries = json.load(listing)
    build_prefix = os.path.realpath(build_dir) + os.sep
    chosen = {}
    for entry in entries:
        path = os.path.realpath(os.path.join(entry["directory"], entry["file"]))
        relative = os.path.relpath(path, source_dir)
        if path.startswith(build_prefix) or relative.split(os.sep)[0] not in folders:
            continue
        chosen.setdefault(path, dict(entry, file=path))
    return [chosen[path] for path in sorted(chosen)]
