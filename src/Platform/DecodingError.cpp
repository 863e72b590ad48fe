/*
 * Builds the text of a decoding error and keeps it current while the path grows. The base class
 * gets an empty string, since what() returns m_what, which rebuild() makes again after each change
 * of the path. The path is completed from the inside out: it starts at the bad value, and each
 * enclosing member or element puts its key or index in front.
 */
#include "Platform/DecodingError.h"

DecodingError::DecodingError(Kind kind, QString path, QString detail)
    : std::runtime_error(std::string())
    , m_kind(kind)
    , m_path(std::move(path))
    , m_detail(std::move(detail))
{
    rebuild();
}

DecodingError::DecodingError(Kind kind, const QString& description)
    : std::runtime_error(std::string())
    , m_kind(kind)
    , m_detail(description)
    , m_located(false)
{
    rebuild();
}

DecodingError DecodingError::syntax(const QString& detail)
{
    DecodingError e(Kind::DataCorrupted, QString(), detail);
    // With this set the prepend methods return early, so the message keeps naming the whole
    // document.
    e.m_syntax = true;
    return e;
}

DecodingError DecodingError::outOfMemory()
{
    DecodingError e(Kind::DataCorrupted, QString(), QStringLiteral("there is not enough memory to read the document"));
    e.m_outOfMemory = true;
    return e;
}

QString DecodingError::description() const
{
    if (!m_located || m_path.isEmpty())
        return m_detail;
    return m_path + QStringLiteral(": ") + m_detail;
}

QString DecodingError::kindName(Kind kind)
{
    switch (kind) {
    case Kind::KeyNotFound: return QStringLiteral("keyNotFound");
    case Kind::ValueNotFound: return QStringLiteral("valueNotFound");
    case Kind::TypeMismatch: return QStringLiteral("typeMismatch");
    case Kind::DataCorrupted: return QStringLiteral("dataCorrupted");
    }
    return {};
}

// Puts a dot before a name but not before an index: statementDay, then index 0, then accounts give
// statementDay, [0].statementDay and accounts[0].statementDay.
void DecodingError::prependKey(std::string_view key)
{
    if (m_syntax)
        return;
    const QString k = QString::fromUtf8(key.data(), qsizetype(key.size()));
    if (m_path.isEmpty())
        m_path = k;
    else if (m_path.startsWith(QLatin1Char('[')))
        m_path = k + m_path;
    else
        m_path = k + QLatin1Char('.') + m_path;
    // An error described in words gets a place here, so its message now starts with the kind and
    // the path.
    m_located = true;
    rebuild();
}

void DecodingError::prependIndex(qsizetype index)
{
    if (m_syntax)
        return;
    const QString i = QLatin1Char('[') + QString::number(index) + QLatin1Char(']');
    if (m_path.isEmpty() || m_path.startsWith(QLatin1Char('[')))
        m_path = i + m_path;
    else
        m_path = i + QLatin1Char('.') + m_path;
    m_located = true;
    rebuild();
}

void DecodingError::rebuild()
{
    if (!m_located) {
        m_what = m_detail.toStdString();
        return;
    }
    m_what = (kindName(m_kind) + QStringLiteral(" at ") + (m_path.isEmpty() ? QStringLiteral("(document)") : m_path) + QStringLiteral(": ")
        + m_detail)
                 .toStdString();
}
