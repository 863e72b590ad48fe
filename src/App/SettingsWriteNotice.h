#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class PreferenceSuite;

// What the person is told while settings they changed are not yet on disk: the folder a
// failed write could not write to, or the file another process of the app keeps locked. Empty
// once every suite's changes are written. Main thread only; a suite that goes is left out.
class SettingsWriteNotice : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString text READ text NOTIFY textChanged)
public:
    explicit SettingsWriteNotice(QList<PreferenceSuite*> suites, QObject* parent = nullptr);

    QString text() const { return m_text; }

signals:
    void textChanged();

private:
    void update();

    QList<QPointer<PreferenceSuite>> m_suites;
    QString m_text;
};
