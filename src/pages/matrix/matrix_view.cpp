#include "pages/matrix/matrix_view.h"

Matrix_View::Matrix_View(QWidget *parent) : PlaceholderPage(QStringLiteral("Matrix_View"), parent) {}

void Matrix_View::refresh()
{
    showNote(QStringLiteral("refreshed"));
}
