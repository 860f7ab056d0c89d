#pragma once

// The workstation: who and where we are, and the desktop's opener.

#include <QString>

#include <functional>

class QUrl;

namespace UtilSistema {

/// The computer's name, without its domain.
QString NombreEquipo();

/// The name of the operating system's user.
QString UsuarioSistema();

/// A folder that this user can write, for a log that has nowhere else to go. No final "/".
QString CarpetaSistema();

/// Hands one file or web address to the desktop's opener, with no shell. False when it was refused at once;
/// `failed`, when given, runs later if the opener ends without having opened it (no program for that kind of file).
/// A file may be a program, so text that came from outside must be checked first.
bool EjecutarShell(const QString& archivoODireccion, const std::function<void()>& failed = {});

/// Stands in for the desktop; an empty function brings the desktop back. Returns the previous one.
using Opener = std::function<bool(const QUrl&)>;
Opener setOpener(Opener opener);

} // namespace UtilSistema
