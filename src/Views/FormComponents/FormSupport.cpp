/*
 * Forwards the form components' requests to NumberPadKeys, Currency and EditorHooks, keeping no
 * state of its own.
 */
#include "Views/FormComponents/FormSupport.h"

#include "Engine/EditorHooks.h"
#include "Language/Currency.h"
#include "Views/FormComponents/NumberPadKeys.h"

FormSupport::FormSupport(QObject* parent)
    : QObject(parent)
{
}

QString FormSupport::decimalSeparator() const
{
    return Currency::decimalSeparator();
}

QVariant FormSupport::applyPadKey(const QString& text, const QString& key) const
{
    // Separators are looked up again at every key.
    const auto written = NumberPadKeys::apply(text, key, Currency::decimalSeparator(), Currency::groupingSeparator());
    // An accepted key that leaves an empty text still gives a valid QVariant, so QML can tell it
    // from a refused key.
    return written ? QVariant(*written) : QVariant();
}

QString FormSupport::typedPadKey(int key, const QString& keyText) const
{
    return NumberPadKeys::typedKey(key, keyText, Currency::decimalSeparator());
}

void FormSupport::lightImpact() const
{
    EditorHooks::lightImpact();
}

#include "moc_FormSupport.cpp"
