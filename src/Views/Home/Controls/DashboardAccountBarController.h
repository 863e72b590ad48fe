#pragma once

#include <QColor>
#include <QString>
#include <QVariantList>

#include "Platform/Date.h"
#include "Views/Home/DashboardSection.h"

// The floating bar of the sticky header: the account pill (mark, title, tint, chevron) that
// opens the account picker, the period capsule (its three texts and identity key) and the
// movement type filter menu. Values are read from the screen once per change of it.
class DashboardAccountBarController : public DashboardSection {
    Q_OBJECT
    QML_ELEMENT
    // Pill.
    Q_PROPERTY(int activeIndex READ activeIndex NOTIFY accountChanged)
    Q_PROPERTY(bool isAccountActive READ isAccountActive NOTIFY accountChanged)
    Q_PROPERTY(QString pillTitle READ pillTitle NOTIFY accountChanged)
    Q_PROPERTY(QString pillIcon READ pillIcon NOTIFY accountChanged)
    Q_PROPERTY(QColor pillMarkColor READ pillMarkColor NOTIFY accountChanged)
    Q_PROPERTY(bool pillTinted READ pillTinted NOTIFY accountChanged)
    Q_PROPERTY(QColor pillTint READ pillTint NOTIFY accountChanged)
    Q_PROPERTY(bool isPickerOpen READ isPickerOpen NOTIFY pickerOpenChanged)
    // Period capsule.
    Q_PROPERTY(QString fullPeriodText READ fullPeriodText NOTIFY periodChanged)
    Q_PROPERTY(QString abbreviatedPeriodText READ abbreviatedPeriodText NOTIFY periodChanged)
    Q_PROPERTY(QString compactPeriodText READ compactPeriodText NOTIFY periodChanged)
    Q_PROPERTY(QString periodKey READ periodKey NOTIFY periodChanged)
    Q_PROPERTY(bool periodSlidesForward READ periodSlidesForward NOTIFY periodChanged)
    Q_PROPERTY(bool isAccrual READ isAccrual NOTIFY basisChanged)
    // Filter menu and the theme accent of the active filter and "Cancelar".
    Q_PROPERTY(QVariantList filterItems READ filterItems NOTIFY filterChanged)
    Q_PROPERTY(bool isFilterActive READ isFilterActive NOTIFY filterChanged)
    Q_PROPERTY(QColor accentColor READ accentColor NOTIFY accentChanged)
public:
    // The pill's tint strength in the dark and the light appearance.
    static constexpr double darkTintOpacity = 0.35;
    static constexpr double lightTintOpacity = 0.15;

    // The period text's identity: the month's seconds since 1970, or the range's two joined by "_".
    static QString periodIdentityKey(bool isDateRangeMode, Date month, Date start, Date end);

    explicit DashboardAccountBarController(QObject* parent = nullptr);

    int activeIndex() const { return m_activeIndex; }
    bool isAccountActive() const { return m_isAccountActive; }
    QString pillTitle() const { return m_pillTitle; }
    QString pillIcon() const { return m_pillIcon; }
    QColor pillMarkColor() const { return m_pillMarkColor; }
    bool pillTinted() const { return m_pillTinted; }
    QColor pillTint() const { return m_pillTint; }
    bool isPickerOpen() const { return m_pickerOpen; }
    QString fullPeriodText() const { return m_full; }
    QString abbreviatedPeriodText() const { return m_abbreviated; }
    QString compactPeriodText() const { return m_compact; }
    QString periodKey() const { return m_periodKey; }
    bool periodSlidesForward() const { return m_slidesForward; }
    bool isAccrual() const { return m_isAccrual; }
    QVariantList filterItems() const { return m_filterItems; }
    bool isFilterActive() const { return m_filterActive; }
    QColor accentColor() const { return m_accent; }

    // The pill: a light haptic, then the account picker opens or closes.
    Q_INVOKABLE void togglePicker();
    // The period capsule: under the commitments basis it asks for the period picker.
    Q_INVOKABLE void tapPeriod();
    // A filter menu item: "" for every type, else a movement type's stored text.
    Q_INVOKABLE void chooseFilter(const QString& value);

signals:
    void accountChanged();
    void pickerOpenChanged();
    void periodChanged();
    void basisChanged();
    void filterChanged();
    void accentChanged();

private:
    void screenAttached(DashboardState* screen) override;
    void refresh();

    int m_activeIndex = -1;
    bool m_isAccountActive = false;
    QString m_pillTitle;
    QString m_pillIcon;
    QColor m_pillMarkColor;
    bool m_pillTinted = false;
    QColor m_pillTint;
    bool m_pickerOpen = false;
    QString m_full;
    QString m_abbreviated;
    QString m_compact;
    QString m_periodKey;
    bool m_slidesForward = true;
    bool m_isAccrual = false;
    QVariantList m_filterItems;
    bool m_filterActive = false;
    QColor m_accent;
};
