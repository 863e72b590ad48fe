/*
 * Packs texts into shared blocks: room() reserves characters plus a closing null, and text() wraps
 * them as a QString pointing into the block.
 */
#include "Services/Import/Models/TextBlocks.h"

#include <algorithm>
#include <cstring>
#include <utility>

QChar* TextBlocks::room(qsizetype size)
{
    const qsizetype needed = size + 1;
    const qsizetype capacity = m_block.size();
    if (m_block.isNull() || capacity - m_used < needed) {
        // Texts already made keep the old block alive, so nothing is moved. Sizes go 256, 512,
        // 1024 up to 32768; a request for 40000 gets 40001.
        const qsizetype next = std::max({ needed, std::min(largest, capacity * 2), first });
        m_block = QString(next, Qt::Uninitialized);
        m_used = 0;
    }
    QChar* begin = reinterpret_cast<QChar*>(m_block.data_ptr().data()) + m_used;
    begin[size] = QChar(0);
    m_used += needed;
    return begin;
}

QString TextBlocks::text(const QChar* begin, qsizetype length) const
{
    // Copying the pointer adds a reference to the block.
    QString::DataPointer shared = m_block.data_ptr();
    shared.setBegin(reinterpret_cast<char16_t*>(const_cast<QChar*>(begin)));
    shared.size = length;
    return QString(std::move(shared));
}

QString TextBlocks::copy(const QString& text)
{
    if (text.isEmpty())
        return text.isNull() ? QString() : QString(QLatin1String(""));
    return make(text.size(), [&text](QChar* out) { std::memcpy(static_cast<void*>(out), text.constData(), size_t(text.size()) * sizeof(QChar)); });
}
