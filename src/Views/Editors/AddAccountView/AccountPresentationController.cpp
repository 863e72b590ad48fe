/*
 * Combines the state of the sibling sections into layout values and carries out the taps on chips,
 * swatches and currencies. It keeps no copy of a chip's value: a tap goes through the owning
 * section's setter, and the chip list reads it back from there. What it does own is which sheets
 * and strip are open and which single chip shows its label. One delay object serves all labels, so
 * each new label must cancel the previous wait. Changes become visible through formChanged, called
 * here or by the sibling's setter.
 */
#include "Views/Editors/AddAccountView/AccountPresentationController.h"

#include "Engine/EditorHooks.h"
#include "Views/Editors/AddAccountView/AccountCardCycleController.h"
#include "Views/Editors/AddAccountView/AccountEditorLayout.h"
#include "Views/Editors/AddAccountView/AccountIdentityController.h"
#include "Views/Editors/AddAccountView/AccountRewardsController.h"
#include "Views/Editors/AddAccountView/AccountTermsController.h"
#include "Views/Editors/AddAccountView/AddAccountViewModel.h"

namespace {

using ToolbarButton = AccountPresentationController::ToolbarButton;

// Both name lookups walk this list, so a button missing from it could not be reached by name.
constexpr ToolbarButton allToolbarButtons[] = { ToolbarButton::hideAccount, ToolbarButton::defaultAccount, ToolbarButton::yield,
    ToolbarButton::cashback, ToolbarButton::reminders };

// These texts must equal the chip names built in AccountEditorLayout::chips, since they are
// compared in both directions: from a tap to a button and from the expanded button to its chip.
const char* toolbarButtonName(ToolbarButton button)
{
    switch (button) {
    case ToolbarButton::hideAccount: return "hideAccount";
    case ToolbarButton::defaultAccount: return "defaultAccount";
    case ToolbarButton::yield: return "yield";
    case ToolbarButton::cashback: return "cashback";
    case ToolbarButton::reminders: return "reminders";
    }
    return "";
}

} // namespace

AccountPresentationController::AccountPresentationController(AddAccountViewModel& editor, const EditorDelayFactory& delayFactory)
    : AccountEditorSection(editor)
    , m_labelDelay(delayFactory ? delayFactory() : std::make_unique<TimerDelay>())
{
}

AccountPresentationController::~AccountPresentationController() = default;

void AccountPresentationController::setShowingCurrencyPicker(bool shown)
{
    m_showingCurrencyPicker = shown;
    formChanged();
}

void AccountPresentationController::setShowingCatalogSheet(bool shown)
{
    m_showingCatalogSheet = shown;
    formChanged();
}

void AccountPresentationController::setShowingCreditDaysPicker(bool shown)
{
    m_showingCreditDaysPicker = shown;
    formChanged();
}

void AccountPresentationController::setShowingLoanDatePicker(bool shown)
{
    m_showingLoanDatePicker = shown;
    formChanged();
}

void AccountPresentationController::setColorPickerExpanded(bool expanded)
{
    m_colorPickerExpanded = expanded;
    formChanged();
}

// --- Layout of the type ---

bool AccountPresentationController::hasDetailsSection() const
{
    return AccountEditorLayout::hasDetailsSection(editor().identity()->accountType(), editor().terms()->yieldEnabled());
}

QString AccountPresentationController::detailsKind() const
{
    return AccountEditorLayout::detailsKind(editor().identity()->accountType(), editor().terms()->yieldEnabled());
}

QStringList AccountPresentationController::sheetDetents() const
{
    // Cash and debit get fixed heights whatever the second argument says.
    return AccountEditorLayout::sheetDetents(editor().identity()->accountType(), hasDetailsSection());
}

QVariantList AccountPresentationController::chips() const
{
    const AccountIdentityController& identity = *editor().identity();
    QVariantList out;
    for (const AccountEditorLayout::Chip& chip : AccountEditorLayout::chips(identity.accountType())) {
        // A chip whose name matches no branch below stays off.
        bool on = false;
        if (chip.name == QLatin1String("yield"))
            on = editor().terms()->yieldEnabled();
        else if (chip.name == QLatin1String("cashback"))
            on = editor().rewards()->hasCashbackEnabled();
        else if (chip.name == QLatin1String("reminders"))
            on = editor().cardCycle()->notifyStatementAndPayment();
        else if (chip.name == QLatin1String("hideAccount"))
            on = identity.isHidden();
        else if (chip.name == QLatin1String("defaultAccount"))
            on = identity.isDefault();
        // At most one chip matches. With no label showing, the name is empty and equals none of
        // them.
        out.append(chip.toMap(on, temporaryExpandedButtonName() == chip.name));
    }
    return out;
}

