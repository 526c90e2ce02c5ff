// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/file_failure.h"

#include "i18n/translation_dictionary.h"

#include <cerrno>
#include <cstring>
#include <string>

#include <sys/stat.h>

namespace
{
// Tells one state of a file from another by a stamp of its stat fields, and turns a FileFailure
// into translated text for the user. Stamps taken from an open descriptor and from a path go
// through the same conversion, so that either can be compared with the other. Both describing
// functions pick a headline, then build the details in a fixed order: the path, the reason when
// there is one, the advice. They share the function that words the reason and tell it whether the
// failure came from reading.
FileStamp StampOf(const struct stat& st)
{
    FileStamp stamp;
    stamp.device = static_cast<std::uint64_t>(st.st_dev);
    stamp.inode = static_cast<std::uint64_t>(st.st_ino);
    stamp.size = static_cast<std::int64_t>(st.st_size);
    stamp.modifiedSeconds = static_cast<std::int64_t>(st.st_mtim.tv_sec);
    stamp.modifiedNanoseconds = static_cast<std::int64_t>(st.st_mtim.tv_nsec);
    return stamp;
}

// The error's symbolic name (EIO), the same in every language, for the rare errors
// that have no plain words of their own.
wxString ErrorName(int error)
{
    // The GNU call returns null for a number it does not know, which is then shown in digits: 5
    // gives "EIO", 9999 gives "9999".
    if (const char* name = ::strerrorname_np(error))
        return wxString::FromAscii(name);
    return wxString::Format("%d", error);
}

// What happened, in plain words; empty when the headline says it all.
wxString Reason(const FileFailure& failure, bool reading)
{
    // Kinds that explain themselves return here; the others leave the switch to be worded from the
    // error number. A NotRegularFile with EINVAL stops here, while one with EISDIR goes on to the
    // folder sentence below.
    switch (failure.kind)
    {
    case FileFailureKind::NotFoodFile:
        return wxString();
    case FileFailureKind::ForeignLink:
        return T(L"C'est un lien d'un autre utilisateur, dans un dossier ouvert \u00E0 tous : "
                 L"il n'est pas suivi.");
    case FileFailureKind::ForeignFile:
        return T(L"Ce fichier appartient \u00E0 un autre utilisateur, dans un dossier ouvert "
                 L"\u00E0 tous.");
    case FileFailureKind::NotRegularFile:
        if (failure.error != EISDIR)
            return T("Ce n'est pas un fichier ordinaire.");
        break;
    case FileFailureKind::Read:
    case FileFailureKind::Write:
        break;
    }
    switch (failure.error)
    {
    case 0:
        return wxString();
    case EACCES:
    case EPERM:
        return reading ? T("Vous n'avez pas le droit de lire ce fichier.")
                       : T(L"Vous n'avez pas le droit d'\u00E9crire \u00E0 cet endroit.");
    case EROFS:
        return T("Cet emplacement est en lecture seule.");
    case ENOSPC:
    case EDQUOT:
        return T("Il n'y a plus de place sur le disque.");
    case ENOENT:
    case ENOTDIR:
        // A save creates a missing file, so when writing these errors are put down to the folder.
        return reading ? T("Ce fichier n'existe pas.") : T("Le dossier n'existe pas.");
    case EISDIR:
        return T("C'est un dossier, pas un fichier.");
    default:
        return wxString::Format(T(L"Le syst\u00E8me signale l'erreur %s."), ErrorName(failure.error));
    }
}
} // namespace

bool operator==(const FileStamp& a, const FileStamp& b)
{
    // A file renamed over another has its own inode, so it differs even when size and time happen
    // to match.
    return a.device == b.device && a.inode == b.inode && a.size == b.size &&
           a.modifiedSeconds == b.modifiedSeconds && a.modifiedNanoseconds == b.modifiedNanoseconds;
}

