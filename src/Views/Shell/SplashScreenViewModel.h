#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The splash screen: as the launch splash (autoDismiss) it fades its logo and mark in over
// 0.45 s, growing the logo from 94 %, and asks to be hidden 1.35 s after it came on screen;
// as the privacy cover it is fully drawn at once and never hides itself. A tap hides it in
// both roles. Hiding is asked of the owner, which holds the flag.
class SplashScreenViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool autoDismiss READ autoDismiss WRITE setAutoDismiss NOTIFY autoDismissChanged)
    Q_PROPERTY(bool isShowing READ isShowing WRITE setShowing NOTIFY isShowingChanged)
    Q_PROPERTY(double contentOpacity READ contentOpacity NOTIFY contentChanged)
    Q_PROPERTY(double contentScale READ contentScale NOTIFY contentChanged)
    Q_PROPERTY(double viewWidth READ viewWidth WRITE setViewWidth NOTIFY layoutChanged)
    Q_PROPERTY(double viewHeight READ viewHeight WRITE setViewHeight NOTIFY layoutChanged)
    Q_PROPERTY(double bottomInset READ bottomInset WRITE setBottomInset NOTIFY layoutChanged)
    Q_PROPERTY(double logoMaxWidth READ logoMaxWidth NOTIFY layoutChanged)
    Q_PROPERTY(double logoMaxHeight READ logoMaxHeight NOTIFY layoutChanged)
    Q_PROPERTY(double markMaxWidth READ markMaxWidth NOTIFY layoutChanged)
    Q_PROPERTY(double markMaxHeight READ markMaxHeight NOTIFY layoutChanged)
    Q_PROPERTY(double markBottomSpace READ markBottomSpace NOTIFY layoutChanged)
public:
    static constexpr int entranceMs = 450;
    static constexpr int autoDismissMs = 1350;
    static constexpr int fadeOutMs = 400;

    explicit SplashScreenViewModel(QObject* parent = nullptr);

    bool autoDismiss() const { return m_autoDismiss; }
    void setAutoDismiss(bool autoDismiss);
    bool isShowing() const { return m_showing; }
    void setShowing(bool showing);
    double contentOpacity() const { return m_contentOpacity; }
    double contentScale() const { return m_contentScale; }

    double viewWidth() const { return m_width; }
    void setViewWidth(double width);
    double viewHeight() const { return m_height; }
    void setViewHeight(double height);
    double bottomInset() const { return m_bottomInset; }
    void setBottomInset(double inset);

    double logoMaxWidth() const;
    double logoMaxHeight() const;
    double markMaxWidth() const;
    double markMaxHeight() const;
    double markBottomSpace() const;

    // When the screen comes on: the launch splash starts its entrance and its timer.
    Q_INVOKABLE void appeared();
    // A tap, or the timer: asks the owner to hide the screen unless it is already hiding.
    Q_INVOKABLE void dismiss();

signals:
    void autoDismissChanged();
    void isShowingChanged();
    void contentChanged();
    void layoutChanged();
    // The owner must clear its flag (the view fades out over 0.4 s).
    void dismissRequested();

private:
    bool m_autoDismiss = true;
    bool m_showing = true;
    double m_contentOpacity = 0;
    double m_contentScale = 0.94;
    double m_width = 0;
    double m_height = 0;
    double m_bottomInset = 0;
};
