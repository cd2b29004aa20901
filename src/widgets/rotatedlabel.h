#pragma once

#include <QLabel>
#include <QString>

// A label whose text is turned by 90 degrees about its centre; it fixes its
// size to hold the turned text with a 2-pixel margin. No meta-object of its own.
class RotatedLabel : public QLabel
{
public:
    explicit RotatedLabel(QWidget *parent = nullptr);

    // Hides QLabel::setText: sets the text and fixes the size to it.
    void setText(const QString &text);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void fixSizeToText();
};
