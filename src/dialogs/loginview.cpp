#include "dialogs/loginview.h"

LoginView::LoginView(QWidget *parent) : PlaceholderDialog(QStringLiteral("LoginView"), parent) {}

void LoginView::readPassword() {}
