// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <wx/string.h>

#include <cstddef>

/// Replaces the whole content of the file at path with size bytes from data, as a plain
/// write would as far as the user can see, and without losing the old content on a
/// failure wherever that can be had:
/// - a regular file the user owns, with no other link, in a folder the user may write,
///   is replaced through a temporary file beside it (every write checked, flushed to
///   disk, renamed over it, the folder flushed), keeping its permissions; a new file is
///   created the same way, with 0666 less the umask; the temporary files that earlier
///   saves of the same file left when they were killed half-way (their process gone)
///   are removed first;
/// - a file the user may write but cannot replace that way (a read-only folder, other
///   hard links, another owner or group) is truncated and written in place, so that its
///   links, owner and group stay;
/// - a symbolic link is followed: its target gets the content, created when missing,
///   and the link stays;
/// - a file the user may not write, or anything else than a regular file, is refused.
/// Failures are reported through the toolkit's log (wxLogSysError) and return false.
bool ReplaceFileContent(const wxString& path, const void* data, std::size_t size);