std::optional<FileStamp> StampOfOpenFile(int fd)
{
    // Asking the descriptor describes the file really open, even if its name has been given to
    // another since.
    struct stat st;
    if (::fstat(fd, &st) != 0)
        return std::nullopt;
    return StampOf(st);
}

std::string NativePath(const wxString& path)
{
    // The named buffer keeps the converted bytes alive until they are copied into the string.
    const wxCharBuffer buffer = path.fn_str();
    return std::string(buffer.data(), buffer.length());
}

std::optional<FileStamp> StampOfFile(const wxString& path)
{
    struct stat st;
    if (::stat(NativePath(path).c_str(), &st) != 0)
        return std::nullopt;
    return StampOf(st);
}

bool FileChangedSince(const wxString& path, const std::optional<FileStamp>& stamp)
{
    if (!stamp)
        return false;
    const std::optional<FileStamp> now = StampOfFile(path);
    // The presence test comes first: comparing the two optionals directly would report a vanished
    // file as changed.
    return now && *now != *stamp;
}

FileFailureText DescribeMealFileFailure(const FileFailure& failure, const wxString& retryFrench)
{
    // Only Read counts as reading here; any other kind gets the wording of a failed save.
    const bool reading = failure.kind == FileFailureKind::Read;
    FileFailureText text;
    text.headline = reading ? T(L"Le repas n'a pas pu \u00EAtre lu.")
                            : T(L"Le repas n'a pas pu \u00EAtre enregistr\u00E9.");
    text.details = failure.path;
    const wxString reason = Reason(failure, reading);
    if (!reason.empty())
        text.details += "\n" + reason;
    // T looks up retryFrench here, so the caller must pass the French text and not an already
    // translated one. Translations of the sentence must keep its %s.
    if (reading)
        text.details += "\n" + wxString::Format(T(L"Choisissez un autre fichier avec \u00AB %s \u00BB."),
                                                T(retryFrench));
    else
        text.details += "\n" + wxString::Format(T(L"Choisissez \u00AB %s \u00BB pour enregistrer le "
                                                  L"repas ailleurs."),
                                                T("Enregistrer le repas sous..."));
    return text;
}

FileFailureText DescribeFileFailure(const FileFailure& failure)
{
    const bool reading =
        failure.kind == FileFailureKind::Read || failure.kind == FileFailureKind::NotFoodFile;
    FileFailureText text;
    // Tested before reading, which is also true for this kind and would give the headline of an
    // unreadable file.
    if (failure.kind == FileFailureKind::NotFoodFile)
        text.headline = T(L"Ce fichier n'est pas un fichier d'aliments : il n'a pas \u00E9t\u00E9 lu.");
    else if (reading)
        text.headline = T(L"Le fichier d'aliments n'a pas pu \u00EAtre lu.");
    else
        text.headline = T(L"Le fichier d'aliments n'a pas pu \u00EAtre enregistr\u00E9.");

    // A Write failure with ENOSPC gives three lines: the path, the sentence about the full disk,
    // then the advice to save elsewhere. With error 0 the middle line is left out, without a blank
    // one.
    text.details = failure.path;
    const wxString reason = Reason(failure, reading);
    if (!reason.empty())
        text.details += "\n" + reason;
    // What the user can do: the menu's own words, in the current language.
    if (failure.kind == FileFailureKind::NotFoodFile)
        text.details += "\n" + T(L"S'il s'agit d'un tableau CSV, la commande \u00AB sapidora-foods "
                                 L"import \u00BB en fait un fichier d'aliments.");
    else if (reading)
        text.details += "\n" + wxString::Format(T(L"Choisissez un autre fichier avec \u00AB %s \u00BB."),
                                                T("Ouvrir"));
    else
        text.details += "\n" + wxString::Format(T(L"Choisissez \u00AB %s \u00BB pour enregistrer les "
                                                  L"aliments ailleurs."),
                                                T("Enregistrer sous..."));
    return text;
}
