/*
 * Keeps the splash's opacity, scale, size limits and showing flag for the view, which follows them
 * through change signals. Setters ignore an unchanged value, so bindings are not woken needlessly.
 * appeared() sets the final look and starts a one-shot timer that ends in dismiss().
 */
#include "Views/Shell/SplashScreenViewModel.h"

#include <algorithm>

#include <QTimer>

SplashScreenViewModel::SplashScreenViewModel(QObject* parent)
    : QObject(parent)
{
}

// Switching back to true hides the content again until appeared() is called.
void SplashScreenViewModel::setAutoDismiss(bool autoDismiss)
{
    if (m_autoDismiss == autoDismiss)
        return;
    m_autoDismiss = autoDismiss;
    // The initial look follows the role.
    m_contentOpacity = autoDismiss ? 0 : 1;
    m_contentScale = autoDismiss ? 0.94 : 1;
    emit autoDismissChanged();
    emit contentChanged();
}

void SplashScreenViewModel::setShowing(bool showing)
{
    if (m_showing == showing)
        return;
    m_showing = showing;
    emit isShowingChanged();
}

void SplashScreenViewModel::setViewWidth(double width)
{
    if (m_width == width)
        return;
    m_width = width;
    emit layoutChanged();
}

void SplashScreenViewModel::setViewHeight(double height)
{
    if (m_height == height)
        return;
    m_height = height;
    emit layoutChanged();
}

void SplashScreenViewModel::setBottomInset(double inset)
{
    if (m_bottomInset == inset)
        return;
    m_bottomInset = inset;
    emit layoutChanged();
}

double SplashScreenViewModel::logoMaxWidth() const
{
    // A share of the width up to a cap: 400 gives 276, and from 500 on it stays 345.
    return std::min(0.69 * m_width, 345.0);
}

double SplashScreenViewModel::logoMaxHeight() const
{
    return std::min(0.30 * m_height, 180.0);
}

double SplashScreenViewModel::markMaxWidth() const
{
    return std::min(0.22 * m_width, 100.0);
}

double SplashScreenViewModel::markMaxHeight() const
{
    return std::min(0.04 * m_height, 22.0);
}

double SplashScreenViewModel::markBottomSpace() const
{
    // An inset of 0 gives 24; one of 34 gives 34.
    return std::max(m_bottomInset, 24.0);
}

void SplashScreenViewModel::appeared()
{
    if (!m_autoDismiss)
        return;
    m_contentOpacity = 1;
    m_contentScale = 1;
    emit contentChanged();
    // A splash told meanwhile to stay (the privacy cover's way) stays until tapped.
    QTimer::singleShot(autoDismissMs, this, [this] {
        if (m_autoDismiss)
            dismiss();
    });
}

void SplashScreenViewModel::dismiss()
{
    // Lets a tap followed by the timer send only one dismissRequested.
    if (!m_showing)
        return;
    m_showing = false;
    emit isShowingChanged();
    emit dismissRequested();
}

#include "moc_SplashScreenViewModel.cpp"
