#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

// What the shared form components ask of C++ from their layout: the number pad's keys with the
// current locale's separators, and the haptic taps (a light tap goes to the shell; there is no
// soft tap here).
class FormSupport : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString decimalSeparator READ decimalSeparator CONSTANT)

public:
    explicit FormSupport(QObject* parent = nullptr);

    QString decimalSeparator() const;
    // The pad's key on `text`: the new text, or undefined when the key writes nothing.
    Q_INVOKABLE QVariant applyPadKey(const QString& text, const QString& key) const;
    // The pad key a typed key stands for ("" when it stands for none).
    Q_INVOKABLE QString typedPadKey(int key, const QString& keyText) const;
    Q_INVOKABLE void lightImpact() const;
    Q_INVOKABLE void softImpact() const {}
};
