#include "db/LoggedUser.h"

QString& UsuarioLogeado() {
    static QString user;
    return user;
}

QString& PasswordUsuario() {
    static QString password;
    return password;
}

bool& gSSConfidencialidad() {
    static bool confidential = false;
    return confidential;
}
