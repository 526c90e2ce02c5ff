// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "files/file_failure.h"

#include <wx/string.h>

#include <cstddef>

/// Replaces the whole content of the file at path with size bytes from data, as a plain
/// write would as far as the user can see, and without losing the old content on a
/// failure wherever that can be had:
/// - a regular file the user owns, with no other link, in a folder the user may write,
///   is replaced through a temporary file beside it (every write checked, flushed to
///   disk, renamed over it, the folder flushed), keeping its group and permissions; a new
///   file is created the same way, with 0666 less the umask; the temporary files that
///   earlier saves of the same file left when they were killed half-way (their process
///   gone) are removed first;
/// - a file the user may write but cannot replace that way (a read-only folder, other
///   hard links, another owner or group, permissions that cannot be given to a new
///   file) is written in place, so that its links, owner, group and permissions stay:
///   the room for the new content is taken on the disk first, the old content cut
///   after the new one is written, so that a full disk leaves the old file whole;
/// - symbolic links, on the way and at the end, are followed one by one as the system
///   does where it protects shared folders, whatever the machine's own setting: in a
///   sticky folder everyone may write (such as /tmp) only a link that belongs to the
///   user or to the folder's owner is followed, any other is refused; a dangling link
///   that may be followed gets its target created, and the link stays;
/// - in such a folder, a file that belongs to neither the user nor the folder's owner is
///   refused, lest a file someone put there in advance receive the user's data;
/// - a file the user may not write, or anything else than a regular file (checked on the
///   open file, which is opened without following a link and without waiting on a pipe),
///   is refused.
/// The folder is reached once and held open for the whole save, so that renaming a
/// folder or link on the way cannot send part of the save elsewhere.
/// Nothing is logged: a failure returns false, with failure (when given) saying what
/// failed, and stamp (when given) gets what the file is once written.
bool ReplaceFileContent(const wxString& path, const void* data, std::size_t size,
                        FileFailure* failure = nullptr, FileStamp* stamp = nullptr);
