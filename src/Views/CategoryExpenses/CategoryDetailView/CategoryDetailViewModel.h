#pragma once

#include <optional>

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "Models/VirtualTransaction.h"
#include "Views/Styling/ServicesLookup.h"

// One category's movements of a period, newest first, budget entries left out. A tap on a
// movement with a stored record selects it for the movement detail; forecasts without a
// record are inert.
class CategoryDetailViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString categoryName READ categoryName NOTIFY contentChanged)
    Q_PROPERTY(QString categoryColor READ categoryColor NOTIFY contentChanged)
    Q_PROPERTY(QVariantList rows READ rows NOTIFY contentChanged)
    // The list handed in was empty: the empty message shows.
    Q_PROPERTY(bool showsEmptyMessage READ showsEmptyMessage NOTIFY contentChanged)
    Q_PROPERTY(QString selectedId READ selectedId NOTIFY selectionChanged)
    Q_PROPERTY(bool showingDetail READ showingDetail NOTIFY selectionChanged)
public:
    explicit CategoryDetailViewModel(QObject* parent = nullptr);

    // The caller's name ("Sin Categoría" without category), colour hex and occurrences.
    void setContent(const QString& categoryName, const QString& categoryColor, const QList<VirtualTransaction>& transactions);

    QString categoryName() const { return m_name; }
    QString categoryColor() const { return m_color; }
    QVariantList rows() const;
    bool showsEmptyMessage() const { return m_transactions.isEmpty(); }
    // The listed occurrences in display order.
    QList<VirtualTransaction> listed() const;

    QString selectedId() const { return m_selected ? m_selected->id : QString(); }
    bool showingDetail() const { return m_selected.has_value(); }
    // The occurrence whose movement detail is open (its record is set).
    const std::optional<VirtualTransaction>& selectedVirtualTransaction() const { return m_selected; }

    Q_INVOKABLE void selectRow(const QString& id);
    Q_INVOKABLE void clearSelection();

signals:
    void contentChanged();
    void selectionChanged();

private:
    QString m_name;
    QString m_color;
    QList<VirtualTransaction> m_transactions;
    // The base currency's: the settings handed to it or its parent, else its QML engine's.
    SettingsHandle m_settings { this };
    std::optional<VirtualTransaction> m_selected;
};
