#pragma once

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

    // The text of `size` UTF-8 bytes at `utf8`.
    QString text(const char* utf8, qsizetype size)
    {
        if (size > longest)
            return QString::fromUtf8(utf8, size);
        // A key over the caller's bytes: no copy unless the text is new.
        const QByteArray probe = QByteArray::fromRawData(utf8, size);
        if (const auto found = m_seen.constFind(probe); found != m_seen.cend())
            return *found;
        QString string = QString::fromUtf8(utf8, size);
        if (m_seen.size() < capacity)
            m_seen.insert(QByteArray(utf8, size), string);
        else
            m_full = true;
        return string;
    }
    // True once a new text found no room.
    bool isFull() const { return m_full; }

private:
    QHash<QByteArray, QString> m_seen;
    bool m_full = false;
};
