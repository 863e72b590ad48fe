#pragma once

#include <cstring>

#include <QByteArray>
#include <QHash>
#include <QString>

// One shared string for each short text that repeats while many records are read (types,
// currencies, the same shop's name): one allocation per distinct text instead of one per
// record. Holds at most `capacity` texts; past that, new texts come back unshared.
class TextIntern {
public:
    static constexpr qsizetype capacity = 4096;
    static constexpr qsizetype longest = 64;

    TextIntern() = default;
    // A copy or move forgets the last text, which points into the table it came from.
    TextIntern(const TextIntern& other) : m_seen(other.m_seen), m_full(other.m_full) {}
    TextIntern(TextIntern&& other) noexcept : m_seen(std::move(other.m_seen)), m_full(other.m_full) { other.m_hasLast = false; }
    TextIntern& operator=(const TextIntern& other)
    {
        m_seen = other.m_seen;
        m_full = other.m_full;
        m_hasLast = false;
        return *this;
    }
    TextIntern& operator=(TextIntern&& other) noexcept
    {
        m_seen = std::move(other.m_seen);
        m_full = other.m_full;
        m_hasLast = false;
        other.m_hasLast = false;
        return *this;
    }

    // The text of `size` UTF-8 bytes at `utf8`.
    QString text(const char* utf8, qsizetype size) { return lookUp<false>(utf8, size); }
    // The same, for texts that often repeat the one before (a column of few values): that one
    // needs no look-up.
    QString textLikeLast(const char* utf8, qsizetype size) { return lookUp<true>(utf8, size); }
    // True once a new text found no room.
    bool isFull() const { return m_full; }

private:
    template<bool remember>
    QString lookUp(const char* utf8, qsizetype size)
    {
        if (size > longest)
            return QString::fromUtf8(utf8, size);
        if constexpr (remember) {
            if (m_hasLast && m_last.key().size() == size && (size == 0 || std::memcmp(m_last.key().constData(), utf8, size_t(size)) == 0))
                return m_last.value();
        }
        // A key over the caller's bytes: no copy unless the text is new.
        const QByteArray probe = QByteArray::fromRawData(utf8, size);
        if (const auto found = m_seen.constFind(probe); found != m_seen.cend()) {
            if constexpr (remember) {
                m_last = found;
                m_hasLast = true;
            }
            return *found;
        }
        QString string = QString::fromUtf8(utf8, size);
        if (m_seen.size() < capacity) {
            // Adding may move every entry: only the new one is known where it sits.
            const auto added = m_seen.insert(QByteArray(utf8, size), string);
            m_last = added;
            m_hasLast = remember;
        } else {
            m_full = true;
        }
        return string;
    }

    QHash<QByteArray, QString> m_seen;
    QHash<QByteArray, QString>::const_iterator m_last;
    bool m_hasLast = false;
    bool m_full = false;
};
