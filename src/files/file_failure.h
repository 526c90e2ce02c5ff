// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <wx/string.h>

#include <cstdint>
#include <optional>
#include <string>

/// What went wrong with a file. The reader and the writer return it instead of telling
/// anyone: the program and sapidora-foods each word it in their own language.
enum class FileFailureKind
{
    Read,           ///< it could not be opened or read (the error says why)
    NotFoodFile,    ///< read, but most of its first records hold values no food can have
    Write,          ///< it could not be created, written or put in place (the error says why)
    NotRegularFile, ///< a folder (the error is EISDIR), a device, a pipe: never written
    ForeignLink,    ///< a symbolic link of another user, in a folder everyone may write: not followed
    ForeignFile,    ///< a file of another user, in such a folder: not written into
};

struct FileFailure
{
    FileFailureKind kind = FileFailureKind::Read;
    int error = 0; ///< the system's error number; 0 when the system reported none
    wxString path; ///< the file, as the caller named it
};

/// What a file was when it was read or written, as GLib's file replacement keeps it in
/// an "etag": a file whose stamp is another one has been written since.
struct FileStamp
{
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedSeconds = 0;
    std::int64_t modifiedNanoseconds = 0;
};

bool operator==(const FileStamp& a, const FileStamp& b);
inline bool operator!=(const FileStamp& a, const FileStamp& b) { return !(a == b); }

/// The native (file system) form of a path, for the system's calls.
std::string NativePath(const wxString& path);

/// The stamp of the file open as fd.
std::optional<FileStamp> StampOfOpenFile(int fd);
/// The stamp of the file at path, links followed; nothing when there is none (or it
/// cannot be looked at).
std::optional<FileStamp> StampOfFile(const wxString& path);

/// Whether the file at path is no longer what stamp says it was when it was read or
/// written: another program, or another copy of this one, wrote it since. False when
/// stamp is unknown or the file is gone (writing it again loses nothing).
bool FileChangedSince(const wxString& path, const std::optional<FileStamp>& stamp);

/// A failure as the program tells it, in the current language: a short headline, and
/// the details (the file, what happened in plain words, what the user can do).
struct FileFailureText
{
    wxString headline;
    wxString details;
};
FileFailureText DescribeFileFailure(const FileFailure& failure);
/// The same for a meal file. retryFrench: the French text of the command that reads
/// another file ("Ouvrir un repas...", "Ajouter un repas..."), named after a failed
/// reading; a failed writing names "Enregistrer le repas sous...".
FileFailureText DescribeMealFileFailure(const FileFailure& failure, const wxString& retryFrench);
