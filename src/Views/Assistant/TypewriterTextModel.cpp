#include "Views/Assistant/TypewriterTextModel.h"

#include <QTextBoundaryFinder>

namespace {

QStringList typewriterGraphemes(const QString& text)
{
    QStringList out;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    for (qsizetype end = finder.toNextBoundary(); end != -1; end = finder.toNextBoundary()) {
        if (end > start)
            out.append(text.mid(start, end - start));
        start = end;
    }
    return out;
}

} // namespace

TypewriterTextModel::TypewriterTextModel(QObject* parent)
    : QObject(parent)
{
    m_timer.setInterval(stepIntervalMs);
    connect(&m_timer, &QTimer::timeout, this, &TypewriterTextModel::step);
}

void TypewriterTextModel::setFullText(const QString& text)
{
    if (text == m_fullText)
        return;
    m_fullText = text;
    emit fullTextChanged();
}

void TypewriterTextModel::appeared()
{
    stop();
    m_pending = typewriterGraphemes(m_fullText);
    m_next = 0;
    if (!m_displayed.isEmpty()) {
        m_displayed.clear();
        emit displayedTextChanged();
    }
    if (m_pending.isEmpty())
        return;
    step();
    if (m_next < m_pending.size()) {
        m_timer.start();
        emit typingChanged();
    }
}

void TypewriterTextModel::disappeared()
{
    stop();
}

void TypewriterTextModel::step()
{
    if (m_next >= m_pending.size()) {
        stop();
        return;
    }
    m_displayed += m_pending.at(m_next++);
    emit displayedTextChanged();
    if (m_next >= m_pending.size())
        stop();
}

void TypewriterTextModel::stop()
{
    const bool was = m_timer.isActive();
    m_timer.stop();
    m_pending.clear();
    m_next = 0;
    if (was)
        emit typingChanged();
}

#include "moc_TypewriterTextModel.cpp"
