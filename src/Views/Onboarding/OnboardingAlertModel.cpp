/*
 * Holds one alert's texts and visibility; show() signals all three properties even if their values
 * are unchanged, while dismiss() stays silent when nothing is presented.
 */
#include "Views/Onboarding/OnboardingAlertModel.h"

OnboardingAlertModel::OnboardingAlertModel(QObject* parent)
    : QObject(parent)
{
}

void OnboardingAlertModel::show(const QString& title, const QString& message)
{
    m_title = title;
    emit titleChanged();
    m_message = message;
    emit messageChanged();
    m_presented = true;
    emit presentedChanged();
}

void OnboardingAlertModel::dismiss()
{
    if (!m_presented)
        return;
    m_presented = false;
    emit presentedChanged();
}

#include "moc_OnboardingAlertModel.cpp"
