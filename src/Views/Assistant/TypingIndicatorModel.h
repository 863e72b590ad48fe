#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

// The status line under a reply being written: lines chosen from keywords of the user's
// question, advancing every 2.6 s while running and stopping at the last one.
class TypingIndicatorModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString userPrompt READ userPrompt WRITE setUserPrompt NOTIFY userPromptChanged)
    Q_PROPERTY(bool running READ running WRITE setRunning NOTIFY runningChanged)
    Q_PROPERTY(int stepIndex READ stepIndex NOTIFY statusChanged)
    Q_PROPERTY(QString statusText READ statusText NOTIFY statusChanged)

public:
    static constexpr int stepIntervalMs = 2600;

    explicit TypingIndicatorModel(QObject* parent = nullptr);

    // The localised lines for a question: 3 or 4, by the first keyword family it matches.
    static QStringList statusSteps(const QString& prompt);

    QString userPrompt() const { return m_prompt; }
    void setUserPrompt(const QString& prompt);
    bool running() const { return m_running; }
    void setRunning(bool running);
    // The shown index: the step clamped into the current lines.
    int stepIndex() const;
    QString statusText() const;
    // Tests shorten the pause between lines.
    void setStepInterval(int ms) { m_timer.setInterval(ms); }

signals:
    void userPromptChanged();
    void runningChanged();
    void statusChanged();

private:
    void restart();
    void advance();

    QString m_prompt;
    bool m_running = false;
    int m_step = 0;
    QTimer m_timer;
};
