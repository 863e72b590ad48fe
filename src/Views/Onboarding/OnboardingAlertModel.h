#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// A screen's one alert: the failing or finishing step sets the title, then the message, then
// presents it; "Aceptar" only takes it down, leaving both texts until the next alert.
class OnboardingAlertModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the onboarding screens.")
    Q_PROPERTY(bool presented READ presented NOTIFY presentedChanged)
    Q_PROPERTY(QString title READ title NOTIFY titleChanged)
    Q_PROPERTY(QString message READ message NOTIFY messageChanged)
public:
    explicit OnboardingAlertModel(QObject* parent);

    bool presented() const { return m_presented; }
    QString title() const { return m_title; }
    QString message() const { return m_message; }

    void show(const QString& title, const QString& message);
    Q_INVOKABLE void dismiss();

signals:
    void presentedChanged();
    void titleChanged();
    void messageChanged();

private:
    bool m_presented = false;
    QString m_title;
    QString m_message;
};
