/*
 * Builds the widget names by which the matrix page finds its crosspoint buttons and the labels
 * that depend on the model.
 */
#include "pages/matrix/matrixcells.h"

namespace MatrixCells {

QString buttonName(int id)
{
    // Id 10 is input 1, output 2, hence "pushButton_B3".
    return QStringLiteral("pushButton_%1%2").arg(QChar('A' + inputOf(id))).arg(outputOf(id) + 1);
}

QStringList hiddenLabels(int outputCount)
{
    QStringList hidden;
    if (!knownModel(outputCount))
        return hidden;
    // With 6 outputs this starts at input 3 and adds label_D and label_inD; label_out7 and
    // label_out8 follow.
    for (int input = outputCount / 2; input < inputs; ++input) {
        const QChar letter('A' + input);
        hidden << QStringLiteral("label_%1").arg(letter) << QStringLiteral("label_in%1").arg(letter);
    }
    for (int output = outputCount; output < outputs; ++output)
        hidden << QStringLiteral("label_out%1").arg(output + 1);
    return hidden;
}

// The page shows each of these that hiddenLabels leaves out, so both must spell the names alike.
QStringList modelLabels()
{
    // Inputs A and B and outputs 1 to 4 exist on every model.
    QStringList labels;
    for (const char *letter : {"C", "D"})
        labels << QStringLiteral("label_%1").arg(QLatin1String(letter))
               << QStringLiteral("label_in%1").arg(QLatin1String(letter));
    for (int output = 5; output <= outputs; ++output)
        labels << QStringLiteral("label_out%1").arg(output);
    return labels;
}

}  // namespace MatrixCells
