/*
 * Holds the form state and helpers shared by the record editors, which derive from it and supply
 * the title and the save check. Changes to form fields emit formChanged, while the error line and
 * dismissal emit presentationChanged. Setters stay silent when the value is unchanged.
 */
#include "Views/FormComponents/RecordEditorModel.h"

#include <cmath>

#include "Language/Currency.h"
#include "Language/LocalizationManager.h"
#include "UI/ColorPalette.h"
#include "UI/Emoji.h"

RecordEditorModel::RecordEditorModel(bool isEditing, QObject* parent)
    : QObject(parent)
    , m_isEditing(isEditing)
{
}

QString RecordEditorModel::saveButtonText() const
{
    return m_isEditing ? loc("Guardar") : loc("Crear");
}

QString RecordEditorModel::displayAmount() const
{
    return m_amountText.isEmpty() ? QStringLiteral("0") : m_amountText;
}

QVariantList RecordEditorModel::palette() const
{
    return FinanceColorPalette::swatches(m_colorHex);
}

bool RecordEditorModel::pickEmoji(const QString& text)
{
    const std::optional<QString> emoji = Emoji::singleEmojiOrNil(text);
    if (!emoji)
        return false;
    // Picking the current icon again still returns true; false means only that the text held no
    // emoji.
    if (*emoji != m_icon) {
        m_icon = *emoji;
        emit formChanged();
    }
    return true;
}

QString RecordEditorModel::plainAmountText(double amount)
{
    // Comes first because infinity and NaN would otherwise be printed as words. 12.0 gives "12"
    // and 12.5 gives "12.50".
    if (!std::isfinite(amount))
        return {};
    // Fixed notation with a point, independent of the locale.
    return std::fmod(amount, 1.0) == 0 ? QString::number(amount, 'f', 0) : QString::number(amount, 'f', 2);
}

QString RecordEditorModel::filled(const QString& format, const QString& value)
{
    const qsizetype at = format.indexOf(QLatin1String("%@"));
    // Only the first marker is replaced, so a value that itself contains "%@" stays as typed.
    // Without a marker the format comes back unchanged and the value is not shown.
    return at < 0 ? format : format.left(at) + value + format.mid(at + 2);
}

QString RecordEditorModel::listedCurrencySymbol(const QString& code)
{
    // The comparison is exact, including case.
    for (const Currency& currency : Currency::allCurrencies())
        if (currency.code == code)
            return currency.symbol;
    return QStringLiteral("$");
}

void RecordEditorModel::setAmountText(const QString& text)
{
    if (text == m_amountText)
        return;
    m_amountText = text;
    emit formChanged();
}

void RecordEditorModel::setColorHex(const QString& hex)
{
    if (hex == m_colorHex)
        return;
    m_colorHex = hex;
    emit formChanged();
}

bool RecordEditorModel::storeDeleteAlert(bool showing)
{
    // While adding, a request to show turns into false, matches the stored flag and returns false.
    // No signal is emitted here; the result tells the derived editor whether to notify.
    showing = showing && m_isEditing;
    if (showing == m_showingDeleteAlert)
        return false;
    m_showingDeleteAlert = showing;
    return true;
}

void RecordEditorModel::setError(const QString& message)
{
    if (message == m_errorMessage)
        return;
    m_errorMessage = message;
    emit presentationChanged();
}

void RecordEditorModel::markDismissed()
{
    // The flag is set before either signal, so handlers already read isDismissed as true. Nothing
    // in this class resets it.
    m_dismissed = true;
    emit presentationChanged();
    emit dismissRequested();
}

#include "moc_RecordEditorModel.cpp"
