#pragma once

#include "platform/data/Sql.h"

/// `expression` matched against a `pattern` that holds typed text. Its "%" and "_" stay wildcards; a "[", which would
/// open a set of characters, stands for itself.
inline QString likeCondition(const QString& expression, QString pattern) {
    return sql::format("? LIKE ?", sql::Raw{expression}, pattern.replace(u'[', "[[]"));
}
