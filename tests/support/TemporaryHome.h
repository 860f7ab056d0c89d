#pragma once

#include <QTemporaryDir>

/// While it lives, the program folder is a new, empty one.
class TemporaryHome {
public:
    TemporaryHome() { qputenv("FAENA_HOME", m_folder.path().toLocal8Bit()); }
    ~TemporaryHome() { qputenv("FAENA_HOME", m_previous); }

    QString path() const { return m_folder.path(); }

private:
    QByteArray m_previous = qgetenv("FAENA_HOME");
    QTemporaryDir m_folder;
};
