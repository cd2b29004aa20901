/*
 * Paints an on/off switch and slides its knob between two resting places. The state flips at once
 * and only the knob lags behind: startAnimation() sets the target and starts the timer,
 * updateValue() steps the knob and stops the timer on arrival. Mouse and keys meet in
 * toggleByUser(), which emits checkedChanged, while setChecked() and ChangeBypass() stay silent.
 * Painting only reads the state, the colours and the knob offset.
 */
#include "widgets/switchbutton.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

namespace {

// Marked for the translation files; translated when painted.
const char *const onText = QT_TRANSLATE_NOOP("SwitchButton", "ON");
const char *const offText = QT_TRANSLATE_NOOP("SwitchButton", "OFF");

// Only size and family are replaced, so the bold weight set in the constructor carries over to the
// painted text.
QFont textFont(QFont font, int pixelSize)
{
    font.setPixelSize(pixelSize);
    font.setFamily(QStringLiteral("Microsoft YaHei"));
    return font;
}

} // namespace

// The pictures load from imageOff and imageOn, so those members must stay declared before
// pictureOff and pictureOn: members are initialised in order of declaration.
SwitchButton::SwitchButton(QWidget *parent)
    : QWidget(parent),
      textOff(QString::fromLatin1(offText)),
      textOn(QString::fromLatin1(onText)),
      imageOff(QStringLiteral(":/img/image/OFF.png")),
      imageOn(QStringLiteral(":/img/image/ON.png")),
      animationTimer(new QTimer(this)),
      knobPicture(QStringLiteral(":/img/image/switch.png")),
      pictureOff(imageOff),
      pictureOn(imageOn)
{
    motion.stepWidth = SwitchGeometry::stepWidth(width());
    // A capsule of 100 x 40 slides 60 pixels in steps of 2, so 30 ticks, nominally 150 ms.
    animationTimer->setInterval(5);
    connect(animationTimer, &QTimer::timeout, this, &SwitchButton::updateValue);
    QFont font(QStringLiteral("Microsoft Yahei"), 10);
    font.setWeight(QFont::Bold);
    setFont(font);
}

void SwitchButton::setChecked(bool state)
{
    if (state == checked)
        return;
    checked = state;
    startAnimation();
}

void SwitchButton::ChangeBypass(int num)
{
    if (num == 0)
        checked = false;
    else if (num == 1)
        checked = true;
    // Runs even when the state is unchanged; a knob already on its target makes the first tick
    // stop the timer.
    startAnimation();
}

void SwitchButton::setBgColor(QColor off, QColor on)
{
    bgColorOff = off;
    bgColorOn = on;
    update();
}

void SwitchButton::setButtonStyle(SwitchButton::ButtonStyle style)
{
    buttonStyle = style;
    update();
}

void SwitchButton::setImage(QString off, QString on)
{
    imageOff = off;
    imageOn = on;
    // Loaded once here, not at each paint. A file that cannot be loaded leaves a null pixmap,
    // which drawPicture() skips.
    pictureOff = QPixmap(imageOff);
    pictureOn = QPixmap(imageOn);
    update();
}

void SwitchButton::setSpace(int value)
{
    space = value;
    update();
}

void SwitchButton::setRectRadius(int value)
{
    rectRadius = value;
    update();
}

void SwitchButton::setSliderColor(QColor off, QColor on)
{
    sliderColorOff = off;
    sliderColorOn = on;
    update();
}

void SwitchButton::setTextColor(QColor off, QColor on)
{
    textColorOff = off;
    textColorOn = on;
    update();
}

void SwitchButton::setText(QString off, QString on)
{
    textOff = off;
    textOn = on;
    update();
}

std::optional<int> SwitchButton::onOffset() const
{
    return SwitchGeometry::onOffset(buttonStyle, width(), height(), space);
}

void SwitchButton::startAnimation()
{
    // Style, size and space are read anew for each slide. A toggle in mid-slide turns the knob
    // round from where it is.
    motion.aim(checked, onOffset(), width());
    animationTimer->start();
}

void SwitchButton::updateValue()
{
    // The last tick repaints too, because step() may have moved the knob back onto its target.
    if (!motion.step(checked))
        animationTimer->stop();
    update();
}

void SwitchButton::mousePressEvent(QMouseEvent *)
{
    toggleByUser();
}

void SwitchButton::toggleByUser()
{
    // Flipped before the signal, so a directly connected slot sees the new state and a
    // setChecked() with that value returns early. The slide starts afterwards, towards whatever
    // state the slots leave.
    checked = !checked;
    emit checkedChanged(checked);
    startAnimation();
}

