/*
 * Sets XDG_RUNTIME_DIR when it is unset or empty, to a folder runtime-<user> in the temporary
 * folder, made with mode 0700 or reused, and only once lstat shows a directory owned by the
 * effective user with no group or other permissions.
 */
#include "programs/printing/runtime_dir.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <cerrno>

namespace kanromo::printing {

void provide_runtime_dir() {
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) return;
    QByteArray user;
    if (const passwd* entry = getpwuid(geteuid())) user = entry->pw_name;
    // With no passwd entry or an empty name, the numeric effective user id names the folder.
    if (user.isEmpty()) user = QByteArray::number(geteuid());
    QByteArray folder = QFile::encodeName(QDir::tempPath()) + "/runtime-" + user;
    // EEXIST is accepted so that an existing folder is reused, and the checks below still apply to
    // it.
    if (mkdir(folder.constData(), 0700) != 0 && errno != EEXIST) return;
    struct stat info;
    // Only a real folder of this user's, closed to others.
    if (lstat(folder.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != geteuid() ||
        (info.st_mode & 0077) != 0)
        return;
    qputenv("XDG_RUNTIME_DIR", folder);
}

}  // namespace kanromo::printing
