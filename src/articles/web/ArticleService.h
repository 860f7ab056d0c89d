#pragma once

// Kept without a caller in this program, on purpose (ARCHITECTURE.md, "Kept without a caller").

// The older article service, which gives only a product's description and the names that classify it.

#include <QString>

struct MasterArticle {
    enum class Status {
        /// The reply was empty.
        NoInformation,
        /// The reply has no description.
        Unknown,
        Found,
    };

    Status status = Status::NoInformation;
    /// The article is missing from a reply that the server itself marked as a failure.
    bool serverFailed = false;
    QString descripcion = {};
    QString descRubro = {};
    QString descMarca = {};
    QString descUnidad = {};
};

/// The setting WSArticulos, to which a bar code is appended; empty when the service is not configured.
QString articleServicePrefix();

/// Throws when no reply arrives (`os::http::kCannotConnect` for a refused connection) or the reply is not JSON.
MasterArticle askArticleService(const QString& prefix, const QString& barCode);
