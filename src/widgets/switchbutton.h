#pragma once

#include "widgets/switchgeometry.h"

#include <QColor>
#include <QPixmap>
#include <QString>
#include <QWidget>

class QTimer;

// An animated on/off switch: a track in the off or on colour with a knob
// picture that slides to the other end when the state changes, and the word
// "OFF" or "ON" beside it. A mouse press toggles it and reports the new state,
// and so do the keys of a button while it has the focus, once for each press
// (a held key repeats its press): Space when it is let go, Return or Enter
// when it goes down (as ButtonReturnKeys and the dialogs press a button);
// code sets it without a report.
class SwitchButton : public QWidget
{
    Q_OBJECT

public:
    enum ButtonStyle {
        RoundedRectStyle = SwitchGeometry::RoundedRect,
        CapsuleStyle = SwitchGeometry::Capsule,
        InsetTrackStyle = SwitchGeometry::InsetTrack,
        PictureStyle = SwitchGeometry::Picture,
    };
    Q_ENUM(ButtonStyle)

    explicit SwitchButton(QWidget *parent = nullptr);

    bool isChecked() const { return checked; }
    // The knob's current horizontal offset in pixels.
    int knobPosition() const { return motion.knobOffset; }

signals:
    // Emitted by a mouse press or a key only, with the new state.
    void checkedChanged(bool checked);

public slots:
    // Moves to the state, animated; nothing when the state is already that one.
    void setChecked(bool checked);
    // 0 switches off, 1 on, other values keep the state; in every case the knob
    // heads for the resting place of the resulting state. Emits nothing.
    void ChangeBypass(int num);
    void setBgColor(QColor bgColorOff, QColor bgColorOn);
    // The knob stays where it is until the next state change or resize.
    void setButtonStyle(SwitchButton::ButtonStyle buttonStyle);
    void setImage(QString imageOff, QString imageOn);
    void setSpace(int space);
    void setRectRadius(int rectRadius);
    // The knob colours, used when the knob picture is missing.
    void setSliderColor(QColor sliderColorOff, QColor sliderColorOn);
    void setTextColor(QColor textColorOff, QColor textColorOn);
    void setText(QString textOff, QString textOn);

private slots:
    // One animation tick.
    void updateValue();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void toggleByUser();
    void startAnimation();
    std::optional<int> onOffset() const;
    void drawTrack(QPainter &painter) const;
    void drawKnob(QPainter &painter) const;
    void drawText(QPainter &painter) const;
    void drawPicture(QPainter &painter) const;

    bool checked = false;
    bool spaceDown = false;  // Space pressed here and not let go yet
    ButtonStyle buttonStyle = CapsuleStyle;
    QColor bgColorOff{148, 148, 148};
    QColor bgColorOn{20, 20, 20};
    QColor sliderColorOff;
    QColor sliderColorOn;
    QColor textColorOff{100, 100, 100};
    QColor textColorOn{100, 100, 100};
    QString textOff;
    QString textOn;
    QString imageOff;
    QString imageOn;
    int space = 2;
    int rectRadius = 10;
    SwitchKnobMotion motion;  // stepWidth, knobOffset, targetOffset
    QTimer *animationTimer = nullptr;
    QPixmap knobPicture;
    QPixmap pictureOff;
    QPixmap pictureOn;
};
