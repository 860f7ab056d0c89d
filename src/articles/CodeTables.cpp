#include "articles/CodeTables.h"

#include "app/ListaCampos.h"
#include "app/Logs.h"
#include "db/DB_Dll.h"
#include "lookup/ArticleCodes.h"
#include "platform/text/Regional.h"

#include <QSet>

namespace articles {

namespace {

using Utilidades::FormatoCodigo;

constexpr QStringView kLeadingCharacters = u" 123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
constexpr int kSequenceDigits = 3;
constexpr int kLastInSequence = 999;
constexpr QChar kFamilySeparator = u'ÿ';
constexpr int kFamilyLevelWidth = 2;

QString cleaned(const QString& description) {
    return Utilidades::QuitarCaracteres(description, u"'\",");
}

QString withZeros(qint64 number, qsizetype digits) {
    return QString::number(number).rightJustified(digits, u'0');
}

qint64 sequenceOf(const QString& text) {
    if (const auto number = regional::parseInteger(text))
        return *number;
    throw Error(errors::kTypeMismatch, "El codigo " + text.trimmed() + " no es un numero");
}

bool insertEntry(const CodeTable& table, const CodeEntry& entry) {
    return tellingErrors([&] {
        gBase().execute(sql::format("INSERT INTO ? (?, Descripcion) VALUES (?, ?)", sql::Raw{table.name},
                                    sql::Raw{table.codeColumn}, entry.code, entry.description));
    });
}

/// The number that follows the highest well-formed code of a leading character; nothing when that series is not open.
std::optional<qint64> nextInSeries(QChar lead, const QStringList& codesHighestFirst) {
    for (const QString& code : codesHighestFirst) {
        const QString rest = code.mid(1).trimmed();
        if (!regional::isDigits(rest))
            continue;
        // A code of digits counts as a whole: after 19 or 1999 the next one no longer begins with 1.
        if (lead.isDigit() && rest.count(u'9') == rest.size())
            return std::nullopt;
        return rest.toLongLong() + 1;
    }
    if (lead == u' ')
        return std::nullopt;
    return lead.isDigit() ? 0 : 1;
}

QString newTableCode(const CodeTable& table) {
    const sql::Raw column{table.codeColumn};
    for (const QChar lead : kLeadingCharacters) {
        QStringList codes;
        QSet<QString> taken;
        for (const Recordset& row : gBase().query(
                 sql::format("SELECT ? FROM ??WHERE SUBSTRING(?, 1, 1) = ? ORDER BY ? DESC", column,
                             sql::Raw{table.name}, sql::Raw{DB_Dll::kHeldForUpdate}, column, QString(lead), column))) {
            codes << row[0].toText();
            taken << codes.last().mid(1);
        }
        for (qint64 next = nextInSeries(lead, codes).value_or(kLastInSequence + 1); next <= kLastInSequence; ++next) {
            if (const QString sequence = withZeros(next, kSequenceDigits); !taken.contains(sequence))
                return lead + sequence;
        }
    }
    return {};
}

QString tableCode(const CodeTable& table, const QString& description) {
    const Recordset found = gBase().findRowsST(table.name, description, "Descripcion", {.throws = true});
    if (!found.Eof())
        return found[table.codeColumn].toText();
    const QString code = newTableCode(table);
    if (code.isEmpty()) {
        showMessage(QString("No quedan codigos libres en la tabla %1 para %2").arg(table.name, description),
                    Icon::Critical, "Aviso al operador");
        return {};
    }
    return insertEntry(table, {code, description}) ? code : QString();
}

QString newFamilyCode(const QString& parent, const QString& ofLevel, qsizetype width) {
    const QString under =
        parent.isEmpty() ? QString() : sql::format(" AND SUBSTRING(LTRIM(IdFamilia), 1, ?) = ?", parent.size(), parent);
    const QString highest = gBase().highestForUpdate(kFamilies, "LTRIM(IdFamilia)", ofLevel + under).toText().trimmed();
    if (parent.isEmpty())
        return withZeros(highest.isEmpty() ? 1 : sequenceOf(highest) + 1, width);
    return parent + withZeros(regional::parseInteger(highest.mid(parent.size())).value_or(0) + 1, kFamilyLevelWidth);
}

CodeEntry familyEntry(const QString& path) {
    CodeEntry entry;
    qsizetype width = 0;
    for (const QString& part : path.split(kFamilySeparator)) {
        width += kFamilyLevelWidth;
        entry.description = part.trimmed();
        if (entry.description.isEmpty())
            continue;
        const QString ofLevel = sql::format("LEN(LTRIM(RTRIM(IdFamilia))) = ?", width);
        const Recordset found = gBase().findRowsST(
            kFamilies, {}, {},
            {.Condicion = sql::format("Descripcion = ? AND ?", entry.description, sql::Raw{ofLevel}), .throws = true});
        if (!found.Eof()) {
            entry.code = found["IdFamilia"].toText();
            continue;
        }
        entry.code = newFamilyCode(entry.code.trimmed(), ofLevel, width);
        if (!insertEntry({kFamilies, "IdFamilia"}, entry))
            return {.description = entry.description};
    }
    return entry;
}

/// Colours and sizes are settings, with their code in the column Descripcion.
QString listCode(const QString& keyPrefix, const QString& name) {
    if (name.isEmpty())
        return {};
    const QString inList = sql::format("CLAVE LIKE ?", QString(keyPrefix + '%'));
    const Recordset found = gBase().query(
        sql::format("SELECT Descripcion FROM TA_CONFIGURACION WHERE VALOR = ? AND ?", name, sql::Raw{inList}));
    if (!found.Eof())
        return found[0].toText();
    const Value highest = gBase().highestForUpdate("TA_CONFIGURACION", "Descripcion", inList);
    const QString code =
        storedArticleCode(QString::number(highest.isNull() ? 1 : sequenceOf(highest.toText().mid(1)) + 1));
    const bool added = tellingErrors([&] {
        gBase().execute(sql::format("INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, Descripcion) "
                                    "VALUES ('DATOS', ?, ?, ?)",
                                    QString(keyPrefix + name), name, code));
    });
    return added ? code : QString();
}

QString sexOrSideLetter(const QString& word) {
    static const std::pair<const char*, QStringList> kWords[] = {{"M", {"M", "MASCULINO", "MAN", "MEN"}},
                                                                 {"F", {"F", "FEMENINO", "FEMALE", ""}},
                                                                 {"D", {"D", "DERECHO", "DERECHA"}},
                                                                 {"I", {"I", "IZQUIERDO", "IZQUIERDA"}}};
    for (const auto& [letter, words] : kWords) {
        if (words.contains(word, Qt::CaseInsensitive))
            return letter;
    }
    return "U";
}

bool is(const QString& table, const char* name) {
    return sameText(table, QString(name));
}

CodeEntry newEntry(const QString& table, const QString& description) {
    const QString text = cleaned(description);
    for (const CodeTable& known : {kBrands, kSections, kUnits}) {
        if (is(table, known.name))
            return {tableCode(known, text), text};
    }
    if (is(table, kFamilies))
        return familyEntry(text);
    if (is(table, "Color"))
        return {listCode("COLOR_ART_", text.trimmed()), text};
    if (is(table, "Talle"))
        return {listCode("TALLE_ART_", text.trimmed()), text};
    return {is(table, "Sexo") ? sexOrSideLetter(text) : QString(), text};
}

} // namespace

CodeEntry ElCodigo(const QString& table, const QString& description) {
    // The highest code is read and the next one inserted under one lock: of two stations that each add an entry, the
    // second waits and takes the code after the first one's.
    const HeldMessages held;
    Transaction transaction = gBase().transaction();
    const CodeEntry entry = newEntry(table, description);
    transaction.commit();
    return entry;
}

QString storedCode(const CodeTable& table, const QString& code) {
    if (isBlank(code))
        return FormatoCodigo(is(table.name, kUnits.name) ? QString("UD") : QString());
    return FormatoCodigo(code);
}

bool settleEntry(const CodeTable& table, CodeEntry& entry) {
    if (isBlank(entry.code) && !isBlank(entry.description)) {
        entry = ElCodigo(table.name, entry.description);
        return !entry.code.isEmpty();
    }
    const bool isUnit = is(table.name, kUnits.name);
    const bool none = isBlank(entry.code);
    entry.code = storedCode(table, entry.code);
    if (none && !isUnit)
        return true;

    const Recordset stored = gBase().findRowsST(table.name, entry.code, table.codeColumn, {.throws = true});
    if (isUnit && isBlank(entry.description) && (stored.Eof() || sameCode(entry.code, u"UD")))
        entry.description = "UNIDAD";
    // A refusal is shown, and the article is saved all the same: it only names the code.
    if (stored.Eof()) {
        insertEntry(table, {entry.code, cleaned(entry.description)});
    } else if (const QString read = entry.read.value_or(stored["Descripcion"].toText());
               !isBlank(cleaned(entry.description)) && entry.description != read) {
        tellingErrors([&] {
            // Over what the screen showed alone: another station may have renamed the entry since.
            const QString rename = sql::format("UPDATE ? SET Descripcion = ? WHERE ? = ? AND ?", sql::Raw{table.name},
                                               cleaned(entry.description), sql::Raw{table.codeColumn}, entry.code,
                                               sql::Raw{holdsExactly("Descripcion", read)});
            if (gBase().execute(rename) > 0)
                return;
            const QString refusal = "Otra estación cambió la descripción del código " + entry.code.trimmed() +
                                    " desde que usted la leyó. No se grabó la suya.";
            // Recorded as every refusal is; the article is saved all the same.
            RegistraErrorSQL(rename, {}, native::kRaised, refusal);
            throw Error(errors::kNoCurrentRow, refusal);
        });
    }
    return true;
}

} // namespace articles
