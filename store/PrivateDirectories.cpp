#include "PrivateDirectories.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool MakePrivateDirectories(const QByteArray& path)
{
    for (qsizetype slash = path.indexOf('/', 1);; slash = path.indexOf('/', slash + 1)) {
        const QByteArray part = slash < 0 ? path : path.left(slash);
        if (::mkdir(part.constData(), 0700) != 0 && errno != EEXIST)
            return false;
        if (slash < 0)
            return true;
    }
}

bool MakePrivateDirectory(const QByteArray& path)
{
    if (!MakePrivateDirectories(path))
        return false;
    // Through the directory itself, so that a link put in its place is never followed.
    const int directory = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (directory < 0)
        return true;
    struct stat info {};
    if (::fstat(directory, &info) == 0 && info.st_uid == ::geteuid() && (info.st_mode & 077) != 0)
        ::fchmod(directory, info.st_mode & 0700); // what the user may do there stays as it was
    ::close(directory);
    return true;
}
