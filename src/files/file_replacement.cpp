// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/file_replacement.h"


#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <ctime>
#include <limits>
#include <string>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Owns a file descriptor; closing keeps errno, so that a failure is still reported
// with its own cause after the cleanup.
class Descriptor
{
public:
    explicit Descriptor(int fd = -1) : m_fd(fd) {}
    ~Descriptor() { Reset(); }
    Descriptor(Descriptor&& other) noexcept : m_fd(other.Release()) {}
    Descriptor& operator=(Descriptor&& other) noexcept
    {
        if (this != &other)
            Reset(other.Release());
        return *this;
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int Get() const { return m_fd; }
    bool Valid() const { return m_fd >= 0; }
    int Release()
    {
        const int fd = m_fd;
        m_fd = -1;
        return fd;
    }
    void Reset(int fd = -1)
    {
        if (m_fd >= 0)
        {
            const int savedErrno = errno;
            ::close(m_fd);
            errno = savedErrno;
        }
        m_fd = fd;
    }
    // Closes now, for the error a file system may report only then.
    bool Close() { return ::close(Release()) == 0; }

private:
    int m_fd;
};

// Where a save's failure goes: the kind and the system's error number, for the caller
// to word.
class Report
{
public:
    Report(const wxString& path, FileFailure* failure) : m_path(path), m_failure(failure) {}

