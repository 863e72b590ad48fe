#pragma once

#include <vector>

#include <QString>
#include <QVariantList>

#include "Views/Home/DashboardSection.h"

class FinanceAccount;
struct CardFinancialData;

// The account picker that hangs under the account pill: "Todos" and one row per account of
// the carousel, each with its figure, the current choice marked. A choice moves the carousel
// and closes the picker.
class DashboardAccountPickerController : public DashboardSection {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double containerWidth READ containerWidth WRITE setContainerWidth NOTIFY sizeChanged)
    Q_PROPERTY(double panelWidth READ panelWidth NOTIFY sizeChanged)
    Q_PROPERTY(double listHeightLimit READ listHeightLimit NOTIFY rowsChanged)
    Q_PROPERTY(bool isAccountActive READ isAccountActive NOTIFY rowsChanged)
    // One map per account: name, icon, colorHex, figure, selected.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY rowsChanged)
public:
    static constexpr double rowHeight = 52;
    static double panelWidthFor(double containerWidth);
    static double listHeightLimitFor(qsizetype accountCount);
    // The figure line: "Deuda: " and the debt for a credit card, the balance otherwise, in the
    // account's own currency; absent figures read as zero.
    static QString figureText(const FinanceAccount& account, const CardFinancialData* figures);

    explicit DashboardAccountPickerController(QObject* parent = nullptr);

    double containerWidth() const { return m_containerWidth; }
    void setContainerWidth(double width);
    double panelWidth() const { return panelWidthFor(m_containerWidth); }
    double listHeightLimit() const { return listHeightLimitFor(m_rows.size()); }
    bool isAccountActive() const { return m_isAccountActive; }
    QVariantList rows() const { return m_rows; }

    // A medium haptic, then the carousel goes to every account (-1) and the picker closes.
    Q_INVOKABLE void chooseAll();
    // A medium haptic, then the carousel goes to that account and the picker closes.
    Q_INVOKABLE void chooseAccount(int index);

signals:
    void sizeChanged();
    void rowsChanged();

private:
    void screenAttached(DashboardState* screen) override;
    void refresh();
    void choose(double progress);

    double m_containerWidth = 390;
    bool m_isAccountActive = false;
    QVariantList m_rows;
    // The key the rows were last built for.
    QString m_rowsKey;
    // What each row showed, in order, and the language and masking its texts were written in.
    struct RowInputs {
        const FinanceAccount* account = nullptr;
        QString name;
        QString icon;
        QString colorHex;
        QString currencyCode;
        bool credit = false;
        double figure = 0;
        bool selected = false;
        bool operator==(const RowInputs&) const = default;
    };
    std::vector<RowInputs> m_rowInputs;
    QString m_rowsEnvironment;
};
