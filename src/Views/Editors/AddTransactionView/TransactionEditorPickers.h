#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <QVariantList>
#include <QVariantMap>

class AddTransactionViewModel;

// The editor's chosen records and the sheets that choose them: the origin and destination
// pills with their account lists, the category chip with its list "Categoría", and the
// currency chip with its currency list; also how the amount reads (sign, symbol, text) and
// the conversion line of a transfer between currencies or of an amount typed in another
// currency than its account's ("tasa aproximada" when the rate is not the movement's day's).
class TransactionEditorPickers : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Part of AddTransactionViewModel.")
    Q_PROPERTY(QVariantMap originPill READ originPill NOTIFY changed)
    Q_PROPERTY(QVariantMap destinationPill READ destinationPill NOTIFY changed)
    Q_PROPERTY(bool showsCategoryChip READ showsCategoryChip NOTIFY changed)
    Q_PROPERTY(QVariantMap categoryChip READ categoryChip NOTIFY changed)
    Q_PROPERTY(QString currencySymbol READ currencySymbol NOTIFY changed)
    Q_PROPERTY(bool currencyChipEnabled READ currencyChipEnabled NOTIFY changed)
    Q_PROPERTY(QString amountSign READ amountSign NOTIFY changed)
    Q_PROPERTY(QString amountText READ amountText NOTIFY changed)
    Q_PROPERTY(bool showsConversionLine READ showsConversionLine NOTIFY changed)
    Q_PROPERTY(QString conversionText READ conversionText NOTIFY changed)
    Q_PROPERTY(bool showingAccountSheet READ showingAccountSheet NOTIFY changed)
    Q_PROPERTY(bool showingDestAccountSheet READ showingDestAccountSheet NOTIFY changed)
    Q_PROPERTY(bool showingCategorySheet READ showingCategorySheet NOTIFY changed)
    Q_PROPERTY(bool showingCurrencyPicker READ showingCurrencyPicker NOTIFY changed)
    // The category editor over the category list: a new category (preset with the type the
    // form had when it opened) or the category `categoryToEdit` (its id; empty for none).
    Q_PROPERTY(bool showingAddCategorySheet READ showingAddCategorySheet NOTIFY changed)
    Q_PROPERTY(QString newCategoryType READ newCategoryType NOTIFY changed)
    Q_PROPERTY(QString categoryToEdit READ categoryToEdit NOTIFY changed)
    Q_PROPERTY(QVariantList accountOptions READ accountOptions NOTIFY changed)
    Q_PROPERTY(QVariantList destinationOptions READ destinationOptions NOTIFY changed)
    Q_PROPERTY(QVariantList categoryOptions READ categoryOptions NOTIFY changed)

public:
    enum class Sheet { origin, destination, category, currency, newCategory, editCategory };

    explicit TransactionEditorPickers(AddTransactionViewModel& editor);

    // {name, icon, colorHex} of the chosen record, or of the empty choice.
    QVariantMap originPill() const;
    QVariantMap destinationPill() const;
    bool showsCategoryChip() const;
    QVariantMap categoryChip() const;

    QString currencySymbol() const;
    bool currencyChipEnabled() const;
    QString amountSign() const;
    QString amountText() const;
    bool showsConversionLine() const;
    QString conversionText() const;

    bool showingAccountSheet() const { return m_accountSheet; }
    bool showingDestAccountSheet() const { return m_destinationSheet; }
    bool showingCategorySheet() const { return m_categorySheet; }
    bool showingCurrencyPicker() const { return m_currencyPicker; }
    bool showingAddCategorySheet() const { return m_addCategorySheet; }
    QString newCategoryType() const { return m_newCategoryType; }
    QString categoryToEdit() const { return m_categoryToEdit; }
    // {id, name, icon, colorHex, currencyCode} per row.
    QVariantList accountOptions() const;
    QVariantList destinationOptions() const;
    QVariantList categoryOptions() const;

    Q_INVOKABLE void openAccountSheet();
    Q_INVOKABLE void openDestinationSheet();
    Q_INVOKABLE void openCategorySheet();
    Q_INVOKABLE void openCurrencyPicker();
    Q_INVOKABLE void openNewCategory();
    Q_INVOKABLE void editCategory(const QString& categoryId);
    // The category editor closed without saving.
    Q_INVOKABLE void closeCategoryEditor();
    void closeSheet(Sheet sheet);
    // Rows of accountOptions, destinationOptions and categoryOptions; a currency code.
    Q_INVOKABLE void chooseAccount(int row);
    Q_INVOKABLE void chooseDestination(int row);
    Q_INVOKABLE void chooseCategory(int row);
    Q_INVOKABLE void chooseCurrency(const QString& code);
    // A sheet closed without a choice.
    Q_INVOKABLE void closeSheets();

signals:
    void changed();

private:
    void notify();

    AddTransactionViewModel& m_editor;
    bool m_accountSheet = false;
    bool m_destinationSheet = false;
    bool m_categorySheet = false;
    bool m_currencyPicker = false;
    bool m_addCategorySheet = false;
    QString m_newCategoryType;
    QString m_categoryToEdit;
};