    // Fails with the current errno.
    bool Fail(FileFailureKind kind = FileFailureKind::Write) { return Fail(kind, errno); }
    bool Fail(FileFailureKind kind, int error)
    {
        if (m_failure)
            *m_failure = FileFailure{kind, error, m_path};
        return false;
    }
    bool FailNotRegular(int error) { return Fail(FileFailureKind::NotRegularFile, error); }

private:
    const wxString& m_path;
    FileFailure* m_failure;
};

// A sticky folder that everyone may write, as /tmp: anyone may put a name there, and
// only its owner and the folder's owner may remove or replace it.
bool OpenToEveryone(const struct stat& folder)
{
    return (folder.st_mode & (S_ISVTX | S_IWOTH)) == (S_ISVTX | S_IWOTH);
}

// Whether an entry of the folder (a link to follow, a file to write into) may be
// trusted, by the rule of the system's protected links and files, applied here whatever
// the machine's own setting: anywhere but in a folder open to everyone, or when it
// belongs to the user or to the folder's owner. Someone else's entry there may have
// been put in advance, waiting for the user's data.
bool Trusted(const struct stat& folder, const struct stat& entry)
{
    return entry.st_uid == ::geteuid() || !OpenToEveryone(folder) || entry.st_uid == folder.st_uid;
}

// The folder that holds the file to write, as a descriptor, and the file's name in it:
// every later step works from the descriptor, so that renaming or replacing a folder on
// the way cannot send the save elsewhere half-way.
struct Location
{
    Descriptor folder; // opened with O_PATH
    std::string name;
};

// Puts the names of path on pending, first name last (to be taken first).
void PushNames(const std::string& path, std::vector<std::string>& pending)
{
    std::vector<std::string> names;
    std::size_t begin = 0;
    while (begin <= path.size())
    {
        const std::size_t slash = std::min(path.find('/', begin), path.size());
        if (slash > begin)
            names.push_back(path.substr(begin, slash - begin));
        begin = slash + 1;
    }
    pending.insert(pending.end(), names.rbegin(), names.rend());
}

Descriptor OpenWalkStart(bool absolute)
{
    return Descriptor(::open(absolute ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
}

// The link's text, read from a descriptor of the link itself: the same link as the one
// whose owner was checked.
bool ReadLink(int link, const struct stat& st, std::string& text)
{
    text.assign(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
    const ssize_t length = ::readlinkat(link, "", text.data(), text.size());
    if (length < 0)
        return false;
    if (static_cast<std::size_t>(length) >= text.size())
    {
        errno = ENAMETOOLONG; // the link changed while it was read
        return false;
    }
    text.resize(static_cast<std::size_t>(length));
    if (text.empty())
    {
        errno = ENOENT;
        return false;
    }
    return true;
}

// Walks path name by name as the system would, each folder opened without following a
// link, and each symbolic link met (on the way or at the end) checked before it is
// followed: a link someone else put in a folder open to everyone is refused. A missing
// last name is the file to create (a dangling link gives the file it names).
bool Locate(Report& report, const std::string& path, Location& found)
{
    constexpr int kMostLinks = 40; // as the system allows in one path
    if (path.empty())
    {
        return report.Fail(FileFailureKind::Write, ENOENT);
    }
    Descriptor folder = OpenWalkStart(path[0] == '/');
    if (!folder.Valid())
        return report.Fail();
    std::vector<std::string> pending;
    PushNames(path, pending);
    bool folderNamed = path.back() == '/'; // "x/" names a folder, never a file
    int links = 0;
    if (pending.empty())
        return report.FailNotRegular(EISDIR);
    while (!pending.empty())
    {
        const std::string name = pending.back();
        pending.pop_back();
        const bool last = pending.empty();
        if (name == "." || name == "..")
        {
            if (last)
                return report.FailNotRegular(EISDIR);
            if (name == "..")
            {
                folder = Descriptor(::openat(folder.Get(), "..", O_PATH | O_DIRECTORY | O_CLOEXEC));
                if (!folder.Valid())
                    return report.Fail();
            }
            continue;
        }
        Descriptor item(::openat(folder.Get(), name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
        if (!item.Valid())
        {
            if (errno == ENOENT && last && !folderNamed)
            {
                found.folder = std::move(folder);
                found.name = name;
                return true;
            }
            return report.Fail();
        }
        struct stat st;
        if (::fstat(item.Get(), &st) != 0)
            return report.Fail();
        if (S_ISLNK(st.st_mode))
        {
            struct stat holder;
            if (::fstat(folder.Get(), &holder) != 0)
                return report.Fail();
            if (!Trusted(holder, st))
                return report.Fail(FileFailureKind::ForeignLink, 0);
            std::string text;
            if (++links > kMostLinks)
                return report.Fail(FileFailureKind::Write, ELOOP);
            if (!ReadLink(item.Get(), st, text))
                return report.Fail();
            if (last)
                folderNamed = text.back() == '/';
            PushNames(text, pending);
            if (text[0] == '/')
            {
                folder = OpenWalkStart(true);
                if (!folder.Valid())
                    return report.Fail();
            }
            if (pending.empty()) // a link to "/"
                return report.FailNotRegular(EISDIR);
            continue;
        }
        if (last)
        {
            if (folderNamed)
                return report.FailNotRegular(S_ISDIR(st.st_mode) ? EISDIR : ENOTDIR);
            found.folder = std::move(folder);
            found.name = name;
            return true;
        }
        if (!S_ISDIR(st.st_mode))
        {
            return report.Fail(FileFailureKind::Write, ENOTDIR);
        }
        folder = std::move(item);
    }
    return report.FailNotRegular(EISDIR); // not reached: the last name returns above
}

// The name a save of the file name gives its temporary file, up to the numbers:
// ".NAME." where NAME is the file's own name, cut so that the hidden name with its
// numbers and suffix still fits the name length limit.
std::string TempPrefix(const std::string& name)
{
    return "." + name.substr(0, 200) + ".";
}

// A new file beside the target, in the same folder; removed again unless it took the
// target's place.
class Temporary
{
public:
    Temporary(int folder, const std::string& target) : m_folder(folder), m_target(target) {}
    ~Temporary() { Discard(); }
    Temporary(const Temporary&) = delete;
    Temporary& operator=(const Temporary&) = delete;

    // Named ".NAME.PID.K.tmp", the saving process's id and a count within it, so that a
    // later save can tell the file of a save that died from that of a save under way.
    // O_EXCL never reuses an existing file, and mode 0666 lets the umask decide the
    // permissions, as for any file the program creates.
    bool Create()
    {
        static std::atomic<unsigned> counter{0};
        const std::string prefix = TempPrefix(m_target) + std::to_string(static_cast<long>(::getpid())) + ".";
        for (int attempt = 0; attempt < 100; ++attempt)
        {
            const std::string name = prefix + std::to_string(++counter) + ".tmp";
            m_fd = Descriptor(::openat(m_folder, name.c_str(),
                                       O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
            if (m_fd.Valid())
            {
                m_name = name;
                return true;
            }
            if (errno != EEXIST)
                return false;
        }
        errno = EEXIST;
        return false;
    }

    int Fd() const { return m_fd.Get(); }
    bool Close() { return m_fd.Close(); }

    // Puts the file in the target's place, in one step.
    bool Commit()
    {
        if (::renameat(m_folder, m_name.c_str(), m_folder, m_target.c_str()) != 0)
            return false;
        m_name.clear();
        return true;
    }

    void Discard()
    {
        m_fd.Reset();
        if (m_name.empty())
            return;
        const int savedErrno = errno;
        ::unlinkat(m_folder, m_name.c_str(), 0);
        errno = savedErrno;
        m_name.clear();
    }

private:
    int m_folder;
    std::string m_target;
    std::string m_name;
    Descriptor m_fd;
};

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

// The process id in name when name is exactly what Temporary::Create makes from prefix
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
// and nothing else: a name exactly as Temporary::Create makes it for target, a regular
// file of this user's with no other link, whose saving process is gone, or that nobody
// has written for a day (its process id taken since by another process). In a folder
// open to everyone, no one else can own such a file, nor remove or rename the user's.
// Failures are ignored: the save goes on as before.
void RemoveStaleTemporaries(int folder, const std::string& target)
{
    const int savedErrno = errno;
    const std::string prefix = TempPrefix(target);
    const int listingFd = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* listing = listingFd >= 0 ? ::fdopendir(listingFd) : nullptr;
    if (listing == nullptr)
    {
        if (listingFd >= 0)
            ::close(listingFd);
        errno = savedErrno;
        return;
    }
    const time_t dayAgo = std::time(nullptr) - 24 * 60 * 60;
    while (const dirent* entry = ::readdir(listing))
    {
        const std::string name = entry->d_name;
        const pid_t pid = TempFileProcess(name, prefix);
        if (pid == 0)
            continue;
        struct stat st;
        if (::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode) ||
            st.st_uid != ::geteuid() || st.st_nlink != 1)
            continue;
        const bool processGone = ::kill(pid, 0) != 0 && errno == ESRCH;
        if (processGone || st.st_mtime < dayAgo)
            ::unlinkat(folder, name.c_str(), 0);
    }
    ::closedir(listing);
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
void SyncFolder(int folder)
{
    const int fd = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

// The content through a temporary file renamed over the target: the old file, if any,
// stays whole until the new one is complete on disk.
bool ReplaceThroughTemporary(Report& report, int folder, Temporary& temporary,
                             const std::uint8_t* data, std::size_t size, FileStamp* stamp)
{
    if (!WriteAll(temporary.Fd(), data, size) || ::fsync(temporary.Fd()) != 0)
        return report.Fail();
    // Taken from the file as written, before another process can write it again.
    if (stamp)
        *stamp = StampOfOpenFile(temporary.Fd()).value_or(FileStamp());
    if (!temporary.Close() || !temporary.Commit())
        return report.Fail();
    SyncFolder(folder);
    return true;
}

// Takes the disk room for size bytes before the old content is touched, so that a full
// disk fails here with the file as it was. The system's own reservation first; where the
// file system has none, the file grows to its new length with zeros written past its
// end (never over the old content). On a failure the file gets its old length back.
bool Reserve(int fd, off_t oldSize, std::size_t size)
{
    if (size == 0)
        return true;
    int result;
    do
        result = ::fallocate(fd, 0, 0, static_cast<off_t>(size));
    while (result != 0 && errno == EINTR);
    if (result != 0 && errno == EOPNOTSUPP)
    {
        // No growth, no room to take: the old blocks will hold the new content. After
        // growing, the flush makes a file system that allocates late (over a network)
        // tell a full disk now.
        static const std::uint8_t zeros[64 * 1024] = {};
        const off_t growth = static_cast<off_t>(size) - oldSize;
        bool grown = growth <= 0 || ::lseek(fd, oldSize, SEEK_SET) == oldSize;
        for (off_t left = growth; grown && left > 0; left -= static_cast<off_t>(sizeof zeros))
            grown = WriteAll(fd, zeros, static_cast<std::size_t>(std::min<off_t>(left, sizeof zeros)));
        result = grown && (growth <= 0 || ::fsync(fd) == 0) ? 0 : -1;
    }
    if (result == 0)
        return ::lseek(fd, 0, SEEK_SET) == 0;
    // The failure told is the one that stopped the save: giving the old length back is
    // all that can be tried.
    const int error = errno;
    [[maybe_unused]] const int truncated = ::ftruncate(fd, oldSize);
    errno = error;
    return false;
}

// The content written over the file itself, as a plain write does: its inode, links,
// owner and group stay. The old content is cut only after the new one is written.
bool WriteInPlace(Report& report, Descriptor fd, const struct stat& old, const std::uint8_t* data,
                  std::size_t size, FileStamp* stamp)
{
    if (!Reserve(fd.Get(), old.st_size, size) || !WriteAll(fd.Get(), data, size) ||
        ::ftruncate(fd.Get(), static_cast<off_t>(size)) != 0 || ::fsync(fd.Get()) != 0)
        return report.Fail();
    if (stamp)
        *stamp = StampOfOpenFile(fd.Get()).value_or(FileStamp());
    if (!fd.Close())
        return report.Fail();
    return true;
}
} // namespace

bool ReplaceFileContent(const wxString& path, const void* data, std::size_t size, FileFailure* failure,
                        FileStamp* stamp)
{
    Report report(path, failure);
    const std::uint8_t* bytes = static_cast<const std::uint8_t*>(data);
    Location at;
    if (!Locate(report, NativePath(path), at))
        return false;
    const int folder = at.folder.Get();
    struct stat holder;
    if (::fstat(folder, &holder) != 0)
        return report.Fail();

    struct stat old;
    if (::fstatat(folder, at.name.c_str(), &old, AT_SYMLINK_NOFOLLOW) != 0)
    {
        if (errno != ENOENT)
            return report.Fail();
        // A new file: it appears whole or not at all.
        RemoveStaleTemporaries(folder, at.name);
        Temporary temporary(folder, at.name);
        if (!temporary.Create())
            return report.Fail();
        return ReplaceThroughTemporary(report, folder, temporary, bytes, size, stamp);
    }
    // Checked before opening, which for a device could act on it; checked again on the
    // descriptor, in case the name was given to something else in between.
    if (!S_ISREG(old.st_mode))
        return report.FailNotRegular(S_ISDIR(old.st_mode) ? EISDIR : EINVAL);
    // In a folder everyone may write, a file that belongs to neither the user nor the
    // folder's owner may have been put there in advance, waiting for the user's data.
    if (!Trusted(holder, old))
        return report.Fail(FileFailureKind::ForeignFile, 0);
    // Opening it for writing, without changing it, asks the system whether this user may
    // write it; the descriptor serves for writing in place. Not through a link put there
    // since the name was checked, and never waiting for a reader of a pipe.
    Descriptor fd(
        ::openat(folder, at.name.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (!fd.Valid())
        return report.Fail();
    if (::fstat(fd.Get(), &old) != 0)
        return report.Fail();
    if (!S_ISREG(old.st_mode))
        return report.FailNotRegular(EINVAL);
    if (!Trusted(holder, old))
        return report.Fail(FileFailureKind::ForeignFile, 0);

    // A new inode would cut other hard links and give the file this user as its owner.
    if (old.st_nlink == 1 && old.st_uid == ::geteuid())
    {
        RemoveStaleTemporaries(folder, at.name);
        Temporary temporary(folder, at.name);
        if (!temporary.Create())
        {
            // A folder this user may not write still lets the file be written in place;
            // any other failure (such as a full disk) must not risk the old content.
            if (errno != EACCES && errno != EPERM)
                return report.Fail();
        }
        else
        {
            // The group first, whose change may clear the set-group-id bit, then the
            // permissions. A replacement that cannot be given both would show the file
            // to others, or hide it from its group: the file is written in place instead.
            struct stat created;
            const bool sameGroup = ::fstat(temporary.Fd(), &created) == 0 && created.st_gid == old.st_gid;
            if ((sameGroup || ::fchown(temporary.Fd(), static_cast<uid_t>(-1), old.st_gid) == 0) &&
                ::fchmod(temporary.Fd(), old.st_mode & 07777) == 0)
            {
                fd.Reset();
                return ReplaceThroughTemporary(report, folder, temporary, bytes, size, stamp);
            }
            temporary.Discard();
        }
    }
    return WriteInPlace(report, std::move(fd), old, bytes, size, stamp);
}
