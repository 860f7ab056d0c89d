#pragma once

// Kept without a caller in this program, on purpose (ARCHITECTURE.md, "Kept without a caller").

#include "articles/json/JsonValue.h"

#include <optional>

struct ParsedJson {
    /// A dictionary or a list, holding what could be read; nothing when the text is neither, or when a member of it, at
    /// any depth, could not be read.
    std::optional<JsonValue> root;
    /// One line for each fault; empty when there was none.
    QString JsonParserErrors;
};

/// Reads the web services' JSON, leniently: single quotes, bare keys, comments and missing commas pass. Never throws.
ParsedJson ParseJsonText(const QString& text);
