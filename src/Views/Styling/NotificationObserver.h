#pragma once

#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include "Platform/NotificationCenter.h"

// Observes one in-process notification from QML while it lives and is enabled, on the message
// board handed to it or its parent, else its QML engine's:
//   NotificationObserver { name: "ResetSettingsToRoot"; onPosted: stack.pop(null) }
class NotificationObserver : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged)
public:
    explicit NotificationObserver(QObject* parent = nullptr);

    QString name() const { return m_name; }
    void setName(const QString& name);
    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);

    // Posts on the same board (for QML senders).
    Q_INVOKABLE void post(const QString& name, const QVariant& object = {}, const QVariantMap& userInfo = {});

signals:
    void nameChanged();
    void enabledChanged();
    void posted(const QVariant& object, const QVariantMap& userInfo);

private:
    void resubscribe();
    QString m_name;
    bool m_enabled = true;
    ObserverToken m_token;
};
