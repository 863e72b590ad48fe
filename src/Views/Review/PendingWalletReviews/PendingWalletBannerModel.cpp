/*
 * Keeps a live count of the pending purchases in one store and owns the review view model opened
 * over that store. Attaching a store connects its change signal to a recount, which notifies only
 * when the number differs and closes the reviews at zero. The reviews are built on the attached
 * store, so a switch to another store closes them first.
 */
#include "Views/Review/PendingWalletReviews/PendingWalletBannerModel.h"

#include "Language/LocalizationManager.h"
#include "Models/FinanceContainerProvider.h"
#include "Models/FinanceTransaction.h"
#include "Platform/Store/ModelContainer.h"
#include "Platform/Store/ModelContext.h"
#include "Platform/TextTemplate.h"
#include "Views/Review/PendingWalletReviews/PendingWalletReviewsViewModel.h"
#include "Views/Styling/ServicesLookup.h"

PendingWalletBannerModel::PendingWalletBannerModel(QObject* parent)
    : QObject(parent)
{
}

// QML calls this before it sets properties, so a context given there replaces this one. Without an
// opened store the count stays 0.
void PendingWalletBannerModel::classBegin()
{
    ModelContainer* container = ServicesLookup::store(this).opened();
    attach(container ? &container->mainContext() : nullptr);
}

PendingWalletBannerModel::PendingWalletBannerModel(ModelContext& context, QObject* parent)
    : QObject(parent)
{
    attach(&context);
}

QObject* PendingWalletBannerModel::contextObject() const
{
    return m_context;
}

void PendingWalletBannerModel::setContextObject(QObject* context)
{
    auto* store = qobject_cast<ModelContext*>(context);
    // Null, or an object that is not a ModelContext, leaves the current store attached.
    if (!store || store == m_context)
        return;
    closeReviews();
    attach(store);
    emit contextChanged();
}

void PendingWalletBannerModel::attach(ModelContext* context)
{
    // Otherwise changes in the previous store would go on triggering recounts here.
    if (m_context)
        disconnect(m_context, nullptr, this, nullptr);
    m_context = context;
    if (m_context)
        connect(m_context, &ModelContext::objectsDidChange, this, &PendingWalletBannerModel::recount);
    recount();
}

QString PendingWalletBannerModel::countText() const
{
    return Text::counted(loc("{count, plural, one {# gasto del atajo por revisar} other {# gastos del atajo por revisar}}"), m_count);
}

void PendingWalletBannerModel::recount()
{
    FetchDescriptor<FinanceTransaction> d;
    d.predicate = [](const FinanceTransaction& t) { return PendingWalletReviewsViewModel::isPending(t); };
    const int count = m_context ? int(m_context->fetchCount(d)) : 0;
    if (count != m_count) {
        m_count = count;
        emit countChanged();
        emit countTextChanged();
    }
    // The banner goes with its last purchase, and its sheet with it.
    if (m_count == 0)
        closeReviews();
}

void PendingWalletBannerModel::openReviews()
{
    // A second call keeps the reviews already open.
    if (m_reviews || !m_context)
        return;
    m_reviews = new PendingWalletReviewsViewModel(*m_context, this);
    connect(m_reviews, &PendingWalletReviewsViewModel::isDismissedChanged, this, &PendingWalletBannerModel::closeReviews);
    emit reviewsChanged();
}

void PendingWalletBannerModel::closeReviews()
{
    if (!m_reviews)
        return;
    // The close can be running inside a signal of this very object, so its deletion waits for the
    // event loop.
    m_reviews->deleteLater();
    m_reviews = nullptr;
    emit reviewsChanged();
}

#include "moc_PendingWalletBannerModel.cpp"
