#pragma once

#include <QString>

#include "Views/Home/DashboardSection.h"

class QTimer;

// The variable-income pill: whether variable income counts in the commitments figures, the
// label that names the state for 2.4 s after each tap, and the pill's look on a dark or a light
// surface. Owned by the screen (`variableIncomePill`).
class VariableIncomePillController : public DashboardSection {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by the home screen")
    Q_PROPERTY(bool isDarkTheme READ isDarkTheme WRITE setDarkTheme NOTIFY isDarkThemeChanged)
    Q_PROPERTY(bool isOn READ isOn NOTIFY isOnChanged)
    Q_PROPERTY(bool showsLabel READ showVariableIncomeText NOTIFY showVariableIncomeTextChanged)
    Q_PROPERTY(bool showVariableIncomeText READ showVariableIncomeText NOTIFY showVariableIncomeTextChanged)
    Q_PROPERTY(QString symbol READ symbol NOTIFY isOnChanged)
    Q_PROPERTY(QString label READ label NOTIFY isOnChanged)
    Q_PROPERTY(bool labelSemibold READ isOn NOTIFY isOnChanged)
    // "#AARRGGBB" texts.
    Q_PROPERTY(QString contentColor READ contentColor NOTIFY contentColorChanged)
    Q_PROPERTY(QString fillColor READ fillColor NOTIFY fillColorChanged)
    Q_PROPERTY(double horizontalPadding READ horizontalPadding NOTIFY showVariableIncomeTextChanged)
public:
    explicit VariableIncomePillController(QObject* parent = nullptr);

    bool isDarkTheme() const { return m_dark; }
    void setDarkTheme(bool dark);
    bool isOn() const { return m_on; }
    bool showVariableIncomeText() const { return m_showVariableIncomeText; }
    bool showsLabel() const { return m_showVariableIncomeText; }
    QString symbol() const;
    QString label() const;
    QString contentColor() const;
    QString fillColor() const;
    double horizontalPadding() const { return m_showVariableIncomeText ? 9 : 7; }

    // A tap: a light haptic, then the choice flips, the label shows and the figures recompute.
    Q_INVOKABLE void toggle();
    // The choice flips, the label shows and the figures recompute (no haptic).
    void toggleVariableIncome();
    // The tutorial's projections step: variable income counts and the label shows until the
    // next tap.
    void showIncludedForTutorial();
    // Hides the label once 2.4 s (times the screen's delay scale) passed on the monotonic clock
    // since the last toggle; the collapse timer calls it.
    void collapseVariableIncomeTextIfDue();

signals:
    void isDarkThemeChanged();
    void isOnChanged();
    void showVariableIncomeTextChanged();
    void contentColorChanged();
    void fillColorChanged();

private:
    void screenAttached(DashboardState* screen) override;
    void refresh();
    void setShowVariableIncomeText(bool show);
    void colorsChanged();

    bool m_dark = true;
    bool m_on = false;
    bool m_showVariableIncomeText = false;
    QString m_themeHex = QStringLiteral("#34C759");
    QTimer* m_collapseTask = nullptr;
    double m_collapseAt = 0;
};
