#pragma once

#include <QByteArray>
#include <QString>

namespace os {

/// A CMS signed message, in DER, that holds `content` and the signer's certificate. Both files are PEM, and the key
/// has no pass phrase. Throws Error, naming the file at fault.
QByteArray signCms(const QByteArray& content, const QString& certificateFile, const QString& keyFile);

} // namespace os
