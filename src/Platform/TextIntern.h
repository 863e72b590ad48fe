#pragma once

#include <bit>
#include <cstring>
#include <memory>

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

    // A hash of a text's UTF-16 contents; the interned texts keep theirs.
    static size_t contentHash(const QString& text)
    {
        return qHashBits(text.constData(), size_t(text.size()) * sizeof(char16_t), 0x51ED270B);
    }

    TextIntern() = default;
    // A copy or move forgets the last and the recent texts.
    TextIntern(const TextIntern& other) : m_seen(other.m_seen), m_full(other.m_full) {}
    TextIntern(TextIntern&& other) noexcept : m_seen(std::move(other.m_seen)), m_full(other.m_full) { other.forgetRecent(); }
    TextIntern& operator=(const TextIntern& other)
    {
        m_seen = other.m_seen;
        m_full = other.m_full;
        forgetRecent();
        return *this;
    }
    TextIntern& operator=(TextIntern&& other) noexcept
    {
        m_seen = std::move(other.m_seen);
        m_full = other.m_full;
        forgetRecent();
        other.forgetRecent();
        return *this;
    }

    // The text of `size` UTF-8 bytes at `utf8`. A text met lately needs no look-up.
    QString text(const char* utf8, qsizetype size)
    {
        size_t hash;
        return text(utf8, size, hash);
    }
    // The same, also giving the text's contentHash().
    QString text(const char* utf8, qsizetype size, size_t& hash);
    // True once a new text found no room.
    bool isFull() const { return m_full; }

private:
    struct Shared {
        QString text;
        size_t hash = 0;
    };
    // A text met lately, known by its size and its first and last eight bytes (overlapping,
    // or fewer for a shorter text): up to sixteen bytes these are the whole text.
    struct Recent {
        qsizetype size = -1;
        quint64 head = 0;
        quint64 tail = 0;
        QByteArray bytes;
        Shared shared;
    };
    static constexpr size_t recentSlots = 128;

    void forgetRecent() { m_recent.reset(); }

    Shared find(const char* utf8, qsizetype size);

    QHash<QByteArray, Shared> m_seen;
    std::unique_ptr<Recent[]> m_recent;
    QByteArray m_lastKey;
    bool m_full = false;
};

inline QString TextIntern::text(const char* utf8, qsizetype size, size_t& hash)
{
    if (size > longest) {
        QString string = QString::fromUtf8(utf8, size);
        hash = contentHash(string);
        return string;
    }
    quint64 head = 0;
    quint64 tail = 0;
    if (size >= 8) {
        std::memcpy(&head, utf8, 8);
        std::memcpy(&tail, utf8 + size - 8, 8);
    } else if (size >= 4) {
        quint32 first = 0;
        quint32 last = 0;
        std::memcpy(&first, utf8, 4);
        std::memcpy(&last, utf8 + size - 4, 4);
        head = first;
        tail = last;
    } else if (size > 0) {
        const auto byte = [utf8](qsizetype i) { return quint64(static_cast<unsigned char>(utf8[i])); };
        head = byte(0) | byte(size / 2) << 8 | byte(size - 1) << 16;
    }
    if (!m_recent)
        m_recent = std::make_unique<Recent[]>(recentSlots);
    const quint64 mixed = (head ^ std::rotl(tail, 29) ^ quint64(size)) * 0x9E3779B97F4A7C15ull;
    Recent& slot = m_recent[size_t(mixed >> 57) % recentSlots];
    if (slot.size == size && slot.head == head && slot.tail == tail
        && (size <= 16 || std::memcmp(slot.bytes.constData(), utf8, size_t(size)) == 0)) {
        hash = slot.shared.hash;
        return slot.shared.text;
    }
    const Shared shared = find(utf8, size);
    slot.size = size;
    slot.head = head;
    slot.tail = tail;
    slot.bytes = m_lastKey;
    slot.shared = shared;
    hash = shared.hash;
    return shared.text;
}

// The shared text from the table, added to it when new and there is room; m_lastKey is its
// bytes.
inline TextIntern::Shared TextIntern::find(const char* utf8, qsizetype size)
{
    // A key over the caller's bytes: no copy unless the text is new.
    const QByteArray probe = QByteArray::fromRawData(utf8, size);
    if (const auto found = m_seen.constFind(probe); found != m_seen.cend()) {
        m_lastKey = found.key();
        return *found;
    }
    Shared shared { QString::fromUtf8(utf8, size), 0 };
    shared.hash = contentHash(shared.text);
    m_lastKey = QByteArray(utf8, size);
    if (m_seen.size() < capacity)
        m_seen.insert(m_lastKey, shared);
    else
        m_full = true;
    return shared;
}
