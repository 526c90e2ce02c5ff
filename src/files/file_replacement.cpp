// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/file_replacement.h"

#include <wx/log.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <ctime>
#include <limits>
#include <string>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Native (file system) form of a path for the POSIX calls.
std::string NativePath(const wxString& path)
{
    const wxCharBuffer buffer = path.fn_str();
    return std::string(buffer.data(), buffer.length());
}

std::string DirectoryOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

// The file that gets the content: symbolic links are followed one by one, so that a
// dangling link gives the missing file it names (to be created, the link kept).
// False, with errno set, for a loop or an unreadable link.
bool ResolveTarget(const std::string& path, std::string& target)
{
    target = path;
    for (int depth = 0; depth < 40; ++depth)
    {
        struct stat st;
        if (::lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return true; // missing or not a link: this is the file
        std::string link(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
        const ssize_t length = ::readlink(target.c_str(), link.data(), link.size());
        if (length < 0)
            return false;
        if (static_cast<std::size_t>(length) >= link.size())
        {
            errno = ENAMETOOLONG; // the link changed while it was read
            return false;
        }
        link.resize(static_cast<std::size_t>(length));
        if (link.empty())
        {
            errno = ENOENT;
            return false;
        }
        target = link[0] == '/' ? link : DirectoryOf(target) + "/" + link;
    }
    errno = ELOOP;
    return false;
}

// The name a save of target gives its temporary file, up to the numbers:
// ".NAME." where NAME is the target's own name, cut so that the hidden name with its
// numbers and suffix still fits the name length limit.
std::string TempPrefix(const std::string& target)
{
    const std::size_t slash = target.rfind('/');
    return "." + (slash == std::string::npos ? target : target.substr(slash + 1)).substr(0, 200) + ".";
}

// Creates a new file beside target, open for writing; its name is returned in tempPath:
// ".NAME.PID.K.tmp", the saving process's id and a count within it, so that a later save
// can tell the file of a save that died from that of a save under way.
// O_EXCL never reuses an existing file, and mode 0666 lets the umask decide the
// permissions, as for any file the program creates.
int CreateTempBeside(const std::string& target, std::string& tempPath)
{
    static std::atomic<unsigned> counter{0};
    const std::string dir = DirectoryOf(target);
    const std::string prefix = (dir == "/" ? "" : dir) + "/" + TempPrefix(target) +
                               std::to_string(static_cast<long>(::getpid())) + ".";
    for (int attempt = 0; attempt < 100; ++attempt)
    {
        tempPath = prefix + std::to_string(++counter) + ".tmp";
        const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

// Reads a decimal number written as std::to_string writes it (no sign, no leading
// zero) that ends at end; false for anything else or a value over max.
bool ParseNumber(const std::string& text, std::size_t begin, std::size_t end, unsigned long max,
                 unsigned long& value)
{
    if (begin >= end || end - begin > 10 || (text[begin] == '0' && end - begin > 1))
        return false;
    value = 0;
    for (std::size_t i = begin; i < end; ++i)
    {
        if (text[i] < '0' || text[i] > '9')
            return false;
        value = value * 10 + static_cast<unsigned long>(text[i] - '0');
    }
    return value <= max;
}

// The process id in name when name is exactly what CreateTempBeside makes from prefix
// (".NAME.PID.K.tmp"); 0 for any other name.
pid_t TempFileProcess(const std::string& name, const std::string& prefix)
{
    static const std::string suffix = ".tmp";
    if (name.size() <= prefix.size() + suffix.size() || name.compare(0, prefix.size(), prefix) != 0 ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
        return 0;
    const std::size_t end = name.size() - suffix.size();
    const std::size_t dot = name.find('.', prefix.size());
    unsigned long pid = 0, count = 0;
    if (dot >= end || !ParseNumber(name, prefix.size(), dot, std::numeric_limits<pid_t>::max(), pid) ||
        !ParseNumber(name, dot + 1, end, std::numeric_limits<unsigned>::max(), count) || pid == 0)
        return 0;
    return static_cast<pid_t>(pid);
}

// Removes the temporary files that saves of target killed half-way left beside it,
// and nothing else: a name exactly as CreateTempBeside makes it for target, a regular
// file of this user's with no other link, whose saving process is gone, or that nobody
// has written for a day (its process id taken since by another process). Failures are
// ignored: the save goes on as before.
void RemoveStaleTemporaries(const std::string& target)
{
    const int savedErrno = errno;
    const std::string prefix = TempPrefix(target);
    DIR* folder = ::opendir(DirectoryOf(target).c_str());
    if (folder == nullptr)
    {
        errno = savedErrno;
        return;
    }
    const time_t dayAgo = std::time(nullptr) - 24 * 60 * 60;
    while (const dirent* entry = ::readdir(folder))
    {
        const std::string name = entry->d_name;
        const pid_t pid = TempFileProcess(name, prefix);
        if (pid == 0)
            continue;
        struct stat st;
        if (::fstatat(::dirfd(folder), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(st.st_mode) || st.st_uid != ::geteuid() || st.st_nlink != 1)
            continue;
        const bool processGone = ::kill(pid, 0) != 0 && errno == ESRCH;
        if (processGone || st.st_mtime < dayAgo)
            ::unlinkat(::dirfd(folder), name.c_str(), 0);
    }
    ::closedir(folder);
    errno = savedErrno;
}

// Writes everything, going on after short counts; a write that makes no progress
// (a full disk may return 0 without an error) counts as a failure.
bool WriteAll(int fd, const std::uint8_t* data, std::size_t size)
{
    while (size > 0)
    {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0)
        {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0)
        {
            errno = ENOSPC;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Makes the rename itself durable; a failure here leaves a complete file either way.
void SyncDirectory(const std::string& dir)
{
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

// Reports the current errno through the toolkit's log, after the cleanup that might
// change it.
bool Fail(const char* what, const wxString& path, int fd, const std::string& tempPath)
{
    const int error = errno;
    if (fd >= 0)
        ::close(fd);
    if (!tempPath.empty())
        ::unlink(tempPath.c_str());
    errno = error;
    wxLogSysError(what, path);
    return false;
}

// The content through a temporary file renamed over target: the old file, if any,
// stays whole until the new one is complete on disk.
bool ReplaceThroughTemporary(const wxString& path, const std::string& target, int fd,
                             const std::string& tempPath, const std::uint8_t* data,
                             std::size_t size)
{
    if (!WriteAll(fd, data, size))
        return Fail("can't write to file '%s'", path, fd, tempPath);
    if (::fsync(fd) != 0)
        return Fail("can't flush file '%s' to disk", path, fd, tempPath);
    if (::close(fd) != 0)
        return Fail("can't close file '%s'", path, -1, tempPath);
    if (::rename(tempPath.c_str(), target.c_str()) != 0)
        return Fail("can't replace file '%s'", path, -1, tempPath);
    SyncDirectory(DirectoryOf(target));
    return true;
}

// The content written over the file itself, as a plain write does: its inode, links,
// owner and group stay.
bool WriteInPlace(const wxString& path, int fd, const std::uint8_t* data, std::size_t size)
{
    if (::ftruncate(fd, 0) != 0)
        return Fail("can't truncate file '%s'", path, fd, std::string());
    if (!WriteAll(fd, data, size))
        return Fail("can't write to file '%s'", path, fd, std::string());
    if (::fsync(fd) != 0)
        return Fail("can't flush file '%s' to disk", path, fd, std::string());
    if (::close(fd) != 0)
        return Fail("can't close file '%s'", path, -1, std::string());
    return true;
}
} // namespace

bool ReplaceFileContent(const wxString& path, const void* data, std::size_t size)
{
    const std::uint8_t* bytes = static_cast<const std::uint8_t*>(data);
    std::string target;
    if (!ResolveTarget(NativePath(path), target))
        return Fail("can't follow the link '%s'", path, -1, std::string());

    std::string tempPath;
    struct stat old;
    if (::stat(target.c_str(), &old) != 0)
    {
        if (errno != ENOENT)
            return Fail("can't save file '%s'", path, -1, std::string());
        // A new file: it appears whole or not at all.
        RemoveStaleTemporaries(target);
        const int fd = CreateTempBeside(target, tempPath);
        if (fd < 0)
            return Fail("can't create file '%s'", path, -1, std::string());
        return ReplaceThroughTemporary(path, target, fd, tempPath, bytes, size);
    }
    if (!S_ISREG(old.st_mode))
    {
        errno = S_ISDIR(old.st_mode) ? EISDIR : EINVAL;
        return Fail("can't save over '%s', which is not a regular file", path, -1, std::string());
    }
    // Opening it for writing, without changing it, asks the system whether this user may
    // write it; the descriptor serves for writing in place.
    const int fd = ::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return Fail("can't open file '%s' for writing", path, -1, std::string());
    if (::fstat(fd, &old) != 0)
        return Fail("can't save file '%s'", path, fd, std::string());

    // A new inode would cut other hard links and give the file this user as its owner.
    if (old.st_nlink == 1 && old.st_uid == ::geteuid())
    {
        RemoveStaleTemporaries(target);
        const int tempFd = CreateTempBeside(target, tempPath);
        if (tempFd < 0)
        {
            // A folder this user may not write still lets the file be written in place;
            // any other failure (such as a full disk) must not risk the old content.
            if (errno != EACCES && errno != EPERM)
                return Fail("can't create a temporary file to save '%s'", path, fd, std::string());
        }
        else
        {
            struct stat created;
            const bool sameGroup = ::fstat(tempFd, &created) == 0 && created.st_gid == old.st_gid;
            if (sameGroup || ::fchown(tempFd, static_cast<uid_t>(-1), old.st_gid) == 0)
            {
                // After the group, which may clear the set-group-id bit: a replaced file
                // keeps its permissions.
                ::fchmod(tempFd, old.st_mode & 07777);
                ::close(fd);
                return ReplaceThroughTemporary(path, target, tempFd, tempPath, bytes, size);
            }
            ::close(tempFd);
            ::unlink(tempPath.c_str());
        }
    }
    return WriteInPlace(path, fd, bytes, size);
}
