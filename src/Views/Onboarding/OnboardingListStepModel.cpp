/*
 * Connects a live list of records to a sheet with one editor at a time. The subclass calls setUp
 * before anything else is used, supplying the context and rows; addTapped then asks makeEditor for
 * an editor, and closeSheet drops it on request or when the editor asks to be dismissed.
 */
#include "Views/Onboarding/OnboardingListStepModel.h"

#include "Language/LocalizationManager.h"
#include "Platform/TextLookup.h"
#include "Platform/TextTemplate.h"
#include "Views/Styling/ServicesLookup.h"

OnboardingListStepModel::OnboardingListStepModel(const char* countKey, QObject* parent)
    : QObject(parent)
    , m_countKey(countKey)
{
}

OnboardingListStepModel::~OnboardingListStepModel() = default;

void OnboardingListStepModel::setUp(ModelContext* context, LiveQueryModel* rows)
{
    m_context = context;
    m_rows = rows;
    connect(m_rows, &LiveQueryModel::countChanged, this, &OnboardingListStepModel::countChanged);
    // A new language changes the title's text even when the count stays the same, so countChanged
    // is sent explicitly.
    ServicesLookup::followLanguage(*this, [this] {
        m_rows->refetch();
        emit countChanged();
    });
}

QString OnboardingListStepModel::countTitle() const
{
    if (count() == 0)
        return {};
    return Text::formatted(loc(m_countKey), { QString::number(count()) });
}

void OnboardingListStepModel::addTapped()
{
    if (!m_context)
        return;
    m_sheet.open(this, makeEditor(*m_context), [this] { closeSheet(); }, &OnboardingListStepModel::editorDraftChanged);
    emit editorChanged();
    emit editorDraftChanged();
}

void OnboardingListStepModel::closeSheet()
{
    // A repeated close sends no signals.
    if (!m_sheet.editor())
        return;
    m_sheet.close();
    emit editorChanged();
    emit editorDraftChanged();
}

#include "moc_OnboardingListStepModel.cpp"
