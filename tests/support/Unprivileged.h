#pragma once

#include <QDir>
#include <QFile>
#include <QString>

#include <cstdlib>
#include <tuple>

#include <pwd.h>
#include <unistd.h>

/// While it lives, the process reaches files as an ordinary account would: under root, as `nobody`, for whom no
/// permission is waived (the whole process, as a change of its user always is); any other account is one already.
class Unprivileged {
public:
    Unprivileged() {
        if (geteuid() != 0)
            return;
        const passwd* nobody = getpwnam("nobody");
        // The real user too, which access() checks; root stays the saved one, to come back to.
        m_dropped = nobody && setresgid(nobody->pw_gid, nobody->pw_gid, 0) == 0;
        if (m_dropped)
            std::ignore = setresuid(nobody->pw_uid, nobody->pw_uid, 0); // held() tells whether it took
    }
    ~Unprivileged() {
        if (m_dropped && (setresuid(0, 0, 0) != 0 || setresgid(0, 0, 0) != 0))
            std::abort();
    }
    Unprivileged(const Unprivileged&) = delete;
    Unprivileged& operator=(const Unprivileged&) = delete;

    /// False under root when there is no `nobody` to be.
    bool held() const { return geteuid() != 0; }

private:
    bool m_dropped = false;
};

/// A template for the temporary folder of a server that runs under another account, as root's servers do: in the test
/// program's own temporary folder, unless an ordinary account may not enter it (a private $TMPDIR under root); then in
/// the system's own, which every account may enter.
inline QString folderThatOthersEnter(const QString& name) {
    const QString own = QDir::tempPath();
    bool reachable = true;
    if (geteuid() == 0) {
        const Unprivileged other;
        reachable = other.held() && access(QFile::encodeName(own).constData(), X_OK) == 0;
    }
    return (reachable ? own : QString("/tmp")) + '/' + name + "-XXXXXX";
}
