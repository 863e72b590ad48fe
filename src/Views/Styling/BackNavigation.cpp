/*
 * Supplies QML with the back and cancel shortcuts and decides whether a released drag pops the
 * screen.
 */
#include "Views/Styling/BackNavigation.h"

#include <QKeySequence>

BackNavigation* BackNavigation::create(QQmlEngine*, QJSEngine*)
{
    return new BackNavigation();
}

namespace {

QVariantList keyTexts(QKeySequence::StandardKey key)
{
    QVariantList keys;
    for (const QKeySequence& sequence : QKeySequence::keyBindings(key))
        keys.append(sequence.toString(QKeySequence::PortableText));
    return keys;
}

} // namespace

QVariantList BackNavigation::backKeys()
{
    return keyTexts(QKeySequence::Back);
}

QVariantList BackNavigation::cancelKeys()
{
    return keyTexts(QKeySequence::Cancel);
}

// At width 390 a drag of 130 pops at any velocity; one of 60 pops at 301 but not at 300.
bool BackNavigation::dragPops(int stackDepth, double translationX, double width, double velocityX)
{
    // Written as a negation so that a NaN translation is refused too.
    if (!canGoBack(stackDepth) || !(translationX > 0))
        return false;
    return translationX >= width / 3 || (translationX >= 60 && velocityX > 300);
}

#include "moc_BackNavigation.cpp"
