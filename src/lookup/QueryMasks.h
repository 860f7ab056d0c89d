#pragma once

#include <QStringList>

#include <optional>
#include <vector>

// The mask file, consultas.tlp, says which columns a table's lookup shows. Sibling programs share it: records of
// 1202 bytes in Windows-1252. A mask's columns and filter are SQL.

/// One record, without its padding.
struct MascaraConsulta {
    QString caption = {};
    QString table = {};
    /// "|DESCRIPCION|CODIGO|"; the first is the column to search in.
    QString columns = {};
    /// A condition without the word WHERE.
    QString filter = {};

    QStringList columnList() const;
};

/// The mask file of the program folder, in whichever letter case it exists.
QString maskFilePath();

/// The file's whole records, in order; none when it is missing. Throws when it cannot be read.
std::vector<MascaraConsulta> readMasks(const QString& path);
/// The first mask of `table`: a later one is never seen.
std::optional<MascaraConsulta> findMask(const std::vector<MascaraConsulta>& masks, const QString& table);
/// Creates the file when it is missing. Throws when it cannot be written.
void appendMasks(const QString& path, const std::vector<MascaraConsulta>& masks);

/// Appends the masks that a new installation starts with. Throws when the file cannot be written.
void CrearMascarasConsultas(const QString& path);
/// Appends the default mask of the lots or of their stock, and stores its column widths; does nothing for any other
/// table. A failure is passed over: the lookup then tells that the table has no mask.
void MascarasTropa(const QString& path, const QString& table);
