/*
 * Lets a rightward drag go back only when the stack allows it and the drag is far or fast enough.
 */
#include "UI/BackNavigation.h"

BackNavigation* BackNavigation::create(QQmlEngine*, QJSEngine*)
{
    return new BackNavigation();
}

bool BackNavigation::dragPops(int stackDepth, double translationX, double width, double velocityX)
{
    if (!canGoBack(stackDepth) || !(translationX > 0))
        return false;
    return translationX >= width / 3 || (translationX >= 60 && velocityX > 300);
}

#include "moc_BackNavigation.cpp"
