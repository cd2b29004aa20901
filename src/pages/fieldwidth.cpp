#include "pages/fieldwidth.h"

#include <QLabel>
#include <QLineEdit>

void fitFieldWidth(QLineEdit *field, const QString &widest, int formMinimum)
{
    // The text, the line edit's own 2-pixel side margins, the 1-pixel border
    // of the style sheet and a pixel of air on each side.
    const QMargins text = field->textMargins() + field->contentsMargins();
    const int needed = field->fontMetrics().horizontalAdvance(widest) + text.left() + text.right() + 2 * 2 + 2 * 1 + 2;
    field->setMinimumWidth(qMax(formMinimum, needed));
}

void fitCaptionWidth(QLabel *caption, int formMinimum, int formMaximum)
{
    int widest = 0;
    const QStringList words = caption->text().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString &word : words)
        widest = qMax(widest, caption->fontMetrics().horizontalAdvance(word));
    // A pixel of air on each side: a label's sizes round down.
    caption->setMinimumWidth(qBound(formMinimum, widest + 2 * caption->margin() + 2, formMaximum));
}