void SwitchButton::keyPressEvent(QKeyEvent *event)
{
    const bool returnKey = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Enter on the keypad carries KeypadModifier, so that one is masked out; with Shift, Ctrl or
    // Alt the key goes to QWidget.
    if (returnKey && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        // Repeats are swallowed, not passed on, so that a held key does not reach the parent
        // widget.
        if (!event->isAutoRepeat())
            toggleByUser();
        return;
    }
    if (event->key() != Qt::Key_Space || event->modifiers() != Qt::NoModifier) {
        QWidget::keyPressEvent(event);
        return;
    }
    // A held key repeats its press: the switch still toggles once.
    if (!event->isAutoRepeat())
        spaceDown = true;
}

void SwitchButton::keyReleaseEvent(QKeyEvent *event)
{
    if (event->key() != Qt::Key_Space) {
        QWidget::keyReleaseEvent(event);
        return;
    }
    // A held key can deliver repeated releases, and a Space pressed in another widget may be let
    // go here; neither toggles.
    if (event->isAutoRepeat() || !spaceDown)
        return;
    spaceDown = false;
    toggleByUser();
}

// Space let go after the focus went elsewhere toggles nothing.
void SwitchButton::focusOutEvent(QFocusEvent *event)
{
    spaceDown = false;
    QWidget::focusOutEvent(event);
}

void SwitchButton::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The on offset depends on the size. A timer still running finds the knob on its target and
    // stops at the next tick.
    motion.settle(checked, onOffset(), width());
    update();
}

void SwitchButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (buttonStyle == PictureStyle) {
        drawPicture(painter);
        return;
    }
    drawTrack(painter);
    drawKnob(painter);
    drawText(painter);
}

void SwitchButton::drawTrack(QPainter &painter) const
{
    const int w = width();
    const int h = height();
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(checked ? bgColorOn : bgColorOff);
    if (buttonStyle == RoundedRectStyle) {
        painter.drawRoundedRect(QRect(0, 0, w, h), rectRadius, rectRadius);
    } else if (buttonStyle == CapsuleStyle) {
        // For 100 x 40, r is 20: from (20, 0) the left half circle runs down to (20, 40), a line
        // leads to (80, 40), and the right half circle climbs to (80, 0).
        const int r = h / 2;
        QPainterPath path;
        path.moveTo(r, 0);
        path.arcTo(QRectF(0, 0, h, h), 90, 180);
        path.lineTo(w - r, h);
        path.arcTo(QRectF(w - h, 0, h, h), 270, 180);
        path.lineTo(r, 0);
        painter.drawPath(path);
    } else {
        // Only InsetTrackStyle gets here, as paintEvent() handles PictureStyle apart. With height
        // 40 and space 2 the track is 36 high and the knob box 38, so the box stands out one pixel
        // above and below.
        painter.drawRoundedRect(QRect(space, space, w - 2 * space, h - 2 * space), rectRadius, rectRadius);
    }
    painter.restore();
}

void SwitchButton::drawKnob(QPainter &painter) const
{
    const QRect box = SwitchGeometry::knobBox(buttonStyle, width(), height(), space, motion.knobOffset);
    painter.save();
    if (!knobPicture.isNull()) {
        // The aspect ratio is kept, so a picture of another shape fills only part of the box, from
        // its top-left corner.
        const QPixmap scaled = knobPicture.scaled(box.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
        painter.drawPixmap(box.topLeft(), scaled);
    } else {
        // Without the picture the knob is a plain disc in the knob colour.
        const QColor colour = checked ? sliderColorOn : sliderColorOff;
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour.isValid() ? colour : QColor(Qt::white));
        const int side = qMin(box.width(), box.height());
        painter.drawEllipse(QRect(box.topLeft(), QSize(side, side)));
    }
    painter.restore();
}

void SwitchButton::drawText(QPainter &painter) const
{
    const int w = width();
    const int h = height();
    painter.save();
    // The text takes the side the knob leaves free and follows the state, not the knob, so it
    // changes before the slide ends. The points give the baseline, hence the 5 pixels below the
    // middle.
    painter.setFont(textFont(painter.font(), 15));
    painter.setPen(checked ? textColorOn : textColorOff);
    if (checked)
        painter.drawText(QPoint(5, h / 2 + 5), textOn);
    else
        painter.drawText(QPoint(w / 2, h / 2 + 5), textOff);
    painter.restore();
}

void SwitchButton::drawPicture(QPainter &painter) const
{
    painter.save();
    const QPixmap &picture = checked ? pictureOn : pictureOff;
    if (!picture.isNull())
        painter.drawPixmap(0, 0, picture.scaled(size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    painter.setFont(textFont(painter.font(), 12));
    painter.setPen(checked ? textColorOn : textColorOff);
    const QString &text = checked ? textOn : textOff;
    // translate() returns the source text when it finds no translation, so a text from setText()
    // can pass through as well.
    const QString shown = QCoreApplication::translate("SwitchButton", text.toUtf8().constData());
    painter.drawText(checked ? QPoint(35, 20) : QPoint(10, 20), shown);
    painter.restore();
}