// --- Chip labels ---

void AccountPresentationController::triggerButtonFeedback(ToolbarButton button)
{
    // Drops the earlier wait, so its deadline cannot close the new label. Taps at 0 ms and 2000 ms
    // hide the label at 4500 ms, not at 2500 ms.
    m_labelDelay->cancel();
    m_expanded = button;
    m_labelDelay->start(2500, [this, button] {
        // Leaves the label alone if it now belongs to another button. For a second tap on the same
        // button this test would not help; the cancel above covers that.
        if (m_expanded != button)
            return;
        m_expanded.reset();
        // The first refresh showed the label; this one is needed for the view to learn that it is
        // gone.
        formChanged();
    });
    formChanged();
}

void AccountPresentationController::triggerButtonFeedback(const QString& buttonName)
{
    for (ToolbarButton b : allToolbarButtons) {
        if (buttonName == QLatin1String(toolbarButtonName(b))) {
            triggerButtonFeedback(b);
            return;
        }
    }
}

QString AccountPresentationController::temporaryExpandedButtonName() const
{
    return m_expanded ? QString::fromLatin1(toolbarButtonName(*m_expanded)) : QString();
}

// --- Taps ---

void AccountPresentationController::toggleChip(const QString& chipName)
{
    std::optional<ToolbarButton> button;
    for (ToolbarButton b : allToolbarButtons)
        if (chipName == QLatin1String(toolbarButtonName(b)))
            button = b;
    // Resolved before anything is changed, so an unknown name has no effect at all, not even the
    // haptic tap.
    if (!button)
        return;
    AccountIdentityController& identity = *editor().identity();
    switch (*button) {
    case ToolbarButton::yield:
        editor().terms()->setYieldEnabled(!editor().terms()->yieldEnabled());
        break;
    case ToolbarButton::cashback:
        editor().rewards()->setCashbackEnabled(!editor().rewards()->hasCashbackEnabled());
        break;
    case ToolbarButton::reminders: {
        AccountCardCycleController& cycle = *editor().cardCycle();
        cycle.setNotifyStatementAndPayment(!cycle.notifyStatementAndPayment());
        // Read after the flip, so permission is asked on the way from off to on and not when
        // reminders are turned off.
        if (cycle.notifyStatementAndPayment())
            EditorHooks::askNotificationPermission();
        break;
    }
    case ToolbarButton::hideAccount:
        identity.setHidden(!identity.isHidden());
        break;
    case ToolbarButton::defaultAccount:
        identity.setDefault(!identity.isDefault());
        break;
    }
    // Set directly, without the setter's refresh; triggerButtonFeedback ends with one that
    // publishes it, so that call must stay after this line.
    m_colorPickerExpanded = false;
    EditorHooks::lightImpact();
    triggerButtonFeedback(*button);
}

void AccountPresentationController::openColorStrip()
{
    setColorPickerExpanded(true);
}

void AccountPresentationController::pickSwatch(const QString& hex)
{
    EditorHooks::lightImpact();
    // Closed before the colour is set, so the refresh made by setColorHex publishes both changes
    // together.
    m_colorPickerExpanded = false;
    editor().identity()->setColorHex(hex);
}

void AccountPresentationController::openCurrencyPicker()
{
    // An account with movements keeps its currency, and an already open sheet needs no second
    // refresh.
    if (editor().hasTransactions() || m_showingCurrencyPicker)
        return;
    setShowingCurrencyPicker(true);
}

void AccountPresentationController::chooseCurrency(const QString& code)
{
    m_showingCurrencyPicker = false;
    // The movements are tested again because the sheet can also be shown through its property,
    // which has no such test. An empty code closes the sheet and keeps the currency.
    if (!editor().hasTransactions() && !code.isEmpty())
        editor().identity()->setCurrencyCode(code);
    else
        formChanged();
}

#include "moc_AccountPresentationController.cpp"
