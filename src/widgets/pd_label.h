#pragma once

#include <QLabel>
#include <QString>

// A caption turned by 90 degrees (reading downwards), drawn near the top-left
// corner whatever the label's own text, frame and alignment.
class PD_Label : public QLabel
{
    Q_OBJECT

public:
    explicit PD_Label(QWidget *parent = nullptr);

    void setRotatedText(const QString &text);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString rotatedText;
};
