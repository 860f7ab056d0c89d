#pragma once

#include "platform/os/Files.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>

#include <set>

#include <sys/stat.h>

/// This process's POSIX locks on `files`, as the kernel lists them: kind, mode, file and range. Opening and closing any
/// path to a locked file would drop them, which is what a test of the database's files looks for.
inline std::set<QString> locksOn(const QStringList& files) {
    std::set<QString> inodes;
    for (const QString& file : files) {
        if (struct stat status{}; stat(QFile::encodeName(file).constData(), &status) == 0)
            inodes.insert(QString::number(status.st_ino));
    }
    std::set<QString> held;
    const QString pid = QString::number(QCoreApplication::applicationPid());
    for (const QString& line : QString::fromLatin1(os::readFile("/proc/locks")).split('\n')) {
        const QStringList fields = line.simplified().split(' ');
        // "1: POSIX  ADVISORY  READ 4242 08:01:1234 128 128"
        if (fields.size() >= 8 && fields[4] == pid && inodes.contains(fields[5].section(':', 2)))
            held.insert(fields.mid(1).join(' '));
    }
    return held;
}
