#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

// Types a text out, one user-perceived character every 35 ms from one repeating timer. Each
// appearance empties the text and types the current full text again; a new appearance or a
// disappearance drops the steps still pending, so two runs never mix.
class TypewriterTextModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString fullText READ fullText WRITE setFullText NOTIFY fullTextChanged)
    Q_PROPERTY(QString displayedText READ displayedText NOTIFY displayedTextChanged)
    // The displayed text, or one space while it is empty so the line keeps its height.
    Q_PROPERTY(QString shownText READ shownText NOTIFY displayedTextChanged)
    Q_PROPERTY(bool typing READ isTyping NOTIFY typingChanged)

public:
    static constexpr int stepIntervalMs = 35;

    explicit TypewriterTextModel(QObject* parent = nullptr);

    QString fullText() const { return m_fullText; }
    // Takes effect at the next appearance; a run in progress keeps its text.
    void setFullText(const QString& text);
    QString displayedText() const { return m_displayed; }
    QString shownText() const { return m_displayed.isEmpty() ? QStringLiteral(" ") : m_displayed; }
    bool isTyping() const { return m_timer.isActive(); }

    Q_INVOKABLE void appeared();
    Q_INVOKABLE void disappeared();
    // Tests shorten the pace.
    void setStepInterval(int ms) { m_timer.setInterval(ms); }

signals:
    void fullTextChanged();
    void displayedTextChanged();
    void typingChanged();

private:
    void step();
    void stop();

    QString m_fullText;
    QString m_displayed;
    QStringList m_pending;
    qsizetype m_next = 0;
    QTimer m_timer;
};
