#include "Views/Styling/BackNavigation.h"

#include <QKeySequence>

BackNavigation* BackNavigation::create(QQmlEngine*, QJSEngine*)
{
    return new BackNavigation();
}

QVariantList BackNavigation::backKeys()
{
    QVariantList keys;
    for (const QKeySequence& sequence : QKeySequence::keyBindings(QKeySequence::Back))
        keys.append(sequence.toString(QKeySequence::PortableText));
    return keys;
}

bool BackNavigation::dragPops(int stackDepth, double translationX, double width, double velocityX)
{
    if (!canGoBack(stackDepth) || !(translationX > 0))
        return false;
    return translationX >= width / 3 || (translationX >= 60 && velocityX > 300);
}

#include "moc_BackNavigation.cpp"
