#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

// The accessory bar's status line while a command is handled or a reply is written: three
// phrases, one step every 1.4 s, staying on the last. A new instance starts at the first.
class ProcessingPhrasesModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int phraseIndex READ phraseIndex NOTIFY phraseChanged)
    Q_PROPERTY(QString phrase READ phrase NOTIFY phraseChanged)
public:
    static constexpr int stepMs = 1400;

    explicit ProcessingPhrasesModel(QObject* parent = nullptr);

    static QStringList phrases();
    int phraseIndex() const { return m_index; }
    QString phrase() const;

    // One tick of the step timer.
    void advance();

signals:
    void phraseChanged();

private:
    int m_index = 0;
    QTimer m_timer;
};

// The live waveform's five bar heights for a microphone level (a negative level counts as 0),
// each between 6 and 30 points.
QList<double> waveformBarHeights(double audioLevel);
