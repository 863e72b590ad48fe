#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// The app language and the text lookup: the Spanish text is the key.
class LocalizationManager : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    static LocalizationManager& shared();
    static LocalizationManager* create(QQmlEngine*, QJSEngine*);

    // The text for `key` in the effective language; a key without an entry comes back unchanged.
    Q_INVOKABLE QString localizedString(const QString& key) const;
    // Same as localizedString, under the name screens use.
    Q_INVOKABLE QString loc(const QString& key) const { return localizedString(key); }

private:
    LocalizationManager() = default;
};

inline QString loc(const QString& key)
{
    return LocalizationManager::shared().localizedString(key);
}
