#include "articles/json/cStringBuilder.h"

#include "platform/text/Error.h"

#include <algorithm>

namespace {

Error outsideTheText() {
    return {errors::kOutOfRange, "El subíndice está fuera del intervalo"};
}

} // namespace

void cStringBuilder::setChunkSize(qsizetype characters) {
    if (characters <= 0)
        throw Error(errors::kInvalidArgument, "El tamaño del bloque debe ser positivo");
    m_chunk = characters;
}

void cStringBuilder::setTheString(QStringView text) {
    if (text.isEmpty()) {
        Clear();
        return;
    }
    m_text.resize(0);
    Append(text);
}

void cStringBuilder::Clear() {
    m_text.clear();
    m_capacity = 0;
}

void cStringBuilder::AppendNL(QStringView text) {
    Append(text);
    Append(u"\r\n");
}

void cStringBuilder::Insert(qsizetype index, QStringView text) {
    if (index < 0 || index > Length())
        throw outsideTheText();
    if (const qsizetype missing = Length() + text.size() - m_capacity; missing > 0) {
        m_capacity += (missing + m_chunk - 1) / m_chunk * m_chunk;
        m_text.reserve(m_capacity);
    }
    m_text.insert(index, text);
}

void cStringBuilder::Remove(qsizetype index, qsizetype length) {
    if (index < 0 || length < 0 || length > Length() - index)
        throw outsideTheText();
    m_text.remove(index, length);
}

qsizetype cStringBuilder::Find(QStringView sought, qsizetype start, Qt::CaseSensitivity compare) const {
    const qsizetype index = m_text.indexOf(sought, std::max<qsizetype>(start, 1) - 1, compare);
    return index < Length() ? index + 1 : 0;
}

void cStringBuilder::HeapMinimize() {
    const qsizetype spare = m_capacity - Length();
    if (spare <= m_chunk)
        return;
    m_capacity -= (spare - 1) / m_chunk * m_chunk;
    m_text.squeeze();
    m_text.reserve(m_capacity);
}
