#pragma once

// Kept without a caller in this program, on purpose (ARCHITECTURE.md, "Kept without a caller").

#include <QString>

/// A text that is assembled piece by piece, in a buffer that grows by whole chunks. Counts are characters.
class cStringBuilder {
public:
    qsizetype Length() const { return m_text.size(); }
    qsizetype Capacity() const { return m_capacity; }
    qsizetype ChunkSize() const { return m_chunk; }
    /// Throws unless it is positive.
    void setChunkSize(qsizetype characters);

    QString toString() const { return QString(m_text.constData(), m_text.size()); }
    void setTheString(QStringView text);
    void Clear();

    void Append(QStringView text) { Insert(Length(), text); }
    void Append(QChar character) { Append(QStringView(&character, 1)); }
    /// Appends the text and CR LF.
    void AppendNL(QStringView text);
    /// `index` counts from 0. These two throw when they would reach outside the text.
    void Insert(qsizetype index, QStringView text);
    void Remove(qsizetype index, qsizetype length);

    /// The position of the first occurrence at or after `start`, both counted from 1; 0 when there is none.
    qsizetype Find(QStringView sought, qsizetype start = 1, Qt::CaseSensitivity compare = Qt::CaseSensitive) const;
    /// Gives back whole chunks of free capacity.
    void HeapMinimize();

private:
    QString m_text;
    qsizetype m_chunk = 8192;
    qsizetype m_capacity = 0;
};
