#pragma once

#include <QColor>
#include <QWidget>

// A spinning busy indicator: twelve spokes around the centre with falling
// opacity, turned by 30 degrees per timer tick. Invisible while stopped
// unless displayedWhenStopped is set. The spokes take the palette's text
// colour (a style sheet's `color`); the `color` property is kept for the forms.
class QProgressIndicator : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int delay MEMBER delay WRITE setAnimationDelay DESIGNABLE true SCRIPTABLE true STORED true)
    Q_PROPERTY(bool displayedWhenStopped MEMBER displayedWhenStopped WRITE setDisplayedWhenStopped DESIGNABLE true
                   SCRIPTABLE true STORED true)
    Q_PROPERTY(QColor color MEMBER color WRITE setColor DESIGNABLE true SCRIPTABLE true STORED true)

public:
    explicit QProgressIndicator(QWidget *parent = nullptr);

    bool isAnimated() const { return animationTimerId != -1; }
    int animationDelay() const { return delay; }
    bool isDisplayedWhenStopped() const { return displayedWhenStopped; }
    // The rotation of the spoke pattern in degrees.
    int angle() const { return spokeAngle; }

    QSize sizeHint() const override;
    int heightForWidth(int width) const override;

public slots:
    void startAnimation();
    void stopAnimation();
    // Timer interval in milliseconds, at least 1.
    void setAnimationDelay(int delay);
    void setDisplayedWhenStopped(bool state);
    void setColor(QColor color);

protected:
    void timerEvent(QTimerEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    int spokeAngle = 0;
    int animationTimerId = -1;
    int delay = 40;
    bool displayedWhenStopped = false;
    QColor color = Qt::white;
};
