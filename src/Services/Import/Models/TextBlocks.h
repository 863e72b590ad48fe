#pragma once

#include <QString>
#include <QStringView>

// Short texts made one after another on one thread (a file's cells, the titles and
// fingerprints of its rows), many to a block of memory: one allocation for hundreds of them
// rather than one each. In its block each text is followed by a null, as a text's own memory
// is, and holds the block: a text outlives the others and this object, and one changed while
// another still holds the block is copied first, as any shared QString is. A block's memory
// goes with the last text in it, so texts kept longer than their neighbours hold it meanwhile:
// what is made here outlives nothing it is not kept with.
class TextBlocks {
public:
    // Blocks hold from `first` characters, doubling up to `largest`; a longer text gets a
    // block its size.
    static constexpr qsizetype first = 256;
    static constexpr qsizetype largest = 32768;

    // Room for `size` characters and a null after them; what is written there becomes texts
    // through text() until the next call here.
    QChar* room(qsizetype size);
    // The `length` characters at `begin`, in the last room() and followed there by a null.
    QString text(const QChar* begin, qsizetype length) const;
    // A copy of `text`: null for a null text, empty for an empty one.
    QString copy(const QString& text);
    // `size` characters written by write(QChar*).
    template<class Write>
    QString make(qsizetype size, const Write& write)
    {
        QChar* begin = room(size);
        write(begin);
        return text(begin, size);
    }

private:
    // Holds the block being filled; its characters are written through its pointer, never
    // through the text, which would copy it while other texts share it.
    QString m_block;
    qsizetype m_used = 0;
};
