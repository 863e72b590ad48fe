#pragma once

#include <QString>

#include "Views/Finance/FinanceDashboardView/DashboardSection.h"

// The variable-income pill: whether variable income counts in the commitments figures, the
// label that names the state for a moment after each tap, and the pill's look on a dark or a
// light surface.
class VariableIncomePillController : public DashboardSection {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isDarkTheme READ isDarkTheme WRITE setDarkTheme NOTIFY lookChanged)
    Q_PROPERTY(bool isOn READ isOn NOTIFY lookChanged)
    Q_PROPERTY(bool showsLabel READ showsLabel NOTIFY lookChanged)
    Q_PROPERTY(QString symbol READ symbol NOTIFY lookChanged)
    Q_PROPERTY(QString label READ label NOTIFY lookChanged)
    Q_PROPERTY(bool labelSemibold READ isOn NOTIFY lookChanged)
    // "#AARRGGBB" texts.
    Q_PROPERTY(QString contentColor READ contentColor NOTIFY lookChanged)
    Q_PROPERTY(QString fillColor READ fillColor NOTIFY lookChanged)
    Q_PROPERTY(double horizontalPadding READ horizontalPadding NOTIFY lookChanged)
public:
    explicit VariableIncomePillController(QObject* parent = nullptr);

    bool isDarkTheme() const { return m_dark; }
    void setDarkTheme(bool dark);
    bool isOn() const { return m_on; }
    bool showsLabel() const { return m_showsLabel; }
    QString symbol() const;
    QString label() const;
    QString contentColor() const;
    QString fillColor() const;
    double horizontalPadding() const { return m_showsLabel ? 9 : 7; }

    // A tap: a light haptic, then the screen flips the choice, shows the label and recomputes.
    Q_INVOKABLE void toggle();

signals:
    void lookChanged();

private:
    void screenAttached(FinanceDashboardViewModel* screen) override;
    void refresh();

    bool m_dark = true;
    bool m_on = false;
    bool m_showsLabel = false;
    QString m_themeHex = QStringLiteral("#34C759");
};
