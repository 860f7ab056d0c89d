#include "db/LaunchString.h"

#include <QRegularExpression>

namespace {

std::optional<QString> valueOf(const QString& text, QStringView key) {
    const qsizetype start = text.indexOf(key, 0, Qt::CaseInsensitive);
    if (start < 0)
        return std::nullopt;
    const QString value = text.sliced(start + key.size()).section(u';', 0, 0).trimmed();
    return value.startsWith(u'=') ? value.sliced(1).trimmed() : value;
}

} // namespace

LaunchString LaunchString::parse(const QString& text) {
    const auto value = [&](QStringView key) { return valueOf(text, key).value_or(QString()); };
    LaunchString launch{.server = value(u"@Server"),
                        .database = value(u"@DbName"),
                        .user = value(u"@Usuario"),
                        .password = valueOf(text, u"@Password"),
                        .mode = value(u"@ParametroAdicional"),
                        .loggedUser = value(u"@UsuarioLogeado")};
    if (launch.loggedUser.isEmpty())
        launch.loggedUser = launch.user;
    launch.cashDesk = valueOf(text, u"@Caja").value_or(launch.cashDesk);
    return launch;
}

QString LaunchString::toText() const {
    // "@usuario" must come before "@UsuarioLogeado", which begins with it.
    return QString(" ; @server=%1; @dbname=%2; @usuario=%3; @Password=%4; @ParametroAdicional=%5; kemo@ ; "
                   "@UsuarioLogeado = %6; @Caja=%7;")
        .arg(server, database, user, password.value_or(QString()), mode, loggedUser, cashDesk);
}

QString withoutPassword(QString launchString) {
    static const QRegularExpression password("(@Password\\s*=?)[^;]*", QRegularExpression::CaseInsensitiveOption);
    return launchString.replace(password, "\\1");
}
